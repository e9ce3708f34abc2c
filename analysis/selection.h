// A selection in picture pixels, of the kinds ImageJ knows: outlines
// (polygon, freehand, traced), lines, the angle and the point.
#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

namespace mensorix {

enum class SelectionKind { Polygon, Freehand, Traced, StraightLine, Polyline, Angle, Point };

// Outlines have their vertices on pixel corners (whole numbers); lines may lie
// anywhere. An angle is three points: first arm end, vertex, second arm end;
// a point is one.
struct Selection {
    SelectionKind kind = SelectionKind::Polygon;
    std::vector<QPointF> points;
};

bool isArea(SelectionKind kind);
bool isLine(SelectionKind kind);

// The pixels an outline covers, by their centres, within its bounds.
struct RegionMask {
    QRect bounds;
    std::vector<std::uint8_t> inside; // bounds.width() × bounds.height(), rows first

    bool contains(int x, int y) const
    {
        return inside[std::size_t(y - bounds.top()) * std::size_t(bounds.width())
                   + std::size_t(x - bounds.left())]
            != 0;
    }
};

// The outline's bounds: from the smallest to the largest vertex coordinate.
QRect outlineBounds(const std::vector<QPointF>& outline);
// The scan-line fill: a pixel counts when its centre is inside; centres on a
// left or upper edge are outside, on a right or lower edge inside.
RegionMask outlineMask(const std::vector<QPointF>& outline);
// The part of a mask within a picture of the given size; empty when none.
RegionMask clippedMask(const RegionMask& mask, QSize picture);

} // namespace mensorix
