#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/composition.h"
#include "render/pixels.h"
#include "support/referencerendering.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

using namespace mensorix;
using namespace mensorix::rendertest;

namespace {

class RandomTable {
public:
    RandomTable(MeasurementTable& table, QRandomGenerator& random, QSize source)
        : m_table(table)
        , m_random(random)
        , m_source(source)
    {
    }

    // One measurement of every kind and some more, reaching beyond the
    // picture's edges now and then.
    void fill(int measurements)
    {
        row({ kindReference, x(), y(), x(), y(), "", "50" });
        const QString kinds[] = { kindSeparateSegment, kindConnectedSegments, kindPolygonArea,
            kindRoundArea, kindAngle, kindArrow, kindText };
        for (int n = 0; n < measurements; ++n) {
            const QString& kind = kinds[n % std::size(kinds)];
            if (kind == kindSeparateSegment || kind == kindArrow) {
                row({ kind, x(), y(), x(), y() });
            } else if (kind == kindConnectedSegments) {
                QString fromX = x(), fromY = y();
                row({ kind, fromX, fromY, fromX = x(), fromY = y() });
                row({ "", fromX, fromY, x(), y() });
            } else if (kind == kindPolygonArea || kind == kindRoundArea) {
                row({ kind, x(), y() });
                const int corners = 2 + int(m_random.bounded(5));
                for (int k = 0; k < corners; ++k)
                    row({ "", x(), y() });
            } else if (kind == kindAngle) {
                const QString vertexX = x(), vertexY = y();
                row({ kind, x(), y(), vertexX, vertexY });
                row({ "", vertexX, vertexY, x(), y(), "", "47,5° " });
            } else {
                row({ kind, x(), y(), "Probe " + QString::number(n) + "\nZeile 2" });
            }
        }
        row({});
    }

private:
    QString x() { return coordinate(m_source.width()); }
    QString y() { return coordinate(m_source.height()); }
    QString coordinate(int length)
    {
        return QString::number(int(m_random.bounded(length + 40)) - 20);
    }
    void row(const QStringList& cells)
    {
        const int at = m_next++;
        m_table.setRows(std::max(m_table.rows(), at + 1));
        for (int column = 0; column < cells.size(); ++column)
            m_table.setCell(column, at, cells[column]);
    }

    MeasurementTable& m_table;
    QRandomGenerator& m_random;
    QSize m_source;
    int m_next = 1;
};

// A recomputed table of random measurements over the source, with the
// inputs that draw it on its own scale.
struct MeasuredSource {
    MeasuredSource(QSize source, quint32 seed, int measurements)
    {
        QRandomGenerator random(seed);
        RandomTable(table, random, source).fill(measurements);
        table.recompute(numbers);
        inputs.referenceWidth = source.width();
    }

    MeasurementTable table;
    const NumberTexts numbers { QLatin1Char(',') };
    RenderInputs inputs;
};

QRect randomRegion(QRandomGenerator& random, QSize frame)
{
    const int width = 1 + int(random.bounded(std::min(frame.width(), 300)));
    const int height = 1 + int(random.bounded(std::min(frame.height(), 240)));
    return QRect(int(random.bounded(frame.width() - width + 1)),
        int(random.bounded(frame.height() - height + 1)), width, height);
}

// Measurements whose fixed-size parts reach far from their points: labels of
// many lines, long texts beside short segments, arrowheads and arcs on lines
// of a few table pixels, near the picture's edges as well.
void addFarReachingMeasurements(MeasurementTable& table, QSize source)
{
    const int right = source.width() - 3;
    const int bottom = source.height() - 3;
    const QList<QStringList> rows = {
        { kindText, "10", "12", "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nganz unten" },
        { kindText, QString::number(right), "4", "eine lange Zeile am rechten Rand" },
        { kindText, QString::number(source.width() - 100), "30",
            "eine lange Zeile, die nur bei kleinem Zoom am Rand abbricht" },
        { kindSeparateSegment, "40", "30", "41", "31" },
        { kindArrow, "60", "60", "61", "20" },
        { kindArrow, QString::number(right), QString::number(bottom), "3", "4" },
        { kindAngle, "90", "40", "92", "42" },
        { "", "92", "42", "93", "40", "", "12,5° " },
        { kindPolygonArea, "5", QString::number(bottom) },
        { "", "7", QString::number(bottom) },
        { "", "6", QString::number(bottom - 2) },
    };
    int at = table.rows() - 1;
    table.setRows(at + int(rows.size()) + 1);
    for (const QStringList& cells : rows) {
        for (int column = 0; column < cells.size(); ++column)
            table.setCell(column, at, cells[column]);
        ++at;
    }
}

// A zoom not drawn before, after a pass at another: only the measurements
// whose bounds reach into the region are drawn, and the region is still,
// pixel for pixel, that of the whole picture at the new zoom. Each tile of
// the new zoom is the first pass there, so that none profits from what an
// earlier one recorded.
TEST(RegionComposition, aNewZoomForeseenFromAnotherShowsTheWholePicturesRegion)
{
    QRandomGenerator random(20261217);
    const NumberTexts numbers(QLatin1Char(','));
    const std::pair<int, int> zoomChanges[]
        = { { 500, 7 }, { 7, 500 }, { 33, 237 }, { 300, 50 }, { 100, 1 }, { 150, 499 } };
    for (const auto& [learnt, zoom] : zoomChanges) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(learnt).arg(zoom).toStdString());
        const QImage source = patternedSource(160 + int(random.bounded(80)), 120);
        MeasurementTable table;
        RandomTable(table, random, source.size()).fill(24);
        addFarReachingMeasurements(table, source.size());
        table.recompute(numbers);
        RenderInputs inputs;
        inputs.unit = QStringLiteral("µm");
        inputs.referenceWidth = source.width();
        inputs.lineWidth = 1 + int(random.bounded(3));
        inputs.whiteLabelBackground = random.bounded(2) == 0;
        inputs.scaleBarText = QStringLiteral("20");
        inputs.measurementColor = QColor(0, 0, 255);
        RenderInputs learntInputs = inputs;
        learntInputs.zoomPercent = learnt;
        inputs.zoomPercent = zoom;
        const QRect learntPicture(QPoint(0, 0), displaySize(source.size(), learnt));

