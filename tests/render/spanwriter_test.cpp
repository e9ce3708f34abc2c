/*
 * Checks that pixel writes can be recorded while they are made and replayed on another picture
 * with the same result as writing there directly. A SpanWriter bound to an image, or a Canvas over
 * one, fills a PixelRecording; its patch is then handed to apply() on a writer or canvas over a
 * different image, and the resulting pixels are compared. The complete flag of a recording is
 * checked too: it has to be false after drawing that is not set span by span.
 */
#include "render/canvas.h"
#include "render/pixels.h"
#include "render/spanwriter.h"

#include <functional>
#include <gtest/gtest.h>
#include <iterator>

using namespace mensorix;
using namespace mensorix::rendertest;

namespace {

// qRgb keeps the low eight bits of each channel, so pictures wider than 13 pixels wrap round: at x
// = 23 red is 460 & 255 = 204.
QImage gradient(int width, int height)
{
    QImage image = createBitmap(QSize(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 20, y * 30, (x + y) * 10));
    }
    return image;
}

// Writes fills, copies and inversions, overlapping, and some of no length.
void writeSpans(SpanWriter& writer)
{
    const QRgb colors[] = { qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9) };
    // The arguments are row, first column and length. The fill covers columns 2 to 6 and the
    // inversion 4 to 7, so columns 4 to 6 are filled and then inverted; with the two calls swapped
    // they would end up plain red.
    writer.fill(1, 2, 5, qRgb(200, 0, 0));
    writer.invert(1, 4, 4);
    writer.copy(3, 0, colors, 3);
    writer.fill(5, 6, 0, qRgb(0, 0, 0));
    writer.invert(3, 1, 6);
    writer.copy(6, 9, colors, 0);
}

TEST(SpanWriter, recordsEveryWriteSoThatReplayingGivesTheSamePixelsOnAnotherPicture)
{
    QImage written = gradient(10, 8);
    PixelRecording recording;
    SpanWriter writer;
    writer.bind(written);
    writer.setRecording(&recording);
    writeSpans(writer);
    EXPECT_TRUE(recording.complete);
    EXPECT_EQ(recording.patch.spans.size(), 4u); // spans of no length are left out
    EXPECT_EQ(written.pixel(2, 1), qRgb(200, 0, 0));
    // Filled with (200, 0, 0) and then inverted: 255 minus each channel gives (55, 255, 255). In
    // row 3 the inversion starts at column 1, so it spares the first copied colour and turns (4,
    // 5, 6) into (251, 250, 249).
    EXPECT_EQ(written.pixel(4, 1), qRgb(55, 255, 255));
    EXPECT_EQ(written.pixel(0, 3), qRgb(1, 2, 3));
    EXPECT_EQ(written.pixel(1, 3), qRgb(251, 250, 249));

    // The different background shows whether an inversion is replayed as one: in column 7 of row 1
    // the gradient's (140, 30, 80) became (115, 225, 175), but green has to become (255, 0, 255)
    // here.
    QImage other = filledBitmap(10, 8, Qt::green);
    QImage expected = other.copy();
    SpanWriter direct;
    direct.bind(expected);
    writeSpans(direct);
    SpanWriter replay;
    replay.bind(other);
    replay.apply(recording.patch);
    EXPECT_TRUE(samePixels(other, expected));
}

