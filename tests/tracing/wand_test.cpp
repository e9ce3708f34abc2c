// The wand on small hand-made pictures, whose outlines are worked out by hand
// from the rules of ImageJ's wand: vertices are pixel corners, the walk starts
// at the object's border right of the click and goes clockwise on the screen,
// and a vertex is kept where the walk turns.
#include "masks.h"
#include "tracing/wand.h"

#include <QPolygon>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

const QStringList kPixel = { ".....", "..#..", ".....", "....." };
const QStringList kRing
    = { ".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......." };
const QStringList kIsland = { ".........", ".#######.", ".#.....#.", ".#.....#.", ".#..#..#.",
    ".#.....#.", ".#.....#.", ".#######.", "........." };
// An L-shaped island in the hole reaches left of a click on the peninsula.
const QStringList kPeninsula = { "############", "#..........#", "####...#...#", "#......#...#",
    "#.######...#", "#..........#", "############" };
const QStringList kCorner = { "......", ".##...", ".##...", "...##.", "...##.", "......" };
const QStringList kEdge = { "..##", "..##", "...." };
const QStringList kSteps = { "0123456", "0123456" };

struct WandCase {
    const char* name;
    const QStringList* rows;
    QPoint start;
    double tolerance;
    WandMode mode;
    QPolygon expected;
};

QPolygon square(int left, int top, int right, int bottom)
{
    // Clockwise from the bottom right corner, where a walk that starts on
    // the right side going down first turns.
    return QPolygon({ { right, bottom }, { left, bottom }, { left, top }, { right, top } });
}

const WandCase kCases[] = {
    { "one pixel, 4-connected", &kPixel, { 2, 1 }, 0, WandMode::FourConnected, square(2, 1, 3, 2) },
    { "one pixel, 8-connected", &kPixel, { 2, 1 }, 0, WandMode::EightConnected,
        square(2, 1, 3, 2) },
    { "one pixel, legacy", &kPixel, { 2, 1 }, 0, WandMode::Legacy, square(2, 1, 3, 2) },
    // The first border right of the click is the hole's: the 4- and
    // 8-connected wand go on to the outline that holds the click.
    { "ring, 4-connected", &kRing, { 1, 3 }, 0, WandMode::FourConnected, square(1, 1, 6, 6) },
    { "ring, 8-connected", &kRing, { 1, 3 }, 0, WandMode::EightConnected, square(1, 1, 6, 6) },
    // The legacy wand keeps the hole's outline, walked the other way round.
    { "ring, legacy keeps the hole", &kRing, { 1, 3 }, 0, WandMode::Legacy,
        QPolygon({ { 2, 5 }, { 5, 5 }, { 5, 2 }, { 2, 2 } }) },
    // Above tolerance 0 the legacy wand is the 8-connected one.
    { "ring, legacy with a tolerance", &kRing, { 1, 3 }, 5, WandMode::Legacy, square(1, 1, 6, 6) },
    { "the ring's hole", &kRing, { 3, 3 }, 0, WandMode::EightConnected, square(2, 2, 5, 5) },
    // Right of the click come the hole, the island (an outline that does not
    // hold the click) and the hole again before the ring's outer border.
    { "ring around an island, 4-connected", &kIsland, { 1, 4 }, 0, WandMode::FourConnected,
        square(1, 1, 8, 8) },
    { "ring around an island, 8-connected", &kIsland, { 1, 4 }, 0, WandMode::EightConnected,
        square(1, 1, 8, 8) },
    { "ring around an island, legacy", &kIsland, { 1, 4 }, 0, WandMode::Legacy,
        QPolygon({ { 2, 7 }, { 7, 7 }, { 7, 2 }, { 2, 2 } }) },
    // The island's outline reaches left of the click but does not hold it.
    { "peninsula, 8-connected", &kPeninsula, { 3, 2 }, 0, WandMode::EightConnected,
        square(0, 0, 12, 7) },
    { "peninsula, 4-connected", &kPeninsula, { 3, 2 }, 0, WandMode::FourConnected,
        square(0, 0, 12, 7) },
    { "the island", &kIsland, { 4, 4 }, 0, WandMode::EightConnected, square(4, 4, 5, 5) },
    // Two squares touching at a corner are one object for the 8-connected
    // wand; its outline passes the shared corner twice.
    { "corner, 4-connected", &kCorner, { 1, 1 }, 0, WandMode::FourConnected, square(1, 1, 3, 3) },
    { "corner, 8-connected", &kCorner, { 1, 1 }, 0, WandMode::EightConnected,
        QPolygon(
            { { 3, 3 }, { 5, 3 }, { 5, 5 }, { 3, 5 }, { 3, 3 }, { 1, 3 }, { 1, 1 }, { 3, 1 } }) },
    { "corner, 8-connected from the other square", &kCorner, { 3, 3 }, 0, WandMode::EightConnected,
        QPolygon(
            { { 5, 5 }, { 3, 5 }, { 3, 3 }, { 1, 3 }, { 1, 1 }, { 3, 1 }, { 3, 3 }, { 5, 3 } }) },
    { "corner, 4-connected from the other square", &kCorner, { 3, 3 }, 0, WandMode::FourConnected,
        square(3, 3, 5, 5) },
    // Few inside pixels right of the border (4 of 18) make the legacy wand
    // take the object for a line and trace it 8-connected.
    { "corner, legacy sees a line", &kCorner, { 1, 1 }, 0, WandMode::Legacy,
        QPolygon(
            { { 3, 3 }, { 5, 3 }, { 5, 5 }, { 3, 5 }, { 3, 3 }, { 1, 3 }, { 1, 1 }, { 3, 1 } }) },
    { "object at the picture's corner", &kEdge, { 3, 0 }, 0, WandMode::FourConnected,
        square(2, 0, 4, 2) },
    { "object at the picture's corner, clicked left", &kEdge, { 2, 1 }, 0, WandMode::EightConnected,
        square(2, 0, 4, 2) },
    { "tolerance takes the neighbours", &kSteps, { 2, 0 }, 20, WandMode::EightConnected,
        square(1, 0, 4, 2) },
    { "a fractional tolerance cuts between values", &kSteps, { 2, 0 }, 19.5,
        WandMode::EightConnected, square(2, 0, 3, 2) },
    { "outside the picture", &kPixel, { 5, 1 }, 0, WandMode::EightConnected, {} },
    { "left of the picture", &kPixel, { -1, 1 }, 0, WandMode::EightConnected, {} },
};

