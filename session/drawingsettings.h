#pragma once

#include "model/scalebarstyle.h"
#include "render/canvas.h"

#include <QFont>

namespace mensorix {

// How the measurements are drawn, as the settings page and the font dialogs
// set it: one value of the session that every pass reads.
struct DrawingSettings {
    int lineWidth = 2;
    bool showReference = true;
    bool whiteLabelBackground = true;
    // The labels' font, and that of the text labels.
    QFont defaultLabelFont = canvasDefaultFont();
    QFont textLabelFont = canvasDefaultFont();
    ScaleBarStyle scaleBarStyle;

    bool operator==(const DrawingSettings&) const = default;
};

} // namespace mensorix
