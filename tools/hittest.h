#pragma once

#include "model/kinds/kindtype.h"
#include "model/measurementlist.h"

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

namespace mensorix {

class MeasurementTable;

// How near the pointer must come to a measurement, in screen pixels, at
// every zoom.
inline constexpr int kGrabTolerance = 6;
// Half the side of a handle's square; the handle is 7 × 7 screen pixels.
inline constexpr int kHandleHalf = 3;

// The measurement's points that can be dragged, in the order of its rows, as
// its kind finds them (EditablePoint, model/kinds/kindtype.h); none for one
// that moves only whole. Throws ConversionError for a coordinate that is no
// number.
std::vector<EditablePoint> editablePoints(
    const MeasurementTable& table, const Measurement& measurement);
// The cells that hold a position of the measurement, for moving it whole.
std::vector<std::pair<int, int>> positionCells(
    const MeasurementTable& table, const Measurement& measurement);

// What a press at a point of the picture would grab.
struct Hit {
    enum Part {
        // One of its points.
        Point,
        // A line, the inside of an area or a label.
        Body,
        // A text label.
        Text,
    };
    // Index into the list's measurements.
    int index = -1;
    int firstRow = 0;
    Part part = Body;
    // Where the point lies on the display, for Point.
    QPoint pointAt;
    bool operator==(const Hit&) const = default;
};

// The measurement under a display position: within tolerance display
// pixels of a point, a line, the inside of an area, a label or a text
// label. Of several, the one drawn last. Only those whose bounds come near
// are looked at closely.
// margins: those of measurementMargins() for the list and style, kept by a
// caller that tests many positions on one revision; else the list's own.
std::optional<Hit> hitMeasurement(const MeasurementList& list, const MeasurementStyle& style,
    double tableToDisplay, QPoint display, int tolerance = kGrabTolerance,
    const std::vector<int>* margins = nullptr);
// How far each measurement of the list draws beyond its bounds, in display
// pixels, for the style.
std::vector<int> measurementMargins(const MeasurementList& list, const MeasurementStyle& style);

// The rectangle of a label on the display.
QRect labelRect(const MeasurementLabel& label, const MeasurementStyle& style, bool afterTextLabel,
    double tableToDisplay);

} // namespace mensorix
