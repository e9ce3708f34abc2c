// Dialogs leave the picture as it was: a file dialog's completion list goes
// with the dialog, and the picture is painted anew when a dialog closes.
#include "app/imagecontrol.h"
#include "tests/app/mainwindowfixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QScreen>

namespace {

// Collects the areas the watched control paints.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* watched) { watched->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

class DialogAftermathWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        form = makeWindow();
        form->resize(1000, 800);
        openThroughDialog(*form, testImage("real/hubble_deep_field.jpg"));
        image = child<ImageControl>(*form, "Image1");
        ASSERT_TRUE(image->hasPicture());
        dialog = child<QFileDialog>(*form, "open");
        dialog->setDirectory(QStringLiteral(MENSORIX_TESTDATA_DIR "/real"));
    }
    // Runs the open dialog from its tool button; step acts in it, and the
    // dialog ends whatever step does.
    void inOpenDialog(const std::function<void(QLineEdit& name)>& step)
    {
        QTimer::singleShot(0, dialog, [this, step] {
            const auto end = qScopeGuard([this] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setFocus();
            name->selectAll();
            step(*name);
        });
        QTest::mouseClick(child<QToolButton>(*form, "oeffnen"), Qt::LeftButton);
    }

    std::unique_ptr<TForm1> form;
    ImageControl* image = nullptr;
    QFileDialog* dialog = nullptr;
};

TEST_F(DialogAftermathWindow, AFileChosenFromTheCompletionListLeavesNoListOverThePicture)
{
    QWidget* list = nullptr;
    QRect listPlace;
    inOpenDialog([&](QLineEdit& name) {
        // "ret", Down, Return: the file chosen from the list.
        QTest::keyClicks(&name, "ret");
        QCompleter* completer = name.completer();
        ASSERT_NE(completer, nullptr);
        list = completer->popup();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
        listPlace = list->geometry();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(QFileInfo(form->windowTitle().section(QChar(0x2013), 0, 0).trimmed()).fileName(),
        "retina.jpg");
    // The list went with the dialog; it took no input any more either.
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // On a screen of its own (not offscreen, where each window has its own
    // pixels) the place of the list shows the picture.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
        return;
    QTest::qWait(200);
    const QImage screen = form->screen()->grabWindow(0).toImage();
    const QImage picture = image->picture();
    const QRect onPicture = QRect(image->mapFromGlobal(listPlace.topLeft()), listPlace.size())
                                .intersected(image->visibleArea());
    ASSERT_FALSE(onPicture.isEmpty());
    int differing = 0;
    for (int y = onPicture.top(); y <= onPicture.bottom(); y += 3) {
        for (int x = onPicture.left(); x <= onPicture.right(); x += 3) {
            const QPoint global = image->mapToGlobal(QPoint(x, y));
            differing += screen.pixel(global) != picture.pixel(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(DialogAftermathWindow, ThePictureIsPaintedAnewWhenADialogCloses)
{
    PaintWatch watch(image);
    inOpenDialog([&](QLineEdit& name) {
        QTest::qWait(50);
        watch.painted = QRegion();
        QTest::keyClick(&name, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.painted.isEmpty(); }));
    EXPECT_TRUE(watch.painted.contains(image->visibleArea()));
}

} // namespace
