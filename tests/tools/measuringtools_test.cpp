#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "render/transientdrawing.h"
#include "session/session.h"
#include "tools/measuringtools.h"

#include <QDir>
#include <QImage>
#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

using namespace mensorix;

namespace {

const NumberTexts comma(QLatin1Char(','));

QImage whiteImage(int width, int height = 300)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool isBlack(const QImage& image, QPoint at)
{
    return image.pixel(at) == qRgb(0, 0, 0);
}

int blackPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += isBlack(image, QPoint(x, y));
    }
    return count;
}

// Records what the tools ask of the window. Its redraw does what the window's
// does to the table and to the image control.
class FakeHost : public ToolHost {
public:
    explicit FakeHost(Session& session)
        : m_session(session)
    {
    }

    bool hasPicture() const override { return picture; }
    TransientDrawing& transientDrawing() override
    {
        drawing.setTarget(&canvas);
        return drawing;
    }
    void transientCanvasChanged(const QRect& area) override { changedAreas.push_back(area); }
    void redraw() override
    {
        ++redraws;
        m_session.table.recompute(m_session.numbers);
        canvas = m_session.renderer.wholePicture();
        drawing.clear();
    }
    void showCalibrationDialog() override { ++calibrationDialogs; }
    void showTextLabelDialog(const QString& left, const QString& top) override
    {
        textLabelDialogs.emplace_back(left, top);
    }
    void setStatusText(int panel, const QString& text) override { status.at(panel) = text; }
    bool shiftDown() const override { return shift; }
    void referenceWidthChanged() override { ++referenceWidthChanges; }

    bool picture = true;
    bool shift = false;
    QImage canvas;
    TransientDrawing drawing;
    std::vector<QRect> changedAreas;
    int redraws = 0;
    int calibrationDialogs = 0;
    int referenceWidthChanges = 0;
    std::vector<std::pair<QString, QString>> textLabelDialogs;
    std::array<QString, 3> status;

private:
    Session& m_session;
};

// A session with a white picture, the fake window and the tools on them.
struct Rig {
    explicit Rig(int displayWidth = 400)
    {
        session.startImage(whiteImage(displayWidth));
        host.canvas = session.renderer.wholePicture();
    }

    // Reference (0, 0)-(150, 0) of 15 µm; the open row is row 2.
    void calibrate(int referenceWidth = 0)
    {
        const QStringList reference = { kindReference, "0", "0", "150", "0", "150", "15" };
        for (int column = 0; column < reference.size(); ++column)
            session.table.setCell(column, 1, reference[column]);
        session.table.setRows(3);
        session.setReferenceWidth(
            referenceWidth > 0 ? referenceWidth : session.displaySize().width());
        session.setUnit(QStringLiteral("µm"));
    }

    // The picture shown at another zoom; the transient drawing goes onto a
    // display picture of that size.
    void zoomTo(int percent)
    {
        session.setZoom(percent);
        host.canvas = whiteImage(session.displaySize().width(), session.displaySize().height());
    }

    void press(int x, int y, Tool tool) { tools.press(QPoint(x, y), tool); }
    void move(int x, int y, Tool tool) { tools.move(QPoint(x, y), tool); }
    void release(int x, int y, Tool tool) { tools.release(QPoint(x, y), tool); }
    void click(int x, int y, Tool tool)
    {
        press(x, y, tool);
        release(x, y, tool);
    }

    // Columns 0 to 4 of a row, or all seven.
    QStringList row(int row, int columns = 5) const
    {
        QStringList texts;
        for (int column = 0; column < columns; ++column)
            texts << session.table.cell(column, row);
        return texts;
    }
    int rows() const { return session.table.rows(); }

    Session session { QDir::tempPath(), comma };
    FakeHost host { session };
    MeasuringTools tools { session, host };
};

const QStringList emptyRow(5);

TEST(MeasuringTools, pressWithoutPictureOnlyMakesTheOpenRowCurrentAndClearsPanels1And2)
{
    Rig rig;
    rig.host.picture = false;
    rig.session.table.setRows(4);
    rig.session.table.setCurrentRow(1);
    rig.host.status = { "x=1, y=1", "Entfernung: 1 µm", "Winkel: 1° " };

    rig.press(10, 20, Tool::SeparateSegment);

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
        rig.move(12, 345, Tool::SeparateSegment);
        EXPECT_EQ(rig.host.status[0], "x=12, y=345");
        EXPECT_TRUE(rig.host.changedAreas.empty());
    }
}

