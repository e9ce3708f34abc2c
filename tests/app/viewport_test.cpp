#include "app/workprogress.h"
#include "tests/app/measuringfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

namespace {

using Viewport = Measuring;

const QRgb kRed = qRgb(255, 0, 0);

// At 500 % the 1000 x 872 micrograph is 5000 x 4360 pixels on the display;
// scrolled to its lower right corner, a segment placed there lands on the
// table coordinates of that corner.
TEST_F(Viewport, SegmentPlacedInTheFarCornerAtFiveHundredPercentGetsItsTableCoordinates)
{
    measureReference({ 100, 100 }, { 300, 100 });
    confirmCalibration("20", "µm", QString());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    child<QSlider>(*form, "track")->setValue(500);
    ASSERT_EQ(image->size(), QSize(5000, 4360));
    auto* scroller = child<QScrollArea>(*form, "scroller");
    scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
    scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
    const QRect visible = image->visibleArea();
    ASSERT_EQ(visible.bottomRight(), QPoint(4999, 4359));

    // The reference line runs at table row 100: display row 500, far above.
    segment({ 4950, 4300 }, { 4700, 4300 });
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(cell(mensorix::Kind, 2), mensorix::kindSeparateSegment);
    EXPECT_EQ(cell(mensorix::X1, 2), "990");
    EXPECT_EQ(cell(mensorix::Y1, 2), "860");
    EXPECT_EQ(cell(mensorix::X2, 2), "940");
    EXPECT_EQ(cell(mensorix::Y2, 2), "860");

    // Drawn where it was placed, in the measurement colour, and shown there.
    const QImage shown = image->grab(visible).toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint middle = QPoint(4825, 4300) - visible.topLeft();
    EXPECT_NE(shown.pixel(middle), kRed);
    EXPECT_LT(qGray(shown.pixel(middle)), 60);
    // The reference, red, is out of view; scrolled back, it shows.
    scroller->verticalScrollBar()->setValue(0);
    scroller->horizontalScrollBar()->setValue(0);
    const QImage top = image->grab(image->visibleArea()).toImage();
    EXPECT_EQ(top.pixel(1000, 500) & 0xffffff, kRed & 0xffffff);
}

// A rubber band lies over whatever part of the picture is in view: scrolled,
// the parts that come into view carry it too.
TEST_F(Viewport, RubberBandStaysOverThePictureWhileTheViewScrolls)
{
    measureReference({ 100, 100 }, { 300, 100 });
    confirmCalibration("20", "µm", QString());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    child<QSlider>(*form, "track")->setValue(300);
    auto* scroller = child<QScrollArea>(*form, "scroller");
    QScrollBar* vertical = scroller->verticalScrollBar();
    vertical->setValue(900);
    const QRect before = image->visibleArea();
    const QPoint from = before.topLeft() + QPoint(50, 50);
    const QPoint to = before.topLeft() + QPoint(600, 500);
    moveTo(from);
    press(from);
    const QImage plain = image->grab(before).toImage();
    moveTo(to);
    const QImage banded = image->grab(before).toImage();
    const QPoint onBand = (from + to) / 2 - before.topLeft();
    ASSERT_NE(banded.pixel(onBand), plain.pixel(onBand)) << "the band is drawn";

    vertical->setValue(vertical->value() + 300);
    const QRect after = image->visibleArea();
    const QRect both = before.intersected(after);
    ASSERT_FALSE(both.isEmpty());
    const QImage scrolled = image->grab(after).toImage();
    EXPECT_EQ(scrolled.copy(both.translated(-after.topLeft())),
        banded.copy(both.translated(-before.topLeft())));
    // Back again: the part of the band that left the view comes back with
    // the strip that is drawn anew.
    vertical->setValue(vertical->value() - 300);
    const QRect back = image->visibleArea();
    const QRect again = back.intersected(before);
    ASSERT_TRUE(again.contains(from));
    EXPECT_EQ(image->grab(back).toImage().copy(again.translated(-back.topLeft())),
        banded.copy(again.translated(-before.topLeft())));
    EXPECT_EQ(image->picture().copy(after).convertToFormat(QImage::Format_RGB32),
        scrolled.convertToFormat(QImage::Format_RGB32));
}

class SavingZoomed : public Viewport {
protected:
    void SetUp() override
    {
        Viewport::SetUp();
        child<QCheckBox>(*form, "Messbilddateioeffnen")->setChecked(false);
        measureReference({ 100, 100 }, { 300, 100 });
        confirmCalibration("20", "µm", QString());
        segment({ 990, 20 }, { 400, 860 });
        segment({ 10, 860 }, { 700, 300 });
        child<QLineEdit>(*form, "massstab")->setText("10");
        child<QSlider>(*form, "track")->setValue(300);
        ASSERT_EQ(image->size(), QSize(3000, 2616));
    }
    void save(const QString& name)
    {
        answerFileDialog(*form, "save", name);
        QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton);
    }
    void TearDown() override
    {
        WorkProgress::setLargePicturePixels(24'000'000);
        Viewport::TearDown();
    }
};

// The saved picture is drawn band by band, never whole, and is still the
// whole measured picture at the zoom, pixel for pixel.
TEST_F(SavingZoomed, SavedAtThreeHundredPercentIsTheWholePictureAsShown)
{
    save(path("Messbild"));
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QImage saved(path("Messbild.bmp"));
    ASSERT_EQ(saved.size(), QSize(3000, 2616));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), image->picture());
}

TEST_F(SavingZoomed, CancellingTheSaveLeavesNoFileAndKeepsAnEarlierOne)
{
    QFile earlier(path("Messbild.bmp"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    // Large enough to show the dialog at once; its button is pressed as
    // soon as it shows.
    WorkProgress::setLargePicturePixels(1000);
    QTimer canceller;
    bool cancelled = false;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        auto* progress = form->findChild<QProgressDialog*>();
        if (!progress || !progress->isVisible() || cancelled)
            return;
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        cancelled = true;
    });
    canceller.start(0);
    const QStringList filesBefore = QDir(path("")).entryList(QDir::Files);
    save(path("Messbild"));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(fileBytes(path("Messbild.bmp")), QByteArray("earlier"));
    EXPECT_EQ(QDir(path("")).entryList(QDir::Files), filesBefore) << "no half-written file";
}

} // namespace
