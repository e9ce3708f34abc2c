#include "recognition/barfinder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

QImage noise(int width, int height, int low, int high)
{
    QImage picture(width, height, QImage::Format_RGB32);
    unsigned state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            const int v = low + int((state >> 16) % unsigned(high - low + 1));
            picture.setPixel(x, y, qRgb(v, v, v));
        }
    return picture;
}

TEST(BarFinder, FindsASolidBarToThePixel)
{
    QImage picture = noise(400, 300, 20, 90);
    QPainter(&picture).fillRect(QRect(250, 270, 117, 6), Qt::white);
    const auto bars = findBarCandidates(picture);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front().box, QRect(250, 270, 117, 6));
    EXPECT_EQ(bars.front().start(), QPoint(250, 272));
    // The end lies after the last pixel: a bar of 117 pixels measures 117.
    EXPECT_EQ(bars.front().end(), QPoint(367, 272));
}

TEST(BarFinder, OutlinedBarIsOneBarWithTheOutlinesEnds)
{
    QImage picture = noise(400, 300, 20, 90);
    QPainter painter(&picture);
    painter.fillRect(QRect(100, 200, 150, 12), Qt::white);
    painter.fillRect(QRect(102, 202, 146, 8), Qt::black);
    painter.end();
    const auto bars = findBarCandidates(picture);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front().box.left(), 100);
    EXPECT_EQ(bars.front().box.right(), 249);
}

TEST(BarFinder, PicturesWithoutABarGiveNone)
{
    QImage flat(300, 200, QImage::Format_RGB32);
    flat.fill(Qt::gray);
    EXPECT_TRUE(findBarCandidates(flat).empty());
    EXPECT_TRUE(findBarCandidates(noise(300, 200, 0, 255)).empty());
    // A bar at the picture's border has nothing to stand out against.
    QImage edge = noise(300, 200, 20, 90);
    QPainter(&edge).fillRect(QRect(0, 100, 300, 4), Qt::white);
    EXPECT_TRUE(findBarCandidates(edge).empty());
    EXPECT_TRUE(findBarCandidates(QImage()).empty());
    EXPECT_TRUE(findBarCandidates(QImage(1, 1, QImage::Format_RGB32)).empty());
}

} // namespace
