#include "analysis/measurement.h"

#include "analysis/ellipsefit.h"
#include "analysis/feret.h"
#include "analysis/lineprofile.h"
#include "analysis/outlinelength.h"
#include "analysis/regionstatistics.h"

#include <cmath>
#include <numbers>

namespace mensorix {

QString resultColumnName(ResultColumn column)
{
    static const char* const names[kResultColumnCount] = { "Area", "Mean", "StdDev", "Mode", "Min",
        "Max", "X", "Y", "XM", "YM", "Perim.", "BX", "BY", "Width", "Height", "Major", "Minor",
        "Angle", "Circ.", "Feret", "IntDen", "Median", "Skew", "Kurt", "RawIntDen", "FeretX",
        "FeretY", "FeretAngle", "MinFeret", "AR", "Round", "Solidity", "Length" };
    return QLatin1String(names[int(column)]);
}

namespace {

using C = ResultColumn;

// Degrees of the line from (x1, y1) to (x2, y2) against the horizontal,
// counter-clockwise on screen.
double lineAngle(QPointF from, QPointF to, double size)
{
    const double dx = (to.x() - from.x()) * size;
    const double dy = (from.y() - to.y()) * size;
    return (180.0 / std::numbers::pi) * std::atan2(dy, dx);
}

// The points the hull is taken of, as ImageJ stores them: single
// precision, an outline's closing duplicate left out.
std::vector<QPointF> hullPoints(const Selection& selection)
{
    std::vector<QPointF> points;
    for (const QPointF& p : selection.points)
        points.emplace_back(float(p.x()), float(p.y()));
    if (isArea(selection.kind) && points.size() > 1 && points.front() == points.back())
        points.pop_back();
    return points;
}

void setFeret(MeasurementResults& results, const std::vector<QPointF>& hull, double size)
{
    const FeretValues feret = feretValues(hull, size);
    results.set(C::Feret, feret.diameter);
    results.set(C::FeretX, feret.startX);
    results.set(C::FeretY, feret.startY);
    results.set(C::FeretAngle, feret.angle);
    results.set(C::MinFeret, feret.minimum);
}

void setShape(MeasurementResults& results, double area, double perimeter)
{
    results.set(C::Perim, perimeter);
    double circularity
        = perimeter == 0.0 ? 0.0 : 4.0 * std::numbers::pi * (area / (perimeter * perimeter));
    results.set(C::Circ, std::min(circularity, 1.0));
}

void setIntensities(MeasurementResults& results, const GreyStatistics& stats, double area)
{
    results.set(C::Area, area);
    results.set(C::Mean, stats.mean);
    results.set(C::StdDev, stats.stdDev);
    results.set(C::Mode, stats.mode);
    results.set(C::Min, stats.min);
    results.set(C::Max, stats.max);
    results.set(C::IntDen, area * stats.mean);
    results.set(C::RawIntDen, double(stats.pixelCount) * stats.mean);
    results.set(C::Median, stats.median);
    results.set(C::Skew, stats.skewness);
    results.set(C::Kurt, stats.kurtosis);
}

MeasurementResults measureOutline(
    const PictureSamples& samples, const Selection& selection, double size)
{
    MeasurementResults results;
    // Pixels outside the picture are not measured, the bounds shrink to it;
    // the outline's own length and hull stay whole.
    const RegionMask mask
        = clippedMask(outlineMask(selection.points), QSize(samples.width(), samples.height()));
    const GreyStatistics stats = regionStatistics(samples, mask);
    const double area = double(stats.pixelCount) * size * size;
    setIntensities(results, stats, area);
    const EllipseFit ellipse = fitEllipse(mask);
    results.set(C::X, ellipse.xCenter * size);
    results.set(C::Y, ellipse.yCenter * size);
    results.set(C::XM, stats.xCenterOfMass * size);
    results.set(C::YM, stats.yCenterOfMass * size);
    results.set(C::BX, mask.bounds.left() * size);
    results.set(C::BY, mask.bounds.top() * size);
    results.set(C::Width, mask.bounds.width() * size);
    results.set(C::Height, mask.bounds.height() * size);
    const double major = ellipse.major * size;
    const double minor = ellipse.minor * size;
    results.set(C::Major, major);
    results.set(C::Minor, minor);
    results.set(C::Angle, ellipse.angle);
    setShape(results, area, selectionLength(selection, size));
    // Feret and the solidity share the hull.
    const std::vector<QPointF> hull = convexHull(hullPoints(selection));
    setFeret(results, hull, size);
    results.set(C::AR, major / minor);
    results.set(C::Round, 4.0 * area / (std::numbers::pi * major * major));
    results.set(C::Solidity, double(stats.pixelCount) / roundedHullArea(hull));
    return results;
}

// Whole-pixel bounds that hold the line drawn through pixel centres.
QRect lineBounds(const std::vector<QPointF>& points)
{
    double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    const int x = int(std::floor(left + 0.5));
    const int y = int(std::floor(top + 0.5));
    return QRect(x, y, int(std::floor(right + 1.0)) - x, int(std::floor(bottom + 1.0)) - y);
}

MeasurementResults measureLine(
    const PictureSamples& samples, const Selection& selection, double size)
{
    MeasurementResults results;
    const std::vector<QPointF>& points = selection.points;
    const bool straight = selection.kind == SelectionKind::StraightLine;
    const GreyStatistics stats
        = sampleStatistics(straight ? straightLineProfile(samples, points[0], points[1])
                                    : polylineProfile(samples, points));
    const double area = double(stats.pixelCount) * size * size;
    setIntensities(results, stats, area);
    // Only a straight line has a centre; the moments are not taken.
    double x = 0, y = 0;
    if (straight) {
        const float x1 = float(points[0].x()), y1 = float(points[0].y());
        const float x2 = float(points[1].x()), y2 = float(points[1].y());
        x = (x1 + (x2 - x1) / 2.0) * size;
        y = (y1 + (y2 - y1) / 2.0) * size;
    }
    results.set(C::X, x);
    results.set(C::Y, y);
    results.set(C::XM, 0);
    results.set(C::YM, 0);
    const QRect bounds = lineBounds(points);
    results.set(C::BX, bounds.left() * size);
    results.set(C::BY, bounds.top() * size);
    results.set(C::Width, bounds.width() * size);
    results.set(C::Height, bounds.height() * size);
    results.set(C::Major, 0);
    results.set(C::Minor, 0);
    results.set(C::Angle, straight ? lineAngle(points[0], points[1], size) : 0.0);
    const double length = selectionLength(selection, size);
    setShape(results, area, length);
    setFeret(results, convexHull(hullPoints(selection)), size);
    results.set(C::AR, 0);
    results.set(C::Round, 0);
    results.set(C::Solidity, std::nan(""));
    results.set(C::Length, length);
    return results;
}

// An angle has no pixels: only its arms' length, its hull and its degrees.
MeasurementResults measureAngle(const Selection& selection, double size)
{
    MeasurementResults results;
    for (int column = 0; column < kResultColumnCount - 1; ++column)
        results.set(ResultColumn(column), 0);
    setShape(results, 0, selectionLength(selection, size));
    setFeret(results, convexHull(hullPoints(selection)), size);
    results.set(C::Solidity, std::nan(""));
    const std::vector<QPointF>& p = selection.points;
    if (p.size() >= 3) {
        const double first = lineAngle(p[0], p[1], size);
        const double second = lineAngle(p[1], p[2], size);
        double degrees = std::abs(180 - std::abs(first - second));
        if (degrees > 180.0)
            degrees = 360.0 - degrees;
        results.set(C::Angle, degrees);
    }
    return results;
}

// ImageJ measures a point on the pixel it rounds to, as a rectangle of one
// pixel, then reports an Area of 0 and the point itself as X and Y
// (calibrated), XM, YM, FeretX and FeretY (in pixels, single precision).
// IntDen keeps the pixel's area; the moments of RGB come out of the rounded
// mean and the unrounded value as for any region.
MeasurementResults measurePoint(const PictureSamples& samples, QPointF point, double size)
{
    MeasurementResults results;
    RegionMask pixel;
    // Java's Math.round: halves up.
    pixel.bounds = QRect(int(std::floor(point.x() + 0.5)), int(std::floor(point.y() + 0.5)), 1, 1);
    pixel.inside = { 1 };
    pixel = clippedMask(pixel, QSize(samples.width(), samples.height()));
    const GreyStatistics stats = regionStatistics(samples, pixel);
    setIntensities(results, stats, double(stats.pixelCount) * size * size);
    results.set(C::Area, 0);
    const float x = float(point.x()), y = float(point.y());
    results.set(C::X, x * size);
    results.set(C::Y, y * size);
    results.set(C::XM, x);
    results.set(C::YM, y);
    results.set(C::BX, pixel.bounds.left() * size);
    results.set(C::BY, pixel.bounds.top() * size);
    results.set(C::Width, pixel.bounds.width() * size);
    results.set(C::Height, pixel.bounds.height() * size);
    const EllipseFit ellipse = fitEllipse(pixel);
    results.set(C::Major, ellipse.major * size);
    results.set(C::Minor, ellipse.minor * size);
    results.set(C::Angle, ellipse.angle);
    setShape(results, 0, 0);
    results.set(C::Feret, 0);
    results.set(C::FeretX, x);
    results.set(C::FeretY, y);
    results.set(C::FeretAngle, 0);
    results.set(C::MinFeret, 0);
    results.set(C::AR, 0);
    results.set(C::Round, 0);
    results.set(C::Solidity, std::nan(""));
    return results;
}

} // namespace

MeasurementResults measureSelection(
    const PictureSamples& samples, const Selection& selection, const PixelCalibration& calibration)
{
    const double size = calibration.pixelSize;
    if (selection.points.empty())
        return {};
    if (isArea(selection.kind))
        return measureOutline(samples, selection, size);
    if (isLine(selection.kind) && selection.points.size() >= 2)
        return measureLine(samples, selection, size);
    if (selection.kind == SelectionKind::Angle)
        return measureAngle(selection, size);
    if (selection.kind == SelectionKind::Point)
        return measurePoint(samples, selection.points.front(), size);
    return {};
}

} // namespace mensorix
