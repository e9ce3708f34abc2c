/*
 * Checks that readImageFile opens PNG and TIFF pictures and raises FileError for files it cannot
 * open. The tests build pictures in memory, write them into the fixture's temporary directory
 * through Qt or the greyTiff helper, read them back and compare pixels. Eight-bit pictures must
 * come back unchanged as Format_RGB32, sixteen-bit ones stretched from their own range to 0..255.
 */
#include "files/imagefile.h"
#include "files/qtimageformats.h"
#include "model/errors.h"
#include "support/testfiles.h"
#include "support/tiffwriter.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

class QtImageFormats : public testing::Test {
protected:
    QString written(const QImage& image, const char* name, const char* format)
    {
        const QString file = dir.filePath(QString::fromUtf8(name));
        // EXPECT_TRUE and not ASSERT_TRUE, because the latter returns without a value and does not
        // compile in a function returning a QString. After a failed save the path is still
        // returned.
        EXPECT_TRUE(image.save(file, format)) << name;
        return file;
    }
    QTemporaryDir dir;
};

QImage colourPicture(QImage::Format format)
{
    QImage image(40, 30, format);
    // The largest values are 39 * 6 = 234 and 29 * 8 = 232, so the channels stay within 0..255 and
    // no two pixels are alike.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 6, y * 8, 200));
    return image;
}

TEST_F(QtImageFormats, EightBitPngAndTiffOpenWithTheirPixels)
{
    const QImage colour = colourPicture(QImage::Format_RGB32);
    QImage grey(40, 30, QImage::Format_Grayscale8);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            grey.scanLine(y)[x] = uchar(x * 5 + y);
    // The endings mix upper and lower case and both spellings of TIFF, so opening must cope with
    // each.
    const struct {
        QImage image;
        const char* name;
        const char* format;
    } cases[] = { { colour, "farbe.png", "PNG" }, { colour, "farbe.TIF", "TIFF" },
        { grey, "grau.PNG", "PNG" }, { grey, "grau.tiff", "TIFF" } };
    for (const auto& c : cases) {
        const QImage opened = readImageFile(written(c.image, c.name, c.format));
        EXPECT_EQ(opened.format(), QImage::Format_RGB32) << c.name;
        EXPECT_EQ(opened, c.image.convertToFormat(QImage::Format_RGB32)) << c.name;
    }
}

TEST_F(QtImageFormats, SixteenBitPicturesAreStretchedFromTheirOwnRange)
{
    // Grey values 1000..3000 become 0..255.
    GreyTiffPage page { 3, 1, 16, { 1000, 2000, 3000 } };
    putFile(dir.filePath("grau16.tif"), greyTiff({ page }));
    const QImage grey = readImageFile(dir.filePath("grau16.tif"));
    ASSERT_EQ(grey.size(), QSize(3, 1));
    EXPECT_EQ(grey.pixel(0, 0), qRgb(0, 0, 0));
    // The middle value gives (2000 - 1000) / (3000 - 1000) * 255 = 127.5, rounded up to 128.
    EXPECT_EQ(grey.pixel(1, 0), qRgb(128, 128, 128));
    EXPECT_EQ(grey.pixel(2, 0), qRgb(255, 255, 255));

    // The same through Qt's own writers, grey and colour, PNG and TIFF.
    QImage deepGrey(3, 1, QImage::Format_Grayscale16);
    const quint16 values[] = { 1000, 2000, 3000 };
    std::copy(
        std::begin(values), std::end(values), reinterpret_cast<quint16*>(deepGrey.scanLine(0)));
    QImage deepColour(2, 1, QImage::Format_RGBX64);
    // The three colour channels share one range, 1000..3000. With a range per channel, green (2000
    // and 3000) would turn 2000 into 0 instead of the 128 expected below.
    reinterpret_cast<QRgba64*>(deepColour.scanLine(0))[0]
        = QRgba64::fromRgba64(1000, 2000, 3000, 65535);
    reinterpret_cast<QRgba64*>(deepColour.scanLine(0))[1]
        = QRgba64::fromRgba64(3000, 3000, 1000, 65535);
    for (const char* format : { "PNG", "TIFF" }) {
        const QString suffix = format == QByteArray("PNG") ? ".png" : ".tif";
        const QImage g = readImageFile(written(deepGrey, qPrintable("g" + suffix), format));
        EXPECT_EQ(g.pixel(1, 0), qRgb(128, 128, 128)) << format;
        EXPECT_EQ(g.pixel(2, 0), qRgb(255, 255, 255)) << format;
        const QImage c = readImageFile(written(deepColour, qPrintable("c" + suffix), format));
        EXPECT_EQ(c.pixel(0, 0), qRgb(0, 128, 255)) << format;
        EXPECT_EQ(c.pixel(1, 0), qRgb(255, 255, 0)) << format;
    }
}

TEST_F(QtImageFormats, AMultiPageTiffOpensItsFirstPage)
{
    // The pages differ in size, so the size alone tells which was opened. The 40 must stay 40:
    // eight-bit values are not stretched.
    const GreyTiffPage first { 2, 2, 8, { 10, 20, 30, 40 } };
    const GreyTiffPage second { 3, 1, 8, { 250, 250, 250 } };
    putFile(dir.filePath("seiten.tif"), greyTiff({ first, second }));
    const QImage opened = readImageFile(dir.filePath("seiten.tif"));
    ASSERT_EQ(opened.size(), QSize(2, 2));
    EXPECT_EQ(opened.pixel(1, 1), qRgb(40, 40, 40));
}

TEST_F(QtImageFormats, MissingOrDamagedFilesGiveTheOpeningError)
{
    const QByteArray png = fileBytes(written(colourPicture(QImage::Format_RGB32), "a.png", "PNG"));
    const QByteArray tiff
        = fileBytes(written(colourPicture(QImage::Format_RGB32), "a.tif", "TIFF"));
    putFile(dir.filePath("kurz.png"), png.left(png.size() / 2));
    putFile(dir.filePath("kurz.tif"), tiff.left(40));
    putFile(dir.filePath("leer.tiff"), QByteArray());
    putFile(dir.filePath("text.png"), "kein Bild");
    for (const char* name : { "kurz.png", "kurz.tif", "leer.tiff", "text.png", "fehlt.png" }) {
        try {
            readImageFile(dir.filePath(QString::fromUtf8(name)));
            // Records the failure without leaving the test, so the remaining names are still
            // tried.
            ADD_FAILURE() << name << " opened";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().startsWith("Die Bilddatei \"")) << name;
            EXPECT_TRUE(error.message().contains(name)) << name;
        }
    }
}

} // namespace
