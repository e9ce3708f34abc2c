#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/composition.h"
#include "support/referencerendering.h"
#include "render/pixels.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

using namespace mensorix;
using namespace mensorix::rendertest;

namespace {

const QColor grey(0x80, 0x80, 0x80);
// The complement of the grey, 0xff - 0x80 = 0x7f in each channel: what an area figure leaves where
// it inverts the background.
const QColor inverted(0x7f, 0x7f, 0x7f);
const QColor white(Qt::white);
const QColor black(Qt::black);
const QColor blue(0, 0, 255);

class CompositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        inputs.unit = QStringLiteral("µm");
        inputs.lineWidth = 1;
        // Keeps the reference line out of the picture, so that the probed pixels belong to the
        // figure or the scale bar under test.
        inputs.showReference = false;
        inputs.measurementColor = blue;
    }

    // Writes just the cells given, so a shorter list leaves the later cells of an existing row as
    // they were. An empty list only makes sure the row exists, which gives the open row at the end
    // of a table. Row 0 is the header and is not set here.
    void setRow(int row, const QStringList& cells)
    {
        if (table.rows() <= row)
            table.setRows(row + 1);
        for (int column = 0; column < cells.size(); ++column)
            table.setCell(column, row, cells[column]);
    }

    void compose()
    {
        // Pictures pile up over several passes; a test that counts those of one pass has to clear
        // the list first.
        composeMeasuredImage(source, display, table, numbers, inputs,
            [this](const QImage& picture) { shown.append(picture); });
    }

    // Grey differs from the white of label boxes, from the black and blue of lines and from its
    // own inversion, so each can be told apart.
    QImage source = filledBitmap(300, 300, grey);
    DisplayBitmap display;
    MeasurementTable table;
    NumberTexts numbers { QLatin1Char(',') };
    RenderInputs inputs;
    QList<QImage> shown;
};

struct ZoomCase {
    int sourceWidth, zoom, displayWidth;
};

TEST(DisplaySize, roundsHalvesToEven)
{
    // 1.5 goes up to 2 and 50.5 down to 50, both to the even neighbour, and 51.5 goes up to 52.
    // Rounding halves up would give 51 for the second case.
    const ZoomCase cases[]
        = { { 150, 1, 2 }, { 101, 50, 50 }, { 101, 500, 505 }, { 300, 100, 300 }, { 103, 50, 52 } };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sourceWidth << " at " << c.zoom << " %");
        EXPECT_EQ(displaySize(QSize(c.sourceWidth, c.sourceWidth), c.zoom),
            QSize(c.displayWidth, c.displayWidth));
    }
}

TEST_F(CompositionTest, beforeAnyImageNothingHappens)
{
    // Without a picture the pass stops before it recomputes the table: the segment gets no length,
    // and the reference keeps the real length typed in.
    source = QImage();
    setRow(1, { kindReference, "0", "0", "300", "400", "", "1000" });
    setRow(2, { kindSeparateSegment, "0", "0", "30", "40" });
    compose();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(display.image.isNull());
    for (const int row : { 1, 2 }) {
        EXPECT_EQ(table.cell(Distance, row), QString());
        EXPECT_EQ(table.cell(RealLength, row), row == 1 ? QStringLiteral("1000") : QString());
    }
}

TEST_F(CompositionTest, recomputesAndHandsOverPlainThenAnnotatedPicture)
{
    inputs.referenceWidth = 300;
    // The reference is 500 pixels long (300 and 400 as legs) and stands for 1000, so a pixel is
    // worth 2. The segment has legs of 30 and 40, hence 50 pixels and a real length of 100. The
    // reference may end outside the picture.
    setRow(1, { kindReference, "0", "0", "300", "400", "", "1000" });
    setRow(2, { kindSeparateSegment, "10", "20", "40", "60" });
    setRow(3, {});
    compose();
    EXPECT_EQ(table.cell(Distance, 2), QStringLiteral("50"));
    EXPECT_EQ(table.cell(RealLength, 2), QStringLiteral("100"));
    ASSERT_EQ(shown.size(), 2);
    // The plain picture comes first and still equals the source, although the annotated one has
    // been drawn since.
    EXPECT_TRUE(samePixels(shown[0], source));
    EXPECT_EQ(pixelAt(shown[1], 10, 20), blue);
    EXPECT_EQ(pixelAt(shown[1], 40, 60), blue);
    EXPECT_TRUE(samePixels(shown[1], display.image));
    EXPECT_EQ(display.state.penWidth, 1);
    EXPECT_EQ(display.state.penColor, blue);
}