TEST(MeasuringTools, referenceTwoPressesStoreTheSegmentAndOpenTheCalibration)
{
    Rig rig;
    rig.session.setReferenceWidth(1000); // from an earlier image

    rig.press(101, 7, Tool::Angle);
    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "101", "7", "", "" }));
    EXPECT_TRUE(rig.session.tools.segmentOpen);
    EXPECT_EQ(rig.session.referenceWidth(), 400);
    EXPECT_EQ(rig.host.referenceWidthChanges, 1);

    rig.move(251, 7, Tool::Angle);
    rig.press(251, 7, Tool::Angle);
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
    rig.press(100, 40, Tool::SeparateSegment);
    rig.session.setZoom(200); // zoomed in between

    rig.move(300, 60, Tool::SeparateSegment);
    rig.press(300, 60, Tool::SeparateSegment);

    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "100", "40", "150", "30" }));
    EXPECT_EQ(rig.rows(), 5);
}

TEST(MeasuringTools, secondSegmentPressWithoutMoveEndsWhereThePointerLastMoved)
{
    const std::pair<Tool, QString> cases[]
        = { { Tool::SeparateSegment, kindSeparateSegment }, { Tool::Arrow, kindArrow } };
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
    rig.press(10, 10, Tool::ConnectedSegments);
    rig.move(50, 10, Tool::ConnectedSegments);
    rig.press(50, 10, Tool::ConnectedSegments);
    EXPECT_EQ(rig.row(3), QStringList({ "", "50", "10", "", "" }));
    rig.move(50, 40, Tool::ConnectedSegments);
    rig.press(50, 40, Tool::ConnectedSegments);
    EXPECT_TRUE(rig.session.tools.segmentOpen);

    rig.press(50, 40, Tool::ConnectedSegments);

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
    rig.click(10, 10, Tool::PolygonArea);
    EXPECT_TRUE(rig.session.tools.segmentOpen);
    EXPECT_TRUE(rig.session.tools.areaOpen);
    rig.click(50, 10, Tool::PolygonArea);
    EXPECT_EQ(rig.host.redraws, 0);

    rig.click(50, 10, Tool::PolygonArea);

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
        rig.click(10, 10, Tool::PolygonArea);
        rig.click(50, 10, Tool::PolygonArea);

        rig.click(vertex.x(), vertex.y(), Tool::PolygonArea);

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
    rig.click(10, 10, Tool::PolygonArea);
    rig.host.shift = true;
    rig.move(60, 20, Tool::PolygonArea);
    EXPECT_EQ(rig.session.tools.currentEnd, QPoint(60, 10));
    rig.click(60, 20, Tool::PolygonArea);
    EXPECT_EQ(rig.row(3), QStringList({ "", "60", "20", "", "" }));
}

