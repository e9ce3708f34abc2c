#include "app/startup.h"
#include "files/scalebarstylefile.h"
#include "tests/app/mainwindowfixture.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>

using namespace mensorix;

namespace {

struct Answer {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program itself, from a folder of its own that holds the scale "Kamera"
// (90 µm over the width), without XDG_RUNTIME_DIR, as cron and clusters start it.
class TerminalOutputs : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QDir(dir.path()).mkpath("programm");
        QDir(dir.path()).mkpath("tmp");
        ASSERT_TRUE(QFile::copy(QStringLiteral(MENSORIX_PROGRAM), program));
        putFile(path("programm/Massstaebe.txt"), "Kamera\r\n90\r\n\xb5m\r\n");
        QImage made(900, 300, QImage::Format_RGB32);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 900; ++x)
                made.setPixel(x, y, qRgb((x * 3) % 256, y % 256, 120));
        ASSERT_TRUE(made.save(path("Probe A.png"), "PNG"));
        ASSERT_TRUE(made.scaled(450, 250).save(path("zweite.bmp"), "BMP"));
    }
    Answer run(const QStringList& arguments, const QString& locale = QString())
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!locale.isEmpty())
            environment.insert("LC_ALL", locale);
        environment.remove("XDG_RUNTIME_DIR");
        // The private folder the program makes goes here, not into /tmp.
        environment.insert("TMPDIR", path("tmp"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return { process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError()) };
    }
    QStringList batch(const QStringList& more)
    {
        return QStringList { "--batch", "--scale", "Kamera", "--bar", "10" } + more
            + QStringList { path("Probe A.png"), path("zweite.bmp") };
    }

    const QString program = dir.filePath("programm/mensorix");
};

TEST_F(TerminalOutputs, standardErrorStaysEmptyWithoutARuntimeFolder)
{
    for (const QStringList& arguments : { QStringList { "--version" }, QStringList { "--help" } }) {
        const Answer answer = run(arguments);
        EXPECT_EQ(answer.exitCode, 0);
        EXPECT_EQ(answer.err, QString()) << arguments.join(' ').toStdString();
    }
    const Answer good = run(batch({ "--output", path("aus") }));
    EXPECT_EQ(good.exitCode, 0);
    // Not a terminal: nothing at all, neither a warning nor a count.
    EXPECT_EQ(good.err, QString());
    EXPECT_EQ(QImage(path("aus/tmp0.bmp")).size(), QSize(900, 300));
    // The folder it chose is its user's alone.
    const QFileInfo runtime(path("tmp/runtime-") + QString::number(getuid()));
    EXPECT_TRUE(runtime.isDir());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(runtime.permissions() & others, QFile::Permissions());
    EXPECT_TRUE(
        runtime.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// --name with {stem} and {ext} in every format, into a folder that is made:
// each result opens in Qt at its picture's size.
TEST_F(TerminalOutputs, resultsAreNamedAfterTheirPicturesInEveryFormat)
{
    for (const char* format : { "bmp", "jpg", "png", "tif" }) {
        SCOPED_TRACE(format);
        const QString out = path(QStringLiteral("neu/%1").arg(format));
        const Answer answer = run(batch({ "--output", out, "--name", "{stem}_Massstab.{ext}",
            "--format", QString::fromUtf8(format) }));
        EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
        const QString names[] = { "Probe A_Massstab.", "zweite_Massstab." };
        const QSize sizes[] = { { 900, 300 }, { 450, 250 } };
        for (int n = 0; n < 2; ++n) {
            QImageReader reader(QDir(out).filePath(names[n] + format));
            EXPECT_EQ(reader.read().size(), sizes[n]) << reader.errorString().toStdString();
        }
        EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
    }
    // 10 of 90 µm over 900 pixels: 100 pixels, in the window's black.
    const QImage png(path("neu/png/Probe A_Massstab.png"));
    EXPECT_EQ(png.pixel(900 - 50, 300 - 30), qRgb(0, 0, 0));
    EXPECT_EQ(png.pixel(900 - 150, 300 - 30), qRgb(0, 0, 0));

    const Answer small
        = run(batch({ "--output", path("q"), "--format", "jpg", "--quality", "20" }));
    EXPECT_EQ(small.exitCode, 0);
    const Answer large
        = run(batch({ "--output", path("q"), "--format", "jpg", "--quality", "95" }));
    EXPECT_EQ(large.exitCode, 0);
    EXPECT_TRUE(large.err.contains("ersetzt")) << large.err.toStdString();
    EXPECT_GT(QFileInfo(path("q/tmp0.jpg")).size(), 0);
}

// Names of pictures and patterns beyond ASCII give the same names under every locale.
TEST_F(TerminalOutputs, namesReadTheSameUnderEveryLocale)
{
    ASSERT_TRUE(QFile::copy(path("zweite.bmp"), path("Präparat.bmp")));
    for (const char* locale : { "C", "de_DE.UTF-8", "en_US.UTF-8" }) {
        SCOPED_TRACE(locale);
        const QString out = path(QStringLiteral("aus %1").arg(locale));
        const Answer answer = run({ "--batch", "--scale", "Kamera", "--bar", "10", "--output", out,
                                      "--name", "{stem}_Maßstab_{n}.{ext}", path("Präparat.bmp") },
            QString::fromUtf8(locale));
        EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList { "Präparat_Maßstab_0.bmp" });
    }
}

TEST_F(TerminalOutputs, anExistingResultIsReplacedOnlyWithOverwrite)
{
    const QStringList named = batch({ "--output", path("aus"), "--name", "{stem}.{ext}" });
    ASSERT_EQ(run(named).exitCode, 0);
    putFile(path("aus/zweite.bmp"), "von Hand");
    QFile::remove(path("aus/Probe A.bmp"));

    const Answer refused = run(named);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QDir::toNativeSeparators(path("aus/zweite.bmp"))))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--overwrite"));
    EXPECT_EQ(fileBytes(path("aus/zweite.bmp")), "von Hand");
    EXPECT_FALSE(QFile::exists(path("aus/Probe A.bmp")));

    const Answer replaced = run(named + QStringList { "--overwrite" });
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_EQ(QImage(path("aus/zweite.bmp")).size(), QSize(450, 250));
    EXPECT_EQ(QImage(path("aus/Probe A.bmp")).size(), QSize(900, 300));
}

