#include "app/imagecontrol.h"
#include "model/measurementkind.h"
#include "tests/app/mainwindowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QImageReader>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>
#include <QtEndian>
#include <cmath>

namespace {

// Recomputes the zoom in percent that fits one side of a picture into the page with 10 pixels to
// spare, kept within 1 to 500. For 810 pixels of page and a picture 1000 wide this is 800 * 100 /
// 1000 = 80. The 100.0 makes the division floating point, so that the result is rounded and not
// cut off.
int expectedFit(int available, int extent)
{
    return std::clamp(int(std::nearbyint((available - 10) * 100.0 / extent)), 1, 500);
}

class OpeningImages : public MainWindowTest {
protected:
    // Collects the seven cells of one row for a comparison in one go. Row 0 is the heading, so the
    // reference measurement is row 1.
    QStringList tableRow(TForm1& form, int row)
    {
        QStringList cells;
        for (int column = 0; column < 7; ++column)
            cells.append(form.session().table.cell(column, row));
        return cells;
    }
};

TEST_F(OpeningImages, OpensThroughTheDialogShowsTheImageAndEnablesTheButtons)
{
    auto form = makeWindow();
    // Another page is put in front first, so the later check for TabSheet1 shows that opening a
    // picture brings its page back.
    child<QTabWidget>(*form, "PageControl1")->setCurrentIndex(2);
    openThroughDialog(*form, testImage("real/coins.bmp"));
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    auto* image = child<ImageControl>(*form, "Image1");
    ASSERT_TRUE(image->hasPicture());
    EXPECT_EQ(image->size(), QSize(384, 303));
    EXPECT_EQ(image->picture().pixel(100, 100),
        QImage(testImage("real/coins.bmp")).convertToFormat(QImage::Format_RGB32).pixel(100, 100));
    EXPECT_EQ(child<QSlider>(*form, "track")->value(), 100);
    EXPECT_EQ(child<QTabWidget>(*form, "PageControl1")->currentWidget()->objectName(), "TabSheet1");
    for (const char* name : { "ansicht100vh", "ansichtseitenbreite", "Speichern1", "texteinfuegen",
             "ToolButton13", "ToolButton15", "ToolButton10", "ToolButton7" })
        EXPECT_TRUE(child<QAction>(*form, name)->isEnabled()) << name;
    // The action and the tool button share this name: the action is enabled although its button
    // stays hidden.
    EXPECT_FALSE(child<QToolButton>(*form, "ToolButton7")->isVisible());

    // Opening also leaves a working copy in the folder. QImageReader takes the format from the
    // content, so this proves a real BMP and not just the extension.
    QImageReader copy(path("tmp.bmp"));
    EXPECT_EQ(copy.format(), "bmp");
    EXPECT_EQ(copy.size(), QSize(384, 303));
}

TEST_F(OpeningImages, LargeImageIsFittedToThePage)
{
    auto form = makeWindow();
    openThroughDialog(*form, testImage("real/hubble_deep_field.jpg"));
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    QWidget* tab = child<QWidget>(*form, "TabSheet1");
    // The width decides first. The height takes over when the picture, scaled that way, would be
    // taller than the page less its margin: at 80% the 872 rows become 698 pixels and need a page
    // at least 708 high.
    int zoom = expectedFit(tab->width(), 1000);
    if (tab->height() - 10 < int(std::nearbyint(872 * zoom / 100.0)))
        zoom = expectedFit(tab->height(), 872);
    EXPECT_EQ(child<QSlider>(*form, "track")->value(), zoom);
    EXPECT_EQ(
        child<QGroupBox>(*form, "GroupBox1")->title(), QStringLiteral("Zoom [%1%]").arg(zoom));
    EXPECT_EQ(
        child<ImageControl>(*form, "Image1")->width(), int(std::nearbyint(1000 * zoom / 100.0)));

    QTest::mouseClick(child<QToolButton>(*form, "ansicht100vh"), Qt::LeftButton);
    EXPECT_EQ(child<ImageControl>(*form, "Image1")->size(), QSize(1000, 872));
    EXPECT_EQ(child<QGroupBox>(*form, "GroupBox1")->title(), "Zoom [100%]");
}

TEST_F(OpeningImages, FileThatCannotBeDecodedChangesNothing)
{
    auto form = makeWindow();
    openThroughDialog(*form, testImage("real/coins.bmp"));
    mensorix::MeasurementTable& table = form->session().table;
    table.setCell(mensorix::Kind, 1, mensorix::kindReference);
    table.setCell(mensorix::X1, 1, "5");
    const QByteArray tmpBefore = fileBytes(path("tmp.bmp"));
    const QImage shownBefore = child<ImageControl>(*form, "Image1")->picture();

    QStringList broken;
    for (const char* file :
        { "jpeg/testorig_truncated_half.jpg", "jpeg/empty.jpg", "bmpsuite/b/badwidth.bmp",
            "jpeg/testorig_progressive_truncated_half.jpg", "jpeg/monkey12.jpg",
            "bmpsuite/b/pal8badindex.bmp", "bmpsuite/b/badrle.bmp", "bmpsuite/b/reallybig.bmp" }) {
        broken.append(testImage(file));
    }
    // Extensions that lie, and headers of 100000 x 100000 pixels in tiny files.
    const QString foreign = path("Foto.bmp"), alsoForeign = path("Bild.jpg");
    QFile::copy(testImage("jpeg/testorig.jpg"), foreign);
    QFile::copy(testImage("bmpsuite/g/rgb24.bmp"), alsoForeign);
    QByteArray hugeBmp = fileBytes(testImage("bmpsuite/g/rgb24.bmp")).left(2000);
    qToLittleEndian<qint32>(100000, hugeBmp.data() + 18);
    qToLittleEndian<qint32>(100000, hugeBmp.data() + 22);
    putFile(path("riesig.bmp"), hugeBmp);
    QByteArray hugeJpeg = fileBytes(testImage("jpeg/testorig.jpg"));
    const qsizetype frame = hugeJpeg.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    qToBigEndian<quint16>(65535, hugeJpeg.data() + frame + 5);
    qToBigEndian<quint16>(65535, hugeJpeg.data() + frame + 7);
    putFile(path("riesig.jpg"), hugeJpeg);
    broken << foreign << alsoForeign << path("riesig.bmp") << path("riesig.jpg");

    for (const QString& file : broken) {
        SCOPED_TRACE(file.toStdString());
        messages.clear();
        // A header that asks for more than the budget but fits into the
        // machine is a question, answered with its default, "Nicht öffnen".
        choiceQuestions.clear();
        choiceAnswers = { 0 };
        openThroughDialog(*form, file);
        choiceAnswers.clear();
        const QStringList told = messages + choiceQuestions;
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QFileInfo(file).fileName())) << told[0].toStdString();
        EXPECT_EQ(tableRow(*form, 1), QStringList({ "Referenzmessung", "5", "", "", "", "", "" }));
        EXPECT_EQ(fileBytes(path("tmp.bmp")), tmpBefore);
        EXPECT_EQ(child<ImageControl>(*form, "Image1")->picture(), shownBefore);
        EXPECT_EQ(form->session().source().size(), QSize(384, 303));
    }
}

