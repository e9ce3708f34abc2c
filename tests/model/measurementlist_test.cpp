#include "model/measurementkind.h"
#include "model/measurementlist.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"

#include <gtest/gtest.h>
#include <vector>

using namespace mensorix;

namespace {

const NumberTexts comma(QLatin1Char(','));

void fill(MeasurementTable& table, const std::vector<QStringList>& rows)
{
    table.setRows(int(rows.size()) + 1);
    for (size_t row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            table.setCell(column, int(row) + 1, rows[row][column]);
}

// A reference of 100 table pixels for 50 µm, and one measurement of each kind.
const std::vector<QStringList> everyKind = {
    { kindReference, "0", "0", "100", "0", "100", "50" },
    { kindSeparateSegment, "10", "20", "30", "40", "", "14,14" },
    { kindConnectedSegments, "0", "0", "10", "0", "", "5" },
    { "", "10", "0", "10", "10", "", "5" },
    { kindPolygonArea, "0", "0" },
    { "", "40", "0" },
    { "", "40", "40" },
    { kindAngle, "0", "100", "50", "100" },
    { "", "50", "100", "50", "50", "90,00°" },
    { kindArrow, "100", "100", "200", "100" },
    { kindText, "300", "310", "a\r\nb" },
    { kindSeparateSegment, "1", "2", "3", "4", "", "2,83" },
    {},
};

struct KindCase {
    QString kind;
    int firstRow;
    int rowCount;
    std::vector<QPoint> points;
    std::vector<QString> labels;
    DrawingStart start;
};

TEST(MeasurementList, readsEveryKindWithItsRowsPointsLabelsAndStartState)
{
    MeasurementTable table;
    fill(table, everyKind);
    const std::vector<Measurement>& list = table.measurements(comma).measurements();
    const KindCase cases[] = {
        { kindReference, 1, 1, { { 0, 0 }, { 100, 0 } }, { "50" }, { true, false } },
        { kindSeparateSegment, 2, 1, { { 10, 20 }, { 30, 40 } }, { "14,14" }, {} },
        { kindConnectedSegments, 3, 2, { { 0, 0 }, { 10, 0 }, { 10, 0 }, { 10, 10 } },
            { "5", "5", "10" }, {} },
        { kindPolygonArea, 5, 3, { { 0, 0 }, { 40, 0 }, { 40, 40 } }, { "200" }, {} },
        // The arc turns round the first line's end, from the second's end to
        // the first's start.
        { kindAngle, 8, 2,
            { { 0, 100 }, { 50, 100 }, { 50, 100 }, { 50, 50 }, { 50, 100 }, { 50, 50 },
                { 0, 100 } },
            { "90,00°" }, {} },
        { kindArrow, 10, 1, { { 100, 100 }, { 200, 100 } }, {}, {} },
        { kindText, 11, 1, { { 300, 310 } }, { "a\r\nb" }, {} },
        // The open row below goes with the last group.
        { kindSeparateSegment, 12, 2, { { 1, 2 }, { 3, 4 } }, { "2,83" }, { false, true } },
    };
    ASSERT_EQ(list.size(), std::size(cases));
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        const Measurement& m = list[i];
        const KindCase& c = cases[i];
        EXPECT_EQ(m.kindText(), c.kind);
        EXPECT_TRUE(m.readable);
        EXPECT_EQ(m.firstRow, c.firstRow);
        EXPECT_EQ(m.rowCount, c.rowCount);
        EXPECT_EQ(m.points, c.points);
        std::vector<QString> labels;
        for (const MeasurementLabel& label : m.labels)
            labels.push_back(label.text);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(m.start, c.start);
    }
    // The arrow's wings: a quarter of its 100 table pixels.
    EXPECT_EQ(list[5].arrowWing, 25);
    // The area's label stands 20 table pixels left of the centre.
    EXPECT_EQ(list[3].labels[0].at, QPointF(0, 20));
    EXPECT_EQ(list[3].bounds.left, 0);
    EXPECT_EQ(list[3].bounds.right, 40);
    EXPECT_EQ(list[3].labels[0].shown("µm"), QStringLiteral(" 200 µm² "));
    EXPECT_EQ(list[2].labels[2].shown("µm"), QStringLiteral("G.: 10 µm"));
    EXPECT_TRUE(table.measurements(comma).rowsAfterLast());
}

TEST(MeasurementList, aCellThatIsNoNumberLeavesTheMeasurementUnreadAndUnbounded)
{
    MeasurementTable table;
    fill(table,
        { everyKind[0], { kindSeparateSegment, "10", "x", "30", "40" }, { kindText, "y", "", "" },
            {} });
    const std::vector<Measurement>& list = table.measurements(comma).measurements();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[1].readable);
    EXPECT_TRUE(list[1].points.empty());
    // An empty text needs no position.
    EXPECT_TRUE(list[2].readable);
    EXPECT_FALSE(list[2].placed);
}

