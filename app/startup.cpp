#include "app/startup.h"

#include "app/tform1.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

namespace mensorix {

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Messen auf Fotos und Mikroskopbildern.\n"
                       "Mit --batch: Maßstabsbalken in viele Bilder einfügen, ohne Fenster."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption batch(QStringLiteral("batch"),
        QStringLiteral("Maßstabsbalken in die DATEIEN einfügen, ohne Fenster."));
    const QCommandLineOption scale(QStringLiteral("scale"),
        QStringLiteral("Name des gespeicherten Maßstabs."), QStringLiteral("NAME"));
    const QCommandLineOption scaleFromFile(QStringLiteral("scale-from-file"),
        QStringLiteral("Statt --scale: die Pixelgröße, die jede Bilddatei selbst angibt (TIFF)."));
    const QCommandLineOption bar(QStringLiteral("bar"),
        QStringLiteral("Länge des Maßstabsbalkens in der Einheit des Maßstabs."),
        QStringLiteral("LÄNGE"));
    const QCommandLineOption output(QStringLiteral("output"),
        QStringLiteral("Ordner für die Ergebnisse (sonst der Ordner der Einstellungen)."),
        QStringLiteral("ORDNER"));
    const QCommandLineOption perPixel(QStringLiteral("per-pixel"),
        QStringLiteral("Ein Maßstab, der an einem Bild anderer Breite gemessen wurde, gilt mit "
                       "derselben Größe pro Pixel (für Ausschnitte und Bilder derselben Kamera)."));
    const QCommandLineOption stretch(QStringLiteral("stretch"),
        QStringLiteral("Ein Maßstab, der an einem Bild anderer Breite gemessen wurde, wird auf "
                       "die Bildbreite gestreckt."));
    parser.addOptions({ batch, scale, scaleFromFile, bar, output, perPixel, stretch });
    parser.addPositionalArgument(QStringLiteral("BILD"),
        QStringLiteral("Bild, das nach dem Start geöffnet wird; mit --batch die Bilddateien."),
        QStringLiteral("[BILD | DATEIEN...]"));

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.finished = true;
        line.exitCode = 2;
        line.output = parser.errorText() + u'\n';
        return line;
    }
    if (parser.isSet(help)) {
        line.finished = true;
        line.output = parser.helpText();
        return line;
    }
    if (parser.isSet(version)) {
        line.finished = true;
        line.output = QCoreApplication::applicationName() + u' '
            + QCoreApplication::applicationVersion() + u'\n';
        return line;
    }
    const QStringList positional = parser.positionalArguments();
    line.batch = parser.isSet(batch);
    if (line.batch) {
        line.scale = parser.value(scale);
        line.scaleFromFile = parser.isSet(scaleFromFile);
        line.bar = parser.value(bar);
        line.outputDirectory = parser.value(output);
        line.perPixel = parser.isSet(perPixel);
        line.stretch = parser.isSet(stretch);
        line.files = positional;
        if (line.perPixel && line.stretch) {
            line.finished = true;
            line.exitCode = 2;
            line.output = QStringLiteral("--per-pixel und --stretch schließen einander aus.\n");
            return line;
        }
        if (parser.isSet(scale) && line.scaleFromFile) {
            line.finished = true;
            line.exitCode = 2;
            line.output = QStringLiteral("--scale und --scale-from-file schließen einander aus.\n");
            return line;
        }
        if ((!parser.isSet(scale) && !line.scaleFromFile) || !parser.isSet(bar)
            || positional.isEmpty()) {
            line.finished = true;
            line.exitCode = 2;
            line.output = QStringLiteral("--batch braucht --scale NAME (oder --scale-from-file), "
                                         "--bar LÄNGE und mindestens eine Bilddatei.\n");
        }
        return line;
    }
    if (positional.size() > 1 || parser.isSet(scale) || parser.isSet(scaleFromFile)
        || parser.isSet(bar) || parser.isSet(output) || parser.isSet(perPixel)
        || parser.isSet(stretch)) {
        line.finished = true;
        line.exitCode = 2;
        line.output = QStringLiteral("Ohne --batch wird höchstens ein Bild geöffnet; "
                                     "--scale, --scale-from-file, --bar, --output, --per-pixel "
                                     "und --stretch "
                                     "gelten nur mit --batch.\n");
        return line;
    }
    line.image = positional.value(0);
    return line;
}

QTranslator* installGermanQtTranslation(QCoreApplication& application, const QString& directory)
{
    auto* translator = new QTranslator(&application);
    const QString from
        = directory.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : directory;
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
            QStringLiteral("_"), from)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

void openAfterStartUp(TForm1& window, const QString& image)
{
    if (image.isEmpty())
        return;
    QTimer::singleShot(0, &window, [&window, image] { window.openImageFromFile(image); });
}

} // namespace mensorix
