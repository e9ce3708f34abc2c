#pragma once

#include <QString>
#include <optional>

namespace mensorix {

// The value and unit a scale bar's label states, such as 10 µm.
struct ScaleLabel {
    double value = 0;
    // One of nm, µm, mm, cm, m, Å, pm.
    QString unit;
};

// What the label's marks show of its unit's first letter, whatever the
// recogniser read: µ and p hang below the line, and only p closes a bowl.
struct LabelShape {
    bool hangingLetter = false;
    bool hangingLetterClosed = false;
    // The width of the line's last letter but one over that of its last, an
    // m: about 1 for mm, 0.57 to 0.85 for nm by font. 0 when not measured.
    double lastLettersWidthRatio = 0;
    // How many marks of the line are at least half as high as it: its digits
    // and the letters of its unit, not points. 0 when not counted.
    int tallMarks = 0;
    // The width of the line's last letter over its height: an m is at most
    // half again as wide as high. 0 when not measured.
    double lastLetterAspect = 0;
};

// Reads a label's text as a character recogniser gives it. The English model
// knows no µ: it reads the micro sign as u, p or y, or leaves it out, or takes
// it for an m or an n. So "um" and "ym" mean µm, and where an open letter hangs
// below the line, "m", "mm" and "nm" mean µm; "pm" means µm unless the hanging letter
// closes a bowl as a p does. Returns nothing when the text holds no number
// followed by a unit.
std::optional<ScaleLabel> parseScaleLabel(const QString& text, LabelShape shape = {});

// Whether a value is one that scale bars are drawn for: 1, 2, 2.5 or 5 times
// a power of ten. A 900 or 290 is far more often a misread 500 or 200, a 3 a
// misread 5.
bool isRoundScaleValue(double value);

} // namespace mensorix
