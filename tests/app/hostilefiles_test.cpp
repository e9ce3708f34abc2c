// Hostile files in the window and in the program itself: a decompression bomb
// opens only when the user says so, a FIFO or a device given as a picture or
// as the scale file gives one message and never hangs, and under a 2 GiB
// address-space limit none of them crashes or aborts the program.
#include "app/imagecontrol.h"
#include "files/jpegcodec.h"
#include "support/hostilefiles.h"
#include "tests/app/mainwindowfixture.h"

#include <QDir>
#include <QProcess>
#include <sys/resource.h>

using namespace mensorix;

namespace {

class OpeningHostileFiles : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        setChoicePresenter(
            [this](QWidget*, const QString& text, const QStringList& choices, int defaultChoice) {
                asked.append(text);
                EXPECT_EQ(choices, QStringList({ "Nicht öffnen", "Trotzdem öffnen" }));
                EXPECT_EQ(defaultChoice, 0);
                return choices.isEmpty() || choiceAnswers.isEmpty() ? defaultChoice
                                                                    : choiceAnswers.takeFirst();
            });
    }
    void TearDown() override
    {
        setChoicePresenter({});
        qunsetenv("MENSORIX_MAX_PICTURE_MB");
        MainWindowTest::TearDown();
    }
    QStringList asked;
    QList<int> choiceAnswers;
};

TEST_F(OpeningHostileFiles, ABombOpensOnlyWhenTheUserSaysSoAndRefusingChangesNothing)
{
    auto form = makeWindow();
    openThroughDialog(*form, testImage("real/coins.bmp"));
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    auto* image = child<ImageControl>(*form, "Image1");
    const QImage shown = image->picture();
    const QByteArray copy = fileBytes(path("tmp.bmp"));
    form->session().table.setCell(1, 1, "12");

    const QString bomb = path("bombe.png");
    // 324 MB from a header of 70 bytes: within any machine's memory, so asked.
    ASSERT_TRUE(hostile::writeBytes(bomb, hostile::pngStating(9000, 9000)));
    openThroughDialog(*form, bomb);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QDir::toNativeSeparators(bomb))) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("9000 × 9000 Pixel")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("1000-Fache")) << asked[0].toStdString();
    // The default keeps the picture, its measurements and tmp.bmp.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(image->picture(), shown);
    EXPECT_EQ(form->session().source().size(), QSize(384, 303));
    EXPECT_EQ(form->session().table.cell(1, 1), "12");
    EXPECT_EQ(fileBytes(path("tmp.bmp")), copy);

    // A picture beyond the budget, opened anyway.
    QImage picture(1000, 800, QImage::Format_RGB32);
    picture.fill(qRgb(20, 200, 20));
    const QString jpeg = path("gross.jpg");
    encodeJpeg(jpeg, picture, 90);
    qputenv("MENSORIX_MAX_PICTURE_MB", "1");
    choiceAnswers = { 1 };
    openThroughDialog(*form, jpeg);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].contains("1000 × 800 Pixel")) << asked[1].toStdString();
    EXPECT_FALSE(asked[1].contains("1000-Fache")) << asked[1].toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(form->session().source().size(), QSize(1000, 800));
    EXPECT_EQ(QImage(path("tmp.bmp")).size(), QSize(1000, 800));
}

TEST_F(OpeningHostileFiles, AFifoOrADeviceGivesOneMessageAndTheWindowGoesOn)
{
    // Only files that closing does not write: a link to a device would be
    // written through by the settings' writer.
    ASSERT_TRUE(hostile::linkToDevZero(path("Massstaebe.txt")));
    ASSERT_TRUE(hostile::makeFifo(path("Dateikalibrierung.txt")));
    auto form = makeWindow();
    ASSERT_EQ(messages.size(), 2) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].contains("Massstaebe.txt") && messages[0].contains("Gerät"))
        << messages[0].toStdString();
    EXPECT_TRUE(
        messages[1].contains("Dateikalibrierung.txt") && messages[1].contains("benannte Pipe"))
        << messages[1].toStdString();

    openThroughDialog(*form, testImage("real/coins.bmp"));
    const QImage shown = child<ImageControl>(*form, "Image1")->picture();
    const struct {
        const char* name;
        bool fifo;
    } pictures[] = { { "rohr.jpg", true }, { "null.png", false }, { "null.tif", false } };
    for (const auto& picture : pictures) {
        const QString file = path(QString::fromUtf8(picture.name));
        ASSERT_TRUE(picture.fifo ? hostile::makeFifo(file) : hostile::linkToDevZero(file));
        messages.clear();
        openThroughDialog(*form, file);
        ASSERT_EQ(messages.size(), 1) << picture.name;
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(file)))
            << messages[0].toStdString();
        EXPECT_EQ(child<ImageControl>(*form, "Image1")->picture(), shown);
    }
    EXPECT_TRUE(asked.isEmpty());
    messages.clear();
    form->close();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // The scale file that could not be read is not replaced.
    EXPECT_TRUE(QFileInfo(path("Massstaebe.txt")).isSymLink());
}

