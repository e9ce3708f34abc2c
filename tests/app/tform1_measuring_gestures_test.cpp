#include "files/colortext.h"
#include "tests/app/layoutchecks.h"
#include "tests/app/measuringfixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QMenu>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>

namespace {

using mensorix::Distance;
using mensorix::RealLength;
using mensorix::X1;
using mensorix::X2;
using mensorix::Y1;

// A calibrated micrograph at 100 %: 900 pixels are 90 µm. Some gestures go
// through the window system as a user's would, so that double clicks and the
// pop-up menu arise as they do on screen.
class Gestures : public Measuring {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        // 900 pixels for 90 µm give 0.1 µm per pixel, so lengths below are a tenth of the pixel
        // distance and areas a hundredth of the pixel count.
        measureReference({ 50, 100 }, { 950, 100 });
        confirmCalibration("90", "µm", QString());
        // A fatal failure during setup keeps GoogleTest from running the test body, so no test
        // goes on with a failed calibration.
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // Events sent to a QWindow take window coordinates, while the tests think in image
    // coordinates, so the point is mapped from the image widget to the form.
    QPoint inWindow(QPoint at) const { return image->mapTo(form.get(), at); }
    void systemClick(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form->windowHandle(), button, {}, inWindow(at));
    }
    // Two presses in quick succession reach the window, and Qt makes the double click out of them.
    // The first press can therefore set a vertex before the double click ends the shape.
    void systemDoubleClick(QPoint at)
    {
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, inWindow(at));
    }
    void drag(QPoint from, QPoint to)
    {
        // The pointer passes through the midpoint with the button held, so the image sees real
        // movement between press and release rather than a jump.
        moveTo(from);
        QTest::mousePress(image, Qt::LeftButton, {}, from);
        QTest::mouseMove(image, (from + to) / 2);
        QTest::mouseMove(image, to);
        QTest::mouseRelease(image, Qt::LeftButton, {}, to);
    }
    void clickVertices(std::initializer_list<QPoint> vertices)
    {
        // Each vertex needs the pointer there before the press. Giving the last vertex twice ends
        // a chain or polygon without a double click.
        for (QPoint vertex : vertices) {
            moveTo(vertex);
            press(vertex);
        }
    }
    int rows() const { return form->session().table.rows(); }
    // Note the argument order: row first here, column first in cell(). Five columns cover the kind
    // and both points; pass 7 to include distance and real length as well.
    QStringList row(int r, int columns = 5) const
    {
        QStringList texts;
        for (int column = 0; column < columns; ++column)
            texts << cell(column, r);
        return texts;
    }
    void expectNoMessages() const
    {
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    // Where no measurement is drawn, the picture at 100 % is the image itself.
    bool showsTheImageIn(const QRect& area) const
    {
        const QImage shown = image->picture();
        // QImage treats images of different formats as unequal, so the source is converted to
        // RGB32 before the comparison. The area is in image pixels, which match picture pixels at
        // 100 % only.
        const QImage source = form->session().source().convertToFormat(QImage::Format_RGB32);
        return shown.copy(area) == source.copy(area);
    }
    void pressDelete()
    {
        // What goes depends on the marked row and the current tab, so tests set both up before
        // calling this.
        QTest::mouseClick(child<QToolButton>(*form, "ToolButton10"), Qt::LeftButton);
    }
};

