#include "files/jpegcodec.h"
#include "tests/app/measuringfixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontDialog>
#include <QImageReader>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

namespace {

// Each test starts with the reference from (50, 100) to (950, 100) in row 1, set to 90 µm, so 10
// pixels are 1 µm and new measurements begin in row 2.
class Output : public CalibratedMeasuring {
protected:
    // Answers the save dialog with a name and a file type, as a user would.
    void answerSaveDialog(const QString& name, int filter = 0)
    {
        auto* dialog = child<QFileDialog>(*form, "save");
        // The timer fires on the next turn of the event loop, which is the dialog's own loop once
        // it is open. Call this before the click that opens the dialog. Name and filter are
        // captured by value because this function has returned by then.
        QTimer::singleShot(0, dialog, [dialog, name, filter] {
            // The filters are read only now, since the same dialog serves pictures and CSV files
            // with different lists. An index beyond the list yields an empty string.
            dialog->selectNameFilter(dialog->nameFilters().value(filter));
            if (QWidget* focused = dialog->focusWidget())
                focused->clearFocus();
            // QFileDialog does not overwrite its name field while that field has the focus, which
            // is why the focus is cleared first.
            dialog->selectFile(name);
            // done is protected in QFileDialog but public in QDialog, hence the cast; the virtual
            // call still reaches QFileDialog. It skips the checks of accept, so no question about
            // an existing file can block the test.
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
    }
    // Gives null if the form has no such dialog.
    QDialog* labelDialog() const { return form->findChild<QDialog*>("Form3"); }
};

TEST_F(Output, SavedBitmapIsTheDisplayBitmapAndJpegIsBaselineColour)
{
    segment({ 100, 200 }, { 400, 200 });
    answerSaveDialog(path("Messbild"));
    QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QImage display = child<ImageControl>(*form, "Image1")->picture();
    const QImage saved(path("Messbild.bmp"));
    ASSERT_EQ(saved.size(), QSize(1000, 872));
    // QImage compares formats as well as pixels, so the loaded picture is brought to the display's
    // format first.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), display);

    answerSaveDialog(path("probe.jpg"), 1);
    QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton);
    // The typed extension is not doubled.
    const QByteArray bytes = fileBytes(path("probe.jpg"));
    // These byte pairs are the JPEG frame markers. In compressed data a 0xFF byte is followed by a
    // zero, so the pairs do not turn up there by chance.
    EXPECT_TRUE(bytes.contains(QByteArray("\xff\xc0", 2))) << "baseline frame";
    EXPECT_FALSE(bytes.contains(QByteArray("\xff\xc2", 2))) << "no progressive frame";
    const QImage decoded = mensorix::decodeJpeg(path("probe.jpg"));
    ASSERT_EQ(decoded.size(), QSize(1000, 872));
    // The segment is drawn 2 pixels wide in black, the measurement colour.
    EXPECT_LT(qGray(decoded.pixel(250, 200)), 60);
}

TEST_F(Output, FailedRedrawStopsTheSaveWithOneMessage)
{
    segment({ 100, 200 }, { 400, 200 });
    // Redrawing has to read this coordinate as a number and fails on it.
    form->session().table.setCell(mensorix::Y1, 2, QStringLiteral("abc"));
    messages.clear();
    // Were the dialog to open, it would be answered and the picture written.
    answerSaveDialog(path("Messbild"));
    QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].contains("'abc' ist kein gültiger Integerwert"))
        << messages[0].toStdString();
    // Both names are checked, since the file could have been written with or without the added
    // extension.
    EXPECT_FALSE(QFile::exists(path("Messbild.bmp")));
    EXPECT_FALSE(QFile::exists(path("Messbild")));
}

