#include "model/errors.h"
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

const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor white(Qt::white);

// A 300 x 300 white picture and a table whose rows are given as cell texts;
// row 1 is a reference of 100 table pixels for 50 units.
class KindDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        options.unit = QStringLiteral("µm");
        options.lineWidth = 2;
        options.whiteLabelBackground = false;
        options.textLabelColor = blue;
        setRow(1, { kindReference, "0", "0", "100", "0", "100", "50" });
    }

    void setRow(int row, const QStringList& cells)
    {
        if (table.rows() <= row)
            table.setRows(row + 1);
        for (int column = 0; column < cells.size(); ++column)
            table.setCell(column, row, cells[column]);
    }

    // Draws the group at the row with the pen as the pass sets it, labels in blue.
    void draw(int row, QColor penColor = blue)
    {
        const KindDrawingContext context { table, numbers, toDisplay, options };
        Canvas canvas(image, state);
        canvas.setPenWidth(options.lineWidth);
        canvas.setBrushSolid(options.whiteLabelBackground);
        canvas.setPenColor(penColor);
        canvas.setFontColor(blue);
        // Every group drawn here is of a kind the program knows.
        ASSERT_TRUE(drawMeasurementGroup(canvas, context, row));
    }

    MeasurementTable table;
    NumberTexts numbers { QLatin1Char(',') };
    TableToDisplay toDisplay { 1.0 };
    KindDrawingOptions options;
    QImage image = filledBitmap(300, 300);
    CanvasState state;
};

struct ArrowCase {
    const char* name;
    QPoint tail, tip, firstWing, secondWing;
};

TEST_F(KindDrawingTest, arrowWingsEndWhereTheExamplesSay)
{
    const ArrowCase cases[] = {
        { "pointing right", { 100, 100 }, { 200, 100 }, { 183, 117 }, { 183, 83 } },
        { "pointing left", { 200, 100 }, { 100, 100 }, { 117, 117 }, { 117, 83 } },
        { "pointing up", { 100, 200 }, { 100, 100 }, { 125, 125 }, { 75, 125 } },
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        image = filledBitmap(300, 300);
        setRow(2,
            { kindArrow, QString::number(c.tail.x()), QString::number(c.tail.y()),
                QString::number(c.tip.x()), QString::number(c.tip.y()) });
        draw(2);

        for (const QPoint wing : { c.firstWing, c.secondWing }) {
            EXPECT_EQ(pixelAt(image, wing.x(), wing.y()), red) << wing.x() << ',' << wing.y();
            // A few pixels further along the wing: the wing ends at its end.
            const QPoint step((wing.x() > c.tip.x()) - (wing.x() < c.tip.x()),
                (wing.y() > c.tip.y()) - (wing.y() < c.tip.y()));
            const QPoint beyond = wing + 3 * step;
            EXPECT_NE(pixelAt(image, beyond.x(), beyond.y()), red);
        }
        EXPECT_EQ(pixelAt(image, c.tail.x(), c.tail.y()), red);
        const QPoint mirrored = 2 * c.tip - c.firstWing;
        EXPECT_EQ(pixelAt(image, mirrored.x(), mirrored.y()), white);
        EXPECT_FALSE(containsColor(image, image.rect(), blue));
        EXPECT_EQ(state.penWidth, options.lineWidth);
        EXPECT_EQ(state.penColor, red);
    }
}

TEST_F(KindDrawingTest, rowsWithoutEndPointDrawNothing)
{
    for (const QString& kind :
        { kindSeparateSegment, kindArrow, kindConnectedSegments, kindAngle }) {
        SCOPED_TRACE(kind.toStdString());
        setRow(2, { kind, "10", "10", "", "", "", "" });
        draw(2);
        EXPECT_TRUE(samePixels(image, filledBitmap(300, 300)));
    }
    options.showReference = true;
    table.setCell(X2, 1, QString());
    draw(1);
    EXPECT_TRUE(samePixels(image, filledBitmap(300, 300)));
}

