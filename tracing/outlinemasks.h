#pragma once

#include "tracing/wand.h"

#include <QImage>
#include <QPolygon>
#include <QRect>
#include <vector>

namespace mensorix {

// Joining and cutting traced outlines through the pixels they enclose, as a
// Shift or Alt click of the wand does. Outlines are in picture pixels with
// their vertices on pixel corners, as the wand gives them; pixel (x, y) lies
// inside when its centre (x + 0.5, y + 0.5) does (even-odd rule), so that a
// traced outline encloses exactly the pixels it was traced round.

// The pixels inside the outline, 255 inside and 0 outside, on a grey picture
// of the area's size whose top left is the area's.
QImage outlineMask(const QPolygon& outline, const QRect& area);

// The outline of what both enclose, traced as the wand traces in mode; the
// first as it is when the second adds nothing to it; empty when they make no
// one object (neither overlaps nor touches the other).
QPolygon joinedOutline(const QPolygon& first, const QPolygon& second, WandMode mode);

// What the first encloses outside the second, as outlines traced in mode, the
// largest first; none when nothing is left. Pieces inside holes of a larger
// piece belong to it: an outline has no holes.
std::vector<QPolygon> outlinesWithout(const QPolygon& first, const QPolygon& second, WandMode mode);

} // namespace mensorix