TEST_F(Output, TableGoesToTheClipboardWithAMessageFromTheButtonOnly)
{
    segment({ 100, 200 }, { 400, 600 });
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton15"), Qt::LeftButton);
    // Each of the seven cells is followed by a tab, the last one too, and the blank row at the end
    // of the table is exported as seven tabs.
    const QString expected = QStringLiteral("\tX1\tY1\tX2\tY2\tAbstand\tentspricht [µm]\t\r\n"
                                            "Referenzmessung\t50\t100\t950\t100\t900\t90\t\r\n"
                                            "Separate Strecke\t100\t200\t400\t600\t500\t50\t\r\n"
                                            "\t\t\t\t\t\t\t\r\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(
        messages[0].startsWith("Die Messwertetabelle wurde in die Zwischenablage exportiert"));

    // Emptying the clipboard first proves that the menu entry copies by itself. It does so
    // silently: the message count stays at 1.
    QGuiApplication::clipboard()->clear();
    form->findChild<QAction*>("TabelleinZwischenablagekopieren1")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(Output, CsvExportWritesOneLinePerMeasurementWithItsUnit)
{
    segment({ 100, 200 }, { 400, 600 });
    useTool("winkel");
    segment({ 500, 300 }, { 600, 300 });
    moveTo({ 600, 400 });
    press({ 600, 400 });
    useTool("flaechee");
    for (QPoint vertex :
        { QPoint(700, 100), QPoint(900, 100), QPoint(800, 300), QPoint(800, 300) }) {
        moveTo(vertex);
        press(vertex);
    }

    auto* entry = form->findChild<QAction*>("CSVexport1");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "Messwerte e&xportieren (CSV) ...");
    EXPECT_TRUE(child<QMenu>(*form, "Datei1")->actions().contains(entry));
    auto* dialog = child<QFileDialog>(*form, "save");
    QStringList filters;
    QString proposed;
    QTimer::singleShot(0, dialog, [&] {
        filters = dialog->nameFilters();
        proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        dialog->selectFile(path("Werte"));
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    entry->trigger();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(filters, QStringList({ "CSV-Dateien (*.csv)" }));
    // Named after the image, so that the next image's export is another file.
    EXPECT_EQ(proposed, "hubble_deep_field_Messwerte.csv");
    // The window's locale is German: semicolons and decimal commas.
    EXPECT_EQ(fileBytes(path("Werte.csv")),
        QByteArray("\xEF\xBB\xBF"
                   "Nr.;Art;Wert;Einheit;Wert in Pixeln;Punkte;Text\r\n"
                   "0;Referenzmessung;90;\xC2\xB5m;900;(50|100) (950|100);\r\n"
                   "1;Separate Strecke;50;\xC2\xB5m;500;(100|200) (400|600);\r\n"
                   "2;Winkel;270;\xC2\xB0;;(500|300) (600|300) (600|400);\r\n"
                   "3;Eckige Fl\xC3\xA4"
                   "che;200;\xC2\xB5m\xC2\xB2;20000;"
                   "(700|100) (900|100) (800|300);\r\n"));
}

TEST_F(Output, CsvExportOfAnUnreadableTableGivesOneMessageAndNoFile)
{
    segment({ 100, 200 }, { 400, 200 });
    form->session().table.setCell(mensorix::X2, 2, QStringLiteral("abc"));
    messages.clear();
    // Were the dialog to open, it would be answered and the file written.
    answerSaveDialog(path("Werte.csv"));
    form->findChild<QAction*>("CSVexport1")->trigger();
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].contains("'abc'")) << messages[0].toStdString();
    EXPECT_FALSE(QFile::exists(path("Werte.csv")));
}

// A fresh window has no image, while the one from the fixture does.
TEST_F(Output, CsvExportNeedsAnImage)
{
    auto fresh = makeWindow();
    EXPECT_FALSE(fresh->findChild<QAction*>("CSVexport1")->isEnabled());
    EXPECT_TRUE(form->findChild<QAction*>("CSVexport1")->isEnabled());
}

