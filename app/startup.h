#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;
class QTranslator;
class TForm1;

namespace mensorix {

// What the command line asks for.
struct CommandLine {
    // An image to open once the window is up; empty for none.
    QString image;
    bool batch = false;
    QString scale;
    // --scale-from-file: each image's own pixel size instead of a stored scale.
    bool scaleFromFile = false;
    QString bar;
    QString outputDirectory;
    // --per-pixel or --stretch: how a scale measured at another image width applies.
    bool perPixel = false;
    bool stretch = false;
    // --name PATTERN, --format, --quality, --overwrite, --bar-style FILE.
    QString namePattern;
    QString format = QStringLiteral("bmp");
    int jpegQuality = 90;
    bool overwrite = false;
    QString barStyleFile;
    QStringList files;
    // Set when the program ends at once: --help, --version or a wrong option.
    bool finished = false;
    int exitCode = 0;
    // What to print on the terminal in that case.
    QString output;
};

// Reads the arguments (the program name first) with Qt's own parser.
CommandLine parseCommandLine(const QStringList& arguments);

// Makes Qt's own dialogs and buttons speak German like the rest of the
// program. Returns the installed translator, owned by the application, or
// nullptr, changing nothing, when the translation is missing; the program
// then runs with Qt's English texts.
QTranslator* installGermanQtTranslation(
    QCoreApplication& application, const QString& directory = QString());

// Opens the image named on the command line once the event loop runs, as if
// it had been chosen in the open dialog.
void openAfterStartUp(TForm1& window, const QString& image);

} // namespace mensorix
