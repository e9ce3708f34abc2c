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

void applyPatch(QImage& image, const PixelPatch& patch)
{
    CanvasState state;
    Canvas canvas(image, state);
    canvas.apply(patch);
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

// Texts drawn once are set again from their pixels wherever they stand; they
// must look as the painter draws them there, also where the edge cuts them.
TEST(Canvas, textHasThePaintersPixelsAtEveryPlace)
{
    const QColor direct(0, 0, 255);
    const QColor byPainter = direct.toHsv();
    QRandomGenerator random(5);
    for (const bool solid : { true, false }) {
        QImage texts = createBitmap(QSize(120, 80));
        texts.fill(Qt::gray);
        QImage painted = texts.copy();
        CanvasState textState;
        CanvasState paintState;
        Canvas textCanvas(texts, textState);
        Canvas paintCanvas(painted, paintState);
        textCanvas.setBrushSolid(solid);
        paintCanvas.setBrushSolid(solid);
        textCanvas.setFontColor(direct);
        paintCanvas.setFontColor(byPainter);
        for (int i = 0; i < 40; ++i) {
            const int x = random.bounded(-40, 130);
            const int y = random.bounded(-20, 90);
            const QString text = i % 2 ? QStringLiteral(" 12,5 µm ") : QStringLiteral("G.: 7 jq");
            textCanvas.textOut(x, y, text);
            paintCanvas.textOut(x, y, text);
        }
        SCOPED_TRACE(solid);
        EXPECT_TRUE(samePixels(texts, painted));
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