        DisplayBitmap whole;
        constexpr int tile = 64;
        for (int top = 0; top < whole.image.height() || top == 0; top += tile) {
            for (int left = 0; left < whole.image.width() || left == 0; left += tile) {
                DisplayBitmap shown;
                // Twice, so that the pass learnt starts from the state the next one does.
                for (int pass = 0; pass < 2; ++pass)
                    composeRegion(source, shown, table, numbers, learntInputs, learntPicture);
                if (whole.image.isNull()) {
                    whole.state = shown.state;
                    composeMeasuredImage(
                        source, whole, table, numbers, inputs, [](const QImage&) {});
                }
                const QRect region = QRect(left, top, tile, tile).intersected(whole.image.rect());
                SCOPED_TRACE(QStringLiteral("tile %1,%2").arg(left).arg(top).toStdString());
                composeRegion(source, shown, table, numbers, inputs, region);
                EXPECT_TRUE(samePixels(shown.window.window(), whole.image.copy(region)));
                EXPECT_TRUE(shown.state == whole.state);
            }
        }
    }
}

// Every region pass shows, pixel for pixel, the region of the whole picture
// that a full pass draws: scaling, every kind with its pens, inverted and
// filled areas, arcs, labels on their boxes, the scale bar and the reference,
// also where a measurement or the picture's edge cuts through the region.
TEST(RegionComposition, showsTheRegionOfTheWholePictureAtAnyZoomAndPlace)
{
    QRandomGenerator random(20261216);
    const NumberTexts numbers(QLatin1Char(','));
    const int zooms[] = { 1, 7, 33, 50, 100, 150, 237, 300, 499, 500 };
    for (int zoom : zooms) {
        SCOPED_TRACE(zoom);
        const QImage source = patternedSource(160 + int(random.bounded(80)), 120);
        MeasurementTable table;
        RandomTable(table, random, source.size()).fill(24);
        RenderInputs inputs;
        inputs.zoomPercent = zoom;
        inputs.unit = QStringLiteral("µm");
        inputs.referenceWidth = source.width();
        inputs.lineWidth = 1 + int(random.bounded(3));
        inputs.whiteLabelBackground = random.bounded(2) == 0;
        inputs.showReference = random.bounded(2) == 0;
        inputs.scaleBarText = QStringLiteral("20");
        inputs.measurementColor = QColor(0, 0, 255);

        DisplayBitmap blue;
        composeMeasuredImage(source, blue, table, numbers, inputs, [](const QImage&) {});
        // The measurement colour changes halfway, the table does not.
        RenderInputs greenInputs = inputs;
        greenInputs.measurementColor = QColor(0, 160, 0);
        DisplayBitmap green;
        composeMeasuredImage(source, green, table, numbers, greenInputs, [](const QImage&) {});
        DisplayBitmap shown;
        for (int pass = 0; pass < 8; ++pass) {
            const DisplayBitmap& whole = pass < 4 ? blue : green;
            if (pass == 4)
                inputs = greenInputs;
            const QRect region
                = pass % 4 == 0 ? whole.image.rect() : randomRegion(random, whole.image.size());
            SCOPED_TRACE(QStringLiteral("region %1,%2 %3x%4")
                             .arg(region.x())
                             .arg(region.y())
                             .arg(region.width())
                             .arg(region.height())
                             .toStdString());
            composeRegion(source, shown, table, numbers, inputs, region);
            EXPECT_EQ(shown.size, whole.image.size());
            EXPECT_TRUE(samePixels(shown.window.window(), whole.image.copy(region)));
            EXPECT_TRUE(shown.state == whole.state);
            // The next pass starts where a full pass would.
            shown.state = CanvasState {};
        }
    }
}