// Measurements imported onto a picture without a reference have no real values:
// chains and areas are read without their totals and area labels. A reference
// that is placed but has no real length still fails as the drawing always did.
TEST(MeasurementList, withoutAReferenceChainsAndAreasHaveNoValueLabels)
{
    std::vector<QStringList> rows(everyKind.begin() + 1, everyKind.end());
    for (QStringList& row : rows) {
        if (row.size() > RealLength)
            row[RealLength].clear();
    }
    rows.insert(rows.begin(), QStringList {});
    MeasurementTable table;
    fill(table, rows);
    const std::vector<Measurement>& list = table.measurements(comma).measurements();
    // No reference in the list: the chain and the area come second and third.
    ASSERT_EQ(list.size(), 7u);
    for (const Measurement& m : list)
        EXPECT_TRUE(m.readable) << m.kindText().toStdString();
    EXPECT_EQ(list[1].kindText(), kindConnectedSegments);
    EXPECT_EQ(list[1].points.size(), 4u);
    ASSERT_EQ(list[1].labels.size(), 2u);
    EXPECT_EQ(list[1].labels[1].form, MeasurementLabel::Segment);
    EXPECT_EQ(list[2].kindText(), kindPolygonArea);
    EXPECT_EQ(list[2].points.size(), 3u);
    EXPECT_TRUE(list[2].labels.empty());

    fill(table, rows);
    for (int column = Kind; column <= Distance; ++column)
        table.setCell(column, 1, everyKind[0][column]);
    const std::vector<Measurement>& placed = table.measurements(comma).measurements();
    ASSERT_EQ(placed.size(), 8u);
    EXPECT_FALSE(placed[2].readable);
    EXPECT_FALSE(placed[3].readable);
}

TEST(MeasurementList, aCellEditMakesANewRevisionReadAnew)
{
    MeasurementTable table;
    fill(table, everyKind);
    const MeasurementList* first = &table.measurements(comma);
    EXPECT_EQ(&table.measurements(comma), first);
    EXPECT_EQ(table.measurements(comma).measurements()[1].points[1], QPoint(30, 40));

    table.setCell(X2, 2, "31");
    const std::vector<Measurement>& after = table.measurements(comma).measurements();
    EXPECT_EQ(after[1].points[1], QPoint(31, 40));
    // Another separator gives other label texts.
    const NumberTexts point(QLatin1Char('.'));
    table.setCell(RealLength, 2, "14,5");
    EXPECT_EQ(table.measurements(point).measurements()[2].labels[2].text, "10");
    table.setCell(RealLength, 3, "2,5");
    EXPECT_EQ(table.measurements(comma).measurements()[2].labels[2].text, "7,5");
    // A row dropped from the end takes its measurement with it.
    table.setRows(12);
    EXPECT_EQ(table.measurements(comma).measurements().size(), 7u);
    EXPECT_FALSE(table.measurements(comma).rowsAfterLast());
}

// A list read anew after edits is the list read from scratch: the groups
// whose rows are unchanged are taken over, the others read again, also where
// a group reads a row outside it (an angle the row before, an area the
// reference).
TEST(MeasurementList, readAfterEditsIsTheListReadFromScratch)
{
    MeasurementTable table;
    fill(table, everyKind);
    table.measurements(comma);
    const auto expectFresh = [&] {
        const std::vector<Measurement>& kept = table.measurements(comma).measurements();
        const MeasurementList fresh(table, comma);
        ASSERT_EQ(kept.size(), fresh.measurements().size());
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_TRUE(kept[i] == fresh.measurements()[i]) << i;
    };
    table.setCell(RealLength, 1, "25");
    expectFresh();
    EXPECT_EQ(table.measurements(comma).measurements()[3].labels[0].text, "50");
    table.setCell(Distance, 9, "");
    expectFresh();
    table.setCell(X2, 8, "40");
    expectFresh();
    table.setCell(Kind, 11, "");
    expectFresh();
    table.setRows(20);
    table.setCell(Kind, 14, kindText);
    table.setCell(X2, 14, "neu");
    table.setCell(X1, 14, "1");
    table.setCell(Y1, 14, "1");
    expectFresh();
    table.setRows(13);
    expectFresh();
    table.copyRow(2, 12);
    expectFresh();
    table.clearRow(5);
    expectFresh();
}

TEST(MeasurementList, marginsGrowWithPenFontAndArrowhead)
{
    MeasurementTable table;
    fill(table, everyKind);
    const MeasurementList& list = table.measurements(comma);
    MeasurementStyle style;
    style.lineWidth = 1;
    style.passFont = style.defaultLabelFont = style.textLabelFont = QFont("DejaVu Sans", 8);
    const int thin = list.margin(1, style);
    style.lineWidth = 40;
    EXPECT_GE(list.margin(1, style), 42);
    style.lineWidth = 1;
    style.passFont.setPointSize(30);
    EXPECT_GT(list.margin(1, style), thin);
    // Arc radius 40 and the arrowhead's 25-pixel wings.
    EXPECT_GE(list.margin(4, style), 43);
    EXPECT_GE(list.margin(5, style), 50);
}

} // namespace
