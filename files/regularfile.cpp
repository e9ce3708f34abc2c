#include "files/regularfile.h"

#include "model/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <new>
#include <system_error>

namespace mensorix {

namespace {

std::filesystem::path nativePath(const QString& path)
{
#if defined(Q_OS_WIN)
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

FileError unreadable(const QString& path, const QString& reason)
{
    return FileError(
        QCoreApplication::translate("TextFile", "Die Datei \"%1\" kann nicht gelesen werden: %2")
            .arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

QString notRegularFileReason(const QString& path)
{
    // Qt's resources (":/...") are files of the program itself.
    if (path.startsWith(u':')) {
        const QFileInfo resource(path);
        return !resource.exists() || resource.isFile()
            ? QString()
            : QCoreApplication::translate("RegularFile", "Sie ist ein Ordner, keine Datei.");
    }
    std::error_code error;
    // status() follows links, so a link to /dev/zero is a device.
    const std::filesystem::file_status status = std::filesystem::status(nativePath(path), error);
    switch (status.type()) {
    case std::filesystem::file_type::regular:
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::none:
        return {};
    case std::filesystem::file_type::directory:
        return QCoreApplication::translate("RegularFile", "Sie ist ein Ordner, keine Datei.");
    case std::filesystem::file_type::fifo:
        return QCoreApplication::translate("RegularFile",
            "Sie ist eine benannte Pipe (FIFO), keine gewöhnliche Datei; sie wird nicht gelesen.");
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return QCoreApplication::translate(
            "RegularFile", "Sie ist ein Gerät, keine gewöhnliche Datei; es wird nicht gelesen.");
    default:
        return QCoreApplication::translate(
            "RegularFile", "Sie ist keine gewöhnliche Datei; sie wird nicht gelesen.");
    }
}

QByteArray readRegularFile(const QString& path)
{
    if (const QString reason = notRegularFileReason(path); !reason.isEmpty())
        throw unreadable(path, reason);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadable(path, file.errorString());
    // A file that grows while it is read gives what it held when it was opened.
    const qint64 size = file.size();
    QByteArray bytes;
    try {
        bytes = file.read(size);
    } catch (const std::bad_alloc&) {
        throw unreadable(path,
            QCoreApplication::translate(
                "RegularFile", "Für ihre %1 Bytes ist nicht genug Arbeitsspeicher frei.")
                .arg(size));
    }
    if (file.error() != QFileDevice::NoError)
        throw unreadable(path, file.errorString());
    return bytes;
}

} // namespace mensorix
