// Classes on measurements, with real mouse and key events: a measurement gets
// the current class and its colour, a class chosen in the list or in the
// picture's context menu goes to the selected measurement or the one under the
// pointer, deleting a class moves its measurements to "Ohne Klasse", every
// step undoes and redoes, and a measurement file keeps the classes.
#include "tests/app/measuringfixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

using namespace mensorix;

class ClassesMeasuring : public CalibratedMeasuring {
protected:
    void makeClass(const QString& name)
    {
        auto* field = child<QLineEdit>(*form, "klassenname");
        field->clear();
        QTest::keyClicks(field, name);
        QTest::mouseClick(child<QPushButton>(*form, "klasseneu"), Qt::LeftButton);
    }
    void clickClass(int row)
    {
        auto* list = child<QListWidget>(*form, "klassen");
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    QString classOfRow(int row) const
    {
        const MeasurementTable& table = form->session().table;
        return table.measurementClass(table.idOfGroup(row));
    }
    QColor shown(QPoint at) const
    {
        return QColor(image->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(at));
    }
    // The window's shortcuts reach it while it is the active window.
    void shortcut(Qt::Key key)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
        QTest::keyClick(form.get(), key, Qt::ControlModifier);
    }
    void undo() { shortcut(Qt::Key_Z); }
    void redo() { shortcut(Qt::Key_Y); }
    void contextClass(QPoint at, int index)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, image->mapToGlobal(at));
        QApplication::sendEvent(image, &event);
        auto* popup = child<QMenu>(*form, "PopupMenu1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
        QAction* entry = form->findChild<QAction*>("Klasse1");
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->isVisible());
        auto* menu = child<QMenu>(*form, "klassemenue");
        // Its entries are made as it opens.
        emit menu->aboutToShow();
        QAction* choice = menu->findChild<QAction*>(QStringLiteral("klasse%1").arg(index));
        ASSERT_NE(choice, nullptr);
        popup->hide();
        choice->trigger();
    }
};

const QColor kKern(0xe6, 0x19, 0x4b);
const QColor kZelle(0x3c, 0xb4, 0x4b);

