// What the program reports beyond the table counts pixels of the opened
// picture, whatever the zoom the measurements were made at.
#include "files/textfile.h"
#include "tests/app/measuringfixture.h"

#include <QSlider>

namespace {

using namespace mensorix;

class ImagePixels : public Measuring, public testing::WithParamInterface<int> { };

// A triangle of 5000 pixels² of the 1000-pixel-wide picture, its corners on
// whole pixels at 101 % and at 22 %, measured with the reference taken there.
TEST_P(ImagePixels, TheCsvOfATriangleGivesTheSameAreaAtEveryZoom)
{
    const int zoom = GetParam();
    child<QSlider>(*form, "track")->setValue(zoom);
    const auto shown = [zoom](int imagePixel) { return imagePixel * zoom / 100; };
    measureReference({ shown(100), shown(500) }, { shown(600), shown(500) });
    confirmCalibration("50", "µm", QString());
    useTool("flaechee");
    const QPoint corners[]
        = { { shown(100), shown(100) }, { shown(200), shown(100) }, { shown(100), shown(200) } };
    for (const QPoint at : corners) {
        moveTo(at);
        press(at);
    }
    QTest::mouseDClick(image, Qt::LeftButton, {}, corners[2]);

    auto* dialog = child<QFileDialog>(*form, "save");
    QTimer::singleShot(0, dialog, [this, dialog] {
        dialog->selectFile(path("werte.csv"));
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    form->findChild<QAction*>("CSVexport1")->trigger();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QStringList lines = QString::fromUtf8(fileBytes(path("werte.csv"))).split("\r\n");
    ASSERT_GE(lines.size(), 3);
    // Nr.;Art;Wert;Einheit;Wert in Pixeln;Punkte;Text: 500 pixels for 50 µm.
    EXPECT_EQ(lines[1], "0;Referenzmessung;50;µm;500;(100|500) (600|500);");
    EXPECT_EQ(lines[2], "1;Eckige Fläche;50;µm²;5000;(100|100) (200|100) (100|200);");
}

INSTANTIATE_TEST_SUITE_P(Zooms, ImagePixels, testing::Values(101, 22));

} // namespace
