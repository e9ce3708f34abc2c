#pragma once

#include <QStringList>

namespace mensorix {

// The values of the settings file; the defaults are the controls' initial values.
struct Settings {
    bool showReference = true;
    int lineWidth = 2;
    bool whiteLabelBackground = true;
    bool openSavedImage = true;
    bool openSavedReport = true;
    // Index into the sorted scale name list; -1 or any index outside it selects nothing.
    int scaleIndex = -1;
    // Colour value as in colortext.h: red in the low byte.
    quint32 measurementColor = 0;

    bool operator==(const Settings&) const = default;
};

// The 14 lines of the settings file: a fixed label, then its value, seven times.
QStringList settingsToLines(const Settings& settings);

// Reads the value lines 1, 3, ..., 13; the labels are ignored. A missing or
// unreadable value keeps its initial value and adds one text to problems (if
// given) that names the line counted from 1; the other values still apply.
Settings settingsFromLines(const QStringList& lines, QStringList* problems = nullptr);

} // namespace mensorix
