#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "session/session.h"
#include "tools/rowselection.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

// Static: the suite's other file prints single texts already.
static void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

using namespace mensorix;

namespace {

const QColor menuColor(212, 208, 200);

// One row as seven cells, kind first; missing cells are empty.
using Cells = QStringList;

// Cells 1 to 4 hold the start and end point and cell 5 the distance between them: from 0,0 to
// 300,400 it is 500.
const Cells reference { kindReference, "0", "0", "300", "400", "500", "1000" };
// The three segments share their length of 50 (30 across, 40 down) but start at different points,
// so a table comparison shows which one went.
const Cells segmentA { kindSeparateSegment, "10", "10", "40", "50", "50", "100" };
const Cells segmentB { kindSeparateSegment, "20", "20", "50", "60", "50", "100" };
const Cells segmentC { kindSeparateSegment, "30", "30", "60", "70", "50", "100" };
// Equals what tableRows() returns for a row whose cells are all blank.
const Cells openRow {};

struct SelectionTest : ::testing::Test {
    Session session { QString(), NumberTexts(QLatin1Char(',')) };

    void setTable(std::initializer_list<Cells> rows)
    {
        MeasurementTable& table = session.table;
        // Shrinking first drops the rows from 2 on, so a second filling does not find old cells
        // there. The count includes row 0, which stays unwritten: three given rows make a table of
        // four.
        table.setRows(2);
        table.setRows(int(rows.size()) + 1);
        int row = 1;
        for (const Cells& cells : rows) {
            for (int column = 0; column < cells.size(); ++column)
                table.setCell(column, row, cells[column]);
            ++row;
        }
    }

    // Reads the table back in the short form setTable() accepts, so both sides of a comparison can
    // use the same constants.
    std::vector<Cells> tableRows() const
    {
        std::vector<Cells> rows;
        for (int row = 1; row < session.table.rows(); ++row) {
            Cells cells;
            for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
                cells << session.table.cell(column, row);
            // Blank cells go from the end alone; those between filled ones stay, as in
            // polygonFirst. A second vertex read as "", 50, 10 and four blanks becomes "", 50, 10.
            // The isEmpty() test stops the loop on a wholly blank row, where last() would have
            // nothing to return.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            rows.push_back(cells);
        }
        return rows;
    }

    // The window marks every row that becomes current, also the program's changes.
    void markLikeTheWindow()
    {
        // Call this before the deletion in tests that expect markedRow to follow the current row.
        // The captured fixture owns the table that sends the signal, so the connection ends with
        // it.
        QObject::connect(&session.table, &MeasurementTable::currentRowChanged,
            [this](int row) { markRow(session, row, menuColor); });
    }

    // Marks the row explicitly, so it also works in tests without the connection; with it, the
    // same row may simply be marked twice.
    void select(int row)
    {
        session.table.setCurrentRow(row);
        markRow(session, row, menuColor);
    }
};

// Marking row 3 has to turn row 2 white again, so the mark moves instead of adding up.
TEST_F(SelectionTest, MarkingColoursOnlyTheMarkedRow)
{
    setTable({ reference, segmentA, segmentB, openRow });
    markRow(session, 2, menuColor);
    markRow(session, 3, menuColor);

    EXPECT_EQ(session.markedRow, 3);
    EXPECT_EQ(session.table.rowColor(1), QColor(Qt::white));
    EXPECT_EQ(session.table.rowColor(2), QColor(Qt::white));
    EXPECT_EQ(session.table.rowColor(3), menuColor);
    EXPECT_EQ(session.table.rowColor(4), QColor(Qt::white));
}

// No row is selected here, so markedRow still has the value a new session gives it.
TEST_F(SelectionTest, NothingMarkedYetDeletesNothing)
{
    setTable({ reference, segmentA, openRow });
    const auto before = tableRows();

    EXPECT_FALSE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(), before);
}

TEST_F(SelectionTest, MarkedReferenceIsNotDeleted)
{
    setTable({ reference, segmentA, openRow });
    select(1);
    const auto before = tableRows();

    EXPECT_FALSE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(), before);
    EXPECT_EQ(session.table.currentRow(), 1);
}

TEST_F(SelectionTest, MiddleSegmentGoesAndTheLastMeasurementIsMarkedOnTheImageTab)
{
    setTable({ reference, segmentA, segmentB, segmentC, openRow });
    markLikeTheWindow();
    select(3);

    // Row 3 held segmentB. segmentC moves up from row 4 into it and is now the last measurement,
    // so the number stays 3 although the content changed, and the colour has to be there as well.
    EXPECT_TRUE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentA, segmentC, openRow }));
    EXPECT_EQ(session.table.currentRow(), 3);
    EXPECT_EQ(session.markedRow, 3);
    EXPECT_EQ(session.table.rowColor(3), menuColor);
}

