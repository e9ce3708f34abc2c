#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/kinddrawing.h"
#include "render/pixels.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace mensorix;
using namespace mensorix::rendertest;

namespace {

struct GroupCase {
    const char* name;
    QList<QStringList> rows; // from row 2 on
};

// A kind draws a group from its cells, as it must when a cell cannot be
// read, exactly as it draws the steps it read: every pixel, and the state it
// leaves to the measurements after it.
class KindCellsDrawing : public testing::TestWithParam<GroupCase> { };

TEST_P(KindCellsDrawing, DrawsFromTheCellsWhatItDrawsFromItsSteps)
{
    MeasurementTable table;
    const NumberTexts numbers(QLatin1Char(','));
    const QList<QStringList>& rows = GetParam().rows;
    table.setRows(int(rows.size()) + 3);
    const QStringList reference = { kindReference, "0", "0", "100", "0", "100", "50" };
    for (int column = 0; column < reference.size(); ++column)
        table.setCell(column, 1, reference[column]);
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            table.setCell(column, row + 2, rows[row][column]);
    table.recompute(numbers);

    for (const bool showReference : { true, false }) {
        for (const int firstRow : { 1, 2 }) {
            SCOPED_TRACE(
                testing::Message() << "row " << firstRow << ", reference shown " << showReference);
            KindDrawingOptions options;
            options.unit = QStringLiteral("µm");
            options.lineWidth = 2;
            options.showReference = showReference;
            options.whiteLabelBackground = firstRow == 2;
            options.textLabelColor = QColor(0, 0, 255);
            options.textLabelFont.setPointSize(14);
            const TableToDisplay toDisplay(1.5);
            const KindDrawingContext context { table, numbers, toDisplay, options };
            const auto drawn = [&](bool readable, CanvasState& state) {
                Measurement measurement = readMeasurement(table, firstRow, numbers);
                EXPECT_TRUE(measurement.readable);
                measurement.readable = readable;
                QImage image = filledBitmap(400, 400);
                Canvas canvas(image, state);
                canvas.setPenWidth(options.lineWidth);
                canvas.setPenColor(QColor(0, 128, 0));
                canvas.setFontColor(QColor(0, 128, 0));
                drawMeasurement(canvas, context, measurement);
                return image;
            };
            CanvasState fromSteps;
            CanvasState fromCells;
            const QImage steps = drawn(true, fromSteps);
            const QImage cells = drawn(false, fromCells);
            EXPECT_FALSE(samePixels(steps, filledBitmap(400, 400)) && firstRow == 2);
            EXPECT_TRUE(samePixels(steps, cells));
            EXPECT_TRUE(fromSteps == fromCells);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindCellsDrawing,
    testing::Values(
        GroupCase { "SeparateSegment", { { kindSeparateSegment, "10", "20", "120", "90" } } },
        GroupCase { "ConnectedSegments",
            { { kindConnectedSegments, "10", "10", "60", "10" }, { "", "60", "10", "60", "80" },
                { "", "60", "80", "150", "150" } } },
        GroupCase { "PolygonArea",
            { { kindPolygonArea, "20", "20" }, { "", "150", "30" }, { "", "90", "140" } } },
        GroupCase { "RoundArea",
            { { kindRoundArea, "40", "40" }, { "", "140", "40" }, { "", "140", "140" },
                { "", "40", "140" } } },
        GroupCase { "Angle",
            { { kindAngle, "20", "150", "100", "150" },
                { "", "100", "150", "130", "60", "71,57° " } } },
        GroupCase { "Arrow", { { kindArrow, "30", "30", "200", "120" } } },
        GroupCase { "Text", { { kindText, "40", "50", "Zeile 1\r\nZeile 2" } } },
        GroupCase { "CountPoint", { { kindCountPoint, "40", "50" } } }),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// Every registered kind is found by its text and answers as itself; any
// other text is the unknown kind, which draws and exports nothing.
TEST(KindRegistry, FindsEachKindByItsTextAndNoOther)
{
    ASSERT_EQ(knownKinds().size(), 9u);
    for (const KindType* kind : knownKinds()) {
        EXPECT_EQ(&kindType(kind->text()), kind) << kind->text().toStdString();
        EXPECT_TRUE(kind->known());
    }
    for (const QString& other : { QString(), QStringLiteral("Winkel "), QStringLiteral("text") })
        EXPECT_FALSE(kindType(other).known()) << other.toStdString();
    EXPECT_TRUE(isAreaKind(kindPolygonArea));
    EXPECT_TRUE(isAreaKind(kindRoundArea));
    EXPECT_FALSE(isAreaKind(kindAngle));
}

} // namespace