TEST_F(
    Gestures, PolygonKeepsVerticesThatShareXWithTheMeasurementOrVertexBeforeAndEndsAtADoubleClick)
{
    // The segment's start has the x of the polygon's first vertex.
    segment({ 300, 500 }, { 500, 500 });
    // The segment took row 2, so the polygon starts in row 3, one row per vertex.
    useTool("flaechee");
    clickVertices({ { 300, 200 }, { 300, 400 } });
    moveTo({ 500, 400 });
    // The double click sets the third vertex, (500, 400), and closes the polygon, without leaving
    // a duplicate vertex row.
    systemDoubleClick({ 500, 400 });

    EXPECT_EQ(row(3), QStringList({ mensorix::kindPolygonArea, "300", "200", "", "" }));
    EXPECT_EQ(row(4), QStringList({ "", "300", "400", "", "" }));
    EXPECT_EQ(row(5), QStringList({ "", "500", "400", "", "" }));
    EXPECT_EQ(rows(), 7);
    // QStringList(5) is a list of five empty strings, that is, an untouched open row.
    EXPECT_EQ(row(6), QStringList(5));
    // A right triangle with legs of 200 pixels: 20000 pixels², 200 µm².
    EXPECT_EQ(
        QStringList({ cell(Distance, 3), cell(RealLength, 3) }), QStringList({ "20000", "200" }));
    EXPECT_FALSE(form->session().tools.areaOpen);

    // The next click starts a polygon of its own; two clicks at one point end it.
    clickVertices({ { 700, 600 }, { 800, 600 }, { 800, 700 }, { 800, 700 } });
    // Rows 6 to 8 hold the second triangle. The repeated click at (800, 700) adds no row, so the
    // open row is 9 and the count 10.
    EXPECT_EQ(cell(0, 6), mensorix::kindPolygonArea);
    EXPECT_EQ(row(8), QStringList({ "", "800", "700", "", "" }));
    EXPECT_EQ(rows(), 10);
    expectNoMessages();
}

TEST_F(Gestures, DeleteButtonRemovesTheWholeMeasurementAndLeavesTheOnesAboveIntact)
{
    useTool("strecken");
    clickVertices({ { 100, 300 }, { 200, 300 }, { 200, 400 }, { 200, 400 } });
    useTool("flaechee");
    clickVertices({ { 300, 300 }, { 400, 300 }, { 400, 400 }, { 400, 400 } });
    useTool("winkel");
    clickVertices({ { 500, 300 }, { 600, 300 }, { 600, 400 } });
    useTool("strecke");
    segment({ 100, 700 }, { 300, 700 });
    // reference, chain 2-3, polygon 4-6, angle 7-8, segment 9, open row 10
    ASSERT_EQ(rows(), 11);
    // Joining the cells with a bar makes one comparable string per row; split('|') further down
    // restores the cells, empty ones included.
    const QStringList chainAndPolygon = { row(2, 7).join('|'), row(3, 7).join('|'),
        row(4, 7).join('|'), row(5, 7).join('|'), row(6, 7).join('|') };
    const QStringList below = row(9, 7);

    // Mark the angle's second row in the table and delete.
    auto* pages = child<QTabWidget>(*form, "PageControl1");
    pages->setCurrentWidget(child<QWidget>(*form, "TabSheet2"));
    auto* table = child<QTableView>(*form, "werte");
    // The view must be on the current tab to take the click. visualRect() is in viewport
    // coordinates, hence the viewport as target. Row 8 belongs to the angle but is not its first
    // row, so the deletion has to find the start in row 7.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
        table->visualRect(form->session().table.index(8, 2)).center());
    ASSERT_EQ(form->session().markedRow, 8);
    pressDelete();

    // The angle took two rows, so 11 becomes 9, and the segment moves from row 9 to row 7.
    EXPECT_EQ(rows(), 9);
    EXPECT_EQ((QStringList { row(2, 7).join('|'), row(3, 7).join('|'), row(4, 7).join('|'),
                  row(5, 7).join('|'), row(6, 7).join('|') }),
        chainAndPolygon);
    EXPECT_EQ(row(7, 7), below);
    EXPECT_EQ(row(8, 7), QStringList(7));
    // Neither the lines, nor the arc around the vertex, nor the angle's text are left.
    pages->setCurrentWidget(child<QWidget>(*form, "TabSheet1"));
    // The area spans x 470 to 709 and y 250 to 449: wide enough for the angle's arc and text, yet
    // clear of the polygon, which ends at x 400, and the segment at y 700.
    EXPECT_TRUE(showsTheImageIn(QRect(470, 250, 240, 200)));

    // On the image tab each press removes the last measurement, whole. The
    // open row was current: the first press empties it and marks the segment.
    pressDelete();
    EXPECT_EQ(rows(), 9);
    EXPECT_EQ(form->session().markedRow, 7);
    // The counts follow the rows each measurement held: the segment one (9 to 8), the polygon
    // three (8 to 5), the chain two (5 to 3). Header, reference and open row remain.
    pressDelete();
    EXPECT_EQ(rows(), 8);
    EXPECT_EQ(cell(0, 4), mensorix::kindPolygonArea);
    pressDelete();
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(row(3, 7), chainAndPolygon[1].split('|'));
    EXPECT_TRUE(showsTheImageIn(QRect(290, 290, 120, 120)));
    pressDelete();
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(cell(0, 1), mensorix::kindReference);
    // The reference is left alone.
    pressDelete();
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(cell(X2, 1), "950");
    expectNoMessages();
}

