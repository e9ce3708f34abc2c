// What a hostile or unlucky user gives the terminal batch: decompression
// bombs and pictures beyond the budget, FIFOs and links to devices as
// pictures, and names of results that would leave the output folder. Each is
// refused with a line naming it; nothing is written outside --output.
#include "batch/terminalbatch.h"
#include "files/jpegcodec.h"
#include "support/hostilefiles.h"
#include "support/testfiles.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

const QStringList kScales
    = { QStringLiteral("Objektiv 10x"), QStringLiteral("90"), QStringLiteral("µm") };

class HostileBatchInputs : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("aus");
    }
    void TearDown() override { qunsetenv("MENSORIX_MAX_PICTURE_MB"); }
    QString picture(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x * y) % 256));
        // QTemporaryDir::filePath takes a name with ":" for a resource.
        const QString file = dir.path() + u'/' + name;
        encodeJpeg(file, image, 90);
        return file;
    }
    int run(const QStringList& files, const QString& pattern = QString())
    {
        lines.clear();
        TerminalBatchJob job { kScales, "Objektiv 10x", "10", dir.filePath("aus"), files };
        job.namePattern = pattern;
        TerminalBatchReport report;
        report.failure = [this](const QString& line) { lines.append(line); };
        return runTerminalBatch(job, NumberTexts(QLatin1Char(',')), report);
    }
    QStringList written() const { return QDir(dir.filePath("aus")).entryList(QDir::Files); }

    QTemporaryDir dir;
    QStringList lines;
};

TEST_F(HostileBatchInputs, BombsFifosAndDevicesAreSkippedWithALineEachAndTheRestIsWritten)
{
    const QString good = picture("gut.jpg", 300, 200);
    const QString png = dir.filePath("bombe.png");
    ASSERT_TRUE(hostile::writeBytes(png, hostile::pngStating(30000, 30000)));
    const QString tiff = dir.filePath("bombe.tif");
    ASSERT_TRUE(hostile::writeBytes(tiff, hostile::deflatedTiffStating(40000, 40000)));
    const QString fifo = dir.filePath("fifo.jpg");
    ASSERT_TRUE(hostile::makeFifo(fifo));
    const QString zero = dir.filePath("null.bmp");
    ASSERT_TRUE(hostile::linkToDevZero(zero));

    const QStringList files = { png, good, tiff, fifo, zero };
    EXPECT_EQ(run(files), 1);
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    const auto lineOf = [this](const QString& file) {
        for (const QString& line : lines)
            if (line.startsWith(QDir::toNativeSeparators(file) + QStringLiteral(": ")))
                return line;
        return QString();
    };
    EXPECT_TRUE(lineOf(png).contains("30000 × 30000 Pixel")) << lineOf(png).toStdString();
    EXPECT_TRUE(lineOf(png).contains("1000-Fache")) << lineOf(png).toStdString();
    EXPECT_TRUE(lineOf(tiff).contains("40000 × 40000 Pixel")) << lineOf(tiff).toStdString();
    EXPECT_TRUE(lineOf(fifo).contains("benannte Pipe")) << lineOf(fifo).toStdString();
    EXPECT_TRUE(lineOf(zero).contains("Gerät")) << lineOf(zero).toStdString();
    EXPECT_EQ(written(), QStringList { "tmp1.bmp" });
}

TEST_F(HostileBatchInputs, PicturesBeyondTheBudgetAreSkippedAndOneAtATimeFitsAny)
{
    QStringList files;
    for (int n = 0; n < 6; ++n)
        files << picture(QStringLiteral("bild%1.jpg").arg(n), 700, 500);
    // 1.4 MB each (2.8 with the stamped copy) within a budget of 2 MB: all are
    // stamped, one at a time.
    qputenv("MENSORIX_MAX_PICTURE_MB", "2");
    EXPECT_EQ(run(files), 0) << lines.join('\n').toStdString();
    EXPECT_EQ(written().size(), 6);

    // Beyond a budget of 1 MB none is decoded.
    qputenv("MENSORIX_MAX_PICTURE_MB", "1");
    EXPECT_EQ(run(files, "{stem}_klein.{ext}"), 1);
    EXPECT_EQ(lines.size(), 6);
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains("höchstens")) << line.toStdString();
    EXPECT_EQ(written().size(), 6);
}

TEST_F(HostileBatchInputs, NamesThatLeaveTheOutputFolderAreRefusedBeforeAnythingIsWritten)
{
    const QString good = picture("gut.jpg", 300, 200);
    const QString colon = picture(":bild.jpg", 300, 200);
    ASSERT_TRUE(hostile::makeFifo(dir.filePath("aus/rohr.bmp")));
    const QString working = QDir::currentPath();
    const QStringList before = QDir(working).entryList(QDir::AllEntries | QDir::Hidden);
    const struct {
        const char* pattern;
        QString file;
        const char* reason;
    } cases[] = {
        { ":{stem}.{ext}", good, "beginnt mit \":\"" },
        { "{stem}.{ext}", colon, "beginnt mit \":\"" },
        { "{stem}", colon, "beginnt mit \":\"" },
        { "rohr.{ext}", good, "keine gewöhnliche Datei" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(run({ c.file }, QString::fromUtf8(c.pattern)), 2);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.reason))) << lines[0].toStdString();
        EXPECT_EQ(written(), QStringList());
        EXPECT_EQ(QDir(working).entryList(QDir::AllEntries | QDir::Hidden), before);
    }
    // The picture named ":bild.jpg" itself opens as a file.
    EXPECT_EQ(run({ colon }, "x{stem}.{ext}"), 0) << lines.join('\n').toStdString();
    EXPECT_EQ(written(), QStringList { "x:bild.bmp" });
}

} // namespace
