// Grey-value statistics over the pixels of a mask, or over a line's samples.
#pragma once

#include "analysis/samples.h"
#include "analysis/selection.h"

#include <vector>

namespace mensorix {

struct GreyStatistics {
    long pixelCount = 0;
    double mean = 0;
    double stdDev = 0;
    double mode = 0;
    double min = 0;
    double max = 0;
    double median = 0;
    double skewness = 0;
    double kurtosis = 0;
    double xCenterOfMass = 0; // pixels
    double yCenterOfMass = 0;
};

// Over the mask's pixels: histogram statistics with whole-number bins (RGB
// by its rounded channel mean), moments and centre of mass from the values.
GreyStatistics regionStatistics(const PictureSamples& samples, const RegionMask& mask);

// Over samples taken along a line, kept in single precision: mode from 256
// bins between minimum and maximum, median from the sorted samples; no
// moments and no centre of mass.
GreyStatistics sampleStatistics(const std::vector<double>& samples);

} // namespace mensorix
