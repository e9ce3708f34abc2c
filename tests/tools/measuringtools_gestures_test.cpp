#include "tests/tools/measuringtoolsrig.h"

using namespace mensorix;

namespace {

TEST(MeasuringTools, newReferenceAtAnotherZoomKeepsTheTableCoordinatesOfTheMeasurements)
{
    Rig rig;
    rig.calibrate();
    rig.press(100, 100, ToolId::SeparateSegment);
    rig.move(200, 100, ToolId::SeparateSegment);
    rig.press(200, 100, ToolId::SeparateSegment);
    // "Messung durchführen ..." empties the reference; then the zoom halves.
    for (int column = X1; column <= RealLength; ++column)
        rig.session.table.setCell(column, 1, QString());
    rig.session.setZoom(50);

    rig.press(10, 20, ToolId::SeparateSegment);
    rig.move(60, 20, ToolId::SeparateSegment);
    rig.press(60, 20, ToolId::SeparateSegment);

    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "20", "40", "120", "40" }));
    EXPECT_EQ(rig.session.referenceWidth(), 400);
    EXPECT_EQ(rig.host.referenceWidthChanges, 0);
    EXPECT_EQ(rig.row(2), QStringList({ kindSeparateSegment, "100", "100", "200", "100" }));
}

TEST(MeasuringTools, newReferenceWithoutMeasurementsSetsTheReferenceWidth)
{
    Rig rig;
    rig.calibrate(800);
    for (int column = X1; column <= RealLength; ++column)
        rig.session.table.setCell(column, 1, QString());

    rig.press(10, 20, ToolId::SeparateSegment);

    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "10", "20", "", "" }));
    EXPECT_EQ(rig.session.referenceWidth(), 400);
    EXPECT_EQ(rig.host.referenceWidthChanges, 1);
}

struct Drag {
    ToolId tool;
    QString kind;
};

TEST(MeasuringTools, dragPlacesBothEndsOfASegmentInOneGesture)
{
    const Drag cases[]
        = { { ToolId::SeparateSegment, kindSeparateSegment }, { ToolId::Arrow, kindArrow },
              { ToolId::ConnectedSegments, kindConnectedSegments }, { ToolId::Angle, kindAngle } };
    for (const Drag& drag : cases) {
        SCOPED_TRACE(drag.kind.toStdString());
        Rig rig;
        rig.calibrate();
        rig.move(10, 10, drag.tool);
        rig.press(10, 10, drag.tool);
        rig.move(30, 20, drag.tool);
        rig.move(60, 10, drag.tool);
        rig.release(60, 10, drag.tool);

        EXPECT_EQ(rig.row(2), QStringList({ drag.kind, "10", "10", "60", "10" }));
        EXPECT_EQ(rig.rows(), 4);
        EXPECT_EQ(rig.host.redraws, 1);
        EXPECT_FALSE(rig.session.tools.buttonHeld);
    }
}

TEST(MeasuringTools, dragPlacesTheReferenceAndOpensTheCalibration)
{
    Rig rig;
    rig.press(10, 10, ToolId::PolygonArea);
    rig.move(110, 10, ToolId::PolygonArea);
    rig.release(110, 10, ToolId::PolygonArea);
    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "10", "10", "110", "10" }));
    EXPECT_EQ(rig.host.calibrationDialogs, 1);
}

TEST(MeasuringTools, releaseCloserThanFivePixelsIsAClick)
{
    Rig rig;
    rig.calibrate();
    rig.press(10, 10, ToolId::SeparateSegment);
    rig.move(13, 13, ToolId::SeparateSegment);
    rig.release(13, 13, ToolId::SeparateSegment);
    EXPECT_EQ(rig.row(2), QStringList({ kindSeparateSegment, "10", "10", "", "" }));
    EXPECT_TRUE(rig.session.tools.segmentOpen);

    // The second end is a press of its own; a drag away from it starts nothing.
    rig.move(50, 10, ToolId::SeparateSegment);
    rig.press(50, 10, ToolId::SeparateSegment);
    rig.move(90, 10, ToolId::SeparateSegment);
    rig.release(90, 10, ToolId::SeparateSegment);
    EXPECT_EQ(rig.row(2), QStringList({ kindSeparateSegment, "10", "10", "50", "10" }));
    EXPECT_EQ(rig.row(3), emptyRow);
    EXPECT_EQ(rig.rows(), 4);
}