TEST(MeasuringTools, firstAreaPressIsNeverComparedWithTheMeasurementAbove)
{
    const std::pair<Tool, QString> cases[]
        = { { Tool::PolygonArea, kindPolygonArea }, { Tool::RoundArea, kindRoundArea } };
    const QPoint starts[] = { { 10, 90 }, { 10, 10 } };
    for (const auto& [tool, kind] : cases) {
        for (const QPoint start : starts) {
            SCOPED_TRACE(kind.toStdString());
            SCOPED_TRACE(::testing::PrintToString(start));
            Rig rig;
            rig.calibrate();
            rig.press(10, 10, Tool::SeparateSegment);
            rig.move(60, 60, Tool::SeparateSegment);
            rig.press(60, 60, Tool::SeparateSegment);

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
    rig.press(30, 40, Tool::RoundArea);
    EXPECT_FALSE(rig.session.tools.segmentOpen);
    EXPECT_TRUE(rig.session.tools.buttonHeld);
    rig.release(30, 40, Tool::RoundArea);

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
    rig.move(60, 80, Tool::RoundArea);
    rig.press(60, 80, Tool::RoundArea);
    rig.move(70, 84, Tool::RoundArea);
    rig.move(80, 100, Tool::RoundArea);
    EXPECT_TRUE(isBlack(rig.host.canvas, QPoint(60, 80)));
    EXPECT_TRUE(isBlack(rig.host.canvas, QPoint(70, 84)));
    EXPECT_TRUE(isBlack(rig.host.canvas, QPoint(75, 92)));
    EXPECT_EQ(rig.host.changedAreas.size(), 2u);
    EXPECT_TRUE(rig.host.changedAreas.back().contains(QRect(70, 84, 11, 17)));
    rig.release(80, 100, Tool::RoundArea);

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
    rig.move(100, 100, Tool::RoundArea);
    rig.press(100, 100, Tool::RoundArea);
    for (int x = 101; x <= 110; ++x)
        rig.move(x, 100, Tool::RoundArea);

    for (int x = 100; x < 110; ++x)
        EXPECT_TRUE(isBlack(rig.host.canvas, QPoint(x, 100))) << x;
    EXPECT_EQ(blackPixels(rig.host.canvas), 10);
}

TEST(MeasuringTools, moveWithTheRoundToolAndNoButtonDrawsNothingAndChangesNoRow)
{
    Rig rig;
    rig.calibrate();
    const QImage before = rig.host.canvas;

    rig.move(30, 40, Tool::RoundArea);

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
        rig.click(c.first.x(), c.first.y(), Tool::Angle);
        rig.move(c.vertex.x(), c.vertex.y(), Tool::Angle);
        rig.click(c.vertex.x(), c.vertex.y(), Tool::Angle);
        EXPECT_EQ(rig.row(3),
            QStringList(
                { "", QString::number(c.vertex.x()), QString::number(c.vertex.y()), "", "" }));
        EXPECT_TRUE(rig.session.tools.segmentOpen);
        rig.move(c.last.x(), c.last.y(), Tool::Angle);
        rig.click(c.last.x(), c.last.y(), Tool::Angle);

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
    rig.click(0, 0, Tool::Angle);
    rig.move(10, 0, Tool::Angle);
    rig.click(10, 0, Tool::Angle);
    rig.move(10, 10, Tool::Angle);
    rig.session.table.setCell(Y1, 2, QStringLiteral("abc"));

    EXPECT_THROW(rig.press(10, 10, Tool::Angle), ConversionError);
    EXPECT_EQ(rig.row(3), QStringList({ "", "10", "0", "10", "10" }));
    EXPECT_EQ(rig.rows(), 4);
}

TEST(MeasuringTools, textLabelPressMovesTheDialogFieldsAboveThePress)
{
    Rig rig;
    rig.calibrate();
    rig.click(100, 50, Tool::TextLabel);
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
        rig.click(101, 101, Tool::SeparateSegment);
        EXPECT_EQ(rig.row(2), QStringList({ kindSeparateSegment, stored, stored, "", "" }));
    }
}

TEST(MeasuringTools, rubberBandOfTheReferenceFollowsThePointerWithoutDistance)
{
    Rig rig;
    rig.press(10, 10, Tool::RoundArea);
    rig.host.status[1] = QStringLiteral("untouched");

    rig.move(60, 10, Tool::RoundArea);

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
        rig.press(100, 100, Tool::SeparateSegment);
        rig.host.shift = true;
        rig.move(c.pointer.x(), c.pointer.y(), Tool::SeparateSegment);
        EXPECT_EQ(rig.session.tools.currentEnd, c.end);
        EXPECT_EQ(rig.session.tools.lastDrawnEnd, c.end);
        EXPECT_TRUE(isBlack(rig.host.canvas, (QPoint(100, 100) + c.end) / 2));
        EXPECT_FALSE(isBlack(rig.host.canvas, c.pointer));

        rig.press(c.pointer.x(), c.pointer.y(), Tool::SeparateSegment);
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
        rig.press(start, start, Tool::SeparateSegment);
        rig.move(c.pointer.x(), c.pointer.y(), Tool::SeparateSegment);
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
        rig.press(10, 10, Tool::SeparateSegment);
        rig.move(50, 10, Tool::SeparateSegment);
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
        rig.press(10, 10, Tool::SeparateSegment);
        EXPECT_THROW(rig.move(50, 10, Tool::SeparateSegment), ConversionError);
        EXPECT_TRUE(isBlack(rig.host.canvas, QPoint(30, 10))) << "drawn before the failure";
    }
}

