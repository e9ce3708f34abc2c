#include "app/imagecontrol.h"
#include "app/startup.h"
#include "tests/app/mainwindowfixture.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTranslator>
#include <map>

using namespace mensorix;

namespace {

// What one finished run of the program left: its exit code and both output streams, decoded with
// the locale of the test process.
struct ProgramAnswer {
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramAnswer runProgram(const QStringList& arguments)
{
    QProcess program;
    // The German texts, whatever the locale the tests run in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LANGUAGE", "de");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(MENSORIX_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForFinished(60000));
    return { program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
        QString::fromLocal8Bit(program.readAllStandardError()) };
}

TEST(CommandLine, HelpAndVersionAnswerOnTheTerminal)
{
    const ProgramAnswer version = runProgram({ QStringLiteral("--version") });
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "mensorix 0.9.2\n");

    const ProgramAnswer help = runProgram({ QStringLiteral("--help") });
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part : { "[BILD | DATEIEN...]", "--batch", "--scale <NAME>", "--bar <LÄNGE>",
             "--output <ORDNER>", "--version", "--scale-from-file" })
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(part))) << part;

    const ProgramAnswer wrong = runProgram({ QStringLiteral("--zoom") });
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("zoom"));
}

// One command line without the program name, and the fields of CommandLine it must lead to.
// finished set means that the program ends at once with exitCode instead of opening a window or
// running a batch.
struct Parsed {
    QStringList arguments;
    bool finished;
    int exitCode;
    QString image;
    bool batch;
};

class ParsingCommandLines : public testing::TestWithParam<Parsed> { };

TEST_P(ParsingCommandLines, GivesWhatTheProgramDoes)
{
    const Parsed& expected = GetParam();
    // The parser expects the program name as the first entry, as in argv, so it is put in front of
    // the arguments of the case.
    const CommandLine line
        = parseCommandLine(QStringList { QStringLiteral("mensorix") } + expected.arguments);
    EXPECT_EQ(line.finished, expected.finished);
    EXPECT_EQ(line.exitCode, expected.exitCode);
    EXPECT_EQ(line.image, expected.image);
    EXPECT_EQ(line.batch, expected.batch);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, ParsingCommandLines,
    testing::Values(Parsed { {}, false, 0, {}, false },
        Parsed { { "bild.jpg" }, false, 0, "bild.jpg", false },
        Parsed { { "a.jpg", "b.jpg" }, true, 2, {}, false },
        Parsed { { "--scale", "x", "a.jpg" }, true, 2, {}, false },
        Parsed {
            { "--batch", "--scale", "x", "--bar", "10", "a.jpg", "b.jpg" }, false, 0, {}, true },
        Parsed { { "--batch", "--scale", "x", "a.jpg" }, true, 2, {}, true },
        Parsed { { "--batch", "--scale", "x", "--bar", "10" }, true, 2, {}, true },
        Parsed { { "--batch", "--scale-from-file", "--bar", "10", "a.tif" }, false, 0, {}, true },
        Parsed { { "--batch", "--scale-from-file", "--scale", "x", "--bar", "10", "a.tif" }, true,
            2, {}, true },
        Parsed { { "--batch", "--scale-from-file", "a.tif" }, true, 2, {}, true },
        Parsed { { "--scale-from-file", "a.tif" }, true, 2, {}, false },
        Parsed { { "--batch", "--scale-from-bar", "--bar", "10", "a.png" }, false, 0, {}, true },
        Parsed { { "--batch", "--scale-from-bar", "--scale", "x", "--bar", "10", "a.png" }, true, 2,
            {}, true },
        Parsed { { "--batch", "--scale-from-bar", "--scale-from-file", "--bar", "10", "a.png" },
            true, 2, {}, true },
        Parsed { { "--scale-from-bar", "a.png" }, true, 2, {}, false },
        Parsed { { "--find-scale-bar", "a.png", "b.jpg" }, false, 0, {}, false },
        Parsed { { "--find-scale-bar" }, true, 2, {}, false },
        Parsed { { "--batch", "--find-scale-bar", "a.png" }, true, 2, {}, false },
        Parsed { { "-h" }, true, 0, {}, false }, Parsed { { "--version" }, true, 0, {}, false }));

// The scale name with its space and the bar length arrive as the text given, and the files keep
// their order, which the numbering of the batch output depends on.
TEST(CommandLine, BatchOptionsAreKept)
{
    const CommandLine line = parseCommandLine({ "mensorix", "--batch", "--scale", "Objektiv 10x",
        "--bar", "50", "--output", "/tmp/aus", "a.jpg", "b.tif" });
    EXPECT_EQ(line.scale, "Objektiv 10x");
    EXPECT_EQ(line.bar, "50");
    EXPECT_EQ(line.outputDirectory, "/tmp/aus");
    EXPECT_EQ(line.files, QStringList({ "a.jpg", "b.tif" }));
}

