#include "model/measurementkind.h"
#include "tests/app/mainwindowfixture.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>

using namespace mensorix;

namespace {

// The scale bar burnt into a picture, found from the button beside the scale
// list and from the picture's context menu.
class ScaleBarFinding : public MainWindowTest {
protected:
    void open(const QString& picture)
    {
        form = makeWindow();
        openThroughDialog(*form, picture);
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        dialog = form->findChild<QDialog*>("Form2");
        ASSERT_NE(dialog, nullptr);
    }
    QStringList row(int r) const
    {
        QStringList cells;
        for (int column = Kind; column <= RealLength; ++column)
            cells.append(form->session().table.cell(column, r));
        return cells;
    }
    QString field(const char* name) const
    {
        return dialog->findChild<QLineEdit*>(QString::fromUtf8(name))->text();
    }
    void chooseFromContextMenu()
    {
        QWidget* image = child<QWidget>(*form, "Image1");
        const QPoint at(20, 20);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, image->mapToGlobal(at));
        QCoreApplication::sendEvent(image, &event);
        auto* menu = child<QMenu>(*form, "PopupMenu1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        QAction* entry = child<QAction>(*form, "massstaberkennen1");
        ASSERT_TRUE(entry->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }

    std::unique_ptr<TForm1> form;
    QDialog* dialog = nullptr;
};

TEST_F(ScaleBarFinding, TheButtonLaysTheReferenceAlongTheBarAndProposesItsLabel)
{
    open(testImage("scalebars/01_band_14px.png"));
    QTest::mouseClick(child<QPushButton>(*form, "massstaberkennen"), Qt::LeftButton);
    ASSERT_TRUE(dialog->isVisible());
    // The bar's 120 pixels, in the picture's pixels whatever the zoom.
    EXPECT_EQ(row(1).mid(0, 5), QStringList({ kindReference, "291", "381", "411", "381" }));
    EXPECT_EQ(field("strecke"), "10");
    EXPECT_EQ(field("Einheit"), "µm");

    QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(row(1), QStringList({ kindReference, "291", "381", "411", "381", "120", "10" }));
    EXPECT_EQ(form->session().currentUnit(), "µm");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ScaleBarFinding, CancellingTheProposalChangesNothing)
{
    open(testImage("scalebars/12_ticks_30px.jpg"));
    // A calibration made before stays as it was.
    QTest::mouseClick(child<QPushButton>(*form, "massstaberkennen"), Qt::LeftButton);
    ASSERT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    const QStringList calibrated = row(1);
    ASSERT_EQ(calibrated.value(RealLength), "0,5");
    const int rows = form->session().table.rows();

    chooseFromContextMenu();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(field("strecke"), "0,5");
    EXPECT_EQ(field("Einheit"), "mm");
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(row(1), calibrated);
    EXPECT_EQ(form->session().table.rows(), rows);

    // On a picture without any calibration, the reference row is empty again.
    open(testImage("scalebars/01_band_14px.png"));
    const QStringList uncalibrated = row(1);
    ASSERT_EQ(uncalibrated.value(X1), "");
    QTest::mouseClick(child<QPushButton>(*form, "massstaberkennen"), Qt::LeftButton);
    ASSERT_TRUE(dialog->isVisible());
    dialog->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(row(1), uncalibrated);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ScaleBarFinding, APictureWithoutABarGetsOneMessageAndKeepsItsTable)
{
    QImage flat(300, 200, QImage::Format_RGB32);
    flat.fill(qRgb(120, 130, 140));
    ASSERT_TRUE(flat.save(path("flach.png")));
    open(path("flach.png"));
    const QStringList before = row(1);
    QTest::mouseClick(child<QPushButton>(*form, "massstaberkennen"), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList({ "Im Bild wurde kein Maßstabsbalken gefunden." }));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(row(1), before);

    messages.clear();
    chooseFromContextMenu();
    EXPECT_EQ(messages, QStringList({ "Im Bild wurde kein Maßstabsbalken gefunden." }));
}

// The program on the terminal: a line per file with the bar's ends, its label
// and the pixel size, read alike in every locale; a file without a bar is
// named on standard error and makes the exit status 1.
TEST_F(MainWindowTest, TerminalFindsScaleBarsAndStampsFromThem)
{
    const QString banded = testImage("scalebars/01_band_14px.png");
    const QString ticks = testImage("scalebars/12_ticks_30px.jpg");
    const QString none = testImage("real/cell.png");
    for (const char* locale : { "C", "de_DE.UTF-8", "en_US.UTF-8" }) {
        SCOPED_TRACE(locale);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", locale);
        environment.insert("LANGUAGE", "de");
        QProcess find;
        find.setProcessEnvironment(environment);
        find.start(QStringLiteral(MENSORIX_PROGRAM), { "--find-scale-bar", banded, ticks, none });
        ASSERT_TRUE(find.waitForFinished(60000));
        EXPECT_EQ(find.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(find.readAllStandardOutput()),
            banded + "\t291\t381\t411\t381\t10\tµm\t0.08333333333\n" + ticks
                + "\t268\t297\t468\t297\t0.5\tmm\t0.0025\n");
        EXPECT_EQ(QString::fromUtf8(find.readAllStandardError()),
            none + ": Im Bild ist kein Maßstabsbalken zu finden.\n");

        const QString out = path(QStringLiteral("gestempelt-%1").arg(locale));
        QProcess stamp;
        stamp.setProcessEnvironment(environment);
        stamp.start(QStringLiteral(MENSORIX_PROGRAM),
            { "--batch", "--scale-from-bar", "--bar", "5", "--output", out, banded, none });
        ASSERT_TRUE(stamp.waitForFinished(60000));
        const QString err = QString::fromUtf8(stamp.readAllStandardError());
        EXPECT_EQ(stamp.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(none
            + ": Im Bild ist kein Maßstabsbalken mit lesbarer Beschriftung zu finden; es "
              "bleibt ohne Maßstabsbalken."))
            << err.toStdString();
        // Its pixels are those of a stored scale (tests/batch).
        EXPECT_EQ(QImage(out + "/tmp0.bmp").size(), QSize(480, 404));
        EXPECT_FALSE(QFileInfo::exists(out + "/tmp1.bmp"));
    }
}

} // namespace
