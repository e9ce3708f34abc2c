/*
 * Drives the measuring tools of the main window with simulated mouse and keyboard input and checks
 * what arrives in the value table, the status bar, the picture and the files written at shutdown.
 * A test usually draws a reference first, answers the calibration dialog that this opens, and then
 * works at the scale so found. Results are read back with cell(column, row), where row 0 holds the
 * headings, row 1 the reference, and later measurements follow in drawing order. Row numbers
 * therefore depend on the earlier presses of the same test.
 */
#include "app/imagecontrol.h"
#include "model/measurementkind.h"
#include "render/canvas.h"
#include "tests/app/measuringfixture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>

namespace {

// The tools run one after another in the same window, so a tool that wrote one row too many would
// shift the checks after it. The reference of 900 pixels set to 90 µm gives the 0.1 µm per pixel
// used throughout.
TEST_F(Measuring, CalibratedMeasurementsOfEveryKindFillTheTable)
{
    measureReference({ 50, 100 }, { 950, 100 });
    confirmCalibration("90", "µm", QString());
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(calibrationDialog->isVisible());
    EXPECT_EQ(cell(mensorix::Distance, 1), "900");
    EXPECT_EQ(cell(mensorix::RealLength, 1), "90");
    EXPECT_EQ(cell(mensorix::RealLength, 0), "entspricht [µm]");

    // Separate segment of 500 pixels: 50 µm, also in the status bar while drawing.
    moveTo({ 100, 200 });
    press({ 100, 200 });
    moveTo({ 400, 600 });
    EXPECT_EQ(panel(0), "x=400, y=600");
    EXPECT_EQ(panel(1), "Entfernung: 50 µm");
    press({ 400, 600 });
    EXPECT_EQ(panel(1), "");
    // The legs are 300 and 400 pixels, hence 500 in column 5 and 500 × 0.1 = 50 in column 6.
    EXPECT_EQ(QStringList({ cell(0, 2), cell(5, 2), cell(6, 2) }),
        QStringList({ "Separate Strecke", "500", "50" }));

    useTool("winkel");
    segment({ 500, 300 }, { 600, 300 });
    moveTo({ 600, 400 });
    // The second point is the vertex. Clockwise from the arm pointing left to the arm pointing
    // down is three quarters of a turn, so 270 and not 90.
    EXPECT_EQ(panel(2), "Winkel: 270° ");
    press({ 600, 400 });
    EXPECT_EQ(cell(0, 3), "Winkel");
    // An angle takes two rows, and its value stands in the second.
    EXPECT_EQ(cell(mensorix::Distance, 4), "270° ");

    useTool("flaechee");
    // The polygon takes one row per corner, rows 5 to 7. Pressing the last corner again closes it
    // without adding a row, so row 8 stays blank.
    for (QPoint vertex :
        { QPoint(700, 100), QPoint(900, 100), QPoint(800, 300), QPoint(800, 300) }) {
        moveTo(vertex);
        press(vertex);
    }
    EXPECT_EQ(cell(0, 5), "Eckige Fläche");
    EXPECT_EQ(QStringList({ cell(1, 7), cell(2, 7) }), QStringList({ "800", "300" }));
    EXPECT_EQ(cell(1, 8), "");

    useTool("strecken");
    segment({ 100, 400 }, { 200, 400 });
    moveTo({ 200, 500 });
    press({ 200, 500 });
    press({ 200, 500 }); // the second click of a double click ends the chain
    EXPECT_EQ(cell(0, 8), "Verbundstrecke");
    // Each link of the chain has a row of its own: 100 pixels, 10 µm.
    EXPECT_EQ(QStringList({ cell(6, 8), cell(6, 9) }), QStringList({ "10", "10" }));
    EXPECT_EQ(cell(1, 10), "");

    useTool("flaecher");
    moveTo({ 300, 650 });
    // This outline is drawn with the button held down; the press and the two moves give the points
    // in rows 10 to 12.
    QTest::mousePress(image, Qt::LeftButton, {}, { 300, 650 });
    QTest::mouseMove(image, { 350, 650 });
    QTest::mouseMove(image, { 350, 700 });
    QTest::mouseRelease(image, Qt::LeftButton, {}, { 350, 700 });
    EXPECT_EQ(cell(0, 10), "Runde Fläche");
    EXPECT_EQ(QStringList({ cell(1, 12), cell(2, 12) }), QStringList({ "350", "700" }));

    useTool("pfeil");
    segment({ 600, 700 }, { 700, 700 });
    // The table ends in a blank row, so the last measurement stands at rows() - 2. Counting from
    // the end keeps this check independent of how many points the freehand outline left.
    const int arrowRow = form->session().table.rows() - 2;
    EXPECT_EQ(
        QStringList({ cell(0, arrowRow), cell(3, arrowRow) }), QStringList({ "Pfeil", "700" }));
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // The area of the triangle is 20000 table pixels, 200 µm² at 0.1 µm per pixel;
    // its label stands 20 pixels left of the bounding box's centre on a white background.
    const QImage shown = image->picture();
    // The corners span x from 700 to 900 and y from 100 to 300, which puts the centre at (800,
    // 200).
    const QPoint labelAnchor(800 - 20, 200);
    const QString label = QStringLiteral(" 200 µm² ");
    mensorix::CanvasState state;
    // Measuring text takes a canvas and a canvas takes an image, so a single pixel serves until
    // the label's size is known. Both canvases use the same state.
    QImage expected(1, 1, QImage::Format_RGB32);
    const QSize labelSize = mensorix::Canvas(expected, state).textExtent(label);
    expected = mensorix::createBitmap(labelSize);
    expected.fill(Qt::white);
    {
        mensorix::Canvas canvas(expected, state);
        canvas.textOut(0, 0, label);
    }
    EXPECT_EQ(shown.copy(QRect(labelAnchor, labelSize)), expected);
    // The arrow is red.
    EXPECT_EQ(shown.pixel(650, 700), qRgb(255, 0, 0));
}

// The list is ordered without regard to case, so the new scale lands third, while the file has it
// last. The settings store its row in the list, counted from 0, hence the 2.
TEST_F(Measuring, StoredCalibrationIsListedSelectedAndWrittenAtShutdown)
{
    measureReference({ 50, 100 }, { 950, 100 });
    confirmCalibration("90", "µm", "Hubble 90");
    auto* list = child<QListWidget>(*form, "massstabsliste");
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), "Hubble 90");
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->item(i)->text());
    EXPECT_EQ(entries,
        QStringList(
            { "abc", "ashgö", "Hubble 90", "jkdghlk", "Messung durchführen ...", "ttttttt" }));
    form->close();
    // The whole 1000-pixel width spans 90 µm × 1000 / 900.
    EXPECT_TRUE(fileBytes(path("Massstaebe.txt")).endsWith("Hubble 90\r\n100\r\n\xb5m\r\n"));
    EXPECT_TRUE(fileBytes(path("Einstellungen.ini")).contains("Massstab\r\n2\r\n"));
}

