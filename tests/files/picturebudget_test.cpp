// Decompression bombs and pictures beyond the memory budget are refused from
// their header, before anything is decoded or allocated; asked for, a picture
// beyond the budget still opens.
#include "files/imagefile.h"
#include "files/picturebudget.h"
#include "model/errors.h"
#include "support/hostilefiles.h"
#include "support/testfiles.h"

#include <QBuffer>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
constexpr qint64 kGiB = qint64(1) << 30;

// MENSORIX_MAX_PICTURE_MB for the time of one test.
class BudgetSetting {
public:
    explicit BudgetSetting(const QByteArray& value) { qputenv("MENSORIX_MAX_PICTURE_MB", value); }
    ~BudgetSetting() { qunsetenv("MENSORIX_MAX_PICTURE_MB"); }
};

TEST(PictureBudget, BombsAndPicturesBeyondTheBudgetAreToldFromTheirSizes)
{
    const struct {
        const char* what;
        QSize size;
        qint64 fileBytes;
        qint64 budget;
        bool bomb;
        bool overBudget;
    } cases[] = {
        { "a 40000² TIFF of 2.7 MB", { 40000, 40000 }, 2'700'000, 8 * kGiB, true, false },
        { "the same over the budget", { 40000, 40000 }, 2'700'000, 4 * kGiB, true, true },
        { "a header of 100 bytes", { 30000, 30000 }, 100, 64 * kGiB, true, false },
        // 1.2 gigapixels, 4.8 GB decoded from 1.2 GB: four times, no bomb.
        { "a slide scan", { 40000, 30000 }, 1'200'000'000, 8 * kGiB, false, false },
        { "the scan on a small machine", { 40000, 30000 }, 1'200'000'000, 2 * kGiB, false, true },
        // One colour packs well, but a small picture costs little.
        { "a white 4000 × 4000 PNG", { 4000, 4000 }, 30'000, 8 * kGiB, false, false },
        { "exactly 1000 times", { 8192, 8192 }, 268'435, 8 * kGiB, true, false },
        { "just under 1000 times", { 8192, 8192 }, 268'436, 8 * kGiB, false, false },
        { "an empty file", { 5000, 5000 }, 0, 8 * kGiB, true, false },
        { "a 24 MP JPEG", { 6000, 4000 }, 8'000'000, 8 * kGiB, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<OversizedPicture> verdict
            = oversizedPicture(c.size, c.fileBytes, c.budget);
        ASSERT_EQ(verdict.has_value(), c.bomb || c.overBudget);
        if (!verdict)
            continue;
        EXPECT_EQ(verdict->bomb, c.bomb);
        EXPECT_EQ(verdict->overBudget, c.overBudget);
        EXPECT_EQ(verdict->decodedBytes, qint64(c.size.width()) * c.size.height() * 4);
        const QString reason = oversizedPictureReason(*verdict);
        EXPECT_TRUE(reason.contains(
            QStringLiteral("%1 × %2 Pixel").arg(c.size.width()).arg(c.size.height())))
            << reason.toStdString();
        EXPECT_TRUE(reason.contains(memoryText(verdict->decodedBytes))) << reason.toStdString();
        EXPECT_TRUE(reason.contains(memoryText(c.fileBytes))) << reason.toStdString();
        EXPECT_EQ(reason.contains("1000-Fache"), c.bomb) << reason.toStdString();
        EXPECT_EQ(reason.contains(memoryText(c.budget)), c.overBudget) << reason.toStdString();
    }
}

TEST(PictureBudget, IsHalfOfWhatIsAvailableUnlessSet)
{
    const qint64 available = pictureBudget();
    EXPECT_GT(available, 0);
    EXPECT_LE(available, imageMemoryLimit() / 2 + 1);
    {
        const BudgetSetting set("300");
        EXPECT_EQ(pictureBudget(), 300 * kMiB);
    }
    for (const char* wrong : { "0", "-5", "viel", "" }) {
        const BudgetSetting set(wrong);
        EXPECT_EQ(pictureBudget() > 0, true) << wrong;
        EXPECT_NE(pictureBudget(), 0) << wrong;
    }
}

class OversizedFiles : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString file(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(hostile::writeBytes(path, bytes));
        return path;
    }
    QTemporaryDir dir;
};

// An 8-bit RLE BMP of a few bytes whose header states width × height.
QByteArray rleBmpStating(qint32 width, qint32 height)
{
    QByteArray bytes(54 + 1024, '\0');
    uchar* h = reinterpret_cast<uchar*>(bytes.data());
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(quint32(bytes.size() + 4), h + 2);
    qToLittleEndian<quint32>(54 + 1024, h + 10);
    qToLittleEndian<quint32>(40, h + 14);
    qToLittleEndian<qint32>(width, h + 18);
    qToLittleEndian<qint32>(height, h + 22);
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(8, h + 28);
    qToLittleEndian<quint32>(1, h + 30); // BI_RLE8
    bytes.append(QByteArray("\x00\x00\x00\x01", 4)); // end of line, end of picture
    return bytes;
}

TEST_F(OversizedFiles, HeadersStatingHugePicturesAreRefusedBeforeDecoding)
{
    // A machine that could hold them: larger ones are refused for its memory.
    setImageMemoryLimit(64 * kGiB);
    const auto restore = qScopeGuard([] { setImageMemoryLimit(0); });
    const QString paths[] = {
        file("bombe.png", hostile::pngStating(30000, 30000)),
        file("bombe.tif", hostile::deflatedTiffStating(40000, 40000)),
        file("bombe.jpg", hostile::jpegStating(60000, 60000, dir.filePath("klein.jpg"))),
        file("bombe.bmp", rleBmpStating(30000, 30000)),
    };
    const QSize sizes[]
        = { { 30000, 30000 }, { 40000, 40000 }, { 60000, 60000 }, { 30000, 30000 } };
    for (int i = 0; i < 4; ++i) {
        const QString& path = paths[i];
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(pictureFileSize(path), sizes[i]);
        const std::optional<OversizedPicture> verdict = oversizedPicture(path);
        ASSERT_TRUE(verdict);
        EXPECT_TRUE(verdict->bomb);
        for (const auto& open : { std::function<void()>([&] { readImageFile(path); }),
                 std::function<void()>(
                     [&] { readImageFileWithBmpCopy(path, dir.filePath("tmp.bmp")); }) }) {
            try {
                open();
                ADD_FAILURE() << "decoded";
            } catch (const FileError& error) {
                EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path)));
                EXPECT_TRUE(error.message().contains(
                    QStringLiteral("%1 × %2 Pixel").arg(sizes[i].width()).arg(sizes[i].height())))
                    << error.message().toStdString();
                EXPECT_TRUE(error.message().contains("1000-Fache"))
                    << error.message().toStdString();
            }
        }
        EXPECT_FALSE(QFile::exists(dir.filePath("tmp.bmp")));
    }
}

TEST_F(OversizedFiles, ABombOrAPictureBeyondTheBudgetOpensWhenAskedFor)
{
    // One colour over 4500² pixels: 81 MB decoded from a few kilobytes.
    QImage black(4500, 4500, QImage::Format_Mono);
    black.fill(0);
    const QString bomb = dir.filePath("schwarz.png");
    ASSERT_TRUE(black.save(bomb, "PNG"));
    ASSERT_LT(QFileInfo(bomb).size(), 81'000);
    EXPECT_THROW(readImageFile(bomb), FileError);
    const QImage opened = readImageFile(bomb, nullptr, OversizedPictures::Decode);
    EXPECT_EQ(opened.size(), QSize(4500, 4500));
    EXPECT_EQ(opened.pixel(4499, 4499), qRgb(0, 0, 0));

    QImage noise(1000, 800, QImage::Format_RGB32);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1000; ++x)
            noise.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 13) % 256, (x * y) % 256));
    const QString jpeg = dir.filePath("rauschen.jpg");
    encodeJpeg(jpeg, noise, 90);
    EXPECT_EQ(readImageFile(jpeg).size(), QSize(1000, 800));
    const BudgetSetting small("1");
    try {
        readImageFile(jpeg);
        ADD_FAILURE() << "decoded beyond the budget";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(memoryText(kMiB))) << error.message().toStdString();
        EXPECT_FALSE(error.message().contains("1000-Fache")) << error.message().toStdString();
    }
    EXPECT_EQ(
        readImageFileWithBmpCopy(jpeg, dir.filePath("tmp.bmp"), nullptr, OversizedPictures::Decode)
            .size(),
        QSize(1000, 800));
    EXPECT_EQ(QImage(dir.filePath("tmp.bmp")).size(), QSize(1000, 800));
}

} // namespace
