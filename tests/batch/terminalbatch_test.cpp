#include "batch/batchrun.h"
#include "batch/terminalbatch.h"
#include "files/jpegcodec.h"
#include "files/scalewidths.h"
#include "session/session.h"
#include "support/testfiles.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// Three entries per scale, in the order name, length, unit. "Objektiv 10x" therefore means that
// the full image width stands for 90 µm.
const QStringList kScales = { QStringLiteral("Objektiv 10x"), QStringLiteral("90"),
    QStringLiteral("µm"), QStringLiteral("Ohne Länge"), QStringLiteral("0"), QStringLiteral("mm") };

class TerminalBatch : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both folders have to exist before a run, since a job whose output folder is missing is
        // refused with status 2.
        QDir(dir.path()).mkpath("fenster");
        QDir(dir.path()).mkpath("terminal");
    }
    // Draws a colour pattern whose blue part stays at 90, so no drawn pixel is black and a black
    // pixel in an output must come from the stamping. JPEG goes through the project's own encoder,
    // the other formats through QImage. Returns the full path for use in a job.
    QString picture(const QString& name, int width, int height, const char* format)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, 90));
        const QString file = dir.filePath(name);
        if (QByteArray(format) == "JPEG")
            encodeJpeg(file, image, 90);
        else
            EXPECT_TRUE(image.save(file, format));
        return file;
    }
    // Runs one job on kScales with a decimal comma and returns its status. Failure lines from an
    // earlier call are dropped first, so a test may call it repeatedly and count the lines of the
    // latest run. The progress handler also checks that the total stays the same from call to
    // call.
    int run(const QStringList& files, const QString& scale, const QString& bar, const QString& out)
    {
        lines.clear();
        lastTotal = -1;
        TerminalBatchJob job { kScales, scale, bar, out, files };
        TerminalBatchReport report;
        report.progress = [this](int done, int total) {
            EXPECT_EQ(total, lastTotal < 0 ? total : lastTotal);
            lastTotal = total;
            progressCalls = done;
        };
        report.failure = [this](const QString& line) { lines.append(line); };
        return runTerminalBatch(job, NumberTexts(QLatin1Char(',')), report);
    }

    QTemporaryDir dir;
    QStringList lines;
    // Holds the last "done" value reported, not a tally of calls, and run() does not reset it.
    int progressCalls = 0;
    // Is -1 until the first progress report of a run, which is then accepted whatever its total.
    int lastTotal = -1;
};

TEST_F(TerminalBatch, WritesTheWindowsBatchOutputByteForByte)
{
    const QStringList files
        = { picture("a.jpg", 900, 300, "JPEG"), picture("b.bmp", 450, 200, "BMP"),
              picture("c.png", 1200, 400, "PNG"), picture("d.tif", 700, 500, "TIFF") };

    // The session works in "fenster", and the reference pictures are read from there. It gets the
    // same scales and decimal comma as the terminal job, because any difference would show up in
    // the byte comparison.
    Session window(dir.filePath("fenster"), NumberTexts(QLatin1Char(',')));
    window.scales.setLines(kScales);
    ASSERT_TRUE(runBatch(window, files, "Objektiv 10x", "10", {}, {}));

    EXPECT_EQ(run(files, "Objektiv 10x", "10", dir.filePath("terminal")), 0);
    EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
    EXPECT_EQ(progressCalls, 4);
    for (int n = 0; n < files.size(); ++n) {
        const QString name = batchOutputFileName(n);
        const QByteArray expected = fileBytes(dir.filePath("fenster/" + name));
        // Two empty outputs would also compare equal, so the reference must first prove to hold a
        // real picture.
        ASSERT_GT(expected.size(), 1000) << name.toStdString();
        EXPECT_EQ(fileBytes(dir.filePath("terminal/" + name)), expected) << name.toStdString();
    }
    // The 900-pixel image has a bar of 10 x 900 / 90 = 100 pixels, ending 50
    // pixels from the right edge.
    const QImage first(dir.filePath("terminal/tmp0.bmp"));
    // With 900 pixels of width the bar runs from x = 750 to x = 850. Both ends are probed, 30 rows
    // above the bottom edge.
    EXPECT_EQ(first.pixel(900 - 50, 300 - 30), qRgb(0, 0, 0));
    EXPECT_EQ(first.pixel(900 - 150, 300 - 30), qRgb(0, 0, 0));
}

