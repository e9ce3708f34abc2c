#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "support/testfiles.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using namespace mensorix;

namespace {

const NumberTexts comma(QLatin1Char(','));

// Rows 1 and on, seven texts each.
using Rows = std::vector<QStringList>;

// rows[0] lands in table row 1, below the header. The helper relies on setCell because setData
// refuses the header row and the Kind column.
void fill(MeasurementTable& table, const Rows& rows)
{
    // The extra row is the header. A table keeps at least two rows, so an empty list would still
    // leave one blank data row.
    table.setRows(int(rows.size()) + 1);
    const QStringList header = { QString(), "X1", "Y1", "X2", "Y2", "Abstand", "entspricht" };
    for (int column = 0; column < MeasurementTable::ColumnCount; ++column) {
        table.setCell(column, 0, header[column]);
        for (size_t row = 0; row < rows.size(); ++row)
            table.setCell(column, int(row) + 1, rows[row][column]);
    }
}

Rows contents(const MeasurementTable& table)
{
    Rows rows;
    for (int row = 1; row < table.rows(); ++row) {
        QStringList texts;
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            texts << table.cell(column, row);
        rows.push_back(texts);
    }
    return rows;
}

const QStringList emptyRow(MeasurementTable::ColumnCount);

// Replaces Qt's message handler for its lifetime and passes nothing on, so messages do not reach
// the test output meanwhile. Two counters must not overlap: they share one static count, and
// creating the second would reset it for the first.
class WarningCounter {
public:
    WarningCounter()
        : m_previous(qInstallMessageHandler(&WarningCounter::handle))
    {
        // The count outlives the object; without this a test would also see the warnings of an
        // earlier one.
        s_count = 0;
    }
    ~WarningCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    // Static because Qt takes a plain function pointer, which carries no object; hence the static
    // count too.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString&)
    {
        if (type == QtWarningMsg)
            ++s_count;
    }
    static inline int s_count = 0;
    QtMessageHandler m_previous;
};

TEST(MeasurementTable, startsWithTwoEmptyRowsAndRowOneCurrent)
{
    MeasurementTable table;
    EXPECT_EQ(table.rows(), 2);
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.columnCount(), 7);
    EXPECT_EQ(table.currentRow(), 1);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 7; ++column)
            EXPECT_TRUE(table.cell(column, row).isEmpty()) << column << ',' << row;
    }
}

TEST(MeasurementTable, readsOutsideTheTableAsEmptyAndIgnoresWritesThere)
{
    MeasurementTable table;
    WarningCounter warnings;
    table.setCell(X1, 2, QStringLiteral("5"));
    table.setCell(X1, -1, QStringLiteral("5"));
    table.setCell(7, 1, QStringLiteral("5"));
    EXPECT_EQ(warnings.count(), 3);
    EXPECT_EQ(table.rows(), 2);
    EXPECT_EQ(table.cell(X1, 2), QString());
    EXPECT_EQ(table.cell(X1, -1), QString());
    EXPECT_EQ(table.cell(7, 1), QString());
}

TEST(MeasurementTable, rowCountGrowsWithEmptyRowsAndShrinksFromTheEndNeverBelowTwo)
{
    MeasurementTable table;
    // Declared before the tester so that it also counts what the tester reports during its
    // construction and is still installed when the tester is destroyed.
    WarningCounter warnings;
    // In this mode the tester reports broken model rules as Qt warnings, which the counter turns
    // into a test result.
    QAbstractItemModelTester tester(
        &table, QAbstractItemModelTester::FailureReportingMode::Warning);
    // One table goes through the steps in turn, so its size runs 2, 5, 3, 2, 2, 6.
    const std::pair<int, int> steps[] = { { 5, 5 }, { 3, 3 }, { 1, 2 }, { -4, 2 }, { 6, 6 } };
    for (const auto& [requested, expected] : steps) {
        SCOPED_TRACE(requested);
        // Marks the last row before each change: rows 1, 4, 2, 1 and 1. Shrinking to 3 drops row 4
        // and shrinking to 2 drops row 2, so after growing to 6 both must be blank while row 1
        // keeps its text.
        table.setCell(X1, table.rows() - 1, QStringLiteral("last"));
        table.setRows(requested);
        EXPECT_EQ(table.rows(), expected);
        EXPECT_EQ(table.rowCount(), expected);
    }
    // The "last" texts of the rows dropped on the way do not come back.
    EXPECT_EQ(table.cell(X1, 1), QStringLiteral("last"));
    for (int row = 2; row < 6; ++row)
        EXPECT_EQ(table.cell(X1, row), QString()) << row;
    EXPECT_EQ(warnings.count(), 0) << "the model tester found inconsistent signals";
}

