#include "tests/files/imagefiletesting.h"

using namespace mensorix;
using namespace imagefiletesting;

namespace {

QImage patternImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y) % 256, (y * 53) % 256, (x * y * 7 + 11) % 256));
    }
    return image;
}

class ImageBmpWrite : public testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(ImageBmpWrite, RoundTripIsPixelIdenticalWithRowPadding)
{
    for (const int width : { 1, 2, 3, 4, 5, 227 }) {
        SCOPED_TRACE(width);
        const QImage image = patternImage(width, 7);
        const QString path = dir.filePath(u"tmp.bmp"_qs);
        writeBmpFile(path, image);

        const QByteArray bytes = fileBytes(path);
        const int stride = (width * 3 + 3) / 4 * 4;
        ASSERT_EQ(bytes.size(), 54 + stride * 7);
        const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
        EXPECT_EQ(bytes.left(2), "BM");
        EXPECT_EQ(qFromLittleEndian<quint32>(header + 2), quint32(bytes.size()));
        EXPECT_EQ(qFromLittleEndian<quint32>(header + 14), 40u);
        EXPECT_EQ(qFromLittleEndian<qint32>(header + 22), 7); // bottom-up
        EXPECT_EQ(qFromLittleEndian<quint16>(header + 28), 24);
        EXPECT_EQ(qFromLittleEndian<quint32>(header + 30), 0u);

        QImageReader reader(path, "bmp");
        const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(read, image);
        EXPECT_EQ(readImageFile(path), image);
    }
}

TEST_F(ImageBmpWrite, DecodedJpegRoundTripsPixelIdentical)
{
    const QImage image = readImageFile(jpegData(u"testorig.jpg"_qs)); // 227: 3 bytes padding
    const QString path = dir.filePath(u"tmp.bmp"_qs);
    writeBmpFile(path, image);
    EXPECT_EQ(readImageFile(path), image);
}

TEST_F(ImageBmpWrite, IntoAMissingFolderThrowsAndLeavesNoFile)
{
    const QString path = dir.filePath(u"missing/tmp.bmp"_qs);
    fileErrorOf([&] { writeBmpFile(path, patternImage(3, 3)); }, path);
    EXPECT_FALSE(QDir(dir.filePath(u"missing"_qs)).exists());
}

class ImageJpegWrite : public testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(ImageJpegWrite, RoundTripIsCloseAndBaselineColour)
{
    QImage image(97, 61, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 96, y * 255 / 60, 128 + (x - y) / 2));
    }
    const QString path = dir.filePath(u"saved.jpg"_qs);
    encodeJpeg(path, image);

    const QImage decoded = decodeJpeg(path);
    ASSERT_EQ(decoded.size(), image.size());
    EXPECT_LT(meanChannelDifference(decoded, image), 1.5);
    const QByteArray bytes = fileBytes(path);
    const qsizetype frame = frameMarkerOffset(bytes);
    ASSERT_GE(frame, 0);
    EXPECT_EQ(uchar(bytes[frame + 1]), 0xC0); // SOF0: baseline
    EXPECT_EQ(bytes[frame + 9], 3); // components
}

TEST_F(ImageJpegWrite, IntoAMissingFolderThrowsAndLeavesNoFile)
{
    const QString path = dir.filePath(u"missing/saved.jpg"_qs);
    fileErrorOf([&] { encodeJpeg(path, patternImage(3, 3)); }, path);
    EXPECT_FALSE(QDir(dir.filePath(u"missing"_qs)).exists());
}

// --- writing in bands ---

// The two writers, whole and in bands, for tests that hold for both.
struct Writer {
    const char* name;
    std::function<void(const QString&, const QImage&)> whole;
    std::function<bool(const QString&, QSize, int, const PictureBands&)> banded;
    bool bottomUp; // the order the bands are asked for
};

const Writer kWriters[] = {
    { "bmp", [](const QString& path, const QImage& image) { writeBmpFile(path, image); },
        [](const QString& path, QSize size, int bandRows, const PictureBands& bands) {
            return writeBmpBands(path, size, bandRows, bands);
        },
        true },
    { "jpeg", [](const QString& path, const QImage& image) { encodeJpeg(path, image, 85); },
        [](const QString& path, QSize size, int bandRows, const PictureBands& bands) {
            return encodeJpegBands(path, size, 85, bandRows, bands);
        },
        false },
};

struct Band {
    int top;
    int rows;
};

// A picture handed out in bands as a renderer would: headers over the rows of a
// wider buffer, so that bytesPerLine is not the picture's own. Records what is asked;
// after `cancelAfter` bands it gives a null band, or throws when `throwAfter` is set.
class BandSource {
public:
    explicit BandSource(QSize size)
        : wide_(patternImage(size.width() + 3, size.height()))
        , size_(size)
    {
    }
    QImage picture() const { return wide_.copy(0, 0, size_.width(), size_.height()); }
    QSize size() const { return size_; }
    PictureBands bands()
    {
        return [this](int top, int rows) {
            if (int(asked.size()) == cancelAfter)
                return QImage();
            if (int(asked.size()) == throwAfter)
                throw FileError(u"Der Speicher ist voll."_qs);
            asked.push_back({ top, rows });
            return QImage(wide_.constScanLine(top), size_.width(), rows, wide_.bytesPerLine(),
                wide_.format());
        };
    }
    std::vector<Band> asked;
    int cancelAfter = -1;
    int throwAfter = -1;

private:
    QImage wide_;
    QSize size_;
};

