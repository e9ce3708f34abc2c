#include "tests/tools/measuringtoolsrig.h"

using namespace mensorix;

namespace {

TEST(MeasuringTools, pressWithoutPictureOnlyMakesTheOpenRowCurrentAndClearsPanels1And2)
{
    Rig rig;
    rig.host.picture = false;
    rig.session.table.setRows(4);
    rig.session.table.setCurrentRow(1);
    rig.host.status = { "x=1, y=1", "Entfernung: 1 µm", "Winkel: 1° " };

    rig.press(10, 20, ToolId::SeparateSegment);

    EXPECT_EQ(rig.session.table.currentRow(), 3);
    EXPECT_EQ(rig.host.status[0], "x=1, y=1");
    EXPECT_EQ(rig.host.status[1], QString());
    EXPECT_EQ(rig.host.status[2], QString());
    EXPECT_EQ(rig.rows(), 4);
    EXPECT_EQ(rig.row(1), emptyRow);
    EXPECT_FALSE(rig.session.tools.buttonHeld);
    EXPECT_FALSE(rig.session.tools.segmentOpen);
    EXPECT_EQ(rig.session.referenceWidth(), 0);
    EXPECT_EQ(rig.host.redraws, 0);
}

TEST(MeasuringTools, moveWritesThePositionIntoPanel0AlsoWithoutPicture)
{
    for (const bool picture : { true, false }) {
        SCOPED_TRACE(picture);
        Rig rig;
        rig.host.picture = picture;
        rig.move(12, 345, ToolId::SeparateSegment);
        EXPECT_EQ(rig.host.status[0], "x=12, y=345");
        EXPECT_TRUE(rig.host.changedAreas.empty());
    }
}

TEST(MeasuringTools, referenceTwoPressesStoreTheSegmentAndOpenTheCalibration)
{
    Rig rig;
    rig.session.setReferenceWidth(1000); // from an earlier image

    rig.press(101, 7, ToolId::Angle);
    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "101", "7", "", "" }));
    EXPECT_TRUE(rig.session.tools.segmentOpen);
    EXPECT_EQ(rig.session.referenceWidth(), 400);
    EXPECT_EQ(rig.host.referenceWidthChanges, 1);

    rig.move(251, 7, ToolId::Angle);
    rig.press(251, 7, ToolId::Angle);
    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "101", "7", "251", "7" }));
    EXPECT_EQ(rig.host.calibrationDialogs, 1);
    EXPECT_EQ(rig.rows(), 3);
    EXPECT_FALSE(rig.session.tools.segmentOpen);
    EXPECT_EQ(rig.host.redraws, 0);
}

TEST(MeasuringTools, secondReferencePointIsConvertedAndKeepsExtraRows)
{
    Rig rig;
    rig.session.table.setRows(5); // the reference was emptied for a new measurement
    rig.press(100, 40, ToolId::SeparateSegment);
    rig.session.setZoom(200); // zoomed in between

    rig.move(300, 60, ToolId::SeparateSegment);
    rig.press(300, 60, ToolId::SeparateSegment);

    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "100", "40", "150", "30" }));
    EXPECT_EQ(rig.rows(), 5);
}

TEST(MeasuringTools, secondSegmentPressWithoutMoveEndsWhereThePointerLastMoved)
{
    const std::pair<ToolId, QString> cases[]
        = { { ToolId::SeparateSegment, kindSeparateSegment }, { ToolId::Arrow, kindArrow } };
    for (const auto& [tool, kind] : cases) {
        SCOPED_TRACE(kind.toStdString());
        Rig rig;
        rig.calibrate();
        rig.press(10, 10, tool);
        EXPECT_EQ(rig.row(2), QStringList({ kind, "10", "10", "", "" }));
        rig.move(50, 60, tool);
        rig.press(50, 60, tool);
        EXPECT_EQ(rig.row(2), QStringList({ kind, "10", "10", "50", "60" }));
        EXPECT_FALSE(rig.session.tools.segmentOpen);
        EXPECT_EQ(rig.host.redraws, 1);

        rig.press(100, 100, tool);
        rig.press(120, 130, tool);
        EXPECT_EQ(rig.row(3), QStringList({ kind, "100", "100", "50", "60" }));
        EXPECT_EQ(rig.rows(), 5);
        EXPECT_EQ(rig.row(4), emptyRow);
    }
}

