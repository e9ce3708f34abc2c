#include "render/canvas.h"
#include "render/pixels.h"

#include <QRandomGenerator>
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

// The runs one after the other, as drawing did them.
void applyOneByOne(QImage& image, const std::vector<PixelRun>& runs)
{
    for (const PixelRun& run : runs) {
        for (int x = run.x; x < run.x + run.length; ++x) {
            const QRgb pixel = image.pixel(x, run.y);
            image.setPixel(x, run.y, run.invert ? pixel ^ 0x00ffffffu : run.color);
        }
    }
}

void applyPatch(QImage& image, const PixelPatch& patch)
{
    CanvasState state;
    Canvas canvas(image, state);
    canvas.apply(patch);
}

struct PatchCase {
    const char* name;
    std::vector<PixelRun> runs;
};

TEST(PixelPatch, hasTheNetEffectOfItsRunsInTheirOrder)
{
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const PatchCase cases[] = {
        { "set, then inverted in part", { { 3, 2, 10, red, false }, { 3, 6, 10, 0, true } } },
        { "inverted twice in part", { { 4, 0, 8, 0, true }, { 4, 5, 8, 0, true } } },
        { "inverted, then set in part", { { 5, 1, 8, 0, true }, { 5, 4, 2, blue, false } } },
        { "colours side by side", { { 6, 0, 4, red, false }, { 6, 4, 4, blue, false } } },
        { "rows out of order",
            { { 9, 3, 4, red, false }, { 1, 0, 20, 0, true }, { 9, 5, 4, 0, true },
                { 1, 10, 3, blue, false } } },
        { "a box with glyphs on it",
            { { 7, 2, 16, qRgb(255, 255, 255), false }, { 7, 4, 2, blue, false },
                { 7, 9, 3, blue, false } } },
    };
    for (const PatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage original = patternBitmap(24, 12, 3);
        QImage expected = original;
        applyOneByOne(expected, c.runs);
        QImage patched = original;
        std::vector<PixelRun> runs = c.runs;
        applyPatch(patched, toPatch(runs));
        EXPECT_TRUE(samePixels(patched, expected));
    }
}

TEST(PixelPatch, writesEachPixelOnceAndLeavesDoublyInvertedOnesAlone)
{
    std::vector<PixelRun> runs = { { 2, 0, 10, 0, true }, { 2, 3, 10, qRgb(1, 2, 3), false },
        { 2, 8, 10, 0, true }, { 2, 8, 10, 0, true } };
    const PixelPatch patch = toPatch(runs);
    int covered = 0;
    for (const PixelPatch::Span& span : patch.spans)
        covered += span.length;
    // 0-2 inverted, 3-12 set; 13-17 inverted twice stay as they are.
    EXPECT_EQ(covered, 13);
}

// A colour of another spec than RGB takes the painter's own way; the direct
// strokes must set exactly the pixels it sets.
TEST(Canvas, directStrokesSetThePixelsThePainterWould)
{
    const QColor direct(0, 0, 255);
    const QColor byPainter = direct.toHsv();
    QRandomGenerator random(11);
    for (const int width : { 1, 2, 3, 5, 8 }) {
        QImage strokes = createBitmap(QSize(90, 70));
        strokes.fill(Qt::white);
        QImage painted = strokes.copy();
        CanvasState strokeState;
        CanvasState paintState;
        Canvas strokeCanvas(strokes, strokeState);
        Canvas paintCanvas(painted, paintState);
        strokeCanvas.setPenWidth(width);
        paintCanvas.setPenWidth(width);
        strokeCanvas.setPenColor(direct);
        paintCanvas.setPenColor(byPainter);
        // Ends inside, on and beyond the edges.
        for (int i = 0; i < 60; ++i) {
            const int coordinates[] = { random.bounded(-20, 110), random.bounded(-20, 90),
                random.bounded(-20, 110), random.bounded(-20, 90) };
            strokeCanvas.moveTo(coordinates[0], coordinates[1]);
            strokeCanvas.lineTo(coordinates[2], coordinates[3]);
            paintCanvas.moveTo(coordinates[0], coordinates[1]);
            paintCanvas.lineTo(coordinates[2], coordinates[3]);
        }
        for (int i = 0; i < 20; ++i) {
            const int x = random.bounded(-30, 100);
            const int y = random.bounded(-30, 80);
            const int size = random.bounded(2, 90);
            const int rays[] = { random.bounded(-50, 150), random.bounded(-50, 150),
                random.bounded(-50, 150), random.bounded(-50, 150) };
            strokeCanvas.arc(x, y, x + size, y + size, rays[0], rays[1], rays[2], rays[3]);
            paintCanvas.arc(x, y, x + size, y + size, rays[0], rays[1], rays[2], rays[3]);
        }
        SCOPED_TRACE(width);
        EXPECT_TRUE(samePixels(strokes, painted));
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
    applyPatch(replayed, toPatch(recording.runs));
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
