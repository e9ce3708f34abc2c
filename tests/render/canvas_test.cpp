/*
 * Checks the drawing layer pixel by pixel: a canvas draws lines, polygons, arcs, text and
 * stretched pictures on an image, and keeps pen, brush, font and pen position in a separate state
 * object. Most tests fill a small image with one colour or a pattern, draw on it in an inner
 * block, and then probe points on and just beside the expected shape. Because the state belongs to
 * the caller, a second canvas can go on where the first stopped, which some tests rely on.
 */
#include "render/canvas.h"
#include "render/pixels.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace mensorix;
using namespace mensorix::rendertest;

namespace {

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// Every pixel differs from its neighbours, so a lost or doubled inversion shows.
QImage patternBitmap(int width, int height)
{
    QImage image = createBitmap(QSize(width, height));
    for (int y = 0; y < height; ++y) {
        // The factors 7 and 5 change red from column to column and green from row to row; the
        // modulo keeps each channel within 0 to 255.
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x + y) % 256));
    }
    return image;
}

TEST(CanvasState, startsWithTheDefaultsOfANewBitmap)
{
    const CanvasState state;
    EXPECT_EQ(state.penColor, QColor(Qt::black));
    EXPECT_EQ(state.penWidth, 1);
    EXPECT_FALSE(state.penInvert);
    EXPECT_TRUE(state.brushSolid);
    EXPECT_EQ(state.fontColor, QColor(Qt::black));
    EXPECT_EQ(state.font.pointSize(), 8);
    // QFontInfo tells which font was really matched, not which was asked for, so this fails on a
    // machine without DejaVu Sans.
    EXPECT_EQ(QFontInfo(state.font).family(), QStringLiteral("DejaVu Sans"));
}

TEST(Canvas, eightPointFontIsElevenPixelsOnEveryBitmap)
{
    QImage image = filledBitmap(10, 10);
    // The size in pixels depends on this resolution: 8 points at 96 dpi are 8 * 96 / 72 = 10.67,
    // about 11 pixels.
    EXPECT_EQ(image.logicalDpiY(), 96);
    const QFontMetrics metrics(canvasDefaultFont(), &image);
    EXPECT_EQ(QFontInfo(canvasDefaultFont()).pointSize(), 8);
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 13, 1);
    QFont font = canvasDefaultFont();
    font.setPixelSize(16);
    // The way back from pixels to points: 16 * 72 / 96 = 12.
    EXPECT_EQ(fontPointSize(font), 12);
}

// Both end points are painted, so the line from x = 10 to x = 40 is 31 pixels long. The rows above
// and below must stay white, which rules out smoothing and an extra pixel of width.
TEST(Canvas, widthOneLineCoversBothEndPointsAndNothingBeyond)
{
    QImage image = filledBitmap(50, 50);
    CanvasState state;
    {
        Canvas canvas(image, state);
        canvas.setPenColor(red);
        canvas.moveTo(10, 20);
        canvas.lineTo(40, 20);
    }
    EXPECT_EQ(pixelAt(image, 10, 20), red);
    EXPECT_EQ(pixelAt(image, 25, 20), red);
    EXPECT_EQ(pixelAt(image, 40, 20), red);
    EXPECT_EQ(pixelAt(image, 9, 20), QColor(Qt::white));
    EXPECT_EQ(pixelAt(image, 41, 20), QColor(Qt::white));
    EXPECT_EQ(pixelAt(image, 25, 19), QColor(Qt::white));
    EXPECT_EQ(pixelAt(image, 25, 21), QColor(Qt::white));
    // lineTo leaves the pen at its end, so the next lineTo would go on from there.
    EXPECT_EQ(state.penPosition, QPoint(40, 20));
}

TEST(Canvas, wideLineCoversItsEndPoints)
{
    QImage image = filledBitmap(50, 50);
    CanvasState state;
    {
        Canvas canvas(image, state);
        canvas.setPenColor(red);
        canvas.setPenWidth(4);
        canvas.moveTo(10, 10);
        canvas.lineTo(30, 40);
    }
    EXPECT_EQ(pixelAt(image, 10, 10), red);
    EXPECT_EQ(pixelAt(image, 30, 40), red);
    EXPECT_EQ(pixelAt(image, 10, 40), QColor(Qt::white));
}

