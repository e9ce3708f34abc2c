// The edge-following path on pictures whose edges are known: a bright square
// on a noisy dark ground, where the straight line between two points of its
// border would cut across it.
#include "tracing/edgepath.h"

#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// Pixels 50..129 × 40..109 bright.
const QRect kSquare(50, 40, 80, 70);
const QPoint kLeftSide(50, 90);
const QPoint kTopSide(100, 40);

// The square on a ground of 200 × 160 pixels, both with noise of ±10, the
// rest of a larger picture a ramp without edges.
QImage squareScene(QSize size, QImage::Format format = QImage::Format_Grayscale8)
{
    QImage grey(size, QImage::Format_Grayscale8);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = grey.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            if (x >= 200 || y >= 160)
                line[x] = uchar((x + y) / 64 % 200);
            else
                line[x] = uchar((kSquare.contains(x, y) ? 150 : 60) + int(random.bounded(21)) - 10);
        }
    }
    if (format != QImage::Format_Grayscale16)
        return grey.convertToFormat(format);
    QImage deep(size, QImage::Format_Grayscale16);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            reinterpret_cast<quint16*>(deep.scanLine(y))[x]
                = quint16(grey.scanLine(y)[x] * 40 + 3000);
    }
    return deep;
}

// Whether the pixel's 3 × 3 neighbourhood holds pixels of the square and of
// the ground: the path runs along the border.
bool touchesBorder(QPoint p)
{
    const QRect around(p - QPoint(1, 1), QSize(3, 3));
    return around.intersects(kSquare) && !kSquare.contains(around);
}

void expectAlongTheBorder(const QPolygon& path, QPoint from, QPoint to)
{
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(path.front(), from);
    EXPECT_EQ(path.back(), to);
    for (int i = 0; i < path.size(); ++i) {
        EXPECT_TRUE(touchesBorder(path[i])) << path[i].x() << "," << path[i].y();
        if (i > 0) {
            const QPoint step = path[i] - path[i - 1];
            EXPECT_LE(std::max(std::abs(step.x()), std::abs(step.y())), 1) << "step " << i;
        }
    }
}

TEST(EdgePath, FollowsTheBorderRoundTheCornerInEveryFormat)
{
    for (const QImage::Format format : { QImage::Format_Grayscale8, QImage::Format_Grayscale16,
             QImage::Format_RGB32, QImage::Format_RGB888 }) {
        SCOPED_TRACE(int(format));
        const QPolygon path = edgePath(squareScene({ 200, 160 }, format), kLeftSide, kTopSide);
        expectAlongTheBorder(path, kLeftSide, kTopSide);
        // The straight line would pass 25 pixels inside the corner.
        EXPECT_TRUE(std::any_of(path.begin(), path.end(), [](QPoint p) {
            return std::max(std::abs(p.x() - kSquare.left()), std::abs(p.y() - kSquare.top())) <= 2;
        }));
    }
}

TEST(EdgePath, SearchesAWindowAroundThePointsWhateverThePicturesSize)
{
    EdgeScissors small(squareScene({ 200, 160 }), kLeftSide);
    EdgeScissors large(squareScene({ 3000, 2000 }), kLeftSide);
    const QPolygon path = small.pathTo(kTopSide);
    EXPECT_EQ(large.pathTo(kTopSide), path);
    EXPECT_EQ(large.window(), small.window());
    EXPECT_TRUE(large.window().contains(QRect(kLeftSide, kTopSide).normalized()));
    EXPECT_LE(large.window().width() * large.window().height(), 160 * 160);
}

TEST(EdgePath, TargetsInsideTheWindowReuseItsSearch)
{
    const QImage picture = squareScene({ 600, 400 });
    EdgeScissors scissors(picture, kLeftSide);
    // The pointer moving along the top side, away from the anchor.
    for (int x = 60; x <= 90; x += 5)
        expectAlongTheBorder(scissors.pathTo({ x, 40 }), kLeftSide, { x, 40 });
    EXPECT_EQ(scissors.searches(), 1);
    const QRect first = scissors.window();
    // Along the bottom to the far side, beyond the first window.
    const QPoint far(129, 100);
    expectAlongTheBorder(scissors.pathTo(far), kLeftSide, far);
    EXPECT_EQ(scissors.searches(), 2);
    EXPECT_TRUE(scissors.window().contains(first));
    // Back inside the grown window: no new search.
    expectAlongTheBorder(scissors.pathTo(kTopSide), kLeftSide, kTopSide);
    EXPECT_EQ(scissors.searches(), 2);
}

TEST(EdgePath, PointsOutsideThePictureGiveNoPath)
{
    const QImage picture = squareScene({ 200, 160 });
    EXPECT_TRUE(edgePath(picture, kLeftSide, { 200, 10 }).isEmpty());
    EXPECT_TRUE(edgePath(picture, { -1, 10 }, kTopSide).isEmpty());
    EXPECT_TRUE(edgePath(QImage(), { 0, 0 }, { 0, 0 }).isEmpty());
    EXPECT_EQ(edgePath(picture, kLeftSide, kLeftSide), QPolygon({ kLeftSide }));
}

} // namespace