TEST(MeasuringTools, anglePanelIsWrittenOnlyForTheSecondLine)
{
    Rig rig;
    rig.calibrate();
    rig.click(0, 0, Tool::Angle);
    rig.move(10, 0, Tool::Angle);
    EXPECT_EQ(rig.host.status[2], QString());
    EXPECT_EQ(rig.host.status[1], "Entfernung: 1 µm");

    rig.click(10, 0, Tool::Angle);
    rig.move(10, 10, Tool::Angle);
    EXPECT_EQ(rig.host.status[2], "Winkel: 270° ");

    // The same second line drawn with another tool active shows no angle.
    rig.click(10, 10, Tool::SeparateSegment);
    EXPECT_EQ(rig.host.status[2], QString());
    rig.move(20, 10, Tool::SeparateSegment);
    EXPECT_EQ(rig.host.status[2], QString());
}

TEST(MeasuringTools, rubberBandErasesItsPreviousLineExactly)
{
    const QPoint start(20, 20);
    Rig oneMove;
    oneMove.calibrate();
    oneMove.press(start.x(), start.y(), Tool::SeparateSegment);
    oneMove.move(83, 91, Tool::SeparateSegment);

    Rig threeMoves;
    threeMoves.calibrate();
    threeMoves.press(start.x(), start.y(), Tool::SeparateSegment);
    threeMoves.move(61, 33, Tool::SeparateSegment);
    threeMoves.move(7, 140, Tool::SeparateSegment);
    threeMoves.move(83, 91, Tool::SeparateSegment);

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
    rig.press(20, 20, Tool::SeparateSegment);

    rig.move(40, 30, Tool::SeparateSegment);
    const uchar* canvasBits = rig.host.canvas.constBits();
    EXPECT_NE(canvasBits, rig.session.renderer.wholePicture().constBits());
    for (int x = 50; x < 100; x += 7)
        rig.move(x, 30, Tool::SeparateSegment);

    EXPECT_EQ(rig.host.canvas.constBits(), canvasBits);
    EXPECT_EQ(rig.session.renderer.wholePicture().cacheKey(), displayKey);
    EXPECT_EQ(rig.session.renderer.wholePicture(), whiteImage(400));
}

TEST(MeasuringTools, pressSetsTheDisplayPenToCopyModeAndRestartsTheRubberBandAtThePress)
{
    Rig rig;
    rig.calibrate();
    rig.session.renderer.setPenInvert(true);
    rig.press(33, 44, Tool::SeparateSegment);
    EXPECT_FALSE(rig.session.renderer.drawingState().penInvert);
    EXPECT_TRUE(rig.session.tools.buttonHeld);
    EXPECT_EQ(rig.session.tools.lastDrawnEnd, QPoint(33, 44));
    rig.release(33, 44, Tool::SeparateSegment);
    EXPECT_FALSE(rig.session.tools.buttonHeld);
    EXPECT_EQ(rig.rows(), 3);
}

} // namespace

namespace {

TEST(MeasuringTools, newReferenceAtAnotherZoomKeepsTheTableCoordinatesOfTheMeasurements)
{
    Rig rig;
    rig.calibrate();
    rig.press(100, 100, Tool::SeparateSegment);
    rig.move(200, 100, Tool::SeparateSegment);
    rig.press(200, 100, Tool::SeparateSegment);
    // "Messung durchführen ..." empties the reference; then the zoom halves.
    for (int column = X1; column <= RealLength; ++column)
        rig.session.table.setCell(column, 1, QString());
    rig.session.setZoom(50);

    rig.press(10, 20, Tool::SeparateSegment);
    rig.move(60, 20, Tool::SeparateSegment);
    rig.press(60, 20, Tool::SeparateSegment);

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

    rig.press(10, 20, Tool::SeparateSegment);

    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "10", "20", "", "" }));
    EXPECT_EQ(rig.session.referenceWidth(), 400);
    EXPECT_EQ(rig.host.referenceWidthChanges, 1);
}

struct Drag {
    Tool tool;
    QString kind;
};

TEST(MeasuringTools, dragPlacesBothEndsOfASegmentInOneGesture)
{
    const Drag cases[]
        = { { Tool::SeparateSegment, kindSeparateSegment }, { Tool::Arrow, kindArrow },
              { Tool::ConnectedSegments, kindConnectedSegments }, { Tool::Angle, kindAngle } };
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
    rig.press(10, 10, Tool::PolygonArea);
    rig.move(110, 10, Tool::PolygonArea);
    rig.release(110, 10, Tool::PolygonArea);
    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "10", "10", "110", "10" }));
    EXPECT_EQ(rig.host.calibrationDialogs, 1);
}