TEST(MeasurementTable, clearAndCopyMoveTextsButNotColours)
{
    MeasurementTable table;
    fill(table,
        { { kindSeparateSegment, "0", "0", "3", "4", "5", "1" },
            { kindArrow, "1", "2", "3", "4", "", "" } });
    // A colour belongs to the row's position, not to its texts: row 2 stays white through the copy
    // and row 1 stays red after being cleared.
    table.setRowColor(1, Qt::red);
    table.setRowColor(2, Qt::white);

    table.copyRow(1, 2);
    EXPECT_EQ(contents(table)[1], contents(table)[0]);
    EXPECT_EQ(table.rowColor(2), QColor(Qt::white));

    table.clearRow(1);
    EXPECT_EQ(contents(table)[0], emptyRow);
    EXPECT_EQ(table.rowColor(1), QColor(Qt::red));
}

TEST(MeasurementTable, programmaticCurrentRowChangesAreReported)
{
    MeasurementTable table;
    table.setRows(5);
    QSignalSpy selections(&table, &MeasurementTable::currentRowChanged);
    WarningCounter warnings;

    table.setCurrentRow(3);
    table.setCurrentRow(3); // no change, no second report
    table.setCurrentRow(4);
    table.setCurrentRow(5); // outside: ignored
    EXPECT_EQ(warnings.count(), 1);

    ASSERT_EQ(selections.size(), 2);
    EXPECT_EQ(selections[0][0].toInt(), 3);
    EXPECT_EQ(selections[1][0].toInt(), 4);
    EXPECT_EQ(table.currentRow(), 4);
}

struct ShrinkCase {
    const char* name;
    int rows, current, newRows;
    int expectedCurrent;
    // A cut that leaves the current row in place must stay silent.
    bool reported;
};

TEST(MeasurementTable, shrinkingBelowTheCurrentRowMovesItToTheNewLastRowAndReportsIt)
{
    // The expected row is the smaller of current and newRows - 1. Cutting 6 rows to 3 makes row 2
    // the last: current row 5 moves there and is reported, current row 2 is already there and is
    // not.
    const ShrinkCase cases[] = {
        { "current row dropped", 6, 5, 3, 2, true },
        { "down to two rows", 6, 4, 2, 1, true },
        { "current row was the new last", 6, 2, 3, 2, false },
        { "current row above the cut", 6, 1, 4, 1, false },
    };
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeasurementTable table;
        table.setRows(c.rows);
        table.setCurrentRow(c.current);
        // Created after setCurrentRow, whose own report would otherwise be counted.
        QSignalSpy selections(&table, &MeasurementTable::currentRowChanged);

        table.setRows(c.newRows);

        EXPECT_EQ(table.currentRow(), c.expectedCurrent);
        // A failure leaves the whole test, remaining cases included, because the next check reads
        // the first report.
        ASSERT_EQ(selections.size(), c.reported ? 1 : 0);
        if (c.reported)
            EXPECT_EQ(selections[0][0].toInt(), c.expectedCurrent);
    }
}

TEST(MeasurementTable, headerRowAndKindColumnAreNotEditable)
{
    MeasurementTable table;
    table.setRows(3);
    const Qt::ItemFlags fixed = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const struct {
        int row, column;
        Qt::ItemFlags flags;
    } cases[] = {
        { 0, Kind, fixed },
        { 0, X1, fixed },
        { 0, RealLength, fixed },
        { 1, Kind, fixed },
        { 2, Kind, fixed },
        { 1, X1, fixed | Qt::ItemIsEditable },
        { 2, Distance, fixed | Qt::ItemIsEditable },
        { 2, RealLength, fixed | Qt::ItemIsEditable },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        EXPECT_EQ(table.flags(table.index(c.row, c.column)), c.flags);
    }
}