TEST(SpanWriter, leavesOutSpansBeyondThePicture)
{
    // In a 4 x 4 picture the rows -1 and 4 do not exist, and the two spans of row 0 stick out by
    // one pixel on the left and on the right. Those are dropped whole, not clipped, so row 0 shows
    // neither red nor black. The last span ends exactly at column 3 and is written.
    PixelPatch patch;
    for (const PixelPatch::Span span : std::initializer_list<PixelPatch::Span> {
             { -1, 0, 2, PixelPatch::Fill, qRgb(255, 0, 0), 0 },
             { 4, 0, 2, PixelPatch::Fill, qRgb(255, 0, 0), 0 },
             { 0, -1, 2, PixelPatch::Fill, qRgb(255, 0, 0), 0 },
             { 0, 3, 2, PixelPatch::Invert, 0, 0 },
             { 1, 1, 3, PixelPatch::Fill, qRgb(255, 0, 0), 0 } })
        patch.spans.push_back(span);
    QImage image = filledBitmap(4, 4);
    SpanWriter writer;
    writer.bind(image);
    writer.apply(patch);
    EXPECT_EQ(pixelAt(image, 0, 1), QColor(Qt::white));
    EXPECT_EQ(pixelAt(image, 1, 1), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(image, 3, 1), QColor(255, 0, 0));
    EXPECT_FALSE(containsColor(image, QRect(0, 0, 4, 1), QColor(255, 0, 0)));
    EXPECT_FALSE(containsColor(image, QRect(0, 0, 4, 1), QColor(Qt::black)));
    EXPECT_FALSE(containsColor(image, QRect(0, 2, 4, 2), QColor(255, 0, 0)));
}

TEST(Canvas, appliedPixelsAreRecordedLikeDrawnOnes)
{
    QImage first = gradient(10, 8);
    PixelRecording drawn;
    {
        CanvasState state;
        Canvas canvas(first, state);
        canvas.setRecording(&drawn);
        canvas.setPenColor(QColor(0, 0, 255));
        canvas.moveTo(0, 0);
        canvas.lineTo(9, 7);
    }
    ASSERT_TRUE(drawn.complete);

    QImage second = filledBitmap(10, 8);
    PixelRecording applied;
    {
        CanvasState state;
        Canvas canvas(second, state);
        canvas.setRecording(&applied);
        // Nothing is drawn on this canvas, so whatever the second recording holds comes from
        // apply() alone.
        canvas.apply(drawn.patch);
    }
    EXPECT_TRUE(applied.complete);
    EXPECT_EQ(pixelAt(second, 9, 7), QColor(0, 0, 255));
    // White like the second picture before its spans were applied, so a span missing from the
    // second recording would show as a difference.
    QImage third = filledBitmap(10, 8);
    {
        CanvasState state;
        Canvas canvas(third, state);
        canvas.apply(applied.patch);
    }
    EXPECT_TRUE(samePixels(third, second));
}

TEST(Canvas, theFallbackPainterLeavesTheRecordingIncompleteForEveryPrimitive)
{
    // Colours given as HSV, a polygon that does not invert and a stretched
    // picture are not set span by span.
    const std::function<void(Canvas&)> draws[] = {
        [](Canvas& canvas) {
            canvas.setPenColor(QColor(0, 0, 255).toHsv());
            canvas.arc(2, 2, 20, 20, 20, 10, 2, 10);
        },
        [](Canvas& canvas) {
            canvas.polygon({ { 1, 1 }, { 20, 3 }, { 8, 15 } });
        },
        [](Canvas& canvas) {
            canvas.setFontColor(QColor(255, 0, 0).toHsv());
            canvas.textOut(3, 3, QStringLiteral("Ab"));
        },
        [](Canvas& canvas) { canvas.stretchDraw(QRect(2, 2, 10, 10), filledBitmap(4, 4)); },
        [](Canvas& canvas) { canvas.stretchDraw(QRect(0, 0, 24, 24), filledBitmap(4, 4)); },
    };
    for (size_t i = 0; i < std::size(draws); ++i) {
        SCOPED_TRACE(i);
        // A new picture, state and recording for each primitive, so that one that leaves its
        // recording incomplete cannot cover up another that does not.
        QImage image = gradient(24, 24);
        CanvasState state;
        Canvas canvas(image, state);
        PixelRecording recording;
        canvas.setRecording(&recording);
        draws[i](canvas);
        EXPECT_FALSE(recording.complete);
    }
}

} // namespace