TEST_F(Measuring, CalibrationDialogRefusesWhatCannotCalibrate)
{
    measureReference({ 50, 100 }, { 950, 100 });
    // Typed keys are filtered: letters cannot be typed.
    QLineEdit* length = dialogField("strecke");
    length->clear();
    QTest::keyClicks(length, "1.5x");
    EXPECT_EQ(length->text(), "1.5");
    // Pasted text is not filtered, so OK checks it.
    confirmCalibration("1,2,3", "µm", "kaputt");
    // One message, and the dialog stays open for another try; neither the table nor the stored
    // scales have taken anything over.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(calibrationDialog->isVisible());
    EXPECT_EQ(cell(mensorix::RealLength, 1), "");
    EXPECT_EQ(form->session().scales.names().count("kaputt"), 0);
}

TEST_F(Measuring, ClosingTheCalibrationDialogDiscardsTheHalfMadeReference)
{
    measureReference({ 50, 100 }, { 950, 100 });
    calibrationDialog->close();
    EXPECT_TRUE(form->isVisible());
    // Row 1 has to be blank again, because the next press is expected to put its X there and not
    // in a later row.
    EXPECT_EQ(cell(mensorix::X1, 1), "");
    EXPECT_EQ(cell(mensorix::X2, 1), "");
    // The next press starts a new reference.
    moveTo({ 10, 10 });
    press({ 10, 10 });
    EXPECT_EQ(cell(mensorix::X1, 1), "10");
}

