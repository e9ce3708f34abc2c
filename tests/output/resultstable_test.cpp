// The rows of the results: one per measurement, numbered as the ROI export,
// values by hand on a picture whose grey value is x + 10 y.
#include "files/ziparchive.h"
#include "model/classlist.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementstate.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "output/interchange.h"
#include "output/measurementshapes.h"
#include "output/resultstable.h"
#include "randomtables.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

using C = ResultColumn;

QImage gradient()
{
    QImage picture(20, 20, QImage::Format_Grayscale8);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.scanLine(y)[x] = uchar(x + 10 * y);
    return picture;
}

// A reference of 10 pixels for 5 µm, then one measurement of each kind.
class ResultRows : public ::testing::Test {
protected:
    ResultRows()
        : session(folder.path(), numbers)
    {
        RandomTable table(1, numbers);
        table.reference({ 0, 0 }, { 10, 0 }, QStringLiteral("5"));
        table.area(kindPolygonArea, { { 2, 1 }, { 5, 1 }, { 5, 4 }, { 2, 4 } });
        table.segment(kindArrow, { 3, 3 }, { 9, 9 });
        table.segment(kindSeparateSegment, { 1, 1 }, { 5, 1 });
        table.text({ 4, 4 }, QStringLiteral("Zelle"));
        table.area(kindRoundArea, { { 0, 0 }, { 4, 0 }, { 0, 4 } });
        table.chain({ { 1, 1 }, { 4, 5 }, { 4, 8 } });
        table.angle({ 8, 2 }, { 2, 2 }, { 2, 8 });
        table.area(kindPolygonArea, { { 0, 0 }, { 1, 0 }, { 5, 4 }, { 4, 4 } });
        session.startImage(picture);
        session.restoreMeasurementState(table.state(20, QStringLiteral("µm")));
    }

    // The same picture every time, as the session keeps it.
    void update() { results.update(session.table, session.currentUnit(), numbers, picture); }

    double value(std::size_t row, C column) const
    {
        return results.rows().at(row).results.value(column).value_or(-12345);
    }

    NumberTexts numbers { QLatin1Char(',') };
    const QImage picture = gradient();
    QTemporaryDir folder;
    Session session;
    ResultsTable results;
};

} // namespace

TEST_F(ResultRows, OneRowPerMeasurementNamedAndOrderedAsTheRoiSet)
{
    update();
    const std::vector<MeasurementShape> shapes
        = measurementShapes(session.table, session.currentUnit(), numbers);
    ASSERT_EQ(shapes.size(), 9u);
    QStringList names;
    for (const MeasurementShape& shape : shapes)
        if (shape.kind != kindArrow && shape.kind != kindText)
            names.append(shapeName(shape));
    QStringList ours;
    for (const ResultRow& row : results.rows())
        ours.append(row.name);
    EXPECT_EQ(ours, names);
    EXPECT_EQ(ours,
        (QStringList { "0000-Referenz", "0001-Eckige Fläche", "0003-Strecke", "0005-Runde Fläche",
            "0006-Verbundstrecke", "0007-Winkel", "0008-Eckige Fläche" }));
    EXPECT_EQ(results.rows().at(2).firstRow, shapes.at(3).firstRow);
    EXPECT_EQ(results.rows().at(3).selection, SelectionKind::Freehand);
    EXPECT_DOUBLE_EQ(results.calibration().pixelSize, 0.5);
    EXPECT_EQ(results.calibration().unit, QStringLiteral("µm"));
}