TEST_F(Gestures, DeletingASingleRowMeasurementAndTheOpenRowWorkAsBefore)
{
    segment({ 100, 300 }, { 200, 300 });
    segment({ 100, 400 }, { 200, 400 });
    // Half a segment: the open row is marked.
    moveTo({ 100, 500 });
    press({ 100, 500 });
    ASSERT_EQ(form->session().markedRow, 4);
    pressDelete();
    // Emptying the half-made row keeps the count at 5 and moves the mark up to row 3, so the next
    // press removes the finished segment there.
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(row(4), QStringList(5));
    EXPECT_EQ(form->session().markedRow, 3);
    pressDelete();
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(row(2), QStringList({ mensorix::kindSeparateSegment, "100", "300", "200", "300" }));
    expectNoMessages();
}

TEST_F(Gestures, NewReferenceAtAnotherZoomLeavesEarlierMeasurementsWhereTheyWereMade)
{
    // Sides of 300 and 400 pixels give a length of 500, so 50 µm at the first scale.
    segment({ 100, 200 }, { 400, 600 });
    ASSERT_EQ(
        QStringList({ cell(Distance, 2), cell(RealLength, 2) }), QStringList({ "500", "50" }));

    auto* scales = child<QListWidget>(*form, "massstabsliste");
    QListWidgetItem* newReference
        = scales->findItems(mensorix::kNewReferenceEntry, Qt::MatchExactly).constFirst();
    QTest::mouseClick(
        scales->viewport(), Qt::LeftButton, {}, scales->visualItemRect(newReference).center());
    // Choosing the entry empties the reference row, but the segment in row 2 stays.
    ASSERT_EQ(cell(X1, 1), "");
    auto* zoom = child<QSlider>(*form, "track");
    zoom->setFocus();
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(zoom, Qt::Key_PageDown);
    ASSERT_EQ(zoom->value(), 50);

    // 450 display pixels at 50 % are the 900 pixels of the first reference; now 45 µm.
    measureReference({ 25, 50 }, { 475, 50 });
    confirmCalibration("45", "µm", QString());
    expectNoMessages();

    // The table holds image pixels, not display pixels: 25 and 475 at 50 % are stored as 50 and
    // 950.
    EXPECT_EQ(row(1), QStringList({ mensorix::kindReference, "50", "100", "950", "100" }));
    EXPECT_EQ(child<QLabel>(*form, "xgroessebeireferenz")->text(), "1000");
    // The segment keeps its points and its 500 pixels; only the real length follows the new scale,
    // 45 / 900 = 0.05 µm per pixel, so 25 µm.
    EXPECT_EQ(row(2), QStringList({ mensorix::kindSeparateSegment, "100", "200", "400", "600" }));
    EXPECT_EQ(
        QStringList({ cell(Distance, 2), cell(RealLength, 2) }), QStringList({ "500", "25" }));
    // Drawn at half size where it was made: its middle, (250, 400) in the image, is at (125, 200).
    const QRgb color = mensorix::colorFromValue(form->session().measurementColor).rgb();
    EXPECT_EQ(image->picture().pixel(125, 200), color);
    EXPECT_EQ(image->picture().size(), QSize(500, 436));
}