// With both ends on the same pixel there is no distance to divide by, so no scale can follow from
// it. The detour to x = 60 makes the pointer really move between the presses.
TEST_F(Measuring, ZeroLengthReferenceIsRefused)
{
    moveTo({ 50, 100 });
    press({ 50, 100 });
    moveTo({ 60, 100 });
    moveTo({ 50, 100 });
    press({ 50, 100 });
    ASSERT_TRUE(calibrationDialog->isVisible());
    confirmCalibration("10", "mm", "null");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("0 Pixel"));
    EXPECT_TRUE(calibrationDialog->isVisible());
    EXPECT_EQ(form->session().scales.names().count("null"), 0);
}

TEST_F(Measuring, StoredScaleIsRemovedFromListAndFileButNotTheNewReferenceEntry)
{
    auto* list = child<QListWidget>(*form, "massstabsliste");
    auto* remove = child<QPushButton>(*form, "massstabloeschen");
    list->setCurrentItem(
        list->findItems(mensorix::kNewReferenceEntry, Qt::MatchExactly).constFirst());
    // This click asks nothing: the questions compared further down are just the two about the
    // other entry.
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(list->count(), 5);

    list->setCurrentItem(list->findItems("jkdghlk", Qt::MatchExactly).constFirst());
    // The answers are used in order: No keeps the scale, then Yes removes it on the second click.
    answers = { QMessageBox::No, QMessageBox::Yes };
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(form->session().scales.names().count("jkdghlk"), 1);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList(2, QStringLiteral("Maßstab „jkdghlk“ löschen?")));
    EXPECT_EQ(list->count(), 4);
    EXPECT_TRUE(list->findItems("jkdghlk", Qt::MatchExactly).isEmpty());
    // Once the selected scale is gone no row is selected, and the settings store that as -1.
    EXPECT_EQ(list->currentRow(), -1);
    form->close();
    EXPECT_FALSE(fileBytes(path("Massstaebe.txt")).contains("jkdghlk"));
    EXPECT_TRUE(fileBytes(path("Einstellungen.ini")).contains("Massstab\r\n-1\r\n"));
}

TEST_F(Measuring, ScaleBarLengthTakesNumbersOnlyAndAnEmptyFieldBecomesZeroOnLeaving)
{
    measureReference({ 50, 100 }, { 950, 100 });
    confirmCalibration("90", "µm", QString());
    auto* length = child<QLineEdit>(*form, "massstab");
    length->selectAll();
    // Of these six keys only 1 and 0 get through the filter.
    QTest::keyClicks(length, "1a0 µm");
    EXPECT_EQ(length->text(), "10");
    // 10 µm at 0.1 µm per pixel: a bar of 100 pixels ending 50 pixels from the right edge.
    const QImage withBar = image->picture();
    const int bottom = withBar.height() - 30;
    EXPECT_EQ(withBar.pixel(withBar.width() - 50, bottom), qRgb(0, 0, 0));
    EXPECT_EQ(withBar.pixel(withBar.width() - 150, bottom), qRgb(0, 0, 0));

    QTest::keyClick(length, Qt::Key_Backspace);
    QTest::keyClick(length, Qt::Key_Backspace);
    EXPECT_EQ(length->text(), "");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Leaving the field.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    // Sending the event straight to the field makes the check independent of which window really
    // has the focus.
    QApplication::sendEvent(length, &leave);
    EXPECT_EQ(length->text(), "0");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// The status bar names the picture's own pixel under the pointer, whatever the zoom.
TEST_F(Measuring, StatusPositionIsThePicturesOwnPixelAtAnyZoom)
{
    // The expected values fit a mapping of the centre of the pointer's pixel, cut to a whole
    // number: at 50% (101 + 0.5) × 100 / 50 = 203, at 200% 101.5 / 2 = 50.75 gives 50, and at 22%
    // 10.5 × 100 / 22 = 47.7 gives 47. Mapping the pixel's left edge would give 202 and 45
    // instead.
    const struct {
        int zoom;
        QPoint pointer;
        const char* shown;
    } cases[] = {
        { 100, { 101, 51 }, "x=101, y=51" },
        { 50, { 101, 51 }, "x=203, y=103" },
        { 200, { 101, 51 }, "x=50, y=25" },
        { 22, { 10, 10 }, "x=47, y=47" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        child<QSlider>(*form, "track")->setValue(c.zoom);
        // The first three cases share one pointer position, so without this detour there might be
        // no movement after the zoom change to refresh the panel.
        moveTo(c.pointer + QPoint(1, 1));
        moveTo(c.pointer);
        EXPECT_EQ(panel(0), c.shown);
    }
}

} // namespace
