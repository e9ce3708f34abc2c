#include "model/arithmetic.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/canvas.h"
#include "session/session.h"
#include "tools/hittest.h"
#include "tools/selectiontool.h"

#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace mensorix;

namespace {

// A table of the rows given (row 0 the header, row 1 the reference), with an
// empty open row after them.
class HitTesting : public ::testing::Test {
protected:
    void setRows(const std::vector<QStringList>& rows)
    {
        table.setRows(int(rows.size()) + 2);
        table.setCell(Kind, 1, kindReference);
        for (int column = 1; column <= 4; ++column)
            table.setCell(column, 1, QStringList({ "", "0", "0", "100", "0" })[column]);
        table.setCell(Distance, 1, "100");
        table.setCell(RealLength, 1, "10");
        for (size_t row = 0; row < rows.size(); ++row)
            for (int column = 0; column < rows[row].size(); ++column)
                table.setCell(column, int(row) + 2, rows[row][column]);
        table.recompute(numbers);
    }
    std::optional<Hit> at(QPoint display, double ratio = 1)
    {
        return hitMeasurement(table.measurements(numbers), style, ratio, display);
    }

    NumberTexts numbers { QLatin1Char(',') };
    MeasurementTable table;
    MeasurementStyle style { 2, "µm", canvasDefaultFont(), canvasDefaultFont(),
        canvasDefaultFont() };
};

struct Probe {
    QPoint display;
    double ratio;
    int firstRow; // -1 for no hit
    Hit::Part part;
};

TEST_F(HitTesting, PointsLinesInsidesAndLabelsWithinSixPixelsAtEveryZoom)
{
    setRows({
        { kindSeparateSegment, "200", "300", "400", "300" },
        { kindPolygonArea, "600", "600" },
        { "", "800", "600" },
        { "", "800", "800" },
        { kindText, "100", "700", "Zelle" },
    });
    const Probe probes[] = {
        { { 300, 306 }, 1, 2, Hit::Body },
        { { 300, 307 }, 1, -1, Hit::Body },
        { { 404, 296 }, 1, 2, Hit::Point },
        { { 200, 300 }, 1, 2, Hit::Point },
        // At a quarter and five times: the tolerance stays 6 screen pixels.
        { { 75, 81 }, 0.25, 2, Hit::Body },
        { { 75, 82 }, 0.25, -1, Hit::Body },
        { { 1500, 1506 }, 5, 2, Hit::Body },
        { { 1500, 1507 }, 5, -1, Hit::Body },
        { { 2000, 1500 }, 5, 2, Hit::Point },
        // Inside the triangle, far from its edges, and its corner.
        { { 760, 700 }, 1, 3, Hit::Body },
        { { 640, 700 }, 1, -1, Hit::Body },
        { { 800, 800 }, 1, 3, Hit::Point },
        // The segment's label, 5 pixels right of and below its end.
        { { 420, 312 }, 1, 2, Hit::Body },
        { { 110, 705 }, 1, 6, Hit::Text },
        { { 100, 690 }, 1, -1, Hit::Body },
    };
    for (const Probe& probe : probes) {
        const std::optional<Hit> hit = at(probe.display, probe.ratio);
        const std::string where = std::to_string(probe.display.x()) + ","
            + std::to_string(probe.display.y()) + " at " + std::to_string(probe.ratio);
        if (probe.firstRow < 0) {
            EXPECT_FALSE(hit.has_value()) << where << " hit row " << hit->firstRow;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << where;
        EXPECT_EQ(hit->firstRow, probe.firstRow) << where;
        EXPECT_EQ(hit->part, probe.part) << where;
    }
}

TEST_F(HitTesting, OfSeveralTheOneDrawnLastWins)
{
    setRows({
        { kindSeparateSegment, "200", "300", "400", "300" },
        { kindArrow, "300", "200", "300", "400" },
        { kindSeparateSegment, "200", "302", "400", "302" },
    });
    ASSERT_TRUE(at({ 300, 301 }).has_value());
    EXPECT_EQ(at({ 300, 301 })->firstRow, 4);
    EXPECT_EQ(at({ 300, 250 })->firstRow, 3);
}

TEST_F(HitTesting, ThePointsOfAChainAndAnAngleJoinTheCellsThatHoldThem)
{
    setRows({
        { kindConnectedSegments, "10", "10", "20", "10" },
        { "", "20", "10", "20", "30" },
        { kindAngle, "50", "50", "60", "50" },
        { "", "60", "50", "60", "60", "270° " },
        { kindRoundArea, "1", "2" },
        { "", "3", "4" },
    });
    const auto& all = table.measurements(numbers).measurements();
    ASSERT_EQ(all.size(), 4u);
    const std::vector<EditablePoint> chain = editablePoints(table, all[1]);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[1].table, QPoint(20, 10));
    EXPECT_EQ(chain[1].cells, (std::vector<std::pair<int, int>> { { 2, X2 }, { 3, X1 } }));
    const std::vector<EditablePoint> angle = editablePoints(table, all[2]);
    ASSERT_EQ(angle.size(), 3u);
    EXPECT_EQ(angle[1].cells, (std::vector<std::pair<int, int>> { { 4, X2 }, { 5, X1 } }));
    EXPECT_EQ(angle[2].table, QPoint(60, 60));
    const std::vector<EditablePoint> outline = editablePoints(table, all[3]);
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_EQ(outline[1].table, QPoint(3, 4));
    EXPECT_EQ(positionCells(table, all[3]).size(), 2u);
}

TEST(MultiplesOf45, TheMovedPointKeepsItsDirectionToTheNearest45Degrees)
{
    const QPoint n(100, 100);
    EXPECT_EQ(atMultipleOf45(n, { 130, 110 }), QPoint(130, 100));
    EXPECT_EQ(atMultipleOf45(n, { 110, 70 }), QPoint(100, 70));
    EXPECT_EQ(atMultipleOf45(n, { 70, 130 }), QPoint(70, 130));
    EXPECT_EQ(atMultipleOf45(n, { 130, 120 }), QPoint(125, 125));
    EXPECT_EQ(atMultipleOf45(n, { 60, 110 }), QPoint(60, 100));
    EXPECT_EQ(atMultipleOf45(n, { 80, 75 }), QPoint(78, 78));
    EXPECT_EQ(atMultipleOf45(n, n), n);
}

} // namespace

