// Counting points in the typed list: one row each, a marker and a label
// with the running number of the point in its class.
#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"
#include "model/measurementlist.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"

#include <gtest/gtest.h>

using namespace mensorix;

namespace {

const NumberTexts comma(QLatin1Char(','));

class CountPoints : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<QStringList> rows
            = { { kindReference, "0", "0", "100", "0", "100", "50" },
                  { kindCountPoint, "10", "20" }, { kindCountPoint, "30", "40" },
                  { kindSeparateSegment, "1", "2", "3", "4" }, { kindCountPoint, "50", "60" },
                  { kindCountPoint, "70", "80" }, {} };
        table.setRows(int(rows.size()) + 1);
        for (size_t row = 0; row < rows.size(); ++row)
            for (int column = 0; column < rows[row].size(); ++column)
                table.setCell(column, int(row) + 1, rows[row][column]);
        classify(3, "Kern");
        classify(6, "Kern");
    }
    void classify(int row, const QString& name)
    {
        table.setMeasurementClass(table.idOfGroup(row), name);
    }
    // The numbers the points show, in the table's order.
    QStringList numbers()
    {
        QStringList shown;
        for (const Measurement& m : table.measurements(comma).measurements())
            if (m.kindText() == kindCountPoint)
                shown.append(m.labels.empty() ? QStringLiteral("-") : m.labels.front().text);
        return shown;
    }

    MeasurementTable table;
};

TEST_F(CountPoints, EachIsOneRowWithAMarkerAndItsNumberInItsClass)
{
    const std::vector<Measurement>& list = table.measurements(comma).measurements();
    ASSERT_EQ(list.size(), 6u);
    const Measurement& first = list[1];
    EXPECT_EQ(first.kindText(), kindCountPoint);
    EXPECT_EQ(first.rowCount, 1);
    EXPECT_EQ(first.points, (std::vector<QPoint> { { 10, 20 } }));
    ASSERT_EQ(first.steps.size(), 2u);
    EXPECT_EQ(first.steps[0].operation, MeasurementStep::Marker);
    EXPECT_EQ(first.steps[1].operation, MeasurementStep::Label);
    EXPECT_EQ(first.labels[0].form, MeasurementLabel::Angle);
    EXPECT_EQ(first.labels[0].shown(QStringLiteral("µm")), " 1");
    EXPECT_EQ(first.bounds, (TableBox { 10, 20, 10, 20 }));
    // Rows 2 and 5 have no class, 3 and 6 are "Kern".
    EXPECT_EQ(numbers(), QStringList({ "1", "1", "2", "2" }));
    for (const int row : { 2, 3, 5, 6 })
        EXPECT_EQ(QString::number(runningNumber(table, row)),
            numbers()[row == 2 ? 0
                    : row == 3 ? 1
                    : row == 5 ? 2
                               : 3]);
    // Read alone, it counts its number from the table.
    EXPECT_EQ(readMeasurement(table, 6, comma).labels[0].text, "2");
    // Its cross keeps its size: the margin reaches past the arms and the label.
    MeasurementStyle style;
    style.lineWidth = 3;
    EXPECT_GE(first.margin(style), kMarkerArm + 3);
    EXPECT_FALSE(kindType(kindCountPoint).isArea());
    EXPECT_FALSE(kindType(kindCountPoint).holdsSegmentLengths());
    EXPECT_EQ(kindType(kindCountPoint).measure(), ExportGeometry::Measure::None);
}

TEST_F(CountPoints, NumbersFollowEveryChangeOfTheTable)
{
    EXPECT_EQ(numbers(), QStringList({ "1", "1", "2", "2" }));
    classify(2, "Kern");
    EXPECT_EQ(numbers(), QStringList({ "1", "2", "1", "3" }));
    // The first one gone, the others move up a row and count again.
    for (int row = 2; row < table.rows() - 1; ++row)
        table.copyRow(row + 1, row);
    table.setRows(table.rows() - 1);
    EXPECT_EQ(numbers(), QStringList({ "1", "1", "2" }));
    // One whose cell is no number still counts, as its drawing from the cells counts it.
    table.setCell(X1, 2, QStringLiteral("x"));
    EXPECT_EQ(numbers(), QStringList({ "-", "1", "2" }));
}

} // namespace
