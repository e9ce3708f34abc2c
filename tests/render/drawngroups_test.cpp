#include "render/drawngroups.h"

#include <gtest/gtest.h>

using namespace mensorix;

namespace {

DrawnGroups::Pass atWidth(int width)
{
    return { QSize(width, 100), 0, QLatin1Char(','), {} };
}

// Going back and forth between two zooms while passing through others: the
// two stay drawn, the zooms visited least recently go.
TEST(DrawnGroups, keepsTheZoomsDrawnMostRecently)
{
    DrawnGroups drawn;
    for (int width : { 100, 200, 300, 400 })
        EXPECT_FALSE(drawn.beginPass(atWidth(width)));
    for (int width : { 500, 600, 700 }) {
        EXPECT_TRUE(drawn.beginPass(atWidth(100)));
        EXPECT_TRUE(drawn.beginPass(atWidth(200)));
        EXPECT_FALSE(drawn.beginPass(atWidth(width)));
    }
    EXPECT_FALSE(drawn.beginPass(atWidth(300)));
    EXPECT_FALSE(drawn.beginPass(atWidth(400)));
}

} // namespace