TEST_F(Output, QuotientReportWithoutMeasurementsWritesNothing)
{
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton13"), Qt::LeftButton);
    // The reference is in the table already, but it does not count as a measurement here.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Es liegen keine Messungen vor.");
}

TEST_F(Output, QuotientReportOfALengthAndAWidth)
{
    segment({ 100, 200 }, { 400, 200 }); // 30 µm
    segment({ 100, 300 }, { 200, 300 }); // 10 µm
    answerSaveDialog(path("bericht.txt"));
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton13"), Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QByteArray report = fileBytes(path("bericht.txt"));
    // The line holds both lengths, their quotient 30 / 10 = 3 and that quotient times 100.
    EXPECT_TRUE(report.contains("30\t10\t3\t300\r\n")) << report.toStdString();
}

TEST_F(Output, MarkedRowIsDeletedAndTheRowsBelowMoveUp)
{
    segment({ 100, 200 }, { 200, 200 }); // A, row 2
    segment({ 100, 300 }, { 300, 300 }); // B, row 3
    segment({ 100, 400 }, { 400, 400 }); // C, row 4
    auto* grid = child<QTableView>(*form, "werte");
    // The table's tab has to be in front before its cells can be located and clicked.
    child<QTabWidget>(*form, "PageControl1")->setCurrentIndex(1);
    // Model rows equal table rows, with the headings as row 0. The rectangle is in viewport
    // coordinates, so the click goes to the viewport and not to the grid.
    const QRect cellB = grid->visualRect(grid->model()->index(3, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellB.center());
    EXPECT_EQ(child<QLabel>(*form, "zuloeschendermesswert")->text(), "3");
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton10"), Qt::LeftButton);
    // Left are headings, reference, A, C and the blank row. C has moved up from row 4 to row 3.
    EXPECT_EQ(form->session().table.rows(), 5);
    EXPECT_EQ(
        QStringList({ cell(3, 2), cell(3, 3), cell(1, 4) }), QStringList({ "200", "400", "" }));

    // On the image tab every further press removes the last measurement.
    child<QTabWidget>(*form, "PageControl1")->setCurrentIndex(0);
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton10"), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton10"), Qt::LeftButton);
    // C and then A are gone; the reference in row 1 keeps its 90 µm.
    EXPECT_EQ(form->session().table.rows(), 3);
    EXPECT_EQ(cell(0, 2), "");
    EXPECT_EQ(cell(6, 1), "90");
}

TEST_F(Output, TextLabelIsDrawnStoredAndProposedAsFileName)
{
    useTool("texteinfuegen");
    press({ 100, 50 });
    QDialog* dialog = labelDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLineEdit*>("abstandlinks")->text(), "100");
    // The label's top is proposed 4 pixels above the pressed point: 50 - 4 = 46.
    EXPECT_EQ(dialog->findChild<QLineEdit*>("abstandoben")->text(), "46");
    dialog->findChild<QPlainTextEdit*>("RichEdit1")->setPlainText("Probe/7\nZeile 2");
    QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(dialog->isVisible());
    const int row = form->session().table.rows() - 2;
    EXPECT_EQ(QStringList({ cell(0, row), cell(1, row), cell(2, row), cell(3, row) }),
        QStringList({ "Text", "100", "46", "Probe/7\r\nZeile 2" }));

    // The lines stand 13 pixels apart for the 8-point font, on white.
    auto darkIn = [&](int top) {
        // Looks for a dark pixel in a strip 40 wide and 11 high. That is less than the line
        // spacing of 13, so the strips 46 to 56 and 59 to 69 do not overlap and each proves its
        // own line.
        const QImage shown = image->picture();
        for (int y = top; y < top + 11; ++y)
            for (int x = 100; x < 140; ++x)
                if (qGray(shown.pixel(x, y)) < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE(darkIn(46));
    EXPECT_TRUE(darkIn(59));

    auto* saveDialog = child<QFileDialog>(*form, "save");
    QString proposed;
    QTimer::singleShot(0, saveDialog, [&] {
        proposed = QFileInfo(saveDialog->selectedFiles().value(0)).fileName();
        // Only the proposal matters here, so the dialog is cancelled. The slash and the line
        // break, stored as CR LF, each become one underscore.
        saveDialog->reject();
    });
    QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton);
    // The dialog gives the name with the extension of the chosen type.
    EXPECT_EQ(proposed, "Probe_7_Zeile 2.bmp");
}