// --bar-style takes a style file; without it the style the window keeps applies.
TEST_F(TerminalOutputs, theBarStyleComesFromTheFileNamedOrTheWindows)
{
    ScaleBarStyle upperLeft;
    upperLeft.corner = ScaleBarStyle::Corner::UpperLeft;
    upperLeft.color = ScaleBarStyle::Color::White;
    writeScaleBarStyle(path("oben.txt"), upperLeft);
    const Answer styled = run(batch({ "--output", path("oben"), "--bar-style", path("oben.txt") }));
    EXPECT_EQ(styled.exitCode, 0) << styled.err.toStdString();
    const QImage first(path("oben/tmp0.bmp"));
    EXPECT_EQ(first.pixel(50, 30), qRgb(255, 255, 255));
    EXPECT_EQ(first.pixel(150, 30), qRgb(255, 255, 255));
    EXPECT_NE(first.pixel(900 - 50, 300 - 30), qRgb(0, 0, 0));

    // The window's file beside the settings.
    writeScaleBarStyle(path("programm/") + kScaleBarStyleFileName, upperLeft);
    const Answer kept = run(batch({ "--output", path("fenster") }));
    EXPECT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    EXPECT_EQ(fileBytes(path("fenster/tmp0.bmp")), fileBytes(path("oben/tmp0.bmp")));

    const Answer missing = run(batch({ "--output", path("x"), "--bar-style", path("fehlt.txt") }));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QDir::toNativeSeparators(path("fehlt.txt"))));
    putFile(path("falsch.txt"), "Ecke=mitte\n");
    const Answer wrong = run(batch({ "--output", path("x"), "--bar-style", path("falsch.txt") }));
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("Zeile 1")) << wrong.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("x")));
}

TEST(CommandLine, OptionsOfTheResultsAreCheckedAndKept)
{
    const CommandLine line = parseCommandLine({ "mensorix", "--batch", "--scale", "x", "--bar", "5",
        "--name", "{stem}_Massstab.{ext}", "--format", "JPG", "--quality", "75", "--overwrite",
        "--bar-style", "stil.txt", "a.jpg" });
    EXPECT_FALSE(line.finished) << line.output.toStdString();
    EXPECT_EQ(line.namePattern, "{stem}_Massstab.{ext}");
    EXPECT_EQ(line.format, "jpg");
    EXPECT_EQ(line.jpegQuality, 75);
    EXPECT_TRUE(line.overwrite);
    EXPECT_EQ(line.barStyleFile, "stil.txt");

    const CommandLine plain
        = parseCommandLine({ "mensorix", "--batch", "--scale", "x", "--bar", "5", "a.jpg" });
    EXPECT_EQ(plain.namePattern, QString());
    EXPECT_EQ(plain.format, "bmp");
    EXPECT_FALSE(plain.overwrite);

    for (const QStringList& wrong : {
             QStringList { "--format", "gif" },
             QStringList { "--quality", "80" },
             QStringList { "--format", "jpg", "--quality", "0" },
             QStringList { "--format", "jpg", "--quality", "hoch" },
             QStringList { "--name", "" },
             QStringList { "--bar-style", "" },
         }) {
        const CommandLine refused
            = parseCommandLine(QStringList { "mensorix", "--batch", "--scale", "x", "--bar", "5" }
                + wrong + QStringList { "a.jpg" });
        EXPECT_TRUE(refused.finished) << wrong.join(' ').toStdString();
        EXPECT_EQ(refused.exitCode, 2) << wrong.join(' ').toStdString();
        EXPECT_FALSE(refused.output.isEmpty());
    }
    // Only with --batch.
    EXPECT_EQ(parseCommandLine({ "mensorix", "--format", "png", "a.jpg" }).exitCode, 2);
}

} // namespace
