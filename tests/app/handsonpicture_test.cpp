/*
 * Drives the main window the way a user's hands do: dropping a file, turning the wheel with Ctrl
 * held, and pressing shortcuts. Drag, wheel and tooltip events are built by hand and sent straight
 * to the widget, so their effect can be checked on the next line. Pictures are generated with
 * known pixels, and the outcome is read from the image control, the zoom slider, the scroll bars,
 * the tooltips and the clipboard.
 */
#include "app/imagecontrol.h"
#include "tests/app/mainwindowfixture.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QUrl>

namespace {

class HandsOnThePicture : public MainWindowTest {
protected:
    // Writes a BMP whose red and green repeat the pixel's column and row modulo 256, so a shifted
    // or mirrored picture shows up in a single pixel. Returns the full path for opening or
    // dropping.
    QString picture(const char* name, QSize size)
    {
        QImage made(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                made.setPixel(x, y, qRgb(x % 256, y % 256, 100));
        const QString file = path(QString::fromUtf8(name));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(made.save(file, "BMP"));
        return file;
    }
    // Ctrl+wheel over the picture at a place of the visible area.
    void ctrlWheel(TForm1& form, QPoint inViewport, int delta)
    {
        auto* image = child<ImageControl>(form, "Image1");
        // The wheel event needs the place in the image's own coordinates, which differ from the
        // viewport's by the scroll offset.
        const QPointF at
            = image->mapFrom(child<QScrollArea>(form, "scroller")->viewport(), inViewport);
        QWheelEvent wheel(at, image->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(image, &wheel);
    }
};

TEST_F(HandsOnThePicture, DroppingAnImageFileOpensIt)
{
    const QString file = picture("gezogen.bmp", QSize(200, 150));
    auto form = makeWindow();
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(file) });
    const QPoint at = form->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &drop);

