#include "batch/batchrun.h"
#include "batch/outputnames.h"
#include "batch/terminalbatch.h"
#include "files/scalebarstylefile.h"
#include "files/tiffcalibration.h"
#include "session/session.h"
#include "support/filesizelimit.h"
#include "support/testfiles.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

TEST(OutputNames, patternsFillInTheStemTheExtensionAndThePosition)
{
    const struct {
        const char* pattern;
        const char* input;
        int position;
        OutputFormat format;
        const char* name;
    } cases[] = {
        { "", "/bilder/probe.jpg", 0, OutputFormat::Bmp, "tmp0.bmp" },
        { "", "/bilder/probe.jpg", 12, OutputFormat::Png, "tmp12.png" },
        { "{stem}_Massstab.{ext}", "/bilder/probe.jpg", 3, OutputFormat::Jpeg,
            "probe_Massstab.jpg" },
        { "{stem}_Massstab.{ext}", "/bilder/Probe 7.Schnitt.TIFF", 0, OutputFormat::Tiff,
            "Probe 7.Schnitt_Massstab.tif" },
        { "{n}-{stem}.{ext}", "relativ/Zelle.bmp", 4, OutputFormat::Bmp, "4-Zelle.bmp" },
        { "{stem}{stem}.png", "a.jpg", 0, OutputFormat::Jpeg, "aa.png" },
        { "Ergebnis.{ext}", "a.jpg", 1, OutputFormat::Png, "Ergebnis.png" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_TRUE(namePatternProblem(QString::fromUtf8(c.pattern)).isEmpty()
            || QByteArray(c.pattern).isEmpty());
        EXPECT_EQ(outputFileName(QString::fromUtf8(c.pattern), QString::fromUtf8(c.input),
                      c.position, c.format),
            QString::fromUtf8(c.name));
    }
    for (const char* bad : { "", " ", "aus/{stem}.bmp", "..\\{stem}.bmp", "{name}.{ext}",
             "{stem.{ext}", "{stem}}.bmp" })
        EXPECT_FALSE(namePatternProblem(QString::fromUtf8(bad)).isEmpty()) << bad;
}

TEST(OutputNames, formatsAreNamedAsOnTheCommandLine)
{
    EXPECT_EQ(outputFormatNamed("bmp"), OutputFormat::Bmp);
    EXPECT_EQ(outputFormatNamed("JPG"), OutputFormat::Jpeg);
    EXPECT_EQ(outputFormatNamed("jpeg"), OutputFormat::Jpeg);
    EXPECT_EQ(outputFormatNamed("png"), OutputFormat::Png);
    EXPECT_EQ(outputFormatNamed("tif"), OutputFormat::Tiff);
    EXPECT_EQ(outputFormatNamed("Tiff"), OutputFormat::Tiff);
    EXPECT_EQ(outputFormatNamed("gif"), std::nullopt);
    EXPECT_EQ(outputFormatNamed(""), std::nullopt);
    for (const OutputFormat format :
        { OutputFormat::Bmp, OutputFormat::Jpeg, OutputFormat::Png, OutputFormat::Tiff })
        EXPECT_EQ(outputFormatNamed(outputExtension(format)), format);
}

const QStringList kScales
    = { QStringLiteral("Objektiv 10x"), QStringLiteral("90"), QStringLiteral("µm") };

class BatchOutputs : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString picture(const QString& name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb((x * 5) % 256, (y * 3) % 256, 200));
        const QString file = dir.filePath(name);
        EXPECT_TRUE(image.save(file, "PNG"));
        return file;
    }
    TerminalBatchJob job(const QStringList& files, const QString& out)
    {
        TerminalBatchJob job { kScales, "Objektiv 10x", "10", out, files };
        job.programDirectory = dir.filePath("programm");
        return job;
    }
    int run(const TerminalBatchJob& job)
    {
        failures.clear();
        notices.clear();
        TerminalBatchReport report;
        report.failure = [this](const QString& line) { failures.append(line); };
        report.notice = [this](const QString& line) { notices.append(line); };
        return runTerminalBatch(job, NumberTexts(QLatin1Char(',')), report);
    }

    QTemporaryDir dir;
    QStringList failures;
    QStringList notices;
};

