#pragma once

#include "app/imagecontrol.h"
#include "app/tform1.h"
#include "model/measurementkind.h"
#include "session/session.h"
#include "tests/app/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QPolygon>

// A main window with a picture open at 100 %, shown whole, and the wand's or
// scissors' bar above it, driven with the mouse and the keys.
class TracingWindow : public MainWindowTest {
protected:
    void openPicture(const QString& file)
    {
        if (!form) {
            form = makeWindow();
            form->resize(1400, 1050);
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        }
        openThroughDialog(*form, file);
        QTest::mouseClick(child<QToolButton>(*form, "ansicht100vh"), Qt::LeftButton);
        image = child<ImageControl>(*form, "Image1");
        const QSize size = form->session().source().size();
        ASSERT_FALSE(size.isEmpty()) << messages.join('\n').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return image->size() == size; }));
    }
    void useTool(const char* name)
    {
        QTest::mouseClick(child<QToolButton>(*form, name), Qt::LeftButton);
    }
    void click(QPoint at, Qt::KeyboardModifiers held = {})
    {
        QTest::mouseMove(image, at);
        QTest::mouseClick(image, Qt::LeftButton, held, at);
    }
    void moveTo(QPoint at) { QTest::mouseMove(image, at); }
    // A double click as the window gets it from the system: the second
    // click's press comes as a press, before the double-click event that
    // the picture leaves alone.
    void doubleClick(QPoint at)
    {
        QTest::mouseMove(image, at);
        QTest::mouseClick(image, Qt::LeftButton, {}, at);
        QTest::mouseClick(image, Qt::LeftButton, {}, at);
        QTest::mouseDClick(image, Qt::LeftButton, {}, at);
    }
    void setTolerance(double tolerance)
    {
        child<QDoubleSpinBox>(*form, "toleranz")->setValue(tolerance);
    }
    void setMode(int index) { child<QComboBox>(*form, "zauberstabmodus")->setCurrentIndex(index); }

    // The window's shortcuts reach it while it is the active window.
    void shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        sendShortcut(*form, key, modifiers);
    }
    void undo() { shortcut(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { shortcut(Qt::Key_Y, Qt::ControlModifier); }

    QString cell(int column, int row) const { return form->session().table.cell(column, row); }
    // The points of every "Runde Fläche", in the table's order.
    std::vector<QPolygon> areas() const
    {
        using namespace mensorix;
        std::vector<QPolygon> found;
        bool inArea = false;
        const MeasurementTable& table = form->session().table;
        for (int row = 2; row < table.rows(); ++row) {
            const QString kind = table.cell(Kind, row);
            if (!kind.isEmpty()) {
                inArea = kind == kindRoundArea;
                if (inArea)
                    found.emplace_back();
            }
            if (inArea && !table.cell(X1, row).isEmpty())
                found.back().append(
                    QPoint(table.cell(X1, row).toInt(), table.cell(Y1, row).toInt()));
            else if (kind.isEmpty())
                inArea = false;
        }
        return found;
    }
    void exportRoiSet(const QString& file) { ::exportRoiSet(*form, file); }

    std::unique_ptr<TForm1> form;
    ImageControl* image = nullptr;
};