TEST(MeasuringTools, dragDrawsNoPolygonAndOnlyTheFirstLineOfAnAngle)
{
    Rig rig;
    rig.calibrate();
    rig.press(10, 10, ToolId::PolygonArea);
    rig.move(60, 10, ToolId::PolygonArea);
    rig.release(60, 10, ToolId::PolygonArea);
    EXPECT_EQ(rig.row(2), QStringList({ kindPolygonArea, "10", "10", "", "" }));
    EXPECT_EQ(rig.rows(), 3);

    Rig angle;
    angle.calibrate();
    angle.click(10, 10, ToolId::Angle);
    angle.move(60, 10, ToolId::Angle);
    angle.press(60, 10, ToolId::Angle);
    angle.move(90, 90, ToolId::Angle);
    angle.release(90, 90, ToolId::Angle);
    EXPECT_EQ(angle.row(2), QStringList({ kindAngle, "10", "10", "60", "10" }));
    EXPECT_EQ(angle.row(3), QStringList({ "", "60", "10", "", "" }));
    EXPECT_EQ(angle.rows(), 4);
}

} // namespace

namespace {

using Ending = MeasuringTools::Ending;

// A measurement half made with the tool that makes it: its points are
// clicks, or for an outline the press and the points traced with the button
// still held; the pointer then rests at (90, 90).
struct HalfMade {
    const char* name;
    ToolId tool;
    std::vector<QPoint> points;
    Ending ending;
    // What the rows from row 2 hold afterwards, the open row not counted.
    std::vector<QStringList> kept;
};

void makeHalf(Rig& rig, const HalfMade& half)
{
    const ToolId tool = half.tool;
    if (tool == ToolId::RoundArea) {
        const QPoint start = half.points.front();
        rig.move(start.x(), start.y(), tool);
        rig.press(start.x(), start.y(), tool);
        for (size_t i = 1; i < half.points.size(); ++i)
            rig.move(half.points[i].x(), half.points[i].y(), tool);
        return;
    }
    for (const QPoint point : half.points) {
        rig.move(point.x(), point.y(), tool);
        rig.click(point.x(), point.y(), tool);
    }
    rig.move(90, 90, tool);
}

TEST(MeasuringTools, finishOrDiscardCompletesAreasOfThreePointsAndChainsAndDropsTheRest)
{
    const std::vector<QPoint> triangle = { { 10, 10 }, { 50, 10 }, { 50, 40 } };
    const std::vector<QPoint> two = { { 10, 10 }, { 50, 10 } };
    const std::vector<QPoint> one = { { 10, 10 } };
    const std::vector<QStringList> polygon = { { kindPolygonArea, "10", "10", "", "", "600", "6" },
        { "", "50", "10", "", "", "", "" }, { "", "50", "40", "", "", "", "" } };
    std::vector<QStringList> outline = polygon;
    outline[0][0] = kindRoundArea;
    const std::vector<QStringList> chain
        = { { kindConnectedSegments, "10", "10", "50", "10", "40", "4" },
              { "", "50", "10", "50", "40", "30", "3" } };
    const HalfMade cases[] = {
        { "polygon of three vertices", ToolId::PolygonArea, triangle, Ending::Completed, polygon },
        { "polygon of two vertices", ToolId::PolygonArea, two, Ending::Discarded, {} },
        { "polygon of one vertex", ToolId::PolygonArea, one, Ending::Discarded, {} },
        { "outline of three points", ToolId::RoundArea, triangle, Ending::Completed, outline },
        { "outline of two points", ToolId::RoundArea, two, Ending::Discarded, {} },
        { "outline of one point", ToolId::RoundArea, one, Ending::Discarded, {} },
        { "chain of two segments", ToolId::ConnectedSegments, triangle, Ending::Completed, chain },
        { "chain of one segment", ToolId::ConnectedSegments, two, Ending::Completed, { chain[0] } },
        { "chain of its first point", ToolId::ConnectedSegments, one, Ending::Discarded, {} },
        { "segment", ToolId::SeparateSegment, one, Ending::Discarded, {} },
        { "arrow", ToolId::Arrow, one, Ending::Discarded, {} },
        { "angle with one arm", ToolId::Angle, one, Ending::Discarded, {} },
        { "angle with two arms", ToolId::Angle, two, Ending::Discarded, {} },
    };
    for (const HalfMade& half : cases) {
        SCOPED_TRACE(half.name);
        Rig rig;
        rig.calibrate();
        makeHalf(rig, half);
        // A rubber band or a traced line shows; a press alone traces nothing.
        if (half.tool != ToolId::RoundArea || half.points.size() > 1)
            ASSERT_NE(blackPixels(rig.host.canvas), 0);
        rig.host.status = { "x=90, y=90", "Entfernung: 1 µm", "Winkel: 1° " };
        const int redraws = rig.host.redraws;

        EXPECT_EQ(rig.tools.finishOrDiscard(true), half.ending);

        for (size_t i = 0; i < half.kept.size(); ++i)
            EXPECT_EQ(rig.row(2 + int(i), 7), half.kept[i]) << "row " << 2 + i;
        const int open = 2 + int(half.kept.size());
        EXPECT_EQ(rig.rows(), open + 1);
        EXPECT_EQ(rig.row(open, 7), QStringList(7));
        EXPECT_FALSE(rig.session.tools.segmentOpen);
        EXPECT_FALSE(rig.session.tools.areaOpen);
        EXPECT_FALSE(rig.session.tools.buttonHeld);
        EXPECT_EQ(rig.host.redraws, redraws + 1);
        EXPECT_EQ(blackPixels(rig.host.canvas), 0) << "nothing transient is left";
        EXPECT_EQ(rig.host.status, (std::array<QString, 3> { "x=90, y=90", "", "" }));
        // Ended once: a second call finds nothing.
        EXPECT_EQ(rig.tools.finishOrDiscard(true), Ending::Nothing);
        EXPECT_EQ(rig.host.redraws, redraws + 1);

        // The next tool starts a measurement of its own in the open row, even
        // when its button comes up after the switch.
        rig.release(90, 90, ToolId::SeparateSegment);
        rig.move(100, 100, ToolId::RoundArea);
        rig.press(100, 100, ToolId::RoundArea);
        rig.move(140, 100, ToolId::RoundArea);
        rig.move(140, 130, ToolId::RoundArea);
        rig.release(140, 130, ToolId::RoundArea);
        EXPECT_EQ(
            rig.row(open, 7), QStringList({ kindRoundArea, "100", "100", "", "", "600", "6" }));
        EXPECT_EQ(rig.row(open + 2), QStringList({ "", "140", "130", "", "" }));
        EXPECT_EQ(rig.rows(), open + 4);
        for (size_t i = 0; i < half.kept.size(); ++i)
            EXPECT_EQ(rig.row(2 + int(i), 7), half.kept[i]) << "row " << 2 + i;
    }
}

TEST(MeasuringTools, finishOrDiscardLeavesATableWithNothingHalfMadeAlone)
{
    Rig rig;
    rig.calibrate();
    rig.click(10, 10, ToolId::SeparateSegment);
    rig.move(50, 10, ToolId::SeparateSegment);
    rig.click(50, 10, ToolId::SeparateSegment);
    const int redraws = rig.host.redraws;
    const quint64 revision = rig.session.table.revision();

    EXPECT_EQ(rig.tools.finishOrDiscard(true), Ending::Nothing);
    EXPECT_EQ(rig.session.table.revision(), revision);
    EXPECT_EQ(rig.host.redraws, redraws);
}

TEST(MeasuringTools, finishOrDiscardDropsTheFirstPointOfTheReference)
{
    Rig rig;
    rig.click(10, 10, ToolId::PolygonArea);
    rig.move(60, 10, ToolId::PolygonArea);

    EXPECT_EQ(rig.tools.finishOrDiscard(true), Ending::Discarded);
    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "", "", "", "" }));
    EXPECT_FALSE(rig.session.tools.segmentOpen);
    EXPECT_EQ(blackPixels(rig.host.canvas), 0);

    // The next two presses place the reference afresh, whatever the tool.
    rig.click(20, 20, ToolId::Angle);
    rig.move(120, 20, ToolId::Angle);
    rig.click(120, 20, ToolId::Angle);
    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "20", "20", "120", "20" }));
    EXPECT_EQ(rig.host.calibrationDialogs, 1);
}