TEST(MeasuringTools, releaseCloserThanFivePixelsIsAClick)
{
    Rig rig;
    rig.calibrate();
    rig.press(10, 10, Tool::SeparateSegment);
    rig.move(13, 13, Tool::SeparateSegment);
    rig.release(13, 13, Tool::SeparateSegment);
    EXPECT_EQ(rig.row(2), QStringList({ kindSeparateSegment, "10", "10", "", "" }));
    EXPECT_TRUE(rig.session.tools.segmentOpen);

    // The second end is a press of its own; a drag away from it starts nothing.
    rig.move(50, 10, Tool::SeparateSegment);
    rig.press(50, 10, Tool::SeparateSegment);
    rig.move(90, 10, Tool::SeparateSegment);
    rig.release(90, 10, Tool::SeparateSegment);
    EXPECT_EQ(rig.row(2), QStringList({ kindSeparateSegment, "10", "10", "50", "10" }));
    EXPECT_EQ(rig.row(3), emptyRow);
    EXPECT_EQ(rig.rows(), 4);
}

TEST(MeasuringTools, dragDrawsNoPolygonAndOnlyTheFirstLineOfAnAngle)
{
    Rig rig;
    rig.calibrate();
    rig.press(10, 10, Tool::PolygonArea);
    rig.move(60, 10, Tool::PolygonArea);
    rig.release(60, 10, Tool::PolygonArea);
    EXPECT_EQ(rig.row(2), QStringList({ kindPolygonArea, "10", "10", "", "" }));
    EXPECT_EQ(rig.rows(), 3);

    Rig angle;
    angle.calibrate();
    angle.click(10, 10, Tool::Angle);
    angle.move(60, 10, Tool::Angle);
    angle.press(60, 10, Tool::Angle);
    angle.move(90, 90, Tool::Angle);
    angle.release(90, 90, Tool::Angle);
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
    Tool tool;
    std::vector<QPoint> points;
    Ending ending;
    // What the rows from row 2 hold afterwards, the open row not counted.
    std::vector<QStringList> kept;
};

