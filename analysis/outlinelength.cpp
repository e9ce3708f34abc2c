#include "analysis/outlinelength.h"

#include <cmath>
#include <cstdlib>

namespace mensorix {

namespace {

double sqr(double value)
{
    return value * value;
}

double pathLength(const std::vector<QPointF>& points, bool closed, double size)
{
    const std::size_t n = points.size();
    if (n < 2)
        return 0;
    double length = 0;
    for (std::size_t i = 0; i + 1 < n; ++i)
        length += std::sqrt(sqr((points[i + 1].x() - points[i].x()) * size)
            + sqr((points[i + 1].y() - points[i].y()) * size));
    if (closed)
        length += std::sqrt(sqr((points[0].x() - points[n - 1].x()) * size)
            + sqr((points[0].y() - points[n - 1].y()) * size));
    return length;
}

double smoothedLineLength(const std::vector<QPointF>& p, double size)
{
    const double w2 = size * size;
    const std::size_t n = p.size();
    double length = 0;
    double dx = (p[0].x() + p[1].x() + p[2].x()) / 3.0 - p[0].x();
    double dy = (p[0].y() + p[1].y() + p[2].y()) / 3.0 - p[0].y();
    length += std::sqrt(dx * dx * w2 + dy * dy * w2);
    for (std::size_t i = 1; i + 2 < n; ++i) {
        dx = (p[i + 2].x() - p[i - 1].x()) / 3.0;
        dy = (p[i + 2].y() - p[i - 1].y()) / 3.0;
        length += std::sqrt(dx * dx * w2 + dy * dy * w2);
    }
    dx = p[n - 1].x() - (p[n - 3].x() + p[n - 2].x() + p[n - 1].x()) / 3.0;
    dy = p[n - 1].y() - (p[n - 3].y() + p[n - 2].y() + p[n - 1].y()) / 3.0;
    length += std::sqrt(dx * dx * w2 + dy * dy * w2);
    return length;
}

bool axisParallel(const std::vector<QPointF>& p)
{
    for (std::size_t i = 0; i < p.size(); ++i) {
        const QPointF& next = p[i + 1 == p.size() ? 0 : i + 1];
        if (next.x() != p[i].x() && next.y() != p[i].y())
            return false;
    }
    return true;
}

// A corner is counted unless it follows a one-pixel side that already
// started a counted corner, so that staircases become diagonals.
double tracedPerimeter(const std::vector<QPointF>& p, double size)
{
    const std::size_t n = p.size();
    if (n < 4)
        return 0;
    const auto ix = [&](std::size_t i) { return int(std::lround(p[i].x())); };
    const auto iy = [&](std::size_t i) { return int(std::lround(p[i].y())); };
    long sumdx = 0, sumdy = 0, corners = 0;
    int dx1 = ix(0) - ix(n - 1);
    int dy1 = iy(0) - iy(n - 1);
    int side1 = std::abs(dx1) + std::abs(dy1);
    bool corner = false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = i + 1 == n ? 0 : i + 1;
        const int dx2 = ix(next) - ix(i);
        const int dy2 = iy(next) - iy(i);
        sumdx += std::abs(dx1);
        sumdy += std::abs(dy1);
        const int side2 = std::abs(dx2) + std::abs(dy2);
        if (side1 > 1 || !corner) {
            corner = true;
            ++corners;
        } else {
            corner = false;
        }
        dx1 = dx2;
        dy1 = dy2;
        side1 = side2;
    }
    return int(sumdx) * size + int(sumdy) * size
        - (int(corners) * ((size + size) - std::sqrt(size * size + size * size)));
}

} // namespace

double selectionLength(const Selection& selection, double size)
{
    const std::vector<QPointF>& points = selection.points;
    switch (selection.kind) {
    case SelectionKind::Traced:
        return tracedPerimeter(points, size);
    case SelectionKind::Polygon:
        if (axisParallel(points))
            return tracedPerimeter(points, size);
        return pathLength(points, true, size);
    case SelectionKind::Freehand:
        if (points.size() > 2) {
            const std::size_t n = points.size();
            const double w2 = size * size;
            const double dx = points[n - 1].x() - points[0].x();
            const double dy = points[n - 1].y() - points[0].y();
            const double closing = std::sqrt(dx * dx * w2 + dy * dy * w2);
            return smoothedLineLength(points, size) + closing;
        }
        return pathLength(points, true, size);
    case SelectionKind::StraightLine:
        if (points.size() < 2)
            return 0;
        return std::sqrt(sqr((points[1].x() - points[0].x()) * size)
            + sqr((points[1].y() - points[0].y()) * size));
    case SelectionKind::Polyline:
    case SelectionKind::Angle:
        return pathLength(points, false, size);
    case SelectionKind::Point:
        return 0;
    }
    return 0;
}

} // namespace mensorix
