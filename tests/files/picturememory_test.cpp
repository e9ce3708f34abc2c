#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "files/picturememory.h"
#include "files/qtimageformats.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace mensorix;

namespace {

// The mapping as it was computed sample by sample before the table.
uchar stretchedSample(quint16 value, quint16 low, quint16 high)
{
    if (high == low)
        return uchar(value >> 8);
    return uchar(std::lround((value - low) * 255.0 / (high - low)));
}

QImage greyPicture(int width, int height, const std::vector<quint16>& values)
{
    QImage grey(width, height, QImage::Format_Grayscale16);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint16*>(grey.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = values[(std::size_t(y) * width + x) % values.size()];
    }
    return grey;
}

struct GreyCase {
    const char* name;
    int width;
    int height;
    std::vector<quint16> values; // repeated over the picture
};

// Each sample of the 8-bit picture is the old formula over the picture's own
// range, for ranges of one value at either end and in the middle, the full
// range with every value present, neighbours, and a picture of one pixel;
// the large ones go through memory of the huge-page kind.
TEST(StretchTable, GivesTheBytesOfThePerSampleFormula)
{
    std::vector<quint16> everyValue(65536);
    for (int v = 0; v < 65536; ++v)
        everyValue[v] = quint16((quint32(v) * 40503u) & 0xFFFFu); // every value once, shuffled
    std::vector<quint16> random(5000);
    QRandomGenerator generator(11);
    for (quint16& v : random)
        v = quint16(1200 + generator.bounded(23000));
    const std::vector<GreyCase> cases = {
        { "one pixel", 1, 1, { 40000 } },
        { "one value 0", 30, 20, { 0 } },
        { "one value 255", 30, 20, { 255 } },
        { "one value 256", 30, 20, { 256 } },
        { "one value 65535", 30, 20, { 65535 } },
        { "one value, large", 1200, 1000, { 12345 } },
        { "0 and 65535", 31, 7, { 0, 65535 } },
        { "neighbours", 17, 5, { 30000, 30001 } },
        { "three in a row", 17, 5, { 7, 8, 9 } },
        { "full range, every value", 256, 256, everyValue },
        { "full range, large", 1500, 1000, everyValue },
        { "camera range", 999, 777, random },
    };
    for (const GreyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage grey = greyPicture(c.width, c.height, c.values);
        quint16 low = 65535, high = 0;
        for (quint16 v : c.values) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
        const QImage result = toRgb32Stretched(grey);
        ASSERT_EQ(result.format(), QImage::Format_RGB32);
        ASSERT_EQ(result.size(), grey.size());
        int wrong = 0;
        for (int y = 0; y < grey.height(); ++y) {
            const auto* in = reinterpret_cast<const quint16*>(grey.constScanLine(y));
            const auto* out = reinterpret_cast<const QRgb*>(result.constScanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                const uchar v = stretchedSample(in[x], low, high);
                wrong += out[x] != qRgb(v, v, v);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Colour shares one range over its three channels, as before.
TEST(StretchTable, ColourGivesTheBytesOfThePerSampleFormula)
{
    for (const auto& range :
        { std::pair<quint16, quint16>(0, 65535), { 900, 901 }, { 5000, 5000 }, { 100, 60000 } }) {
        const quint16 low = range.first;
        const quint16 high = range.second;
        QImage deep(700, 800, QImage::Format_RGBX64);
        QRandomGenerator generator(low);
        for (int y = 0; y < deep.height(); ++y) {
            auto* row = reinterpret_cast<QRgba64*>(deep.scanLine(y));
            for (int x = 0; x < deep.width(); ++x) {
                const auto sample
                    = [&] { return quint16(low + generator.bounded(int(high) - low + 1)); };
                row[x] = QRgba64::fromRgba64(sample(), sample(), sample(), 65535);
            }
        }
        auto* first = reinterpret_cast<QRgba64*>(deep.scanLine(0));
        first[0] = QRgba64::fromRgba64(low, high, low, 65535);
        const QImage result = toRgb32Stretched(deep);
        int wrong = 0;
        for (int y = 0; y < deep.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgba64*>(deep.constScanLine(y));
            const auto* out = reinterpret_cast<const QRgb*>(result.constScanLine(y));
            for (int x = 0; x < deep.width(); ++x) {
                wrong += out[x]
                    != qRgb(stretchedSample(in[x].red(), low, high),
                        stretchedSample(in[x].green(), low, high),
                        stretchedSample(in[x].blue(), low, high));
            }
        }
        EXPECT_EQ(wrong, 0) << low << ".." << high;
    }
}

// A picture on such memory is an ordinary picture to everything that reads it.
TEST(PictureMemory, PicturesHaveQtsOwnLayout)
{
    for (const QSize size : { QSize(1, 1), QSize(3, 5), QSize(1001, 1003), QSize(6000, 4000) }) {
        for (const QImage::Format format :
            { QImage::Format_RGB32, QImage::Format_Grayscale16, QImage::Format_RGB888 }) {
            const QImage ordinary(size, format);
            QImage picture = allocatePicture(size, format);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.size(), size);
            EXPECT_EQ(picture.format(), format);
            EXPECT_EQ(picture.bytesPerLine(), ordinary.bytesPerLine());
            EXPECT_EQ(picture.dotsPerMeterX(), ordinary.dotsPerMeterX());
            EXPECT_EQ(picture.dotsPerMeterY(), ordinary.dotsPerMeterY());
            // Every byte of it is the picture's own.
            std::memset(picture.bits(), 0x5A, std::size_t(picture.sizeInBytes()));
            const uchar* last = picture.constScanLine(size.height() - 1);
            EXPECT_EQ(last[picture.bytesPerLine() - 1], 0x5A);
            // A copy detaches onto memory of its own, as for any picture.
            QImage copy = picture;
            copy.setPixel(0, 0, 1);
            EXPECT_NE(copy.constBits(), picture.constBits());
        }
    }
}

TEST(PictureBuffers, MemoryOfAGonePictureIsTakenAgainWhenItFits)
{
    PictureBuffers buffers;
    const uchar* first = nullptr;
    {
        QImage a = buffers.take(QSize(2000, 1500), QImage::Format_RGB32);
        ASSERT_FALSE(a.isNull());
        first = a.constBits();
        // Held elsewhere, the memory is not handed out twice.
        const QImage b = buffers.take(QSize(2000, 1500), QImage::Format_RGB32);
        EXPECT_NE(b.constBits(), first);
        EXPECT_EQ(buffers.blockCount(), 2u);
    }
    // Smaller and of another format fits into the same memory.
    QImage smaller = buffers.take(QSize(1900, 1400), QImage::Format_RGB32);
    EXPECT_EQ(smaller.constBits(), first);
    QImage grey = buffers.take(QSize(2000, 1500), QImage::Format_Grayscale16);
    EXPECT_EQ(buffers.blockCount(), 2u);
    EXPECT_NE(grey.constBits(), smaller.constBits());
    // Larger takes fresh memory and lets a free block that is too small go.
    smaller = QImage();
    const QImage larger = buffers.take(QSize(3000, 2000), QImage::Format_RGB32);
    ASSERT_FALSE(larger.isNull());
    EXPECT_EQ(buffers.blockCount(), 2u);
    // Small pictures take ordinary memory.
    const QImage small = buffers.take(QSize(100, 100), QImage::Format_RGB32);
    EXPECT_FALSE(small.isNull());
    EXPECT_EQ(buffers.blockCount(), 2u);
}

// The pictures outlive their pool.
TEST(PictureBuffers, PicturesOutliveThePool)
{
    QImage kept;
    {
        PictureBuffers buffers;
        kept = buffers.take(QSize(1500, 1000), QImage::Format_RGB32);
        kept.fill(qRgb(1, 2, 3));
    }
    EXPECT_EQ(kept.pixel(1499, 999), qRgb(1, 2, 3));
}

} // namespace

namespace {

// PNG, TIFF and JPEG decode straight into the memory of a gone picture: no
// copy of the decoded pixels, no fresh pages.
TEST(PictureBuffers, PicturesDecodeIntoTheKeptMemory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(1000, 800, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 255, y & 255, (x * y) & 255));
    const QString png = dir.filePath(QStringLiteral("bild.png"));
    const QString tiff = dir.filePath(QStringLiteral("bild.tif"));
    const QString jpeg = dir.filePath(QStringLiteral("bild.jpg"));
    ASSERT_TRUE(picture.save(png, "png"));
    ASSERT_TRUE(picture.save(tiff, "tiff"));
    encodeJpeg(jpeg, picture, 90);
    for (const QString& path : { png, tiff, jpeg }) {
        SCOPED_TRACE(path.toStdString());
        PictureBuffers buffers;
        const uchar* kept = buffers.take(picture.size(), QImage::Format_RGB32).constBits();
        const QImage fresh = readImageFile(path);
        const QImage reused = readImageFile(path, &buffers);
        EXPECT_EQ(reused.constBits(), kept);
        EXPECT_EQ(buffers.blockCount(), 1u);
        EXPECT_EQ(reused, fresh);
    }
}

} // namespace