TEST_F(Gestures, RightButtonOpensThePopUpMenuOnlyAndTheMiddleButtonDoesNothing)
{
    auto* menu = child<QMenu>(*form, "PopupMenu1");
    const int before = rows();
    systemClick({ 300, 300 }, Qt::RightButton);
    EXPECT_TRUE(menu->isVisible());
    // An open pop-up takes the mouse input, so it has to be closed before the next click. Escape
    // goes to the menu itself, not to the form, where it would discard a half-made measurement.
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    systemClick({ 300, 300 }, Qt::MiddleButton);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(row(before - 1), QStringList(5));

    // Nor does a right click complete or end anything.
    moveTo({ 100, 300 });
    systemClick({ 100, 300 });
    moveTo({ 200, 300 });
    systemClick({ 200, 300 }, Qt::RightButton);
    QTest::keyClick(menu, Qt::Key_Escape);
    systemClick({ 200, 300 }, Qt::MiddleButton);
    // The start point is still waiting for its end after the right and middle clicks, and the left
    // click that follows completes the same row.
    EXPECT_EQ(row(2), QStringList({ mensorix::kindSeparateSegment, "100", "300", "", "" }));
    systemClick({ 200, 300 });
    EXPECT_EQ(row(2), QStringList({ mensorix::kindSeparateSegment, "100", "300", "200", "300" }));
    expectNoMessages();
}

TEST_F(Gestures, EscapeDiscardsEveryKindOfHalfMadeMeasurement)
{
    segment({ 100, 200 }, { 300, 200 });
    // Seven columns, so a change to the distance or real length of the finished segment would show
    // too.
    const QStringList kept = row(2, 7);
    struct HalfMade {
        const char* tool;
        std::vector<QPoint> clicks;
    };
    // Each case stops one step short of being finished: one point for a segment or arrow, two for
    // an angle, and no repeated last click for a chain or polygon.
    const HalfMade cases[] = {
        { "strecke", { { 100, 300 } } },
        { "pfeil", { { 100, 300 } } },
        { "strecken", { { 100, 300 }, { 200, 300 }, { 200, 400 } } },
        { "flaechee", { { 100, 300 }, { 200, 300 }, { 200, 400 } } },
        { "winkel", { { 100, 300 }, { 200, 300 } } },
    };
    for (const HalfMade& halfMade : cases) {
        SCOPED_TRACE(halfMade.tool);
        useTool(halfMade.tool);
        for (QPoint at : halfMade.clicks) {
            moveTo(at);
            press(at);
        }
        // Moving on from the last click gives the rubber band a place to be drawn. (250, 450) lies
        // inside the area compared below, so a leftover band would be found.
        moveTo({ 250, 450 });
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
        // Header, reference, kept segment and open row make four, whatever number of rows the
        // half-made shape had filled.
        EXPECT_EQ(rows(), 4);
        EXPECT_EQ(row(2, 7), kept);
        EXPECT_EQ(row(3), QStringList(5));
        EXPECT_TRUE(showsTheImageIn(QRect(90, 290, 220, 170)));
    }

    // A freehand outline, while it is traced.
    useTool("flaecher");
    moveTo({ 100, 300 });
    QTest::mousePress(image, Qt::LeftButton, {}, { 100, 300 });
    QTest::mouseMove(image, { 150, 300 });
    QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    // The button is still down after Escape, so this movement and the release must not revive the
    // outline or add points to it.
    QTest::mouseMove(image, { 150, 350 });
    QTest::mouseRelease(image, Qt::LeftButton, {}, { 150, 350 });
    EXPECT_EQ(row(2, 7), kept);
    for (int r = 3; r < rows(); ++r)
        EXPECT_EQ(row(r), QStringList(5)) << r;

    // Afterwards a polygon starts afresh, with its kind.
    useTool("flaechee");
    // The checks above allow more than one empty row here, so the open row is taken from the count
    // instead of a fixed number.
    const int open = rows() - 1;
    clickVertices({ { 100, 300 }, { 200, 300 }, { 200, 400 }, { 200, 400 } });
    EXPECT_EQ(cell(0, open), mensorix::kindPolygonArea);
    expectNoMessages();
}

