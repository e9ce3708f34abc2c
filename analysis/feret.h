// The convex hull of a selection and its Feret diameters.
#pragma once

#include <QPointF>
#include <vector>

namespace mensorix {

// The hull's corners counter-clockwise on screen (y down), starting at the
// uppermost, leftmost point; collinear points left out. Coordinates are
// single precision, as ImageJ keeps them.
std::vector<QPointF> convexHull(const std::vector<QPointF>& points);

struct FeretValues {
    double diameter = 0; // calibrated
    double angle = 0; // degrees, 0 to 180
    double minimum = 0; // calibrated caliper width
    double startX = 0; // picture pixels: the left end of the diameter
    double startY = 0;
};

// Over the hull's corners; no corners give zeros.
FeretValues feretValues(const std::vector<QPointF>& hull, double pixelSize);

// The area of the hull with its corners rounded to whole pixels.
double roundedHullArea(const std::vector<QPointF>& hull);

} // namespace mensorix