// After a failed pass the plain picture is shown, but only the one of the
// region the window holds: the kept one of another place would be wrong.
TEST(RegionComposition, restoresOnlyThePlainPictureOfTheWindowsRegion)
{
    const QImage source = patternedSource(200, 120);
    MeasurementTable table;
    const NumberTexts numbers(QLatin1Char(','));
    RenderInputs inputs;
    inputs.zoomPercent = 300;
    DisplayBitmap shown;
    const QRect first(40, 30, 100, 80);
    composeRegion(source, shown, table, numbers, inputs, first);
    const QImage plain = shown.window.window().copy();
    shown.window.window().fill(Qt::red);
    ASSERT_TRUE(restorePlainRegion(shown));
    EXPECT_EQ(shown.window.window(), plain);

    shown.window.place(shown.size, first.translated(100, 0));
    EXPECT_FALSE(restorePlainRegion(shown));
}

// Going back and forth between zooms, scrolling at some: each shows its own
// plain picture, kept or scaled anew, and a failed pass restores the one of
// its own zoom and place.
TEST(RegionComposition, goingBackToAZoomShowsThePlainPictureOfThatZoomAndPlace)
{
    const QImage source = patternedSource(200, 120);
    DisplayBitmap shown;
    const QRect region(30, 20, 90, 70);
    const std::pair<int, int> steps[] = { { 100, 0 }, { 200, 0 }, { 300, 0 }, { 200, 0 },
        { 200, 17 }, { 100, 0 }, { 400, 0 }, { 200, 17 }, { 300, 0 }, { 100, 0 } };
    for (const auto& [zoom, scrolled] : steps) {
        SCOPED_TRACE(zoom);
        const QRect place = region.translated(scrolled, 0);
        composePlainRegion(source, shown, zoom, place);
        DisplayBitmap fresh;
        composePlainRegion(source, fresh, zoom, place);
        ASSERT_EQ(shown.window.window(), fresh.window.window());
        shown.window.window().fill(Qt::red);
        ASSERT_TRUE(restorePlainRegion(shown));
        EXPECT_EQ(shown.window.window(), fresh.window.window());
    }
}

// With room reserved for the largest zoom, a pass at any zoom draws the
// window on the memory the last one used: no zoom change meets fresh pages.
TEST(RegionComposition, reservedRoomKeepsEveryZoomsWindowOnTheSameMemory)
{
    const QImage source = patternedSource(200, 120);
    MeasuredSource measured(source.size(), 11, 14);
    auto& [table, numbers, inputs] = measured;
    DisplayBitmap shown;
    reserveRegionPasses(shown, displaySize(source.size(), 500), QSize(60, 40));
    const uchar* memory = nullptr;
    for (int zoom : { 100, 237, 500, 33 }) {
        SCOPED_TRACE(zoom);
        inputs.zoomPercent = zoom;
        const QRect region(10, 5, 60, 40);
        composeRegion(source, shown, table, numbers, inputs, region);
        const QImage window = shown.window.window();
        if (!memory)
            memory = window.constBits();
        EXPECT_EQ(window.constBits(), memory);
        DisplayBitmap whole;
        composeMeasuredImage(source, whole, table, numbers, inputs, [](const QImage&) {});
        EXPECT_TRUE(samePixels(window, whole.image.copy(shown.window.windowRect())));
        shown.state = CanvasState {};
    }
}

TEST(RegionComposition, aRegionOfAHugeZoomCostsNoBitmapOfThatSize)
{
    // 30000 x 20000 pixels at 500 %: 2.4 GB as a whole bitmap.
    const QImage source = patternedSource(6000, 4000);
    MeasuredSource measured(source.size(), 7, 50);
    auto& [table, numbers, inputs] = measured;
    inputs.zoomPercent = 500;
    DisplayBitmap shown;
    const QRect corner(30000 - 935, 20000 - 768, 935, 768);
    composeRegion(source, shown, table, numbers, inputs, corner);
    EXPECT_EQ(shown.size, QSize(30000, 20000));
    const QImage window = shown.window.window();
    ASSERT_EQ(window.size(), corner.size());
    // Nearest pixel: display (x, y) shows source ((2x + 1) * 6000 / 60000, ...).
    const QPoint probe(29999, 19999);
    const QRgb expected = source.pixel(probe.x() / 5, probe.y() / 5);
    EXPECT_EQ(window.pixel(probe - corner.topLeft()), expected);
}

} // namespace