TEST(Canvas, invertedLineDrawnTwiceRestoresThePicture)
{
    const QImage original = patternBitmap(60, 60);
    // Shares its pixels with the original until the first drawing detaches it, so the original
    // stays good for comparison.
    QImage image = original;
    CanvasState state;
    {
        Canvas canvas(image, state);
        canvas.setPenInvert(true);
        canvas.setPenWidth(3);
        canvas.moveTo(5, 50);
        canvas.lineTo(55, 7);
        // Halfway along, at x = 30, the line is at y = 28.5, so this pixel lies under the pen of
        // width 3. The mask drops the top byte, which the complement would flip as well.
        EXPECT_EQ(image.pixel(30, 29) & 0xffffff, ~original.pixel(30, 29) & 0xffffff);
        canvas.moveTo(5, 50);
        canvas.lineTo(55, 7);
    }
    EXPECT_TRUE(samePixels(image, original));
}

// Pen and fill overlap along the outline. If each inverted on its own, the overlap would be
// inverted twice and show the old picture again.
TEST(Canvas, invertedPolygonInvertsEachCoveredPixelOnce)
{
    const QImage original = patternBitmap(80, 80);
    QImage image = original;
    CanvasState state;
    const QList<QPoint> square { { 10, 10 }, { 60, 10 }, { 60, 60 }, { 10, 60 } };
    {
        Canvas canvas(image, state);
        canvas.setPenWidth(3);
        canvas.setPenInvert(true);
        canvas.polygon(square);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb before = original.pixel(x, y) & 0xffffff;
            const QRgb after = image.pixel(x, y) & 0xffffff;
            // Stops at the first wrong pixel; going on could report thousands.
            ASSERT_TRUE(after == before || after == (~before & 0xffffff)) << x << ',' << y;
        }
    }
    // Outline, where pen and fill overlap, and interior are inverted alike.
    for (const QPoint p : { QPoint(10, 10), QPoint(10, 35), QPoint(11, 35), QPoint(35, 35) })
        EXPECT_EQ(image.pixel(p) & 0xffffff, ~original.pixel(p) & 0xffffff)
            << p.x() << ',' << p.y();
    // Outside the square on either side, nothing may change.
    EXPECT_EQ(image.pixel(5, 35), original.pixel(5, 35));
    EXPECT_EQ(image.pixel(70, 35), original.pixel(70, 35));

    {
        // This canvas sets nothing: width 3 and inversion come from the state the first one left.
        // Drawing the same square again must then undo it.
        Canvas canvas(image, state);
        canvas.polygon(square);
    }
    EXPECT_TRUE(samePixels(image, original));
}

TEST(Canvas, polygonFillsByTheEvenOddRule)
{
    QImage image = filledBitmap(100, 100, blue);
    CanvasState state;
    {
        Canvas canvas(image, state);
        // A pentagram: its inner pentagon is covered twice and stays unfilled.
        canvas.polygon({ { 50, 5 }, { 77, 90 }, { 5, 35 }, { 95, 35 }, { 23, 90 } });
    }
    // The point (50, 20) lies in the upper tip, which is covered once and gets the default white
    // brush.
    EXPECT_EQ(pixelAt(image, 50, 20), QColor(Qt::white));
    EXPECT_EQ(pixelAt(image, 50, 50), blue);
    EXPECT_EQ(pixelAt(image, 2, 2), blue);
}

// The start and end points only give directions from the centre and need not lie on the circle:
// (95, 50) is outside it and (70, 70) inside.
struct ArcCase {
    const char* name;
    QPoint from; // ray of the start
    QPoint to; // ray of the end
    QList<QPoint> drawn;
    QList<QPoint> notDrawn;
};

// Circle of radius 40 around (50, 50); the diagonal points lie on it.
TEST(Canvas, arcRunsCounterClockwiseOnTheScreen)
{
    // Each is 28 pixels from the centre both ways, a distance of 39.6, so it is one point in the
    // middle of each quarter.
    const QPoint upperRight(78, 22), upperLeft(22, 22), lowerLeft(22, 78), lowerRight(78, 78);
    // From right to up, the short way counter-clockwise passes the upper right quarter; swapping
    // the two rays gives the other three. When both rays point the same way, the whole circle is
    // drawn.
    const ArcCase cases[] = {
        { "right to up", { 95, 50 }, { 50, 0 }, { upperRight },
            { upperLeft, lowerLeft, lowerRight } },
        { "up to right", { 50, 0 }, { 95, 50 }, { upperLeft, lowerLeft, lowerRight },
            { upperRight } },
        { "left to down", { 0, 50 }, { 50, 99 }, { lowerLeft },
            { upperLeft, upperRight, lowerRight } },
        { "same ray", { 70, 70 }, { 90, 90 },
            { upperRight, upperLeft, lowerLeft, lowerRight, { 90, 50 }, { 10, 50 } }, {} },
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = filledBitmap(100, 100);
        CanvasState state;
        {
            Canvas canvas(image, state);
            canvas.setPenColor(red);
            canvas.setPenWidth(2);
            canvas.arc(10, 10, 90, 90, c.from.x(), c.from.y(), c.to.x(), c.to.y());
        }
        // A drawn point may be off by one pixel through rounding, while a wider area around the
        // other points must hold no red at all.
        for (const QPoint p : c.drawn)
            EXPECT_TRUE(containsColor(image, QRect(p.x() - 1, p.y() - 1, 3, 3), red))
                << p.x() << ',' << p.y();
        for (const QPoint p : c.notDrawn)
            EXPECT_FALSE(containsColor(image, QRect(p.x() - 3, p.y() - 3, 7, 7), red))
                << p.x() << ',' << p.y();
        // The arc is a bare line: no fill and no spokes to the centre.
        EXPECT_EQ(pixelAt(image, 50, 50), QColor(Qt::white));
    }
}