TEST(MeasuringTools, pressWithinSixDisplayPixelsOfTheFirstVertexClosesThePolygon)
{
    struct Case {
        int displayWidth; // of the 400-pixel picture: 800 is a zoom of 200 %
        QPoint offset; // from the first vertex, in display pixels
        bool closes;
    };
    const Case cases[] = {
        { 400, { 0, 0 }, true },
        { 400, { 6, 0 }, true },
        { 400, { 0, -6 }, true },
        { 400, { 4, 4 }, true }, // 5.7 pixels away
        { 400, { 7, 0 }, false },
        { 400, { 5, 4 }, false }, // 6.4 pixels away
        { 800, { 6, 0 }, true }, // 3 table pixels
        { 800, { 7, 0 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.offset));
        SCOPED_TRACE(c.displayWidth);
        Rig rig(400);
        rig.calibrate();
        rig.zoomTo(c.displayWidth / 4);
        const int scale = c.displayWidth / 400;
        for (const QPoint vertex : { QPoint(10, 10), QPoint(50, 10), QPoint(50, 40) }) {
            rig.move(vertex.x() * scale, vertex.y() * scale, ToolId::PolygonArea);
            rig.click(vertex.x() * scale, vertex.y() * scale, ToolId::PolygonArea);
        }
        const QPoint press = QPoint(10, 10) * scale + c.offset;
        rig.move(press.x(), press.y(), ToolId::PolygonArea);
        const int redraws = rig.host.redraws;

        rig.click(press.x(), press.y(), ToolId::PolygonArea);

        EXPECT_EQ(rig.row(2), QStringList({ kindPolygonArea, "10", "10", "", "" }));
        EXPECT_EQ(rig.row(3), QStringList({ "", "50", "10", "", "" }));
        EXPECT_EQ(rig.row(4), QStringList({ "", "50", "40", "", "" }));
        EXPECT_EQ(rig.rows(), 6);
        EXPECT_EQ(rig.session.tools.areaOpen, !c.closes);
        EXPECT_EQ(rig.session.tools.segmentOpen, !c.closes);
        if (c.closes) {
            // As at a double click: no vertex more, and the area is computed.
            EXPECT_EQ(rig.row(5), emptyRow);
            EXPECT_EQ(rig.session.table.cell(Distance, 2), "600");
            EXPECT_EQ(rig.host.redraws, redraws + 1);
        } else {
            EXPECT_FALSE(rig.session.table.cell(X1, 5).isEmpty());
            EXPECT_EQ(rig.host.redraws, redraws);
        }
    }
}