namespace {

// The window around the selection tool: it counts redraws, which recompute
// the table as the window's do.
class CountingHost : public ToolHost {
public:
    explicit CountingHost(Session& session)
        : m_session(session)
    {
    }
    bool hasPicture() const override { return true; }
    TransientDrawing& transientDrawing() override { return drawing; }
    void transientCanvasChanged(const QRect&) override { }
    void redraw() override
    {
        ++redraws;
        m_session.table.recompute(m_session.numbers);
    }
    void showCalibrationDialog() override { }
    void showTextLabelDialog(const QString&, const QString&) override { }
    void setStatusText(int, const QString&) override { }
    bool shiftDown() const override { return false; }
    void referenceWidthChanged() override { }
    void setCursor(Qt::CursorShape) override { }
    void ensureVisible(const QRect&) override { }

    TransientDrawing drawing;
    int redraws = 0;

private:
    Session& m_session;
};

// A session on a 1000 x 800 picture at 200 %, with the reference fixed at
// 100 %: two screen pixels are one table pixel.
class SelectionToolCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.startImage(QImage(1000, 800, QImage::Format_RGB32));
        session.setReferenceWidth(1000);
        session.setZoom(200);
        MeasurementTable& table = session.table;
        const std::vector<QStringList> rows = {
            { kindReference, "0", "0", "100", "0", "100", "10" },
            { kindConnectedSegments, "100", "100", "200", "100" },
            { "", "200", "100", "200", "200" },
            {},
        };
        table.setRows(int(rows.size()) + 1);
        for (size_t row = 0; row < rows.size(); ++row)
            for (int column = 0; column < rows[row].size(); ++column)
                table.setCell(column, int(row) + 1, rows[row][column]);
        table.recompute(session.numbers);
    }
    QStringList cells(int row) const
    {
        QStringList texts;
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            texts.append(session.table.cell(column, row));
        return texts;
    }

    Session session { QString(), NumberTexts(QLatin1Char(',')) };
    CountingHost host { session };
    SelectionTool tool { session, host, [] {
                            const QFont font = canvasDefaultFont();
                            return MeasurementStyle { 1, "µm", font, font, font };
                        } };
};

TEST_F(SelectionToolCore, APointDragMovesTheSharedCellsInWholeTablePixels)
{
    // The chain's middle point at (200, 100) is shown at (400, 200).
    EXPECT_TRUE(tool.press({ 401, 202 }));
    EXPECT_EQ(tool.selectedRow(), 2);
    ASSERT_TRUE(tool.dragging());
    tool.move({ 402, 202 }, false); // half a table pixel rounds to even: nothing yet
    EXPECT_EQ(host.redraws, 0);
    tool.move({ 404, 207 }, false);
    EXPECT_EQ(cells(2).mid(3, 2), QStringList({ "202", "102" }));
    EXPECT_EQ(cells(3).mid(1, 2), QStringList({ "202", "102" }));
    EXPECT_EQ(tool.release({ 404, 207 }, false), SelectionTool::pointStep());
    EXPECT_FALSE(tool.dragging());
    EXPECT_EQ(cells(3)[Distance], session.numbers.real(pixelDistance(202, 102, 200, 200)));
}

TEST_F(SelectionToolCore, CancellingPutsEveryCellBackAndAMoveWithoutOffsetIsNoStep)
{
    const QStringList first = cells(2), second = cells(3);
    tool.press({ 300, 201 }); // the first segment's line
    tool.move({ 340, 260 }, false);
    EXPECT_EQ(cells(2)[X1], "120");
    EXPECT_EQ(cells(3)[Y2], "230");
    EXPECT_TRUE(tool.cancelDrag());
    EXPECT_EQ(cells(2), first);
    EXPECT_EQ(cells(3), second);
    EXPECT_EQ(tool.release({ 340, 260 }, false), QString());
    tool.press({ 300, 201 });
    tool.move({ 330, 230 }, false);
    EXPECT_EQ(tool.release({ 300, 201 }, false), QString());
    EXPECT_EQ(cells(2), first);
}

TEST_F(SelectionToolCore, NudgesMoveEveryPositionAndHandlesFollow)
{
    tool.selectRow(3);
    ASSERT_EQ(tool.selectedRow(), 2);
    EXPECT_EQ(tool.handles(), (std::vector<QPoint> { { 200, 200 }, { 400, 200 }, { 400, 400 } }));
    EXPECT_TRUE(tool.nudge({ 0, -10 }));
    EXPECT_EQ(cells(2).mid(1, 4), QStringList({ "100", "90", "200", "90" }));
    EXPECT_EQ(cells(3).mid(1, 4), QStringList({ "200", "90", "200", "190" }));
    EXPECT_EQ(tool.handles(), (std::vector<QPoint> { { 200, 180 }, { 400, 180 }, { 400, 380 } }));
    EXPECT_TRUE(tool.press({ 900, 700 })) << "the selection changed";
    EXPECT_EQ(tool.selectedRow(), -1);
    EXPECT_FALSE(tool.nudge({ 1, 0 }));
}

} // namespace