TEST(Canvas, textStandsWithItsTopLeftAtThePointOnAWhiteBoxWhileTheBrushIsSolid)
{
    for (const bool solid : { true, false }) {
        SCOPED_TRACE(solid);
        QImage image = filledBitmap(120, 60, blue);
        CanvasState state;
        QSize extent;
        {
            Canvas canvas(image, state);
            canvas.setBrushSolid(solid);
            canvas.setFontColor(red);
            canvas.textOut(20, 10, QStringLiteral(" Hg "));
            // Measured with the same font as the text drawn. The blanks around the word count, so
            // the box is wider than the visible letters.
            extent = canvas.textExtent(QStringLiteral(" Hg "));
        }
        const QRect box(20, 10, extent.width(), extent.height());
        EXPECT_EQ(pixelAt(image, box.left(), box.top()), solid ? QColor(Qt::white) : blue);
        // QRect's right and bottom are the last pixels inside, so one step further, as probed
        // below, is the first pixel that must stay blue.
        EXPECT_EQ(pixelAt(image, box.right(), box.bottom()), solid ? QColor(Qt::white) : blue);
        EXPECT_EQ(pixelAt(image, box.left() - 1, box.top()), blue);
        EXPECT_EQ(pixelAt(image, box.left(), box.top() - 1), blue);
        EXPECT_EQ(pixelAt(image, box.right() + 1, box.bottom()), blue);
        EXPECT_EQ(pixelAt(image, box.left(), box.bottom() + 1), blue);
        EXPECT_TRUE(containsColor(image, box, red));
        EXPECT_FALSE(containsColor(image, QRect(0, 0, 120, 10), red));
    }
}

TEST(Canvas, stretchRepeatsPixelsWithoutSmoothing)
{
    QImage source = createBitmap(QSize(2, 2));
    source.setPixelColor(0, 0, red);
    source.setPixelColor(1, 0, blue);
    source.setPixelColor(0, 1, blue);
    source.setPixelColor(1, 1, red);
    QImage image = filledBitmap(8, 8);
    CanvasState state;
    {
        Canvas canvas(image, state);
        canvas.stretchDraw(QRect(0, 0, 8, 8), source);
    }
    for (int y = 0; y < 8; ++y) {
        // Each source pixel becomes a block of 4 by 4. Red stands in the upper left and lower
        // right blocks, where x and y fall into the same half; a smoothed border would show mixed
        // colours.
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixelAt(image, x, y), ((x < 4) == (y < 4)) ? red : blue) << x << ',' << y;
    }
}

TEST(Canvas, stateOutlivesTheCanvas)
{
    QImage image = filledBitmap(10, 10);
    CanvasState state;
    {
        Canvas canvas(image, state);
        canvas.setPenColor(red);
        canvas.setPenWidth(3);
        canvas.setBrushSolid(false);
        // Sets the font and its colour in one call.
        canvas.setFont(QFont(QStringLiteral("DejaVu Serif"), 12), blue);
        canvas.moveTo(4, 5);
    }
    EXPECT_EQ(state.penColor, red);
    EXPECT_EQ(state.penWidth, 3);
    EXPECT_FALSE(state.brushSolid);
    EXPECT_EQ(state.font.pointSize(), 12);
    EXPECT_EQ(state.fontColor, blue);
    EXPECT_EQ(state.penPosition, QPoint(4, 5));
}

TEST(Canvas, anEmptyBitmapOnlyKeepsTheState)
{
    // A null image, as there is before a picture has been loaded.
    QImage image;
    CanvasState state;
    Canvas canvas(image, state);
    canvas.moveTo(1, 1);
    canvas.lineTo(5, 5);
    canvas.textOut(0, 0, QStringLiteral("x"));
    // The state is read while the canvas still exists, so it is kept up to date call by call and
    // not written back at the end. Writing text does not move the pen.
    EXPECT_EQ(state.penPosition, QPoint(5, 5));
    EXPECT_TRUE(image.isNull());
}

} // namespace
