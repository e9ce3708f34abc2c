// The scale library as a user meets it in the window: a stored or removed
// scale is in the scale file at once, shared with other windows.
#include "app/imagecontrol.h"
#include "files/textfile.h"
#include "tests/app/mainwindowfixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace mensorix;

class ScaleLibraryWindow : public MainWindowTest {
protected:
    QString scaleFile() const { return path("Massstaebe.txt"); }
    QStringList scaleLines() const { return readTextFile(scaleFile()); }

    std::unique_ptr<TForm1> windowWithPicture()
    {
        auto window = makeWindow();
        window->resize(1000, 800);
        openThroughDialog(*window, testImage("real/hubble_deep_field.jpg"));
        return window;
    }
    // Two clicks on the picture, then the calibration dialog's OK.
    static void storeScale(TForm1& window, const QString& name, const QString& length)
    {
        auto* image = child<ImageControl>(window, "Image1");
        for (const QPoint at : { QPoint(20, 20), QPoint(120, 20) }) {
            QTest::mouseMove(image, at);
            QTest::mouseClick(image, Qt::LeftButton, {}, at);
        }
        auto* dialog = window.findChild<QDialog*>("Form2");
        ASSERT_TRUE(dialog->isVisible());
        dialog->findChild<QLineEdit*>("strecke")->setText(length);
        dialog->findChild<QLineEdit*>("massstabsname")->setText(name);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    }
    static QStringList listed(TForm1& window)
    {
        QStringList names;
        auto* list = child<QListWidget>(window, "massstabsliste");
        for (int row = 0; row < list->count(); ++row)
            names.append(list->item(row)->text());
        return names;
    }
};

TEST_F(ScaleLibraryWindow, AStoredScaleIsInTheFileAtOnceBesideAnotherWindowsScale)
{
    putFile(scaleFile(), "Alt\r\n5\r\nmm\r\n");
    auto first = windowWithPicture();
    auto second = windowWithPicture();
    // Measuring a new reference in each, as the list offers.
    for (TForm1* window : { first.get(), second.get() })
        ASSERT_EQ(window->session().table.cell(1, 1), QString());

    storeScale(*second, "Zweites", "10");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QStringList secondLines = second->session().scales.lines();
    ASSERT_EQ(secondLines.mid(3, 1), QStringList({ "Zweites" }));
    EXPECT_EQ(scaleLines(), secondLines);

    // The first window read the file before the second stored its scale: its
    // own goes in beside it, and its list shows both.
    storeScale(*first, "Erstes", "20");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const QStringList lines = scaleLines();
    EXPECT_EQ(lines.size(), 9);
    EXPECT_EQ(QStringList({ lines.value(0), lines.value(3), lines.value(6) }),
        QStringList({ "Alt", "Zweites", "Erstes" }));
    EXPECT_EQ(
        listed(*first), QStringList({ "Alt", "Erstes", "Messung durchführen ...", "Zweites" }));
    EXPECT_EQ(child<QListWidget>(*first, "massstabsliste")->currentItem()->text(), "Erstes");

    // A crash now loses nothing; ending both normally keeps every scale once.
    first->close();
    second->close();
    EXPECT_EQ(scaleLines(), lines);
}

TEST_F(ScaleLibraryWindow, ARemovedScaleLeavesTheFileAtOnce)
{
    putFile(scaleFile(), "Alt\r\n5\r\nmm\r\nKamera\r\n90\r\nµm\r\n");
    auto window = makeWindow();
    auto* list = child<QListWidget>(*window, "massstabsliste");
    list->setCurrentItem(list->findItems("Kamera", Qt::MatchExactly).constFirst());
    answers.append(QMessageBox::Yes);
    QTest::mouseClick(child<QPushButton>(*window, "massstabloeschen"), Qt::LeftButton);
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(scaleLines(), QStringList({ "Alt", "5", "mm" }));
    EXPECT_EQ(listed(*window), QStringList({ "Alt", "Messung durchführen ..." }));
    window->close();
    EXPECT_EQ(scaleLines(), QStringList({ "Alt", "5", "mm" }));
}

TEST_F(ScaleLibraryWindow, AScaleFileThatCouldNotBeReadStaysAsItIs)
{
    // A NUL in line 4: nothing after it was read, so nothing may be written.
    const QByteArray bytes
        = QByteArray("Alt\r\n5\r\nmm\r\n") + '\0' + QByteArray("Kamera\r\n90\r\nmm\r\n");
    putFile(scaleFile(), bytes);
    auto window = windowWithPicture();
    ASSERT_EQ(messages.size(), 1);
    messages.clear();
    storeScale(*window, "Neu", "10");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(fileBytes(scaleFile()), bytes);
    EXPECT_TRUE(listed(*window).contains("Neu"));
}

} // namespace
