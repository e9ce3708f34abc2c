// A camera-sized micrograph opens fitted at about 12 %; whatever the zoom the
// reference or the stored scale was taken at, the table counts the picture's
// own pixels, so that short segments measured later are not rounded to a
// grid of 8 pixels.
#include "app/imagecontrol.h"
#include "files/measurementfile.h"
#include "model/arithmetic.h"
#include "model/measurementkind.h"
#include "tests/app/mainwindowfixture.h"

#include <QAction>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>

namespace {

using namespace mensorix;

class PicturePixels : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        putFile(path("Massstaebe.txt"), "Mikroskop\r\n600\r\n\xb5m\r\n");
        QImage micrograph(6000, 4000, QImage::Format_RGB32);
        micrograph.fill(Qt::darkGray);
        ASSERT_TRUE(micrograph.save(picture, "BMP"));
        form = makeWindow();
        form->resize(1000, 800);
        image = child<ImageControl>(*form, "Image1");
        scroller = child<QScrollArea>(*form, "scroller");
    }

    void open()
    {
        openThroughDialog(*form, picture);
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        // Fitted, far below 100 %.
        ASSERT_LT(form->session().displaySize().width(), 1000);
    }
    void zoom(int percent)
    {
        child<QSlider>(*form, "track")->setValue(percent);
        ASSERT_EQ(form->session().displaySize().width(), 6000 * percent / 100);
    }
    // The point scrolled into view first, as a user would, so that the
    // pointer is over the picture there; with room for a short segment.
    void moveTo(QPoint at)
    {
        if (!image->visibleRegion().contains(at)) {
            scroller->ensureVisible(at.x(), at.y(), 200, 200);
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(image->visibleRegion().contains(at)) << at.x() << "," << at.y();
        // The pointer comes from nearby: a scroll may have put the point
        // exactly where the pointer already is, which moves nothing.
        QTest::mouseMove(image, at + QPoint(5, 5));
        QTest::mouseMove(image, at);
    }
    void segment(QPoint from, QPoint to)
    {
        for (const QPoint at : { from, to }) {
            moveTo(at);
            QTest::mouseClick(image, Qt::LeftButton, {}, at);
        }
    }
    // The picture pixel the status bar names under the pointer.
    QString pixelUnderPointer() const
    {
        return form->findChild<QLabel*>(QStringLiteral("statusPanel0"))->text();
    }
    QStringList row(int r) const
    {
        QStringList cells;
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            cells.append(form->session().table.cell(column, r));
        return cells;
    }

    const QString picture = path("mikroskop.bmp");
    std::unique_ptr<TForm1> form;
    ImageControl* image = nullptr;
    QScrollArea* scroller = nullptr;
};

TEST_F(PicturePixels, AStoredScaleAppliedFittedMeasuresShortSegmentsExactlyAt100Percent)
{
    auto* list = child<QListWidget>(*form, "massstabsliste");
    QListWidgetItem* item = list->findItems("Mikroskop", Qt::MatchExactly).constFirst();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    ASSERT_TRUE(item->isSelected());
    open();
    // 600 µm over the 6000 pixels of the width: 0.1 µm a pixel.
    EXPECT_EQ(row(1), QStringList({ kindReference, "0", "0", "6000", "0", "6000", "600" }));
    EXPECT_EQ(child<QLabel>(*form, "xgroessebeireferenz")->text(), "6000");

    QTest::mouseClick(child<QToolButton>(*form, "ansicht100vh"), Qt::LeftButton);
    ASSERT_EQ(form->session().zoom(), 100);
    QTest::mouseClick(child<QToolButton>(*form, "strecke"), Qt::LeftButton);
    segment({ 100, 120 }, { 130, 120 });
    segment({ 2000, 1500 }, { 2007, 1500 });
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(row(2), QStringList({ kindSeparateSegment, "100", "120", "130", "120", "30", "3" }));
    EXPECT_EQ(
        row(3), QStringList({ kindSeparateSegment, "2000", "1500", "2007", "1500", "7", "0,7" }));
}