TEST_F(CompositionTest, laterPassesNeitherTouchTheSourceNorPicturesHandedOver)
{
    inputs.referenceWidth = 300;
    setRow(1, { kindReference, "0", "0", "300", "400", "", "1000" });
    setRow(2, { kindSeparateSegment, "10", "20", "40", "60" });
    setRow(3, {});
    // A deep copy; a plain assignment would share the pixels, and writing into them directly would
    // change both.
    const QImage untouched = source.copy();
    for (const int zoom : { 100, 50 }) {
        SCOPED_TRACE(zoom);
        inputs.zoomPercent = zoom;
        shown.clear();
        compose();
        // Holds on to the pictures of this pass while the next one runs, so the pass must not draw
        // into them. The deep copies beside them show what they looked like.
        const QList<QImage> firstPass = shown;
        const QList<QImage> firstPassCopies { firstPass[0].copy(), firstPass[1].copy() };

        // Like the image control: only the latest picture is held.
        table.setCell(X1, 2, QStringLiteral("200"));
        // Each new picture replaces the last one here, which lets go of the older bitmap.
        QImage held;
        composeMeasuredImage(source, display, table, numbers, inputs,
            [&held](const QImage& picture) { held = picture; });

        EXPECT_TRUE(samePixels(source, untouched));
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(samePixels(firstPass[i], firstPassCopies[i]));
        // The new picture shows the moved segment only.
        const int scale = zoom / 50;
        // The factor turns table coordinates into display pixels: zoom 100 gives scale 2 and x =
        // 200, zoom 50 gives scale 1 and x = 100.
        EXPECT_EQ(pixelAt(held, 200 * scale / 2, 20 * scale / 2), blue);
        EXPECT_EQ(pixelAt(held, 10 * scale / 2, 20 * scale / 2), grey);

        // Now the bitmaps of the last pass are free and get reused.
        table.setCell(X1, 2, QStringLiteral("10"));
        composeMeasuredImage(source, display, table, numbers, inputs,
            [&held](const QImage& picture) { held = picture; });
        // A reused bitmap that was not cleared would still show the segment at its moved place.
        EXPECT_EQ(pixelAt(held, 200 * scale / 2, 20 * scale / 2), grey);
        EXPECT_EQ(pixelAt(held, 10 * scale / 2, 20 * scale / 2), blue);
        EXPECT_TRUE(samePixels(source, untouched));
    }
}

