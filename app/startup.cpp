#include "app/startup.h"

#include "app/tform1.h"
#include "batch/outputnames.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <optional>
#include <utility>

namespace mensorix {

namespace {

// The argument that the parser took as the value of the option before it
// although it is an option itself ("--name --language en"), with that
// option; nothing when there is none.
std::optional<std::pair<QString, QString>> optionTakenAsValue(
    const QStringList& arguments, const QList<QCommandLineOption>& options)
{
    QStringList spelled;
    QStringList taking;
    for (const QCommandLineOption& option : options) {
        for (const QString& name : option.names()) {
            const QString written
                = (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            spelled.append(written);
            if (!option.valueName().isEmpty())
                taking.append(written);
        }
    }
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--"))
            break;
        if (!taking.contains(arguments[i]))
            continue;
        const QString& value = arguments[++i];
        if (spelled.contains(value.section(u'=', 0, 0)))
            return std::pair { arguments[i - 1], value };
    }
    return std::nullopt;
}

// Names starting with ":" are Qt's resources; as "./:name" they are the file.
QStringList plainFileNames(QStringList names)
{
    for (QString& name : names)
        if (name.startsWith(u':'))
            name.prepend(QStringLiteral("./"));
    return names;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine",
        "Messen auf Fotos und Mikroskopbildern.\n"
        "Mit --batch: Maßstabsbalken in viele Bilder einfügen, ohne Fenster."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption batch(QStringLiteral("batch"),
        QCoreApplication::translate(
            "CommandLine", "Maßstabsbalken in die DATEIEN einfügen, ohne Fenster."));
    const QCommandLineOption scale(QStringLiteral("scale"),
        QCoreApplication::translate("CommandLine", "Name des gespeicherten Maßstabs."),
        QStringLiteral("NAME"));
    const QCommandLineOption scaleFromFile(QStringLiteral("scale-from-file"),
        QCoreApplication::translate("CommandLine",
            "Statt --scale: die Pixelgröße, die jede Bilddatei selbst angibt (TIFF)."));
    const QCommandLineOption scaleFromBar(QStringLiteral("scale-from-bar"),
        QCoreApplication::translate("CommandLine",
            "Statt --scale: der Maßstabsbalken, der in jedes Bild eingebrannt ist, mit "
            "seiner Beschriftung."));
    const QCommandLineOption findScaleBar(QStringLiteral("find-scale-bar"),
        QCoreApplication::translate("CommandLine",
            "Den eingebrannten Maßstabsbalken der DATEIEN suchen und je Datei eine Zeile "
            "ausgeben: Datei, x1, y1, x2, y2, Wert, Einheit, Größe eines Pixels "
            "(durch Tabulatoren getrennt)."));
    const QCommandLineOption bar(QStringLiteral("bar"),
        QCoreApplication::translate(
            "CommandLine", "Länge des Maßstabsbalkens in der Einheit des Maßstabs."),
        QCoreApplication::translate("CommandLine", "LÄNGE"));
    const QCommandLineOption output(QStringLiteral("output"),
        QCoreApplication::translate("CommandLine",
            "Ordner für die Ergebnisse, angelegt, wenn er fehlt (sonst der Ordner der "
            "Einstellungen)."),
        QCoreApplication::translate("CommandLine", "ORDNER"));
    const QCommandLineOption perPixel(QStringLiteral("per-pixel"),
        QCoreApplication::translate("CommandLine",
            "Ein Maßstab, der an einem Bild anderer Breite gemessen wurde, gilt mit "
            "derselben Größe pro Pixel (für Ausschnitte und Bilder derselben Kamera)."));
    const QCommandLineOption stretch(QStringLiteral("stretch"),
        QCoreApplication::translate("CommandLine",
            "Ein Maßstab, der an einem Bild anderer Breite gemessen wurde, wird auf "
            "die Bildbreite gestreckt."));
    const QCommandLineOption name(QStringLiteral("name"),
        QCoreApplication::translate("CommandLine",
            "Namen der Ergebnisse nach den Bildern, mit {stem} (Name des Bildes ohne "
            "Endung), {ext} (Endung des Formats) und {n} (Nummer ab 0), zum Beispiel "
            "'{stem}_Massstab.{ext}'. Ohne --name: tmp0.bmp, tmp1.bmp, ..., die "
            "frühere Ergebnisse ersetzen; mit --name bleibt eine vorhandene Datei "
            "stehen und nichts wird geschrieben."),
        QCoreApplication::translate("CommandLine", "MUSTER"));
    const QCommandLineOption format(QStringLiteral("format"),
        QCoreApplication::translate(
            "CommandLine", "Format der Ergebnisse: bmp (Vorgabe), jpg, png oder tif."),
        QStringLiteral("FORMAT"));
    const QCommandLineOption quality(QStringLiteral("quality"),
        QCoreApplication::translate(
            "CommandLine", "JPEG-Qualität 1 bis 100 (Vorgabe 90), nur mit --format jpg."),
        QStringLiteral("N"));
    const QCommandLineOption overwrite(QStringLiteral("overwrite"),
        QCoreApplication::translate(
            "CommandLine", "Mit --name vorhandene Dateien der Ergebnisse ersetzen."));
    const QCommandLineOption barStyle(QStringLiteral("bar-style"),
        QCoreApplication::translate("CommandLine",
            "Aussehen des Maßstabsbalkens aus dieser Datei (sonst aus der Datei "
            "Massstabsbalken.txt bei den Einstellungen, die das Fenster schreibt)."),
        QCoreApplication::translate("CommandLine", "DATEI"));
    const QCommandLineOption language(QStringLiteral("language"),
        QCoreApplication::translate(
            "CommandLine", "Sprache der Oberfläche: de oder en (sonst die Sprache des Systems)."),
        QStringLiteral("de|en"));
    const QCommandLineOption count(QStringLiteral("count"),
        QCoreApplication::translate("CommandLine",
            "Die Zählpunkte und Messungen je Klasse der DATEIEN (.mxm, ROI-Set .zip oder .roi, "
            ".geojson) als CSV ausgeben, ohne Fenster."));
    parser.addOptions({ language, batch, scale, scaleFromFile, scaleFromBar, findScaleBar, count,
        bar, output, perPixel, stretch, name, format, quality, overwrite, barStyle });
    parser.addPositionalArgument(QCoreApplication::translate("CommandLine", "BILD"),
        QCoreApplication::translate(
            "CommandLine", "Bild, das nach dem Start geöffnet wird; mit --batch die Bilddateien."),
        QCoreApplication::translate("CommandLine", "[BILD | DATEIEN...]"));

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.finished = true;
        line.exitCode = 2;
        line.output = parser.errorText() + u'\n';
        return line;
    }
    // The parser takes any next argument as an option's value; a missing
    // value must not turn the options after it into names and files.
    if (const auto taken = optionTakenAsValue(arguments,
            { help, QCommandLineOption(QStringLiteral("help-all")), version, language, batch, count,
                scale, scaleFromFile, bar, output, perPixel, stretch, name, format, quality,
                overwrite, barStyle })) {
        line.finished = true;
        line.exitCode = 2;
        line.output = QCoreApplication::translate("CommandLine",
                          "%1 braucht einen Wert, \"%2\" ist aber selbst eine Option.")
                          .arg(taken->first, taken->second)
            + QStringLiteral("\n\n") + parser.helpText();
        return line;
    }
    if (parser.isSet(language)) {
        line.language = parser.value(language);
        if (line.language != QLatin1String("de") && line.language != QLatin1String("en")) {
            line.finished = true;
            line.exitCode = 2;
            line.output = QCoreApplication::translate(
                              "CommandLine", "--language kennt de und en, nicht \"%1\".")
                              .arg(line.language)
                + u'\n';
            return line;
        }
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
    if (parser.isSet(findScaleBar)) {
        line.findScaleBar = true;
        line.files = positional;
        if (positional.isEmpty() || parser.isSet(batch)) {
            line.finished = true;
            line.exitCode = 2;
            line.output = QCoreApplication::translate("CommandLine",
                "--find-scale-bar braucht mindestens eine Bilddatei und gilt ohne --batch.\n");
        }
        return line;
    }
    if (parser.isSet(count)) {
        line.count = true;
        line.files = positional;
        if (positional.isEmpty() || parser.isSet(batch)) {
            line.finished = true;
            line.exitCode = 2;
            line.output = QCoreApplication::translate("CommandLine",
                "--count braucht mindestens eine Datei mit Messungen und gilt ohne --batch.\n");
        }
        return line;
    }
    line.batch = parser.isSet(batch);
    if (line.batch) {
        line.scale = parser.value(scale);
        line.scaleFromFile = parser.isSet(scaleFromFile);
        line.scaleFromBar = parser.isSet(scaleFromBar);
        line.bar = parser.value(bar);
        line.outputDirectory = parser.value(output);
        line.perPixel = parser.isSet(perPixel);
        line.stretch = parser.isSet(stretch);
        line.files = plainFileNames(positional);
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
            return refuse(QCoreApplication::translate("CommandLine",
                "--name braucht ein Muster, zum Beispiel "
                "'{stem}_Massstab.{ext}'."));
        if (parser.isSet(format)) {
            const std::optional<OutputFormat> known = outputFormatNamed(parser.value(format));
            if (!known)
                return refuse(QCoreApplication::translate(
                    "CommandLine", "--format kennt bmp, jpg, png und tif, nicht \"%1\".")
                                  .arg(parser.value(format)));
            line.format = outputExtension(*known);
        }
        if (parser.isSet(quality)) {
            bool number = false;
            line.jpegQuality = parser.value(quality).toInt(&number);
            if (!number || line.jpegQuality < 1 || line.jpegQuality > 100)
                return refuse(QCoreApplication::translate(
                    "CommandLine", "--quality braucht eine ganze Zahl von 1 bis 100."));
            if (line.format != QLatin1String("jpg"))
                return refuse(QCoreApplication::translate(
                    "CommandLine", "--quality gilt nur mit --format jpg."));
        }
        if (parser.isSet(barStyle) && line.barStyleFile.isEmpty())
            return refuse(
                QCoreApplication::translate("CommandLine", "--bar-style braucht eine Datei."));
        if (line.perPixel && line.stretch) {
            line.finished = true;
            line.exitCode = 2;
            line.output = QCoreApplication::translate(
                "CommandLine", "--per-pixel und --stretch schließen einander aus.\n");
            return line;
        }
        if (parser.isSet(scale) && line.scaleFromFile) {
            line.finished = true;
            line.exitCode = 2;
            line.output = QCoreApplication::translate(
                "CommandLine", "--scale und --scale-from-file schließen einander aus.\n");
            return line;
        }
        if (line.scaleFromBar && (parser.isSet(scale) || line.scaleFromFile))
            return refuse(QCoreApplication::translate(
                "CommandLine", "--scale-from-bar schließt --scale und --scale-from-file aus."));
        if ((!parser.isSet(scale) && !line.scaleFromFile && !line.scaleFromBar)
            || !parser.isSet(bar) || positional.isEmpty()) {
            line.finished = true;
            line.exitCode = 2;
            line.output = QCoreApplication::translate("CommandLine",
                "--batch braucht --scale NAME (oder --scale-from-file), "
                "--bar LÄNGE und mindestens eine Bilddatei.\n");
        }
        return line;
    }
    if (positional.size() > 1 || parser.isSet(scale) || parser.isSet(scaleFromFile)
        || parser.isSet(scaleFromBar) || parser.isSet(bar) || parser.isSet(output)
        || parser.isSet(perPixel) || parser.isSet(stretch) || parser.isSet(name)
        || parser.isSet(format) || parser.isSet(quality) || parser.isSet(overwrite)
        || parser.isSet(barStyle)) {
        line.finished = true;
        line.exitCode = 2;
        line.output = QCoreApplication::translate("CommandLine",
            "Ohne --batch wird höchstens ein Bild geöffnet; "
            "--scale, --scale-from-file, --bar, --output, --per-pixel, "
            "--stretch und die Optionen der Ergebnisse gelten nur mit "
            "--batch.\n");
        return line;
    }
    line.image = plainFileNames(positional).value(0);
    return line;
}

Language chooseLanguage(const QStringList& arguments, const QStringList& systemUiLanguages)
{
    std::optional<Language> asked;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString value;
        if (arguments[i] == QLatin1String("--language") && i + 1 < arguments.size())
            value = arguments[++i];
        else if (arguments[i].startsWith(QLatin1String("--language=")))
            value = arguments[i].mid(11);
        else if (arguments[i] == QLatin1String("--"))
            break;
        else
            continue;
        if (value == QLatin1String("de"))
            asked = Language::German;
        else if (value == QLatin1String("en"))
            asked = Language::English;
    }
    if (asked)
        return *asked;
    // "en", "en-US", "en_GB"; the C locale names itself "C".
    const QString first = systemUiLanguages.value(0);
    if (first == QLatin1String("en") || first.startsWith(QLatin1String("en-"))
        || first.startsWith(QLatin1String("en_")))
        return Language::English;
    return Language::German;
}

QList<QTranslator*> installTranslations(QCoreApplication& application, Language language)
{
    if (language == Language::German) {
        QTranslator* qt = installGermanQtTranslation(application);
        return qt ? QList<QTranslator*> { qt } : QList<QTranslator*> {};
    }
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/i18n/mensorix_en.qm"))) {
        delete translator;
        return {};
    }
    QCoreApplication::installTranslator(translator);
    return { translator };
}

QTranslator* installGermanQtTranslation(QCoreApplication& application, const QString& directory)
{
    // installTranslator() does not take ownership, and the translator has to live as long as it is
    // installed, so the application is its parent.
    auto* translator = new QTranslator(&application);
    const QString from
        = directory.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : directory;
    // The locale is fixed, whatever the system's language. Names are tried from the longer to the
    // shorter, so qtbase_de.qm is found where there is no file for de_DE.
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
            QStringLiteral("_"), from)) {
        // Deleted at once, as it would otherwise stay unused with the application until the end;
        // the null result tells the caller that Qt's own texts stay untranslated.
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
    // The zero timer fires only when the event loop runs, so this returns before the image is
    // opened. The path is captured by copy because the caller's string may be gone by then, and
    // the window as context drops the call if it is destroyed first.
    QTimer::singleShot(0, &window, [&window, image] { window.openImageFromFile(image); });
}

} // namespace mensorix