void makeHalf(Rig& rig, const HalfMade& half)
{
    const Tool tool = half.tool;
    if (tool == Tool::RoundArea) {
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
        { "polygon of three vertices", Tool::PolygonArea, triangle, Ending::Completed, polygon },
        { "polygon of two vertices", Tool::PolygonArea, two, Ending::Discarded, {} },
        { "polygon of one vertex", Tool::PolygonArea, one, Ending::Discarded, {} },
        { "outline of three points", Tool::RoundArea, triangle, Ending::Completed, outline },
        { "outline of two points", Tool::RoundArea, two, Ending::Discarded, {} },
        { "outline of one point", Tool::RoundArea, one, Ending::Discarded, {} },
        { "chain of two segments", Tool::ConnectedSegments, triangle, Ending::Completed, chain },
        { "chain of one segment", Tool::ConnectedSegments, two, Ending::Completed, { chain[0] } },
        { "chain of its first point", Tool::ConnectedSegments, one, Ending::Discarded, {} },
        { "segment", Tool::SeparateSegment, one, Ending::Discarded, {} },
        { "arrow", Tool::Arrow, one, Ending::Discarded, {} },
        { "angle with one arm", Tool::Angle, one, Ending::Discarded, {} },
        { "angle with two arms", Tool::Angle, two, Ending::Discarded, {} },
    };
    for (const HalfMade& half : cases) {
        SCOPED_TRACE(half.name);
        Rig rig;
        rig.calibrate();
        makeHalf(rig, half);
        // A rubber band or a traced line shows; a press alone traces nothing.
        if (half.tool != Tool::RoundArea || half.points.size() > 1)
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
        rig.release(90, 90, Tool::SeparateSegment);
        rig.move(100, 100, Tool::RoundArea);
        rig.press(100, 100, Tool::RoundArea);
        rig.move(140, 100, Tool::RoundArea);
        rig.move(140, 130, Tool::RoundArea);
        rig.release(140, 130, Tool::RoundArea);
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
    rig.click(10, 10, Tool::SeparateSegment);
    rig.move(50, 10, Tool::SeparateSegment);
    rig.click(50, 10, Tool::SeparateSegment);
    const int redraws = rig.host.redraws;
    const quint64 revision = rig.session.table.revision();

    EXPECT_EQ(rig.tools.finishOrDiscard(true), Ending::Nothing);
    EXPECT_EQ(rig.session.table.revision(), revision);
    EXPECT_EQ(rig.host.redraws, redraws);
}

TEST(MeasuringTools, finishOrDiscardDropsTheFirstPointOfTheReference)
{
    Rig rig;
    rig.click(10, 10, Tool::PolygonArea);
    rig.move(60, 10, Tool::PolygonArea);

    EXPECT_EQ(rig.tools.finishOrDiscard(true), Ending::Discarded);
    EXPECT_EQ(rig.row(1), QStringList({ kindReference, "", "", "", "" }));
    EXPECT_FALSE(rig.session.tools.segmentOpen);
    EXPECT_EQ(blackPixels(rig.host.canvas), 0);

    // The next two presses place the reference afresh, whatever the tool.
    rig.click(20, 20, Tool::Angle);
    rig.move(120, 20, Tool::Angle);
    rig.click(120, 20, Tool::Angle);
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
            rig.move(vertex.x() * scale, vertex.y() * scale, Tool::PolygonArea);
            rig.click(vertex.x() * scale, vertex.y() * scale, Tool::PolygonArea);
        }
        const QPoint press = QPoint(10, 10) * scale + c.offset;
        rig.move(press.x(), press.y(), Tool::PolygonArea);
        const int redraws = rig.host.redraws;

        rig.click(press.x(), press.y(), Tool::PolygonArea);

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
            rig.move(points[i].x(), points[i].y(), Tool::PolygonArea);
            rig.click(points[i].x(), points[i].y(), Tool::PolygonArea);
        }
        rig.move(13, 13, Tool::PolygonArea);
        rig.click(13, 13, Tool::PolygonArea);

        EXPECT_EQ(rig.session.table.cell(X1, 2 + vertices), "13");
        EXPECT_TRUE(rig.session.tools.areaOpen);
    }
}

TEST(MeasuringTools, secondPressOfADoubleClickThatClosedThePolygonStartsNoOther)
{
    Rig rig;
    rig.calibrate();
    for (const QPoint vertex : { QPoint(10, 10), QPoint(50, 10), QPoint(50, 40) }) {
        rig.move(vertex.x(), vertex.y(), Tool::PolygonArea);
        rig.click(vertex.x(), vertex.y(), Tool::PolygonArea);
    }
    rig.move(12, 11, Tool::PolygonArea);
    rig.click(12, 11, Tool::PolygonArea);
    ASSERT_FALSE(rig.session.tools.areaOpen);
    const int redraws = rig.host.redraws;

    // A move to the same point, as the window system may send, changes nothing.
    rig.move(12, 11, Tool::PolygonArea);
    rig.click(12, 11, Tool::PolygonArea);
    EXPECT_EQ(rig.rows(), 6);
    EXPECT_EQ(rig.row(5), emptyRow);
    EXPECT_FALSE(rig.session.tools.areaOpen);
    EXPECT_EQ(rig.host.redraws, redraws);

    // A third press there is a first vertex.
    rig.click(12, 11, Tool::PolygonArea);
    EXPECT_EQ(rig.row(5), QStringList({ kindPolygonArea, "12", "11", "", "" }));
    EXPECT_TRUE(rig.session.tools.areaOpen);

    // So is a press there after the pointer went elsewhere.
    Rig moved;
    moved.calibrate();
    for (const QPoint vertex : { QPoint(10, 10), QPoint(50, 10), QPoint(50, 40) }) {
        moved.move(vertex.x(), vertex.y(), Tool::PolygonArea);
        moved.click(vertex.x(), vertex.y(), Tool::PolygonArea);
    }
    moved.click(10, 10, Tool::PolygonArea);
    moved.move(30, 30, Tool::PolygonArea);
    moved.move(10, 10, Tool::PolygonArea);
    moved.click(10, 10, Tool::PolygonArea);
    EXPECT_EQ(moved.row(5), QStringList({ kindPolygonArea, "10", "10", "", "" }));
}

} // namespace