TEST(MeasuringTools, firstVertexClosesOnlyAPolygonOfThreeVertices)
{
    for (const int vertices : { 1, 2 }) {
        SCOPED_TRACE(vertices);
        Rig rig;
        rig.calibrate();
        const QPoint points[] = { { 10, 10 }, { 50, 10 } };
        for (int i = 0; i < vertices; ++i) {
            rig.move(points[i].x(), points[i].y(), ToolId::PolygonArea);
            rig.click(points[i].x(), points[i].y(), ToolId::PolygonArea);
        }
        rig.move(13, 13, ToolId::PolygonArea);
        rig.click(13, 13, ToolId::PolygonArea);

        EXPECT_EQ(rig.session.table.cell(X1, 2 + vertices), "13");
        EXPECT_TRUE(rig.session.tools.areaOpen);
    }
}

TEST(MeasuringTools, secondPressOfADoubleClickThatClosedThePolygonStartsNoOther)
{
    Rig rig;
    rig.calibrate();
    for (const QPoint vertex : { QPoint(10, 10), QPoint(50, 10), QPoint(50, 40) }) {
        rig.move(vertex.x(), vertex.y(), ToolId::PolygonArea);
        rig.click(vertex.x(), vertex.y(), ToolId::PolygonArea);
    }
    rig.move(12, 11, ToolId::PolygonArea);
    rig.click(12, 11, ToolId::PolygonArea);
    ASSERT_FALSE(rig.session.tools.areaOpen);
    const int redraws = rig.host.redraws;

    // A move to the same point, as the window system may send, changes nothing.
    rig.move(12, 11, ToolId::PolygonArea);
    rig.click(12, 11, ToolId::PolygonArea);
    EXPECT_EQ(rig.rows(), 6);
    EXPECT_EQ(rig.row(5), emptyRow);
    EXPECT_FALSE(rig.session.tools.areaOpen);
    EXPECT_EQ(rig.host.redraws, redraws);

    // A third press there is a first vertex.
    rig.click(12, 11, ToolId::PolygonArea);
    EXPECT_EQ(rig.row(5), QStringList({ kindPolygonArea, "12", "11", "", "" }));
    EXPECT_TRUE(rig.session.tools.areaOpen);

    // So is a press there after the pointer went elsewhere.
    Rig moved;
    moved.calibrate();
    for (const QPoint vertex : { QPoint(10, 10), QPoint(50, 10), QPoint(50, 40) }) {
        moved.move(vertex.x(), vertex.y(), ToolId::PolygonArea);
        moved.click(vertex.x(), vertex.y(), ToolId::PolygonArea);
    }
    moved.click(10, 10, ToolId::PolygonArea);
    moved.move(30, 30, ToolId::PolygonArea);
    moved.move(10, 10, ToolId::PolygonArea);
    moved.click(10, 10, ToolId::PolygonArea);
    EXPECT_EQ(moved.row(5), QStringList({ kindPolygonArea, "10", "10", "", "" }));
}

} // namespace
