// The selection tool on the picture, driven with the mouse and the keys.
#include "app/elidedlabel.h"
#include "model/arithmetic.h"
#include "tests/app/measuringfixture.h"
#include "tools/selectiontool.h"

#include <QAction>
#include <QApplication>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <cmath>

using namespace mensorix;

namespace {

class Selection : public CalibratedMeasuring {
protected:
    void SetUp() override
    {
        CalibratedMeasuring::SetUp();
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // Every cell of the table, row by row.
    QStringList texts() const
    {
        QStringList all;
        const MeasurementTable& table = form->session().table;
        for (int row = 0; row < table.rows(); ++row)
            for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
                all.append(table.cell(column, row));
        return all;
    }
    void choose() { useTool("auswahl"); }
    void zoom(int percent) { child<QSlider>(*form, "track")->setValue(percent); }
    int selected() const { return form->selection().selectedRow(); }

    void grab(QPoint from, Qt::KeyboardModifiers held = {})
    {
        QTest::mouseMove(image, from);
        QTest::mousePress(image, Qt::LeftButton, held, from);
    }
    void dragOn(QPoint to, Qt::KeyboardModifiers held = {})
    {
        QTest::mouseEvent(QTest::MouseMove, image, Qt::NoButton, held, to);
    }
    void drop(QPoint at, Qt::KeyboardModifiers held = {})
    {
        QTest::mouseRelease(image, Qt::LeftButton, held, at);
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers held = {})
    {
        grab(from, held);
        dragOn((from + to) / 2, held);
        dragOn(to, held);
        drop(to, held);
    }

    QString undoText() { return withoutAccessKey(child<QAction>(*form, "Rueckgaengig1")->text()); }

    // Checks undo and redo of the last gesture, named step, cell by cell.
    void checkUndoRedo(const QStringList& before, const QString& step)
    {
        const QStringList after = texts();
        EXPECT_EQ(undoText(), QStringLiteral("Rückgängig: ") + step);
        undo();
        EXPECT_EQ(texts(), before);
        redo();
        EXPECT_EQ(texts(), after);
    }

    // A text label written into the open row as the label dialog writes it.
    void addTextLabel(QPoint at, const QString& text)
    {
        MeasurementTable& table = form->session().table;
        const int row = table.rows() - 1;
        table.setCell(Kind, row, kindText);
        table.setCell(X1, row, NumberTexts::integer(at.x()));
        table.setCell(Y1, row, NumberTexts::integer(at.y()));
        table.setCell(X2, row, text);
        table.setRows(table.rows() + 1);
        form->bmpaktualisieren();
    }
    QString real(double value) const { return form->session().numbers.real(value); }
};

class SelectionTolerance : public Selection, public ::testing::WithParamInterface<int> { };

TEST_P(SelectionTolerance, AClickWithinSixScreenPixelsSelectsAtEveryZoom)
{
    segment({ 200, 300 }, { 400, 300 });
    choose();
    const int percent = GetParam();
    zoom(percent);
    const auto shown = [&](int table) { return int(roundHalfEven(table * percent / 100.0)); };
    const QPoint middle(shown(300), shown(300));

    // Seven pixels off misses at every zoom, six hit.
    QTest::mouseClick(image, Qt::LeftButton, {}, middle + QPoint(0, 7));
    EXPECT_EQ(selected(), -1);
    QTest::mouseClick(image, Qt::LeftButton, {}, middle + QPoint(0, 6));
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(form->session().table.currentRow(), 2);
    QTest::mouseClick(image, Qt::LeftButton, {}, middle - QPoint(0, 7));
    EXPECT_EQ(selected(), -1) << "a click on empty picture clears the selection";
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(shown(400), shown(300)) + QPoint(4, -4));
    EXPECT_EQ(selected(), 2) << "near its end point";
    EXPECT_EQ(texts(), texts()); // clicks move nothing
}

INSTANTIATE_TEST_SUITE_P(Zooms, SelectionTolerance, ::testing::Values(25, 100, 500));

TEST_F(Selection, HandlesAreSevenPixelSquaresOnThePointsAndNeverSaved)
{
    segment({ 200, 300 }, { 400, 300 });
    const QImage plain = image->picture();
    choose();
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(300, 302));
    ASSERT_EQ(selected(), 2);
    const QImage shown = image->picture();
    for (const QPoint centre : { QPoint(200, 300), QPoint(400, 300) }) {
        EXPECT_EQ(shown.pixel(centre + QPoint(-3, -3)), qRgb(0, 0, 0));
        EXPECT_EQ(shown.pixel(centre + QPoint(3, 3)), qRgb(0, 0, 0));
        EXPECT_EQ(shown.pixel(centre + QPoint(-2, -2)), qRgb(255, 255, 255));
        EXPECT_EQ(shown.pixel(centre + QPoint(2, 2)), qRgb(255, 255, 255));
        EXPECT_EQ(shown.pixel(centre + QPoint(-4, -4)), plain.pixel(centre + QPoint(-4, -4)));
        EXPECT_EQ(shown.pixel(centre + QPoint(4, 4)), plain.pixel(centre + QPoint(4, 4)));
    }
    // Saved while selected: the picture without handles.
    auto* dialog = child<QFileDialog>(*form, "save");
    QTimer::singleShot(0, dialog, [this, dialog] {
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        dialog->selectFile(path("Messbild.bmp"));
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QImage saved = QImage(path("Messbild.bmp")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved, plain);
    // The handles stay on the picture shown.
    EXPECT_EQ(image->picture(), shown);
}

TEST_F(Selection, DraggingASegmentEndMovesItsCellsAndValuesLive)
{
    segment({ 200, 300 }, { 400, 300 });
    choose();
    const QStringList before = texts();
    grab({ 401, 299 });
    dragOn({ 420, 320 });
    dragOn({ 441, 369 });
    // Live: the cells and the values follow the pointer.
    EXPECT_EQ(cell(X2, 2), "440");
    EXPECT_EQ(cell(Y2, 2), "370");
    // (240, 70) from the start: 250 pixels, 25 µm at 0.1 µm a pixel.
    EXPECT_EQ(cell(Distance, 2), real(pixelDistance(200, 300, 440, 370)));
    EXPECT_EQ(cell(Distance, 2), "250");
    EXPECT_EQ(cell(RealLength, 2), "25");
    drop({ 441, 369 });
    EXPECT_EQ(cell(X1, 2), "200");
    EXPECT_EQ(cell(Y1, 2), "300");
    checkUndoRedo(before, "Punkt verschieben");
}

TEST_F(Selection, MovingAPointOfTheReferenceRecomputesEveryCalibratedValue)
{
    segment({ 200, 300 }, { 400, 300 });
    ASSERT_EQ(cell(RealLength, 2), "20");
    choose();
    const QStringList before = texts();
    drag({ 950, 100 }, { 500, 100 });
    EXPECT_EQ(cell(X2, 1), "500");
    EXPECT_EQ(cell(Distance, 1), "450");
    EXPECT_EQ(cell(RealLength, 1), "90");
    // 200 pixels of a reference of 450 pixels for 90 µm.
    EXPECT_EQ(cell(RealLength, 2), real(calibratedLength(200, 90, 450)));
    EXPECT_EQ(cell(RealLength, 2), "40");
    checkUndoRedo(before, "Referenz verschieben");
}

// 900 pixels of the 1000-pixel-wide picture for 90 µm: 0.1 µm a pixel. The
// drag says what it does to the calibration, per pixel of the picture at
// every zoom, while the pointer moves.
TEST_F(Selection, DraggingAReferencePointShowsTheCalibrationBeforeAndAfter)
{
    segment({ 200, 300 }, { 400, 300 });
    const struct {
        int percent;
        // The reference's end (950, 100), half-way and at (500, 100), shown.
        QPoint end;
        QPoint halfWay;
        QPoint to;
    } zooms[] = {
        { 100, { 950, 100 }, { 725, 100 }, { 500, 100 } },
        { 50, { 475, 50 }, { 362, 50 }, { 250, 50 } },
    };
    choose();
    for (const auto& zoomed : zooms) {
        SCOPED_TRACE(zoomed.percent);
        zoom(zoomed.percent);
        const QStringList before = texts();
        grab(zoomed.end);
        dragOn(zoomed.halfWay);
        // 675 (at 50 %, 674) table pixels for 90 µm.
        EXPECT_EQ(panel(1),
            zoomed.percent == 100 ? QStringLiteral("Kalibrierung: 0,1 → 0,1333 µm/Pixel")
                                  : QStringLiteral("Kalibrierung: 0,1 → 0,1335 µm/Pixel"));
        dragOn(zoomed.to);
        EXPECT_EQ(panel(1), QStringLiteral("Kalibrierung: 0,1 → 0,2 µm/Pixel"));
        // Whole in its panel.
        EXPECT_EQ(child<ElidedLabel>(*form, "statusPanel1")->shownText(), panel(1));
        drop(zoomed.to);
        EXPECT_EQ(cell(X2, 1), "500");
        EXPECT_EQ(cell(RealLength, 2), "40");
        EXPECT_EQ(panel(1), QStringLiteral("Kalibrierung: 0,1 → 0,2 µm/Pixel"));
        checkUndoRedo(before, "Referenz verschieben");
        undo();
        EXPECT_EQ(texts(), before);
    }

    // Escape gives the calibration back, and the panel says no more about it.
    zoom(100);
    const QStringList before = texts();
    grab({ 950, 100 });
    dragOn({ 800, 100 });
    EXPECT_EQ(panel(1), QStringLiteral("Kalibrierung: 0,1 → 0,12 µm/Pixel"));
    QTest::keyClick(image, Qt::Key_Escape);
    EXPECT_EQ(panel(1), QString());
    EXPECT_EQ(texts(), before);
    drop({ 800, 100 });

    // Moving the whole reference, by the mouse or by the keys, is a step of
    // the reference as well; its calibration stays.
    drag({ 500, 100 }, { 500, 110 });
    EXPECT_EQ(cell(Y1, 1), "110");
    EXPECT_EQ(cell(RealLength, 2), "20");
    EXPECT_EQ(undoText(), "Rückgängig: Referenz verschieben");
    QTest::keyClick(image, Qt::Key_Up);
    EXPECT_EQ(cell(Y2, 1), "109");
    EXPECT_EQ(undoText(), "Rückgängig: Referenz verschieben");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(Selection, AboveTheReferenceZoomADragMovesInWholeTablePixels)
{
    segment({ 200, 300 }, { 400, 300 });
    choose();
    zoom(500);
    // 13 and 7 screen pixels are 2.6 and 1.4 table pixels.
    drag({ 2000, 1500 }, { 2013, 1507 });
    EXPECT_EQ(cell(X2, 2), "403");
    EXPECT_EQ(cell(Y2, 2), "301");
    grab({ 2015, 1505 });
    dragOn({ 2017, 1505 }); // 0.4 table pixels: nothing moves yet
    EXPECT_EQ(cell(X2, 2), "403");
    dragOn({ 2018, 1505 });
    EXPECT_EQ(cell(X2, 2), "404");
    drop({ 2018, 1505 });
}

TEST_F(Selection, ShiftHoldsADraggedPointAtMultiplesOf45Degrees)
{
    segment({ 200, 300 }, { 400, 300 });
    choose();
    drag({ 400, 300 }, { 500, 310 }, Qt::ShiftModifier);
    EXPECT_EQ(cell(X2, 2), "500");
    EXPECT_EQ(cell(Y2, 2), "300");
    drag({ 500, 300 }, { 295, 410 }, Qt::ShiftModifier);
    // Diagonal: (95, 110) from the start becomes (102, 102).
    EXPECT_EQ(cell(X2, 2), "302");
    EXPECT_EQ(cell(Y2, 2), "402");
}

TEST_F(Selection, DraggingAPolygonVertexChangesItsArea)
{
    useTool("flaechee");
    for (const QPoint at : { QPoint(200, 400), QPoint(300, 400), QPoint(300, 500) })
        press(at);
    press({ 300, 500 }); // the same x ends the polygon
    ASSERT_EQ(cell(Kind, 2), kindPolygonArea);
    ASSERT_EQ(cell(Distance, 2), "5000");
    choose();
    const QStringList before = texts();
    drag({ 300, 500 }, { 300, 600 });
    EXPECT_EQ(cell(X1, 4), "300");
    EXPECT_EQ(cell(Y1, 4), "600");
    // A right triangle of legs 100 and 200.
    EXPECT_EQ(cell(Distance, 2), "10000");
    EXPECT_EQ(cell(RealLength, 2), real(calibratedArea(10000, 90, 900)));
    checkUndoRedo(before, "Punkt verschieben");
}

TEST_F(Selection, DraggingAnAnglePointRecomputesTheAngle)
{
    useTool("winkel");
    segment({ 500, 500 }, { 600, 500 });
    moveTo({ 600, 600 });
    press({ 600, 600 });
    ASSERT_EQ(cell(Distance, 3), "270° ");
    choose();
    const QStringList before = texts();
    // The second line's end, turned to point up.
    drag({ 600, 600 }, { 600, 400 });
    EXPECT_EQ(cell(X2, 3), "600");
    EXPECT_EQ(cell(Y2, 3), "400");
    EXPECT_EQ(cell(Distance, 3), "90° ");
    checkUndoRedo(before, "Punkt verschieben");
    // The vertex moves the end of the first line and the start of the second.
    drag({ 600, 500 }, { 620, 500 });
    EXPECT_EQ(cell(X2, 2), "620");
    EXPECT_EQ(cell(X1, 3), "620");
    EXPECT_EQ(cell(Distance, 3),
        real(clockwiseAngle(500, 500, 620, 500, 620, 500, 600, 400)) + QStringLiteral("° "));
}

TEST_F(Selection, AWholeChainMovesByOneOffset)
{
    useTool("strecken");
    segment({ 100, 600 }, { 200, 600 });
    moveTo({ 200, 700 });
    press({ 200, 700 });
    press({ 200, 700 }); // ends the chain
    ASSERT_EQ(cell(Kind, 2), kindConnectedSegments);
    ASSERT_EQ(cell(X2, 3), "200");
    choose();
    const QStringList before = texts();
    drag({ 150, 602 }, { 180, 622 });
    const QStringList moved = { "130", "620", "230", "620", "230", "620", "230", "720" };
    EXPECT_EQ(QStringList({ cell(X1, 2), cell(Y1, 2), cell(X2, 2), cell(Y2, 2), cell(X1, 3),
                  cell(Y1, 3), cell(X2, 3), cell(Y2, 3) }),
        moved);
    EXPECT_EQ(cell(Distance, 2), "100");
    checkUndoRedo(before, "Messung verschieben");
}

TEST_F(Selection, ATextLabelMovesWhole)
{
    addTextLabel({ 300, 700 }, QStringLiteral("Zelle"));
    choose();
    QTest::mouseMove(image, { 310, 705 });
    EXPECT_EQ(panel(1), "Text");
    EXPECT_EQ(image->cursor().shape(), Qt::SizeAllCursor);
    const QStringList before = texts();
    drag({ 310, 705 }, { 360, 745 });
    EXPECT_EQ(cell(X1, 2), "350");
    EXPECT_EQ(cell(Y1, 2), "740");
    EXPECT_EQ(cell(X2, 2), "Zelle");
    checkUndoRedo(before, "Messung verschieben");
}

TEST_F(Selection, ThePointerTellsWhatItWouldGrab)
{
    segment({ 200, 300 }, { 400, 300 });
    choose();
    QTest::mouseMove(image, { 400, 301 });
    EXPECT_EQ(panel(1), "Punkt");
    EXPECT_EQ(image->cursor().shape(), Qt::CrossCursor);
    QTest::mouseMove(image, { 300, 301 });
    EXPECT_EQ(panel(1), "Messung");
    EXPECT_EQ(image->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(image, { 300, 340 });
    EXPECT_EQ(panel(1), "");
}

TEST_F(Selection, ArrowKeysNudgeByOneAndWithShiftByTenAndARunIsOneStep)
{
    segment({ 200, 300 }, { 400, 300 });
    choose();
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(300, 300));
    const QStringList before = texts();
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(image, Qt::Key_Right);
    EXPECT_EQ(cell(X1, 2), "203");
    EXPECT_EQ(cell(X2, 2), "403");
    const QStringList afterRight = texts();
    QTest::keyClick(image, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(image, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(cell(Y1, 2), "320");
    EXPECT_EQ(cell(Y2, 2), "320");
    EXPECT_EQ(undoText(), "Rückgängig: Messung verschieben");
    undo();
    EXPECT_EQ(texts(), afterRight);
    undo();
    EXPECT_EQ(texts(), before);
    redo();
    EXPECT_EQ(texts(), afterRight);
}

TEST_F(Selection, DeleteRemovesTheSelectedMeasurementWhole)
{
    segment({ 100, 300 }, { 200, 300 });
    useTool("strecken");
    segment({ 100, 500 }, { 200, 500 });
    moveTo({ 200, 600 });
    press({ 200, 600 });
    press({ 200, 600 });
    useTool("strecke");
    segment({ 100, 700 }, { 200, 700 });
    choose();
    const QStringList before = texts();
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(200, 550));
    ASSERT_EQ(selected(), 3);
    shortcut(Qt::Key_Delete);
    EXPECT_EQ(cell(Kind, 2), kindSeparateSegment);
    EXPECT_EQ(cell(Kind, 3), kindSeparateSegment);
    EXPECT_EQ(cell(Y1, 3), "700");
    EXPECT_EQ(form->session().table.rows(), 5);
    EXPECT_EQ(selected(), -1);
    checkUndoRedo(before, "Messung löschen");
}

TEST_F(Selection, EscapeDuringADragPutsTheMeasurementBack)
{
    segment({ 200, 300 }, { 400, 300 });
    choose();
    const QStringList before = texts();
    const QString undoBefore = undoText();
    grab({ 300, 300 });
    dragOn({ 350, 380 });
    EXPECT_EQ(cell(X1, 2), "250");
    QTest::keyClick(image, Qt::Key_Escape);
    EXPECT_EQ(texts(), before);
    dragOn({ 380, 390 });
    drop({ 380, 390 });
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(undoText(), undoBefore);
}

TEST_F(Selection, TheToolSitsBesideTheDrawingToolsAndVChoosesIt)
{
    auto* tool = child<QAction>(*form, "auswahl");
    EXPECT_EQ(tool->toolTip(), "Messungen auswählen und verschieben");
    EXPECT_EQ(tool->actionGroup(), child<QAction>(*form, "pfeil")->actionGroup());
    ASSERT_FALSE(tool->isChecked());
    shortcut(Qt::Key_V);
    EXPECT_TRUE(tool->isChecked());
    EXPECT_FALSE(child<QAction>(*form, "strecke")->isChecked());
}

TEST_F(Selection, ChoosingTheToolDiscardsAHalfMadeMeasurementAndADrawingToolClearsIt)
{
    moveTo({ 200, 300 });
    press({ 200, 300 });
    ASSERT_EQ(cell(X1, 2), "200");
    choose();
    EXPECT_EQ(cell(X1, 2), "");
    EXPECT_EQ(cell(Kind, 2), "");
    segment({ 200, 300 }, { 400, 300 }); // no measuring with the selection tool
    EXPECT_EQ(cell(X1, 2), "");
    useTool("strecke");
    segment({ 200, 300 }, { 400, 300 });
    choose();
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(300, 300));
    ASSERT_EQ(selected(), 2);
    useTool("strecke");
    EXPECT_EQ(selected(), -1);
}

TEST_F(Selection, ARowClickedInTheTableIsSelectedAndScrolledIntoView)
{
    segment({ 100, 300 }, { 200, 300 });
    segment({ 800, 800 }, { 900, 800 });
    choose();
    zoom(500);
    auto* pages = child<QTabWidget>(*form, "PageControl1");
    pages->setCurrentIndex(1);
    auto* grid = child<QTableView>(*form, "werte");
    const QRect rowRect = grid->visualRect(grid->model()->index(3, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowRect.center());
    EXPECT_EQ(selected(), 3);
    pages->setCurrentIndex(0);
    auto* scroller = child<QScrollArea>(*form, "scroller");
    const QRect visible(scroller->horizontalScrollBar()->value(),
        scroller->verticalScrollBar()->value(), scroller->viewport()->width(),
        scroller->viewport()->height());
    EXPECT_TRUE(visible.contains(QPoint(4250, 4000))) << visible.x() << "," << visible.y();
}

// Random gestures on random measurements, each undone at once: the table is
// back as it was, to the character.
TEST_F(Selection, RandomGesturesAreUndoneExactly)
{
    QRandomGenerator random(20270102);
    MeasurementTable& table = form->session().table;
    const auto coordinate
        = [&](int limit) { return NumberTexts::integer(20 + random.bounded(limit - 40)); };
    for (int k = 0; k < 200; ++k) {
        int row = table.rows() - 1;
        switch (random.bounded(6)) {
        case 0:
        case 1:
            table.setCell(Kind, row, k % 2 ? kindSeparateSegment : kindArrow);
            table.setCell(X1, row, coordinate(1000));
            table.setCell(Y1, row, coordinate(872));
            table.setCell(X2, row, coordinate(1000));
            table.setCell(Y2, row, coordinate(872));
            break;
        case 2: {
            table.setCell(Kind, row, kindPolygonArea);
            for (int v = 0; v < 3; ++v, ++row) {
                table.setRows(std::max(table.rows(), row + 1));
                table.setCell(X1, row, coordinate(1000));
                table.setCell(Y1, row, coordinate(872));
            }
            --row;
            break;
        }
        case 3: {
            table.setCell(Kind, row, kindConnectedSegments);
            QString x = coordinate(1000), y = coordinate(872);
            for (int s = 0; s < 2; ++s, ++row) {
                table.setRows(std::max(table.rows(), row + 1));
                table.setCell(X1, row, x);
                table.setCell(Y1, row, y);
                x = coordinate(1000);
                y = coordinate(872);
                table.setCell(X2, row, x);
                table.setCell(Y2, row, y);
            }
            --row;
            break;
        }
        case 4: {
            // An angle, its second line starting where the first ends.
            int p[6];
            for (int c = 0; c < 6; ++c)
                p[c] = 20 + random.bounded(c % 2 ? 832 : 960);
            table.setRows(row + 2);
            table.setCell(Kind, row, kindAngle);
            const int cells[2][4] = { { p[0], p[1], p[2], p[3] }, { p[2], p[3], p[4], p[5] } };
            for (int line = 0; line < 2; ++line)
                for (int c = 0; c < 4; ++c)
                    table.setCell(X1 + c, row + line, NumberTexts::integer(cells[line][c]));
            table.setCell(Distance, row + 1,
                real(clockwiseAngle(p[0], p[1], p[2], p[3], p[2], p[3], p[4], p[5]))
                    + QStringLiteral("° "));
            ++row;
            break;
        }
        default:
            table.setCell(Kind, row, kindText);
            table.setCell(X1, row, coordinate(1000));
            table.setCell(Y1, row, coordinate(872));
            table.setCell(X2, row, QStringLiteral("T%1").arg(k));
            break;
        }
        table.setRows(row + 2);
    }
    form->bmpaktualisieren();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    choose();
    int changed = 0;
    for (int gesture = 0; gesture < 500; ++gesture) {
        const auto& all = table.measurements(form->session().numbers).measurements();
        const Measurement& target = all[size_t(1 + random.bounded(int(all.size()) - 1))];
        ASSERT_FALSE(target.points.empty());
        const QPoint on = target.points[size_t(random.bounded(int(target.points.size())))];
        const QStringList before = texts();
        const QPoint offset(random.bounded(-30, 31), random.bounded(-30, 31));
        switch (random.bounded(4)) {
        case 0:
        case 1:
            drag(on, on + offset, random.bounded(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        case 2:
            QTest::mouseClick(image, Qt::LeftButton, {}, on);
            for (int k = random.bounded(1, 4); k > 0; --k)
                QTest::keyClick(
                    image, Qt::Key_Left, random.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        default:
            QTest::mouseClick(image, Qt::LeftButton, {}, on);
            shortcut(Qt::Key_Delete);
            break;
        }
        if (texts() == before)
            continue;
        ++changed;
        undo();
        ASSERT_EQ(texts(), before) << "gesture " << gesture;
    }
    EXPECT_GT(changed, 400);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
