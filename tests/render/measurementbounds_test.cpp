#include "model/measurementkind.h"
#include "model/measurementlist.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/kinddrawing.h"
#include "render/pixels.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace mensorix;
using namespace mensorix::rendertest;

namespace {

// Every pixel a measurement's drawing sets lies within its table bounds on
// the display, widened by its margin: a pass may pass over one whose bounds
// miss its region. Each kind, drawn alone at several zooms, line widths and
// fonts, in the middle of a picture larger than its reach.
TEST(MeasurementBounds, holdEveryPixelTheDrawingSets)
{
    const NumberTexts numbers(QLatin1Char(','));
    const std::vector<QStringList> rows = {
        { kindReference, "300", "300", "380", "310", "80,62", "40" },
        { kindSeparateSegment, "310", "320", "290", "250", "", "36,4" },
        { kindConnectedSegments, "300", "300", "340", "290", "", "5" },
        { "", "340", "290", "320", "260", "", "5" },
        { kindPolygonArea, "280", "280" },
        { "", "330", "290" },
        { "", "310", "340" },
        { kindAngle, "260", "300", "300", "300" },
        { "", "300", "300", "330", "270", "45,00°" },
        { kindArrow, "330", "330", "290", "280" },
        { kindArrow, "300", "260", "300", "330" },
        { kindText, "300", "300", "Zeile eins\r\nWWW zwei\r\ndrei" },
        { kindSeparateSegment, "305", "300", "300", "305", "", "7" },
        { kindCountPoint, "302", "298" },
        {},
    };
    MeasurementTable table;
    table.setRows(int(rows.size()) + 1);
    for (size_t row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            table.setCell(column, int(row) + 1, rows[row][column]);
    const MeasurementList& list = table.measurements(numbers);
    ASSERT_EQ(list.measurements().size(), 10u);

    struct Case {
        int zoomPercent;
        int lineWidth;
        int pointSize;
    };
    const Case cases[]
        = { { 100, 1, 8 }, { 37, 3, 8 }, { 250, 12, 20 }, { 500, 30, 36 }, { 13, 7, 48 } };
    const QColor drawn(0, 0, 255);
    for (const Case& c : cases) {
        for (size_t index = 0; index < list.measurements().size(); ++index) {
            const Measurement& measurement = list.measurements()[index];
            SCOPED_TRACE(testing::Message() << "zoom " << c.zoomPercent << " width " << c.lineWidth
                                            << " measurement " << index);
            ASSERT_TRUE(measurement.readable);
            KindDrawingOptions options;
            options.unit = QStringLiteral("µm");
            options.lineWidth = c.lineWidth;
            options.textLabelFont = QFont(QStringLiteral("DejaVu Serif"), c.pointSize);
            options.textLabelFont.setItalic(true);
            options.defaultLabelFont = QFont(QStringLiteral("DejaVu Sans"), c.pointSize / 2 + 4);
            const QFont passFont = canvasDefaultFont();
            const MeasurementStyle style { c.lineWidth, options.unit, passFont,
                options.defaultLabelFont, options.textLabelFont };

            const TableToDisplay toDisplay(c.zoomPercent / 100.0);
            // On grey, so that white label boxes show too.
            const QColor grey(0x80, 0x80, 0x80);
            QImage image = filledBitmap(3000, 3000, grey);
            CanvasState state;
            state.font = measurement.start.afterTextLabel ? options.defaultLabelFont : passFont;
            {
                Canvas canvas(image, state);
                canvas.setPenWidth(c.lineWidth);
                canvas.setBrushSolid(true);
                canvas.setPenColor(drawn);
                canvas.setFontColor(drawn);
                const KindDrawingContext context { table, numbers, toDisplay, options };
                drawMeasurement(canvas, context, measurement);
            }
            const int margin = list.margin(index, style);
            const QRect bounds = QRect(QPoint(toDisplay.map(measurement.bounds.left),
                                           toDisplay.map(measurement.bounds.top)),
                QPoint(toDisplay.map(measurement.bounds.right),
                    toDisplay.map(measurement.bounds.bottom)))
                                     .adjusted(-margin, -margin, margin, margin);
            int outside = 0;
            int inside = 0;
            for (int y = 0; y < image.height(); ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    if ((line[x] & 0xffffff) == (grey.rgb() & 0xffffff))
                        continue;
                    if (bounds.contains(x, y))
                        ++inside;
                    else
                        ++outside;
                }
            }
            EXPECT_EQ(outside, 0) << "bounds " << bounds.x() << ',' << bounds.y() << ' '
                                  << bounds.width() << 'x' << bounds.height();
            EXPECT_GT(inside, 0);
        }
    }
}

} // namespace