TEST_F(Gestures, AreasShowInTheTableAndTheClipboard)
{
    useTool("flaechee");
    // Base 200 and height 200 give 20000 pixels², or 200 µm². The polygon takes rows 2 to 4, so
    // the freehand area starts in row 5.
    clickVertices({ { 700, 100 }, { 900, 100 }, { 800, 300 }, { 800, 300 } });
    useTool("flaecher");
    moveTo({ 100, 300 });
    QTest::mousePress(image, Qt::LeftButton, {}, { 100, 300 });
    // The outline is closed from the last point back to the first: a right triangle with legs of
    // 100, so 5000 pixels² and 50 µm².
    QTest::mouseMove(image, { 200, 300 });
    QTest::mouseMove(image, { 200, 400 });
    QTest::mouseRelease(image, Qt::LeftButton, {}, { 200, 400 });
    expectNoMessages();

    EXPECT_EQ(
        QStringList({ cell(Distance, 2), cell(RealLength, 2) }), QStringList({ "20000", "200" }));
    EXPECT_EQ(
        QStringList({ cell(Distance, 5), cell(RealLength, 5) }), QStringList({ "5000", "50" }));
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton15"), Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    // Cells are separated by tabs and lines end in CR LF. The two empty cells are the second
    // point, which areas do not have.
    EXPECT_TRUE(copied.contains("Eckige Fläche\t700\t100\t\t\t20000\t200\t\r\n"));
    EXPECT_TRUE(copied.contains("Runde Fläche\t100\t300\t\t\t5000\t50\t\r\n"));
}

TEST_F(Gestures, DragDrawsASegmentWithTheRubberBandFollowing)
{
    const QImage before = image->picture();
    moveTo({ 100, 700 });
    QTest::mousePress(image, Qt::LeftButton, {}, { 100, 700 });
    QTest::mouseMove(image, { 300, 700 });
    // The rubber band inverts the picture along the way.
    EXPECT_EQ(image->picture().pixel(200, 700), before.pixel(200, 700) ^ 0x00ffffff);
    QTest::mouseRelease(image, Qt::LeftButton, {}, { 300, 700 });
    EXPECT_EQ(row(2), QStringList({ mensorix::kindSeparateSegment, "100", "700", "300", "700" }));
    EXPECT_EQ(cell(RealLength, 2), "20");

    useTool("pfeil");
    drag({ 400, 700 }, { 600, 700 });
    EXPECT_EQ(row(3), QStringList({ mensorix::kindArrow, "400", "700", "600", "700" }));
    // A drag in a chain is a press at each end.
    useTool("strecken");
    drag({ 100, 800 }, { 200, 800 });
    // The second drag starts away from the end of the first, so its press at (300, 800) is a
    // vertex too and the gap becomes a segment of its own, in row 5.
    drag({ 300, 800 }, { 400, 800 });
    press({ 400, 800 });
    EXPECT_EQ(row(4), QStringList({ mensorix::kindConnectedSegments, "100", "800", "200", "800" }));
    EXPECT_EQ(row(5), QStringList({ "", "200", "800", "300", "800" }));
    EXPECT_EQ(row(6), QStringList({ "", "300", "800", "400", "800" }));
    EXPECT_EQ(row(7), QStringList(5));
    useTool("winkel");
    drag({ 500, 500 }, { 600, 500 });
    moveTo({ 600, 600 });
    press({ 600, 600 });
    EXPECT_EQ(row(7), QStringList({ mensorix::kindAngle, "500", "500", "600", "500" }));
    // Angles run through the full circle in one direction: the arms to (500, 500) and (600, 600)
    // meet at a right angle, and this order of clicks gives 270° rather than 90°.
    EXPECT_EQ(cell(Distance, 8), "270° ");
    // Clicks go on working.
    useTool("strecke");
    segment({ 700, 800 }, { 900, 800 });
    EXPECT_EQ(row(9), QStringList({ mensorix::kindSeparateSegment, "700", "800", "900", "800" }));
    expectNoMessages();
}

TEST_F(Gestures, SettingsAndStatusTextsAreNotCutOff)
{
    // The English interface has the same check in the language tests.
    expectSettingsAndStatusTextsFit(
        *form, { "x=-12345, y=-12345", "Entfernung: 1234567,89012345 µmµmµ", "Winkel: 359,99° " });
}

} // namespace
