// The counting tool against the fake window: points on a picture with or
// without a reference, Shift to remove one, the step each press makes.
#include "tests/tools/measuringtoolsrig.h"
#include "tools/tool.h"

namespace {

TEST(CountingTool, AClickOnAPictureWithoutReferenceIsAPointNeverTheReference)
{
    Rig rig(400);
    ToolStep step;
    rig.tool(ToolId::Counting).press(QPoint(40, 50), step);
    EXPECT_EQ(step.what, ToolStep::Measuring);
    EXPECT_EQ(rig.row(1), emptyRow) << "the reference row stays empty";
    EXPECT_EQ(rig.row(2, 7), QStringList({ kindCountPoint, "40", "50", "", "", "", "" }));
    EXPECT_EQ(rig.rows(), 4) << "a new open row";
    EXPECT_EQ(rig.session.table.currentRow(), 2);
    EXPECT_EQ(rig.session.referenceWidth(), 400);
    EXPECT_EQ(rig.host.referenceWidthChanges, 1);
    EXPECT_EQ(rig.host.calibrationDialogs, 0);
    EXPECT_EQ(rig.host.redraws, 1);
    rig.click(60, 70, ToolId::Counting);
    EXPECT_EQ(rig.row(3), QStringList({ kindCountPoint, "60", "70", "", "" }));
    EXPECT_EQ(rig.host.referenceWidthChanges, 1);
}

TEST(CountingTool, PointsAreInPicturePixelsAtAnyZoomWithAReference)
{
    Rig rig(400);
    rig.calibrate(400);
    rig.zoomTo(200);
    rig.click(81, 40, ToolId::Counting);
    EXPECT_EQ(rig.row(2), QStringList({ kindCountPoint, "40", "20", "", "" }));
    EXPECT_EQ(rig.row(1, 3), QStringList({ kindReference, "0", "0" }));
}

TEST(CountingTool, ShiftOnAPointRemovesItAndNothingElse)
{
    Rig rig(400);
    rig.click(40, 50, ToolId::Counting);
    rig.click(100, 100, ToolId::Counting);
    rig.click(44, 52, ToolId::Counting);
    ASSERT_EQ(rig.rows(), 6);
    rig.host.shift = true;
    ToolStep step;
    // Beside every point: nothing goes, and no point is set either.
    rig.tool(ToolId::Counting).press(QPoint(200, 200), step);
    EXPECT_EQ(step.what, ToolStep::Named);
    EXPECT_EQ(rig.rows(), 6);
    // Of two under the pointer, the one drawn last.
    rig.tool(ToolId::Counting).press(QPoint(42, 51), step);
    EXPECT_EQ(step.what, ToolStep::Named);
    EXPECT_EQ(step.name, "Zählpunkt entfernen");
    ASSERT_EQ(rig.rows(), 5);
    EXPECT_EQ(rig.row(1), emptyRow) << "no point moves up into the reference's row";
    EXPECT_EQ(rig.row(2), QStringList({ kindCountPoint, "40", "50", "", "" }));
    EXPECT_EQ(rig.row(3), QStringList({ kindCountPoint, "100", "100", "", "" }));
    EXPECT_EQ(rig.row(4), emptyRow);
    // A segment under the pointer is no point of the tool.
    rig.host.shift = false;
    rig.calibrate(400);
    rig.session.table.setRows(5);
    rig.session.table.setCell(Kind, 4, kindSeparateSegment);
    for (int column = X1; column <= Y2; ++column)
        rig.session.table.setCell(column, 4, QStringLiteral("300"));
    rig.session.table.setRows(6);
    rig.host.shift = true;
    rig.tool(ToolId::Counting).press(QPoint(300, 300), step);
    EXPECT_EQ(rig.row(4, 1), QStringList({ kindSeparateSegment }));
}

TEST(CountingTool, WithoutAPictureAPressDoesNothing)
{
    Rig rig(400);
    rig.host.picture = false;
    rig.click(40, 50, ToolId::Counting);
    EXPECT_EQ(rig.row(2), QStringList(emptyRow));
    EXPECT_EQ(rig.host.redraws, 0);
}

} // namespace
