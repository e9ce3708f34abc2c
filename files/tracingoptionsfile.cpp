#include "files/tracingoptionsfile.h"

#include "files/keyvaluefile.h"
#include "files/textfile.h"

#include <QCoreApplication>

namespace mensorix {

namespace {

constexpr WandMode kModes[]
    = { WandMode::FourConnected, WandMode::EightConnected, WandMode::Legacy };

// Tolerances beyond the largest 16-bit sample select no more.
constexpr double kLargestTolerance = 65535;

} // namespace

const char* wandModeName(WandMode mode)
{
    switch (mode) {
    case WandMode::FourConnected:
        return "4er-Nachbarschaft";
    case WandMode::EightConnected:
        return "8er-Nachbarschaft";
    case WandMode::Legacy:
        break;
    }
    return "Legacy";
}

QByteArray tracingOptionsText(const TracingOptions& options)
{
    return keyValueText({ { "Toleranz", QByteArray::number(options.tolerance, 'g', 15) },
        { "Modus", wandModeName(options.mode) }, { "Glaetten", options.smooth ? "an" : "aus" } });
}

namespace {

KeyValueReader optionsReader(TracingOptions& options)
{
    return [&options](const QByteArray& key, const QByteArray& value) {
        if (key == "Toleranz") {
            bool known = false;
            const double tolerance = value.toDouble(&known);
            known = known && tolerance >= 0 && tolerance <= kLargestTolerance;
            if (known)
                options.tolerance = tolerance;
            return known;
        }
        if (key == "Modus") {
            for (const WandMode mode : kModes) {
                if (value == wandModeName(mode)) {
                    options.mode = mode;
                    return true;
                }
            }
            return false;
        }
        if (key == "Glaetten") {
            const bool known = value == "an" || value == "aus";
            if (known)
                options.smooth = value == "an";
            return known;
        }
        return false;
    };
}

} // namespace

TracingOptions tracingOptionsFromText(const QByteArray& text, QStringList* problems)
{
    TracingOptions options;
    readKeyValueText(text, optionsReader(options), problems);
    return options;
}

TracingOptions readTracingOptions(const QString& path, QStringList* problems)
{
    TracingOptions options;
    readKeyValueFile(path, optionsReader(options), problems,
        QCoreApplication::translate("TracingOptionsFile",
            "Die Datei des Zauberstabs \"%1\" konnte nicht vollständig gelesen werden; für "
            "diese Zeilen gilt, was bisher galt:\n%2"));
    return options;
}

void writeTracingOptions(const QString& path, const TracingOptions& options)
{
    writeFileBytes(path, tracingOptionsText(options));
}

} // namespace mensorix
