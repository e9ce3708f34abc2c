// The ellipse with the same area and second moments as a mask.
#pragma once

#include "analysis/selection.h"

namespace mensorix {

struct EllipseFit {
    double major = 0; // pixels
    double minor = 0;
    double angle = 0; // degrees, 0 to 180, counter-clockwise on screen
    double xCenter = 0; // pixels, the mask's centroid
    double yCenter = 0;
};

EllipseFit fitEllipse(const RegionMask& mask);

} // namespace mensorix