// There is one select() for all the calls: each deletion moves the mark to the last remaining
// measurement, which the next call then removes.
TEST_F(SelectionTest, RepeatedDeletionOnTheImageTabRemovesFromTheEnd)
{
    setTable({ reference, segmentA, segmentB, segmentC, openRow });
    markLikeTheWindow();
    select(4);

    EXPECT_TRUE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentA, segmentB, openRow }));
    EXPECT_EQ(session.markedRow, 3);
    EXPECT_TRUE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentA, openRow }));
    EXPECT_EQ(session.markedRow, 2);
    EXPECT_TRUE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, openRow }));
    // Now the reference is marked, which the button leaves alone.
    EXPECT_EQ(session.markedRow, 1);
    EXPECT_FALSE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, openRow }));
}

TEST_F(SelectionTest, MarkedOpenRowIsEmptiedAndNoRowIsDropped)
{
    // As the table's last row this is the open row, still without an end point. Its cells are
    // cleared but the row stays, so the table keeps three rows, and the mark moves up to segmentA.
    const Cells halfMade { kindSeparateSegment, "5", "6" };
    setTable({ reference, segmentA, halfMade });
    markLikeTheWindow();
    select(3);

    EXPECT_TRUE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentA, openRow }));
    EXPECT_EQ(session.markedRow, 2);
}

// Measurements of several rows, with a chain and a polygon above them that
// must not gain any of their rows.
const Cells chainFirst { kindConnectedSegments, "0", "0", "30", "40", "50", "100" };
// A blank kind continues the measurement above, and each part starts where the one before it
// ended, here at 30,40.
const Cells chainSecond { "", "30", "40", "60", "80", "50", "100" };
const Cells chainThird { "", "60", "80", "90", "120", "50", "100" };
// The vertices 10,10, 50,10 and 50,90 enclose 40 * 80 / 2 = 1600. The last cell is four times
// that, as lengths double from 50 to 100 in the segments.
const Cells polygonFirst { kindPolygonArea, "10", "10", "", "", "1600", "6400" };
const Cells polygonSecond { "", "50", "10" };
const Cells polygonThird { "", "50", "90" };
// The two legs meet at 10,0. The result stands in the second row, while a polygon has its result
// in the first.
const Cells angleFirst { kindAngle, "0", "0", "10", "0" };
const Cells angleSecond { "", "10", "0", "10", "10", QStringLiteral("270° ") };
const Cells roundFirst { kindRoundArea, "5", "5", "", "", "0", "0" };
const Cells roundSecond { "", "6", "9" };

// A finished measurement with all its rows; the name appears in the failure message.
struct WholeMeasurement {
    const char* name;
    std::vector<Cells> rows;
};

// Marks each row of each kind in turn, so a deletion started from a continuation row must find the
// first row above it as well as the rows below.
TEST_F(SelectionTest, EveryRowOfAMeasurementDeletesItWholeAndNothingElse)
{
    const WholeMeasurement cases[] = {
        { "separate segment", { segmentB } },
        { "chain", { chainFirst, chainSecond, chainThird } },
        { "polygon", { polygonFirst, polygonSecond, polygonThird } },
        { "round area", { roundFirst, roundSecond } },
        { "angle", { angleFirst, angleSecond } },
        { "arrow", { { kindArrow, "1", "2", "3", "4" } } },
        { "text", { { kindText, "7", "8", "Zelle" } } },
    };
    for (const WholeMeasurement& deleted : cases) {
        for (int member = 0; member < int(deleted.rows.size()); ++member) {
            SCOPED_TRACE(std::string(deleted.name) + " row " + std::to_string(member));
            // Above: a chain and a polygon; below: one segment.
            std::vector<Cells> rows { reference, chainFirst, chainSecond, polygonFirst,
                polygonSecond, polygonThird };
            // Copied before the measurement is added, since these rows must come through
            // unchanged.
            const std::vector<Cells> above = rows;
            rows.insert(rows.end(), deleted.rows.begin(), deleted.rows.end());
            rows.push_back(segmentC);
            rows.push_back(openRow);
            // The session is shared by all rounds, so the table is cut back and refilled each
            // time, in the way of setTable(), which takes no vector.
            session.table.setRows(2);
            session.table.setRows(int(rows.size()) + 1);
            for (int row = 0; row < int(rows.size()); ++row)
                for (int column = 0; column < rows[row].size(); ++column)
                    session.table.setCell(column, row + 1, rows[row][column]);
            // Six rows stand above, so the measurement starts at table row 7, and member 2 of the
            // chain is row 9.
            select(int(above.size()) + 1 + member);

            EXPECT_TRUE(deleteMarkedMeasurement(session, true));
            std::vector<Cells> expected = above;
            expected.push_back(segmentC);
            expected.push_back(openRow);
            EXPECT_EQ(tableRows(), expected);
        }
    }
}

