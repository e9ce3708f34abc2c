#include "analysis/ellipsefit.h"

#include <cmath>
#include <numbers>

namespace mensorix {

EllipseFit fitEllipse(const RegionMask& mask)
{
    // ImageJ's constant, not π/2 to full precision.
    constexpr double halfPi = 1.5707963267949;
    const int width = mask.bounds.width();
    const int height = mask.bounds.height();
    double xsum = 0, ysum = 0, x2sum = 0, y2sum = 0, xysum = 0;
    int bitCount = 0;
    for (int y = 0; y < height; ++y) {
        int lineCount = 0;
        int lineXSum = 0;
        const std::uint8_t* row = mask.inside.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            if (row[x] != 0) {
                ++lineCount;
                lineXSum += x;
                x2sum += x * x;
            }
        }
        xsum += lineXSum;
        ysum += lineCount * y;
        xysum += double(lineXSum) * double(y);
        y2sum += double(y) * double(y) * lineCount;
        bitCount += lineCount;
    }
    EllipseFit fit;
    double xm = 0, ym = 0, u20 = 0, u02 = 0, u11 = 0;
    if (bitCount != 0) {
        // A pixel is a square, not a point: its own second moment is 1/12.
        x2sum += 0.08333333 * bitCount;
        y2sum += 0.08333333 * bitCount;
        const double n = bitCount;
        const double x1 = xsum / n, y1 = ysum / n;
        xm = x1;
        ym = y1;
        u20 = x2sum / n - x1 * x1;
        u02 = y2sum / n - y1 * y1;
        u11 = xysum / n - x1 * y1;
    }
    double m4 = 4.0 * std::abs(u02 * u20 - u11 * u11);
    if (m4 < 0.000001)
        m4 = 0.000001;
    double a11 = u02 / m4;
    const double a12 = u11 / m4;
    double a22 = u20 / m4;
    double tmp = a11 - a22;
    if (tmp == 0.0)
        tmp = 0.000001;
    double theta = 0.5 * std::atan(2.0 * a12 / tmp);
    if (theta < 0.0)
        theta += halfPi;
    if (a12 > 0.0) {
        theta += halfPi;
    } else if (a12 == 0.0) {
        if (a22 > a11) {
            theta = 0.0;
            std::swap(a11, a22);
        } else if (a11 != a22) {
            theta = halfPi;
        }
    }
    tmp = std::sin(theta);
    if (tmp == 0.0)
        tmp = 0.000001;
    const double z = a12 * std::cos(theta) / tmp;
    double major = std::sqrt(1.0 / std::abs(a22 + z));
    double minor = std::sqrt(1.0 / std::abs(a11 - z));
    const double scale = std::sqrt(bitCount / (std::numbers::pi * major * minor));
    major = major * scale * 2.0;
    minor = minor * scale * 2.0;
    double angle = 180.0 * theta / std::numbers::pi;
    if (angle == 180.0)
        angle = 0.0;
    if (major < minor)
        std::swap(major, minor);
    fit.major = major;
    fit.minor = minor;
    fit.angle = angle;
    fit.xCenter = mask.bounds.left() + xm + 0.5;
    fit.yCenter = mask.bounds.top() + ym + 0.5;
    return fit;
}

} // namespace mensorix