TEST_F(TerminalBatch, EachFailedFileGetsOneLineAndTheOthersAreWritten)
{
    const QString good = picture("gut.bmp", 300, 200, "BMP");
    putFile(dir.filePath("kaputt.png"), "kein Bild");
    const QStringList files = { dir.filePath("fehlt.jpg"), good, dir.filePath("kaputt.png") };
    EXPECT_EQ(run(files, "Objektiv 10x", "10", dir.filePath("terminal")), 1);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    // Sorting makes the check independent of the order in which failures are reported. Both paths
    // share a folder, so "fehlt.jpg" comes before "kaputt.png".
    lines.sort();
    EXPECT_TRUE(lines[0].startsWith(QDir::toNativeSeparators(files[0]) + ": Die Bilddatei"));
    EXPECT_TRUE(lines[1].startsWith(QDir::toNativeSeparators(files[2]) + ": Die Bilddatei"));
    // The output number is the input's position in the list, not a count of successes: the good
    // picture at index 1 becomes tmp1.bmp, and the failed ones leave gaps at 0 and 2.
    EXPECT_FALSE(QFile::exists(dir.filePath("terminal/tmp0.bmp")));
    EXPECT_TRUE(QFile::exists(dir.filePath("terminal/tmp1.bmp")));
    EXPECT_FALSE(QFile::exists(dir.filePath("terminal/tmp2.bmp")));
}

TEST_F(TerminalBatch, AnInputIsNeverOverwritten)
{
    // The second input is named like the first output.
    const QStringList files
        = { picture("a.bmp", 300, 200, "BMP"), picture("tmp0.bmp", 300, 200, "BMP") };
    const QByteArray before = fileBytes(files[1]);
    EXPECT_EQ(run(files, "Objektiv 10x", "10", dir.path()), 1);
    EXPECT_EQ(fileBytes(files[1]), before);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("überschreiben")) << lines[0].toStdString();
    // Refusing the first output does not end the run: the second input is still read and written
    // under its own number.
    EXPECT_TRUE(QFile::exists(dir.filePath("tmp1.bmp")));

    // Nor through a link to it.
    QDir(dir.path()).mkpath("aus");
    // The input path is now verweis.bmp, yet output 0 would be aus/tmp0.bmp, the very file the
    // link points to. Comparing the path texts alone would miss this.
    const QString target = picture("aus/tmp0.bmp", 300, 200, "BMP");
    const QString link = dir.filePath("verweis.bmp");
    ASSERT_TRUE(QFile::link(target, link));
    const QByteArray kept = fileBytes(target);
    EXPECT_EQ(run({ link }, "Objektiv 10x", "10", dir.filePath("aus")), 1);
    EXPECT_EQ(fileBytes(target), kept);
}

TEST_F(TerminalBatch, AJobThatCannotStartWritesNothing)
{
    const QStringList files = { picture("a.bmp", 300, 200, "BMP") };
    const struct {
        const char* scale;
        const char* bar;
        QString out;
    } cases[]
        = { { "Unbekannt", "10", dir.path() }, { "Messung durchführen ...", "10", dir.path() },
              { "Objektiv 10x", "0", dir.path() }, { "Objektiv 10x", "zehn", dir.path() },
              // A missing output folder is made; one below a file cannot be.
              { "Objektiv 10x", "10", dir.filePath("a.bmp/fehlt") } };
    for (const auto& c : cases) {
        EXPECT_EQ(run(files, QString::fromUtf8(c.scale), c.bar, c.out), 2) << c.scale << c.bar;
        EXPECT_EQ(lines.size(), 1) << c.scale << c.bar;
        EXPECT_FALSE(QFile::exists(dir.filePath("tmp0.bmp")));
    }
}

