#include "model/measurementkind.h"
#include "session/measurementhistory.h"

#include <gtest/gtest.h>

namespace {

using namespace mensorix;

using Row = std::array<QString, 7>;

HistoryPoint pointWith(QList<Row> rows, const QString& scaleBarText = QStringLiteral("0"))
{
    HistoryPoint point;
    point.measurements.rows = std::move(rows);
    point.measurements.scaleBarText = scaleBarText;
    return point;
}

const Row kReference { kindReference, "0", "0", "100", "0", "100", "10" };
// The values fit the reference, where 100 stands for 10: a length of 50 gives 5.
const Row kSegment { kindSeparateSegment, "5", "5", "55", "5", "50", "5" };
const Row kEmpty {};

// A history whose apply function is the "work": it records what was applied.
class HistoryTest : public ::testing::Test {
protected:
    // The callback returns the state that the work has after applying. The restart makes the
    // initial work the point that undoing the first step leads back to; without it there would be
    // no such starting point from the fixture.
    HistoryTest()
        : history([this](const HistoryPoint& point) {
            ++applied;
            work = point;
            return work;
        })
    {
        history.restart(work);
    }

    // The work changes, then the change is recorded as a step.
    bool change(const HistoryPoint& next, const QString& name,
        MeasurementHistory::Merge merge = MeasurementHistory::Merge::No)
    {
        // The work has to change before the call, because record() does not apply the point it is
        // given.
        work = next;
        return history.record(name, work, merge);
    }

