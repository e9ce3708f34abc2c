#include "files/imagefile.h"
#include "files/jpegcodec.h"
#include "files/measurementfile.h"
#include "files/savefile.h"
#include "files/textfile.h"
#include "files/tiffwriter.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

QImage patterned(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x * y) % 256));
    return image;
}

const QString kJpeg = QStringLiteral(MENSORIX_TESTDATA_DIR "/jpeg/testorig.jpg");
const QString kBmp = QStringLiteral(MENSORIX_TESTDATA_DIR "/real/cell.bmp");

MeasurementFile measurements()
{
    MeasurementFile file;
    file.imagePath = QStringLiteral("/bilder/cell.png");
    file.imageSha256 = QByteArray(64, 'a');
    file.state.referenceWidth = 500;
    file.state.unit = QStringLiteral("µm");
    file.state.rows.push_back({ kindReference, "50", "100", "500", "100", "450", "90" });
    for (int i = 0; i < 40; ++i)
        file.state.rows.push_back(
            { kindSeparateSegment, "100", "200", "400", "260", "306", "61,2" });
    file.state.rows.push_back({});
    return file;
}

// Each writer of the program, writing a file of a few kilobytes at path.
struct Writer {
    const char* name;
    std::function<void(const QString& path, ExistingLink link)> write;
    // The writer is asked what to do with a link, or does one thing always.
    bool followsWhenAsked = true;
    bool replacesWhenAsked = true;
};

const Writer kWriters[] = {
    { "Bytes",
        [](const QString& path, ExistingLink link) {
            writeFileBytes(path, QByteArray(5000, 'x'), link);
        } },
    { "Text",
        [](const QString& path, ExistingLink) { writeTextFile(path, QStringList(300, "Zeile")); },
        true, false },
    { "Measurements",
        [](const QString& path, ExistingLink link) {
            writeMeasurementFile(path, measurements(), link);
        } },
    { "Bmp",
        [](const QString& path, ExistingLink link) {
            writeBmpFile(path, patterned(60, 40), link);
        } },
    { "BmpBands",
        [](const QString& path, ExistingLink link) {
            const QImage picture = patterned(60, 40);
            writeBmpBands(
                path, picture.size(), 7,
                [&](int top, int rows) { return picture.copy(0, top, 60, rows); }, link);
        } },
    { "BmpCopyOfAJpeg",
        [](const QString& path, ExistingLink) { readImageFileWithBmpCopy(kJpeg, path); }, false,
        true },
    { "BmpCopyOfABmp",
        [](const QString& path, ExistingLink) { readImageFileWithBmpCopy(kBmp, path); }, false,
        true },
    { "Jpeg",
        [](const QString& path, ExistingLink link) {
            encodeJpeg(path, patterned(120, 80), 90, link);
        } },
    { "Tiff",
        [](const QString& path, ExistingLink link) {
            writeTiffFile(
                path, patterned(60, 40), FilePixelSize { 0.5, "µm" }, TiffCompression::None, link);
        } },
    { "TiffLzw",
        [](const QString& path, ExistingLink link) {
            writeTiffFile(path, patterned(60, 40), std::nullopt, TiffCompression::Lzw, link);
        } },
    { "TiffBands",
        [](const QString& path, ExistingLink link) {
            const QImage picture = patterned(60, 40);
            writeTiffBands(
                path, picture.size(), 7,
                [&](int top, int rows) { return picture.copy(0, top, 60, rows); }, std::nullopt,
                TiffCompression::None, link);
        } },
};

void PrintTo(const Writer& writer, std::ostream* out)
{
    *out << writer.name;
}

class EveryWriter : public testing::TestWithParam<Writer> { };

// A full disk lets the write that crosses it through in part and fails the
// next: at the first byte, halfway and at the last byte, no file is reported
// written, the old one stays and no temporary is left.
TEST_P(EveryWriter, OnAFullDiskFailsWithTheSystemsReasonAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath("ganz");
    GetParam().write(whole, ExistingLink::Follow);
    const qint64 size = QFileInfo(whole).size();
    ASSERT_GT(size, 1000);
    ASSERT_TRUE(QFile::remove(whole));

    const QString path = dir.filePath("Ausgabe");
    const QByteArray old = "die alte Datei";
    putFile(path, old);
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const qint64 room : { qint64(1), size / 2, size - 1 }) {
        SCOPED_TRACE(room);
        try {
            const FileSizeLimit limit { rlim_t(room) };
            GetParam().write(path, ExistingLink::Follow);
            ADD_FAILURE() << "reported written";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(
                QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path))))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().endsWith(reason)) << error.message().toStdString();
        }
        EXPECT_EQ(fileBytes(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList({ "Ausgabe" }));
    }
}