TEST_F(CompositionTest, scaleBarEndsFiftyPixelsLeftAndThirtyAboveTheCorner)
{
    // 100 m at 200 table pixels for 50 m and ratio 1: 400 pixels. The label
    // " 100 m " fits right of the bar.
    source = filledBitmap(500, 200, grey);
    inputs.referenceWidth = 500;
    inputs.unit = QStringLiteral("m");
    inputs.scaleBarText = QStringLiteral("100");
    setRow(1, { kindReference, "0", "0", "200", "0", "", "50" });
    compose();

    const QImage& bitmap = display.image;
    const int w = 500, h = 200;
    // Points on the bar and on the ends of its ticks, which reach 5 pixels above and below it.
    // They are black because a new drawing state starts with a black pen.
    for (const QPoint p : { QPoint(w - 50, h - 30), QPoint(w - 450, h - 30), QPoint(250, h - 30),
             QPoint(w - 50, h - 25), QPoint(w - 50, h - 35), QPoint(w - 450, h - 25),
             QPoint(w - 450, h - 35) })
        EXPECT_EQ(pixelAt(bitmap, p.x(), p.y()), black) << p.x() << ',' << p.y();
    // One pixel past each end of the bar and of the ticks, and one above the bar, must be
    // untouched.
    for (const QPoint p : { QPoint(w - 451, h - 30), QPoint(w - 49, h - 30), QPoint(w - 50, h - 24),
             QPoint(w - 450, h - 36), QPoint(250, h - 31) })
        EXPECT_EQ(pixelAt(bitmap, p.x(), p.y()), grey) << p.x() << ',' << p.y();
    // Label " 100 m " on white at (W - 45, H - 35).
    EXPECT_EQ(pixelAt(bitmap, w - 45, h - 35), white);
    EXPECT_EQ(pixelAt(bitmap, w - 46, h - 35), grey);
    EXPECT_TRUE(containsColor(bitmap, QRect(w - 45, h - 35, 45, 13), black));

    // Only header and reference: the plain picture stays shown.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(samePixels(shown[0], source));
}

TEST_F(CompositionTest, scaleBarNeedsAnEndOfTheReferenceAndATextOtherThanZero)
{
    inputs.referenceWidth = 300;
    // The reference has a start and a real length but no end, so there is no scale to draw a bar
    // with.
    setRow(1, { kindReference, "0", "0", "", "", "", "50" });
    inputs.scaleBarText = QStringLiteral("100");
    compose();
    EXPECT_TRUE(samePixels(display.image, source));

    setRow(1, { kindReference, "0", "0", "200", "0", "", "50" });
    inputs.scaleBarText = QStringLiteral("0");
    compose();
    EXPECT_TRUE(samePixels(display.image, source));

    // "00" is not "0": a bar of length 0 with its ticks at W - 50.
    inputs.scaleBarText = QStringLiteral("00");
    compose();
    // This is the top of a tick at (W - 50, H - 35); with length 0 nothing extends to the left of
    // it.
    EXPECT_EQ(pixelAt(display.image, 250, 265), black);
    EXPECT_EQ(pixelAt(display.image, 249, 270), grey);
}

// Labels too wide for the 45 pixels right of the bar take the bar along to the
// left, so that every label ends inside the picture, a moved one 4 pixels
// inside, and stays 5 pixels right of the bar's end.
TEST_F(CompositionTest, scaleBarLabelsOfAnyLengthEndInsideThePicture)
{
    source = filledBitmap(400, 120, grey);
    inputs.referenceWidth = 400;
    // 200 table pixels for 10^6 units: even a bar of 100000 is 20 pixels.
    setRow(1, { kindReference, "0", "0", "200", "0", "", "1000000" });
    const int w = 400, h = 120;
    for (const char* unit : { "m", "µm", "mil", "Zoll", "Milli", "WWWWW" }) {
        // No figures are drawn between the passes, so the pen stays black from one case to the
        // next.
        for (const char* bar : { "1", "10", "100", "1000", "10000", "100000" }) {
            SCOPED_TRACE(std::string(bar) + " " + unit);
            inputs.unit = QString::fromUtf8(unit);
            inputs.scaleBarText = QString::fromUtf8(bar);
            compose();
            const QImage& bitmap = display.image;
            int labelLeft = -1;
            int labelRight = -1;
            // Looks along the top row of the label's box. The background is grey, so white there
            // belongs to the box, and the first and last hit are its edges.
            for (int x = 0; x < w; ++x) {
                if (pixelAt(bitmap, x, h - 35) != white)
                    continue;
                labelLeft = labelLeft < 0 ? x : labelLeft;
                labelRight = x;
            }
            ASSERT_GE(labelLeft, 0) << "no label";
            EXPECT_LE(labelRight, w - 1);
            // A label that fits stays at W - 45; one moved ends 4 pixels inside.
            if (labelLeft < w - 45) {
                // The last white column is w - 5, which leaves the four columns w - 4 to w - 1
                // grey.
                EXPECT_EQ(labelRight, w - 5);
                for (int y = h - 35; y < h - 20; ++y)
                    for (int x = w - 4; x < w; ++x)
                        EXPECT_EQ(pixelAt(bitmap, x, y), grey) << x << ',' << y;
            }
            // The bar's right tick stands 5 pixels left of the label, as it
            // does where the label fits.
            EXPECT_LE(labelLeft, w - 45);
            // An unmoved label starts at W - 45 and its bar ends at W - 50; a moved one must keep
            // that distance of 5.
            EXPECT_EQ(pixelAt(bitmap, labelLeft - 5, h - 30), black);
            EXPECT_EQ(pixelAt(bitmap, labelLeft - 5, h - 25), black);
            EXPECT_EQ(pixelAt(bitmap, labelLeft - 4, h - 30), grey);
        }
    }
}

