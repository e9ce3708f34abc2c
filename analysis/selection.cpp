#include "analysis/selection.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace mensorix {

bool isArea(SelectionKind kind)
{
    return kind == SelectionKind::Polygon || kind == SelectionKind::Freehand
        || kind == SelectionKind::Traced;
}

bool isLine(SelectionKind kind)
{
    return kind == SelectionKind::StraightLine || kind == SelectionKind::Polyline;
}

QRect outlineBounds(const std::vector<QPointF>& outline)
{
    if (outline.empty())
        return {};
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const QPointF& point : outline) {
        const int x = int(std::lround(point.x()));
        const int y = int(std::lround(point.y()));
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return QRect(left, top, right - left, bottom - top);
}

namespace {

struct Edge {
    double x; // at the centre of the current row
    int top;
    int bottom;
    double slope; // dx per row
};

} // namespace

RegionMask outlineMask(const std::vector<QPointF>& outline)
{
    RegionMask mask;
    mask.bounds = outlineBounds(outline);
    const int width = mask.bounds.width();
    const int height = mask.bounds.height();
    mask.inside.assign(std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)), 0);
    if (width <= 0 || height <= 0)
        return mask;

    // Every edge that is not horizontal, from its upper to its lower end,
    // relative to the bounds.
    std::vector<Edge> edges;
    int yMin = INT_MAX, yMax = INT_MIN;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = i + 1 == n ? 0 : i + 1;
        int x1 = int(std::lround(outline[i].x())) - mask.bounds.left();
        int y1 = int(std::lround(outline[i].y())) - mask.bounds.top();
        int x2 = int(std::lround(outline[next].x())) - mask.bounds.left();
        int y2 = int(std::lround(outline[next].y())) - mask.bounds.top();
        if (y1 == y2)
            continue;
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const double slope = double(x2 - x1) / (y2 - y1);
        // The tiny shift puts centres exactly on an edge to its right side.
        edges.push_back({ x1 + 0.5 * slope + 1e-8, y1, y2, slope });
        yMin = std::min(yMin, y1);
        yMax = std::max(yMax, y2);
    }
    if (edges.empty())
        return mask;

    // The active edges in order of x; ties keep the order they came in, so
    // the same edges pair up as in ImageJ's fill.
    std::vector<int> active;
    const auto sortActive = [&] {
        // Selection sort as ImageJ does: equal x keep a definite order.
        for (std::size_t i = 0; i < active.size(); ++i) {
            std::size_t min = i;
            for (std::size_t j = i; j < active.size(); ++j)
                if (edges[std::size_t(active[j])].x < edges[std::size_t(active[min])].x)
                    min = j;
            std::swap(active[min], active[i]);
        }
    };
    const int yStart = std::max(yMin, 0);
    if (yMin != 0) {
        for (std::size_t i = 0; i < edges.size(); ++i) {
            Edge& edge = edges[i];
            if (edge.top < yStart && edge.bottom >= yStart) {
                edge.x += edge.slope * (yStart - edge.top);
                active.push_back(int(i));
            }
        }
        sortActive();
    }
    for (int y = yStart; y < std::min(height, yMax + 1); ++y) {
        std::erase_if(active, [&](int index) {
            const Edge& edge = edges[std::size_t(index)];
            return y < edge.top || y >= edge.bottom;
        });
        for (std::size_t i = 0; i < edges.size(); ++i) {
            if (edges[i].top != y)
                continue;
            std::size_t at = 0;
            while (at < active.size() && edges[i].x > edges[std::size_t(active[at])].x)
                ++at;
            active.insert(active.begin() + std::ptrdiff_t(at), int(i));
        }
        std::uint8_t* row = mask.inside.data() + std::size_t(y) * std::size_t(width);
        for (std::size_t i = 0; i + 1 < active.size(); i += 2) {
            // Clamped before the conversion, which truncates as ImageJ's does.
            const auto column = [&](std::size_t at) {
                return int(std::clamp(edges[std::size_t(active[at])].x + 0.5, 0.0, double(width)));
            };
            const int x1 = column(i);
            const int x2 = column(i + 1);
            for (int x = x1; x < x2; ++x)
                row[x] = 1;
        }
        bool sorted = true;
        double previous = -std::numeric_limits<double>::max();
        for (int index : active) {
            Edge& edge = edges[std::size_t(index)];
            edge.x += edge.slope;
            if (edge.x < previous)
                sorted = false;
            previous = edge.x;
        }
        if (!sorted)
            sortActive();
    }
    return mask;
}

RegionMask clippedMask(const RegionMask& mask, QSize picture)
{
    const QRect inside = mask.bounds & QRect(QPoint(0, 0), picture);
    if (inside == mask.bounds)
        return mask;
    RegionMask clipped;
    if (inside.isEmpty())
        return clipped;
    clipped.bounds = inside;
    clipped.inside.reserve(std::size_t(inside.width()) * std::size_t(inside.height()));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            clipped.inside.push_back(mask.contains(x, y) ? 1 : 0);
    return clipped;
}

} // namespace mensorix
