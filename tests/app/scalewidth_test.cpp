// A stored scale remembers the image width it was measured on; applied to an
// image of another width it asks, once per image, whether to keep the size per
// pixel or to stretch the scale to the width.
#include "app/imagecontrol.h"
#include "model/measurementkind.h"
#include "tests/app/mainwindowfixture.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

namespace {

using namespace mensorix;

class StoredScaleWidth : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        setChoicePresenter(
            [this](QWidget*, const QString& text, const QStringList& choices, int defaultChoice) {
                asked.append(text);
                offered = choices;
                EXPECT_EQ(defaultChoice, 0);
                return answer;
            });
        form = makeWindow();
        form->resize(1000, 800);
    }
    void TearDown() override
    {
        setChoicePresenter({});
        MainWindowTest::TearDown();
    }

    QString picture(const char* name, int width)
    {
        QImage image(width, 300, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        const QString file = path(QString::fromUtf8(name));
        EXPECT_TRUE(image.save(file, "BMP"));
        return file;
    }
    void openAt100(const QString& file)
    {
        openThroughDialog(*form, file);
        QTest::mouseClick(child<QToolButton>(*form, "ansicht100vh"), Qt::LeftButton);
    }
    void segment(QPoint from, QPoint to)
    {
        auto* image = child<ImageControl>(*form, "Image1");
        for (const QPoint at : { from, to }) {
            QTest::mouseMove(image, at);
            QTest::mouseClick(image, Qt::LeftButton, {}, at);
        }
    }
    QString cell(int column, int row) const { return form->session().table.cell(column, row); }

    std::unique_ptr<TForm1> form;
    QStringList asked;
    QStringList offered;
    int answer = 0;
};

TEST_F(StoredScaleWidth, ACropOfAnotherWidthAsksAndEachAnswerGivesItsArithmetic)
{
    // 200 pixels of a 550-pixel-wide image are 21.4 µm: 58.85 µm for the width.
    openAt100(picture("voll.bmp", 550));
    segment({ 50, 50 }, { 250, 50 });
    auto* dialog = form->findChild<QDialog*>("Form2");
    ASSERT_TRUE(dialog->isVisible());
    dialog->findChild<QLineEdit*>("strecke")->setText("21,4");
    dialog->findChild<QLineEdit*>("massstabsname")->setText("Kamera");
    QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(asked.isEmpty());

    const QString crop = picture("ausschnitt.bmp", 512);
    const struct {
        int answer;
        const char* choice;
        const char* status;
        double wholeWidth; // µm the 512 pixels span
    } cases[] = {
        { 0, "Pro Pixel übernehmen (0,107 µm/Pixel)", "Maßstab \u201EKamera\u201C: 0,107 µm/Pixel",
            58.85 / 550 * 512 },
        { 1, "Auf die Bildbreite strecken (0,1149 µm/Pixel)",
            "Maßstab \u201EKamera\u201C: 0,1149 µm/Pixel", 58.85 },
    };
    const NumberTexts& numbers = form->session().numbers;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        asked.clear();
        answer = c.answer;
        openAt100(crop);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0],
            "Das Bild ist 512 Pixel breit, der Maßstab \u201EKamera\u201C wurde an einem 550 "
            "Pixel breiten Bild gemessen.");
        EXPECT_EQ(offered.value(c.answer), QString::fromUtf8(c.choice));
        EXPECT_EQ(child<QLabel>(*form, "massstabinfo")->text(), QString::fromUtf8(c.status));
        // The reference spans the whole width in table pixels, the picture's
        // own, and stands for the chosen length.
        EXPECT_EQ(cell(X2, 1), "512");
        EXPECT_NEAR(numbers.toReal(cell(RealLength, 1)), c.wholeWidth, 1e-9);

        child<QToolButton>(*form, "strecke")->click();
        segment({ 100, 100 }, { 356, 100 });
        // 256 image pixels are 256 table pixels; their length follows the arithmetic.
        ASSERT_EQ(cell(X2, 2).toInt() - cell(X1, 2).toInt(), 256);
        const double expected = std::nearbyint(256 * c.wholeWidth / 512 * 100) / 100;
        EXPECT_EQ(cell(RealLength, 2), numbers.real(expected));
        EXPECT_NEAR(expected, 256 * c.wholeWidth / 512, 0.01);
        // Choosing the scale again on this image asks no more.
        auto* list = child<QListWidget>(*form, "massstabsliste");
        QListWidgetItem* item = list->findItems("Kamera", Qt::MatchExactly).constFirst();
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        EXPECT_EQ(asked.size(), 1);
        EXPECT_EQ(cell(RealLength, 2), numbers.real(expected));
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // The image it was measured on asks nothing.
    asked.clear();
    openAt100(path("voll.bmp"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(
        child<QLabel>(*form, "massstabinfo")->text(), "Maßstab \u201EKamera\u201C: 0,107 µm/Pixel");
}

} // namespace