// A name the program makes up replaces a link there, dangling or not, and
// leaves its target as it was; a name the user chose writes through it.
TEST_P(EveryWriter, ReplacesALinkAtAGeneratedNameAndFollowsOneTheUserChose)
{
    QTemporaryDir dir;
    const QString victim = dir.filePath("fremd.txt");
    putFile(victim, "nicht anfassen");
    const QString gone = dir.filePath("nirgends/neu.txt");

    for (const QString& target : { victim, gone, dir.filePath("fehlt.txt") }) {
        if (!GetParam().replacesWhenAsked)
            break;
        SCOPED_TRACE(target.toStdString());
        const QString path = dir.filePath("tmp0.bmp");
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(target, path));
        GetParam().write(path, ExistingLink::Replace);
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_GT(QFileInfo(path).size(), 1000);
        EXPECT_EQ(fileBytes(victim), "nicht anfassen");
        EXPECT_FALSE(QFileInfo::exists(gone));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("fehlt.txt")));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("nirgends")));
    }

    if (!GetParam().followsWhenAsked)
        return;
    const QString chosen = dir.filePath("gewaehlt.txt");
    ASSERT_TRUE(QFile::link(victim, chosen));
    GetParam().write(chosen, ExistingLink::Follow);
    EXPECT_TRUE(QFileInfo(chosen).isSymLink());
    EXPECT_GT(QFileInfo(victim).size(), 1000);
}

INSTANTIATE_TEST_SUITE_P(SaveFile, EveryWriter, testing::ValuesIn(kWriters),
    [](const testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

// A CSV and its statistics file: both replaced, or both as they were.
class FilesWrittenTogether : public testing::Test {
protected:
    void SetUp() override
    {
        putFile(statistics, "alte Statistik");
        putFile(csv, "alte Messwerte");
    }
    QStringList entries() const
    {
        return QDir(dir.path())
            .entryList(
                QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    QTemporaryDir dir;
    const QString statistics = dir.filePath("m-statistik.csv");
    const QString csv = dir.filePath("m.csv");
    const QByteArray newStatistics = QByteArray(300, 's');
    const QByteArray newCsv = QByteArray(3000, 'c');
};

TEST_F(FilesWrittenTogether, ReplaceBothAndLeaveNothingElse)
{
    writeFilesTogether({ { statistics, newStatistics }, { csv, newCsv } });
    EXPECT_EQ(fileBytes(statistics), newStatistics);
    EXPECT_EQ(fileBytes(csv), newCsv);
    EXPECT_EQ(entries(), QStringList({ "m-statistik.csv", "m.csv" }));
}

TEST_F(FilesWrittenTogether, OneThatCannotBeWrittenLeavesBothAsTheyWere)
{
    try {
        const FileSizeLimit limit(1000);
        writeFilesTogether({ { statistics, newStatistics }, { csv, newCsv } });
        FAIL() << "reported written";
    } catch (const FileError& error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(csv)))
            << error.message().toStdString();
        EXPECT_FALSE(error.message().contains(QDir::toNativeSeparators(statistics)));
    }
    EXPECT_EQ(fileBytes(statistics), "alte Statistik");
    EXPECT_EQ(fileBytes(csv), "alte Messwerte");
    EXPECT_EQ(entries(), QStringList({ "m-statistik.csv", "m.csv" }));
}

// The second file cannot take its name (a folder appeared there): the first
// is put back, and a first file that was new goes again.
TEST_F(FilesWrittenTogether, ASecondThatCannotTakeItsNamePutsTheFirstBack)
{
    ASSERT_TRUE(QFile::remove(csv));
    const auto blockCsv = [&](std::size_t index) {
        if (index == 1)
            ASSERT_TRUE(QDir().mkpath(csv + "/belegt"));
    };
    for (const bool statisticsExisted : { true, false }) {
        SCOPED_TRACE(statisticsExisted);
        if (!statisticsExisted)
            ASSERT_TRUE(QFile::remove(statistics));
        EXPECT_THROW(
            writeFilesTogether({ { statistics, newStatistics }, { csv, newCsv } }, blockCsv),
            FileError);
        if (statisticsExisted)
            EXPECT_EQ(fileBytes(statistics), "alte Statistik");
        else
            EXPECT_FALSE(QFileInfo::exists(statistics));
        EXPECT_EQ(entries(),
            statisticsExisted ? QStringList({ "m-statistik.csv", "m.csv" })
                              : QStringList({ "m.csv" }));
        ASSERT_TRUE(QDir(csv).removeRecursively());
    }
}

TEST_F(FilesWrittenTogether, LinksTheUserChoseAreWrittenThrough)
{
    QTemporaryDir elsewhere;
    const QString realCsv = elsewhere.filePath("echt.csv");
    putFile(realCsv, "alt");
    ASSERT_TRUE(QFile::remove(csv));
    ASSERT_TRUE(QFile::link(realCsv, csv));
    writeFilesTogether({ { statistics, newStatistics }, { csv, newCsv } });
    EXPECT_TRUE(QFileInfo(csv).isSymLink());
    EXPECT_EQ(fileBytes(realCsv), newCsv);
    EXPECT_EQ(
        QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "echt.csv" }));
}

} // namespace
