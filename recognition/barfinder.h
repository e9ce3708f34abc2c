#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

namespace mensorix {

// A long thin bar of one colour that stands out against what lies above and
// below it, as microscopes and authors burn scale bars into pictures.
struct BarCandidate {
    // The bar's rectangle in picture pixels, end ticks included.
    QRect box;
    QRgb colour = 0;
    // How much it looks like a scale bar, from its contrast along its edges
    // and its length; higher is better.
    double score = 0;
    // The reference along the bar: from the left edge of its first pixel to
    // the left edge of the pixel after its last one, on its middle row, so that
    // a bar of n pixels measures n pixels.
    QPoint start() const { return { box.left(), box.center().y() }; }
    QPoint end() const { return { box.right() + 1, box.center().y() }; }
};

// The bars of a picture, the most bar-like first.
std::vector<BarCandidate> findBarCandidates(const QImage& picture);

} // namespace mensorix