// An option without its value takes the next option as the value; that is
// refused with the usage instead of turning the rest into names and files.
TEST(CommandLine, AnOptionGivenAsAnothersValueIsRefusedWithTheUsage)
{
    const QStringList batch = { "mensorix", "--batch", "--scale", "x", "--bar", "10" };
    const struct {
        QStringList arguments;
        const char* option;
        const char* value;
    } cases[] = {
        { batch + QStringList { "--name", "--language", "en", "a.jpg" }, "--name", "--language" },
        { batch + QStringList { "--output", "--overwrite", "a.jpg" }, "--output", "--overwrite" },
        { batch + QStringList { "--format", "--name=x", "a.jpg" }, "--format", "--name=x" },
        { { "mensorix", "--batch", "--scale", "--bar", "10", "a.jpg" }, "--scale", "--bar" },
        { { "mensorix", "--language", "--help" }, "--language", "--help" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_TRUE(line.finished);
        EXPECT_EQ(line.exitCode, 2);
        EXPECT_TRUE(line.output.startsWith(QStringLiteral("%1 braucht einen Wert, \"%2\" ist aber "
                                                          "selbst eine Option.")
                                               .arg(c.option, c.value)))
            << line.output.toStdString();
        EXPECT_TRUE(line.output.contains("--batch")) << "the usage follows";
    }
    // A value after "--" or one that merely starts with a dash is a value.
    EXPECT_FALSE(
        parseCommandLine(batch + QStringList { "--name", "-{stem}.{ext}", "a.jpg" }).finished);
    EXPECT_FALSE(parseCommandLine(batch + QStringList { "--", "--name", "a.jpg" }).finished);

    const ProgramAnswer answer = runProgram(
        { "--batch", "--scale", "x", "--bar", "10", "--name", "--language", "en", "a.jpg" });
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_TRUE(answer.err.contains("--name")) << answer.err.toStdString();
}

TEST(CommandLine, FilesNamedWithAColonAreFilesNotResources)
{
    const CommandLine batch = parseCommandLine(
        { "mensorix", "--batch", "--scale", "x", "--bar", "10", ":bild.jpg", "/tmp/:b.jpg" });
    EXPECT_EQ(batch.files, QStringList({ "./:bild.jpg", "/tmp/:b.jpg" }));
    EXPECT_EQ(parseCommandLine({ "mensorix", ":bild.jpg" }).image, "./:bild.jpg");
}

TEST_F(MainWindowTest, ImageNamedOnTheCommandLineOpensAfterStartUp)
{
    QImage made(300, 200, QImage::Format_RGB32);
    made.fill(Qt::darkGreen);
    ASSERT_TRUE(made.save(path("bild.bmp")));

    auto form = makeWindow();
    openAfterStartUp(*form, path("bild.bmp"));
    auto* image = child<ImageControl>(*form, "Image1");
    // The opening is not expected to be complete when openAfterStartUp returns; qWaitFor processes
    // events until the picture is there or its time runs out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->hasPicture(); }));
    EXPECT_EQ(image->picture().size(), QSize(300, 200));
    // BMP stores the pixels without loss, so the colour can be compared exactly.
    EXPECT_EQ(image->picture().pixel(150, 100), made.pixel(150, 100));
    EXPECT_TRUE(child<QAction>(*form, "Speichern1")->isEnabled());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(MainWindowTest, AMissingImageOnTheCommandLineGivesTheOpeningErrorAndTheWindowStaysUsable)
{
    auto form = makeWindow();
    openAfterStartUp(*form, path("fehlt.jpg"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Die Bilddatei")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("fehlt.jpg"));
    EXPECT_FALSE(child<ImageControl>(*form, "Image1")->hasPicture());

    QImage made(120, 80, QImage::Format_RGB32);
    made.fill(Qt::red);
    ASSERT_TRUE(made.save(path("gut.bmp")));
    openThroughDialog(*form, path("gut.bmp"));
    EXPECT_TRUE(child<ImageControl>(*form, "Image1")->hasPicture());
    // Still the one message of the missing file: the second opening succeeded without adding
    // another.
    EXPECT_EQ(messages.size(), 1);
}

} // namespace

namespace {

TEST(GermanQt, TheOpenDialogSpeaksGermanAndAMissingTranslationChangesNothing)
{
    // A folder without the translation yields a null pointer, not an error.
    EXPECT_EQ(installGermanQtTranslation(*qApp, QStringLiteral("/kein/ordner")), nullptr);

    QTranslator* german = installGermanQtTranslation(*qApp);
    ASSERT_NE(german, nullptr) << "qtbase_de.qm of qt6-translations-l10n";
    {
        QFileDialog dialog;
        // Qt's own dialog has its buttons as child widgets, where findChildren can read them; a
        // native one would not offer them.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        QStringList buttons;
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            buttons.append(button->text());
        EXPECT_TRUE(buttons.contains("Abbrechen")) << buttons.join(", ").toStdString();
        // The ampersand belongs to the button text and marks its shortcut letter.
        EXPECT_TRUE(buttons.contains("&Öffnen")) << buttons.join(", ").toStdString();
        EXPECT_FALSE(buttons.contains("Cancel"));
    }
    // The dialog is already gone when its scope ends above. The translator is taken out of the
    // application before it is deleted, so later tests in this process do not run with German Qt
    // texts.
    QCoreApplication::removeTranslator(german);
    delete german;
}

} // namespace

namespace {

// Both runs stamp the same two pictures with the same scale and bar length. The terminal run gets
// a missing file between them, which must neither stop the batch nor alter the pictures around it.
TEST_F(MainWindowTest, TerminalBatchWritesWhatTheWindowsBatchWritesByteForByte)
{
    QImage made(900, 300, QImage::Format_RGB32);
    // Colours that change with x and y make a shifted or wrongly scaled copy differ in its bytes,
    // which a single fill colour would hide.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 900; ++x)
            made.setPixel(x, y, qRgb(x % 256, (y * 2) % 256, 60));
    ASSERT_TRUE(made.save(path("a.png"), "PNG"));
    // The second picture has another size and other proportions, so the two outputs cannot be
    // mistaken for each other.
    ASSERT_TRUE(made.scaled(450, 250).save(path("b.bmp"), "BMP"));
    const QStringList files = { path("a.png"), path("b.bmp") };

    // The window's run, with the sample scale "abc" (90 µm) of a first start.
    QDir(dir.path()).mkpath("fenster");
    {
        // The window lives only within this scope and is destroyed before the terminal run starts.
        // Its output lands in its program directory.
        auto form = std::make_unique<TForm1>(path("fenster"));
        child<QListWidget>(*form, "batchliste")->addItems(files);
        auto* scales = child<QListWidget>(*form, "massstabsliste");
        scales->setCurrentItem(scales->findItems("abc", Qt::MatchExactly).constFirst());
        child<QLineEdit>(*form, "massstab")->setText("10");
        form->Button2Click();
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    QDir(dir.path()).mkpath("terminal");
    const ProgramAnswer answer = runProgram({ "--batch", "--scale", "abc", "--bar", "10",
        "--output", path("terminal"), files[0], path("fehlt.jpg"), files[1] });
    // One failed file is enough for code 1, although the other two were written.
    EXPECT_EQ(answer.exitCode, 1);
    EXPECT_TRUE(
        answer.err.contains(QDir::toNativeSeparators(path("fehlt.jpg")) + ": Die Bilddatei"))
        << answer.err.toStdString();
    // The progress goes on to the last file and counts the missing one.
    EXPECT_TRUE(answer.err.contains("Bild 3 von 3")) << answer.err.toStdString();
    EXPECT_EQ(fileBytes(path("terminal/tmp0.bmp")), fileBytes(path("fenster/tmp0.bmp")));
    // Output numbers follow the position in the list: the missing file uses up number 1, so the
    // picture that is tmp1.bmp in the window's run is tmp2.bmp here.
    EXPECT_EQ(fileBytes(path("terminal/tmp2.bmp")), fileBytes(path("fenster/tmp1.bmp")));
    // Two empty results would compare equal as well; the size shows that a picture was really
    // written.
    EXPECT_GT(fileBytes(path("terminal/tmp2.bmp")).size(), 1000);

    const ProgramAnswer allGood = runProgram(
        { "--batch", "--scale", "abc", "--bar", "10", "--output", path("terminal"), files[1] });
    EXPECT_EQ(allGood.exitCode, 0) << allGood.err.toStdString();
    // The earlier run left the stamped a.png under this name, so equality also proves that an
    // existing output is replaced.
    EXPECT_EQ(fileBytes(path("terminal/tmp0.bmp")), fileBytes(path("fenster/tmp1.bmp")));
}

// Each image's own pixel size; an image whose file states none it trusts is
// named on standard error and left unstamped, and the exit status says so. The
// files read alike in every locale.
TEST_F(MainWindowTest, TerminalBatchWithTheScaleFromTheFileStampsWhatIsCalibrated)
{
    const QStringList files
        = { testImage("calibration/A_cm.tif"), testImage("calibration/I_ome.tif"),
              testImage("calibration/J_sem_fei.tif"), testImage("calibration/D_96dpi.tif") };
    for (const char* locale : { "C", "de_DE.UTF-8", "en_US.UTF-8" }) {
        SCOPED_TRACE(locale);
        const QString out = path(QStringLiteral("terminal-%1").arg(locale));
        QDir().mkpath(out);
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", locale);
        // German texts whatever the locale of the numbers.
        environment.insert("LANGUAGE", "de");
        run.setProcessEnvironment(environment);
        run.start(QStringLiteral(MENSORIX_PROGRAM),
            QStringList { "--batch", "--scale-from-file", "--bar", "10", "--output", out } + files);
        ASSERT_TRUE(run.waitForFinished(60000));
        const QString err = QString::fromUtf8(run.readAllStandardError());
        EXPECT_EQ(run.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QDir::toNativeSeparators(files[3])
            + ": Die Bilddatei gibt keine Pixelgröße an, der das Programm trauen kann; sie "
              "bleibt ohne Maßstabsbalken."))
            << err.toStdString();
        EXPECT_FALSE(err.contains(files[0])) << err.toStdString();
        // 10 µm over pixels of 0.5 µm and 0.325 µm, 10 nm over 4.96094 nm.
        const int bars[] = { 20, 31, 2 };
        for (int n = 0; n < 3; ++n) {
            const QImage stamped(out + QStringLiteral("/tmp%1.bmp").arg(n));
            ASSERT_EQ(stamped.size(), QSize(120, 40)) << n;
            EXPECT_EQ(stamped.pixel(120 - 50 - bars[n], 40 - 25), qRgb(0, 0, 0)) << n;
        }
        EXPECT_FALSE(QFileInfo::exists(out + "/tmp3.bmp"));
    }
}

// A scale file and a bar length written under one locale give the same
// pictures when the terminal batch runs under another.
TEST_F(MainWindowTest, TerminalBatchReadsScalesAndBarLengthsOfEveryLocale)
{
    // A copy of the program whose folder holds the scale file it reads.
    const QString program = path("programm/mensorix");
    QDir(dir.path()).mkpath("programm");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MENSORIX_PROGRAM), program));
    QImage made(600, 200, QImage::Format_RGB32);
    made.fill(Qt::gray);
    ASSERT_TRUE(made.save(path("a.bmp"), "BMP"));

    const struct {
        const char* name;
        char separator;
    } locales[] = { { "C", '.' }, { "de_DE.UTF-8", ',' }, { "en_US.UTF-8", '.' } };
    // The label shows the reader's separator: the same bytes for every writer.
    std::map<char, QByteArray> firstByReader;
    for (const auto& writer : locales) {
        putFile(path("programm/Massstaebe.txt"),
            QByteArray("Kamera\r\n90") + writer.separator + "5\r\nm\r\n");
        for (const auto& reader : locales) {
            if (&reader == &writer)
                continue;
            SCOPED_TRACE(std::string(writer.name) + " read under " + reader.name);
            const QString out = path(QStringLiteral("aus-%1-%2").arg(writer.name, reader.name));
            QDir().mkpath(out);
            QProcess run;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("LC_ALL", reader.name);
            // German texts whatever the locale of the numbers.
            environment.insert("LANGUAGE", "de");
            run.setProcessEnvironment(environment);
            run.start(program,
                { "--batch", "--scale", "Kamera", "--bar",
                    QStringLiteral("2") + writer.separator + "5", "--output", out, path("a.bmp") });
            ASSERT_TRUE(run.waitForFinished(60000));
            EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
            const QByteArray stamped = fileBytes(out + "/tmp0.bmp");
            // 2.5 of 90.5 m over 600 pixels: a bar of 17 pixels.
            const QImage picture = QImage::fromData(stamped);
            EXPECT_EQ(picture.pixel(600 - 50 - 17, 200 - 25), qRgb(0, 0, 0));
            QByteArray& first = firstByReader[reader.separator];
            if (first.isEmpty())
                first = stamped;
            EXPECT_EQ(stamped, first);
        }
    }
    // The German run labels " 2,5 m ", the others " 2.5 m ": the locales did differ.
    EXPECT_NE(firstByReader['.'], firstByReader[',']);
}

} // namespace