TEST_F(KindDrawingTest, referenceIsDrawnInRedOnlyWhenShown)
{
    setRow(1, { kindReference, "10", "50", "200", "50", "190", "50" });
    options.showReference = false;
    draw(1);
    EXPECT_TRUE(samePixels(image, filledBitmap(300, 300)));

    options.showReference = true;
    draw(1, red);
    EXPECT_EQ(pixelAt(image, 100, 50), red);
    EXPECT_TRUE(containsColor(image, QRect(205, 55, 60, 13), red));
    EXPECT_EQ(state.fontColor, red);
}

TEST_F(KindDrawingTest, fullCircleForAnAngleOfZeroOr360Degrees)
{
    // Second line back along the first: the arc's rays coincide.
    setRow(2, { kindAngle, "50", "150", "150", "150" });
    setRow(3, { "", "150", "150", "50", "150", "360° " });
    draw(2);
    for (const QPoint p : { QPoint(190, 150), QPoint(150, 110), QPoint(150, 190) })
        EXPECT_EQ(pixelAt(image, p.x(), p.y()), blue) << p.x() << ',' << p.y();
    EXPECT_EQ(pixelAt(image, 150, 150), blue); // the arms meet here
    EXPECT_EQ(pixelAt(image, 140, 130), white);
}

TEST_F(KindDrawingTest, angleArcSpansTheClockwiseTurnFromFirstToSecondLine)
{
    // Right to the vertex, then up: a quarter turn clockwise, upper left.
    setRow(2, { kindAngle, "50", "150", "150", "150" });
    setRow(3, { "", "150", "150", "150", "50", "90° " });
    draw(2);
    const auto arcNear
        = [this](int x, int y) { return containsColor(image, QRect(x - 1, y - 1, 3, 3), blue); };
    EXPECT_TRUE(arcNear(122, 122));
    EXPECT_FALSE(arcNear(178, 122));
    EXPECT_FALSE(arcNear(178, 178));
    EXPECT_FALSE(arcNear(122, 178));
    // Label " 90° " beside the vertex, at the second line's start.
    EXPECT_TRUE(containsColor(image, QRect(155, 155, 40, 13), blue));
}

TEST_F(KindDrawingTest, angleWithOnlyItsFirstLineShowsThatLine)
{
    setRow(2, { kindAngle, "50", "150", "150", "150" });
    setRow(3, { "", "150", "150" });
    draw(2);
    EXPECT_EQ(pixelAt(image, 100, 150), blue);
    EXPECT_FALSE(containsColor(image, QRect(100, 100, 40, 40), blue));
    EXPECT_FALSE(containsColor(image, QRect(151, 152, 60, 20), blue));
}

TEST_F(KindDrawingTest, connectedSegmentTotalOnlyOnceTheGroupIsClosed)
{
    // Total label at (X2' + 5, Y2' + 20) of the last segment, below its label.
    const QRect totalArea(105, 121, 60, 11);
    setRow(2, { kindConnectedSegments, "10", "10", "100", "10", "", "1,25" });
    setRow(3, { "", "100", "10", "100", "100", "", "2,5" });
    setRow(4, { "", "100", "100" });
    draw(2);
    EXPECT_TRUE(containsColor(image, QRect(105, 106, 40, 11), blue)); // segment label
    EXPECT_FALSE(containsColor(image, totalArea, blue));

    image = filledBitmap(300, 300);
    table.setRows(4);
    draw(2);
    EXPECT_TRUE(containsColor(image, totalArea, blue));
}

