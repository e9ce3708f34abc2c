#include "app/startup.h"
#include "app/tform1.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace mensorix;

namespace {

// Answers that show no window work on a terminal without a display.
bool needsNoWindow(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        for (const char* option : { "-h", "--help", "--help-all", "-v", "--version", "--batch" })
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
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
    installGermanQtTranslation(*application);

    const CommandLine line = parseCommandLine(QCoreApplication::arguments());
    if (line.finished) {
        std::fputs(line.output.toLocal8Bit().constData(), line.exitCode == 0 ? stdout : stderr);
        return line.exitCode;
    }

    TForm1 mainWindow;
    if (const QScreen* screen = mainWindow.screen())
        mainWindow.move(screen->availableGeometry().center() - mainWindow.rect().center());
    mainWindow.show();
    openAfterStartUp(mainWindow, line.image);
    return application->exec();
}
