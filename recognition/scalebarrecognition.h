#pragma once

#include "recognition/barfinder.h"
#include "recognition/scalelabel.h"

#include <QImage>
#include <optional>

namespace mensorix {

// A scale bar burnt into a picture, with what its label says when it could
// be read.
struct FoundScaleBar {
    BarCandidate bar;
    std::optional<ScaleLabel> label;
};

// The picture's scale bar: the most bar-like candidate with a readable label
// beside it, else the most bar-like candidate; nothing when there is none.
std::optional<FoundScaleBar> findScaleBar(const QImage& picture);

} // namespace mensorix
