#include "tracing/outlinesmoothing.h"

#include <QPointF>
#include <cmath>
#include <vector>

namespace mensorix {

namespace {

// Points 1 pixel apart along the closed outline, starting at its first vertex.
std::vector<QPointF> stepsAlong(const std::vector<QPointF>& outline)
{
    std::vector<QPointF> steps;
    const size_t count = outline.size();
    double carried = 0; // how far into the next edge the next step lies
    for (size_t i = 0; i < count; ++i) {
        const QPointF a = outline[i];
        const QPointF b = outline[(i + 1) % count];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        double at = carried;
        for (; at < length; at += 1.0)
            steps.push_back(a + (b - a) * (at / length));
        carried = at - length;
    }
    return steps;
}

} // namespace

QPolygon smoothedOutline(const QPolygon& outline)
{
    if (outline.size() < 3)
        return outline;
    const std::vector<QPointF> steps = stepsAlong({ outline.cbegin(), outline.cend() });
    const size_t count = steps.size();
    if (count < 3)
        return outline;
    std::vector<QPointF> means(count);
    for (size_t i = 0; i < count; ++i)
        means[i] = (steps[(i + count - 1) % count] + steps[i] + steps[(i + 1) % count]) / 3.0;
    // Walked again in steps of 1 pixel, so that a slope of stairs becomes a
    // slope of whole pixels rather than the stairs once more.
    QPolygon smoothed;
    for (const QPointF& p : stepsAlong(means)) {
        const QPoint pixel(int(std::nearbyint(p.x())), int(std::nearbyint(p.y())));
        if (smoothed.isEmpty() || smoothed.constLast() != pixel)
            smoothed.append(pixel);
    }
    while (smoothed.size() > 1 && smoothed.constLast() == smoothed.constFirst())
        smoothed.removeLast();
    return smoothed.size() < 3 ? outline : smoothed;
}

} // namespace mensorix