TEST_F(OpeningImages, CancellingTheDialogChangesNothing)
{
    auto form = makeWindow();
    auto* dialog = child<QFileDialog>(*form, "open");
    // The rejection is queued before the click, so it is already waiting when the dialog starts to
    // run its events.
    QTimer::singleShot(0, dialog, &QDialog::reject);
    QTest::mouseClick(child<QToolButton>(*form, "oeffnen"), Qt::LeftButton);
    EXPECT_FALSE(child<ImageControl>(*form, "Image1")->hasPicture());
    EXPECT_FALSE(child<QAction>(*form, "Speichern1")->isEnabled());
    EXPECT_FALSE(QFile::exists(path("tmp.bmp")));
}

TEST_F(OpeningImages, SecondImageEmptiesTheTableAndCountsTheReferenceWidthInItsPixels)
{
    auto form = makeWindow();
    openThroughDialog(*form, testImage("real/coins.bmp"));
    mensorix::MeasurementTable& table = form->session().table;
    table.setRows(4);
    table.setCell(mensorix::Kind, 2, mensorix::kindArrow);
    form->session().setReferenceWidth(384);
    openThroughDialog(*form, testImage("real/ihc.bmp"));
    EXPECT_EQ(table.rows(), 2);
    EXPECT_EQ(tableRow(*form, 1), QStringList({ "Referenzmessung", "", "", "", "", "", "" }));
    EXPECT_EQ(form->session().referenceWidth(), form->session().source().width());
    EXPECT_NE(form->session().referenceWidth(), 384);
    EXPECT_EQ(child<QLabel>(*form, "xgroessebeireferenz")->text(),
        QString::number(form->session().source().width()));
}

TEST_F(OpeningImages, SelectedStoredScaleCalibratesEveryOpenedImage)
{
    // One scale takes three lines: name, length and unit. The byte B5 is the micro sign in
    // Latin-1, and the group box title below shows that it was read as such.
    putFile(path("Massstaebe.txt"), "Objektiv\r\n120\r\n\xb5m\r\n");
    auto form = makeWindow();
    auto* list = child<QListWidget>(*form, "massstabsliste");
    list->setCurrentItem(list->findItems("Objektiv", Qt::MatchExactly).constFirst());
    openThroughDialog(*form, testImage("real/coins.bmp"));
    // The reference runs along the top edge over the full width: 384 pixels stand for 120 µm,
    // which is 0.3125 µm per pixel. Heading, reference and the open row make three rows.
    EXPECT_EQ(
        tableRow(*form, 1), QStringList({ "Referenzmessung", "0", "0", "384", "0", "384", "120" }));
    EXPECT_EQ(form->session().table.rows(), 3);
    EXPECT_EQ(child<QGroupBox>(*form, "GroupBox5")->title(), "Maßstabsbalken [µm]");
    EXPECT_FALSE(child<QCheckBox>(*form, "Referenzstreckeanzeigen")->isChecked());
}

TEST_F(OpeningImages, TypedRowsAreDrawnAndAnUnreadableCellIsReportedOncePerRedraw)
{
    auto form = makeWindow();
    openThroughDialog(*form, testImage("real/coins.bmp"));
    mensorix::MeasurementTable& table = form->session().table;
    // With the reference width equal to the picture's width, table coordinates are image pixels,
    // so the arrow from (10, 150) to (300, 150) covers the probed pixel (150, 150).
    form->session().setReferenceWidth(384);
    table.setRows(3);
    const QStringList arrow = { mensorix::kindArrow, "10", "150", "300", "150" };
    for (int column = 0; column < arrow.size(); ++column)
        table.setCell(column, 2, arrow[column]);
    form->bmpaktualisieren();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(child<ImageControl>(*form, "Image1")->picture().pixel(150, 150), qRgb(255, 0, 0));

    // The arrow row now has an end that is not a number. The redraw must name the cell's text once
    // and leave the arrow out.
    table.setCell(mensorix::X2, 2, "abc");
    form->bmpaktualisieren();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("abc"));
    // The plain picture stays: no arrow on it.
    EXPECT_NE(child<ImageControl>(*form, "Image1")->picture().pixel(150, 150), qRgb(255, 0, 0));
}

} // namespace
