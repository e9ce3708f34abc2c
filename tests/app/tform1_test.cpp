#include "app/elidedlabel.h"
#include "tests/app/mainwindowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Windows-1252 bytes, lines ended by CR LF, as the program writes them.
QByteArray settingsBytes(
    const char* showReference, const char* lineWidth, const char* scaleIndex, const char* colour)
{
    return QByteArray("Referenzstrecke anzeigen?\r\n") + showReference + "\r\nLinienst\xe4rke:\r\n"
        + lineWidth
        + "\r\nSchrift wei\xdf unterlegen?\r\n0\r\n"
          "Messbilddatei nach speichern \xf6"
          "ffnen?\r\n1\r\n"
          "Messwertdatei nach speichern anzeigen?\r\n0\r\n"
          "Massstab\r\n"
        + scaleIndex + "\r\nStandardfarbe\r\n" + colour + "\r\n";
}

// Three lines per scale: name, width of the whole picture with a decimal comma, and unit. The
// names are deliberately not in alphabetical order here, so a run that wrote them back sorted
// would be noticed.
const QByteArray kScaleBytes = "Objektiv 10x\r\n1234,5\r\n\xb5m\r\nLupe\r\n12\r\nmm\r\n"
                               "\xe4hre\r\n0,25\r\n\xb5m\r\n";

TEST_F(MainWindowTest, StartsWithTitleCaptionsAndSize)
{
    auto form = makeWindow();
    EXPECT_EQ(form->windowTitle(), "Talbreks Mensorix 0.9.2");
    EXPECT_EQ(form->size(), QSize(935, 768));

    auto* pages = child<QTabWidget>(*form, "PageControl1");
    ASSERT_EQ(pages->count(), 4);
    EXPECT_EQ(pages->tabText(0), "Messbild" + QString(29, ' '));
    EXPECT_EQ(pages->tabText(1), "Messwerte" + QString(30, ' '));
    EXPECT_EQ(pages->tabText(2), "Einstellungen" + QString(26, ' '));
    EXPECT_EQ(pages->tabText(3), "Maßstabsbalken im  Batch-Betrieb");
    EXPECT_EQ(pages->currentWidget()->objectName(), "TabSheet1");
    // The batch page stays disabled at first.
    EXPECT_FALSE(child<QWidget>(*form, "TabSheet4")->isEnabled());
    // The resizing test further down counts from this width.
    EXPECT_EQ(pages->width(), 756);

    EXPECT_EQ(child<QGroupBox>(*form, "GroupBox1")->title(), "Zoom [100%]");
    EXPECT_EQ(child<QGroupBox>(*form, "GroupBox5")->title(), "Maßstabsbalken  []");
    EXPECT_EQ(child<QGroupBox>(*form, "GroupBox6")->title(), "Maßstäbe");
    EXPECT_EQ(child<QGroupBox>(*form, "GroupBox2")->title(), "Linienstärke (2 Punkt)");
    EXPECT_EQ(child<QLineEdit>(*form, "massstab")->text(), "0");
    EXPECT_EQ(child<QPushButton>(*form, "massstabloeschen")->text(), "Messung löschen");
    auto* zoom = child<QSlider>(*form, "track");
    EXPECT_EQ(zoom->minimum(), 1);
    EXPECT_EQ(zoom->maximum(), 500);
    EXPECT_EQ(zoom->value(), 100);
    EXPECT_EQ(child<QLabel>(*form, "xgroessebeireferenz")->text(), "0");
    // Until a table row is marked, this label shows its own object name.
    EXPECT_EQ(child<QLabel>(*form, "zuloeschendermesswert")->text(), "zuloeschendermesswert");

    // Without a settings file all four boxes start checked.
    const std::pair<const char*, const char*> boxes[] = {
        { "Referenzstreckeanzeigen", "Referenzstrecke anzeigen" },
        { "schriftweissunterlegen", "Beschriftung weiß unterlegen" },
        { "Messbilddateioeffnen", "Messbilddatei nach speichern öffnen" },
        { "Messwertdateioeffnen", "Exportdatei der Messwerte nach speichern öffnen" },
    };
    for (const auto& [name, caption] : boxes) {
        auto* box = child<QCheckBox>(*form, name);
        EXPECT_EQ(box->text(), QString::fromUtf8(caption));
        EXPECT_TRUE(box->isChecked()) << name;
    }

    QList<int> panelWidths;
    // The status bar holds further labels, so the panels are picked by the start of their object
    // names.
    for (QLabel* panel : child<QStatusBar>(*form, "status")->findChildren<QLabel*>()) {
        // The three panels the pointer fills; the stored scale in force has a field of its own.
        if (panel->objectName().startsWith("statusPanel"))
            panelWidths.append(panel->width());
    }
    // At least as wide as users know them; wider where the longest texts need it.
    ASSERT_EQ(panelWidths.size(), 3);
    EXPECT_EQ(panelWidths[0], 200);
    EXPECT_GE(panelWidths[1], 200);
    EXPECT_GE(panelWidths[2], 50);
}