// The bands cover the picture once, in order, all of `bandRows` rows but the one
// at the far edge.
void expectBandsInOrder(const std::vector<Band>& asked, int height, int bandRows, bool bottomUp)
{
    int edge = bottomUp ? height : 0; // of the rows not yet asked for
    for (std::size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(i);
        const Band band = asked[i];
        if (i + 1 < asked.size())
            EXPECT_EQ(band.rows, bandRows);
        EXPECT_TRUE(band.rows >= 1 && band.rows <= bandRows) << band.rows;
        EXPECT_EQ(bottomUp ? band.top + band.rows : band.top, edge);
        edge = bottomUp ? band.top : band.top + band.rows;
    }
    EXPECT_EQ(edge, bottomUp ? 0 : height);
}

using BandCase = std::tuple<int, QSize, int>; // writer, picture, band rows

class ImageBandWrite : public testing::TestWithParam<BandCase> {
protected:
    QTemporaryDir dir;
};

TEST_P(ImageBandWrite, GivesTheBytesOfTheWholePictureAskingEachRowOnceInFileOrder)
{
    const auto [writerIndex, size, bandRows] = GetParam();
    const Writer& writer = kWriters[writerIndex];
    BandSource source(size);
    const QString whole = dir.filePath(u"whole"_qs);
    const QString banded = dir.filePath(u"banded"_qs);
    writer.whole(whole, source.picture());
    ASSERT_TRUE(writer.banded(banded, size, bandRows, source.bands()));

    EXPECT_EQ(fileBytes(banded), fileBytes(whole));
    expectBandsInOrder(source.asked, size.height(), bandRows, writer.bottomUp);
    if (writer.bottomUp)
        EXPECT_EQ(readImageFile(banded), source.picture());
}

// Odd widths pad the BMP rows; heights of one row, not divided by the band, and
// smaller than the band.
INSTANTIATE_TEST_SUITE_P(Image, ImageBandWrite,
    testing::Combine(testing::Values(0, 1),
        testing::Values(QSize(1, 1), QSize(5, 1), QSize(3, 13), QSize(2, 64), QSize(227, 149)),
        testing::Values(1, 7, 64)),
    [](const testing::TestParamInfo<BandCase>& info) {
        const QSize size = std::get<1>(info.param);
        return std::string(kWriters[std::get<0>(info.param)].name) + "_"
            + std::to_string(size.width()) + "x" + std::to_string(size.height()) + "_by"
            + std::to_string(std::get<2>(info.param));
    });

TEST(ImageBandWriteStop, ACancelOrAnErrorOfTheSourceLeavesNoFileAndTheOldOneUnchanged)
{
    const struct {
        const char* name;
        int cancelAfter;
        int throwAfter;
    } stops[] = {
        { "cancel at once", 0, -1 },
        { "cancel after two bands", 2, -1 },
        { "error after two bands", -1, 2 },
    };
    for (const Writer& writer : kWriters) {
        for (const auto& stop : stops) {
            for (const bool existing : { false, true }) {
                SCOPED_TRACE(std::string(writer.name) + ", " + stop.name
                    + (existing ? ", over a file" : ""));
                QTemporaryDir dir;
                const QString path = dir.filePath(u"saved"_qs);
                if (existing)
                    putFile(path, "das alte Bild");
                BandSource source(QSize(9, 40));
                source.cancelAfter = stop.cancelAfter;
                source.throwAfter = stop.throwAfter;
                if (stop.throwAfter >= 0) {
                    EXPECT_THROW(writer.banded(path, source.size(), 7, source.bands()), FileError);
                } else {
                    EXPECT_FALSE(writer.banded(path, source.size(), 7, source.bands()));
                }
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                    existing ? QStringList { u"saved"_qs } : QStringList());
                if (existing)
                    EXPECT_EQ(fileBytes(path), "das alte Bild");
            }
        }
    }
}

TEST(ImageBandWriteFormat, BandsInOtherFormatsGiveTheFileOfTheWholePicture)
{
    const QImage picture = patternImage(11, 20).convertToFormat(QImage::Format_RGB888);
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir dir;
        writer.whole(dir.filePath(u"whole"_qs), picture);
        ASSERT_TRUE(writer.banded(dir.filePath(u"banded"_qs), picture.size(), 7,
            [&picture](int top, int rows) { return picture.copy(0, top, picture.width(), rows); }));
        EXPECT_EQ(fileBytes(dir.filePath(u"banded"_qs)), fileBytes(dir.filePath(u"whole"_qs)));
    }
}

TEST(ImageBandWriteStop, IntoAMissingFolderThrowsFileErrorNamingTheFile)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"missing/saved"_qs);
        BandSource source(QSize(3, 3));
        fileErrorOf([&] { writer.banded(path, source.size(), 2, source.bands()); }, path);
        EXPECT_FALSE(QDir(dir.filePath(u"missing"_qs)).exists());
    }
}

} // namespace