// The bar reads a length typed with a point or a comma and labels it with the
// user's separator.
TEST_F(CompositionTest, scaleBarTakesADecimalLengthWithEitherSeparator)
{
    source = filledBitmap(500, 200, grey);
    inputs.referenceWidth = 500;
    inputs.unit = QStringLiteral("m");
    // 200 table pixels for 10 m: 2.5 m is 50 pixels, ending at W - 50.
    setRow(1, { kindReference, "0", "0", "200", "0", "", "10" });
    for (const char* typed : { "2.5", "2,5" }) {
        SCOPED_TRACE(typed);
        inputs.scaleBarText = QString::fromUtf8(typed);
        compose();
        const int w = 500, h = 200;
        // The left tick: 50 pixels left of the bar's end at W - 50.
        EXPECT_EQ(pixelAt(display.image, w - 100, h - 25), black);
        EXPECT_EQ(pixelAt(display.image, w - 101, h - 30), grey);
        EXPECT_EQ(pixelAt(display.image, w - 50, h - 25), black);
    }
    inputs.scaleBarText = QStringLiteral("2,5");
    compose();
    // Keeps the picture with the comma. The typed point must give the same pixels, the label
    // included.
    const QImage comma = display.image;
    inputs.scaleBarText = QStringLiteral("2.5");
    compose();
    EXPECT_TRUE(samePixels(display.image, comma));
}

TEST_F(CompositionTest, areaLabelShiftFollowsTheZoom)
{
    // Reference taken at 100 %, shown at 200 %: ratio 2.
    source = filledBitmap(150, 150, grey);
    // The square from 20 to 60 in the table covers 40 to 120 on the display.
    inputs.zoomPercent = 200;
    inputs.referenceWidth = 150;
    setRow(1, { kindReference, "0", "0", "100", "0", "", "50" });
    setRow(2, { kindPolygonArea, "20", "20" });
    setRow(3, { "", "60", "20" });
    setRow(4, { "", "60", "60" });
    setRow(5, { "", "20", "60" });
    setRow(6, {});
    compose();
    ASSERT_EQ(display.image.size(), QSize(300, 300));
    EXPECT_EQ(pixelAt(display.image, 60, 60), inverted);
    // Anchor (2 × (40 - 20), 2 × 40).
    EXPECT_EQ(pixelAt(display.image, 40, 80), white);
    // One pixel left of both the label and the square's edge, so it stays grey. The next point
    // lies on that edge just above the label and is inverted.
    EXPECT_EQ(pixelAt(display.image, 39, 80), grey);
    EXPECT_EQ(pixelAt(display.image, 40, 79), inverted);
}

TEST_F(CompositionTest, unreadableCellThrowsAfterThePlainPictureIsShown)
{
    inputs.referenceWidth = 300;
    setRow(1, { kindReference, "0", "0", "100", "0", "", "50" });
    // The first coordinate of the arrow cannot be read as a number.
    setRow(2, { kindArrow, "abc", "10", "100", "100" });
    setRow(3, {});
    EXPECT_THROW(compose(), ConversionError);
    // The plain picture was handed over before the error, and no half-drawn one follows it.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(samePixels(shown[0], source));
}

