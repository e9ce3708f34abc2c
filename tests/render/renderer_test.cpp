#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/composition.h"
#include "render/pixels.h"
#include "render/renderer.h"
#include "support/referencerendering.h"

#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>
#include <utility>

using namespace mensorix;
using namespace mensorix::rendertest;

namespace {

struct Shown {
    QImage pixels;
    QPoint origin;
};

class RendererTest : public testing::Test {
protected:
    void setRow(int row, const QStringList& cells)
    {
        table.setRows(std::max(table.rows(), row + 1));
        for (int column = 0; column < cells.size(); ++column)
            table.setCell(column, row, cells[column]);
    }

    // A calibrated reference and one measurement of each kind, a label among
    // them, some reaching over the picture's edge.
    void fillTable()
    {
        inputs.referenceWidth = source.width();
        inputs.unit = QStringLiteral("µm");
        inputs.scaleBarText = QStringLiteral("20");
        inputs.measurementColor = QColor(0, 0, 255);
        setRow(1, { kindReference, "10", "10", "110", "10", "100", "50" });
        setRow(2, { kindSeparateSegment, "20", "30", "180", "90" });
        setRow(3, { kindArrow, "190", "20", "230", "60" });
        setRow(4, { kindPolygonArea, "40", "40" });
        setRow(5, { "", "90", "50" });
        setRow(6, { "", "60", "100" });
        setRow(7, { kindAngle, "120", "100", "150", "70" });
        setRow(8, { "", "150", "70", "170", "110", "", "47,5° " });
        setRow(9, { kindText, "30", "80", "Probe\r\nZeile 2" });
        setRow(10, {});
        table.recompute(numbers);
    }

    // Every part the renderer shows, in the order shown.
    Renderer::Show collect()
    {
        return [this](const QImage& pixels, QPoint origin) {
            shown.append({ pixels.copy(), origin });
        };
    }

    // The part as a picture that only shows the scaled source shows it.
    QImage plainPart(const QRect& area)
    {
        Renderer plain;
        plain.startImage(source);
        QImage part;
        plain.drawRegion(source, table, numbers, inputs, area,
            [&](const QImage& pixels, QPoint) { part = pixels.copy(); });
        return part;
    }

    // The whole picture as the window shows it after a redraw.
    QImage shownPicture(Renderer& renderer)
    {
        QImage whole;
        const QSize size = displaySize(source.size(), inputs.zoomPercent);
        renderer.drawRegion(source, table, numbers, inputs, QRect(QPoint(0, 0), size),
            [&](const QImage& pixels, QPoint) { whole = pixels.copy(); });
        return whole;
    }

    void startRedraw(Renderer& renderer)
    {
        renderer.startRedraw(displaySize(source.size(), 500), QSize(300, 200));
    }

    const QImage source = patternedSource(200, 120);
    MeasurementTable table;
    const NumberTexts numbers { QLatin1Char(',') };
    RenderInputs inputs;
    QList<Shown> shown;
};

TEST_F(RendererTest, aFailedPassShowsThePlainPartAndOnlyPlainPartsUntilTheNextRedraw)
{
    inputs.zoomPercent = 150;
    inputs.referenceWidth = source.width();
    setRow(1, { kindReference, "10", "10", "110", "10", "100", "50" });
    setRow(2, { kindArrow, "abc", "10", "100", "100" });
    setRow(3, {});
    ASSERT_NO_THROW(table.recompute(numbers));
    Renderer renderer;
    renderer.startImage(source);
    startRedraw(renderer);
    ASSERT_TRUE(renderer.drawsMeasurements());
    const QRect area(20, 15, 120, 90);

    EXPECT_THROW(
        renderer.drawRegion(source, table, numbers, inputs, area, collect()), ConversionError);

    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].origin, area.topLeft());
    EXPECT_TRUE(samePixels(shown[0].pixels, plainPart(area)));
    EXPECT_FALSE(renderer.drawsMeasurements());

    // A scroll step after it shows the plain picture and reports nothing.
    const QRect scrolled = area.translated(30, 0);
    EXPECT_NO_THROW(renderer.drawRegion(source, table, numbers, inputs, scrolled, collect()));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].origin, scrolled.topLeft());
    EXPECT_TRUE(samePixels(shown[1].pixels, plainPart(scrolled)));

    // The next redraw of a mended table shows the measurements again.
    table.setCell(X1, 2, QStringLiteral("20"));
    startRedraw(renderer);
    EXPECT_NO_THROW(renderer.drawRegion(source, table, numbers, inputs, area, collect()));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(renderer.drawsMeasurements());
    EXPECT_FALSE(samePixels(shown[2].pixels, plainPart(area)));
    Renderer neverFailed;
    neverFailed.startImage(source);
    neverFailed.setDrawingState(renderer.passStart());
    startRedraw(neverFailed);
    neverFailed.drawRegion(source, table, numbers, inputs, area, collect());
    ASSERT_EQ(shown.size(), 4);
    EXPECT_TRUE(samePixels(shown[2].pixels, shown[3].pixels));
}

