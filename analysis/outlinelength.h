// The perimeter of outlines and the length of lines, each kind as ImageJ
// defines it.
#pragma once

#include "analysis/selection.h"

namespace mensorix {

// Polygons with only axis-parallel edges and traced outlines count straight
// runs as 1 and corners as √2 per pixel; freehand outlines and lines of
// more than two points are smoothed by a three-point running mean first.
double selectionLength(const Selection& selection, double pixelSize);

} // namespace mensorix
