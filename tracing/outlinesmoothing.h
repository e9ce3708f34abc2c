#pragma once

#include <QPolygon>

namespace mensorix {

// A traced outline smoothed as the option "Kontur glätten" asks, an
// interpolation to a vertex distance of 1 pixel: walked in steps of 1 pixel
// along its edges, each step's point the mean of itself and its two
// neighbours, that line walked again in steps of 1 pixel and each point
// rounded to whole pixels (halves to even), repeats dropped. The stairs of a
// traced outline become slopes; an outline of fewer than three vertices stays
// as it is.
QPolygon smoothedOutline(const QPolygon& outline);

} // namespace mensorix