TEST_F(ResultRows, ValuesByHandInTheCalibratedUnit)
{
    update();
    // The reference samples x = 0 … 10 on row 0.
    EXPECT_DOUBLE_EQ(value(0, C::Length), 5);
    EXPECT_DOUBLE_EQ(value(0, C::Mean), 5);
    EXPECT_DOUBLE_EQ(value(0, C::Area), 11 * 0.25);
    // The 3 × 3 square: values 12 … 14, 22 … 24, 32 … 34.
    EXPECT_DOUBLE_EQ(value(1, C::Area), 9 * 0.25);
    EXPECT_DOUBLE_EQ(value(1, C::Mean), 23);
    EXPECT_DOUBLE_EQ(value(1, C::Min), 12);
    EXPECT_DOUBLE_EQ(value(1, C::Max), 34);
    // The segment: 11 … 15 along row 1.
    EXPECT_DOUBLE_EQ(value(2, C::Length), 2);
    EXPECT_DOUBLE_EQ(value(2, C::Mean), 13);
    EXPECT_DOUBLE_EQ(value(2, C::Angle), 0);
    // The right triangle: rows of 4, 3, 2 and 1 pixels summing to 110.
    EXPECT_DOUBLE_EQ(value(3, C::Area), 10 * 0.25);
    EXPECT_DOUBLE_EQ(value(3, C::Mean), 11);
    // The chain: 5 + 3 pixels.
    EXPECT_DOUBLE_EQ(value(4, C::Length), 4);
    EXPECT_NEAR(value(5, C::Angle), 90, 1e-12);
    EXPECT_DOUBLE_EQ(value(5, C::Area), 0);
    // The diagonal band: pixels (1, 0), (2, 1), (3, 2), (4, 3).
    EXPECT_DOUBLE_EQ(value(6, C::Area), 1);
    EXPECT_DOUBLE_EQ(value(6, C::Mean), 17.5);
    EXPECT_DOUBLE_EQ(value(6, C::Max), 34);
}

TEST_F(ResultRows, OnlyChangedMeasurementsAreMeasuredAgain)
{
    update();
    EXPECT_EQ(results.measuredLastTime(), 7);
    update();
    EXPECT_EQ(results.measuredLastTime(), 0);
    // A picture of the same pixels is another picture.
    results.update(session.table, session.currentUnit(), numbers, gradient());
    EXPECT_EQ(results.measuredLastTime(), 7);
    update();
    const int segmentRow = results.rows().at(2).firstRow;
    session.table.setCell(X2, segmentRow, QStringLiteral("7"));
    update();
    EXPECT_EQ(results.measuredLastTime(), 1);
    EXPECT_DOUBLE_EQ(value(2, C::Length), 3);
    EXPECT_DOUBLE_EQ(value(2, C::Mean), 14);
    // Undo writes the old texts back: that one row again.
    session.table.setCell(X2, segmentRow, QStringLiteral("5"));
    update();
    EXPECT_EQ(results.measuredLastTime(), 1);
    EXPECT_DOUBLE_EQ(value(2, C::Length), 2);
    // A new calibration changes every value.
    session.table.setCell(RealLength, 1, QStringLiteral("10"));
    update();
    EXPECT_EQ(results.measuredLastTime(), 7);
    EXPECT_DOUBLE_EQ(value(1, C::Area), 9);
    // Other samples too: a 16-bit picture's raw values.
    const QImage wide = gradient().convertToFormat(QImage::Format_Grayscale16);
    results.update(session.table, session.currentUnit(), numbers, wide);
    EXPECT_EQ(results.measuredLastTime(), 7);
    EXPECT_DOUBLE_EQ(value(1, C::Mean), 23 * 257);
    // Another picture's results go; the same picture's stay.
    results.forgetOtherPicture(wide);
    EXPECT_EQ(results.rows().size(), 7u);
    results.forgetOtherPicture(picture);
    EXPECT_TRUE(results.rows().empty());
}

TEST_F(ResultRows, MeasurementsThatOnlyMovedInTheTableKeepTheirResults)
{
    update();
    // The arrow goes: every row below it moves up, the measurements stay.
    MeasurementState state = session.measurementState();
    const int arrow = results.rows().at(1).firstRow + 4;
    ASSERT_EQ(state.rows.at(arrow - 1)[Kind], kindArrow);
    state.rows.removeAt(arrow - 1);
    session.restoreMeasurementState(state);
    update();
    EXPECT_EQ(results.measuredLastTime(), 0);
    ASSERT_EQ(results.rows().size(), 7u);
    EXPECT_EQ(results.rows().at(2).name, QStringLiteral("0002-Strecke"));
    EXPECT_EQ(results.rows().at(2).firstRow, arrow);
    EXPECT_DOUBLE_EQ(value(2, C::Mean), 13);
    // Two equal squares: the second is measured as the first was.
    state.rows.insert(state.rows.size() - 1, state.rows.at(1));
    for (int corner = 2; corner <= 4; ++corner)
        state.rows.insert(state.rows.size() - 1, state.rows.at(corner));
    session.restoreMeasurementState(state);
    update();
    EXPECT_EQ(results.measuredLastTime(), 0);
    ASSERT_EQ(results.rows().size(), 8u);
    EXPECT_DOUBLE_EQ(value(7, C::Mean), 23);
    EXPECT_EQ(results.rows().at(7).firstRow, session.table.rows() - 5);
}

