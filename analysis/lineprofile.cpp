#include "analysis/lineprofile.h"

#include <cmath>

namespace mensorix {

namespace {

double edgeValue(const PictureSamples& samples, int x, int y)
{
    x = std::clamp(x, 0, samples.width() - 1);
    y = std::clamp(y, 0, samples.height() - 1);
    return samples.value(x, y);
}

double bilinear(double x, double y, const auto& valueAt)
{
    const int xbase = int(x);
    const int ybase = int(y);
    const double xFraction = std::max(x - xbase, 0.0);
    const double yFraction = std::max(y - ybase, 0.0);
    const double lowerLeft = valueAt(xbase, ybase);
    const double lowerRight = valueAt(xbase + 1, ybase);
    const double upperRight = valueAt(xbase + 1, ybase + 1);
    const double upperLeft = valueAt(xbase, ybase + 1);
    const double upperAverage = upperLeft + xFraction * (upperRight - upperLeft);
    const double lowerAverage = lowerLeft + xFraction * (lowerRight - lowerLeft);
    return lowerAverage + yFraction * (upperAverage - lowerAverage);
}

} // namespace

double interpolatedValue(const PictureSamples& samples, double x, double y)
{
    // A line of coincident points walks by NaN steps.
    if (std::isnan(x) || std::isnan(y))
        return std::nan("");
    const int width = samples.width();
    const int height = samples.height();
    if (x < 0.0 || x >= width - 1.0 || y < 0.0 || y >= height - 1.0) {
        if (x < -1.0 || x >= width || y < -1.0 || y >= height)
            return 0.0;
        return bilinear(x, y, [&](int px, int py) { return edgeValue(samples, px, py); });
    }
    return bilinear(x, y, [&](int px, int py) { return double(samples.value(px, py)); });
}

std::vector<double> straightLineProfile(const PictureSamples& samples, QPointF start, QPointF end)
{
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    int n = int(std::lround(std::sqrt(dx * dx + dy * dy)));
    const double xinc = n > 0 ? dx / n : 0;
    const double yinc = n > 0 ? dy / n : 0;
    // A line across the whole picture has no sample beyond its end.
    if (!((xinc == 0 && n == samples.height()) || (yinc == 0 && n == samples.width())))
        ++n;
    std::vector<double> profile(static_cast<std::size_t>(n));
    double rx = start.x(), ry = start.y();
    for (int i = 0; i < n; ++i) {
        profile[std::size_t(i)] = interpolatedValue(samples, rx, ry);
        rx += xinc;
        ry += yinc;
    }
    return profile;
}

std::vector<double> polylineProfile(
    const PictureSamples& samples, const std::vector<QPointF>& points)
{
    std::vector<double> profile;
    const std::size_t n = points.size();
    if (n == 0)
        return profile;
    // ImageJ keeps the points in single precision.
    const auto fx = [&](std::size_t i) { return double(float(points[i].x())); };
    const auto fy = [&](std::size_t i) { return double(float(points[i].y())); };
    constexpr double inc = 0.01;
    double lastx = 0.0, lasty = 0.0;
    double x2 = fx(0), y2 = fy(0);
    for (std::size_t i = 1; i < n; ++i) {
        const double x1 = x2, y1 = y2;
        double x = x1, y = y1;
        x2 = fx(i);
        y2 = fy(i);
        double dx = x2 - x1;
        double dy = y2 - y1;
        const double distance = std::sqrt(dx * dx + dy * dy);
        const double xinc = dx * inc / distance;
        const double yinc = dy * inc / distance;
        int steps = int(distance / inc);
        if (n == 2)
            ++steps;
        do {
            dx = x - lastx;
            dy = y - lasty;
            if (std::sqrt(dx * dx + dy * dy) >= 1.0 - inc / 2.0) {
                profile.push_back(interpolatedValue(samples, x, y));
                lastx = x;
                lasty = y;
            }
            x += xinc;
            y += yinc;
        } while (--steps > 0);
    }
    return profile;
}

LineProfile lineProfile(
    const PictureSamples& samples, const Selection& line, double pixelSize, const QString& unit)
{
    LineProfile profile;
    profile.unit = unit;
    const std::vector<QPointF>& points = line.points;
    if (line.kind == SelectionKind::StraightLine && points.size() == 2)
        profile.values = straightLineProfile(samples, points[0], points[1]);
    else if (line.kind == SelectionKind::Polyline && points.size() >= 2)
        profile.values = polylineProfile(samples, points);
    profile.distances.reserve(profile.values.size());
    for (std::size_t i = 0; i < profile.values.size(); ++i)
        profile.distances.push_back(double(i) * pixelSize);
    return profile;
}

} // namespace mensorix