// Every part the window is shown, after redraws at one zoom and another,
// is the part of the whole picture the reference renderer draws from the
// same drawing state.
TEST_F(RendererTest, partsAtAnyZoomAreThePartsOfTheWholePicture)
{
    fillTable();
    QRandomGenerator random(24);
    Renderer renderer;
    renderer.startImage(source);
    for (const int zoom : { 100, 13, 233, 100, 61 }) {
        SCOPED_TRACE(zoom);
        inputs.zoomPercent = zoom;
        startRedraw(renderer);
        DisplayBitmap reference;
        reference.state = renderer.passStart();
        QImage whole;
        composeMeasuredImage(source, reference, table, numbers, inputs,
            [&](const QImage& picture) { whole = picture.copy(); });
        const QSize size = whole.size();
        for (int part = 0; part < 6; ++part) {
            const QPoint corner(
                int(random.bounded(size.width())), int(random.bounded(size.height())));
            const QRect area(corner,
                QSize(
                    1 + int(random.bounded(size.width())), 1 + int(random.bounded(size.height()))));
            SCOPED_TRACE(testing::Message()
                << area.x() << "," << area.y() << " " << area.width() << "x" << area.height());
            shown.clear();
            renderer.drawRegion(source, table, numbers, inputs, area, collect());
            ASSERT_EQ(shown.size(), 1);
            const QRect inPicture = area.intersected(whole.rect());
            EXPECT_EQ(shown[0].origin, inPicture.topLeft());
            EXPECT_TRUE(samePixels(shown[0].pixels, whole.copy(inPicture)));
        }
    }
}

// What a save writes is what the window shows: the bands, drawn from the
// state the window's parts start from, make up its picture to the pixel.
TEST_F(RendererTest, theBandsOfTheMeasuredImageMakeUpThePictureTheWindowShows)
{
    fillTable();
    for (const int zoom : { 37, 100, 250 }) {
        SCOPED_TRACE(zoom);
        inputs.zoomPercent = zoom;
        Renderer window;
        window.startImage(source);
        // A redraw before leaves a drawing state that the next one starts from.
        startRedraw(window);
        shownPicture(window);
        inputs.measurementColor = QColor(0, 160, 0);
        startRedraw(window);
        const QImage picture = shownPicture(window);
        ASSERT_FALSE(picture.isNull());

        for (const int bandRows : { 1, 13, picture.height() }) {
            SCOPED_TRACE(bandRows);
            Renderer saved(Renderer::Use::Saved);
            QImage stitched = createBitmap(picture.size());
            for (int top = 0; top < picture.height(); top += bandRows) {
                const int rows = std::min(bandRows, picture.height() - top);
                const QImage band
                    = saved.drawBand(source, table, numbers, inputs, window.passStart(), top, rows);
                ASSERT_EQ(band.size(), QSize(picture.width(), rows));
                copyPart(band, band.rect(), stitched, QPoint(0, top));
            }
            EXPECT_TRUE(samePixels(stitched, picture));
        }
        inputs.measurementColor = QColor(0, 0, 255);
    }
}

// The same redraws with and without transient drawing between them.
TEST_F(RendererTest, transientDrawingNeverEntersAPartOrABand)
{
    fillTable();
    inputs.zoomPercent = 120;
    Renderer drawnOver;
    Renderer untouched;
    for (Renderer* renderer : { &drawnOver, &untouched }) {
        renderer->startImage(source);
        startRedraw(*renderer);
    }
    const QImage before = shownPicture(drawnOver);
    ASSERT_TRUE(samePixels(shownPicture(untouched), before));

    QImage target = before.copy();
    TransientDrawing& transient = drawnOver.transientDrawing();
    transient.setTarget(&target);
    transient.invertLine(QPoint(5, 5), QPoint(200, 130));
    transient.textLines(
        QPoint(40, 40), QStringLiteral("Vorschau"), canvasDefaultFont(), Qt::red, true);
    const QList<QRect> framed = drawnOver.frameMeasurement(QRect(60, 30, 50, 40));
    EXPECT_EQ(framed, QList<QRect>({ QRect(59, 29, 52, 42) }));
    ASSERT_FALSE(samePixels(target, before));

    EXPECT_TRUE(samePixels(shownPicture(drawnOver), before));
    for (Renderer* renderer : { &drawnOver, &untouched })
        startRedraw(*renderer);
    const QImage redrawn = shownPicture(untouched);
    EXPECT_TRUE(samePixels(shownPicture(drawnOver), redrawn));
    Renderer saved(Renderer::Use::Saved);
    const QImage band = saved.drawBand(
        source, table, numbers, inputs, drawnOver.passStart(), 0, redrawn.height());
    EXPECT_TRUE(samePixels(band, redrawn));
}

