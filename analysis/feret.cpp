#include "analysis/feret.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace mensorix {

namespace {

double sqr(double value)
{
    return value * value;
}

} // namespace

std::vector<QPointF> convexHull(const std::vector<QPointF>& input)
{
    const int n = int(input.size());
    std::vector<float> xs(input.size()), ys(input.size());
    for (int i = 0; i < n; ++i) {
        xs[std::size_t(i)] = float(input[std::size_t(i)].x());
        ys[std::size_t(i)] = float(input[std::size_t(i)].y());
    }
    std::vector<QPointF> hull;
    if (n == 0)
        return hull;
    float smallestY = FLT_MAX;
    for (float y : ys)
        smallestY = std::min(smallestY, y);
    float smallestX = FLT_MAX;
    int p1 = 0;
    for (int i = 0; i < n; ++i) {
        if (ys[std::size_t(i)] == smallestY && xs[std::size_t(i)] < smallestX) {
            smallestX = xs[std::size_t(i)];
            p1 = i;
        }
    }
    const auto X = [&](int i) { return double(xs[std::size_t(i)]); };
    const auto Y = [&](int i) { return double(ys[std::size_t(i)]); };
    const int start = p1;
    do {
        const double x1 = X(p1), y1 = Y(p1);
        int p2 = p1;
        double x2 = 0, y2 = 0;
        do {
            if (++p2 == n)
                p2 = 0;
            if (p2 == p1)
                break;
            x2 = X(p2);
            y2 = Y(p2);
        } while (x2 == x1 && y2 == y1);
        int p3 = p2 + 1 == n ? 0 : p2 + 1;
        if (p2 != p1) {
            do {
                const double x3 = X(p3), y3 = Y(p3);
                const double determinant = x1 * (y2 - y3) - y1 * (x2 - x3) + (y3 * x2 - y2 * x3);
                bool collinearAndFurther = false;
                if (determinant == 0 && p3 != p2)
                    collinearAndFurther = sqr(x3 - x1) + sqr(y3 - y1) > sqr(x2 - x1) + sqr(y2 - y1);
                if (determinant > 0 || collinearAndFurther) {
                    x2 = x3;
                    y2 = y3;
                    p2 = p3;
                }
                if (++p3 == n)
                    p3 = 0;
            } while (p3 != p1);
        }
        hull.emplace_back(float(x1), float(y1));
        if (p2 == p1)
            break;
        p1 = p2;
        // Duplicate points can make the walk pass its start.
        if (hull.size() > 1 && X(p1) == hull[0].x() && Y(p1) == hull[0].y())
            break;
    } while (p1 != start);
    return hull;
}

FeretValues feretValues(const std::vector<QPointF>& hull, double size)
{
    FeretValues values;
    const std::size_t n = hull.size();
    if (n == 0)
        return values;
    std::size_t p1 = 0, p2 = 0;
    double diameterSqr = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const double dx = (hull[i].x() - hull[j].x()) * size;
            const double dy = (hull[i].y() - hull[j].y()) * size;
            const double dsqr = dx * dx + dy * dy;
            if (dsqr > diameterSqr) {
                diameterSqr = dsqr;
                p1 = i;
                p2 = j;
            }
        }
    }
    if (hull[p1].x() > hull[p2].x())
        std::swap(p1, p2);
    const double xf1 = hull[p1].x(), yf1 = hull[p1].y();
    const double xf2 = hull[p2].x(), yf2 = hull[p2].y();
    double angle = (180.0 / std::numbers::pi) * std::atan2((yf1 - yf2) * size, (xf2 - xf1) * size);
    if (angle < 0.0)
        angle += 180.0;
    values.diameter = std::sqrt(diameterSqr);
    values.angle = angle;
    values.startX = xf1;
    values.startY = yf1;

    // For each side the farthest corner; the smallest of these is the
    // narrowest caliper width.
    double x0 = hull[n - 1].x(), y0 = hull[n - 1].y();
    double minFeret = DBL_MAX;
    for (std::size_t i = 0; i < n; ++i) {
        const double xprev = x0, yprev = y0;
        x0 = hull[i].x();
        y0 = hull[i].y();
        double xnorm = (y0 - yprev) * size;
        double ynorm = (xprev - x0) * size;
        const double normalization = 1 / std::sqrt(xnorm * xnorm + ynorm * ynorm);
        xnorm *= normalization * size;
        ynorm *= normalization * size;
        double maxDist = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const double dist = (hull[j].x() - x0) * xnorm + (hull[j].y() - y0) * ynorm;
            if (dist > maxDist)
                maxDist = dist;
        }
        if (maxDist < minFeret)
            minFeret = maxDist;
    }
    values.minimum = minFeret;
    return values;
}

double roundedHullArea(const std::vector<QPointF>& hull)
{
    const std::size_t n = hull.size();
    if (n == 0)
        return std::nan("");
    // Rounded as Java rounds: half up.
    const auto r = [](double v) { return int(std::floor(v + 0.5)); };
    int twiceArea = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t previous = i == 0 ? n - 1 : i - 1;
        twiceArea
            += (r(hull[i].x()) + r(hull[previous].x())) * (r(hull[i].y()) - r(hull[previous].y()));
    }
    return std::abs(twiceArea / 2.0);
}

} // namespace mensorix
