#pragma once

#include "model/tracingoptions.h"

#include <QImage>
#include <QPoint>
#include <QPolygon>

namespace mensorix {

struct WandOptions {
    // Pixels within this distance of the clicked pixel's value belong to the
    // object; 0-255 for 8-bit and RGB, raw units for 16-bit.
    double tolerance = 0;
    WandMode mode = WandMode::Legacy;
    // At a tolerance above 0, RGB pixels are compared by their grey value, the
    // mean of the channels, or with ImageJ's "Weighted RGB Conversions" (0.299,
    // 0.587, 0.114) when set. At tolerance 0 the colour must match exactly.
    bool weightedRgb = false;
};

// The outline of the object under `start`, vertex for vertex what ImageJ 1.53t's
// doWand(x, y, tolerance, mode) gives on the same picture: the corners of the
// traced boundary in picture pixels, a vertex (x, y) being the top left corner of
// pixel (x, y), walked clockwise on the screen from the object's boundary right of
// the start, holes not excluded. Empty for a start outside the picture.
//
// The picture is read as it is given: QImage::Format_Grayscale8 by its bytes,
// Format_Grayscale16 by its raw samples, Format_RGB32 and Format_ARGB32 by their
// colour (alpha ignored); other formats are converted to Format_RGB32 first, at
// the cost of a copy of the whole picture. A grey picture given as RGB32 with
// equal channels traces as its 8-bit original does. The picture shown on screen
// is not the data of a 16-bit file (that is stretched to 8 bits for display):
// the wand must be given the raw Format_Grayscale16 picture to trace in raw units.
//
// The cost follows the outline, not the picture: the wand reads the row from the
// start to the object's border and then walks the boundary.
QPolygon traceWand(const QImage& picture, QPoint start, const WandOptions& options);

// ImageJ's Wand.autoOutline(x, y, lower, upper, mode), which doWand uses on a
// thresholded picture: the object is the pixels with values in [lower, upper];
// a start outside the range traces the first such object to its right (empty
// if none). RGB pixels are compared by their 24-bit colour value, as ImageJ does.
QPolygon traceWandRange(
    const QImage& picture, QPoint start, double lower, double upper, WandMode mode);

} // namespace mensorix