TEST_F(CompositionTest, figuresWithoutReferenceWidthThrowButAnEmptyTableDoesNot)
{
    // No reference width is set in this test. A reference row with empty cells and an open row
    // have nothing to scale, so the pass completes.
    setRow(1, { kindReference });
    setRow(2, {});
    EXPECT_NO_THROW(compose());
    EXPECT_EQ(shown.size(), 2);

    setRow(2, { kindSeparateSegment, "0", "0", "30", "40" });
    setRow(3, {});
    // The segment has to be scaled by the reference width, and that fails.
    EXPECT_THROW(compose(), FloatingPointError);
}

TEST_F(CompositionTest, kindTextsAreComparedExactly)
{
    inputs.referenceWidth = 300;
    setRow(1, { kindReference, "0", "0", "100", "0", "", "50" });
    // Differences in case, a trailing blank and a full stop. Such a row is no error; it is just
    // not drawn, so the second picture equals the source.
    for (const QString kind :
        { QStringLiteral("separate strecke"), QStringLiteral("Separate Strecke "),
            QStringLiteral("PFEIL"), QStringLiteral("Winkel.") }) {
        SCOPED_TRACE(kind.toStdString());
        setRow(2, { kind, "10", "10", "200", "200" });
        setRow(3, {});
        shown.clear();
        compose();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(samePixels(shown[1], source));
    }
}

TEST_F(CompositionTest, drawingStateCarriesOverToTheNextPass)
{
    inputs.referenceWidth = 300;
    inputs.scaleBarText = QStringLiteral("10");
    setRow(1, { kindReference, "0", "0", "200", "0", "", "50" });
    setRow(2, { kindArrow, "10", "10", "20", "20" });
    compose();
    // The arrow is the last row drawn: its red stays for the next scale bar.
    EXPECT_EQ(display.state.penColor, QColor(255, 0, 0));
    // Drops the arrow and keeps header and reference, so that only the scale bar is drawn and the
    // probed colour can come from nothing else.
    table.setRows(2);
    compose();
    EXPECT_EQ(pixelAt(display.image, 250, 270), QColor(255, 0, 0));
}

// The edit changes the table, the inputs or the number format in place, whichever the case is
// about.
struct TableEdit {
    const char* name;
    std::function<void(MeasurementTable&, RenderInputs&, NumberTexts&)> edit;
};