TEST(MeasurementTable, editsThroughTheModelReachOnlyEditableCells)
{
    MeasurementTable table;
    table.setRows(3);
    QSignalSpy changes(&table, &QAbstractItemModel::dataChanged);

    EXPECT_TRUE(table.setData(table.index(2, X2), QStringLiteral("abc")));
    table.setCell(X2, 2, QStringLiteral("abc")); // unchanged: no second report
    EXPECT_EQ(table.cell(X2, 2), QStringLiteral("abc"));
    EXPECT_EQ(table.data(table.index(2, X2)).toString(), QStringLiteral("abc"));
    EXPECT_EQ(table.data(table.index(2, X2), Qt::EditRole).toString(), QStringLiteral("abc"));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), table.index(2, X2));

    // setData keeps to the item flags and returns false here. setCell has no such limit: fill uses
    // it to write these same columns and the header row.
    EXPECT_FALSE(table.setData(table.index(0, X1), QStringLiteral("x")));
    EXPECT_FALSE(table.setData(table.index(2, Kind), QStringLiteral("x")));
    EXPECT_EQ(table.cell(X1, 0), QString());
    EXPECT_EQ(table.cell(Kind, 2), QString());
}

TEST(MeasurementTable, horizontalHeaderShowsRowZeroAndFollowsItsChanges)
{
    MeasurementTable table;
    QSignalSpy headerChanges(&table, &QAbstractItemModel::headerDataChanged);

    // Row 0 doubles as the horizontal header, so this write has to announce a header change, while
    // the one to row 1 must not.
    table.setCell(RealLength, 0, QStringLiteral("entspricht [µm]"));
    table.setCell(RealLength, 1, QStringLiteral("15"));

    EXPECT_EQ(
        table.headerData(RealLength, Qt::Horizontal).toString(), QStringLiteral("entspricht [µm]"));
    EXPECT_EQ(table.headerData(Kind, Qt::Horizontal).toString(), QString());
    ASSERT_EQ(headerChanges.size(), 1);
    EXPECT_EQ(headerChanges[0][0].value<Qt::Orientation>(), Qt::Horizontal);
    EXPECT_EQ(headerChanges[0][1].toInt(), int(RealLength));
    EXPECT_EQ(headerChanges[0][2].toInt(), int(RealLength));
}

TEST(MeasurementTable, headerNamesTheColumnsAndTheUnitOfTheRealLength)
{
    MeasurementTable table;
    table.writeHeader();
    const QStringList titles = { QString(), "X1", "Y1", "X2", "Y2", "Abstand", "entspricht" };
    for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
        EXPECT_EQ(table.headerData(column, Qt::Horizontal).toString(), titles[column]);

    table.setRealLengthHeader(QStringLiteral("µm"));
    EXPECT_EQ(table.cell(RealLength, 0), QStringLiteral("entspricht [µm]"));
    EXPECT_EQ(table.cell(Distance, 0), QStringLiteral("Abstand"));
}

TEST(MeasurementTable, rowColourIsTheBackgroundOnlyWhenSet)
{
    MeasurementTable table;
    table.setRows(4);
    table.setRowColor(2, QColor(Qt::lightGray));

    EXPECT_EQ(table.rowColor(2), QColor(Qt::lightGray));
    EXPECT_EQ(table.data(table.index(2, X1), Qt::BackgroundRole).value<QBrush>().color(),
        QColor(Qt::lightGray));
    // Without a colour the role yields an invalid variant, so a view paints its usual background.
    EXPECT_FALSE(table.rowColor(3).isValid());
    EXPECT_FALSE(table.data(table.index(3, X1), Qt::BackgroundRole).isValid());
}

struct RecomputeCase {
    const char* name;
    Rows before;
    Rows after;
    // Null when the pass must not throw. The after rows are compared in both cases, since a failed
    // pass keeps what it has written.
    const char* error = nullptr;
};