// Every format opens with Qt at the picture's size, in a folder made for it,
// named after its picture; BMP is the window's batch output to the byte.
TEST_F(BatchOutputs, eachFormatIsWrittenUnderThePicturesNameIntoAFolderMadeForIt)
{
    const QStringList files
        = { picture("erste Probe.png", 900, 300), picture("zweite.png", 450, 200) };
    Session window(dir.path(), NumberTexts(QLatin1Char(',')));
    window.scales.setLines(kScales);
    ASSERT_TRUE(runBatch(window, files, "Objektiv 10x", "10", {}, {}));

    for (const char* format : { "bmp", "jpg", "png", "tif" }) {
        SCOPED_TRACE(format);
        const QString out = dir.filePath(QStringLiteral("neu/%1/tief").arg(format));
        TerminalBatchJob batch = job(files, out);
        batch.namePattern = QStringLiteral("{stem}_Massstab.{ext}");
        batch.format = *outputFormatNamed(QString::fromUtf8(format));
        ASSERT_EQ(run(batch), 0) << failures.join('\n').toStdString();
        EXPECT_TRUE(notices.isEmpty());
        EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
        const QString names[] = { "erste Probe_Massstab.", "zweite_Massstab." };
        const QSize sizes[] = { { 900, 300 }, { 450, 200 } };
        for (int n = 0; n < 2; ++n) {
            const QString path = QDir(out).filePath(names[n] + format);
            QImageReader reader(path);
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull())
                << path.toStdString() << reader.errorString().toStdString();
            EXPECT_EQ(image.size(), sizes[n]);
            const QByteArray kind = QByteArray(format) == "jpg" ? "jpeg"
                : QByteArray(format) == "tif"                   ? "tiff"
                                                                : format;
            EXPECT_EQ(QImageReader(path).format(), kind);
            if (QByteArray(format) != "jpg") {
                // Lossless: the pixels of the window's batch run.
                const QImage expected(dir.filePath(batchOutputFileName(n)));
                EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
                    expected.convertToFormat(QImage::Format_RGB32));
            }
            if (QByteArray(format) == "bmp")
                EXPECT_EQ(fileBytes(path), fileBytes(dir.filePath(batchOutputFileName(n))));
        }
    }
}

// 90 µm over 900 and over 450 pixels: a TIFF result states 0.1 and 0.2 µm a
// pixel, as a saved measured image does, and reads back with it.
TEST_F(BatchOutputs, aTiffResultCarriesThePixelSizeOfItsScale)
{
    const QStringList files = { picture("a.png", 900, 300), picture("b.png", 450, 200) };
    TerminalBatchJob batch = job(files, dir.filePath("tif"));
    batch.format = OutputFormat::Tiff;
    ASSERT_EQ(run(batch), 0) << failures.join('\n').toStdString();
    const double sizes[] = { 0.1, 0.2 };
    for (int n = 0; n < 2; ++n) {
        const FileCalibration read = readFileCalibration(
            dir.filePath(QStringLiteral("tif/tmp%1.tif").arg(n)), NumberTexts(QLatin1Char(',')));
        ASSERT_TRUE(read.pixelSize.has_value()) << read.problem.toStdString();
        EXPECT_NEAR(read.pixelSize->size, sizes[n], 1e-9);
        EXPECT_EQ(read.pixelSize->unit, QStringLiteral("µm"));
    }
}

TEST_F(BatchOutputs, theJpegQualityIsTheOneAskedFor)
{
    const QStringList files = { picture("a.png", 600, 400) };
    qint64 sizes[2] = {};
    for (const int quality : { 30, 98 }) {
        TerminalBatchJob batch = job(files, dir.filePath(QString::number(quality)));
        batch.format = OutputFormat::Jpeg;
        batch.jpegQuality = quality;
        ASSERT_EQ(run(batch), 0);
        sizes[quality > 50]
            = QFileInfo(dir.filePath(QStringLiteral("%1/tmp0.jpg").arg(quality))).size();
    }
    EXPECT_GT(sizes[1], 2 * sizes[0]);
}