// However long the name of the scale in force, the window keeps its width:
// the status bar shows the text cut short, and whole as its tool tip.
TEST_F(MainWindowTest, ALongStatusTextNeverWidensTheWindow)
{
    const QString name = QStringLiteral("Objektiv 40x an der Kamera im Labor <b>2</b> ")
        + QString(300, QLatin1Char('x'));
    putFile(path("Massstaebe.txt"), name.toLatin1() + "\r\n1234,5\r\n\xb5m\r\n");
    auto form = makeWindow();
    ASSERT_EQ(form->width(), 935);
    openThroughDialog(*form, testImage("real/hubble_deep_field.jpg"));
    auto* scales = child<QListWidget>(*form, "massstabsliste");
    const QList<QListWidgetItem*> found = scales->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(
        scales->viewport(), Qt::LeftButton, {}, scales->visualItemRect(found[0]).center());
    auto* info = child<QLabel>(*form, "massstabinfo");
    ASSERT_TRUE(info->text().contains(name)) << info->text().toStdString();
    // The layouts have settled once the label shows its tool tip.
    ASSERT_TRUE(QTest::qWaitFor([&] { return info->toolTip() == info->text(); }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->width(), 935);
    EXPECT_EQ(form->size(), QSize(935, 768));
    auto* status = child<QStatusBar>(*form, "status");
    EXPECT_LE(info->geometry().right(), status->contentsRect().right());
    // Cut short where the room ends, markup shown as typed.
    const QString shown = static_cast<ElidedLabel*>(info)->shownText();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\u2026"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("<b>2</b>"))) << shown.toStdString();
    EXPECT_LE(info->fontMetrics().horizontalAdvance(shown), info->contentsRect().width());

    // A text that fits shows whole, without a tool tip.
    form->resize(1400, 768);
    info->setText(QStringLiteral("Maßstab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return info->toolTip().isEmpty(); }));
    EXPECT_EQ(static_cast<ElidedLabel*>(info)->shownText(), QStringLiteral("Maßstab"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(MainWindowTest, ToolBarButtonsHaveHintsAndInitialEnabling)
{
    auto form = makeWindow();
    struct Button {
        const char* name;
        const char* hint;
        bool enabled;
        bool visible;
    };
    const Button buttons[] = {
        { "ansicht100vh", "Ansicht 100%", false, true },
        { "ansichtseitenbreite", "Ansicht Seitenbreite", false, true },
        { "strecke", "Ausmessen von separaten Strecken", true, true },
        { "strecken", "Ausmessen von zusammenhängenden Strecken", true, true },
        { "flaechee", "Ausmessen von eckigen Flächen", true, true },
        { "flaecher", "Ausmessen von runden Flächen", true, true },
        { "winkel", "Winkel zwischen zwei Geraden messen (im Uhrzeigersinn!)", true, true },
        { "texteinfuegen", "Text einfügen", false, true },
        { "pfeil", "Pfeil einzeichnen", true, true },
        { "ToolButton2", "Farbe der Messlinien", true, true },
        { "ToolButton7", "Längenmessungen speichern (txt)", false, false },
        { "ToolButton13", "Längen-Breiten-Quotient errechnen und speichern (txt)", false, true },
        { "ToolButton15", "Messwerttabelle in Zwischenablage kopieren", false, true },
        { "ToolButton10", "Markierte Messung löschen", false, true },
        { "ToolButton5", "Programm beenden", true, true },
    };
    for (const Button& expected : buttons) {
        SCOPED_TRACE(expected.name);
        auto* button = child<QToolButton>(*form, expected.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(expected.hint));
        EXPECT_EQ(button->isEnabled(), expected.enabled);
        EXPECT_EQ(button->isVisible(), expected.visible);
        EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_TRUE(child<QToolButton>(*form, "oeffnen")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(*form, "speichern2")->isEnabled());
    EXPECT_FALSE(child<QAction>(*form, "Speichern1")->isEnabled());
    EXPECT_EQ(child<QAction>(*form, "ffnen1")->text(), "&Oeffnen");
    EXPECT_EQ(child<QAction>(*form, "Beenden1")->text(), "&Beenden");
    EXPECT_FALSE(child<QAction>(*form, "MailanAutor1")->isVisible());
    EXPECT_FALSE(child<QMenu>(*form, "Einstellungen1")->menuAction()->isVisible());
    EXPECT_EQ(child<QAction>(*form, "TabelleinZwischenablagekopieren1")->text(),
        "&Tabelle in Zwischenablage kopieren");
}

TEST_F(MainWindowTest, MeasuringToolsFormOneExclusiveGroup)
{
    auto form = makeWindow();
    const char* tools[] = { "strecke", "strecken", "flaechee", "flaecher", "winkel", "pfeil" };
    // Lists every tool that is down, not just the first, so that two pressed at once would be
    // seen.
    auto downTools = [&] {
        QStringList down;
        for (const char* name : tools)
            if (child<QToolButton>(*form, name)->isChecked())
                down.append(QString::fromUtf8(name));
        return down;
    };
    EXPECT_EQ(downTools(), QStringList({ "strecke" }));
    // The repeated pfeil checks that a second click on the active tool does not release it.
    for (const char* name : { "winkel", "flaecher", "pfeil", "pfeil", "strecken" }) {
        QTest::mouseClick(child<QToolButton>(*form, name), Qt::LeftButton);
        EXPECT_EQ(downTools(), QStringList({ QString::fromUtf8(name) }));
    }
}

TEST_F(MainWindowTest, LineWidthCaptionFollowsSlider)
{
    // Starting from 4 shows that the caption follows the stored value and not only later
    // movements.
    putFile(path("Einstellungen.ini"), settingsBytes("1", "4", "-1", "clBlack"));
    auto form = makeWindow();
    auto* caption = child<QGroupBox>(*form, "GroupBox2");
    auto* slider = child<QSlider>(*form, "linienstaerke");
    EXPECT_EQ(caption->title(), "Linienstärke (4 Punkt)");
    slider->setFocus();
    // End jumps to the slider's maximum, which is 5.
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(caption->title(), "Linienstärke (5 Punkt)");
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(caption->title(), "Linienstärke (4 Punkt)");
}

TEST_F(MainWindowTest, SettingsAndScalesSurviveARunByteForByte)
{
    // The colour is written as blue, green, red from the high byte down: $00030201 is red 1, green
    // 2, blue 3. It stays a number in the file because it is not written as a named colour. The
    // scale index 2 is a row of the sorted list, not a position in the scale file.
    const QByteArray settings = settingsBytes("0", "3", "2", "$00030201");
    putFile(path("Einstellungen.ini"), settings);
    putFile(path("Massstaebe.txt"), kScaleBytes);
    // A leftover working picture, which must be gone after the run.
    putFile(path("tmp.bmp"), "old picture");
    {
        // The window lives in its own block, so that it is closed and destroyed before the files
        // are compared.
        auto form = makeWindow();
        EXPECT_FALSE(child<QCheckBox>(*form, "Referenzstreckeanzeigen")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(*form, "schriftweissunterlegen")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(*form, "Messbilddateioeffnen")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(*form, "Messwertdateioeffnen")->isChecked());
        EXPECT_EQ(child<QSlider>(*form, "linienstaerke")->value(), 3);
        auto* list = child<QListWidget>(*form, "massstabsliste");
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries.append(list->item(i)->text());
        EXPECT_EQ(
            entries, QStringList({ "ähre", "Lupe", "Messung durchführen ...", "Objektiv 10x" }));
        // Row 2 is the entry for a new reference, which is a valid stored selection like any
        // scale.
        EXPECT_EQ(list->currentRow(), 2);
        EXPECT_EQ(form->session().measurementColor, 0x00030201u);
        QTest::mouseClick(child<QToolButton>(*form, "ToolButton5"), Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_EQ(fileBytes(path("Einstellungen.ini")), settings);
    EXPECT_EQ(fileBytes(path("Massstaebe.txt")), kScaleBytes);
    EXPECT_FALSE(QFile::exists(path("tmp.bmp")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(MainWindowTest, FirstStartWithoutFilesWritesInitialValuesAndSamples)
{
    {
        auto form = makeWindow();
        // Four sample scales and the entry for a new reference. The latter is not a stored scale,
        // so the file below has only four.
        EXPECT_EQ(child<QListWidget>(*form, "massstabsliste")->count(), 5);
        EXPECT_EQ(child<QListWidget>(*form, "massstabsliste")->currentRow(), -1);
        form->close(); // the close box runs the same shutdown
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(fileBytes(path("Einstellungen.ini")),
        QByteArray("Referenzstrecke anzeigen?\r\n1\r\nLinienst\xe4rke:\r\n2\r\n"
                   "Schrift wei\xdf unterlegen?\r\n1\r\nMessbilddatei nach speichern \xf6"
                   "ffnen?\r\n1\r\n"
                   "Messwertdatei nach speichern anzeigen?\r\n1\r\nMassstab\r\n-1\r\n"
                   "Standardfarbe\r\nclBlack\r\n"));
    EXPECT_EQ(fileBytes(path("Massstaebe.txt")),
        QByteArray("abc\r\n90\r\n\xb5m\r\nashg\xf6\r\n200\r\n\xb5m\r\njkdghlk\r\n1000\r\n\xb5m\r\n"
                   "ttttttt\r\n5000\r\n\xb5m\r\n"));
}

TEST_F(MainWindowTest, ColourTextsAreReadLeniently)
{
    // The name is given in lower case; it has to be understood as red, whose value sits in the low
    // byte, and be written back in its usual spelling.
    putFile(path("Einstellungen.ini"), settingsBytes("1", "2", "-1", "clred"));
    {
        auto form = makeWindow();
        EXPECT_EQ(form->session().measurementColor, 0x000000FFu);
        form->close();
    }
    EXPECT_TRUE(fileBytes(path("Einstellungen.ini")).endsWith("Standardfarbe\r\nclRed\r\n"));
}

TEST_F(MainWindowTest, MalformedSettingsFileReportsFileAndLineAndStartUpCompletes)
{
    putFile(path("Einstellungen.ini"), settingsBytes("0", "dick", "-1", "clBlue"));
    auto form = makeWindow();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Einstellungen.ini")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Zeile 4")) << messages[0].toStdString();
    // Lines before and after the bad one still count; the bad one keeps its initial value.
    EXPECT_FALSE(child<QCheckBox>(*form, "Referenzstreckeanzeigen")->isChecked());
    EXPECT_EQ(child<QSlider>(*form, "linienstaerke")->value(), 2);
    EXPECT_EQ(form->session().measurementColor, 0x00FF0000u);
    // The rest of start-up ran.
    EXPECT_EQ(form->windowTitle(), "Talbreks Mensorix 0.9.2");
    // Column 6 of the heading row has no unit yet, as no scale is in force.
    EXPECT_EQ(form->session().table.cell(6, 0), "entspricht");
}

TEST_F(MainWindowTest, ShutdownReportsAFileThatCannotBeWrittenAndStillWritesTheOther)
{
    auto form = makeWindow();
    // A directory where the settings file should be makes its write fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Einstellungen.ini"));
    form->close();
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Einstellungen.ini")) << messages[0].toStdString();
    // The failed settings file must not keep the scales from being saved.
    EXPECT_TRUE(QFile::exists(path("Massstaebe.txt")));
}

TEST_F(MainWindowTest, ResizingSetsColumnAndBatchPanelWidths)
{
    auto form = makeWindow();
    auto* grid = child<QTableView>(*form, "werte");
    auto* pages = child<QTabWidget>(*form, "PageControl1");
    // The table has seven columns: 756 / 7 = 108.
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(1), 108);
    form->resize(form->width() + 4, form->height());
    // The layout follows the resize only when events are processed, so the width is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages->width() == 760; }));
    // 760 / 7 = 108.57 comes out as 109, so the column width is rounded to the nearest pixel and
    // not cut off.
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(1), 109);
    form->resize(form->width() - 3, form->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages->width() == 757; }));
    // Half of 757 is 378.5, and here the fraction is dropped.
    EXPECT_EQ(child<QWidget>(*form, "bilderoeffnen")->width(), 378);
}

TEST_F(MainWindowTest, ColourDialogCancelChangesNothingAndOkTakesTheColour)
{
    auto form = makeWindow();
    auto* dialog = child<QColorDialog>(*form, "ColorDialog1");
    auto answerDialog = [&](bool accept) {
        // Queued before the click, because the click does not return until the dialog is closed.
        // The captures are by value, as answerDialog has ended by the time the timer fires.
        QTimer::singleShot(0, dialog, [dialog, accept] {
            if (accept) {
                dialog->setCurrentColor(QColor(10, 20, 30));
                dialog->accept();
            } else {
                // A colour is picked before cancelling as well; otherwise the test could not tell
                // a discarded choice from none.
                dialog->setCurrentColor(QColor(200, 0, 0));
                dialog->reject();
            }
        });
    };
    answerDialog(false);
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton2"), Qt::LeftButton);
    // 0 is black, the initial measurement colour.
    EXPECT_EQ(form->session().measurementColor, 0u);
    answerDialog(true);
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton2"), Qt::LeftButton);
    // 10, 20 and 30 are 0A, 14 and 1E in hex, stored with blue highest and red lowest.
    EXPECT_EQ(form->session().measurementColor, 0x001E140Au);
}

TEST_F(MainWindowTest, GridHeaderAndKindColumnAreNotEditable)
{
    auto form = makeWindow();
    auto* grid = child<QTableView>(*form, "werte");
    QAbstractItemModel* model = grid->model();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "X1");
    EXPECT_EQ(model->headerData(6, Qt::Horizontal).toString(), "entspricht");
    // Model row 0 repeats the headings and column 0 names the kind of measurement; both are
    // locked, and the cells beyond them can be edited.
    EXPECT_FALSE(model->flags(model->index(0, 3)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(1, 3)) & Qt::ItemIsEditable);

    // Typing into a cell writes the table.
    child<QTabWidget>(*form, "PageControl1")->setCurrentIndex(1);
    // Keyboard focus needs an active window, so the test waits for that before it uses the grid.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    grid->setFocus();
    // The model takes row before column, the table column before row: index(1, 2) here is cell(2,
    // 1) below.
    grid->setCurrentIndex(model->index(1, 2));
    QTest::keyClick(grid, Qt::Key_F2);
    // The editor exists only while a cell is being edited, and then as a descendant of the grid.
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "17");
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over on the next turn of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->session().table.cell(2, 1) == "17"; }));
}

TEST_F(MainWindowTest, HandlersCanBeInvokedByName)
{
    auto form = makeWindow();
    // invokeMethod returns false when no invokable method has that name, so renaming a handler
    // shows up here and not at compile time.
    for (const char* handler : { "FormResize", "linienstaerkeChange", "bmpaktualisieren" })
        EXPECT_TRUE(QMetaObject::invokeMethod(form.get(), handler)) << handler;
    // This one comes last because it shuts the window down, writing the settings as the button
    // would.
    EXPECT_TRUE(QMetaObject::invokeMethod(form.get(), "ToolButton5Click"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QFile::exists(path("Einstellungen.ini")));
}

} // namespace