// The texts run Kind, X1, Y1, X2, Y2, Distance, RealLength. A length is the root of dx² + dy²,
// rounded to two decimals; the calibrated value multiplies that rounded length by the reference's
// real length over its pixel length. In the first case the reference measures 500 and stands for
// 1000, a factor of 2: 30 by 40 gives 50 and 100, and 1 by 1 gives 1,41 and then 2,82, where the
// unrounded root would have led to 2,83.
std::vector<RecomputeCase> recomputeCases()
{
    // The reference is row 1 in every case. If its real length or coordinates are blank, or its
    // length is 0 and cannot be divided by, there is no factor: segments still get their pixel
    // length, but RealLength is emptied, so an old 7 or 1 disappears.
    const QString& ref = kindReference;
    // Exact halves round to the even digit: with 8 pixels standing for 1, one pixel is 0.125 and
    // becomes 0,12, three are 0.375 and become 0,38. Squares need more than 32 bits: from -40000
    // to 40000 is 80000, squared 6400000000.
    const QString& seg = kindSeparateSegment;
    // A row with a blank Kind continues the shape above it. After a chain it is one more segment
    // with its own values, after an angle its texts stay untouched. With 10 pixels standing for 2,
    // the chain's lengths 5, 6 and 5 become 1, 1,2 and 1. A segment whose X2 and Y2 are still
    // blank is skipped without an error.
    const QString& chain = kindConnectedSegments;
    // An area takes one point from X1 and Y1 of each of its rows. The points (0,0), (10,0) and
    // (10,10) enclose 50 square pixels, and as the factor 0.2 applies in both directions, 50 ×
    // 0.04 = 2. A lone point gives 0. An unreadable text ends the pass: rows before it keep their
    // new values, rows after it are not reached. An unreadable real length shows late, when the
    // first segment's pixel length is already written.
    return {
        { "ReferenceAndSeparateSegments",
            { { ref, "0", "0", "300", "400", "", "1000" }, { seg, "0", "0", "30", "40", "", "" },
                { seg, "0", "0", "1", "1", "", "" }, emptyRow },
            { { ref, "0", "0", "300", "400", "500", "1000" },
                { seg, "0", "0", "30", "40", "50", "100" },
                { seg, "0", "0", "1", "1", "1,41", "2,82" }, emptyRow } },
        { "CalibratedHalvesRoundToEven",
            { { ref, "0", "0", "8", "0", "", "1" }, { seg, "0", "0", "1", "0", "", "" },
                { seg, "0", "0", "3", "0", "", "" }, emptyRow },
            { { ref, "0", "0", "8", "0", "8", "1" }, { seg, "0", "0", "1", "0", "1", "0,12" },
                { seg, "0", "0", "3", "0", "3", "0,38" }, emptyRow } },
        { "ConnectedSegmentsGetValuesPerRowAndNoSum",
            { { ref, "0", "0", "10", "0", "", "2" }, { chain, "0", "0", "3", "4", "", "" },
                { "", "3", "4", "3", "10", "", "" }, { "", "3", "10", "0", "14", "", "" },
                { kindArrow, "0", "0", "5", "0", "x", "y" }, emptyRow },
            { { ref, "0", "0", "10", "0", "10", "2" }, { chain, "0", "0", "3", "4", "5", "1" },
                { "", "3", "4", "3", "10", "6", "1,2" }, { "", "3", "10", "0", "14", "5", "1" },
                { kindArrow, "0", "0", "5", "0", "x", "y" }, emptyRow } },
        { "OtherKindsKeepColumns5And6",
            { { ref, "0", "0", "10", "0", "", "2" }, { kindAngle, "0", "0", "10", "0", "", "" },
                { "", "10", "0", "10", "10", "270° ", "" },
                { kindArrow, "0", "0", "3", "4", "", "" },
                { kindText, "2", "2", "Hallo", "", "", "" }, emptyRow },
            { { ref, "0", "0", "10", "0", "10", "2" }, { kindAngle, "0", "0", "10", "0", "", "" },
                { "", "10", "0", "10", "10", "270° ", "" },
                { kindArrow, "0", "0", "3", "4", "", "" },
                { kindText, "2", "2", "Hallo", "", "", "" }, emptyRow } },
        // 0,2 units per table pixel: 0,04 units² per table pixel².
        { "AreasGetTheirAreaAndCalibratedAreaInTheirFirstRow",
            { { ref, "0", "0", "10", "0", "", "2" },
                { kindPolygonArea, "0", "0", "", "", "a", "b" }, { "", "10", "0", "", "", "", "" },
                { "", "10", "10", "", "", "", "" }, { kindRoundArea, "0", "0", "", "", "", "" },
                { "", "3", "0", "", "", "", "" }, { "", "0", "3", "", "", "", "" },
                { kindPolygonArea, "2", "2", "", "", "", "" }, emptyRow },
            { { ref, "0", "0", "10", "0", "10", "2" },
                { kindPolygonArea, "0", "0", "", "", "50", "2" }, { "", "10", "0", "", "", "", "" },
                { "", "10", "10", "", "", "", "" },
                { kindRoundArea, "0", "0", "", "", "4,5", "0,18" },
                { "", "3", "0", "", "", "", "" }, { "", "0", "3", "", "", "", "" },
                { kindPolygonArea, "2", "2", "", "", "0", "0" }, emptyRow } },
        { "AreasWithoutCalibrationGetOnlyTheirPixelArea",
            { { ref, "0", "0", "10", "0", "", "" }, { kindRoundArea, "0", "0", "", "", "", "9" },
                { "", "3", "0", "", "", "", "" }, { "", "0", "3", "", "", "", "" }, emptyRow },
            { { ref, "0", "0", "10", "0", "10", "" },
                { kindRoundArea, "0", "0", "", "", "4,5", "" }, { "", "3", "0", "", "", "", "" },
                { "", "0", "3", "", "", "", "" }, emptyRow } },
        { "SegmentStillBeingDrawnGetsNoValues",
            { { ref, "0", "0", "10", "0", "", "2" }, { chain, "0", "0", "3", "4", "", "" },
                { "", "3", "4", "", "", "", "" } },
            { { ref, "0", "0", "10", "0", "10", "2" }, { chain, "0", "0", "3", "4", "5", "1" },
                { "", "3", "4", "", "", "", "" } } },
        { "ReferenceAloneGetsItsPixelLength", { { ref, "0", "0", "6", "8", "", "15" } },
            { { ref, "0", "0", "6", "8", "10", "15" } } },
        { "ReferenceWithoutRealLengthLeavesSegmentsUncalibrated",
            { { ref, "0", "0", "10", "0", "", "" }, { seg, "0", "0", "3", "4", "", "7" },
                emptyRow },
            { { ref, "0", "0", "10", "0", "10", "" }, { seg, "0", "0", "3", "4", "5", "" },
                emptyRow } },
        { "ClearedReferenceLeavesSegmentsUncalibrated",
            { { ref, "", "", "", "", "", "" }, { seg, "0", "0", "3", "4", "5", "1" }, emptyRow },
            { { ref, "", "", "", "", "", "" }, { seg, "0", "0", "3", "4", "5", "" }, emptyRow } },
        { "ZeroLengthReferenceLeavesSegmentsUncalibrated",
            { { ref, "5", "5", "5", "5", "", "15" }, { seg, "0", "0", "3", "4", "", "" },
                emptyRow },
            { { ref, "5", "5", "5", "5", "0", "15" }, { seg, "0", "0", "3", "4", "5", "" },
                emptyRow } },
        { "CoordinatesBeyond32BitSquares",
            { { ref, "0", "0", "100000", "0", "", "1" },
                { seg, "-40000", "-40000", "40000", "40000", "", "" }, emptyRow },
            { { ref, "0", "0", "100000", "0", "100000", "1" },
                { seg, "-40000", "-40000", "40000", "40000", "113137,08", "1,13" }, emptyRow } },
        { "NonIntegerCoordinateEndsThePassKeepingEarlierCells",
            { { ref, "0", "0", "10", "0", "", "2" }, { seg, "0", "0", "3", "4", "", "" },
                { seg, "0", "0", "abc", "0", "", "" }, { seg, "0", "0", "6", "8", "", "" } },
            { { ref, "0", "0", "10", "0", "10", "2" }, { seg, "0", "0", "3", "4", "5", "1" },
                { seg, "0", "0", "abc", "0", "", "" }, { seg, "0", "0", "6", "8", "", "" } },
            "'abc' ist kein gültiger Integerwert" },
        { "ReferenceCoordinateNotAnIntegerWritesNothing",
            { { ref, "0", "0", "1,5", "0", "", "2" }, { seg, "0", "0", "3", "4", "", "" } },
            { { ref, "0", "0", "1,5", "0", "", "2" }, { seg, "0", "0", "3", "4", "", "" } },
            "'1,5' ist kein gültiger Integerwert" },
        { "RealLengthNotANumberFailsAfterThePixelLength",
            { { ref, "0", "0", "10", "0", "", "abc" }, { seg, "0", "0", "3", "4", "", "" } },
            { { ref, "0", "0", "10", "0", "10", "abc" }, { seg, "0", "0", "3", "4", "5", "" } },
            "'abc' ist kein gültiger Gleitkommawert" },
        { "RealLengthWithADecimalPointIsNotANumber",
            { { ref, "0", "0", "10", "0", "", "2.5" }, { seg, "0", "0", "3", "4", "", "" } },
            { { ref, "0", "0", "10", "0", "10", "2.5" }, { seg, "0", "0", "3", "4", "5", "" } },
            "'2.5' ist kein gültiger Gleitkommawert" },
    };
}