TEST_F(KindDrawingTest, connectedSegmentTotalIsTheSumOfTheShownValues)
{
    // The same label drawn directly must cover the same pixels.
    setRow(2, { kindConnectedSegments, "10", "10", "100", "10", "", "1,25" });
    setRow(3, { "", "100", "10", "100", "100", "", "2,5" });
    setRow(4, { "", "100", "100", "100", "100", "", "3" });
    setRow(5, { kindArrow });
    options.whiteLabelBackground = true;
    draw(2);

    QImage expected = filledBitmap(300, 300);
    CanvasState expectedState;
    {
        Canvas canvas(expected, expectedState);
        canvas.setFontColor(blue);
        canvas.textOut(105, 120, QStringLiteral("G.: 6,75 µm"));
    }
    const QRect totalArea(105, 120, 80, 13);
    EXPECT_TRUE(samePixels(image.copy(totalArea), expected.copy(totalArea)));
}

TEST_F(KindDrawingTest, areaIsInvertedWithItsLabelLeftOfTheCentre)
{
    image = filledBitmap(300, 300, QColor(0x80, 0x80, 0x80));
    options.whiteLabelBackground = true;
    setRow(2, { kindPolygonArea, "40", "40" });
    setRow(3, { "", "140", "40" });
    setRow(4, { "", "140", "140" });
    setRow(5, { "", "40", "140" });
    setRow(6, {});
    draw(2);
    const QColor inverted(0x7f, 0x7f, 0x7f);
    EXPECT_EQ(pixelAt(image, 60, 60), inverted);
    EXPECT_EQ(pixelAt(image, 40, 40), inverted);
    EXPECT_EQ(pixelAt(image, 30, 60), QColor(0x80, 0x80, 0x80));
    // Label anchor (90 - 20, 90); 10000 px² at (50 / 100)² is 2500.
    EXPECT_EQ(pixelAt(image, 70, 90), white);
    EXPECT_EQ(pixelAt(image, 69, 90), inverted);
    EXPECT_EQ(pixelAt(image, 70, 89), inverted);
    EXPECT_FALSE(state.penInvert);
    EXPECT_TRUE(state.brushSolid);
}

TEST_F(KindDrawingTest, areaNeedsACalibratedReference)
{
    setRow(2, { kindRoundArea, "40", "40" });
    setRow(3, { "", "140", "40" });
    table.setCell(Distance, 1, "0");
    EXPECT_THROW(draw(2), FloatingPointError);
}

TEST_F(KindDrawingTest, textLabelLinesFollowAtTheFontSizePlusFive)
{
    options.textLabelFont = canvasDefaultFont(); // 8 points
    setRow(2, { kindText, "40", "50", "H\r\nH" });
    draw(2);
    const int first = firstRowWithColor(image, QRect(40, 50, 20, 13), blue);
    const int second = firstRowWithColor(image, QRect(40, 63, 20, 13), blue);
    ASSERT_NE(first, -1);
    EXPECT_EQ(second - first, 13);
    EXPECT_EQ(state.font, options.defaultLabelFont);
    EXPECT_EQ(state.fontColor, options.defaultLabelColor);
}

TEST_F(KindDrawingTest, emptyTextLabelReadsNoPosition)
{
    setRow(2, { kindText, "abc", "", "" });
    EXPECT_NO_THROW(draw(2));
    EXPECT_TRUE(samePixels(image, filledBitmap(300, 300)));
}

TEST_F(KindDrawingTest, unreadableCoordinateOfADrawnFigureThrows)
{
    setRow(2, { kindSeparateSegment, "10", "x", "100", "10" });
    EXPECT_THROW(draw(2), ConversionError);
}

TEST(TableToDisplay, computesTheRatioOnlyWhenAsked)
{
    const TableToDisplay noReference(800, 0);
    EXPECT_THROW(noReference.ratio(), FloatingPointError);
    const TableToDisplay halved(500, 1000);
    EXPECT_EQ(halved.map(101), 50);
    EXPECT_EQ(halved.map(103), 52);
    EXPECT_EQ(TableToDisplay(2.0).map(40 - 20 + 0.5), 41);
}

} // namespace
