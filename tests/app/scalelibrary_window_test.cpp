// The scale library as a user meets it in the window: a stored or removed
// scale is in the scale file at once, shared with other windows; a stored
// scale measured at another width may be declined; the scale list and the
// status bar show the calibration in force.
#include "app/imagecontrol.h"
#include "files/scalewidths.h"
#include "files/textfile.h"
#include "model/measurementkind.h"
#include "tests/app/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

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
    static void clickScale(TForm1& window, const QString& name)
    {
        auto* list = child<QListWidget>(window, "massstabsliste");
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.constLast()).center());
    }
    // The entry the list marks, empty for none, and the status bar's word on the scale.
    static QStringList inForce(TForm1& window)
    {
        const QListWidgetItem* marked = child<QListWidget>(window, "massstabsliste")->currentItem();
        return { marked && marked->isSelected() ? marked->text() : QString(),
            child<QLabel>(window, "massstabinfo")->text() };
    }
    static void shortcut(TForm1& window, Qt::Key key)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
        QTest::keyClick(&window, key, Qt::ControlModifier);
    }
    // Ctrl+Shift+S, answered with the file.
    static void saveMeasurements(TForm1& window, const QString& file)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
        auto* save = child<QFileDialog>(window, "save");
        QTimer::singleShot(0, save, [save, file] {
            save->selectFile(file);
            static_cast<QDialog*>(save)->done(QDialog::Accepted);
        });
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QString picture(const char* name, int width)
    {
        QImage image(width, 300, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        const QString file = path(QString::fromUtf8(name));
        EXPECT_TRUE(image.save(file, "BMP"));
        return file;
    }
    static QStringList referenceRow(TForm1& window)
    {
        QStringList cells;
        for (int column = X1; column <= RealLength; ++column)
            cells.append(window.session().table.cell(column, 1));
        return cells;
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

TEST_F(ScaleLibraryWindow, AStoredScaleOfAnotherWidthCanBeDeclinedWithItsButtonEscapeOrTheCloseBox)
{
    // The question itself, answered with its buttons and keys.
    mensorix::setChoicePresenter({});
    // 58.85 µm over a width of 550 pixels.
    putFile(scaleFile(), "Kamera\r\n58,85\r\n\xB5m\r\n");
    rememberScaleWidth(path(kScaleWidthsFileName), { "Kamera", "58,85", "µm" }, 550);
    const QString crop = picture("ausschnitt.bmp", 512);
    enum class Answer { Button, Escape, CloseBox, Enter };
    const struct {
        const char* name;
        Answer answer;
        bool calibrated;
    } cases[] = {
        { "button", Answer::Button, false },
        { "Escape", Answer::Escape, false },
        { "close box", Answer::CloseBox, false },
        { "Enter: per pixel", Answer::Enter, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = makeWindow();
        window->resize(1000, 800);
        // Chosen before any picture: the opened one gets it.
        clickScale(*window, "Kamera");
        QStringList buttons;
        QTimer answer;
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            QAbstractButton* decline = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                buttons.append(button->text());
                if (button->text() == "Nicht kalibrieren")
                    decline = button;
            }
            ASSERT_NE(decline, nullptr);
            switch (c.answer) {
            case Answer::Button:
                QTest::mouseClick(decline, Qt::LeftButton);
                break;
            case Answer::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Answer::CloseBox:
                box->close();
                break;
            case Answer::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            }
        });
        answer.start();
        openThroughDialog(*window, crop);
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(buttons,
            QStringList({ "Pro Pixel übernehmen (0,107 µm/Pixel)",
                "Auf die Bildbreite strecken (0,1149 µm/Pixel)", "Nicht kalibrieren" }));
        if (c.calibrated) {
            EXPECT_EQ(inForce(*window),
                QStringList({ "Kamera", "Maßstab \u201EKamera\u201C: 0,107 µm/Pixel" }));
            continue;
        }
        EXPECT_EQ(referenceRow(*window), QStringList(6, QString()));
        EXPECT_EQ(inForce(*window), QStringList({ "Messung durchführen ...", QString() }));
        // The next two clicks measure a reference.
        auto* image = child<ImageControl>(*window, "Image1");
        for (const QPoint at : { QPoint(20, 20), QPoint(120, 20) }) {
            QTest::mouseMove(image, at);
            QTest::mouseClick(image, Qt::LeftButton, {}, at);
        }
        auto* dialog = window->findChild<QDialog*>("Form2");
        EXPECT_TRUE(dialog->isVisible());
        QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);

        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

TEST_F(ScaleLibraryWindow, TheListAndTheStatusBarFollowEveryChangeOfCalibration)
{
    putFile(scaleFile(), "Kamera\r\n90\r\n\xB5m\r\nLupe\r\n5\r\nmm\r\n");
    auto window = windowWithPicture();
    const QStringList none = { QString(), QString() };
    const auto kamera = [&] {
        const QStringList shown = inForce(*window);
        return shown.value(0) == "Kamera"
            && shown.value(1).startsWith("Maßstab \u201EKamera\u201C");
    };
    // Nothing chosen: a new reference is awaited, no scale named.
    EXPECT_EQ(inForce(*window), none);

    // A stored scale, and undo and redo of its choice.
    clickScale(*window, "Kamera");
    EXPECT_TRUE(kamera()) << inForce(*window).join(" / ").toStdString();
    shortcut(*window, Qt::Key_Z);
    EXPECT_EQ(inForce(*window), none);
    EXPECT_EQ(referenceRow(*window), QStringList(6, QString()));
    shortcut(*window, Qt::Key_Y);
    EXPECT_TRUE(kamera()) << inForce(*window).join(" / ").toStdString();

    // A reference drawn: no scale is named; stored under a name, the list marks it.
    clickScale(*window, kNewReferenceEntry);
    EXPECT_EQ(inForce(*window), QStringList({ kNewReferenceEntry, QString() }));
    storeScale(*window, "Neu", "10");
    EXPECT_EQ(inForce(*window), QStringList({ "Neu", QString() }));
    shortcut(*window, Qt::Key_Z);
    EXPECT_EQ(inForce(*window), QStringList({ kNewReferenceEntry, QString() }));
    shortcut(*window, Qt::Key_Y);
    EXPECT_EQ(inForce(*window), QStringList({ "Neu", QString() }));

    // A deleted scale is named no more, not even when undo and redo pass it.
    clickScale(*window, "Kamera");
    ASSERT_TRUE(kamera());
    answers.append(QMessageBox::Yes);
    QTest::mouseClick(child<QPushButton>(*window, "massstabloeschen"), Qt::LeftButton);
    EXPECT_EQ(inForce(*window), none);
    shortcut(*window, Qt::Key_Z);
    EXPECT_EQ(inForce(*window), QStringList({ "Neu", QString() }));
    shortcut(*window, Qt::Key_Y);
    EXPECT_EQ(inForce(*window), none);
    EXPECT_EQ(referenceRow(*window).constLast(), "90");

    // Measurements opened from their file bring their own calibration.
    clickScale(*window, "Lupe");
    ASSERT_TRUE(inForce(*window).value(1).startsWith("Maßstab \u201ELupe\u201C"));
    saveMeasurements(*window, path("probe.mxm"));
    ASSERT_TRUE(QFileInfo::exists(path("probe.mxm")));
    auto* open = child<QFileDialog>(*window, "open");
    QTimer::singleShot(0, open, [open, this] {
        open->selectFile(path("probe.mxm"));
        static_cast<QDialog*>(open)->done(QDialog::Accepted);
    });
    child<QAction>(*window, "Messungenoeffnen1")->trigger();
    EXPECT_EQ(referenceRow(*window).constLast(), "5");
    EXPECT_EQ(inForce(*window), none);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ScaleLibraryWindow, APictureCalibratedFromItsFileMarksNoStoredScale)
{
    putFile(scaleFile(), "Kamera\r\n90\r\n\xB5m\r\n");
    auto window = windowWithPicture();
    clickScale(*window, "Kamera");
    ASSERT_EQ(inForce(*window).value(0), "Kamera");
    openThroughDialog(*window, testImage("calibration/A_cm.tif"));
    const QStringList shown = inForce(*window);
    EXPECT_EQ(shown.value(0), QString());
    EXPECT_TRUE(shown.value(1).contains("0,5 µm/Pixel")) << shown.value(1).toStdString();
    EXPECT_FALSE(shown.value(1).contains("Kamera"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ScaleLibraryWindow, MeasurementsOpenedOnAPictureOfAnotherWidthAskNothingAboutTheScale)
{
    putFile(scaleFile(), "Kamera\r\n58,85\r\n\xB5m\r\n");
    rememberScaleWidth(path(kScaleWidthsFileName), { "Kamera", "58,85", "µm" }, 550);
    QStringList asked;
    setChoicePresenter([&](QWidget*, const QString& text, const QStringList&, int) {
        asked.append(text);
        return 0;
    });
    const auto noPresenter = qScopeGuard([] { setChoicePresenter({}); });
    auto window = makeWindow();
    window->resize(1000, 800);
    openThroughDialog(*window, picture("ausschnitt.bmp", 512));
    ASSERT_TRUE(asked.isEmpty());
    storeScale(*window, "Eigen", "10");
    saveMeasurements(*window, path("probe.mxm"));
    ASSERT_TRUE(QFileInfo::exists(path("probe.mxm")));
    const QStringList saved = referenceRow(*window);

    // Chosen for the next picture: asked about once.
    clickScale(*window, "Kamera");
    ASSERT_EQ(asked.size(), 1);
    auto* open = child<QFileDialog>(*window, "open");
    QTimer::singleShot(0, open, [open, this] {
        open->selectFile(path("probe.mxm"));
        static_cast<QDialog*>(open)->done(QDialog::Accepted);
    });
    child<QAction>(*window, "Messungenoeffnen1")->trigger();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(referenceRow(*window), saved);
    EXPECT_EQ(inForce(*window), QStringList({ QString(), QString() }));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
