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

const Cells reference { kindReference, "0", "0", "300", "400", "500", "1000" };
const Cells segmentA { kindSeparateSegment, "10", "10", "40", "50", "50", "100" };
const Cells segmentB { kindSeparateSegment, "20", "20", "50", "60", "50", "100" };
const Cells segmentC { kindSeparateSegment, "30", "30", "60", "70", "50", "100" };
const Cells openRow {};

struct SelectionTest : ::testing::Test {
    Session session { QString(), NumberTexts(QLatin1Char(',')) };

    void setTable(std::initializer_list<Cells> rows)
    {
        MeasurementTable& table = session.table;
        table.setRows(2);
        table.setRows(int(rows.size()) + 1);
        int row = 1;
        for (const Cells& cells : rows) {
            for (int column = 0; column < cells.size(); ++column)
                table.setCell(column, row, cells[column]);
            ++row;
        }
    }

    std::vector<Cells> tableRows() const
    {
        std::vector<Cells> rows;
        for (int row = 1; row < session.table.rows(); ++row) {
            Cells cells;
            for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
                cells << session.table.cell(column, row);
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            rows.push_back(cells);
        }
        return rows;
    }

    // The window marks every row that becomes current, also the program's changes.
    void markLikeTheWindow()
    {
        QObject::connect(&session.table, &MeasurementTable::currentRowChanged,
            [this](int row) { markRow(session, row, menuColor); });
    }

    void select(int row)
    {
        session.table.setCurrentRow(row);
        markRow(session, row, menuColor);
    }
};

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

TEST_F(SelectionTest, NothingMarkedYetDeletesNothing)
{
    setTable({ reference, segmentA, openRow });
    const auto before = tableRows();

    EXPECT_FALSE(deleteMarkedRow(session, true));
    EXPECT_EQ(tableRows(), before);
}

TEST_F(SelectionTest, MarkedReferenceIsNotDeleted)
{
    setTable({ reference, segmentA, openRow });
    select(1);
    const auto before = tableRows();

    EXPECT_FALSE(deleteMarkedRow(session, true));
    EXPECT_EQ(tableRows(), before);
    EXPECT_EQ(session.table.currentRow(), 1);
}

TEST_F(SelectionTest, MiddleSegmentGoesAndTheLastMeasurementIsMarkedOnTheImageTab)
{
    setTable({ reference, segmentA, segmentB, segmentC, openRow });
    markLikeTheWindow();
    select(3);

    EXPECT_TRUE(deleteMarkedRow(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentA, segmentC, openRow }));
    EXPECT_EQ(session.table.currentRow(), 3);
    EXPECT_EQ(session.markedRow, 3);
    EXPECT_EQ(session.table.rowColor(3), menuColor);
}

TEST_F(SelectionTest, RepeatedDeletionOnTheImageTabRemovesFromTheEnd)
{
    setTable({ reference, segmentA, segmentB, segmentC, openRow });
    markLikeTheWindow();
    select(4);

    EXPECT_TRUE(deleteMarkedRow(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentA, segmentB, openRow }));
    EXPECT_EQ(session.markedRow, 3);
    EXPECT_TRUE(deleteMarkedRow(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentA, openRow }));
    EXPECT_EQ(session.markedRow, 2);
    EXPECT_TRUE(deleteMarkedRow(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, openRow }));
    // Now the reference is marked, which the button leaves alone.
    EXPECT_EQ(session.markedRow, 1);
    EXPECT_FALSE(deleteMarkedRow(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, openRow }));
}

TEST_F(SelectionTest, MarkedOpenRowIsEmptiedAndNoRowIsDropped)
{
    const Cells halfMade { kindSeparateSegment, "5", "6" };
    setTable({ reference, segmentA, halfMade });
    markLikeTheWindow();
    select(3);

    EXPECT_TRUE(deleteMarkedRow(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentA, openRow }));
    EXPECT_EQ(session.markedRow, 2);
}

TEST_F(SelectionTest, DeletedPolygonKindLeavesItsVerticesWithoutKind)
{
    const Cells polygon { kindPolygonArea, "10", "10" };
    const Cells vertex2 { "", "50", "10" };
    const Cells vertex3 { "", "30", "40" };
    setTable({ reference, segmentA, polygon, vertex2, vertex3, openRow });
    select(3);

    EXPECT_TRUE(deleteMarkedRow(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, segmentA, vertex2, vertex3, openRow }));
    EXPECT_TRUE(session.table.cell(Kind, 3).isEmpty());
    EXPECT_TRUE(session.table.cell(Kind, 4).isEmpty());
}

TEST_F(SelectionTest, DeletedSecondAngleRowTakesTheAngleText)
{
    const Cells firstLine { kindAngle, "0", "0", "10", "0" };
    const Cells secondLine { "", "10", "0", "10", "10", QStringLiteral("270° ") };
    setTable({ reference, firstLine, secondLine, openRow });
    select(3);

    EXPECT_TRUE(deleteMarkedRow(session, true));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, firstLine, openRow }));
    for (int row = 1; row < session.table.rows(); ++row)
        EXPECT_FALSE(session.table.cell(Distance, row).contains(QStringLiteral("°"))) << row;
}

TEST_F(SelectionTest, DeletedChainSegmentLeavesTheOthersOfTheChain)
{
    const Cells first { kindConnectedSegments, "0", "0", "30", "40", "50", "100" };
    const Cells second { "", "30", "40", "60", "80", "50", "100" };
    const Cells third { "", "60", "80", "90", "120", "50", "100" };
    setTable({ reference, first, second, third, openRow });
    select(3);

    EXPECT_TRUE(deleteMarkedRow(session, true));
    // The third segment now follows the first without meeting its end.
    EXPECT_EQ(tableRows(), (std::vector<Cells> { reference, first, third, openRow }));
}

TEST_F(SelectionTest, OnTheTableTabTheCurrentRowStays)
{
    setTable({ reference, segmentA, segmentB, segmentC, openRow });
    markLikeTheWindow();
    select(2);

    EXPECT_TRUE(deleteMarkedRow(session, false));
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

    EXPECT_TRUE(deleteMarkedRow(session, false));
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

    EXPECT_TRUE(deleteMarkedRow(session, false));
    EXPECT_EQ(tableRows(), (std::vector<Cells> { segmentA, openRow }));
}

} // namespace
