/*
 * Checks that long work shows a progress dialog with the right text and range. An event filter on
 * the application notes a dialog when it is shown and its value when it is hidden, so the tests
 * can still ask about it after it is gone. One test reads these notes after a batch run over three
 * pictures, the other after opening and saving a picture with the limit for large pictures
 * lowered.
 */
#include "app/workprogress.h"
#include "tests/app/mainwindowfixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>

namespace {

// Notes every progress dialog that the window shows and what it showed last.
class ProgressWatcher : public QObject {
public:
    struct Seen {
        QString label;
        int maximum = -1;
        int lastValue = -1;
    };
    // In the order shown. A hide event is booked on the last entry, so the values fit only dialogs
    // that do not overlap.
    QList<Seen> seen;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        if (dialog && event->type() == QEvent::Show)
            seen.append({ dialog->findChild<QLabel*>()->text(), dialog->maximum(), -1 });
        if (dialog && event->type() == QEvent::Hide && !seen.isEmpty())
            seen.last().lastValue = dialog->value();
        // False passes the event on, so the dialogs behave as if nobody watched.
        return false;
    }
};

class ProgressOnLongWork : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // On the application object the filter also sees dialogs that are created later.
        qApp->installEventFilter(&watcher);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&watcher);
        // The limit is static and outlives the window, so a lowered one would reach the tests that
        // follow.
        WorkProgress::setLargePicturePixels(24'000'000);
        MainWindowTest::TearDown();
    }
    QString picture(const char* name, QSize size)
    {
        QImage made(size, QImage::Format_RGB32);
        made.fill(Qt::gray);
        EXPECT_TRUE(made.save(path(name), "BMP"));
        return path(name);
    }
    ProgressWatcher watcher;
};

TEST_F(ProgressOnLongWork, TheBatchRunCountsItsImages)
{
    const QStringList files = { picture("a.bmp", { 300, 200 }), picture("b.bmp", { 200, 100 }),
        picture("c.bmp", { 400, 300 }) };
    auto form = makeWindow();
    child<QListWidget>(*form, "batchliste")->addItems(files);
    auto* scales = child<QListWidget>(*form, "massstabsliste");
    scales->setCurrentItem(scales->findItems("abc", Qt::MatchExactly).constFirst());
    child<QLineEdit>(*form, "massstab")->setText("10");
    form->Button2Click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // One dialog serves the whole run, not one for each picture.
    ASSERT_EQ(watcher.seen.size(), 1);
    EXPECT_EQ(watcher.seen[0].label, "Maßstabsbalken werden eingefügt ...");
    EXPECT_EQ(watcher.seen[0].maximum, 3);
    EXPECT_EQ(watcher.seen[0].lastValue, 3);
    EXPECT_EQ(form->findChild<QProgressDialog*>(), nullptr) << "gone after the run";
}

TEST_F(ProgressOnLongWork, LargePicturesShowProgressWhileOpeningAndSaving)
{
    auto form = makeWindow();
    child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(false);
    // Small pictures open without a dialog.
    openThroughDialog(*form, picture("klein.bmp", { 100, 80 }));
    EXPECT_TRUE(watcher.seen.isEmpty());

    // With a limit of 10,000 pixels the next picture, 200 x 150 = 30,000, is a large one.
    WorkProgress::setLargePicturePixels(100 * 100);
    openThroughDialog(*form, picture("gross.bmp", { 200, 150 }));
    ASSERT_EQ(watcher.seen.size(), 1);
    EXPECT_EQ(watcher.seen[0].label, "Das Bild wird geöffnet ...");
    EXPECT_EQ(watcher.seen[0].maximum, 0) << "a busy bar";

    auto* dialog = child<QFileDialog>(*form, "save");
    QTimer::singleShot(0, dialog, [dialog, this] {
        // QFileDialog does not overwrite its name field while that has the focus, so selectFile
        // needs it cleared.
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        dialog->selectFile(path("gespeichert"));
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(path("gespeichert.bmp")));
    ASSERT_EQ(watcher.seen.size(), 2);
    EXPECT_EQ(watcher.seen[1].label, "Das Messbild wird gespeichert ...");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
