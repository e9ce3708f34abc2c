#pragma once

#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <memory>

namespace mensorix {

// How far around the points the edges are looked for, in picture pixels.
constexpr int kEdgeMargin = 48;

// Paths from one fixed point (the anchor) along the strongest edges of a picture,
// by OpenCV's intelligent scissors (Mortensen and Barrett, Canny edges). Only a
// window around the anchor and the targets asked for is read and searched, so the
// cost follows the path's extent, not the picture's: a target inside the window
// reuses the searched map, one outside it grows the window and searches again.
// 8-bit grey and RGB pictures are read as they are; 16-bit grey ones are
// stretched from the window's own minimum to maximum onto 8 bits.
class EdgeScissors {
public:
    EdgeScissors(const QImage& picture, QPoint anchor, int margin = kEdgeMargin);
    ~EdgeScissors();
    EdgeScissors(const EdgeScissors&) = delete;
    EdgeScissors& operator=(const EdgeScissors&) = delete;

    QPoint anchor() const { return m_anchor; }
    // The pixels from the anchor to the target, both included, each an 8-neighbour
    // of the one before; empty when either lies outside the picture.
    QPolygon pathTo(QPoint target);
    // The part of the picture searched so far, and how often it was searched.
    QRect window() const { return m_window; }
    int searches() const { return m_searches; }

private:
    void search(QRect window);

    struct Map;
    QImage m_picture;
    QPoint m_anchor;
    int m_margin;
    QRect m_window;
    int m_searches = 0;
    std::unique_ptr<Map> m_map;
};

// The path along the strongest edges between two points of the picture, as
// EdgeScissors gives it for one target.
QPolygon edgePath(const QImage& picture, QPoint from, QPoint to, int margin = kEdgeMargin);

} // namespace mensorix
