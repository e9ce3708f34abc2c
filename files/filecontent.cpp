#include "files/filecontent.h"

#include <QCoreApplication>
#include <algorithm>

namespace mensorix {

namespace {

bool startsWith(const QByteArray& head, const char* magic, qsizetype size)
{
    return head.startsWith(QByteArray::fromRawData(magic, size));
}

template <qsizetype N> bool startsWith(const QByteArray& head, const char (&magic)[N])
{
    return startsWith(head, magic, N - 1);
}

// An ISO media file (HEIF, AVIF) names its brand after its box size.
bool hasBrand(const QByteArray& head, const char* brand)
{
    return head.size() >= 12 && head.mid(4, 4) == "ftyp" && head.mid(8, 4) == brand;
}

// Printable characters and line ends only, most of them ASCII: German text in
// any 8-bit code page or UTF-8 has a few umlauts, binary data many high bytes.
bool looksLikeText(const QByteArray& head)
{
    const bool printable = std::all_of(head.cbegin(), head.cend(), [](char c) {
        const auto byte = uchar(c);
        return byte >= 0x20 ? byte != 0x7F
                            : byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f';
    });
    const auto ascii
        = std::count_if(head.cbegin(), head.cend(), [](char c) { return uchar(c) < 0x80; });
    return !head.isEmpty() && printable && ascii * 4 >= head.size() * 3;
}

QString notAPicture(const QString& what)
{
    return QCoreApplication::translate("ImageFile", "Die Datei ist kein Bild, sondern %1.")
        .arg(what);
}

} // namespace

QString foreignContentReason(const QByteArray& head)
{
    const auto readElsewhere = [](const char* type, const QString& endings) {
        return QCoreApplication::translate("ImageFile",
            "Die Datei ist ein %1-Bild, ihr Name endet aber nicht auf %2. Bilder werden "
            "nach der Endung ihres Namens gelesen.")
            .arg(QString::fromLatin1(type), endings);
    };
    const auto either = [](const char* one, const char* other) {
        return QCoreApplication::translate("ImageFile", "%1 oder %2")
            .arg(QString::fromLatin1(one), QString::fromLatin1(other));
    };
    if (startsWith(head, "\xFF\xD8\xFF"))
        return readElsewhere("JPEG", either(".jpg", ".jpeg"));
    if (startsWith(head, "\x89PNG\r\n\x1A\n"))
        return readElsewhere("PNG", QStringLiteral(".png"));
    if (startsWith(head, "II*\0") || startsWith(head, "MM\0*"))
        return readElsewhere("TIFF", either(".tif", ".tiff"));

    const auto notRead = [](const char* type) {
        return QCoreApplication::translate("ImageFile",
            "Die Datei ist ein %1-Bild; geöffnet werden JPEG-, PNG-, TIFF- und BMP-Bilder.")
            .arg(QString::fromLatin1(type));
    };
    if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a"))
        return notRead("GIF");
    if (startsWith(head, "RIFF") && head.mid(8, 4) == "WEBP")
        return notRead("WebP");
    if (hasBrand(head, "heic") || hasBrand(head, "heix") || hasBrand(head, "mif1"))
        return notRead("HEIF");
    if (hasBrand(head, "avif"))
        return notRead("AVIF");
    if (startsWith(head, "\0\0\0\x0CjP  \r\n\x87\n") || startsWith(head, "\xFF\x4F\xFF\x51"))
        return notRead("JPEG-2000");
    if (startsWith(head, "8BPS"))
        return notRead("Photoshop");

    if (startsWith(head, "PK\x03\x04") || startsWith(head, "PK\x05\x06")
        || startsWith(head, "PK\x07\x08"))
        return notAPicture(QCoreApplication::translate("ImageFile", "ein ZIP-Archiv"));
    if (startsWith(head, "\x1F\x8B"))
        return notAPicture(QCoreApplication::translate("ImageFile", "ein gzip-Archiv"));
    if (startsWith(head, "7z\xBC\xAF\x27\x1C"))
        return notAPicture(QCoreApplication::translate("ImageFile", "ein 7-Zip-Archiv"));
    if (startsWith(head, "Rar!\x1A\x07"))
        return notAPicture(QCoreApplication::translate("ImageFile", "ein RAR-Archiv"));
    if (startsWith(head, "%PDF-"))
        return notAPicture(QCoreApplication::translate("ImageFile", "ein PDF-Dokument"));
    if (startsWith(head, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return notAPicture(QCoreApplication::translate("ImageFile", "ein Office-Dokument"));
    if (startsWith(head,
            "\x7F"
            "ELF")
        || (startsWith(head, "MZ") && !looksLikeText(head)))
        return notAPicture(QCoreApplication::translate("ImageFile", "ein Programm"));
    if (looksLikeText(head))
        return notAPicture(QCoreApplication::translate("ImageFile", "eine Textdatei"));
    return {};
}

} // namespace mensorix
