/*
 * Opens PNG and TIFF pictures through the main window's dialog and checks the pixels shown, the
 * length measured on them and the reaction to damaged files. The tests write their pictures into
 * the fixture's temporary directory, open them in one window, and let measureOn() click a scale
 * and two points, so a picture has to be open before it is called. Results are read from the
 * session's table and from the messages the fixture collects.
 */
#include "app/imagecontrol.h"
#include "support/tiffwriter.h"
#include "tests/app/mainwindowfixture.h"

#include <QListWidget>

namespace {

class OpeningOtherFormats : public MainWindowTest {
protected:
    // Calibrates with a stored scale and measures a 100-pixel segment.
    void measureOn(TForm1& form)
    {
        auto* scales = child<QListWidget>(form, "massstabsliste");
        // visualItemRect() gives viewport coordinates, so the click has to go to the viewport and
        // not to the list itself.
        const QRect entry = scales->visualItemRect(scales->item(1));
        QTest::mouseClick(scales->viewport(), Qt::LeftButton, {}, entry.center());
        auto* image = child<ImageControl>(form, "Image1");
        QTest::mouseMove(image, QPoint(20, 20));
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(image, QPoint(120, 20));
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(120, 20));
    }
};

TEST_F(OpeningOtherFormats, PngAndEightAndSixteenBitTiffOpenAndMeasure)
{
    QImage colour(300, 200, QImage::Format_RGB32);
    colour.fill(qRgb(40, 90, 160));
    ASSERT_TRUE(colour.save(path("farbe.png"), "PNG"));
    ASSERT_TRUE(colour.save(path("farbe.tif"), "TIFF"));
    GreyTiffPage deep { 300, 200, 16, {} };
    // Each row is the same ramp, from 4000 in column 0 to 4000 + 299 * 10 = 6990 in column 299.
    for (int i = 0; i < 300 * 200; ++i)
        deep.values.append(quint16(4000 + (i % 300) * 10));
    putFile(path("grau16.tif"), greyTiff({ deep }));

    auto form = makeWindow();
    auto* dialog = child<QFileDialog>(*form, "open");
    EXPECT_TRUE(dialog->nameFilters().constFirst().contains("*.png *.tif *.tiff"));
    struct Case {
        const char* name;
        QPoint at;
        QRgb pixel;
    };
    // 4000 + 150 * 10 in 4000..6990 gives Round(1500 * 255 / 2990) = 128.
    for (const Case& c : { Case { "farbe.png", { 200, 100 }, colour.pixel(0, 0) },
             Case { "farbe.tif", { 200, 100 }, colour.pixel(0, 0) },
             Case { "grau16.tif", { 150, 150 }, qRgb(128, 128, 128) } }) {
        openThroughDialog(*form, path(c.name));
        ASSERT_TRUE(messages.isEmpty()) << c.name << messages.join('\n').toStdString();
        auto* image = child<ImageControl>(*form, "Image1");
        ASSERT_EQ(image->picture().size(), QSize(300, 200)) << c.name;
        EXPECT_EQ(image->picture().pixel(c.at), c.pixel) << c.name;
        measureOn(*form);
        // The clicks at x = 20 and x = 120 on one height give 120 - 20 = 100. Finding it in row 2
        // again after each opening shows that the table started afresh.
        EXPECT_EQ(form->session().table.cell(5, 2), "100") << c.name;
    }
}

TEST_F(OpeningOtherFormats, ADamagedPngOrTiffGivesTheOpeningErrorAndChangesNothing)
{
    QImage colour(300, 200, QImage::Format_RGB32);
    colour.fill(qRgb(40, 90, 160));
    ASSERT_TRUE(colour.save(path("gut.png"), "PNG"));
    const QByteArray png = fileBytes(path("gut.png"));
    // The start of the file stays whole, so it still looks like a PNG and fails while its data is
    // read.
    putFile(path("kaputt.png"), png.left(png.size() - 30));
    // A little-endian TIFF header whose directory at offset 8 announces one entry, where the file
    // ends. The length 10 is given because the text would otherwise stop at its first NUL.
    putFile(path("kaputt.tif"), QByteArray("II*\0\x08\0\0\0\x01\0", 10));

    auto form = makeWindow();
    openThroughDialog(*form, path("gut.png"));
    ASSERT_TRUE(messages.isEmpty());
    measureOn(*form);
    const int rows = form->session().table.rows();
    const QString length = form->session().table.cell(5, 2);
    // With an empty length the comparison in the loop would hold even if nothing had been
    // measured.
    ASSERT_FALSE(length.isEmpty());
    const QImage shown = child<ImageControl>(*form, "Image1")->picture();
    for (const char* name : { "kaputt.png", "kaputt.tif" }) {
        messages.clear();
        openThroughDialog(*form, path(name));
        ASSERT_EQ(messages.size(), 1) << name;
        EXPECT_TRUE(messages[0].startsWith("Die Bilddatei")) << messages[0].toStdString();
        EXPECT_EQ(form->session().table.rows(), rows) << name;
        EXPECT_EQ(form->session().table.cell(5, 2), length) << name;
        EXPECT_EQ(child<ImageControl>(*form, "Image1")->picture(), shown) << name;
    }
}

} // namespace