void PrintTo(const WandCase& c, std::ostream* os)
{
    *os << c.name;
}

class WandOnMasks : public testing::TestWithParam<WandCase> { };

TEST_P(WandOnMasks, TracesTheOutlineWorkedOutByHand)
{
    const WandCase& c = GetParam();
    const WandOptions options { c.tolerance, c.mode };
    EXPECT_EQ(traceWand(maskPicture(*c.rows), c.start, options), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Wand, WandOnMasks, testing::ValuesIn(kCases));

TEST(WandRange, StartsAtTheFirstObjectRightOfAClickOutside)
{
    const QImage ring = maskPicture(kRing);
    // Started outside, the walk begins on the object's left side going up.
    EXPECT_EQ(traceWandRange(ring, { 0, 3 }, 100, 255, WandMode::EightConnected),
        QPolygon({ { 1, 1 }, { 6, 1 }, { 6, 6 }, { 1, 6 } }));
    EXPECT_EQ(
        traceWandRange(ring, { 1, 3 }, 100, 255, WandMode::FourConnected), square(1, 1, 6, 6));
    EXPECT_TRUE(traceWandRange(ring, { 6, 0 }, 100, 255, WandMode::EightConnected).isEmpty());
    // Nothing in range right of the click.
    EXPECT_TRUE(traceWandRange(ring, { 0, 0 }, 100, 255, WandMode::EightConnected).isEmpty());
}

TEST(WandDepth, SixteenBitPicturesCompareRawValues)
{
    QImage picture(3, 1, QImage::Format_Grayscale16);
    auto* line = reinterpret_cast<quint16*>(picture.scanLine(0));
    line[0] = 1000;
    line[1] = 1500;
    line[2] = 3000;
    EXPECT_EQ(traceWand(picture, { 0, 0 }, { 600, WandMode::EightConnected }), square(0, 0, 2, 1));
    EXPECT_EQ(traceWand(picture, { 0, 0 }, { 499, WandMode::EightConnected }), square(0, 0, 1, 1));
    EXPECT_EQ(traceWand(picture, { 0, 0 }, { 2000, WandMode::FourConnected }), square(0, 0, 3, 1));
}

TEST(WandDepth, ColoursMatchExactlyAtZeroAndByGreyValueAbove)
{
    QImage picture(3, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    picture.setPixel(2, 0, qRgb(0, 255, 0));
    // All three are grey 85 as the mean of the channels.
    EXPECT_EQ(traceWand(picture, { 0, 0 }, { 1, WandMode::EightConnected }), square(0, 0, 3, 1));
    EXPECT_EQ(traceWand(picture, { 0, 0 }, { 0, WandMode::EightConnected }), square(0, 0, 1, 1));
    // Weighted they are 76.2, 29.1 and 149.7.
    EXPECT_EQ(
        traceWand(picture, { 0, 0 }, { 50, WandMode::EightConnected, true }), square(0, 0, 2, 1));
    EXPECT_EQ(
        traceWand(picture, { 0, 0 }, { 1, WandMode::EightConnected, true }), square(0, 0, 1, 1));
    // Alpha plays no part.
    QImage alpha = picture.convertToFormat(QImage::Format_ARGB32);
    alpha.setPixel(1, 0, qRgba(0, 0, 255, 7));
    EXPECT_EQ(traceWand(alpha, { 0, 0 }, { 1, WandMode::EightConnected }), square(0, 0, 3, 1));
}

// The program shows grey pictures as RGB with equal channels; they must trace
// as the 8-bit picture does, at every tolerance, in every mode.
TEST(WandDepth, GreyAsRgbTracesAsEightBit)
{
    const QImage grey(QStringLiteral(MENSORIX_TESTDATA_DIR "/real/coins.png"));
    ASSERT_EQ(grey.format(), QImage::Format_Grayscale8);
    const QImage rgb = grey.convertToFormat(QImage::Format_RGB32);
    const QImage other = grey.convertToFormat(QImage::Format_Indexed8);
    int compared = 0;
    for (int i = 0; i < 40; ++i) {
        const QPoint start((i * 97) % grey.width(), (i * 61) % grey.height());
        for (const double tolerance : { 0.0, 3.0, 25.0 }) {
            for (const WandMode mode :
                { WandMode::FourConnected, WandMode::EightConnected, WandMode::Legacy }) {
                for (const bool weighted : { false, true }) {
                    const WandOptions options { tolerance, mode, weighted };
                    const QPolygon expected = traceWand(grey, start, options);
                    ASSERT_FALSE(expected.isEmpty());
                    EXPECT_EQ(traceWand(rgb, start, options), expected)
                        << start.x() << "," << start.y() << " tolerance " << tolerance;
                    EXPECT_EQ(traceWand(other, start, options), expected);
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 720);
}

} // namespace