TEST_F(ResultRows, ACellThatIsNoNumberLeavesTheRowsAsTheyWere)
{
    update();
    session.table.setCell(X1, results.rows().at(1).firstRow, QStringLiteral("x"));
    EXPECT_THROW(update(), ConversionError);
    EXPECT_EQ(results.rows().size(), 7u);
    EXPECT_DOUBLE_EQ(value(1, C::Mean), 23);
}

TEST_F(ResultRows, WithoutCalibrationInPixels)
{
    session.table.setCell(RealLength, 1, QString());
    update();
    EXPECT_DOUBLE_EQ(results.calibration().pixelSize, 1);
    EXPECT_EQ(results.calibration().unit, QStringLiteral("pixel"));
    EXPECT_DOUBLE_EQ(value(1, C::Area), 9);
    EXPECT_DOUBLE_EQ(value(0, C::Length), 10);
}

TEST_F(ResultRows, TextsCarryImageJsHeadersAndTheUsersSeparator)
{
    update();
    MeasurementChoice choice;
    const std::vector<ResultColumn> columns = shownColumns(results.rows(), choice);
    EXPECT_EQ(resultHeader(columns),
        (QStringList {
            " ", "Label", "Art", "Class", "Area", "Mean", "Min", "Max", "Angle", "Length" }));
    // A polygon has no Length and a chain no Angle: their cells stay empty.
    EXPECT_EQ(resultText(results.rows().at(1), C::Length, choice, numbers), QString());
    EXPECT_EQ(resultText(results.rows().at(4), C::Angle, choice, numbers), QString());
    EXPECT_EQ(resultText(results.rows().at(1), C::Area, choice, numbers), QStringLiteral("2,25"));
    EXPECT_EQ(resultText(results.rows().at(6), C::Mean, choice, NumberTexts(QLatin1Char('.'))),
        QStringLiteral("17.5"));
    // Not chosen, so not written though computed.
    EXPECT_EQ(resultText(results.rows().at(1), C::Perim, choice, numbers), QString());
    choice.set(MeasurementGroup::Shape, true);
    EXPECT_EQ(
        resultText(results.rows().at(2), C::Solidity, choice, numbers), QStringLiteral("NaN"));
    EXPECT_EQ(resultText(results.rows().at(1), C::Solidity, choice, numbers), QStringLiteral("1"));

    // The class goes beside the kind, empty for "Ohne Klasse".
    session.table.setMeasurementClass(
        session.table.idOfGroup(results.rows().at(2).firstRow), QStringLiteral("Kern"));
    update();
    const QString copied = resultsClipboardText(results.rows(), MeasurementChoice(), numbers);
    const QStringList lines = copied.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 9); // header, 7 rows, the empty rest
    EXPECT_EQ(
        lines[0], QStringLiteral(" \tLabel\tArt\tClass\tArea\tMean\tMin\tMax\tAngle\tLength"));
    EXPECT_EQ(
        lines[2], QStringLiteral("1\t0001-Eckige Fläche\tEckige Fläche\t\t2,25\t23\t12\t34\t\t"));
    EXPECT_EQ(lines[3],
        QStringLiteral("3\t0003-Strecke\tSeparate Strecke\tKern\t1,25\t13\t11\t15\t0\t2"));

    const QByteArray german = resultsCsv(results.rows(), MeasurementChoice(), numbers);
    EXPECT_TRUE(
        german.startsWith("\xEF\xBB\xBF \x3BLabel;Art;Class;Area;Mean;Min;Max;Angle;Length\r\n"));
    EXPECT_TRUE(german.contains("\r\n1;0001-Eckige Fläche;Eckige Fläche;;2,25;23;12;34;;\r\n"));
    const QByteArray english
        = resultsCsv(results.rows(), MeasurementChoice(), NumberTexts(QLatin1Char('.')));
    EXPECT_TRUE(english.contains("\r\n1,0001-Eckige Fläche,Eckige Fläche,,2.25,23,12,34,,\r\n"));
    EXPECT_TRUE(english.endsWith("\r\n"));
}

