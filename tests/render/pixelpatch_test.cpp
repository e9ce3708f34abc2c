#include "render/canvas.h"
#include "render/pixels.h"

#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

using namespace mensorix;
using namespace mensorix::rendertest;

namespace {

QImage patternBitmap(int width, int height, int seed)
{
    QImage image = createBitmap(QSize(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) % 256, (y * 5) % 256, (x + y * seed) % 256));
    }
    return image;
}

void applyPatch(QImage& image, const PixelPatch& patch)
{
    CanvasState state;
    Canvas canvas(image, state);
    canvas.apply(patch);
}

// Draws on two equal pictures: in blue given as RGB, which the canvas sets
// directly, and in the same blue given as HSV, which takes the painter's own
// way. True when both come out the same.
bool directDrawingMatchesThePainter(const std::function<void(Canvas&, QColor)>& draw)
{
    QImage direct = createBitmap(QSize(120, 80));
    direct.fill(Qt::gray);
    QImage painted = direct.copy();
    CanvasState directState;
    CanvasState paintedState;
    {
        Canvas canvas(direct, directState);
        draw(canvas, QColor(0, 0, 255));
    }
    {
        Canvas canvas(painted, paintedState);
        draw(canvas, QColor(0, 0, 255).toHsv());
    }
    return samePixels(direct, painted);
}

TEST(Canvas, directStrokesSetThePixelsThePainterWould)
{
    for (const int width : { 1, 2, 3, 5, 8 }) {
        SCOPED_TRACE(width);
        EXPECT_TRUE(directDrawingMatchesThePainter([width](Canvas& canvas, QColor color) {
            QRandomGenerator random(11);
            canvas.setPenWidth(width);
            canvas.setPenColor(color);
            // Ends inside, on and beyond the edges.
            for (int i = 0; i < 60; ++i) {
                canvas.moveTo(random.bounded(-20, 140), random.bounded(-20, 100));
                canvas.lineTo(random.bounded(-20, 140), random.bounded(-20, 100));
            }
            for (int i = 0; i < 20; ++i) {
                const int x = random.bounded(-30, 130);
                const int y = random.bounded(-30, 90);
                const int size = random.bounded(2, 90);
                canvas.arc(x, y, x + size, y + size, random.bounded(-50, 170),
                    random.bounded(-50, 130), random.bounded(-50, 170), random.bounded(-50, 130));
            }
        }));
    }
}

// Texts drawn once are set again from their pixels wherever they stand; they
// must look as the painter draws them there, also where the edge cuts them.
TEST(Canvas, textHasThePaintersPixelsAtEveryPlace)
{
    for (const bool solid : { true, false }) {
        SCOPED_TRACE(solid);
        EXPECT_TRUE(directDrawingMatchesThePainter([solid](Canvas& canvas, QColor color) {
            QRandomGenerator random(5);
            canvas.setBrushSolid(solid);
            canvas.setFontColor(color);
            for (int i = 0; i < 40; ++i) {
                const int x = random.bounded(-40, 130);
                const int y = random.bounded(-20, 90);
                canvas.textOut(
                    x, y, i % 2 ? QStringLiteral(" 12,5 µm ") : QStringLiteral("G.: 7 jq"));
            }
        }));
    }
}

// Drawing sets or inverts pixels whatever they held, so what was recorded on
// one picture does the same on another.
TEST(Canvas, recordedDrawingDoesOnAnotherPictureWhatDrawingThereDoes)
{
    const auto draw = [](Canvas& canvas) {
        canvas.setPenWidth(2);
        canvas.setPenColor(QColor(255, 0, 0));
        canvas.moveTo(5, 5);
        canvas.lineTo(70, 40);
        canvas.arc(20, 10, 60, 50, 70, 30, 40, 10);
        canvas.setPenInvert(true);
        canvas.polygon({ { 10, 30 }, { 60, 5 }, { 70, 55 }, { 12, 50 } });
        canvas.setPenInvert(false);
        canvas.setFontColor(QColor(0, 0, 255));
        canvas.textOut(30, 25, QStringLiteral(" 12,5 µm "));
        canvas.setBrushSolid(false);
        canvas.textOut(2, 44, QStringLiteral("Winkel 45° jg"));
        canvas.setPenWidth(3);
        canvas.moveTo(0, 50);
        canvas.lineTo(79, 48);
        canvas.textOut(60, 52, QStringLiteral("am Rand"));
    };
    QImage first = patternBitmap(80, 60, 1);
    CanvasState firstState;
    PixelRecording recording;
    {
        Canvas canvas(first, firstState);
        canvas.setRecording(&recording);
        draw(canvas);
    }
    ASSERT_TRUE(recording.complete);

    QImage expected = patternBitmap(80, 60, 9);
    QImage replayed = expected.copy();
    CanvasState state;
    {
        Canvas canvas(expected, state);
        draw(canvas);
    }
    applyPatch(replayed, recording.patch);
    EXPECT_TRUE(samePixels(replayed, expected));
    EXPECT_FALSE(samePixels(replayed, patternBitmap(80, 60, 9)));
}

TEST(Canvas, whatThePainterDrawsLeavesTheRecordingIncomplete)
{
    QImage image = createBitmap(QSize(40, 40));
    image.fill(Qt::white);
    CanvasState state;
    Canvas canvas(image, state);
    PixelRecording recording;
    canvas.setRecording(&recording);
    canvas.setPenColor(QColor(0, 0, 255, 128));
    canvas.moveTo(1, 1);
    canvas.lineTo(30, 30);
    EXPECT_FALSE(recording.complete);
}

} // namespace
