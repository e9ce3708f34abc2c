#include "render/canvas.h"
#include "render/drawingcaches.h"
#include "render/pixels.h"

#include <gtest/gtest.h>

using namespace mensorix;
using namespace mensorix::rendertest;

namespace {

// Strokes, an inverted polygon and texts inside and at the edges: each kind
// of drawing that keeps something in the caches.
void drawScene(Canvas& canvas, int shift)
{
    canvas.setPenWidth(3);
    canvas.setPenColor(QColor(0, 128, 0));
    canvas.moveTo(4 + shift, 6);
    canvas.lineTo(70, 50 - shift);
    canvas.arc(10, 10, 50, 40, 50, 25, 10, 25);
    canvas.setPenInvert(true);
    canvas.polygon({ { 10 + shift, 30 }, { 60, 5 }, { 70, 55 } });
    canvas.setPenInvert(false);
    canvas.setFontColor(QColor(0, 0, 255));
    canvas.textOut(20 + shift, 20, QStringLiteral("12,5 µm"));
    canvas.textOut(60, 52, QStringLiteral("am Rand"));
    canvas.setBrushSolid(false);
    canvas.textOut(-3, 2 + shift, QStringLiteral("Winkel"));
}

QImage drawnWith(DrawingCaches* caches, int shift)
{
    QImage image = filledBitmap(80, 60, QColor(200, 190, 180));
    CanvasState state;
    Canvas canvas(image, state, caches);
    drawScene(canvas, shift);
    return image;
}

TEST(DrawingCaches, whatTheyKeepDrawsTheSamePixelsAsAFreshDrawing)
{
    DrawingCaches caches;
    for (const int shift : { 0, 0, 5, 0, 5 }) {
        SCOPED_TRACE(shift);
        EXPECT_TRUE(samePixels(drawnWith(&caches, shift), drawnWith(nullptr, shift)));
    }
}

} // namespace
