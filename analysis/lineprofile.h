// Grey values sampled along a line as ImageJ's profile samples them:
// bilinear between pixel centres at whole coordinates.
#pragma once

#include "analysis/samples.h"

#include <QPointF>
#include <vector>

namespace mensorix {

// One sample a pixel along the line, both ends included.
std::vector<double> straightLineProfile(const PictureSamples& samples, QPointF start, QPointF end);
// Along a line of several points, walking in hundredths of a pixel and
// taking a sample each time a pixel has been covered.
std::vector<double> polylineProfile(
    const PictureSamples& samples, const std::vector<QPointF>& points);

double interpolatedValue(const PictureSamples& samples, double x, double y);

} // namespace mensorix
