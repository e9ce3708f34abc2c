#include "files/imagefile.h"
#include "files/tiffcalibration.h"
#include "files/tiffwriter.h"
#include "model/errors.h"
#include "support/testfiles.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

const NumberTexts kPoint(QLatin1Char('.'));

QImage colourPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x + y) % 256));
    return image;
}

TEST(TiffWriter, PixelsAndPixelSizeReadBackInEveryUnitAndCompression)
{
    QTemporaryDir dir;
    const QImage picture = colourPicture(37, 23);
    const struct {
        std::optional<FilePixelSize> size;
        std::optional<FilePixelSize> read;
    } cases[] = {
        { FilePixelSize { 0.5, "µm" }, FilePixelSize { 0.5, "µm" } },
        { FilePixelSize { 1.3513513513513513, "um" }, FilePixelSize { 1.3513513513513513, "µm" } },
        { FilePixelSize { 5, "nm" }, FilePixelSize { 5, "nm" } },
        { FilePixelSize { 0.02, "mm" }, FilePixelSize { 0.02, "mm" } },
        { std::nullopt, std::nullopt },
    };
    int n = 0;
    for (const auto& c : cases) {
        for (const TiffCompression compression : { TiffCompression::None, TiffCompression::Lzw }) {
            const QString path = dir.filePath(QStringLiteral("bild%1.tif").arg(n++));
            SCOPED_TRACE(path.toStdString());
            writeTiffFile(path, picture, c.size, compression);
            EXPECT_EQ(readImageFile(path), picture);
            const FileCalibration read = readFileCalibration(path, kPoint);
            EXPECT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();
            ASSERT_EQ(read.pixelSize.has_value(), c.read.has_value());
            if (c.read) {
                EXPECT_NEAR(read.pixelSize->size, c.read->size, 1e-6 * c.read->size);
                EXPECT_EQ(read.pixelSize->unit, c.read->unit);
            }
            const QByteArray bytes = fileBytes(path);
            // No resolution without a pixel size: not even a default density.
            EXPECT_EQ(bytes.contains("ImageJ="), c.size.has_value());
        }
    }
}

TEST(TiffWriter, BandsGiveTheFileOfTheWholePictureAndCancelLeavesNothing)
{
    QTemporaryDir dir;
    const QImage picture = colourPicture(50, 31);
    writeTiffFile(
        dir.filePath("ganz.tif"), picture, FilePixelSize { 2, "µm" }, TiffCompression::Lzw);
    int asked = 0;
    const PictureBands bands = [&](int top, int rows) {
        ++asked;
        return picture.copy(0, top, picture.width(), rows);
    };
    ASSERT_TRUE(writeTiffBands(dir.filePath("baender.tif"), picture.size(), 7, bands,
        FilePixelSize { 2, "µm" }, TiffCompression::Lzw));
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(fileBytes(dir.filePath("baender.tif")), fileBytes(dir.filePath("ganz.tif")));

    putFile(dir.filePath("alt.tif"), "old");
    const PictureBands cancelling = [&](int top, int rows) {
        return top > 0 ? QImage() : picture.copy(0, top, picture.width(), rows);
    };
    EXPECT_FALSE(writeTiffBands(dir.filePath("alt.tif"), picture.size(), 7, cancelling,
        std::nullopt, TiffCompression::None));
    EXPECT_EQ(fileBytes(dir.filePath("alt.tif")), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST(TiffWriter, AFolderThatIsMissingIsAWriteErrorNamingTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fehlt/bild.tif");
    try {
        writeTiffFile(path, colourPicture(4, 4), std::nullopt, TiffCompression::Lzw);
        FAIL() << "written";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("Die Bilddatei \"%1\" kann nicht geschrieben werden: ")
                .arg(QDir::toNativeSeparators(path))))
            << error.message().toStdString();
    }
}

} // namespace