// The edits add up: each one works on what the earlier ones left, so an old drawing reused by
// mistake shows as a difference from a pass that has nothing to reuse. The rows hold figures of
// several kinds, since an edit may affect one figure alone or, like unit and zoom, many at once.
TEST_F(CompositionTest, passesThatReuseEarlierDrawingsShowWhatAFreshPassShows)
{
    inputs.referenceWidth = 300;
    inputs.showReference = true;
    inputs.lineWidth = 2;
    setRow(1, { kindReference, "0", "290", "200", "290", "", "50" });
    setRow(2, { kindSeparateSegment, "10", "10", "60", "40" });
    setRow(3, { kindPolygonArea, "80", "20" });
    setRow(4, { "", "150", "30" });
    setRow(5, { "", "120", "90" });
    setRow(6, { kindAngle, "20", "200", "70", "150" });
    setRow(7, { "", "70", "150", "120", "200", "", "90° " });
    setRow(8, { kindArrow, "200", "200", "260", "150" });
    setRow(9, { kindText, "180", "100", "Probe\nZeile 2" });
    setRow(10, { kindConnectedSegments, "20", "240", "80", "250" });
    setRow(11, { "", "80", "250", "150", "230" });
    // The open row, which a later edit turns into another point of the connected segments above
    // it.
    setRow(12, {});

    const TableEdit edits[] = {
        { "nothing", [](MeasurementTable&, RenderInputs&, NumberTexts&) {} },
        { "segment end moved",
            [](MeasurementTable& t, RenderInputs&, NumberTexts&) { t.setCell(X2, 2, "140"); } },
        { "reference real length",
            [](MeasurementTable& t, RenderInputs&, NumberTexts&) {
                // One cell of the reference changes the real length of the measurements below it,
                // though their own coordinates stay the same.
                t.setCell(RealLength, 1, "2000");
            } },
        { "angle text typed over",
            [](MeasurementTable& t, RenderInputs&, NumberTexts&) {
                t.setCell(Distance, 7, "45,5° ");
            } },
        { "label retyped",
            [](MeasurementTable& t, RenderInputs&, NumberTexts&) {
                // In a text row the label itself stands in the column that holds the second x
                // coordinate in other rows.
                t.setCell(X2, 9, "Andere Probe");
            } },
        { "chain goes on below",
            [](MeasurementTable& t, RenderInputs&, NumberTexts&) { t.setCell(X1, 12, "150"); } },
        { "area loses a corner",
            [](MeasurementTable& t, RenderInputs&, NumberTexts&) { t.setCell(X1, 5, ""); } },
        { "measurement colour",
            [](MeasurementTable&, RenderInputs& in, NumberTexts&) {
                in.measurementColor = QColor(0, 160, 0);
            } },
        { "unit", [](MeasurementTable&, RenderInputs& in, NumberTexts&) { in.unit = "mm"; } },
        { "white label boxes off",
            [](MeasurementTable&, RenderInputs& in, NumberTexts&) {
                in.whiteLabelBackground = false;
            } },
        { "decimal point",
            [](MeasurementTable&, RenderInputs&, NumberTexts& n) {
                n = NumberTexts(QLatin1Char('.'));
            } },
        { "zoom", [](MeasurementTable&, RenderInputs& in, NumberTexts&) { in.zoomPercent = 80; } },
        { "segment added below",
            [](MeasurementTable& t, RenderInputs&, NumberTexts&) {
                // Row 13 takes the new segment and row 14 becomes the open row.
                t.setRows(15);
                const QStringList cells = { kindSeparateSegment, "200", "20", "280", "60" };
                for (int column = 0; column < cells.size(); ++column)
                    t.setCell(column, 13, cells[column]);
            } },
    };
    // Gives the display bitmap the first drawings that the passes in the loop can reuse.
    compose();
    for (const TableEdit& c : edits) {
        SCOPED_TRACE(c.name);
        // Must be a deep copy, as the next pass may draw into the same bitmap.
        const QImage before = display.image.copy();
        c.edit(table, inputs, numbers);
        // Taken before the pass, because the pass changes it. The fresh bitmap has to start with
        // the same pen and font, or what is drawn first could differ for that reason alone.
        const CanvasState start = display.state;
        compose();

        DisplayBitmap fresh;
        fresh.state = start;
        composeMeasuredImage(source, fresh, table, numbers, inputs, [](const QImage&) {});
        EXPECT_TRUE(samePixels(display.image, fresh.image));
        EXPECT_TRUE(display.state == fresh.state);
        // Makes sure the edit can be seen at all; with an edit that changed nothing, the
        // comparison above would prove little.
        if (std::string_view(c.name) != "nothing")
            EXPECT_FALSE(samePixels(display.image, before));
    }
}

TEST_F(CompositionTest, plainPictureIsScaledAgainWhenTheSourceOrItselfWasWritten)
{
    inputs.zoomPercent = 50;
    compose();
    ASSERT_EQ(pixelAt(shown.back(), 10, 10), grey);

    source.fill(blue);
    compose();
    EXPECT_EQ(pixelAt(shown.back(), 10, 10), blue);

    display.image.fill(white);
    compose();
    EXPECT_EQ(pixelAt(shown.back(), 10, 10), blue);

    source = filledBitmap(300, 300, black);
    compose();
    EXPECT_EQ(pixelAt(shown.back(), 10, 10), black);
}

} // namespace