// A scale file and a bar length written under one locale give the same
// pictures under another: each number reads with a point or a comma.
TEST_F(TerminalBatch, ScalesAndBarLengthsReadTheSameUnderEveryLocale)
{
    const QStringList files = { picture("a.bmp", 600, 200, "BMP") };
    const struct {
        const char* locale;
        char separator;
    } locales[] = { { "C", '.' }, { "de_DE.UTF-8", ',' }, { "en_US.UTF-8", '.' } };
    // Bytes of the first picture made by a reader with a decimal point. Later ones are held
    // against it, whichever separator the writer used.
    QByteArray first;
    for (const auto& writer : locales) {
        for (const auto& reader : locales) {
            const std::string trace = std::string(writer.locale) + " read under " + reader.locale;
            SCOPED_TRACE(trace);
            // Each writer and reader pair gets a folder of its own, for example
            // "Creadunderen_US.UTF-8", so no pair can pass on a picture left by another.
            const QString out = dir.filePath(QString::fromStdString(trace).remove(' '));
            QDir().mkpath(out);
            const QString length = QStringLiteral("90") + QLatin1Char(writer.separator) + "5";
            const QString bar = QStringLiteral("2") + QLatin1Char(writer.separator) + "5";
            TerminalBatchJob job { { "Kamera", length, "m" }, "Kamera", bar, out, files };
            TerminalBatchReport report;
            report.failure = [](const QString& line) { ADD_FAILURE() << line.toStdString(); };
            ASSERT_EQ(runTerminalBatch(job, NumberTexts(QLatin1Char(reader.separator)), report), 0);
            const QImage stamped(QDir(out).filePath("tmp0.bmp"));
            // 2.5 of 90.5 m over 600 pixels: a bar of 17 pixels.
            EXPECT_EQ(stamped.pixel(600 - 50 - 17, 200 - 25), qRgb(0, 0, 0));
            // One pixel further left, at x = 532, the background must still show, which catches a
            // bar that came out too long.
            EXPECT_NE(stamped.pixel(600 - 50 - 18, 200 - 30), qRgb(0, 0, 0));
            if (reader.separator == '.') {
                const QByteArray bytes = fileBytes(QDir(out).filePath("tmp0.bmp"));
                if (first.isEmpty())
                    first = bytes;
                EXPECT_EQ(bytes, first);
            }
        }
    }
}

// A scale remembered at 550 pixels, stamped into a 512-pixel crop: per pixel
// or stretched as asked, and without a choice stretched with a notice.
TEST_F(TerminalBatch, AnImageOfAnotherWidthFollowsTheChosenFitOrIsNamed)
{
    const QString program = dir.filePath("programm");
    QDir().mkpath(program);
    // The width is stored under the whole entry, so name, length and unit must match those in the
    // job below for it to be found.
    rememberScaleWidth(
        QDir(program).filePath(kScaleWidthsFileName), { "Kamera", "58,85", "µm" }, 550);
    const QStringList files = { picture("ausschnitt.bmp", 512, 200, "BMP") };
    // Stamps the same picture into a fresh folder with the given fit and returns the result. The
    // lines are cleared first, so afterwards they hold the notices of this run alone.
    const auto stamp = [&](std::optional<ScaleFit> fit, const QString& out) {
        QDir().mkpath(out);
        TerminalBatchJob job { { "Kamera", "58,85", "µm" }, "Kamera", "10", out, files, program,
            fit };
        TerminalBatchReport report;
        report.notice = [this](const QString& line) { lines.append(line); };
        lines.clear();
        EXPECT_EQ(runTerminalBatch(job, NumberTexts(QLatin1Char(',')), report), 0);
        return QImage(QDir(out).filePath("tmp0.bmp"));
    };
    // 10 µm: 93 pixels of 0.107 µm, or 87 of 0.1149 µm.
    const QImage perPixel = stamp(ScaleFit::PerPixel, dir.filePath("pro-pixel"));
    EXPECT_TRUE(lines.isEmpty());
    // Pixel 369 lies left of x = 375, where the stretched bar would begin, so black here shows
    // that the longer bar was drawn.
    EXPECT_EQ(perPixel.pixel(512 - 50 - 93, 200 - 25), qRgb(0, 0, 0));
    const QImage stretched = stamp(ScaleFit::Stretch, dir.filePath("gestreckt"));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(stretched.pixel(512 - 50 - 87, 200 - 25), qRgb(0, 0, 0));

    // Leaving the fit open is no error: the status stays 0 and the picture equals the stretched
    // one, but a notice gives both widths and names the option to use.
    const QImage unasked = stamp(std::nullopt, dir.filePath("ungefragt"));
    EXPECT_EQ(unasked, stretched);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QDir::toNativeSeparators(files[0])
        + ": Das Bild ist 512 Pixel breit, der Maßstab \u201EKamera\u201C wurde an einem 550 "
          "Pixel breiten Bild gemessen."))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains("--per-pixel"));
}