    auto* image = child<ImageControl>(*form, "Image1");
    ASSERT_TRUE(image->hasPicture());
    EXPECT_EQ(image->picture().size(), QSize(200, 150));
    // Both coordinates are below 256, so the colour holds them unchanged: red 120, green 80.
    EXPECT_EQ(image->picture().pixel(120, 80), qRgb(120, 80, 100));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // Something that is not a file is refused at the door.
    QMimeData text;
    text.setText("kein Bild");
    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that the check below reads the window's answer and not a value the event
    // started with.
    refused.setAccepted(false);
    QApplication::sendEvent(form.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(HandsOnThePicture, CtrlWheelZoomsInStepsAndKeepsThePointUnderThePointer)
{
    auto form = makeWindow();
    form->resize(900, 700);
    openThroughDialog(*form, picture("gross.bmp", QSize(1600, 1200)));
    QTest::mouseClick(child<QToolButton>(*form, "ansicht100vh"), Qt::LeftButton);
    auto* track = child<QSlider>(*form, "track");
    ASSERT_EQ(track->value(), 100);
    auto* scroller = child<QScrollArea>(*form, "scroller");
    // The picture at 100% is larger than the 900 x 700 window, which leaves room to scroll this
    // far; a scroll bar would cut a value beyond its range.
    scroller->horizontalScrollBar()->setValue(300);
    scroller->verticalScrollBar()->setValue(200);

    const QPoint pointer(250, 180);
    // The picture's pixel under the pointer, in the loaded image's pixels.
    auto underPointer = [&] {
        // Viewport place plus scroll offset is the place in the zoomed picture, and dividing by
        // the zoom leads back to the loaded one. At 100% that is 250 + 300 = 550 and 180 + 200 =
        // 380.
        const double zoom = track->value() / 100.0;
        return QPointF((pointer.x() + scroller->horizontalScrollBar()->value()) / zoom,
            (pointer.y() + scroller->verticalScrollBar()->value()) / zoom);
    };
    const QPointF before = underPointer();
    ASSERT_EQ(before, QPointF(550, 380));

    // One notch of 120 moves the zoom by 25 points. The sequence goes up, back and below 100%, so
    // both directions are covered.
    for (const auto& [delta, zoom] : { std::pair { 120, 125 }, std::pair { 120, 150 },
             std::pair { -120, 125 }, std::pair { -120, 100 }, std::pair { -120, 75 } }) {
        ctrlWheel(*form, pointer, delta);
        EXPECT_EQ(track->value(), zoom);
        EXPECT_EQ(
            child<QGroupBox>(*form, "GroupBox1")->title(), QStringLiteral("Zoom [%1%]").arg(zoom));
        EXPECT_EQ(child<ImageControl>(*form, "Image1")->width(), 1600 * zoom / 100);
        const QPointF after = underPointer();
        // Scroll bars hold whole numbers, so the point can't be kept exactly: at 125% the ideal
        // offset is 550 * 1.25 - 250 = 437.5. One screen pixel is allowed, which is 100 / 125 =
        // 0.8 picture pixels there. Comparing with the first position keeps small errors from
        // adding up unnoticed over the steps.
        EXPECT_NEAR(after.x(), before.x(), 100.0 / zoom) << zoom;
        EXPECT_NEAR(after.y(), before.y(), 100.0 / zoom) << zoom;
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(HandsOnThePicture, ShortcutsWorkAndShowInMenusAndToolTips)
{
    auto form = makeWindow();
    const std::pair<const char*, QKeySequence> keys[] = {
        { "ffnen1", QKeySequence(Qt::CTRL | Qt::Key_O) },
        { "Speichern1", QKeySequence(Qt::CTRL | Qt::Key_S) },
        { "TabelleinZwischenablagekopieren1", QKeySequence(Qt::CTRL | Qt::Key_C) },
        { "ToolButton10", QKeySequence(Qt::Key_Delete) },
        { "ansicht100vh", QKeySequence(Qt::CTRL | Qt::Key_0) },
        { "ansichtseitenbreite", QKeySequence(Qt::CTRL | Qt::Key_9) },
        { "Beenden1", QKeySequence(Qt::CTRL | Qt::Key_Q) },
    };
    // Menus show an action's shortcut beside its text.
    for (const auto& [name, key] : keys)
        EXPECT_EQ(child<QAction>(*form, name)->shortcut(), key) << name;
    // The Delete key's name is taken from Qt in its native form, since it can differ between
    // platforms.
    const std::pair<const char*, QString> tips[] = {
        { "oeffnen", "Oeffnen (Ctrl+O)" },
        { "speichern2", "Speichern (Ctrl+S)" },
        { "ansicht100vh", "Ansicht 100% (Ctrl+0)" },
        { "ansichtseitenbreite", "Ansicht Seitenbreite (Ctrl+9)" },
        { "ToolButton10",
            QStringLiteral("Markierte Messung löschen (%1)")
                .arg(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)) },
    };
    for (const auto& [name, tip] : tips) {
        auto* button = child<QToolButton>(*form, name);
        const QPoint at = button->rect().center();
        // Sending the help event directly avoids waiting for the hover delay.
        QHelpEvent help(QEvent::ToolTip, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &help);
        EXPECT_EQ(QToolTip::text(), tip) << name;
        QToolTip::hideText();
    }

    openThroughDialog(*form, picture("bild.bmp", QSize(1600, 1200)));
    auto* track = child<QSlider>(*form, "track");
    // Were the zoom already 100, Ctrl+0 below would prove nothing.
    ASSERT_NE(track->value(), 100);
    // The open dialog was the last active window.
    QApplication::setActiveWindow(form.get());
    // Window shortcuts fire in the active window, so a lost activation stops the test here and
    // does not look like a broken shortcut.
    ASSERT_EQ(QApplication::activeWindow(), form.get());
    QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(track->value(), 100);
    QTest::keyClick(form.get(), Qt::Key_9, Qt::ControlModifier);
    EXPECT_NE(track->value(), 100);

    // Ctrl+C on the table copies the whole table, as the menu entry does.
    QGuiApplication::clipboard()->clear();
    // The page is switched before setFocus(), because a table on a hidden page cannot take the
    // keyboard focus.
    child<QTabWidget>(*form, "PageControl1")->setCurrentIndex(1);
    auto* table = child<QTableView>(*form, "werte");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    // A Qt item view by itself answers Ctrl+C by copying the current cell, so finding the header
    // row shows that the whole table was copied.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("X1\tY1\tX2\tY2\tAbstand"))
        << QGuiApplication::clipboard()->text().toStdString();
}

} // namespace