TEST_F(ClassesMeasuring, AMeasurementGetsTheCurrentClassAndIsDrawnInItsColour)
{
    const QColor plain = shown({ 250, 300 });
    makeClass("Kern");
    makeClass("Zelle");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    image->setFocus();
    QTest::keyClick(image, Qt::Key_2);
    ASSERT_EQ(form->session().currentClass, 1);
    segment({ 100, 300 }, { 400, 300 });
    EXPECT_EQ(classOfRow(2), "Kern");
    EXPECT_EQ(shown({ 250, 300 }), kKern);
    EXPECT_EQ(child<QLabel>(*form, "klasseninfo")->text(), "Klasse „Kern“: 1");
    image->setFocus();
    QTest::keyClick(image, Qt::Key_1);
    segment({ 100, 400 }, { 400, 400 });
    EXPECT_EQ(classOfRow(3), "");
    EXPECT_EQ(shown({ 250, 400 }), QColor(Qt::black)) << "the measurement colour";
    EXPECT_NE(plain, kKern);
    // The segment is one step, its class with it: undone, it goes whole.
    undo();
    EXPECT_EQ(cell(Kind, 3), "");
    redo();
    EXPECT_EQ(cell(Kind, 3), kindSeparateSegment);
    EXPECT_EQ(classOfRow(2), "Kern");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ClassesMeasuring, TheSelectedMeasurementTakesTheClassChosenAndEachChangeUndoes)
{
    makeClass("Kern");
    makeClass("Zelle");
    clickClass(0);
    segment({ 100, 300 }, { 400, 300 });
    segment({ 100, 400 }, { 400, 400 });
    ASSERT_EQ(classOfRow(3), "");

    // The selection tool selects the second segment; the list gives it "Zelle".
    useTool("auswahl");
    press({ 250, 400 });
    ASSERT_EQ(form->selection().selectedRow(), 3);
    clickClass(2);
    EXPECT_EQ(classOfRow(3), "Zelle");
    EXPECT_EQ(classOfRow(2), "");
    EXPECT_EQ(shown({ 250, 400 }), kZelle);
    undo();
    EXPECT_EQ(classOfRow(3), "");
    redo();
    EXPECT_EQ(classOfRow(3), "Zelle");

    // The context menu on the first segment gives it "Kern", then "Ohne Klasse".
    contextClass({ 250, 300 }, 1);
    EXPECT_EQ(classOfRow(2), "Kern");
    EXPECT_EQ(shown({ 250, 300 }), kKern);
    contextClass({ 250, 300 }, 0);
    EXPECT_EQ(classOfRow(2), "");
    undo();
    EXPECT_EQ(classOfRow(2), "Kern");

    // Deleting "Kern" moves its measurement to "Ohne Klasse"; undo brings both back.
    clickClass(1);
    answers = { QMessageBox::Yes };
    QTest::mouseClick(child<QPushButton>(*form, "klasseloeschen"), Qt::LeftButton);
    EXPECT_EQ(classOfRow(2), "");
    EXPECT_EQ(form->session().classes.count(), 2);
    EXPECT_EQ(shown({ 250, 300 }), QColor(Qt::black));
    undo();
    EXPECT_EQ(classOfRow(2), "Kern");
    EXPECT_EQ(child<QListWidget>(*form, "klassen")->count(), 3);
    EXPECT_EQ(shown({ 250, 300 }), kKern);
    redo();
    EXPECT_EQ(child<QListWidget>(*form, "klassen")->count(), 2);
    EXPECT_EQ(fileBytes(path("Klassen.txt")), "#3cb44b Zelle\n");

    // Renaming keeps the measurements in their class.
    clickClass(1);
    QTest::keyClicks(child<QLineEdit>(*form, "klassenname"), "Plasma");
    QTest::mouseClick(child<QPushButton>(*form, "klasseumbenennen"), Qt::LeftButton);
    EXPECT_EQ(classOfRow(3), "Plasma");
    undo();
    EXPECT_EQ(classOfRow(3), "Zelle");
    EXPECT_EQ(child<QListWidget>(*form, "klassen")->item(1)->text(), "Zelle");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ClassesMeasuring, AMeasurementFileKeepsTheClassesAndAnotherComputerLearnsThem)
{
    makeClass("Kern");
    segment({ 100, 300 }, { 400, 300 });
    clickClass(0);
    segment({ 100, 400 }, { 400, 400 });
    auto* dialog = form->findChild<QFileDialog*>("save");
    QTimer::singleShot(0, dialog, [dialog, this] {
        dialog->selectFile(path("klassen.mxm"));
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    form->findChild<QAction*>("Messungenspeichern1")->trigger();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    form->close();
    form.reset();
    // A computer without the class file.
    ASSERT_TRUE(QFile::remove(path("Klassen.txt")));

    form = makeWindow();
    auto* open = form->findChild<QFileDialog*>("open");
    QTimer::singleShot(0, open, [open, this] {
        open->selectFile(path("klassen.mxm"));
        static_cast<QDialog*>(open)->done(QDialog::Accepted);
    });
    form->findChild<QAction*>("Messungenoeffnen1")->trigger();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(classOfRow(2), "Kern");
    EXPECT_EQ(classOfRow(3), "");
    ASSERT_EQ(form->session().classes.count(), 2);
    EXPECT_EQ(form->session().classes.name(1), "Kern");
    EXPECT_EQ(fileBytes(path("Klassen.txt")), "#e6194b Kern\n");
}

// A row clicked in the table selects its measurement, which then takes the
// class chosen; the current class stays what it was chosen for too.
TEST_F(ClassesMeasuring, ARowMarkedInTheTableTakesTheClassChosen)
{
    makeClass("Kern");
    clickClass(0);
    segment({ 100, 300 }, { 400, 300 });
    segment({ 100, 400 }, { 400, 400 });
    auto* pages = child<QTabWidget>(*form, "PageControl1");
    pages->setCurrentIndex(1);
    auto* grid = child<QTableView>(*form, "werte");
    const QModelIndex index = grid->model()->index(2, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    ASSERT_EQ(form->session().markedRow, 2);
    clickClass(1);
    EXPECT_EQ(classOfRow(2), "Kern");
    EXPECT_EQ(classOfRow(3), "");
    EXPECT_EQ(child<QAction>(*form, "Rueckgaengig1")->text(), "&Rückgängig: Klasse ändern");
    // Once a new measurement is made, the list chooses the class only.
    pages->setCurrentIndex(0);
    segment({ 100, 500 }, { 400, 500 });
    EXPECT_EQ(classOfRow(4), "Kern");
    clickClass(0);
    EXPECT_EQ(classOfRow(2), "Kern");
    EXPECT_EQ(classOfRow(4), "Kern");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A measurement of several presses has its class from the first and shows
// it once complete, and the rubber band leaves no trace on the way.
TEST_F(ClassesMeasuring, AnAreaOfAClassLeavesNoRubberBandBehind)
{
    makeClass("Kern");
    useTool("flaechee");
    for (const QPoint vertex : { QPoint(500, 500), QPoint(700, 520), QPoint(650, 700) }) {
        moveTo(vertex);
        press(vertex);
    }
    QTest::mouseDClick(image, Qt::LeftButton, {}, QPoint(650, 700));
    moveTo({ 800, 800 });
    ASSERT_FALSE(form->session().tools.areaOpen);
    EXPECT_EQ(classOfRow(2), "Kern");
    const QImage shownNow = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Drawn anew from the table alone.
    QTest::mouseClick(child<QToolButton>(*form, "ansicht100vh"), Qt::LeftButton);
    const QImage redrawn = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shownNow == redrawn);
    int classColoured = 0;
    for (int y = 490; y < 720; ++y)
        for (int x = 490; x < 760; ++x)
            classColoured += QColor(redrawn.pixel(x, y)) == kKern;
    EXPECT_GT(classColoured, 10) << "its label";
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
