#include "files/textfile.h"

#include "files/regularfile.h"
#include "model/errors.h"
#include "model/textlines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <array>

namespace mensorix {

namespace {

// Characters of the bytes 0x80 to 0x9F; the unassigned ones keep their own number.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

char encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

QString displayPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(kHighControlRange[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray encodeWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // One character outside the Basic Multilingual Plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        bytes.append(encodeChar(c.unicode()));
    }
    return bytes;
}

QByteArray readFileBytes(const QString& path)
{
    return readRegularFile(path);
}

QStringList readTextFile(const QString& path, int* cutAtLine)
{
    const QString text = decodeWindows1252(readFileBytes(path));
    if (cutAtLine) {
        *cutAtLine = 0;
        const qsizetype nul = text.indexOf(QChar(0));
        const bool moreFollows = nul >= 0
            && std::any_of(text.begin() + nul, text.end(), [](QChar c) { return c != QChar(0); });
        // The line the NUL stands in: one more than the breaks before it.
        if (moreFollows)
            *cutAtLine = int(splitLines(text.left(nul) + u'x').size());
    }
    return splitLines(text);
}

void writeTextFile(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encodeWindows1252(line);
        bytes += "\r\n";
    }
    writeFileBytes(path, bytes);
}

void writeFileBytes(const QString& path, const QByteArray& bytes, ExistingLink link)
{
    const auto fail = [&path](const QString& reason) {
        return FileError(QCoreApplication::translate(
            "TextFile", "Die Datei \"%1\" kann nicht geschrieben werden: %2")
                             .arg(displayPath(path), reason));
    };
    // Without commit() the destructor discards the temporary file and the old file stays.
    QSaveFile file(path);
    if (const QString reason = openForSaving(file, link); !reason.isEmpty())
        throw fail(reason);
    if (!writeAll(file, bytes.constData(), bytes.size()))
        throw fail(file.errorString());
    if (!file.commit())
        throw fail(file.errorString());
}

QString withFileSuffix(const QString& chosen, const QString& suffix)
{
    return chosen.endsWith(suffix, Qt::CaseInsensitive) ? chosen : chosen + suffix;
}

} // namespace mensorix
