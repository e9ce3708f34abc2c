#pragma once

#include "app/imagecontrol.h"
#include "model/measurementkind.h"
#include "tests/app/mainwindowfixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

// A main window with a real micrograph open at 100 %, big enough to show it
// whole, driven with the mouse as a user would.
class Measuring : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        form = makeWindow();
        // Room for the whole 1000 x 872 picture at 100 %.
        form->resize(1400, 1050);
        openThroughDialog(*form, testImage("real/hubble_deep_field.jpg"));
        QTest::mouseClick(child<QToolButton>(*form, "ansicht100vh"), Qt::LeftButton);
        image = child<ImageControl>(*form, "Image1");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return image->visibleRegion().boundingRect().width() >= 1000; }));
        calibrationDialog = form->findChild<QDialog*>("Form2");
        ASSERT_NE(calibrationDialog, nullptr);
    }

    void press(QPoint at) { QTest::mouseClick(image, Qt::LeftButton, {}, at); }
    void moveTo(QPoint at) { QTest::mouseMove(image, at); }
    void segment(QPoint from, QPoint to)
    {
        moveTo(from);
        press(from);
        moveTo(to);
        press(to);
    }
    void useTool(const char* name)
    {
        QTest::mouseClick(child<QToolButton>(*form, name), Qt::LeftButton);
    }
    // A polygon area of the vertices: a press on the first vertex again closes it.
    void closedPolygon(const QList<QPoint>& vertices)
    {
        useTool("flaechee");
        for (const QPoint at : vertices + QList<QPoint> { vertices.first() }) {
            moveTo(at);
            press(at);
        }
        ASSERT_FALSE(form->session().tools.areaOpen);
    }
    void trigger(const char* name) { child<QAction>(*form, name)->trigger(); }
    void shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        sendShortcut(*form, key, modifiers);
    }
    void undo() { shortcut(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { shortcut(Qt::Key_Y, Qt::ControlModifier); }
    // proposed: the name the save dialog offers.
    void answerSave(const QString& file, QString* proposed = nullptr)
    {
        answerFileDialog(*form, "save", file, proposed);
    }
    void answerOpen(const QString& file) { answerFileDialog(*form, "open", file); }
    QString panel(int index) const
    {
        return form->findChild<QLabel*>(QStringLiteral("statusPanel%1").arg(index))->text();
    }
    QString cell(int column, int row) const { return form->session().table.cell(column, row); }
    QLineEdit* dialogField(const char* name) const
    {
        return calibrationDialog->findChild<QLineEdit*>(QString::fromUtf8(name));
    }
    // The first two presses place the reference and open the dialog.
    void measureReference(QPoint from, QPoint to)
    {
        segment(from, to);
        ASSERT_TRUE(calibrationDialog->isVisible());
        ASSERT_FALSE(form->isVisible());
    }
    void confirmCalibration(const QString& length, const QString& unit, const QString& name)
    {
        dialogField("strecke")->setText(length);
        dialogField("Einheit")->setText(unit);
        dialogField("massstabsname")->setText(name);
        QTest::mouseClick(calibrationDialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    }

    // Types into the grid cell as a user does: F2, select all, the text, Return;
    // the table may keep it (with the user's separator) or refuse it. Back on
    // the picture's page unless asked to stay on the table's, which draws
    // nothing when it is left.
    void typeIntoGrid(int column, int row, const QString& text, bool backToPicture = true)
    {
        child<QTabWidget>(*form, "PageControl1")->setCurrentIndex(1);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        auto* grid = child<QTableView>(*form, "werte");
        // The editor of the cell before is gone, so that the new one is found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = grid->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over once back in the event loop.
        const QPointer<QLineEdit> open(editor);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }));
        if (backToPicture)
            child<QTabWidget>(*form, "PageControl1")->setCurrentIndex(0);
    }
    // The same for text the table keeps as typed.
    void typeIntoCell(int column, int row, const QString& text)
    {
        typeIntoGrid(column, row, text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cell(column, row) == text; }));
    }

    std::unique_ptr<TForm1> form;
    ImageControl* image = nullptr;
    QDialog* calibrationDialog = nullptr;
};

// The same window with a reference of 900 pixels for 90 µm, and no other
// program started for a saved file.
class CalibratedMeasuring : public Measuring {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(false);
        child<QCheckBox>(*form, "Messwertdateioeffnen")->setChecked(false);
        measureReference({ 50, 100 }, { 950, 100 });
        confirmCalibration("90", "µm", QString());
    }
};
