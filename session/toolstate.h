#pragma once

#include <QPoint>

namespace mensorix {

// What the measuring tools remember between presses, moves and releases; the
// rest of their state is read from the measurement table.
struct ToolState {
    // A start point is placed and a rubber-band line follows the pointer.
    bool segmentOpen = false;
    // A polygonal or round area is being built and its kind is written.
    bool areaOpen = false;
    // A mouse button is held on the image.
    bool buttonHeld = false;
    // Display coordinates: the point the next press stores as a segment's end.
    QPoint currentEnd;
    // Display coordinates: where the rubber-band line on screen ends.
    QPoint lastDrawnEnd;
    // Pen position on the image control's own canvas while an outline is traced.
    QPoint tracePosition;
};

} // namespace mensorix
