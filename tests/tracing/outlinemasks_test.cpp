// Joining and cutting traced outlines, and smoothing them, on small hand-made
// masks: what the wand's Shift and Alt clicks and "Kontur glätten" do.
#include "masks.h"
#include "tracing/outlinemasks.h"
#include "tracing/outlinesmoothing.h"
#include "tracing/wand.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

QPolygon traced(const QImage& picture, QPoint at, WandMode mode = WandMode::EightConnected)
{
    return traceWand(picture, at, { 0, mode, false });
}

// The pixels an outline holds, counted from its mask.
int pixelsInside(const QPolygon& outline, const QRect& area)
{
    const QImage mask = outlineMask(outline, area);
    int count = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            count += mask.constScanLine(y)[x] == 255;
    return count;
}

TEST(OutlineMasks, ATracedOutlineHoldsExactlyThePixelsItWasTracedRound)
{
    const QImage ring = maskPicture(
        { ".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......." });
    const QRect area = ring.rect();
    const QImage mask = outlineMask(traced(ring, { 1, 1 }), area);
    for (int y = 0; y < ring.height(); ++y)
        for (int x = 0; x < ring.width(); ++x)
            // The hole is held too: an outline has none.
            EXPECT_EQ(mask.constScanLine(y)[x] == 255, x >= 1 && x <= 5 && y >= 1 && y <= 5)
                << x << "," << y;
}

TEST(OutlineMasks, JoiningMakesOneOutlineOnlyForObjectsThatMeet)
{
    const QImage picture = maskPicture(
        { "..........", ".##1......", ".##1....##", "........##", "....2.....", "...2......" });
    const QPolygon square = traced(picture, { 1, 1 });
    const QPolygon strip = traced(picture, { 3, 1 });
    const QPolygon corner = traced(picture, { 8, 2 });
    // Side by side: one outline round both.
    const QPolygon joined = joinedOutline(square, strip, WandMode::EightConnected);
    EXPECT_EQ(QSet<QPoint>(joined.cbegin(), joined.cend()),
        (QSet<QPoint> { { 1, 1 }, { 4, 1 }, { 4, 3 }, { 1, 3 } }));
    // Within it: the first as it was.
    EXPECT_EQ(joinedOutline(joined, square, WandMode::EightConnected), joined);
    // Apart: none.
    EXPECT_TRUE(joinedOutline(square, corner, WandMode::EightConnected).isEmpty());
    // Two pixels touching at a corner meet in 8-connection only.
    const QPolygon upper = traced(picture, { 4, 4 }, WandMode::FourConnected);
    const QPolygon lower = traced(picture, { 3, 5 }, WandMode::FourConnected);
    EXPECT_EQ(joinedOutline(upper, lower, WandMode::EightConnected).size(), 8);
    EXPECT_TRUE(joinedOutline(upper, lower, WandMode::FourConnected).isEmpty());
}

TEST(OutlineMasks, CuttingLeavesThePiecesLargestFirstOrNothing)
{
    const QImage picture = maskPicture({ "#.........", "##9####...", "##9####...", "##9####...",
        "..........", "..........", ".........#" });
    // The block with the strip, traced at a tolerance that takes both.
    const QPolygon block = traceWand(picture, { 1, 1 }, { 60, WandMode::FourConnected, false });
    const QPolygon strip = traced(picture, { 2, 2 });
    const std::vector<QPolygon> pieces = outlinesWithout(block, strip, WandMode::FourConnected);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pixelsInside(pieces[0], picture.rect()), 12);
    EXPECT_EQ(pixelsInside(pieces[1], picture.rect()), 7);
    // The whole taken away leaves nothing; an object apart cuts nothing.
    EXPECT_TRUE(outlinesWithout(strip, block, WandMode::FourConnected).empty());
    const QPolygon edge = traced(picture, { 9, 6 });
    ASSERT_EQ(outlinesWithout(block, edge, WandMode::FourConnected).size(), 1u);
    EXPECT_EQ(outlinesWithout(block, edge, WandMode::FourConnected)[0], block);
    // Nor does the island in a ring's hole: an outline has no holes.
    const QImage ring = maskPicture({ "#####", "#...#", "#.1.#", "#...#", "#####" });
    const QPolygon outer = traced(ring, { 0, 0 });
    const std::vector<QPolygon> kept
        = outlinesWithout(outer, traced(ring, { 2, 2 }), WandMode::EightConnected);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], outer);
}

TEST(OutlineMasks, AOnePixelObjectAndOneAtThePicturesEdgeJoinAndCut)
{
    const QImage picture = maskPicture({ "#.", "##" });
    const QPolygon pixel = traceWand(picture, { 0, 0 }, { 0, WandMode::FourConnected, false });
    ASSERT_EQ(pixel.size(), 6) << "the L of three pixels";
    const QImage single = maskPicture({ ".#" });
    const QPolygon dot = traced(single, { 1, 0 });
    ASSERT_EQ(dot.size(), 4);
    EXPECT_EQ(
        pixelsInside(joinedOutline(pixel, dot, WandMode::FourConnected), { -1, -1, 4, 4 }), 4);
    EXPECT_TRUE(outlinesWithout(dot, dot, WandMode::FourConnected).empty());
}

TEST(OutlineSmoothing, StepsOfOnePixelAlongTheStairsWhichBecomeSlopes)
{
    // A disc of radius 10.
    QStringList rows;
    for (int y = 0; y < 24; ++y) {
        QString row;
        for (int x = 0; x < 24; ++x)
            row += (x - 11.5) * (x - 11.5) + (y - 11.5) * (y - 11.5) <= 100 ? u'#' : u'.';
        rows << row;
    }
    const QPolygon outline = traced(maskPicture(rows), { 11, 11 });
    const QPolygon smooth = smoothedOutline(outline);
    double length = 0;
    for (int i = 0; i < smooth.size(); ++i) {
        const QPoint step = smooth[(i + 1) % smooth.size()] - smooth[i];
        EXPECT_LE(std::max(std::abs(step.x()), std::abs(step.y())), 1) << i;
        EXPECT_NE(step, QPoint(0, 0));
        length += std::hypot(step.x(), step.y());
    }
    // The stairs' length is 80, the circle's 63: slopes come close.
    EXPECT_LT(length, 70);
    EXPECT_GT(length, 60);
    // Two vertices make no outline to smooth.
    EXPECT_EQ(smoothedOutline(QPolygon({ QPoint(0, 0), QPoint(5, 0) })).size(), 2);
}

} // namespace