// Fixtures of tests/data/calibration: 120 x 40 pixels of a grey ramp.
TEST_F(TerminalBatch, ScaleFromFileStampsEachImageWithItsOwnPixelSizeAndReportsTheOthers)
{
    const QString data = QStringLiteral(MENSORIX_TESTDATA_DIR "/calibration/");
    const QStringList files = { data + "A_cm.tif", data + "I_ome.tif", data + "J_sem_fei.tif",
        data + "D_96dpi.tif", data + "P_x05_y06.tif" };
    TerminalBatchJob job { {}, {}, "10", dir.filePath("terminal"), files };
    job.scaleFromFile = true;
    TerminalBatchReport report;
    report.failure = [this](const QString& line) { lines.append(line); };
    EXPECT_EQ(runTerminalBatch(job, NumberTexts(QLatin1Char(',')), report), 1);

    // 10 units: 20 pixels of 0.5 µm, 31 of 0.325 µm, 2 of 4.96094 nm; the
    // left tick stands there, 25 pixels above the bottom edge.
    const std::pair<int, int> bars[] = { { 0, 20 }, { 1, 31 }, { 2, 2 } };
    for (const auto& [n, bar] : bars) {
        SCOPED_TRACE(n);
        const QImage stamped(dir.filePath("terminal/" + batchOutputFileName(n)));
        ASSERT_EQ(stamped.size(), QSize(120, 40));
        EXPECT_EQ(stamped.pixel(120 - 50 - bar, 40 - 25), qRgb(0, 0, 0));
        EXPECT_NE(stamped.pixel(120 - 50 - bar - 1, 40 - 25), qRgb(0, 0, 0));
        EXPECT_EQ(stamped.pixel(120 - 50 - bar + 1, 40 - 30), qRgb(0, 0, 0)) << "the bar";
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("terminal/" + batchOutputFileName(3))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("terminal/" + batchOutputFileName(4))));
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    lines.sort();
    EXPECT_EQ(lines[0],
        QDir::toNativeSeparators(files[3])
            + ": Die Bilddatei gibt keine Pixelgröße an, der das Programm trauen kann; sie bleibt "
              "ohne Maßstabsbalken.");
    EXPECT_TRUE(lines[1].startsWith(QDir::toNativeSeparators(files[4])
        + ": Die Bilddatei gibt keine Pixelgröße an, der das Programm trauen kann; sie bleibt "
          "ohne Maßstabsbalken. Die Pixel sind laut Datei 0,5 µm breit, aber 0,6"))
        << lines[1].toStdString();
}

// A picture's own burnt-in bar calibrates it as a stored scale of the same
// pixel size does: 120 pixels for 10 µm over a width of 480 are 40 µm.
TEST_F(TerminalBatch, ScaleFromBarStampsAsTheScaleOfItsPixelSizeAndReportsPicturesWithoutOne)
{
    const QString banded = QStringLiteral(MENSORIX_TESTDATA_DIR "/scalebars/01_band_14px.png");
    const QString plain = picture("ohne.png", 300, 200, "PNG");
    TerminalBatchJob fromBar { {}, {}, "5", dir.filePath("terminal"), { banded, plain } };
    fromBar.scaleFromBar = true;
    TerminalBatchReport report;
    report.failure = [this](const QString& line) { lines.append(line); };
    EXPECT_EQ(runTerminalBatch(fromBar, NumberTexts(QLatin1Char(',')), report), 1);
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0],
        QDir::toNativeSeparators(plain)
            + ": Im Bild ist kein Maßstabsbalken mit lesbarer Beschriftung zu finden; es bleibt "
              "ohne Maßstabsbalken.");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("terminal/" + batchOutputFileName(1))));

    TerminalBatchJob stored { { "Balken", "40", "µm" }, "Balken", "5", dir.filePath("fenster"),
        { banded } };
    EXPECT_EQ(runTerminalBatch(stored, NumberTexts(QLatin1Char(',')), {}), 0);
    const QByteArray expected = fileBytes(dir.filePath("fenster/" + batchOutputFileName(0)));
    ASSERT_GT(expected.size(), 1000);
    EXPECT_EQ(fileBytes(dir.filePath("terminal/" + batchOutputFileName(0))), expected);
}

} // namespace
