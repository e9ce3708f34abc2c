/*
 * Drives the main window with simulated clicks and keys through calibration, three kinds of
 * measurement, saving, copying and closing, then checks what is left behind. The order matters:
 * the reference fixes 300 pixels as 30 µm, and the real lengths expected later follow from that.
 */
#include "app/imagecontrol.h"
#include "tests/app/mainwindowfixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A user's whole session on a micrograph, from a fresh program directory to
// the files the program leaves behind.
TEST_F(MainWindowTest, WholeSessionFromOpeningToShutdown)
{
    auto form = makeWindow();
    child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(false); // start no viewer
    openThroughDialog(*form, testImage("real/coins.bmp"));
    auto* image = child<ImageControl>(*form, "Image1");
    ASSERT_TRUE(image->hasPicture());
    // The pointer is moved to the place before the click, as with a real mouse, so the image has
    // handled the move when the press arrives.
    auto click = [&](QPoint at) {
        QTest::mouseMove(image, at);
        QTest::mouseClick(image, Qt::LeftButton, {}, at);
    };
    auto tool = [&](const char* name) {
        QTest::mouseClick(child<QToolButton>(*form, name), Qt::LeftButton);
    };

    // Reference of 300 pixels stated as 30 µm and stored as a scale.
    click({ 20, 20 });
    click({ 320, 20 });
    auto* calibration = form->findChild<QDialog*>("Form2");
    ASSERT_TRUE(calibration->isVisible());
    auto* length = calibration->findChild<QLineEdit*>("strecke");
    // Typed keys would otherwise be added to a text already in the field.
    length->clear();
    QTest::keyClicks(length, "30");
    calibration->findChild<QLineEdit*>("massstabsname")->setText("Münzen");
    QTest::mouseClick(calibration->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(form->isVisible());

    click({ 50, 100 });
    click({ 150, 100 });
    tool("flaechee");
    // Clicking the last vertex a second time closes the polygon, so it has three corners.
    for (QPoint vertex : { QPoint(200, 150), QPoint(300, 150), QPoint(250, 250), QPoint(250, 250) })
        click(vertex);
    tool("winkel");
    click({ 50, 200 });
    click({ 100, 200 });
    click({ 100, 250 });
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    auto* saveDialog = child<QFileDialog>(*form, "save");
    const QString saved = path("Münzen gemessen");
    // Queued before the click that opens the dialog, because that click does not return until the
    // dialog is done; the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, saveDialog, [saveDialog, saved] {
        // selectFile does not overwrite the file name field while that has the focus.
        if (QWidget* focused = saveDialog->focusWidget())
            focused->clearFocus();
        saveDialog->selectFile(saved);
        // done is protected in QFileDialog but public in QDialog, hence the cast.
        static_cast<QDialog*>(saveDialog)->done(QDialog::Accepted);
    });
    QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton15"), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1); // the clipboard notice
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton5"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());

    const QImage picture(saved + ".bmp");
    ASSERT_EQ(picture.size(), QSize(384, 303));
    // Halfway between the clicks at x = 50 and x = 150.
    EXPECT_EQ(picture.pixel(100, 100), qRgb(0, 0, 0)); // on the segment

    const QString table = QGuiApplication::clipboard()->text();
    // One pixel is 0.1 µm, so 100 pixels give 10. The triangle has 100 * 100 / 2 = 5000 square
    // pixels, and an area scales with the square of the factor: 5000 * 0.01 = 50.
    EXPECT_TRUE(table.startsWith("\tX1\tY1\tX2\tY2\tAbstand\tentspricht [µm]\t\r\n"
                                 "Referenzmessung\t20\t20\t320\t20\t300\t30\t\r\n"
                                 "Separate Strecke\t50\t100\t150\t100\t100\t10\t\r\n"
                                 "Eckige Fläche\t200\t150\t\t\t5000\t50\t\r\n"))
        << table.toStdString();
    // An angle takes two rows, one for each arm, and only the first names the kind. The second
    // starts at the shared corner (100, 200) and carries the result.
    EXPECT_TRUE(
        table.contains("Winkel\t50\t200\t100\t200\t\t\t\r\n\t100\t200\t100\t250\t270° \t\t\r\n"))
        << table.toStdString();

    const QByteArray settings = fileBytes(path("Einstellungen.ini"));
    EXPECT_EQ(settings.count("\r\n"), 14);
    // The file is in Latin-1, where f6 is ö. The literal is split because the following f would be
    // read as another hex digit. The 0 is the box unticked at the start.
    EXPECT_TRUE(settings.contains("Messbilddatei nach speichern \xf6"
                                  "ffnen?\r\n0\r\n"));
    // The whole 384-pixel width spans 30 µm × 384 / 300.
    EXPECT_TRUE(fileBytes(path("Massstaebe.txt")).endsWith("M\xfcnzen\r\n38,4\r\n\xb5m\r\n"));
    EXPECT_FALSE(QFile::exists(path("tmp.bmp")));
}

} // namespace