TEST_F(PicturePixels, AReferenceDrawnFittedLeavesEveryLaterPointThePixelUnderThePointer)
{
    open();
    const int shown = form->session().displaySize().width();
    const double toTable = double(6000) / shown;
    // The reference at the fitted zoom: its ends are where the pointer was,
    // in picture pixels.
    segment({ 10, 30 }, { 610, 30 });
    auto* dialog = form->findChild<QDialog*>("Form2");
    ASSERT_TRUE(dialog->isVisible());
    const QString x1 = QString::number(toTableCoordinate(10, toTable));
    const QString x2 = QString::number(toTableCoordinate(610, toTable));
    const QString y = QString::number(toTableCoordinate(30, toTable));
    EXPECT_EQ(row(1).mid(0, 5), QStringList({ kindReference, x1, y, x2, y }));
    EXPECT_EQ(child<QLabel>(*form, "xgroessebeireferenz")->text(), "6000");
    dialog->findChild<QLineEdit*>("strecke")->setText("600");
    dialog->findChild<QLineEdit*>("Einheit")->setText("µm");
    QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const double reference = x2.toInt() - x1.toInt();
    EXPECT_EQ(row(1)[Distance], QString::number(reference));

    // At 100 % and at 300 %: each end is stored as the picture pixel the
    // status bar names under the pointer, the 33 pixels are 33 table pixels.
    const struct {
        int zoom;
        QPoint from;
        QPoint to;
        QStringList points;
        int pixels;
    } cases[] = {
        { 100, { 1000, 1000 }, { 1033, 1000 }, { "1000", "1000", "1033", "1000" }, 33 },
        { 300, { 4500, 3301 }, { 4600, 3300 }, { "1500", "1100", "1533", "1100" }, 33 },
        { 300, { 301, 7 }, { 400, 106 }, { "100", "2", "133", "35" }, 47 },
    };
    int r = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        zoom(c.zoom);
        QStringList named;
        for (const QPoint at : { c.from, c.to }) {
            moveTo(at);
            named.append(pixelUnderPointer());
            QTest::mouseClick(image, Qt::LeftButton, {}, at);
        }
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        const QStringList cells = row(r++);
        EXPECT_EQ(cells.mid(1, 4), c.points);
        EXPECT_EQ(named,
            QStringList({ "x=" + c.points[0] + ", y=" + c.points[1],
                "x=" + c.points[2] + ", y=" + c.points[3] }));
        const double pixels = pixelDistance(
            c.points[0].toInt(), c.points[1].toInt(), c.points[2].toInt(), c.points[3].toInt());
        EXPECT_EQ(std::lround(pixels), c.pixels);
        EXPECT_EQ(cells[Distance], form->session().numbers.real(pixels));
        EXPECT_EQ(cells[RealLength],
            form->session().numbers.real(calibratedLength(pixels, 600, reference)));
    }
}

// A measurement file of the earlier version, written after the stored scale
// was applied at the fitted 740 pixels, opens through the menu in picture
// pixels with its calibrated values; it is saved work as it was.
TEST_F(PicturePixels, AnEarlierMeasurementFileOpensInPicturePixels)
{
    MeasurementFile earlier;
    earlier.imagePath = picture;
    earlier.imageSha256 = sha256OfFile(picture);
    earlier.state.referenceWidth = 740;
    earlier.state.unit = "µm";
    earlier.state.shownUnit = "µm";
    earlier.state.column6Header = "entspricht [µm]";
    earlier.state.scaleBarText = "0";
    earlier.state.rows = {
        { kindReference, "0", "0", "740", "0", "740", "600" },
        { kindSeparateSegment, "12", "12", "16", "12", "4", "3,24" },
        {},
    };
    writeMeasurementFile(path("alt.mxm"), earlier);

    auto* dialog = child<QFileDialog>(*form, "open");
    QTimer::singleShot(0, dialog, [this, dialog] {
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        dialog->selectFile(path("alt.mxm"));
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    child<QAction>(*form, "Messungenoeffnen1")->trigger();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(row(1), QStringList({ kindReference, "0", "0", "6000", "0", "6000", "600" }));
    EXPECT_EQ(row(2), QStringList({ kindSeparateSegment, "97", "97", "130", "97", "33", "3,3" }));
    EXPECT_EQ(child<QLabel>(*form, "xgroessebeireferenz")->text(), "6000");
    form->close();
    EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
}

} // namespace
