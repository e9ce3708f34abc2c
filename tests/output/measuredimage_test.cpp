#include "files/jpegcodec.h"
#include "model/errors.h"
#include "output/measuredimage.h"
#include "support/referencerendering.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// Odd width, so BMP rows need padding; every pixel differs from its neighbours.
QImage patternedDisplay()
{
    // 37 pixels of 3 bytes are 111 bytes, padded to 112 in the file; a slip there would shift the
    // following rows.
    QImage image(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x * y) % 256));
    }
    return image;
}

// White with a red band over rows 20 to 25.
QImage displayWithRedLine()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A pen 6 wide around y = 23 covers 20 to 26, that is rows 20 to 25.
    painter.setPen(QPen(QColor(255, 0, 0), 6, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(0, 23), QPointF(64, 23));
    return image;
}

QImage readBack(const QString& path, ImageFileType type)
{
    if (type == ImageFileType::Jpeg)
        return decodeJpeg(path);
    QImageReader reader(path, "bmp");
    return reader.read();
}

struct JpegFrame {
    QList<int> markers; // from SOI up to and including SOS
    int components = 0;
};

// Walks the marker segments in front of the first scan.
JpegFrame jpegFrame(const QByteArray& bytes)
{
    JpegFrame frame;
    int at = 2; // after SOI
    // The casts to uchar matter where char is signed: there a raw 0xFF would read as -1. Four
    // bytes must remain, for the marker and its length.
    while (at + 4 <= bytes.size() && uchar(bytes[at]) == 0xFF) {
        const int marker = uchar(bytes[at + 1]);
        frame.markers.append(marker);
        // Compressed data follows the SOS segment, so the bytes after it are no longer a chain of
        // segments.
        if (marker == 0xDA)
            break;
        const int length = (uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]);
        // The component count comes after marker, length, precision, height and width: 2 + 2 + 1 +
        // 2 + 2 = 9 bytes in.
        if ((marker == 0xC0 || marker == 0xC2) && at + 9 < bytes.size())
            frame.components = uchar(bytes[at + 9]);
        // The length counts its own two bytes but not the marker: a frame header of length 17
        // moves on by 19.
        at += 2 + length;
    }
    return frame;
}

struct PathCase {
    const char* chosenName;
    ImageFileType type;
    const char* path;
};

class MeasuredImagePath : public testing::TestWithParam<PathCase> { };

