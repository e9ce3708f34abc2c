#include "files/settingsfile.h"

#include "files/colortext.h"
#include "model/errors.h"
#include "model/numbertext.h"

#include <QCoreApplication>
#include <algorithm>

namespace mensorix {

namespace {

const QString kShowReferenceLabel = QStringLiteral("Referenzstrecke anzeigen?");
const QString kLineWidthLabel = QStringLiteral("Linienstärke:");
const QString kWhiteLabelBackgroundLabel = QStringLiteral("Schrift weiß unterlegen?");
const QString kOpenSavedImageLabel = QStringLiteral("Messbilddatei nach speichern öffnen?");
const QString kOpenSavedReportLabel = QStringLiteral("Messwertdatei nach speichern anzeigen?");
const QString kScaleLabel = QStringLiteral("Massstab");
const QString kColorLabel = QStringLiteral("Standardfarbe");

constexpr int kMinLineWidth = 1;
constexpr int kMaxLineWidth = 5;

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Applies one value line; on failure the setting keeps its value and the
// problem names the line as a user counts it.
template <typename Apply>
void applyLine(const QStringList& lines, int index, QStringList* problems, Apply apply)
{
    if (index >= lines.size()) {
        if (problems)
            problems->append(
                QCoreApplication::translate("ProgramFiles", "Zeile %1 fehlt").arg(index + 1));
        return;
    }
    try {
        apply(lines.at(index));
    } catch (const ConversionError& error) {
        if (problems)
            problems->append(QCoreApplication::translate("ProgramFiles", "Zeile %1: %2")
                                 .arg(index + 1)
                                 .arg(error.message()));
    }
}

} // namespace

QStringList settingsToLines(const Settings& settings)
{
    // The position is the format: a pair inserted or moved here shifts the indexes that
    // settingsFromLines() reads.
    return {
        kShowReferenceLabel,
        flagText(settings.showReference),
        kLineWidthLabel,
        NumberTexts::integer(settings.lineWidth),
        kWhiteLabelBackgroundLabel,
        flagText(settings.whiteLabelBackground),
        kOpenSavedImageLabel,
        flagText(settings.openSavedImage),
        kOpenSavedReportLabel,
        flagText(settings.openSavedReport),
        kScaleLabel,
        NumberTexts::integer(settings.scaleIndex),
        kColorLabel,
        colorToText(settings.measurementColor),
    };
}

Settings settingsFromLines(const QStringList& lines, QStringList* problems)
{
    Settings settings;
    // Only the exact text "1" ticks a box; "1 " or "true" untick it.
    const auto flag = [](bool& target) {
        // The capture refers to the setting itself, not to the parameter, so the lambda stays
        // valid after flag() has returned.
        return [&target](const QString& line) { target = line == QLatin1String("1"); };
    };
    applyLine(lines, 1, problems, flag(settings.showReference));
    applyLine(lines, 3, problems, [&](const QString& line) {
        // A number out of range is pulled in without a problem text: 9 becomes 5, 0 becomes 1.
        settings.lineWidth = std::clamp(NumberTexts::toInt(line), kMinLineWidth, kMaxLineWidth);
    });
    applyLine(lines, 5, problems, flag(settings.whiteLabelBackground));
    applyLine(lines, 7, problems, flag(settings.openSavedImage));
    applyLine(lines, 9, problems, flag(settings.openSavedReport));
    applyLine(lines, 11, problems,
        [&](const QString& line) { settings.scaleIndex = NumberTexts::toInt(line); });
    applyLine(lines, 13, problems,
        [&](const QString& line) { settings.measurementColor = colorFromText(line); });
    return settings;
}

} // namespace mensorix
