#include "app/homedirectory.h"
#include "app/runtimedirectory.h"
#include "app/startup.h"
#include "app/tform1.h"
#include "batch/classcounts.h"
#include "batch/scalebarsearch.h"
#include "batch/terminalbatch.h"
#include "files/programfiles.h"
#include "files/scalebarstylefile.h"
#include "model/errors.h"
#include "model/numbertext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QScreen>
#include <QThreadPool>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

using namespace mensorix;

namespace {

// Answers that show no window work on a terminal without a display.
bool needsNoWindow(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        for (const char* option : { "-h", "--help", "--help-all", "-v", "--version", "--batch",
                 "--find-scale-bar", "--count" })
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

// The scale bar run without a window; the scale library is the one the
// window would read.
int runBatchFromTerminal(const CommandLine& line)
{
    // The batch draws its label with the window's font.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    const ProgramFiles files = ProgramFiles::ofApplication();
    const ProgramFiles::StartupState stored = files.load();
    for (const QString& message : stored.messages)
        std::fprintf(stderr, "%s\n", qPrintable(message));

    TerminalBatchJob job;
    job.scaleLines = stored.scaleLines;
    job.scaleName = line.scale;
    job.scaleFromFile = line.scaleFromFile;
    job.scaleFromBar = line.scaleFromBar;
    job.barText = line.bar;
    job.outputDirectory = line.outputDirectory.isEmpty() ? files.directory() : line.outputDirectory;
    job.files = line.files;
    job.programDirectory = files.directory();
    job.namePattern = line.namePattern;
    job.format = outputFormatNamed(line.format).value_or(OutputFormat::Bmp);
    job.jpegQuality = line.jpegQuality;
    job.overwrite = line.overwrite;
    // The style the window keeps, unless a file of its own is named.
    QStringList styleProblems;
    if (line.barStyleFile.isEmpty()) {
        job.barStyle = readScaleBarStyle(files.path(kScaleBarStyleFileName), &styleProblems);
        for (const QString& message : styleProblems)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    } else {
        if (!QFileInfo(line.barStyleFile).isFile())
            styleProblems.append(QCoreApplication::translate(
                "Batch", "Die Datei des Maßstabsbalkens \"%1\" gibt es nicht.")
                                     .arg(QDir::toNativeSeparators(line.barStyleFile)));
        else
            job.barStyle = readScaleBarStyle(line.barStyleFile, &styleProblems);
        // A style asked for by name is used as written or not at all.
        if (!styleProblems.isEmpty()) {
            for (const QString& message : styleProblems)
                std::fprintf(stderr, "%s\n", qPrintable(message));
            return 2;
        }
    }
    if (line.perPixel)
        job.fit = ScaleFit::PerPixel;
    else if (line.stretch)
        job.fit = ScaleFit::Stretch;

    const bool terminal = isatty(fileno(stderr));
    // A log (cron mails it) stays empty when all went well; after a notice or
    // a failure it gets the last count too.
    std::atomic_bool spoke = false;
    TerminalBatchReport report;
    report.progress = [terminal, &spoke](int done, int total) {
        const QByteArray count = QCoreApplication::translate("Batch", "Bild %1 von %2")
                                     .arg(done)
                                     .arg(total)
                                     .toLocal8Bit();
        // A terminal sees one line that counts up.
        if (terminal)
            std::fprintf(stderr, "\r%s", count.constData());
        else if (done == total && spoke)
            std::fprintf(stderr, "%s\n", count.constData());
        if (terminal && done == total)
            std::fputc('\n', stderr);
        std::fflush(stderr);
    };
    report.notice = [terminal, &spoke](const QString& text) {
        spoke = true;
        std::fprintf(stderr, terminal ? "\r%s\n" : "%s\n", text.toLocal8Bit().constData());
    };
    report.failure = [terminal, &spoke](const QString& text) {
        spoke = true;
        std::fprintf(stderr, terminal ? "\r%s\n" : "%s\n", text.toLocal8Bit().constData());
    };
    return runTerminalBatch(job, NumberTexts::system(), report);
}

// The counts per class of each file on standard output; a file that cannot
// be read is named on standard error and the others are counted.
int printClassCounts(const QStringList& files)
{
    std::fputs(classCountsHeader().constData(), stdout);
    int exitCode = 0;
    for (const QString& file : files) {
        try {
            const std::vector<ClassCount> counts = classCounts(file, NumberTexts::system());
            std::fputs(classCountsCsv(file, counts).constData(), stdout);
        } catch (const Error& error) {
            std::fprintf(stderr, "%s\n", error.message().toLocal8Bit().constData());
            exitCode = 1;
        }
    }
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    // Before Qt looks for it, so that a start without it prints no warning.
    ensureRuntimeDirectory();
    // Before Qt's folders of the user, the recovery folder among them.
    ensureHomeDirectory();
    QCoreApplication::setApplicationName(QStringLiteral("mensorix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MENSORIX_VERSION));
    std::unique_ptr<QGuiApplication> application;
    if (needsNoWindow(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QApplication>(argc, argv);
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Mensorix"));
    // Before the parser, whose help text speaks the chosen language.
    installTranslations(*application,
        chooseLanguage(QCoreApplication::arguments(), QLocale::system().uiLanguages()));

    const CommandLine line = parseCommandLine(QCoreApplication::arguments());
    if (line.finished) {
        std::fputs(line.output.toLocal8Bit().constData(), line.exitCode == 0 ? stdout : stderr);
        return line.exitCode;
    }

    if (line.batch)
        return runBatchFromTerminal(line);
    if (line.count)
        return printClassCounts(line.files);
    if (line.findScaleBar)
        return findScaleBars(
            line.files,
            [](const QString& text) {
                std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
            },
            [](const QString& text) {
                std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
            });

    // Measurements drawn anew are painted on a thread of the global pool; kept
    // alive, that thread keeps its fonts from one zoom change to the next.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    TForm1 mainWindow;
    if (const QScreen* screen = mainWindow.screen())
        mainWindow.move(screen->availableGeometry().center() - mainWindow.rect().center());
    mainWindow.show();
    // Work a crash left behind comes first; an image named on the command line
    // then opens as any other.
    mainWindow.offerRecovery();
    openAfterStartUp(mainWindow, line.image);
    return application->exec();
}
