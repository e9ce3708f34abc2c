#include "files/scalebarstylefile.h"
#include "tests/app/measuringfixture.h"

#include <QComboBox>
#include <QGroupBox>

using namespace mensorix;

namespace {

const QColor black(Qt::black);
const QColor white(Qt::white);

class ScaleBarStyleWindow : public CalibratedMeasuring {
protected:
    void answerSaveDialog(const QString& name)
    {
        auto* dialog = child<QFileDialog>(*form, "save");
        QTimer::singleShot(0, dialog, [dialog, name] {
            dialog->selectNameFilter(dialog->nameFilters().value(0));
            if (QWidget* focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(name);
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        });
    }
    // Chooses an entry with the keyboard, as a user does on the settings tab.
    void choose(const char* list, int entry)
    {
        child<QTabWidget>(*form, "PageControl1")->setCurrentIndex(2);
        auto* box = child<QComboBox>(*form, list);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < entry; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(box->currentIndex(), entry);
        child<QTabWidget>(*form, "PageControl1")->setCurrentIndex(0);
    }
    QColor shown(int x, int y) { return image->picture().pixelColor(x, y); }
};

// 10 µm of 90 µm over 900 pixels: a bar of 100 pixels on the 1000 x 872 picture.
TEST_F(ScaleBarStyleWindow, theSettingsTabChoosesTheStyleTheRedrawSavingAndTheNextStartUse)
{
    auto* group = child<QGroupBox>(*form, "balkenstil");
    EXPECT_EQ(group->title(), QString::fromUtf8("Maßstabsbalken"));
    EXPECT_EQ(group->parentWidget(), child<QWidget>(*form, "TabSheet3"));
    const struct {
        const char* name;
        QStringList entries;
    } lists[] = {
        { "balkengroesse", { "wie bisher", "relativ zur Bildgröße" } },
        { "balkenfarbe", { "wie bisher", "schwarz", "weiß", "automatisch (schwarz oder weiß)" } },
        { "balkenhintergrund", { "wie bisher", "weißer Kasten", "kein Kasten, Umriss" } },
        { "balkenecke", { "unten rechts", "unten links", "oben rechts", "oben links" } },
        { "balkenbeschriftung", { "rechts neben dem Balken", "über dem Balken" } },
    };
    for (const auto& list : lists) {
        auto* box = child<QComboBox>(*form, list.name);
        ASSERT_NE(box, nullptr);
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries.append(box->itemText(i));
        EXPECT_EQ(entries, list.entries) << list.name;
        EXPECT_EQ(box->currentIndex(), 0) << list.name;
    }

    child<QLineEdit>(*form, "massstab")->setText("10");
    // As always: 50 pixels from the right, 30 from the bottom, in the pen of the pass.
    EXPECT_EQ(shown(1000 - 50, 872 - 30), black);
    EXPECT_EQ(shown(1000 - 150, 872 - 30), black);
    EXPECT_FALSE(QFile::exists(path(kScaleBarStyleFileName)));

    choose("balkenecke", 3);
    choose("balkenfarbe", 2);
    choose("balkenhintergrund", 2);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(shown(50, 30), white);
    EXPECT_EQ(shown(150, 30), white);
    EXPECT_NE(shown(1000 - 100, 872 - 30), white);
    EXPECT_EQ(readScaleBarStyle(path(kScaleBarStyleFileName)),
        (ScaleBarStyle { ScaleBarStyle::Size::Fixed, ScaleBarStyle::Color::White,
            ScaleBarStyle::Background::Outline, ScaleBarStyle::Corner::UpperLeft,
            ScaleBarStyle::LabelPlace::Right }));

    // Saving writes what the window shows.
    answerSaveDialog(path("Messbild"));
    QTest::mouseClick(child<QToolButton>(*form, "speichern2"), Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QImage saved(path("Messbild.bmp"));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), image->picture());
    EXPECT_EQ(saved.pixelColor(100, 30), white);

    // The next window starts with the style kept.
    form.reset();
    auto next = makeWindow();
    EXPECT_EQ(child<QComboBox>(*next, "balkenecke")->currentIndex(), 3);
    EXPECT_EQ(child<QComboBox>(*next, "balkenfarbe")->currentIndex(), 2);
    EXPECT_EQ(child<QComboBox>(*next, "balkenhintergrund")->currentIndex(), 2);
    EXPECT_EQ(child<QComboBox>(*next, "balkengroesse")->currentIndex(), 0);
}

// The window's batch stamps in the style chosen.
TEST_F(ScaleBarStyleWindow, theWindowsBatchStampsInTheChosenStyle)
{
    choose("balkenecke", 2);
    choose("balkengroesse", 1);
    choose("balkenfarbe", 1);
    QImage made(1200, 800, QImage::Format_RGB32);
    made.fill(QColor(0x80, 0x80, 0x80));
    ASSERT_TRUE(made.save(path("probe.png"), "PNG"));
    child<QListWidget>(*form, "batchliste")->addItem(path("probe.png"));
    auto* scales = child<QListWidget>(*form, "massstabsliste");
    scales->setCurrentItem(scales->findItems("abc", Qt::MatchExactly).constFirst());
    child<QLineEdit>(*form, "massstab")->setText("10");
    answers = { QMessageBox::Discard };
    form->Button2Click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // 10 of 90 µm over 1200 pixels: 133 pixels, 3 pixels thick (0.4 % of 800),
    // 16 pixels below the top edge and left of the right edge at the most.
    const QImage stamped(path("tmp0.bmp"));
    ASSERT_EQ(stamped.size(), QSize(1200, 800));
    // The bar's rows are those with a black run as long as the bar.
    int rows = 0;
    int right = -1;
    for (int y = 0; y < 100; ++y) {
        int run = 0;
        for (int x = 0; x < 1200; ++x) {
            run = stamped.pixelColor(x, y) == black ? run + 1 : 0;
            if (run == 134) {
                ++rows;
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(right, 900);
    EXPECT_LT(right, 1200 - 16);
    EXPECT_EQ(rows, 3);
}

} // namespace
