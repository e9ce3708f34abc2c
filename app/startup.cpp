#include "app/startup.h"

#include "app/tform1.h"
#include "batch/outputnames.h"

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
        QStringLiteral("Ordner für die Ergebnisse, angelegt, wenn er fehlt (sonst der Ordner der "
                       "Einstellungen)."),
        QStringLiteral("ORDNER"));
    const QCommandLineOption perPixel(QStringLiteral("per-pixel"),
        QStringLiteral("Ein Maßstab, der an einem Bild anderer Breite gemessen wurde, gilt mit "
                       "derselben Größe pro Pixel (für Ausschnitte und Bilder derselben Kamera)."));
    const QCommandLineOption stretch(QStringLiteral("stretch"),
        QStringLiteral("Ein Maßstab, der an einem Bild anderer Breite gemessen wurde, wird auf "
                       "die Bildbreite gestreckt."));
    const QCommandLineOption name(QStringLiteral("name"),
        QStringLiteral("Namen der Ergebnisse nach den Bildern, mit {stem} (Name des Bildes ohne "
                       "Endung), {ext} (Endung des Formats) und {n} (Nummer ab 0), zum Beispiel "
                       "'{stem}_Massstab.{ext}'. Ohne --name: tmp0.bmp, tmp1.bmp, ..., die "
                       "frühere Ergebnisse ersetzen; mit --name bleibt eine vorhandene Datei "
                       "stehen und nichts wird geschrieben."),
        QStringLiteral("MUSTER"));
    const QCommandLineOption format(QStringLiteral("format"),
        QStringLiteral("Format der Ergebnisse: bmp (Vorgabe), jpg, png oder tif."),
        QStringLiteral("FORMAT"));
    const QCommandLineOption quality(QStringLiteral("quality"),
        QStringLiteral("JPEG-Qualität 1 bis 100 (Vorgabe 90), nur mit --format jpg."),
        QStringLiteral("N"));
    const QCommandLineOption overwrite(QStringLiteral("overwrite"),
        QStringLiteral("Mit --name vorhandene Dateien der Ergebnisse ersetzen."));
    const QCommandLineOption barStyle(QStringLiteral("bar-style"),
        QStringLiteral("Aussehen des Maßstabsbalkens aus dieser Datei (sonst aus der Datei "
                       "Massstabsbalken.txt bei den Einstellungen, die das Fenster schreibt)."),
        QStringLiteral("DATEI"));
    parser.addOptions({ batch, scale, scaleFromFile, bar, output, perPixel, stretch, name, format,
        quality, overwrite, barStyle });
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
        line.namePattern = parser.value(name);
        line.overwrite = parser.isSet(overwrite);
        line.barStyleFile = parser.value(barStyle);
        const auto refuse = [&line](const QString& why) {
            line.finished = true;
            line.exitCode = 2;
            line.output = why + u'\n';
            return line;
        };
        if (parser.isSet(name) && parser.value(name).isEmpty())
            return refuse(QStringLiteral("--name braucht ein Muster, zum Beispiel "
                                         "'{stem}_Massstab.{ext}'."));
        if (parser.isSet(format)) {
            const std::optional<OutputFormat> known = outputFormatNamed(parser.value(format));
            if (!known)
                return refuse(QStringLiteral("--format kennt bmp, jpg, png und tif, nicht \"%1\".")
                                  .arg(parser.value(format)));
            line.format = outputExtension(*known);
        }
        if (parser.isSet(quality)) {
            bool number = false;
            line.jpegQuality = parser.value(quality).toInt(&number);
            if (!number || line.jpegQuality < 1 || line.jpegQuality > 100)
                return refuse(QStringLiteral("--quality braucht eine ganze Zahl von 1 bis 100."));
            if (line.format != QLatin1String("jpg"))
                return refuse(QStringLiteral("--quality gilt nur mit --format jpg."));
        }
        if (parser.isSet(barStyle) && line.barStyleFile.isEmpty())
            return refuse(QStringLiteral("--bar-style braucht eine Datei."));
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
        || parser.isSet(stretch) || parser.isSet(name) || parser.isSet(format)
        || parser.isSet(quality) || parser.isSet(overwrite) || parser.isSet(barStyle)) {
        line.finished = true;
        line.exitCode = 2;
        line.output = QStringLiteral("Ohne --batch wird höchstens ein Bild geöffnet; "
                                     "--scale, --scale-from-file, --bar, --output, --per-pixel, "
                                     "--stretch und die Optionen der Ergebnisse gelten nur mit "
                                     "--batch.\n");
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
