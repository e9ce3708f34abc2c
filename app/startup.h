#pragma once

#include <QList>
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
    // --scale-from-bar: each image's own burnt-in scale bar.
    bool scaleFromBar = false;
    // --find-scale-bar: the burnt-in scale bars of the files, printed.
    bool findScaleBar = false;
    // --count: the counts per class of measurement, ROI and GeoJSON files, printed.
    bool count = false;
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
    // --language de|en; the choice itself is made before the parser runs.
    QString language;
    // Set when the program ends at once: --help, --version or a wrong option.
    bool finished = false;
    int exitCode = 0;
    // What to print on the terminal in that case.
    QString output;
};

// Reads the arguments (the program name first) with Qt's own parser.
CommandLine parseCommandLine(const QStringList& arguments);

// The languages the interface speaks; German is the original, the source
// of every text.
enum class Language { German, English };

// The language the user asked for with --language de|en (the last one given
// wins), else English when the first UI language of the system is English,
// else German (C, POSIX and every locale without a translation). A wrong value
// of --language falls back to the system's; the parser then refuses it.
Language chooseLanguage(const QStringList& arguments, const QStringList& systemUiLanguages);

// Installs the program's translation for the language (none for German) and
// Qt's own (qtbase_de for German, none for English). Returns the translators
// installed, owned by the application.
QList<QTranslator*> installTranslations(QCoreApplication& application, Language language);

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