TEST_F(Output, TextLabelWithUnreadablePositionWritesNothing)
{
    useTool("texteinfuegen");
    press({ 100, 50 });
    QDialog* dialog = labelDialog();
    // Counted before the button is clicked, so that a row added despite the error would show.
    const int rows = form->session().table.rows();
    dialog->findChild<QLineEdit*>("abstandoben")->setText("4x");
    QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("4x"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(form->session().table.rows(), rows);

    // "links unten": two lines of a 10-point font end 30 pixels above the lower edge.
    QFont font = form->findChild<QFontDialog*>("textschrift")->currentFont();
    font.setPointSize(10);
    form->findChild<QFontDialog*>("textschrift")->setCurrentFont(font);
    dialog->findChild<QPlainTextEdit*>("RichEdit1")->setPlainText("a\nb");
    // The font and the text must be set before this click, because the proposed position follows
    // from both: 872 - 30 - 2 × 15 = 812.
    QTest::mouseClick(dialog->findChild<QPushButton*>("SpeedButton3"), Qt::LeftButton);
    EXPECT_EQ(
        dialog->findChild<QLineEdit*>("abstandoben")->text(), QString::number(872 - 30 - 2 * 15));
}

TEST_F(Output, BatchRunStampsEveryListedImage)
{
    const QImage wide(900, 300, QImage::Format_RGB32);
    QImage picture = wide;
    picture.fill(Qt::gray);
    picture.save(path("a.bmp"), "BMP");
    picture.scaled(450, 200).save(path("b.bmp"), "BMP");

    auto* dialog = child<QFileDialog>(*form, "open");
    QTimer::singleShot(0, dialog, [dialog, this] {
        // The directory comes first, as the names typed below are relative to it.
        dialog->setDirectory(dir.path());
        // Typed as a user picks several files.
        dialog->findChild<QLineEdit*>("fileNameEdit")
            ->setText(QStringLiteral("\"a.bmp\" \"b.bmp\""));
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    QMetaObject::invokeMethod(form.get(), "Button1Click");
    auto* list = child<QListWidget>(*form, "batchliste");
    ASSERT_EQ(list->count(), 2);

    // The scale is put into the session and into the list by hand, under the same name, and then
    // selected.
    form->session().scales.append("Batch", "90", "µm");
    auto* scales = child<QListWidget>(*form, "massstabsliste");
    scales->addItem("Batch");
    scales->setCurrentItem(scales->item(scales->count() - 1));
    child<QLineEdit>(*form, "massstab")->setText("10");
    QMetaObject::invokeMethod(form.get(), "Button2Click");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QImage first(path("tmp0.bmp"));
    ASSERT_EQ(first.size(), QSize(900, 300));
    // A stored scale gives the width of the whole picture. Here 90 µm over 900 pixels makes the 10
    // µm bar 100 pixels long, from x = 750 to 850, with the same margins of 50 and 30 pixels as on
    // screen.
    EXPECT_EQ(first.pixel(850, 270), qRgb(0, 0, 0));
    EXPECT_EQ(first.pixel(750, 270), qRgb(0, 0, 0));
    const QImage second(path("tmp1.bmp"));
    ASSERT_EQ(second.size(), QSize(450, 200));
    // The same 90 µm over 450 pixels make 0.2 µm per pixel, so the bar is 50 pixels long and
    // starts at 350.
    EXPECT_EQ(second.pixel(400 - 50, 170), qRgb(0, 0, 0));
}

} // namespace