class Recompute : public testing::TestWithParam<RecomputeCase> { };

TEST_P(Recompute, fillsColumns5And6)
{
    const RecomputeCase& c = GetParam();
    MeasurementTable table;
    fill(table, c.before);

    QString error;
    // Caught here so that an exception does not end the test before the table's state is compared.
    try {
        table.recompute(comma);
    } catch (const Error& thrown) {
        error = thrown.message();
    }

    EXPECT_EQ(error, c.error ? QString::fromUtf8(c.error) : QString());
    const Rows after = contents(table);
    ASSERT_EQ(after.size(), c.after.size());
    for (size_t row = 0; row < after.size(); ++row)
        EXPECT_EQ(after[row], c.after[row]) << "row " << row + 1;
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(MeasurementTable, Recompute, testing::ValuesIn(recomputeCases()),
    [](const testing::TestParamInfo<RecomputeCase>& info) { return info.param.name; });

TEST(MeasurementTable, recomputeFollowsLaterEditsOfTheReference)
{
    MeasurementTable table;
    fill(table,
        { { kindReference, "0", "0", "10", "0", "", "" },
            { kindSeparateSegment, "0", "0", "3", "4", "", "" }, emptyRow });
    table.recompute(comma);
    EXPECT_EQ(table.cell(RealLength, 2), QString());

    table.setCell(RealLength, 1, QStringLiteral("2,5"));
    table.recompute(comma);
    EXPECT_EQ(table.cell(RealLength, 2), QStringLiteral("1,25"));

    // Doubling the reference halves the factor: 2.5 / 20 × 5 = 0.625, an exact half that goes to
    // the even digit.
    table.setCell(X2, 1, QStringLiteral("20"));
    table.recompute(comma);
    EXPECT_EQ(table.cell(Distance, 1), QStringLiteral("20"));
    EXPECT_EQ(table.cell(RealLength, 2), QStringLiteral("0,62")); // 0.625
}

TEST(MeasurementTable, recomputeAgainFollowsEveryEditOfASegmentRow)
{
    MeasurementTable table;
    fill(table,
        { { kindReference, "0", "0", "10", "0", "", "2,5" },
            { kindSeparateSegment, "0", "0", "3", "4", "", "" }, emptyRow });
    table.recompute(comma);
    ASSERT_EQ(table.cell(RealLength, 2), QStringLiteral("1,25"));

    // Values typed over are computed again.
    table.setCell(Distance, 2, QStringLiteral("99"));
    // The coordinates are the same as in the previous pass; a pass that skipped such rows would
    // leave 99 and 7 standing.
    table.setCell(RealLength, 2, QStringLiteral("7"));
    table.recompute(comma);
    EXPECT_EQ(table.cell(Distance, 2), QStringLiteral("5"));
    EXPECT_EQ(table.cell(RealLength, 2), QStringLiteral("1,25"));

    // With a decimal point the reference's "2,5" is no number any more.
    EXPECT_THROW(table.recompute(NumberTexts(QLatin1Char('.'))), ConversionError);
    // The separator comes with each call, so the reference's text must suit it, and the result is
    // written with it.
    table.setCell(RealLength, 1, QStringLiteral("2.5"));
    table.recompute(NumberTexts(QLatin1Char('.')));
    EXPECT_EQ(table.cell(RealLength, 2), QStringLiteral("1.25"));
    // Back to the comma, or the reference itself would make the passes below throw.
    table.setCell(RealLength, 1, QStringLiteral("2,5"));

    table.setCell(Y2, 2, QStringLiteral("x"));
    EXPECT_THROW(table.recompute(comma), ConversionError);
    // A failed pass must not hold up the next one. With Y2 at 0 the length is 3, and 3 × 0.25 =
    // 0.75.
    table.setCell(Y2, 2, QStringLiteral("0"));
    table.recompute(comma);
    EXPECT_EQ(table.cell(Distance, 2), QStringLiteral("3"));
    EXPECT_EQ(table.cell(RealLength, 2), QStringLiteral("0,75"));
}

TEST(MeasurementTable, recomputeAgainFollowsEveryEditOfAnAreaAndOfTheReference)
{
    MeasurementTable table;
    fill(table,
        { { kindReference, "0", "0", "10", "0", "", "5" },
            { kindPolygonArea, "0", "0", "", "", "", "" }, { "", "10", "0", "", "", "", "" },
            { "", "10", "10", "", "", "", "" }, emptyRow });
    table.recompute(comma);
    ASSERT_EQ(table.cell(Distance, 2), QStringLiteral("50"));
    ASSERT_EQ(table.cell(RealLength, 2), QStringLiteral("12,5"));

    // Values typed over are computed again.
    table.setCell(Distance, 2, QStringLiteral("99"));
    table.setCell(RealLength, 2, QStringLiteral("7"));
    table.recompute(comma);
    EXPECT_EQ(table.cell(Distance, 2), QStringLiteral("50"));
    EXPECT_EQ(table.cell(RealLength, 2), QStringLiteral("12,5"));

    table.setCell(Y1, 4, QStringLiteral("20"));
    table.recompute(comma);
    EXPECT_EQ(table.cell(Distance, 2), QStringLiteral("100"));
    table.setCell(RealLength, 1, QStringLiteral("10"));
    table.recompute(comma);
    EXPECT_EQ(table.cell(RealLength, 2), QStringLiteral("100"));
    table.recompute(NumberTexts(QLatin1Char('.')));
    EXPECT_EQ(table.cell(RealLength, 2), QStringLiteral("100"));
    table.setCell(X1, 3, QStringLiteral("x"));
    EXPECT_THROW(table.recompute(comma), ConversionError);
    table.setCell(X1, 3, QStringLiteral("10"));
    table.setCell(X2, 1, QStringLiteral("20"));
    table.recompute(comma);
    EXPECT_EQ(table.cell(RealLength, 2), QStringLiteral("25"));
}

} // namespace