// The type is the filter's unless the typed name ends with an extension of ours;
// that extension is never doubled.
TEST_P(MeasuredImagePath, AppendsTheExtensionOnlyWhenTheNameLacksIt)
{
    const QString chosen = QString::fromUtf8(GetParam().chosenName);
    const ImageFileType type = measuredImageType(chosen, GetParam().type);
    EXPECT_EQ(measuredImagePath(chosen, type), QString::fromUtf8(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(MeasuredImage, MeasuredImagePath,
    testing::Values(PathCase { "Messbild", ImageFileType::Bitmap, "Messbild.bmp" },
        PathCase { "Messbild", ImageFileType::Jpeg, "Messbild.jpg" },
        PathCase { "c.bmp", ImageFileType::Bitmap, "c.bmp" },
        PathCase { "C.BMP", ImageFileType::Bitmap, "C.BMP" },
        PathCase { "probe.jpg", ImageFileType::Jpeg, "probe.jpg" },
        PathCase { "probe.JPEG", ImageFileType::Jpeg, "probe.JPEG" },
        PathCase { "x.jpg", ImageFileType::Bitmap, "x.jpg" },
        PathCase { "probe.bmp", ImageFileType::Jpeg, "probe.bmp" },
        PathCase { "probe.png", ImageFileType::Jpeg, "probe.png.jpg" },
        PathCase { "bmp", ImageFileType::Bitmap, "bmp.bmp" },
        PathCase { "/daten/Bild 1", ImageFileType::Bitmap, "/daten/Bild 1.bmp" },
        PathCase { "Messbild", ImageFileType::Tiff, "Messbild.tif" },
        PathCase { "probe.TIFF", ImageFileType::Jpeg, "probe.TIFF" },
        PathCase { "probe.tif", ImageFileType::Bitmap, "probe.tif" },
        PathCase { "probe.jpg", ImageFileType::Tiff, "probe.jpg" },
        PathCase { "probe.png", ImageFileType::Tiff, "probe.png.tif" }));

TEST(MeasuredImage, TypedJpegExtensionWithTheBitmapFilterWritesAJpeg)
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath("x.jpg");
    const QString path = saveMeasuredImage(
        patternedDisplay(), chosen, measuredImageType(chosen, ImageFileType::Bitmap));
    EXPECT_EQ(path, chosen);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(2) == QByteArray("\xFF\xD8", 2));
}

TEST(MeasuredImage, BitmapHoldsTheDisplayPixelForPixelIn24Bits)
{
    QTemporaryDir dir;
    const QImage display = patternedDisplay();

    const QString path
        = saveMeasuredImage(display, dir.filePath("Messbild"), ImageFileType::Bitmap);

    EXPECT_EQ(path, dir.filePath("Messbild.bmp"));
    const QByteArray bytes = fileBytes(path);
    // Keeps the read of byte 28 in range; it is the low byte of the bits per pixel, 14 bytes into
    // the header that follows the 14-byte file header.
    ASSERT_GE(bytes.size(), 30);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(uchar(bytes[28]), 24);
    QImageReader reader(path, "bmp");
    // QImage compares formats as well as pixels, so the image read is brought to the display's
    // format first. A null image stays null here, so the check below still catches a failed read.
    const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(read, display);
}

TEST(MeasuredImage, JpegIsBaselineColourAndKeepsTheRedLine)
{
    QTemporaryDir dir;
    const QImage display = displayWithRedLine();

    const QString path = saveMeasuredImage(display, dir.filePath("Messbild"), ImageFileType::Jpeg);

    EXPECT_EQ(path, dir.filePath("Messbild.jpg"));
    const JpegFrame frame = jpegFrame(fileBytes(path));
    // 0xC0 starts a baseline frame, 0xC2 a progressive one.
    EXPECT_TRUE(frame.markers.contains(0xC0));
    EXPECT_FALSE(frame.markers.contains(0xC2));
    EXPECT_EQ(frame.components, 3);

    const QImage decoded = decodeJpeg(path);
    ASSERT_EQ(decoded.size(), display.size());
    // JPEG is lossy, so limits stand in for exact colours. Row 22 is inside the band, and row 5
    // lies in 8 x 8 blocks that are white throughout.
    for (int x : { 4, 32, 59 }) {
        const QRgb onLine = decoded.pixel(x, 22);
        EXPECT_GT(qRed(onLine), 200) << "x " << x;
        EXPECT_LT(qGreen(onLine), 60) << "x " << x;
        EXPECT_LT(qBlue(onLine), 60) << "x " << x;
        const QRgb away = decoded.pixel(x, 5);
        EXPECT_GT(qGreen(away), 230) << "x " << x;
        EXPECT_GT(qBlue(away), 230) << "x " << x;
    }
}

class MeasuredImageType : public testing::TestWithParam<ImageFileType> { };

TEST_P(MeasuredImageType, WriteIntoMissingFolderThrowsNamingTheFileAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath("fehlt/Messbild");
    const QString path = measuredImagePath(chosen, GetParam());

    try {
        saveMeasuredImage(patternedDisplay(), chosen, GetParam());
        // FAIL leaves the test at once, so the checks after the handler run only when the save has
        // thrown.
        FAIL() << "no FileError";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path)))
            << error.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("fehlt")));
}

TEST_P(MeasuredImageType, ExistingFileIsReplaced)
{
    QTemporaryDir dir;
    const QString path = measuredImagePath(dir.filePath("Messbild"), GetParam());
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("altes Bild");
    }

    saveMeasuredImage(patternedDisplay(), dir.filePath("Messbild"), GetParam());

    EXPECT_EQ(readBack(path, GetParam()).size(), QSize(37, 23));
}

TEST_P(MeasuredImageType, FailedWriteLeavesTheExistingFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = measuredImagePath(dir.filePath("Messbild"), GetParam());
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("altes Bild");
    }

    // A null image cannot be encoded, so the save fails although the folder exists; the old file
    // must not be emptied before the new picture is ready.
    EXPECT_THROW(saveMeasuredImage(QImage(), dir.filePath("Messbild"), GetParam()), FileError);

    EXPECT_EQ(fileBytes(path), "altes Bild");
}

INSTANTIATE_TEST_SUITE_P(MeasuredImage, MeasuredImageType,
    testing::Values(ImageFileType::Bitmap, ImageFileType::Jpeg),
    [](const testing::TestParamInfo<ImageFileType>& info) {
        return info.param == ImageFileType::Bitmap ? "Bitmap" : "Jpeg";
    });

} // namespace
