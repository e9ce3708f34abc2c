#include "files/picturebudget.h"

#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "files/regularfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace mensorix {

namespace {

constexpr qint64 kMiB = qint64(1) << 20;

#if defined(Q_OS_LINUX)
// A line "Name:  value kB" of a file under /proc, in bytes; -1 when missing.
// Such files report no size, so they are read with stdio, never as a picture.
qint64 procKilobytes(const char* file, const char* name)
{
    std::FILE* stream = std::fopen(file, "r");
    if (!stream)
        return -1;
    char line[256];
    qint64 found = -1;
    const std::size_t length = std::strlen(name);
    while (std::fgets(line, sizeof line, stream)) {
        if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
            long long kilobytes = 0;
            if (std::sscanf(line + length + 1, "%lld", &kilobytes) == 1 && kilobytes >= 0)
                found = qint64(std::min<long long>(kilobytes, LLONG_MAX / 1024)) * 1024;
            break;
        }
    }
    std::fclose(stream);
    return found;
}
#endif

// What the system reports available for new memory; -1 when it says nothing.
qint64 availableMemory()
{
#if defined(Q_OS_WIN)
    MEMORYSTATUSEX status {};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status))
        return qint64(std::min<DWORDLONG>(status.ullAvailPhys, LLONG_MAX));
    return -1;
#else
#if defined(Q_OS_LINUX)
    // Free memory and the caches the kernel would give up for it.
    if (const qint64 available = procKilobytes("/proc/meminfo", "MemAvailable"); available >= 0)
        return available;
#endif
#if defined(_SC_AVPHYS_PAGES)
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0 && pages <= LLONG_MAX / pageSize)
        return qint64(pages) * pageSize;
#endif
    return -1;
#endif
}

// The address space this process may still map under a limit (ulimit -v); -1
// without a limit.
qint64 addressSpaceLeft()
{
#if defined(Q_OS_WIN)
    return -1;
#else
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    const qint64 total = qint64(std::min<rlim_t>(limit.rlim_cur, rlim_t(LLONG_MAX)));
    qint64 used = 0;
#if defined(Q_OS_LINUX)
    used = std::max<qint64>(0, procKilobytes("/proc/self/status", "VmSize"));
#endif
    return std::max<qint64>(0, total - used);
#endif
}

} // namespace

qint64 pictureBudget()
{
    bool ok = false;
    const qint64 megabytes
        = qEnvironmentVariable("MENSORIX_MAX_PICTURE_MB").trimmed().toLongLong(&ok);
    if (ok && megabytes > 0)
        return megabytes > LLONG_MAX / kMiB ? LLONG_MAX : megabytes * kMiB;
    qint64 memory = availableMemory();
    // Unknown: what the decoders may take at most, the machine's memory.
    if (memory < 0)
        memory = imageMemoryLimit();
    if (const qint64 left = addressSpaceLeft(); left >= 0)
        memory = std::min(memory, left);
    return memory / 2;
}

QSize pictureFileSize(const QString& path)
{
    if (!notRegularFileReason(path).isEmpty())
        return {};
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return jpegFileSize(path);
    const QByteArray format = suffix == QLatin1String("png") ? QByteArrayLiteral("png")
        : suffix == QLatin1String("tif") || suffix == QLatin1String("tiff")
        ? QByteArrayLiteral("tiff")
        : QByteArray();
    if (format.isEmpty())
        return bmpFileSize(path);
    // As opening reads it: the name decides the format, not the content.
    QImageReader reader(path, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    return reader.size();
}

std::optional<OversizedPicture> oversizedPicture(const QString& path, qint64 budget)
{
    const QSize size = pictureFileSize(path);
    if (!size.isValid())
        return std::nullopt;
    return oversizedPicture(size, QFileInfo(path).size(), budget);
}

std::optional<OversizedPicture> oversizedPicture(QSize size, qint64 fileBytes, qint64 budget)
{
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    OversizedPicture picture;
    picture.size = size;
    picture.fileBytes = fileBytes;
    picture.decodedBytes = qint64(size.width()) * qint64(size.height()) * 4;
    picture.budget = budget;
    picture.bomb = picture.decodedBytes > kSmallestBomb
        && picture.decodedBytes > kBombRatio * std::max<qint64>(picture.fileBytes, 0);
    picture.overBudget = picture.decodedBytes > budget;
    if (!picture.bomb && !picture.overBudget)
        return std::nullopt;
    return picture;
}

QString memoryText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString oversizedPictureReason(const OversizedPicture& picture)
{
    const QString needs = QCoreApplication::translate(
        "PictureBudget", "Das Bild hat %1 × %2 Pixel und bräuchte %3 Arbeitsspeicher")
                              .arg(picture.size.width())
                              .arg(picture.size.height())
                              .arg(memoryText(picture.decodedBytes));
    QString why;
    if (picture.bomb)
        why = QCoreApplication::translate(
            "PictureBudget", ", mehr als das %1-Fache seiner Datei (%2).")
                  .arg(kBombRatio)
                  .arg(memoryText(picture.fileBytes));
    else
        why = QCoreApplication::translate("PictureBudget", "; die Datei ist %1 groß.")
                  .arg(memoryText(picture.fileBytes));
    if (picture.overBudget)
        why += u' '
            + QCoreApplication::translate("PictureBudget",
                "Für ein Bild sind höchstens %1 vorgesehen (die Hälfte des freien "
                "Arbeitsspeichers; MENSORIX_MAX_PICTURE_MB ändert das).")
                  .arg(memoryText(picture.budget));
    return needs + why;
}

} // namespace mensorix