    // Declared before the history, so that work and applied are initialised before it and outlive
    // it; its callback writes to both.
    HistoryPoint work = pointWith({ kReference, kEmpty });
    int applied = 0;
    MeasurementHistory history;
};

TEST_F(HistoryTest, UndoAndRedoPutTheRecordedPointsBackExactly)
{
    const HistoryPoint start = work;
    const HistoryPoint measured = pointWith({ kReference, kSegment, kEmpty });
    QUndoStack& stack = history.stack();
    EXPECT_FALSE(stack.canUndo());

    ASSERT_TRUE(change(measured, kindSeparateSegment));
    EXPECT_EQ(applied, 0) << "recording changes nothing";
    EXPECT_TRUE(stack.canUndo());
    EXPECT_EQ(stack.undoText(), kindSeparateSegment);
    EXPECT_FALSE(stack.canRedo());

    history.undo();
    EXPECT_EQ(work, start);
    EXPECT_EQ(history.resting(), start);
    EXPECT_FALSE(stack.canUndo());
    EXPECT_EQ(stack.redoText(), kindSeparateSegment);

    history.redo();
    EXPECT_EQ(work, measured);
    EXPECT_EQ(history.resting(), measured);
    // One call for the undo and one for the redo; recording added none.
    EXPECT_EQ(applied, 2);
}

TEST_F(HistoryTest, NoChangeIsNoStepAndANewStepDropsWhatCouldBeRedone)
{
    // The point equals the resting one, so no step is made, whatever name is given.
    EXPECT_FALSE(history.record(QStringLiteral("Löschen"), work));
    EXPECT_EQ(history.stack().count(), 0);

    ASSERT_TRUE(change(pointWith({ kReference, kSegment, kEmpty }), kindSeparateSegment));
    history.undo();
    ASSERT_TRUE(change(pointWith({ kReference, kEmpty }, "20"), QStringLiteral("Maßstabsbalken")));
    EXPECT_FALSE(history.stack().canRedo());
    // The undone segment step is gone and only the scale bar step is left.
    EXPECT_EQ(history.stack().count(), 1);
}

TEST_F(HistoryTest, TypingIsOneStepUntilMergingEnds)
{
    const auto merge = MeasurementHistory::Merge::WithPrevious;
    const QString name = QStringLiteral("Länge des Maßstabsbalkens");
    // The two changes merge into a single step from "0" to "50", so the "5" in between can no
    // longer be reached by undoing.
    change(pointWith({ kReference, kEmpty }, "5"), name, merge);
    change(pointWith({ kReference, kEmpty }, "50"), name, merge);
    EXPECT_EQ(history.stack().count(), 1);
    history.endMerging();
    // Same name and same merge mode as before, yet a second step, because merging was ended.
    // Undoing it leads to "50", and undoing the merged one to "0".
    change(pointWith({ kReference, kEmpty }, "500"), name, merge);
    EXPECT_EQ(history.stack().count(), 2);

    history.undo();
    EXPECT_EQ(work.measurements.scaleBarText, "50");
    history.undo();
    EXPECT_EQ(work.measurements.scaleBarText, "0");
    EXPECT_FALSE(history.stack().canUndo());
}

TEST_F(HistoryTest, TypingBackWhatWasThereLeavesNoStep)
{
    const auto merge = MeasurementHistory::Merge::WithPrevious;
    const QString name = QStringLiteral("Länge des Maßstabsbalkens");
    change(pointWith({ kReference, kEmpty }, "05"), name, merge);
    // Merged with the change before, the step would lead from "0" to "0", so it is removed
    // altogether instead of staying as an undo without effect.
    change(pointWith({ kReference, kEmpty }, "0"), name, merge);
    EXPECT_EQ(history.stack().count(), 0);
    EXPECT_FALSE(history.stack().canUndo());
}

TEST_F(HistoryTest, AStepThatIsNotTypingIsNeverMergedInto)
{
    const auto merge = MeasurementHistory::Merge::WithPrevious;
    change(pointWith({ kReference, kEmpty }, "5"), QStringLiteral("Länge"), merge);
    change(pointWith({ kReference, kSegment, kEmpty }, "5"), kindSeparateSegment);
    // It asks to be merged and has the name of the first step, but only the step directly before
    // it counts, and that one was recorded without merging.
    change(pointWith({ kReference, kSegment, kEmpty }, "7"), QStringLiteral("Länge"), merge);
    EXPECT_EQ(history.stack().count(), 3);
}

TEST_F(HistoryTest, RestartForgetsEveryStepAndSettleRecordsNone)
{
    change(pointWith({ kReference, kSegment, kEmpty }), kindSeparateSegment);
    const HistoryPoint opened = pointWith({ kEmpty });
    history.restart(opened);
    EXPECT_EQ(history.stack().count(), 0);
    EXPECT_EQ(history.resting(), opened);

    const HistoryPoint givenUp = pointWith({ kEmpty, kEmpty });
    // Moves the resting point without adding a step, unlike record(), which would make this
    // difference undoable.
    history.settle(givenUp);
    EXPECT_EQ(history.stack().count(), 0);
    EXPECT_EQ(history.resting(), givenUp);
}

TEST(ChangedKind, NamesTheMeasurementTheChangeWroteInto)
{
    const Row chainStart { kindConnectedSegments, "0", "0", "10", "0", "10", "" };
    // Rows that continue a measurement leave the kind empty, so the name has to be taken from a
    // row further up.
    const Row chainNext { "", "10", "0", "20", "0", "10", "" };
    const Row angleSecond { "", "10", "0", "10", "10", "90° ", "" };
    const Row angleFirst { kindAngle, "0", "0", "10", "0", "", "" };
    const Row areaOpenRow { kindPolygonArea, "", "", "", "", "", "" };
    // Differs from kSegment in a single value cell, as after a recalculation; its kind and points
    // stay the same.
    Row segmentRevalued = kSegment;
    segmentRevalued[RealLength] = "6";
    // The new measurement usually takes the place of the empty last row, which moves down. For the
    // chain and the angle, the last row written has no kind of its own. The open area row has a
    // kind but no points yet and is named all the same.
    const struct {
        QList<Row> before;
        QList<Row> after;
        QString kind;
    } cases[] = {
        { { kReference, kEmpty }, { kReference, kSegment, kEmpty }, kindSeparateSegment },
        { { kReference, kSegment, kEmpty }, { kReference, kSegment, chainStart, chainNext, kEmpty },
            kindConnectedSegments },
        { { kReference, kEmpty }, { kReference, angleFirst, angleSecond, kEmpty }, kindAngle },
        // A value refilled by a redraw does not hide the measurement added below it.
        { { kReference, kSegment, kEmpty }, { kReference, segmentRevalued, kSegment, kEmpty },
            kindSeparateSegment },
        { { kReference, kSegment, kEmpty }, { kReference, segmentRevalued, kEmpty },
            kindSeparateSegment },
        { { kReference, kEmpty }, { kReference, areaOpenRow }, kindPolygonArea },
        // Only an empty row more: nothing names the change.
        { { kReference, kSegment, kEmpty }, { kReference, kSegment, kEmpty, kEmpty }, QString() },
    };
    for (const auto& c : cases) {
        MeasurementState before;
        before.rows = c.before;
        MeasurementState after;
        after.rows = c.after;
        EXPECT_EQ(changedKind(before, after), c.kind) << c.kind.toStdString();
    }
}

TEST(LastKind, NamesTheMeasurementAtTheEndOfTheTable)
{
    const Row vertex { "", "30", "40", "", "", "", "" };
    const Row areaStart { kindPolygonArea, "10", "20", "", "", "", "" };
    const Row halfReference { kindReference, "3", "4", "", "", "", "" };
    // The first case has to pass over the empty last row and then the vertex without a kind to
    // reach the area's first row. The second has no empty row at the end, and the third holds no
    // measurement, which gives an empty name.
    const struct {
        QList<Row> rows;
        QString kind;
    } cases[] = {
        { { kReference, kSegment, areaStart, vertex, kEmpty }, kindPolygonArea },
        { { halfReference }, kindReference },
        { { kEmpty }, QString() },
    };
    for (const auto& c : cases) {
        MeasurementTable table;
        // One row more than the case lists, because the measurements start at row 1; row 0 is left
        // as it is.
        table.setRows(int(c.rows.size()) + 1);
        for (int row = 1; row < table.rows(); ++row) {
            // ColumnCount must not exceed the seven cells of a Row, or the access below would run
            // past the array.
            for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
                table.setCell(column, row, c.rows[row - 1][column]);
        }
        EXPECT_EQ(lastKind(table), c.kind) << c.kind.toStdString();
    }
}

} // namespace