// Named results never replace a file unasked: the job stops before anything
// is written, and --overwrite replaces.
TEST_F(BatchOutputs, anExistingResultStopsTheJobUnlessOverwritingIsAsked)
{
    const QStringList files = { picture("a.png", 300, 200), picture("b.png", 300, 200) };
    const QString out = dir.filePath("aus");
    QDir().mkpath(out);
    putFile(QDir(out).filePath("b_Massstab.png"), "alt");
    TerminalBatchJob batch = job(files, out);
    batch.namePattern = QStringLiteral("{stem}_Massstab.{ext}");
    batch.format = OutputFormat::Png;
    EXPECT_EQ(run(batch), 2);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(
        failures[0].contains(QDir::toNativeSeparators(QDir(out).filePath("b_Massstab.png"))))
        << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains("--overwrite"));
    EXPECT_FALSE(QFile::exists(QDir(out).filePath("a_Massstab.png")));
    EXPECT_EQ(fileBytes(QDir(out).filePath("b_Massstab.png")), "alt");

    batch.overwrite = true;
    EXPECT_EQ(run(batch), 0) << failures.join('\n').toStdString();
    EXPECT_EQ(QImage(QDir(out).filePath("b_Massstab.png")).size(), QSize(300, 200));
    EXPECT_TRUE(QFile::exists(QDir(out).filePath("a_Massstab.png")));

    // An input is not replaced even then.
    TerminalBatchJob inPlace = job({ files[0] }, dir.path());
    inPlace.namePattern = QStringLiteral("{stem}.{ext}");
    inPlace.format = OutputFormat::Png;
    inPlace.overwrite = true;
    const QByteArray input = fileBytes(files[0]);
    EXPECT_EQ(run(inPlace), 1);
    EXPECT_EQ(fileBytes(files[0]), input);
}

// A link at a result's name, to another file or to nowhere, is replaced by
// the result; what it points to stays as it was, or is not made.
TEST_F(BatchOutputs, aLinkAtAResultsNameIsReplacedAndNotWrittenThrough)
{
    const QStringList files = { picture("a.png", 300, 200), picture("b.png", 300, 200) };
    const QString victim = dir.filePath("victim.txt");
    putFile(victim, "nicht anfassen");
    for (const OutputFormat format :
        { OutputFormat::Bmp, OutputFormat::Jpeg, OutputFormat::Png, OutputFormat::Tiff }) {
        const QString extension = outputExtension(format);
        SCOPED_TRACE(extension.toStdString());
        const QString out = dir.filePath("out-" + extension);
        ASSERT_TRUE(QDir().mkpath(out));
        const QString first = QDir(out).filePath("tmp0." + extension);
        const QString second = QDir(out).filePath("tmp1." + extension);
        ASSERT_TRUE(QFile::link("../victim.txt", first));
        ASSERT_TRUE(QFile::link("../nirgends/neu.txt", second));
        TerminalBatchJob batch = job(files, out);
        batch.format = format;
        EXPECT_EQ(run(batch), 0) << failures.join('\n').toStdString();
        for (const QString& result : { first, second }) {
            EXPECT_FALSE(QFileInfo(result).isSymLink()) << result.toStdString();
            EXPECT_EQ(QImage(result).size(), QSize(300, 200)) << result.toStdString();
        }
        EXPECT_EQ(fileBytes(victim), "nicht anfassen");
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("nirgends")));
    }
}

