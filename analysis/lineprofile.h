// Grey values sampled along a line as ImageJ's profile samples them:
// bilinear between pixel centres at whole coordinates.
#pragma once

#include "analysis/samples.h"
#include "analysis/selection.h"

#include <QPointF>
#include <QString>
#include <vector>

namespace mensorix {

// One sample a pixel along the line, both ends included.
std::vector<double> straightLineProfile(const PictureSamples& samples, QPointF start, QPointF end);
// Along a line of several points, walking in hundredths of a pixel and
// taking a sample each time a pixel has been covered.
std::vector<double> polylineProfile(
    const PictureSamples& samples, const std::vector<QPointF>& points);

double interpolatedValue(const PictureSamples& samples, double x, double y);

// What ImageJ's Plot Profile plots for a line: its samples against their
// distance from the start, a pixel's size apart.
struct LineProfile {
    std::vector<double> distances;
    std::vector<double> values;
    // Of the distances: "px" without a calibration.
    QString unit;
};

// Along a straight line or a polyline (a polyline of two points is sampled
// as ImageJ samples polylines); pixels are square. Nothing for other kinds.
LineProfile lineProfile(
    const PictureSamples& samples, const Selection& line, double pixelSize, const QString& unit);

} // namespace mensorix
