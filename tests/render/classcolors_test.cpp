// Measurements are drawn in the colour of their class; those of "Ohne Klasse"
// exactly as before there were classes.
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/composition.h"
#include "render/pixels.h"
#include "support/referencerendering.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace mensorix;
using namespace mensorix::rendertest;

namespace {

const QColor grey(0x80, 0x80, 0x80);
const QColor blue(0, 0, 255);
const QColor green(0, 200, 0);

class ClassColors : public ::testing::Test {
protected:
    void SetUp() override
    {
        inputs.unit = QStringLiteral("µm");
        inputs.lineWidth = 1;
        inputs.showReference = false;
        inputs.measurementColor = blue;
        inputs.referenceWidth = 300;
        const QList<QStringList> rows { { kindReference, "0", "0", "100", "0", "", "50" },
            { kindSeparateSegment, "20", "100", "200", "100" },
            { kindSeparateSegment, "20", "200", "200", "200" },
            { kindPolygonArea, "30", "230", "" }, { "", "120", "230" }, { "", "120", "280" },
            { kindText, "220", "20", "Zelle" }, {} };
        table.setRows(int(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < rows[row].size(); ++column)
                table.setCell(column, row + 1, rows[row][column]);
    }
    // The window's pass over the whole picture, which must show what the
    // picture drawn whole the plain way shows.
    QImage compose(DisplayBitmap& display)
    {
        table.recompute(numbers);
        composeRegion(source, display, table, numbers, inputs, QRect(0, 0, 300, 300));
        DisplayBitmap whole;
        composeMeasuredImage(source, whole, table, numbers, inputs, [](const QImage&) {});
        EXPECT_TRUE(samePixels(display.window.window(), whole.image));
        return display.window.window().copy();
    }
    void classify(int row, const QString& name)
    {
        table.setMeasurementClass(table.idOfGroup(row), name);
    }

    QImage source = filledBitmap(300, 300, grey);
    MeasurementTable table;
    NumberTexts numbers { QLatin1Char(',') };
    RenderInputs inputs;
};

TEST_F(ClassColors, OhneKlasseDrawsThePixelsOfAPictureWithoutClasses)
{
    DisplayBitmap before;
    const QImage withoutClasses = compose(before);
    ASSERT_EQ(pixelAt(withoutClasses, 100, 100), blue);
    inputs.classes.add(QStringLiteral("Kern"), green);
    DisplayBitmap after;
    EXPECT_TRUE(samePixels(compose(after), withoutClasses));
    // So does a class the list does not hold.
    classify(3, QStringLiteral("Unbekannt"));
    DisplayBitmap unknown;
    EXPECT_TRUE(samePixels(compose(unknown), withoutClasses));
}

TEST_F(ClassColors, AMeasurementOfAClassIsDrawnInItsColourAndTheOthersAsBefore)
{
    inputs.classes.add(QStringLiteral("Kern"), green);
    classify(3, QStringLiteral("Kern"));
    classify(5, QStringLiteral("Kern"));
    DisplayBitmap display;
    const QImage picture = compose(display);
    for (const int x : { 20, 60, 150, 200 }) {
        EXPECT_EQ(pixelAt(picture, x, 100), blue) << x;
        EXPECT_EQ(pixelAt(picture, x, 200), green) << x;
    }
    // An area's outline inverts what lies beneath, whatever its class; its
    // label takes the class colour, and nothing else turns green.
    EXPECT_EQ(pixelAt(picture, 75, 230), QColor(0x7f, 0x7f, 0x7f));
    const auto greenIn = [&picture](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += pixelAt(picture, x, y) == green;
        return count;
    };
    EXPECT_EQ(greenIn(QRect(0, 0, 300, 190)), 0);
    classify(3, QString());
    DisplayBitmap areaAlone;
    const QImage area = compose(areaAlone);
    EXPECT_EQ(pixelAt(area, 60, 200), blue);
    const int before = greenIn(picture.rect());
    const auto greenOf = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += pixelAt(image, x, y) == green;
        return count;
    };
    EXPECT_GT(greenOf(area), 0) << "the area's label";
    EXPECT_LT(greenOf(area), before);
    classify(3, QStringLiteral("Kern"));

    // A new colour shows at the next pass, though the rows are unchanged.
    inputs.classes.setColor(1, QColor(200, 0, 200));
    const QImage recoloured = compose(display);
    EXPECT_EQ(pixelAt(recoloured, 60, 200), QColor(200, 0, 200));
    EXPECT_EQ(pixelAt(recoloured, 60, 100), blue);
    DisplayBitmap fresh;
    EXPECT_TRUE(samePixels(compose(fresh), recoloured));
}

// A counting point's cross keeps its size at every zoom, around the point
// mapped to the display, in its class's colour; its number beside it too.
TEST_F(ClassColors, ACountingPointIsACrossOfItsClassColourAtEveryZoom)
{
    inputs.classes.add(QStringLiteral("Kern"), green);
    table.setRows(4);
    table.clearRow(2);
    table.setCell(Kind, 2, kindCountPoint);
    table.setCell(X1, 2, QStringLiteral("50"));
    table.setCell(Y1, 2, QStringLiteral("60"));
    table.setCell(Kind, 3, QString());
    classify(2, QStringLiteral("Kern"));
    for (const int zoom : { 100, 200, 37 }) {
        SCOPED_TRACE(zoom);
        inputs.zoomPercent = zoom;
        const QPoint at(50 * zoom / 100, 60 * zoom / 100);
        table.recompute(numbers);
        DisplayBitmap display;
        composeRegion(source, display, table, numbers, inputs,
            QRect(QPoint(0, 0), displaySize(source.size(), zoom)));
        const QImage picture = display.window.window();
        for (int d = -kMarkerArm; d <= kMarkerArm; ++d) {
            EXPECT_EQ(pixelAt(picture, at.x() + d, at.y()), green) << d;
            EXPECT_EQ(pixelAt(picture, at.x(), at.y() + d), green) << d;
        }
        for (const QPoint beyond : { QPoint(-kMarkerArm - 1, 0), QPoint(0, -kMarkerArm - 1),
                 QPoint(-2, -2), QPoint(2, 2) })
            EXPECT_EQ(pixelAt(picture, at.x() + beyond.x(), at.y() + beyond.y()), grey)
                << beyond.x() << "," << beyond.y();
        // The number " 1" on the labels' white, right of and below the point.
        int numberPixels = 0;
        for (int y = at.y() + 5; y < at.y() + 20; ++y)
            for (int x = at.x() + 5; x < at.x() + 20; ++x)
                numberPixels += pixelAt(picture, x, y) == green;
        EXPECT_GT(numberPixels, 3);
    }
}

} // namespace