// The program itself in a child process limited to 2 GiB of address space,
// as on a login node: each hostile input ends in its message and an exit
// code, never in a crash, an abort or a hang.
class HostileFilesUnderALimit : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QDir(dir.path()).mkpath("programm");
        QDir(dir.path()).mkpath("aus");
        ASSERT_TRUE(QFile::copy(QStringLiteral(MENSORIX_PROGRAM), program));
        putFile(path("programm/Massstaebe.txt"), "Kamera\r\n90\r\n\xb5m\r\n");
    }
    struct Answer {
        bool exited = false;
        int exitCode = -1;
        QString err;
    };
    Answer run(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LANGUAGE", "de");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.remove("MENSORIX_MAX_PICTURE_MB");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.setChildProcessModifier([] {
            const rlimit limit { rlim_t(2) << 30, rlim_t(2) << 30 };
            setrlimit(RLIMIT_AS, &limit);
        });
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
        return { process.exitStatus() == QProcess::NormalExit, process.exitCode(),
            QString::fromLocal8Bit(process.readAllStandardError()) };
    }
    QStringList batch(const QStringList& more) const
    {
        return QStringList { "--batch", "--scale", "Kamera", "--bar", "10", "--output",
            dir.filePath("aus") }
        + more;
    }
    const QString program = dir.filePath("programm/mensorix");
};

TEST_F(HostileFilesUnderALimit, EveryInputEndsInItsMessage)
{
#ifdef MENSORIX_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit into 2 GiB of address space";
#endif
    const QString pngBomb = path("bombe.png");
    ASSERT_TRUE(hostile::writeBytes(pngBomb, hostile::pngStating(40000, 40000)));
    const QString tiffBomb = path("bombe.tif");
    ASSERT_TRUE(hostile::writeBytes(tiffBomb, hostile::deflatedTiffStating(40000, 40000)));
    // A whole deflated picture too: 1.6 GB of one colour from a few kilobytes.
    QImage black(20000, 20000, QImage::Format_Mono);
    black.fill(0);
    const QString deflated = path("schwarz.png");
    ASSERT_TRUE(black.save(deflated, "PNG"));
    black = QImage();
    const QString fifo = path("rohr.jpg");
    ASSERT_TRUE(hostile::makeFifo(fifo));
    const QString zero = path("null.bmp");
    ASSERT_TRUE(hostile::linkToDevZero(zero));

    const Answer pictures = run(batch({ pngBomb, tiffBomb, deflated, fifo, zero }));
    EXPECT_TRUE(pictures.exited) << pictures.err.toStdString();
    EXPECT_EQ(pictures.exitCode, 1) << pictures.err.toStdString();
    for (const QString& file : { pngBomb, tiffBomb, deflated })
        EXPECT_TRUE(pictures.err.contains(file + ": Die Bilddatei")) << file.toStdString();
    EXPECT_EQ(pictures.err.count("1000-Fache"), 3) << pictures.err.toStdString();
    EXPECT_TRUE(pictures.err.contains(fifo + ": ") && pictures.err.contains("benannte Pipe"))
        << pictures.err.toStdString();
    EXPECT_TRUE(pictures.err.contains(zero + ": ") && pictures.err.contains("Gerät"))
        << pictures.err.toStdString();
    EXPECT_EQ(QDir(path("aus")).entryList(QDir::Files), QStringList());

    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    QImage small(300, 200, QImage::Format_RGB32);
    small.fill(qRgb(200, 100, 50));
    encodeJpeg(path("aus-klein.jpg"), small, 90);
    const Answer colon = run(batch({ "--name", ":{stem}.{ext}", path("aus-klein.jpg") }));
    EXPECT_TRUE(colon.exited);
    EXPECT_EQ(colon.exitCode, 2);
    EXPECT_TRUE(colon.err.contains("beginnt mit \":\"")) << colon.err.toStdString();
    QStringList after = before + QStringList { "aus-klein.jpg" };
    after.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), after);

    const Answer value = run(batch({ "--name", "--language", "en", path("aus-klein.jpg") }));
    EXPECT_TRUE(value.exited);
    EXPECT_EQ(value.exitCode, 2);
    EXPECT_TRUE(value.err.contains("--name")) << value.err.toStdString();

    // The scale file as a FIFO and as a link to /dev/zero.
    for (const bool asFifo : { true, false }) {
        SCOPED_TRACE(asFifo ? "FIFO" : "/dev/zero");
        QFile::remove(path("programm/Massstaebe.txt"));
        ASSERT_TRUE(asFifo ? hostile::makeFifo(path("programm/Massstaebe.txt"))
                           : hostile::linkToDevZero(path("programm/Massstaebe.txt")));
        const Answer scales = run(batch({ path("aus-klein.jpg") }));
        EXPECT_TRUE(scales.exited);
        EXPECT_EQ(scales.exitCode, 2) << scales.err.toStdString();
        EXPECT_TRUE(scales.err.contains("Massstaebe.txt")) << scales.err.toStdString();
        EXPECT_TRUE(scales.err.contains(asFifo ? "benannte Pipe" : "Gerät"))
            << scales.err.toStdString();
    }
}

} // namespace
