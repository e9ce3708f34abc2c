#include "session/zoomview.h"

#include <gtest/gtest.h>

using namespace mensorix;

TEST(ZoomView, FitsWidthWithTenPixelMarginAndClampsToSliderRange)
{
    struct Case {
        int tabWidth, sourceWidth, zoom;
    };
    const Case cases[] = {
        { 748, 1000, 74 }, // 73.8 rounds up
        { 748, 100, 500 }, // 738 % is more than the slider holds
        { 748, 1000000, 1 }, // rounds to 0, the slider holds 1
        { 110, 4000, 2 }, // 2.5 goes to the even neighbour
        { 110, 2000, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tabWidth << " / " << c.sourceWidth);
        EXPECT_EQ(pageWidthZoom(c.tabWidth, c.sourceWidth), c.zoom);
    }
}

TEST(ZoomView, FitsHeightWhenWidthFitIsTooTall)
{
    // A 1000 x 2000 source on a 748 x 637 tab: 74 % makes it 1480 tall, so the height decides.
    EXPECT_EQ(pageHeightZoom(637, 2000), 31);
}

TEST(ZoomView, PageViewFitsTheWidthUnlessTheImageIsThenTooTall)
{
    struct Case {
        QSize tab, source;
        int zoom;
    };
    const Case cases[] = {
        { { 748, 637 }, { 1000, 500 }, 74 }, // 370 tall at 74 %: the width decides
        { { 748, 637 }, { 1000, 847 }, 74 }, // 627 tall: just fits the tab less 10
        { { 748, 637 }, { 1000, 900 }, 70 }, // 666 tall: 627 / 900 is 69.7 %
        { { 748, 637 }, { 1000, 2000 }, 31 }, // 1480 tall: the height decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.width() << " x " << c.source.height());
        EXPECT_EQ(pageFitZoom(c.tab, c.source), c.zoom);
    }
}

TEST(ZoomView, FreshImageIsFittedOnlyWhenItDoesNotFitWithTwentyPixelsToSpare)
{
    const QSize scroller(748, 637);
    EXPECT_TRUE(needsPageWidthView({ 2000, 100 }, scroller));
    EXPECT_FALSE(needsPageWidthView({ 700, 500 }, scroller));
    EXPECT_FALSE(needsPageWidthView({ 728, 617 }, scroller));
    EXPECT_TRUE(needsPageWidthView({ 729, 100 }, scroller));
    EXPECT_TRUE(needsPageWidthView({ 100, 618 }, scroller));
}

// Each display pixel shows the picture pixel its middle falls on.
TEST(ZoomView, PicturePixelUnderADisplayPositionIsTheNearestNeighboursChoice)
{
    struct Case {
        QPoint display;
        QSize shown;
        QPoint picture;
    };
    const QSize source(100, 80);
    const Case cases[] = {
        { { 0, 0 }, { 100, 80 }, { 0, 0 } },
        { { 99, 79 }, { 100, 80 }, { 99, 79 } },
        // At 300 %: three display pixels to a picture pixel.
        { { 2, 5 }, { 300, 240 }, { 0, 1 } },
        { { 3, 6 }, { 300, 240 }, { 1, 2 } },
        // At 50 %: every other picture pixel.
        { { 10, 7 }, { 50, 40 }, { 21, 15 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(picturePixelAt(c.display, source, c.shown), c.picture)
            << c.display.x() << ',' << c.display.y() << " at " << c.shown.width();
    // Without a picture or a display the position stays.
    EXPECT_EQ(picturePixelAt({ 7, 9 }, QSize(), { 50, 40 }), QPoint(7, 9));
    EXPECT_EQ(picturePixelAt({ 7, 9 }, source, QSize()), QPoint(7, 9));
}