namespace {

// What the table holds of each group: its id, name and class, by kind row.
struct Identity {
    MeasurementId id;
    QString name;
    QString className;
    bool operator==(const Identity&) const = default;
};

Identity identityAt(const MeasurementTable& table, int row)
{
    const MeasurementId id = table.idOfGroup(row);
    return { id, table.measurementName(id), table.measurementClass(id) };
}

} // namespace

TEST(MeasurementTable, eachGroupHasAnIdOfItsOwnThatItsRowsShare)
{
    MeasurementTable table;
    fill(table,
        { { kindReference, "10", "20", "110", "20", "100", "15" },
            { kindConnectedSegments, "0", "0", "3", "4", "5", "1" },
            { "", "3", "4", "6", "8", "5", "1" }, { kindArrow, "1", "2", "3", "4", "", "" },
            emptyRow });
    const MeasurementId reference = table.idOfGroup(1);
    const MeasurementId chain = table.idOfGroup(2);
    const MeasurementId arrow = table.idOfGroup(4);
    EXPECT_NE(reference, 0u);
    EXPECT_NE(chain, 0u);
    EXPECT_NE(arrow, 0u);
    EXPECT_NE(chain, reference);
    EXPECT_NE(arrow, chain);
    EXPECT_EQ(table.idOfGroup(3), chain);
    EXPECT_EQ(table.idOfGroup(5), 0u) << "the open row";
    EXPECT_EQ(table.idOfGroup(0), 0u);
    EXPECT_EQ(table.idOfGroup(99), 0u);
    EXPECT_EQ(table.firstRowOf(chain), 2);
    EXPECT_EQ(table.firstRowOf(0), -1);

    // Another kind written over a kind keeps the measurement; emptying the
    // kind ends it, and a kind written there again is a new one.
    table.setCell(Kind, 4, kindText);
    EXPECT_EQ(table.idOfGroup(4), arrow);
    table.setCell(Kind, 4, QString());
    EXPECT_EQ(table.firstRowOf(arrow), -1);
    table.setCell(Kind, 4, kindArrow);
    EXPECT_NE(table.idOfGroup(4), arrow);
    EXPECT_NE(table.idOfGroup(4), 0u);

    // So does a dropped or cleared row.
    const MeasurementId again = table.idOfGroup(4);
    table.setRows(4);
    EXPECT_EQ(table.firstRowOf(again), -1);
    table.clearRow(2);
    EXPECT_EQ(table.firstRowOf(chain), -1);
    EXPECT_EQ(table.idOfGroup(3), 0u);
}

