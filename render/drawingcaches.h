#pragma once

#include "render/maskcache.h"
#include "render/runscanner.h"
#include "render/textcache.h"

#include <QImage>
#include <QRgb>
#include <vector>

namespace mensorix {

// What drawing keeps from one canvas to the next: the masks and texts a
// redraw mostly repeats, and scratch memory kept with its allocation. Owned
// by the picture that is drawn again and again.
struct DrawingCaches {
    MaskCache masks;
    TextCache texts;
    // A stroke within the picture, drawn on a part of it; kept with its paint engine.
    QImage strokeMask;
    // A stroke cut by the picture's edge, on a mask of exactly its area.
    std::vector<QRgb> cutStrokeMask;
    std::vector<MaskRun> strokeRuns;
    // The rows of a text's white box with the glyphs on it.
    std::vector<QRgb> textBox;
    // Off for a picture drawn only once (a save): polygon masks are then not
    // kept.
    bool keepsMasks = true;
    // The source column under each column of a scaled picture.
    std::vector<int> stretchColumns;

    void nextPass()
    {
        masks.nextPass();
        texts.nextPass();
    }
};

} // namespace mensorix
