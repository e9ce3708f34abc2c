#include "session/tracingoptionsfile.h"

#include "files/textfile.h"
#include "model/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>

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
    return "Toleranz=" + QByteArray::number(options.tolerance, 'g', 15) + "\nModus="
        + wandModeName(options.mode) + "\nGlaetten=" + (options.smooth ? "an" : "aus") + '\n';
}

TracingOptions tracingOptionsFromText(const QByteArray& text, QStringList* problems)
{
    TracingOptions options;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QByteArray line = lines[n].trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = equals < 0 ? QByteArray() : line.mid(equals + 1).trimmed();
        bool known = false;
        if (key == "Toleranz") {
            const double tolerance = value.toDouble(&known);
            known = known && tolerance >= 0 && tolerance <= kLargestTolerance;
            if (known)
                options.tolerance = tolerance;
        } else if (key == "Modus") {
            for (const WandMode mode : kModes) {
                if (value == wandModeName(mode)) {
                    options.mode = mode;
                    known = true;
                }
            }
        } else if (key == "Glaetten") {
            known = value == "an" || value == "aus";
            if (known)
                options.smooth = value == "an";
        }
        if (!known && problems)
            problems->append(
                QCoreApplication::translate("TracingOptionsFile", "Zeile %1: \"%2\" ist unbekannt")
                    .arg(n + 1)
                    .arg(QString::fromUtf8(line)));
    }
    return options;
}

TracingOptions readTracingOptions(const QString& path, QStringList* problems)
{
    if (!QFile::exists(path))
        return {};
    try {
        QStringList lineProblems;
        const TracingOptions options = tracingOptionsFromText(readFileBytes(path), &lineProblems);
        if (!lineProblems.isEmpty() && problems)
            problems->append(QCoreApplication::translate("TracingOptionsFile",
                "Die Datei des Zauberstabs \"%1\" konnte nicht vollständig gelesen werden; für "
                "diese Zeilen gilt, was bisher galt:\n%2")
                                 .arg(QDir::toNativeSeparators(path), lineProblems.join(u'\n')));
        return options;
    } catch (const FileError& error) {
        if (problems)
            problems->append(error.message());
        return {};
    }
}

void writeTracingOptions(const QString& path, const TracingOptions& options)
{
    writeFileBytes(path, tracingOptionsText(options));
}

} // namespace mensorix
