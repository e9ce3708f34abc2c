#pragma once

#include "files/tiffcalibration.h"
#include "recognition/scalebarrecognition.h"

#include <QPoint>
#include <QString>
#include <optional>

namespace mensorix {

class Session;

// Row 1 becomes a measured reference from start to end in the picture's
// pixels, awaiting its real length as a reference drawn with the mouse does;
// the other measurements stay.
void placeReferenceAlong(Session& session, QPoint start, QPoint end);

// What the calibration dialog proposes for a label read beside a bar: its
// value in the user's number format and its unit.
struct ProposedCalibration {
    QString length;
    QString unit;
};
ProposedCalibration proposedCalibration(const Session& session, const ScaleLabel& label);

// The size of a pixel that a bar with a readable label states: the label's
// value over the bar's length in pixels; none without a label.
std::optional<FilePixelSize> barPixelSize(const FoundScaleBar& found);

} // namespace mensorix
