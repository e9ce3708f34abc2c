// A file that is read as a BMP but is none says what it is: a picture of a
// kind the program reads under another name, one it does not read, or no
// picture at all. Bytes that say nothing known keep "keine BMP-Datei".
#include "files/filecontent.h"
#include "files/imagefile.h"
#include "files/ziparchive.h"
#include "model/errors.h"
#include "support/testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

QByteArray bytes(const char* text, qsizetype size)
{
    return QByteArray(text, size);
}
template <qsizetype N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

const QString kJpegElsewhere = QStringLiteral(
    "Die Datei ist ein JPEG-Bild, ihr Name endet aber nicht auf .jpg oder .jpeg. Bilder "
    "werden nach der Endung ihres Namens gelesen.");
const QString kNotRead = QStringLiteral(
    "Die Datei ist ein %1-Bild; geöffnet werden JPEG-, PNG-, TIFF- und BMP-Bilder.");

struct ContentCase {
    const char* name;
    QByteArray content;
    QString reason;
};

TEST(ForeignContent, AFileReadAsBmpNamesWhatItIsOrSaysItIsNoPicture)
{
    const QByteArray zip = storedZip({ { QStringLiteral("notiz.txt"), "Messreihe 3\r\n" } },
        QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    const ContentCase cases[] = {
        { "Messdaten.zip", zip, "Die Datei ist kein Bild, sondern ein ZIP-Archiv." },
        { "leer.zip", bytes("PK\x05\x06") + QByteArray(18, '\0'),
            "Die Datei ist kein Bild, sondern ein ZIP-Archiv." },
        { "Foto.bmp", bytes("\xFF\xD8\xFF\xE0\0\x10JFIF\0"), kJpegElsewhere },
        { "Foto",
            bytes("\xFF\xD8\xFF\xE1\0\x10"
                  "Exif\0\0"),
            kJpegElsewhere },
        { "Zelle.bmp", bytes("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR"),
            "Die Datei ist ein PNG-Bild, ihr Name endet aber nicht auf .png. Bilder werden "
            "nach der Endung ihres Namens gelesen." },
        { "Schnitt.dat", bytes("II*\0\x08\0\0\0"),
            "Die Datei ist ein TIFF-Bild, ihr Name endet aber nicht auf .tif oder .tiff. "
            "Bilder werden nach der Endung ihres Namens gelesen." },
        { "Schnitt.bmp", bytes("MM\0*\0\0\0\x08"),
            "Die Datei ist ein TIFF-Bild, ihr Name endet aber nicht auf .tif oder .tiff. "
            "Bilder werden nach der Endung ihres Namens gelesen." },
        { "Animation.gif", bytes("GIF89a\x01\0\x01\0\0\0\0"), kNotRead.arg("GIF") },
        { "Web.webp", bytes("RIFF\x24\0\0\0WEBPVP8 "), kNotRead.arg("WebP") },
        { "Handy.heic",
            bytes("\0\0\0\x18"
                  "ftypheic\0\0\0\0"),
            kNotRead.arg("HEIF") },
        { "Bericht.pdf", bytes("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"),
            "Die Datei ist kein Bild, sondern ein PDF-Dokument." },
        { "Werte.csv.gz", bytes("\x1F\x8B\x08\0\0\0\0\0"),
            "Die Datei ist kein Bild, sondern ein gzip-Archiv." },
        { "notiz.txt", "Länge 12,5 µm\r\nBreite 3 µm\r\n",
            "Die Datei ist kein Bild, sondern eine Textdatei." },
        // Text that starts as a program does is still text.
        { "MZ.txt", "MZ 14: zweite Probe\n", "Die Datei ist kein Bild, sondern eine Textdatei." },
        { "programm.exe", bytes("MZ\x90\0\x03\0\0\0"),
            "Die Datei ist kein Bild, sondern ein Programm." },
        // Nothing known: the bitmap reader's own words.
        { "unbekannt.bmp", bytes("\x01\x02\x03\x04\x05\0\x07\x08"),
            "Die Datei ist keine BMP-Datei." },
        { "ba-bm.dat", bytes("BA\x1A\0\0\0\0\0"), "Die Datei ist keine BMP-Datei." },
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        putFile(path, c.content);
        QString message;
        try {
            readImageFile(path);
            ADD_FAILURE() << "opened";
        } catch (const FileError& error) {
            message = error.message();
        }
        EXPECT_EQ(message,
            QStringLiteral("Die Bilddatei \"%1\" kann nicht geöffnet werden: %2")
                .arg(QDir::toNativeSeparators(path), c.reason));
    }
}

TEST(ForeignContent, ABitmapUnderAnyNameOpensAndTooFewBytesSayNothing)
{
    // Only what is refused is named: a real BMP under another name opens.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    writeBmpFile(dir.filePath("Bild.zip"), picture);
    EXPECT_EQ(readImageFile(dir.filePath("Bild.zip")), picture);

    EXPECT_EQ(foreignContentReason({}), QString());
    EXPECT_EQ(foreignContentReason(bytes("\xFF\xD8")), QString()) << "two bytes of a JPEG";
    EXPECT_EQ(foreignContentReason(bytes("\x89PN")), QString()) << "three bytes of a PNG";
}

} // namespace