TEST(MeasurementTable, namesAndClassesAreChangesOfTheirGroup)
{
    MeasurementTable table;
    fill(table,
        { { kindReference, "10", "20", "110", "20", "100", "15" },
            { kindSeparateSegment, "0", "0", "3", "4", "5", "1" },
            { kindArrow, "1", "2", "3", "4", "", "" } });
    const MeasurementId segment = table.idOfGroup(2);
    EXPECT_EQ(identityAt(table, 2), (Identity { segment, QString(), QString() }))
        << "no name, the default class";

    QSignalSpy changes(&table, &QAbstractItemModel::dataChanged);
    const quint64 revision = table.revision();
    const quint64 arrowRevision = table.rowRevision(3);
    table.setMeasurementClass(segment, "Kern");
    EXPECT_GT(table.revision(), revision);
    EXPECT_EQ(table.rowRevision(2), table.revision());
    EXPECT_EQ(table.rowRevision(3), arrowRevision);
    table.setMeasurementName(segment, "Zelle 1");
    EXPECT_EQ(identityAt(table, 2), (Identity { segment, "Zelle 1", "Kern" }));
    EXPECT_EQ(changes.count(), 0) << "no cell shows them";

    // The same again changes nothing; an id no longer there is ignored.
    const quint64 named = table.revision();
    table.setMeasurementClass(segment, "Kern");
    table.setMeasurementName(4711, "fort");
    EXPECT_EQ(table.revision(), named);

    // The list read for the revision carries them.
    const Measurement& read = table.measurements(comma).measurements()[1];
    EXPECT_EQ(read.id, segment);
    EXPECT_EQ(read.name, "Zelle 1");
    EXPECT_EQ(read.className, "Kern");
    EXPECT_EQ(table.measurements(comma).measurements()[2].className, QString());
}