TEST(MeasuringTools, connectedSegmentsEndedByADoublePressLeaveNoZeroLengthSegment)
{
    Rig rig;
    rig.calibrate();
    rig.press(10, 10, ToolId::ConnectedSegments);
    rig.move(50, 10, ToolId::ConnectedSegments);
    rig.press(50, 10, ToolId::ConnectedSegments);
    EXPECT_EQ(rig.row(3), QStringList({ "", "50", "10", "", "" }));
    rig.move(50, 40, ToolId::ConnectedSegments);
    rig.press(50, 40, ToolId::ConnectedSegments);
    EXPECT_TRUE(rig.session.tools.segmentOpen);

    rig.press(50, 40, ToolId::ConnectedSegments);

    EXPECT_EQ(
        rig.row(2, 7), QStringList({ kindConnectedSegments, "10", "10", "50", "10", "40", "4" }));
    EXPECT_EQ(rig.row(3, 7), QStringList({ "", "50", "10", "50", "40", "30", "3" }));
    EXPECT_EQ(rig.rows(), 5);
    EXPECT_EQ(rig.row(4, 7), QStringList(7));
    EXPECT_FALSE(rig.session.tools.segmentOpen);
    EXPECT_EQ(rig.host.redraws, 4);
}

TEST(MeasuringTools, polygonEndsOnlyAtAPressOnItsLastVertexWhichIsDropped)
{
    Rig rig;
    rig.calibrate();
    rig.click(10, 10, ToolId::PolygonArea);
    EXPECT_TRUE(rig.session.tools.segmentOpen);
    EXPECT_TRUE(rig.session.tools.areaOpen);
    rig.click(50, 10, ToolId::PolygonArea);
    EXPECT_EQ(rig.host.redraws, 0);

    rig.click(50, 10, ToolId::PolygonArea);

    EXPECT_EQ(rig.row(2), QStringList({ kindPolygonArea, "10", "10", "", "" }));
    EXPECT_EQ(rig.row(3), QStringList({ "", "50", "10", "", "" }));
    EXPECT_EQ(rig.row(4), emptyRow);
    EXPECT_EQ(rig.rows(), 5);
    EXPECT_FALSE(rig.session.tools.areaOpen);
    EXPECT_FALSE(rig.session.tools.segmentOpen);
    EXPECT_EQ(rig.host.redraws, 1);
}

TEST(MeasuringTools, polygonVertexSharingOnlyXOrOnlyYWithThePreviousIsAnOrdinaryVertex)
{
    const QPoint vertices[] = { { 50, 0 }, { 50, 80 }, { 90, 10 }, { 10, 10 } };
    for (const QPoint vertex : vertices) {
        SCOPED_TRACE(::testing::PrintToString(vertex));
        Rig rig;
        rig.calibrate();
        rig.click(10, 10, ToolId::PolygonArea);
        rig.click(50, 10, ToolId::PolygonArea);

        rig.click(vertex.x(), vertex.y(), ToolId::PolygonArea);

        EXPECT_EQ(rig.row(4),
            QStringList({ "", QString::number(vertex.x()), QString::number(vertex.y()), "", "" }));
        EXPECT_EQ(rig.rows(), 5);
        EXPECT_TRUE(rig.session.tools.areaOpen);
        EXPECT_TRUE(rig.session.tools.segmentOpen);
        EXPECT_EQ(rig.host.redraws, 0);
    }
}

TEST(MeasuringTools, polygonVertexIsThePressNotTheShiftStraightenedEnd)
{
    Rig rig;
    rig.calibrate();
    rig.click(10, 10, ToolId::PolygonArea);
    rig.host.shift = true;
    rig.move(60, 20, ToolId::PolygonArea);
    EXPECT_EQ(rig.session.tools.currentEnd, QPoint(60, 10));
    rig.click(60, 20, ToolId::PolygonArea);
    EXPECT_EQ(rig.row(3), QStringList({ "", "60", "20", "", "" }));
}