TEST_F(SelectionTest, RepeatedDeletionRemovesWholeMeasurementsFromTheEnd)
{
    // The chain takes rows 2 to 4, the angle 5 and 6, the polygon 7 to 9. The mark therefore goes
    // from 9 to 6, to 4 and to 1, each time the last row of what remains.
    setTable({ reference, chainFirst, chainSecond, chainThird, angleFirst, angleSecond,
        polygonFirst, polygonSecond, polygonThird, openRow });
    markLikeTheWindow();
    // After a polygon the current row is its last vertex.
    select(9);

    EXPECT_TRUE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(),
        (std::vector<Cells> {
            reference, chainFirst, chainSecond, chainThird, angleFirst, angleSecond, openRow }));
    EXPECT_EQ(session.markedRow, 6);
    EXPECT_TRUE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(),
        (std::vector<Cells> { reference, chainFirst, chainSecond, chainThird, openRow }));
    EXPECT_EQ(session.markedRow, 4);
    EXPECT_TRUE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, openRow }));
    EXPECT_EQ(session.markedRow, 1);
}

TEST_F(SelectionTest, MarkedOpenRowDiscardsTheWholeMeasurementBeingMade)
{
    // A polygon of three vertices so far: the open row holds the last one.
    setTable({ reference, segmentA, polygonFirst, polygonSecond, polygonThird });
    // Set by hand to imitate a polygon being drawn. The deletion has to clear both flags along
    // with the rows, or the tools would go on with a measurement that is gone.
    session.tools.areaOpen = true;
    session.tools.segmentOpen = true;
    markLikeTheWindow();
    select(5);

    EXPECT_TRUE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentA, openRow }));
    EXPECT_FALSE(session.tools.areaOpen);
    EXPECT_FALSE(session.tools.segmentOpen);
    EXPECT_EQ(session.markedRow, 2);
}

TEST_F(SelectionTest, RowsThatNoMeasurementClaimsGoAlone)
{
    // The empty rows a traced outline leaves behind belong to no measurement.
    setTable({ reference, roundFirst, openRow, segmentA, openRow });
    // Row 3 is the blank one between roundFirst and segmentA; both neighbours must stay.
    select(3);

    EXPECT_TRUE(deleteMarkedMeasurement(session, false));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, roundFirst, segmentA, openRow }));
}

// Nothing is marked here: discarding finds the measurement from the end of the table. A finished
// polygon stands directly above, and its rows must not be taken along, even when the half-made one
// is a polygon too.
TEST_F(SelectionTest, DiscardingEndsTheMeasurementBeingMade)
{
    struct HalfMade {
        const char* name;
        std::vector<Cells> rows;
        bool areaOpen;
    };
    const HalfMade cases[] = {
        { "segment", { { kindSeparateSegment, "5", "6" } }, false },
        { "chain", { chainFirst, chainSecond, { "", "60", "80" } }, false },
        { "angle", { angleFirst, { "", "10", "0" } }, false },
        { "polygon", { polygonFirst, polygonSecond }, true },
        // Traced so far: the open row waits for the next point.
        { "outline", { roundFirst, roundSecond, openRow }, true },
    };
    for (const HalfMade& halfMade : cases) {
        SCOPED_TRACE(halfMade.name);
        std::vector<Cells> rows { reference, polygonFirst, polygonSecond, polygonThird };
        rows.insert(rows.end(), halfMade.rows.begin(), halfMade.rows.end());
        session.table.setRows(2);
        session.table.setRows(int(rows.size()) + 1);
        for (int row = 0; row < int(rows.size()); ++row)
            for (int column = 0; column < rows[row].size(); ++column)
                session.table.setCell(column, row + 1, rows[row][column]);
        // Set again in each round, because the discard before it cleared them. The outline ends in
        // a blank row, just like a table with nothing half-made, so there these flags make the
        // difference.
        session.tools.segmentOpen = true;
        session.tools.areaOpen = halfMade.areaOpen;
        session.tools.buttonHeld = halfMade.areaOpen;

        EXPECT_TRUE(discardHalfMadeMeasurement(session, true));
        EXPECT_EQ(tableRows(),
            (std::vector<Cells> { reference, polygonFirst, polygonSecond, polygonThird, openRow }));
        EXPECT_FALSE(session.tools.segmentOpen);
        EXPECT_FALSE(session.tools.areaOpen);
        EXPECT_FALSE(session.tools.buttonHeld);
        // Row 4 is the last vertex of the finished polygon, now the last measurement.
        EXPECT_EQ(session.table.currentRow(), 4);
    }
}