// On a full disk each result in any format fails with one line naming it and
// the system's reason, the job ends with status 1, and an earlier result stays.
TEST_F(BatchOutputs, aResultThatDoesNotFitOnTheDiskIsAFailureAndTheOldOneStays)
{
    const QStringList files = { picture("a.png", 300, 200) };
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const OutputFormat format :
        { OutputFormat::Bmp, OutputFormat::Jpeg, OutputFormat::Png, OutputFormat::Tiff }) {
        const QString extension = outputExtension(format);
        SCOPED_TRACE(extension.toStdString());
        const QString out = dir.filePath("voll-" + extension);
        ASSERT_TRUE(QDir().mkpath(out));
        const QString result = QDir(out).filePath("tmp0." + extension);
        putFile(result, "altes Ergebnis");
        TerminalBatchJob batch = job(files, out);
        batch.format = format;
        {
            const FileSizeLimit limit(100);
            EXPECT_EQ(run(batch), 1);
        }
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(failures[0].contains(QStringLiteral("\"%1\" kann nicht geschrieben werden: %2")
                                             .arg(QDir::toNativeSeparators(result), reason)))
            << failures[0].toStdString();
        EXPECT_EQ(fileBytes(result), "altes Ergebnis");
        EXPECT_EQ(
            QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList({ "tmp0." + extension }));
    }
}

TEST_F(BatchOutputs, twoResultsOfOneNameStopTheJob)
{
    QDir(dir.path()).mkpath("x");
    QDir(dir.path()).mkpath("y");
    const QStringList files
        = { picture("x/probe.png", 300, 200), picture("y/probe.png", 300, 200) };
    TerminalBatchJob batch = job(files, dir.filePath("aus"));
    batch.namePattern = QStringLiteral("{stem}.{ext}");
    batch.overwrite = true;
    EXPECT_EQ(run(batch), 2);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("{n}")) << failures[0].toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("aus/probe.bmp")));

    batch.namePattern = QStringLiteral("{stem}-{n}.{ext}");
    EXPECT_EQ(run(batch), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath("aus/probe-0.bmp")));
    EXPECT_TRUE(QFile::exists(dir.filePath("aus/probe-1.bmp")));
}

// Without --name, a second run replaces tmp0.bmp as it always did, and says so.
TEST_F(BatchOutputs, theFormerNamesReplaceEarlierResultsWithANotice)
{
    const QStringList files = { picture("a.png", 300, 200) };
    const TerminalBatchJob batch = job(files, dir.filePath("aus"));
    EXPECT_EQ(run(batch), 0);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(run(batch), 0);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("--name")) << notices[0].toStdString();
}

// The terminal run stamps in the style it is given, as the window's run does.
TEST_F(BatchOutputs, bothRunsStampInTheStyleGiven)
{
    const QStringList files = { picture("a.png", 1200, 800) };
    ScaleBarStyle style;
    style.size = ScaleBarStyle::Size::Relative;
    style.color = ScaleBarStyle::Color::Automatic;
    style.background = ScaleBarStyle::Background::Outline;
    style.corner = ScaleBarStyle::Corner::UpperLeft;
    style.label = ScaleBarStyle::LabelPlace::Above;
    Session window(dir.path(), NumberTexts(QLatin1Char(',')));
    window.scales.setLines(kScales);
    ASSERT_TRUE(runBatch(window, files, "Objektiv 10x", "10", {}, {}, {}, style));
    TerminalBatchJob batch = job(files, dir.filePath("aus"));
    batch.barStyle = style;
    EXPECT_EQ(run(batch), 0);
    const QByteArray stamped = fileBytes(dir.filePath("aus/tmp0.bmp"));
    EXPECT_EQ(stamped, fileBytes(dir.filePath("tmp0.bmp")));
    // The plain style's bar stands elsewhere.
    EXPECT_EQ(run(job(files, dir.filePath("schlicht"))), 0);
    EXPECT_NE(fileBytes(dir.filePath("schlicht/tmp0.bmp")), stamped);
    // 10 of 90 µm over 1200 pixels: 133 pixels, near the upper left corner,
    // 16 pixels from the edges (2 % of 800).
    const QImage picture(dir.filePath("aus/tmp0.bmp"));
    const QImage plain(files[0]);
    int changedInCorner = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            changedInCorner += picture.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(changedInCorner, 133 * 3);
    for (int y = 0; y < 16 - 1; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(picture.pixel(x, y), plain.pixel(x, y)) << x << ',' << y;
}

} // namespace