TEST(MeasuringTools, firstAreaPressIsNeverComparedWithTheMeasurementAbove)
{
    const std::pair<ToolId, QString> cases[]
        = { { ToolId::PolygonArea, kindPolygonArea }, { ToolId::RoundArea, kindRoundArea } };
    const QPoint starts[] = { { 10, 90 }, { 10, 10 } };
    for (const auto& [tool, kind] : cases) {
        for (const QPoint start : starts) {
            SCOPED_TRACE(kind.toStdString());
            SCOPED_TRACE(::testing::PrintToString(start));
            Rig rig;
            rig.calibrate();
            rig.press(10, 10, ToolId::SeparateSegment);
            rig.move(60, 60, ToolId::SeparateSegment);
            rig.press(60, 60, ToolId::SeparateSegment);

            rig.press(start.x(), start.y(), tool);
            EXPECT_EQ(rig.row(3),
                QStringList(
                    { kind, QString::number(start.x()), QString::number(start.y()), "", "" }));
            EXPECT_TRUE(rig.session.tools.areaOpen);
            EXPECT_EQ(rig.host.redraws, 1);
        }
    }
}

TEST(MeasuringTools, roundAreaPressAndReleaseWithoutMoveLeaveOnePointAndTwoEmptyRows)
{
    Rig rig;
    rig.calibrate();
    rig.press(30, 40, ToolId::RoundArea);
    EXPECT_FALSE(rig.session.tools.segmentOpen);
    EXPECT_TRUE(rig.session.tools.buttonHeld);
    rig.release(30, 40, ToolId::RoundArea);

    EXPECT_EQ(rig.row(2), QStringList({ kindRoundArea, "30", "40", "", "" }));
    EXPECT_EQ(rig.row(3), emptyRow);
    EXPECT_EQ(rig.row(4), emptyRow);
    EXPECT_EQ(rig.rows(), 5);
    EXPECT_FALSE(rig.session.tools.areaOpen);
    EXPECT_FALSE(rig.session.tools.buttonHeld);
    EXPECT_EQ(rig.host.redraws, 1);
}

TEST(MeasuringTools, roundAreaTracedWithTheButtonHeldStoresOnePointPerMove)
{
    Rig rig(400);
    rig.calibrate();
    rig.zoomTo(200); // stored points are picture pixels: halved
    rig.move(60, 80, ToolId::RoundArea);
    rig.press(60, 80, ToolId::RoundArea);
    rig.move(70, 84, ToolId::RoundArea);
    rig.move(80, 100, ToolId::RoundArea);
    EXPECT_TRUE(isBlack(rig.host.canvas, QPoint(60, 80)));
    EXPECT_TRUE(isBlack(rig.host.canvas, QPoint(70, 84)));
    EXPECT_TRUE(isBlack(rig.host.canvas, QPoint(75, 92)));
    EXPECT_EQ(rig.host.changedAreas.size(), 2u);
    EXPECT_TRUE(rig.host.changedAreas.back().contains(QRect(70, 84, 11, 17)));
    rig.release(80, 100, ToolId::RoundArea);

    EXPECT_EQ(rig.row(2), QStringList({ kindRoundArea, "30", "40", "", "" }));
    EXPECT_EQ(rig.row(3), QStringList({ "", "35", "42", "", "" }));
    EXPECT_EQ(rig.row(4), QStringList({ "", "40", "50", "", "" }));
    EXPECT_EQ(rig.row(5), emptyRow);
    EXPECT_EQ(rig.rows(), 6);
    EXPECT_EQ(rig.host.redraws, 1);
}

TEST(MeasuringTools, tracedLinesJoinWithoutGapsAtTheirPoints)
{
    Rig rig;
    rig.calibrate();
    rig.move(100, 100, ToolId::RoundArea);
    rig.press(100, 100, ToolId::RoundArea);
    for (int x = 101; x <= 110; ++x)
        rig.move(x, 100, ToolId::RoundArea);

    for (int x = 100; x < 110; ++x)
        EXPECT_TRUE(isBlack(rig.host.canvas, QPoint(x, 100))) << x;
    EXPECT_EQ(blackPixels(rig.host.canvas), 10);
}