TEST_F(RendererTest, aFrameTakesTheFrameBeforeAwayAndNoneLeavesThePictureAsItWas)
{
    QImage target = filledBitmap(120, 90, Qt::white);
    const QImage before = target.copy();
    Renderer renderer;
    renderer.transientDrawing().setTarget(&target);

    EXPECT_EQ(renderer.frameMeasurement(QRect(10, 10, 30, 20)).size(), 1);
    EXPECT_EQ(pixelAt(target, 20, 10), QColor(Qt::black));
    const QList<QRect> moved = renderer.frameMeasurement(QRect(50, 40, 30, 20));
    EXPECT_EQ(moved, QList<QRect>({ QRect(9, 9, 32, 22), QRect(49, 39, 32, 22) }));
    EXPECT_EQ(pixelAt(target, 20, 10), QColor(Qt::white));
    EXPECT_EQ(pixelAt(target, 60, 40), QColor(Qt::black));
    EXPECT_EQ(renderer.frameMeasurement(std::nullopt).size(), 1);
    EXPECT_TRUE(samePixels(target, before));
    // Nothing framed: nothing changes.
    EXPECT_TRUE(renderer.frameMeasurement(std::nullopt).isEmpty());
}

TEST_F(RendererTest, takingBackARubberBandLeavesThePictureAsBeforeAndTheFrameInPlace)
{
    QImage target = filledBitmap(120, 90, Qt::white);
    Renderer renderer;
    TransientDrawing& transient = renderer.transientDrawing();
    transient.setTarget(&target);
    renderer.frameMeasurement(QRect(70, 50, 30, 20));
    const QImage framed = target.copy();

    // As the moves draw it: each erases the line before and draws its own.
    const QPoint start(20, 20);
    transient.invertLine(start, QPoint(21, 21));
    QPoint last = start;
    for (const QPoint end : { QPoint(60, 30), QPoint(90, 80), QPoint(40, 70) }) {
        transient.invertLine(start, last);
        transient.invertLine(start, end);
        last = end;
    }
    ASSERT_FALSE(samePixels(target, framed));
    EXPECT_EQ(transient.takeBackLinesFrom(start), QRect(QPoint(19, 19), QPoint(41, 71)));
    EXPECT_TRUE(samePixels(target, framed));
    EXPECT_TRUE(transient.takeBackLinesFrom(start).isNull()) << "nothing left to take back";

    // A part shown later gets the frame and nothing of the rubber band.
    QImage later = filledBitmap(120, 90, Qt::white);
    transient.paint(later, QPoint());
    EXPECT_TRUE(samePixels(later, framed));
}

TEST_F(RendererTest, theStampedScaleBarIsDrawnWithANewCanvasWhateverTheStateBefore)
{
    Renderer fresh;
    fresh.startImage(source);
    fresh.stampScaleBar(60, QStringLiteral("10"), QStringLiteral("µm"));

    Renderer used;
    used.startImage(source);
    EXPECT_TRUE(used.wholePicture() == source);
    CanvasState state;
    state.penWidth = 5;
    state.penColor = Qt::red;
    state.brushSolid = false;
    used.setDrawingState(state);
    // Memory of the same size and no one else's is reused for the picture.
    QImage spare = createBitmap(source.size());
    const uchar* spareBits = spare.constBits();
    used.reuseForWholePicture(std::move(spare));
    EXPECT_EQ(used.wholePicture().constBits(), spareBits);
    used.stampScaleBar(60, QStringLiteral("10"), QStringLiteral("µm"));

    EXPECT_TRUE(samePixels(used.wholePicture(), fresh.wholePicture()));
    // The bar ends 50 pixels from the right, 30 from the bottom.
    EXPECT_EQ(pixelAt(used.wholePicture(), 200 - 50 - 30, 120 - 30), QColor(Qt::black));
    EXPECT_EQ(source.pixel(200 - 50 - 30, 120 - 30), patternedSource(200, 120).pixel(120, 90))
        << "the source is never drawn on";
}

} // namespace
