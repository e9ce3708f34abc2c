#include "analysis/regionstatistics.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace mensorix {

namespace {

double standardDeviation(double n, double sum, double sum2)
{
    if (n <= 0.0)
        return 0.0;
    const double variance = (n * sum2 - sum * sum) / n;
    return variance > 0.0 ? std::sqrt(variance / (n - 1.0)) : 0.0;
}

// The first bin where the running count passes half the pixels.
double histogramMedian(const std::vector<long>& histogram, long pixelCount)
{
    if (pixelCount == 0)
        return std::nan("");
    const int last = int(histogram.size()) - 1;
    double sum = 0;
    int i = -1;
    const double halfCount = double(pixelCount) / 2.0;
    do {
        sum += double(histogram[std::size_t(++i)]);
    } while (sum <= halfCount && i < last);
    return i;
}

// The sums of the values' powers and of the positions they weigh.
struct MomentSums {
    double sum1 = 0, sum2 = 0, sum3 = 0, sum4 = 0, xsum = 0, ysum = 0;
};

// One pass over the mask: the histogram of the binned values and the moment
// sums of the values, each summed in the order of the pixels. Sample gives a
// pixel's bin and value.
template <typename Sample>
void scanRegion(const PictureSamples& samples, const RegionMask& mask, std::vector<long>& histogram,
    MomentSums& sums, Sample sample)
{
    // 8-bit values get the smallest double added, so that a black region
    // still has a centre of mass.
    const double offset
        = samples.depth() == SampleDepth::Grey8 ? std::numeric_limits<double>::denorm_min() : 0.0;
    const QRect& r = mask.bounds;
    const std::uint8_t* inside = mask.inside.data();
    for (int y = r.top(); y < r.top() + r.height(); ++y) {
        const uchar* line = samples.line(y);
        for (int x = r.left(); x < r.left() + r.width(); ++x, ++inside) {
            if (!*inside)
                continue;
            const auto [bin, value] = sample(line, x);
            ++histogram[std::size_t(bin)];
            const double v = double(value) + offset;
            const double v2 = v * v;
            sums.sum1 += v;
            sums.sum2 += v2;
            sums.sum3 += v * v2;
            sums.sum4 += v2 * v2;
            sums.xsum += x * v;
            sums.ysum += y * v;
        }
    }
}

void scanRegion(const PictureSamples& samples, const RegionMask& mask, std::vector<long>& histogram,
    MomentSums& sums)
{
    switch (samples.depth()) {
    case SampleDepth::Grey8:
        scanRegion(samples, mask, histogram, sums,
            [](const uchar* line, int x) { return std::pair(int(line[x]), float(line[x])); });
        break;
    case SampleDepth::Grey16:
        scanRegion(samples, mask, histogram, sums, [](const uchar* line, int x) {
            const quint16 v = reinterpret_cast<const quint16*>(line)[x];
            return std::pair(int(v), float(v));
        });
        break;
    case SampleDepth::Rgb:
        scanRegion(samples, mask, histogram, sums, [&samples](const uchar* line, int x) {
            return std::pair(samples.binnedIn(line, x), samples.valueIn(line, x));
        });
        break;
    }
}

void addMoments(GreyStatistics& stats, const MomentSums& s)
{
    const double n = double(stats.pixelCount);
    const double mean = stats.mean;
    const double mean2 = mean * mean;
    const double variance = s.sum2 / n - mean2;
    const double deviation = std::sqrt(variance);
    stats.skewness
        = ((s.sum3 - 3.0 * mean * s.sum2) / n + 2.0 * mean * mean2) / (variance * deviation);
    stats.kurtosis
        = (((s.sum4 - 4.0 * mean * s.sum3 + 6.0 * mean2 * s.sum2) / n - 3.0 * mean2 * mean2)
                / (variance * variance)
            - 3.0);
    stats.xCenterOfMass = s.xsum / s.sum1 + 0.5;
    stats.yCenterOfMass = s.ysum / s.sum1 + 0.5;
}

} // namespace

GreyStatistics regionStatistics(const PictureSamples& samples, const RegionMask& mask)
{
    const bool wide = samples.depth() == SampleDepth::Grey16;
    std::vector<long> histogram(wide ? 65536 : 256, 0);
    MomentSums sums;
    scanRegion(samples, mask, histogram, sums);

    GreyStatistics stats;
    const int bins = int(histogram.size());
    int min = 0;
    while (histogram[std::size_t(min)] == 0 && min < bins - 1)
        ++min;
    int max = bins - 1;
    while (histogram[std::size_t(max)] == 0 && max > 0)
        --max;
    // 16-bit sums run from the smallest to the largest value, 8-bit ones over
    // every bin; the same terms, kept apart for the same rounding.
    const int first = wide ? min : 0;
    const int last = wide ? max : bins - 1;
    double sum = 0, sum2 = 0;
    long maxCount = 0;
    int mode = 0;
    for (int i = first; i <= last; ++i) {
        const long count = histogram[std::size_t(i)];
        stats.pixelCount += count;
        const double value = i;
        sum += value * double(count);
        sum2 += (value * value) * double(count);
        if (count > maxCount) {
            maxCount = count;
            mode = i;
        }
    }
    stats.mean = sum / double(stats.pixelCount);
    stats.stdDev = standardDeviation(double(stats.pixelCount), sum, sum2);
    stats.mode = mode;
    if (stats.pixelCount == 0 && !wide) {
        stats.min = stats.max = std::nan("");
    } else {
        stats.min = min;
        stats.max = max;
    }
    stats.median = histogramMedian(histogram, stats.pixelCount);
    addMoments(stats, sums);
    return stats;
}

GreyStatistics sampleStatistics(const std::vector<double>& input)
{
    // Samples off the picture's edge are NaN and not counted.
    std::vector<float> values;
    for (double v : input)
        if (!std::isnan(v))
            values.push_back(float(v));
    GreyStatistics stats;
    double min = DBL_MAX, max = -DBL_MAX;
    for (float v : values) {
        min = std::min(min, double(v));
        max = std::max(max, double(v));
    }
    stats.min = min;
    stats.max = max;
    constexpr int bins = 256;
    const double binSize = (max - min) / bins;
    const double scale = bins / (max - min);
    std::vector<long> histogram(bins, 0);
    double sum = 0, sum2 = 0;
    for (float f : values) {
        const double v = f;
        ++stats.pixelCount;
        sum += v;
        sum2 += v * v;
        // All samples equal: infinity times zero, which Java turns into bin 0.
        const double position = scale * (v - min);
        int index = std::isnan(position) ? 0 : int(std::min(position, double(bins)));
        if (index >= bins)
            index = bins - 1;
        ++histogram[std::size_t(index)];
    }
    stats.mean = sum / double(stats.pixelCount);
    stats.stdDev = standardDeviation(double(stats.pixelCount), sum, sum2);
    long maxCount = 0;
    int mode = 0;
    for (int i = 0; i < bins; ++i) {
        if (histogram[std::size_t(i)] > maxCount) {
            maxCount = histogram[std::size_t(i)];
            mode = i;
        }
    }
    stats.mode = min + mode * binSize;
    if (binSize != 1.0)
        stats.mode += binSize / 2.0;
    if (values.empty()) {
        stats.median = std::nan("");
    } else {
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        stats.median = values.size() % 2 == 0 ? double((values[middle - 1] + values[middle]) / 2.0f)
                                              : double(values[middle]);
    }
    return stats;
}

} // namespace mensorix