TEST(MeasuringTools, moveWithTheRoundToolAndNoButtonDrawsNothingAndChangesNoRow)
{
    Rig rig;
    rig.calibrate();
    const QImage before = rig.host.canvas;

    rig.move(30, 40, ToolId::RoundArea);

    EXPECT_EQ(rig.host.canvas, before);
    EXPECT_TRUE(rig.host.changedAreas.empty());
    EXPECT_EQ(rig.rows(), 3);
    EXPECT_EQ(rig.row(2), emptyRow);
    EXPECT_EQ(rig.session.tools.tracePosition, QPoint(30, 40));
}

TEST(MeasuringTools, angleThirdPressWritesTheClockwiseAngle)
{
    struct Case {
        QPoint first, vertex, last;
        QString text;
    };
    const Case cases[] = {
        { { 0, 0 }, { 10, 0 }, { 10, 10 }, "270° " },
        { { 10, 10 }, { 10, 0 }, { 0, 0 }, "90° " },
        { { 0, 0 }, { 3, 0 }, { 4, 7 }, "261,87° " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Rig rig;
        rig.calibrate();
        rig.click(c.first.x(), c.first.y(), ToolId::Angle);
        rig.move(c.vertex.x(), c.vertex.y(), ToolId::Angle);
        rig.click(c.vertex.x(), c.vertex.y(), ToolId::Angle);
        EXPECT_EQ(rig.row(3),
            QStringList(
                { "", QString::number(c.vertex.x()), QString::number(c.vertex.y()), "", "" }));
        EXPECT_TRUE(rig.session.tools.segmentOpen);
        rig.move(c.last.x(), c.last.y(), ToolId::Angle);
        rig.click(c.last.x(), c.last.y(), ToolId::Angle);

        EXPECT_EQ(rig.session.table.cell(Kind, 2), kindAngle);
        EXPECT_EQ(rig.session.table.cell(Distance, 2), QString());
        EXPECT_EQ(rig.session.table.cell(X2, 3), QString::number(c.last.x()));
        EXPECT_EQ(rig.session.table.cell(Distance, 3), c.text);
        EXPECT_EQ(rig.rows(), 5);
        EXPECT_FALSE(rig.session.tools.segmentOpen);
        EXPECT_EQ(rig.host.redraws, 2);
    }
}

TEST(MeasuringTools, angleThirdPressStopsAtACellThatIsNoInteger)
{
    Rig rig;
    rig.calibrate();
    rig.click(0, 0, ToolId::Angle);
    rig.move(10, 0, ToolId::Angle);
    rig.click(10, 0, ToolId::Angle);
    rig.move(10, 10, ToolId::Angle);
    rig.session.table.setCell(Y1, 2, QStringLiteral("abc"));

    EXPECT_THROW(rig.press(10, 10, ToolId::Angle), ConversionError);
    EXPECT_EQ(rig.row(3), QStringList({ "", "10", "0", "10", "10" }));
    EXPECT_EQ(rig.rows(), 4);
}

TEST(MeasuringTools, textLabelPressMovesTheDialogFieldsAboveThePress)
{
    Rig rig;
    rig.calibrate();
    rig.click(100, 50, ToolId::TextLabel);
    ASSERT_EQ(rig.host.textLabelDialogs.size(), 1u);
    EXPECT_EQ(rig.host.textLabelDialogs[0].first, "100");
    EXPECT_EQ(rig.host.textLabelDialogs[0].second, "46");
    EXPECT_EQ(rig.host.redraws, 1);
    EXPECT_EQ(rig.rows(), 3);
    EXPECT_EQ(rig.row(2), emptyRow);
}

TEST(MeasuringTools, pointsAtAnotherZoomAreStoredInPicturePixels)
{
    // 50.5 goes to the even neighbour.
    const std::pair<int, QString> cases[] = { { 50, "202" }, { 200, "50" } };
    for (const auto& [zoom, stored] : cases) {
        SCOPED_TRACE(zoom);
        Rig rig(1000);
        rig.calibrate();
        rig.zoomTo(zoom);
        rig.click(101, 101, ToolId::SeparateSegment);
        EXPECT_EQ(rig.row(2), QStringList({ kindSeparateSegment, stored, stored, "", "" }));
    }
}

TEST(MeasuringTools, rubberBandOfTheReferenceFollowsThePointerWithoutDistance)
{
    Rig rig;
    rig.press(10, 10, ToolId::RoundArea);
    rig.host.status[1] = QStringLiteral("untouched");

    rig.move(60, 10, ToolId::RoundArea);

    for (int x = 10; x < 60; ++x)
        EXPECT_TRUE(isBlack(rig.host.canvas, QPoint(x, 10))) << x;
    EXPECT_EQ(rig.host.status[1], "untouched");
    EXPECT_EQ(rig.session.tools.currentEnd, QPoint(60, 10));
    EXPECT_EQ(rig.session.tools.lastDrawnEnd, QPoint(60, 10));
    EXPECT_EQ(rig.rows(), 2); // the round tool's trace step does not run
    ASSERT_EQ(rig.host.changedAreas.size(), 1u);
    EXPECT_TRUE(rig.host.changedAreas[0].contains(QRect(10, 10, 51, 1)));
}

TEST(MeasuringTools, shiftHoldsTheSegmentHorizontalOrVertical)
{
    struct Case {
        QPoint pointer, end;
    };
    const Case cases[] = {
        { { 130, 110 }, { 130, 100 } }, // further across: horizontal
        { { 110, 130 }, { 100, 130 } }, // further down: vertical
        { { 120, 120 }, { 100, 120 } }, // equal: vertical
        { { 70, 90 }, { 70, 100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.pointer));
        Rig rig;
        rig.calibrate();
        rig.press(100, 100, ToolId::SeparateSegment);
        rig.host.shift = true;
        rig.move(c.pointer.x(), c.pointer.y(), ToolId::SeparateSegment);
        EXPECT_EQ(rig.session.tools.currentEnd, c.end);
        EXPECT_EQ(rig.session.tools.lastDrawnEnd, c.end);
        EXPECT_TRUE(isBlack(rig.host.canvas, (QPoint(100, 100) + c.end) / 2));
        EXPECT_FALSE(isBlack(rig.host.canvas, c.pointer));

        rig.press(c.pointer.x(), c.pointer.y(), ToolId::SeparateSegment);
        EXPECT_EQ(rig.session.table.cell(X2, 2), QString::number(c.end.x()));
        EXPECT_EQ(rig.session.table.cell(Y2, 2), QString::number(c.end.y()));
    }
}

TEST(MeasuringTools, distancePanelShowsTheCalibratedLengthInTheCurrentUnit)
{
    struct Case {
        int displayWidth;
        QPoint pointer;
    };
    // 100 table pixels from the start at (50, 50) in table coordinates.
    const Case cases[] = { { 400, { 150, 50 } }, { 800, { 300, 100 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayWidth);
        Rig rig(400);
        rig.calibrate();
        rig.zoomTo(c.displayWidth / 4);
        const int start = 50 * c.displayWidth / 400;
        rig.press(start, start, ToolId::SeparateSegment);
        rig.move(c.pointer.x(), c.pointer.y(), ToolId::SeparateSegment);
        EXPECT_EQ(rig.host.status[1], "Entfernung: 10 µm");
        EXPECT_EQ(rig.host.status[2], QString());
    }
}

TEST(MeasuringTools, distancePanelStaysEmptyWhileTheReferenceCannotCalibrate)
{
    const std::pair<QString, QString> references[] = { { "150", "" }, { "0", "15" }, { "", "15" } };
    for (const auto& [pixelLength, realLength] : references) {
        SCOPED_TRACE((pixelLength + '/' + realLength).toStdString());
        Rig rig;
        rig.calibrate();
        rig.session.table.setCell(Distance, 1, pixelLength);
        rig.session.table.setCell(RealLength, 1, realLength);
        rig.press(10, 10, ToolId::SeparateSegment);
        rig.move(50, 10, ToolId::SeparateSegment);
        EXPECT_EQ(rig.host.status[1], QString());
        EXPECT_TRUE(isBlack(rig.host.canvas, QPoint(30, 10)));
    }
}

TEST(MeasuringTools, distancePanelFailsOnAReferenceThatIsNoNumber)
{
    for (const int column : { Distance, RealLength }) {
        SCOPED_TRACE(column);
        Rig rig;
        rig.calibrate();
        rig.session.table.setCell(column, 1, QStringLiteral("abc"));
        rig.press(10, 10, ToolId::SeparateSegment);
        EXPECT_THROW(rig.move(50, 10, ToolId::SeparateSegment), ConversionError);
        EXPECT_TRUE(isBlack(rig.host.canvas, QPoint(30, 10))) << "drawn before the failure";
    }
}

TEST(MeasuringTools, anglePanelIsWrittenOnlyForTheSecondLine)
{
    Rig rig;
    rig.calibrate();
    rig.click(0, 0, ToolId::Angle);
    rig.move(10, 0, ToolId::Angle);
    EXPECT_EQ(rig.host.status[2], QString());
    EXPECT_EQ(rig.host.status[1], "Entfernung: 1 µm");

    rig.click(10, 0, ToolId::Angle);
    rig.move(10, 10, ToolId::Angle);
    EXPECT_EQ(rig.host.status[2], "Winkel: 270° ");

    // The same second line drawn with another tool active shows no angle.
    rig.click(10, 10, ToolId::SeparateSegment);
    EXPECT_EQ(rig.host.status[2], QString());
    rig.move(20, 10, ToolId::SeparateSegment);
    EXPECT_EQ(rig.host.status[2], QString());
}

TEST(MeasuringTools, rubberBandErasesItsPreviousLineExactly)
{
    const QPoint start(20, 20);
    Rig oneMove;
    oneMove.calibrate();
    oneMove.press(start.x(), start.y(), ToolId::SeparateSegment);
    oneMove.move(83, 91, ToolId::SeparateSegment);

    Rig threeMoves;
    threeMoves.calibrate();
    threeMoves.press(start.x(), start.y(), ToolId::SeparateSegment);
    threeMoves.move(61, 33, ToolId::SeparateSegment);
    threeMoves.move(7, 140, ToolId::SeparateSegment);
    threeMoves.move(83, 91, ToolId::SeparateSegment);

    EXPECT_EQ(threeMoves.host.canvas, oneMove.host.canvas);
    // One pixel per step along y, the last one left out.
    EXPECT_EQ(blackPixels(oneMove.host.canvas), 71);
    EXPECT_TRUE(isBlack(threeMoves.host.canvas, start));
    EXPECT_FALSE(isBlack(threeMoves.host.canvas, QPoint(61, 33)));
    EXPECT_FALSE(isBlack(threeMoves.host.canvas, QPoint(7, 140)));
}

TEST(MeasuringTools, movesDrawOnTheCanvasWithoutCopyingItOrTouchingTheDisplayBitmap)
{
    Rig rig;
    rig.calibrate();
    const qint64 displayKey = rig.session.renderer.wholePicture().cacheKey();
    rig.press(20, 20, ToolId::SeparateSegment);

    rig.move(40, 30, ToolId::SeparateSegment);
    const uchar* canvasBits = rig.host.canvas.constBits();
    EXPECT_NE(canvasBits, rig.session.renderer.wholePicture().constBits());
    for (int x = 50; x < 100; x += 7)
        rig.move(x, 30, ToolId::SeparateSegment);

    EXPECT_EQ(rig.host.canvas.constBits(), canvasBits);
    EXPECT_EQ(rig.session.renderer.wholePicture().cacheKey(), displayKey);
    EXPECT_EQ(rig.session.renderer.wholePicture(), whiteImage(400));
}

TEST(MeasuringTools, pressSetsTheDisplayPenToCopyModeAndRestartsTheRubberBandAtThePress)
{
    Rig rig;
    rig.calibrate();
    rig.session.renderer.setPenInvert(true);
    rig.press(33, 44, ToolId::SeparateSegment);
    EXPECT_FALSE(rig.session.renderer.drawingState().penInvert);
    EXPECT_TRUE(rig.session.tools.buttonHeld);
    EXPECT_EQ(rig.session.tools.lastDrawnEnd, QPoint(33, 44));
    rig.release(33, 44, ToolId::SeparateSegment);
    EXPECT_FALSE(rig.session.tools.buttonHeld);
    EXPECT_EQ(rig.rows(), 3);
}

} // namespace