// Counting points: a row each with its own number as measurementShapes counts
// it, its class, and the name of the selection the ROI set gathers its
// class's points in, which is the first of them.
TEST(ResultRowsOfPoints, NumberedAsTheShapesAndNamedAsTheirSelection)
{
    const NumberTexts numbers(QLatin1Char(','));
    const QList<QStringList> cells { { kindReference, "0", "0", "10", "0", "", "5" },
        { kindCountPoint, "3", "5" }, { kindSeparateSegment, "1", "1", "5", "1" },
        { kindCountPoint, "7", "2" }, { kindCountPoint, "4", "9" }, { kindCountPoint, "0", "0" } };
    MeasurementTable table;
    table.writeHeader();
    table.setRows(int(cells.size()) + 2);
    for (int i = 0; i < cells.size(); ++i)
        for (int column = 0; column < cells.at(i).size(); ++column)
            table.setCell(column, i + 1, cells.at(i).at(column));
    table.recompute(numbers);
    table.setMeasurementClass(table.idOfGroup(2), QStringLiteral("Kern"));
    table.setMeasurementClass(table.idOfGroup(5), QStringLiteral("Kern"));
    ResultsTable results;
    results.update(table, QStringLiteral("µm"), numbers, gradient());

    QStringList names, classes;
    std::vector<int> numbered;
    for (const ResultRow& row : results.rows()) {
        names.append(row.name);
        classes.append(row.className);
        numbered.push_back(row.number);
    }
    EXPECT_EQ(names,
        (QStringList { "0000-Referenz", "0001-Zählpunkt", "0002-Strecke", "0003-Zählpunkt",
            "0001-Zählpunkt", "0003-Zählpunkt" }));
    EXPECT_EQ(classes, (QStringList { "", "Kern", "", "", "Kern", "" }));
    std::vector<int> shapeNumbers;
    for (const MeasurementShape& shape : measurementShapes(table, QStringLiteral("µm"), numbers))
        shapeNumbers.push_back(shape.number);
    EXPECT_EQ(numbered, shapeNumbers);
    // Each name is a selection of the ROI set.
    QStringList entries;
    for (const ZipEntry& entry : readZip(roiSet(measurementShapes(table, "µm", numbers), Qt::black,
             QDateTime(QDate(2026, 1, 1), QTime(12, 0)), ClassList())))
        entries.append(entry.name.chopped(4));
    EXPECT_EQ(entries,
        (QStringList { "0000-Referenz", "0001-Zählpunkt", "0002-Strecke", "0003-Zählpunkt" }));

    // A point is its pixel: x + 10 y at 0.5 µm a pixel.
    const std::vector<ResultRow>& rows = results.rows();
    EXPECT_EQ(rows.at(1).selection, SelectionKind::Point);
    EXPECT_EQ(rows.at(1).kind, kindCountPoint);
    EXPECT_DOUBLE_EQ(rows.at(1).results.value(C::Mean).value_or(-1), 53);
    EXPECT_DOUBLE_EQ(rows.at(1).results.value(C::Area).value_or(-1), 0);
    EXPECT_DOUBLE_EQ(rows.at(1).results.value(C::X).value_or(-1), 1.5);
    EXPECT_DOUBLE_EQ(rows.at(4).results.value(C::Mean).value_or(-1), 94);
    EXPECT_DOUBLE_EQ(rows.at(5).results.value(C::Max).value_or(-1), 0);
    EXPECT_FALSE(rows.at(1).results.value(C::Length));
}