// Deleting a measurement moves the rows below it up by copying their texts,
// as tools/rowselection.cpp does; each group keeps its id, name and class,
// while the row colours stay where they were.
TEST(MeasurementTable, idsNamesAndClassesSurviveTheDeletionOfARowAbove)
{
    MeasurementTable table;
    fill(table,
        { { kindReference, "10", "20", "110", "20", "100", "15" },
            { kindSeparateSegment, "0", "0", "3", "4", "5", "1" },
            { kindPolygonArea, "0", "0", "", "", "", "" }, { "", "10", "0", "", "", "", "" },
            { "", "10", "10", "", "", "", "" }, { kindArrow, "1", "2", "3", "4", "", "" },
            emptyRow });
    const MeasurementId area = table.idOfGroup(3);
    const MeasurementId arrow = table.idOfGroup(6);
    table.setMeasurementClass(area, "Kern");
    table.setMeasurementName(arrow, "Pfeil 1");
    table.setRowColor(3, Qt::red);
    const Identity areaBefore = identityAt(table, 3);
    const Identity arrowBefore = identityAt(table, 6);

    table.clearRow(2);
    for (int row = 3; row <= 7; ++row)
        table.copyRow(row, row - 1);
    table.clearRow(7);
    table.setRows(7);

    EXPECT_EQ(table.firstRowOf(area), 2);
    EXPECT_EQ(identityAt(table, 2), areaBefore);
    EXPECT_EQ(identityAt(table, 4), areaBefore);
    EXPECT_EQ(table.firstRowOf(arrow), 5);
    EXPECT_EQ(identityAt(table, 5), arrowBefore);
    EXPECT_EQ(table.idOfGroup(6), 0u);
    EXPECT_EQ(table.rowColor(3), QColor(Qt::red));
    EXPECT_EQ(table.measurements(comma).measurements()[1].className, "Kern");

    // A row copied from that keeps its kind starts a measurement of its own.
    table.copyRow(5, 6);
    EXPECT_EQ(table.idOfGroup(6), arrow);
    EXPECT_NE(table.idOfGroup(5), arrow);
    EXPECT_NE(table.idOfGroup(5), 0u);
    EXPECT_EQ(identityAt(table, 5).name, QString());
}

// Restoring a kept state gives each group the id it had there; another row
// holding that id takes a new one, so ids stay one per group.
TEST(MeasurementTable, aRestoredIdentityMovesItsIdToItsRow)
{
    MeasurementTable table;
    fill(table,
        { { kindSeparateSegment, "0", "0", "3", "4", "5", "1" },
            { kindArrow, "1", "2", "3", "4", "", "" } });
    const MeasurementId first = table.idOfGroup(1);
    const MeasurementId second = table.idOfGroup(2);
    table.setGroupIdentity(1, second, "zweiter", "Kern");
    EXPECT_EQ(identityAt(table, 1), (Identity { second, "zweiter", "Kern" }));
    EXPECT_NE(table.idOfGroup(2), second);
    EXPECT_NE(table.idOfGroup(2), first);
    EXPECT_NE(table.idOfGroup(2), 0u);
    // A row without a kind takes none.
    table.setRows(4);
    table.setGroupIdentity(3, 99, "nichts", "");
    EXPECT_EQ(table.idOfGroup(3), 0u);
    EXPECT_EQ(table.firstRowOf(99), -1);
    // Ids given later stay clear of restored ones.
    table.setGroupIdentity(2, 1000, "", "");
    table.setCell(Kind, 3, kindArrow);
    EXPECT_GT(table.idOfGroup(3), 1000u);
}