TEST_F(SelectionTest, NothingHalfMadeIsNothingToDiscard)
{
    // The last row is blank and no tool flag was set, so there is nothing to end and the table
    // stays as it is.
    setTable({ reference, segmentA, openRow });
    EXPECT_FALSE(discardHalfMadeMeasurement(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentA, openRow }));
    // The reference alone is no measurement to discard either.
    setTable({ { kindReference, "1", "2" } });
    EXPECT_FALSE(discardHalfMadeMeasurement(session, true));
}

TEST_F(SelectionTest, OnTheTableTabTheCurrentRowStays)
{
    setTable({ reference, segmentA, segmentB, segmentC, openRow });
    markLikeTheWindow();
    select(2);

    // segmentB moves up into row 2, which stays current. On the image tab the current row would go
    // to the last measurement, row 3.
    EXPECT_TRUE(deleteMarkedMeasurement(session, false));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentB, segmentC, openRow }));
    EXPECT_EQ(session.table.currentRow(), 2);
    EXPECT_EQ(session.markedRow, 2);
}

TEST_F(SelectionTest, OnTheTableTabACurrentRowInTheDroppedRowMovesToTheNewLastRow)
{
    // Two empty rows at the end: deleting the last one drops it, with the
    // current row in it.
    setTable({ reference, segmentA, openRow, openRow });
    markLikeTheWindow();
    select(4);

    // The table shrinks from four rows to three, so the current row cannot stay at 4 and falls
    // back to 3, taking mark and colour with it.
    EXPECT_TRUE(deleteMarkedMeasurement(session, false));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentA, openRow }));
    EXPECT_EQ(session.table.currentRow(), 3);
    EXPECT_EQ(session.markedRow, 3);
    EXPECT_EQ(session.table.rowColor(3), menuColor);
}

TEST_F(SelectionTest, EmptiedReferenceTakesTheRowBelowInTheOnePass)
{
    // After "Messung durchführen ..." the reference keeps only its kind; its
    // empty X1 lets the pass pull the next row up into it.
    const Cells emptiedReference { kindReference };
    setTable({ emptiedReference, segmentA, segmentB, openRow });
    select(3);

    // One call removes two rows: the marked segmentB and the emptied reference, whose place in row
    // 1 segmentA takes. The full reference survives the other tests because its X1 holds the text
    // "0", which is not empty.
    EXPECT_TRUE(deleteMarkedMeasurement(session, false));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { segmentA, openRow }));
}

} // namespace

namespace {

// The measurements below a deleted one move up and stay themselves: their
// ids, names and classes go with them, and the deleted one's id is gone.
TEST_F(SelectionTest, DeletionKeepsTheIdsNamesAndClassesOfTheMeasurementsBelow)
{
    setTable({ reference, segmentA, segmentB, segmentC, openRow });
    MeasurementTable& table = session.table;
    const MeasurementId a = table.idOfGroup(2);
    const MeasurementId b = table.idOfGroup(3);
    const MeasurementId c = table.idOfGroup(4);
    table.setMeasurementClass(b, "Kern");
    table.setMeasurementName(c, "drei");
    select(2);

    EXPECT_TRUE(deleteMarkedMeasurement(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentB, segmentC, openRow }));
    EXPECT_EQ(table.firstRowOf(a), -1);
    EXPECT_EQ(table.idOfGroup(2), b);
    EXPECT_EQ(table.idOfGroup(3), c);
    EXPECT_EQ(table.idOfGroup(4), 0u);
    EXPECT_EQ(table.measurementClass(b), "Kern");
    EXPECT_EQ(table.measurementName(c), "drei");
    EXPECT_EQ(table.measurementClass(c), QString());
}

} // namespace
