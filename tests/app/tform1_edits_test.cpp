// What the user does by hand stays exact: a typed cell is recomputed and drawn
// at once as its own step, Escape gives up a reference's first point as it
// gives up any half-made measurement, a reference click given up is no work to
// ask about, Ctrl+C on the picture copies without a notice, and a file of the
// wrong kind is named for what it is.
#include "files/ziparchive.h"
#include "output/clipboardtext.h"
#include "tests/app/measuringfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QSlider>
#include <functional>

namespace {

using namespace mensorix;

// What the image control shows now, the transient drawing included.
QImage shownBy(ImageControl* image)
{
    return image->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The small coins picture (384 x 303) at 100 %, whole in view.
class ByHand : public Measuring {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        openThroughDialog(*form, testImage("real/coins.bmp"));
        ASSERT_EQ(form->session().displaySize(), QSize(384, 303));
        form->session().measurementColor = 0x000000FF; // red on the grey coins
    }
    // 300 pixels are 30 µm.
    void calibrate()
    {
        measureReference({ 20, 20 }, { 320, 20 });
        confirmCalibration("30", "µm", QString());
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    void click(QPoint at)
    {
        moveTo(at);
        press(at);
    }
    // The window's keys reach it while it is the active window.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
        QTest::keyClick(form.get(), key, modifiers);
    }
    void escape() { key(Qt::Key_Escape); }
    void undo() { key(Qt::Key_Z, Qt::ControlModifier); }
    MeasurementState state() const { return form->session().measurementState(); }
    QStringList offered()
    {
        QStringList texts;
        for (const char* name : { "Rueckgaengig1", "Wiederholen1" }) {
            auto* action = child<QAction>(*form, name);
            // The caption as the menu shows it, without its access key.
            texts.append(action->isEnabled() ? QString(action->text()).remove(u'&') : QString());
        }
        return texts;
    }
    QString referenceWidthLabel() { return child<QLabel>(*form, "xgroessebeireferenz")->text(); }
    QTabWidget* pages() { return child<QTabWidget>(*form, "PageControl1"); }

    // Types into a cell and stays on the table's page.
    void typeInTable(int column, int row, const QString& text)
    {
        typeIntoGrid(column, row, text, false);
    }
    // Ctrl+C in the table, as the pop-up entry copies.
    QString copiedFromTable()
    {
        QGuiApplication::clipboard()->clear();
        auto* grid = child<QTableView>(*form, "werte");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    }
};

// --- typed cells ---

TEST_F(ByHand, AnAcceptedCellIsRecomputedAndDrawnAtOnceAsAStepOfItsOwn)
{
    calibrate();
    useTool("strecke");
    click({ 20, 100 });
    click({ 220, 100 });
    ASSERT_EQ(
        QStringList({ cell(Distance, 2), cell(RealLength, 2) }), QStringList({ "200", "20" }));

    const struct {
        const char* what;
        int column, row;
        const char* typed;
        QStringList reference, segment; // columns 5 and 6 right after the edit
    } cases[] = {
        { "segment end", X2, 2, "130", { "300", "30" }, { "110", "11" } },
        { "real length of the reference", RealLength, 1, "60", { "300", "60" }, { "200", "40" } },
        { "reference end", X2, 1, "170", { "150", "30" }, { "200", "40" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MeasurementState before = state();
        const QImage pictureBefore = image->picture();

        typeInTable(c.column, c.row, QString::fromUtf8(c.typed));
        ASSERT_EQ(cell(c.column, c.row), c.typed);
        // Still on the table's page, nothing else drawn yet.
        EXPECT_EQ(QStringList({ cell(Distance, 1), cell(RealLength, 1) }), c.reference);
        EXPECT_EQ(QStringList({ cell(Distance, 2), cell(RealLength, 2) }), c.segment);
        const QString copied = copiedFromTable();
        EXPECT_EQ(copied, clipboardText(form->session().table));
        EXPECT_TRUE(copied.contains(QStringLiteral("%1\t%2\t\r\n").arg(c.segment[0], c.segment[1])))
            << copied.toStdString();
        EXPECT_EQ(offered(), QStringList({ "Rückgängig: Zelle bearbeiten", QString() }));
        // The picture is the one the next redraw draws.
        const QImage edited = image->picture();
        EXPECT_NE(edited, pictureBefore);
        pages()->setCurrentIndex(0);
        EXPECT_EQ(image->picture(), edited);
        EXPECT_EQ(shownBy(image), edited);

        undo();
        EXPECT_EQ(state(), before);
        EXPECT_EQ(image->picture(), pictureBefore);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

TEST_F(ByHand, ARefusedCellChangesNothing)
{
    calibrate();
    useTool("strecke");
    click({ 20, 100 });
    click({ 220, 100 });
    const MeasurementState before = state();
    const QImage pictureBefore = image->picture();
    const QStringList offeredBefore = offered();

    typeInTable(X2, 2, "abc");
    EXPECT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(offered(), offeredBefore);
    pages()->setCurrentIndex(0);
    EXPECT_EQ(image->picture(), pictureBefore);
}

// --- Escape and the reference ---

TEST_F(ByHand, EscapeGivesUpTheFirstPointOfAReference)
{
    const auto chooseNewReference = [this] {
        auto* scales = child<QListWidget>(*form, "massstabsliste");
        QListWidgetItem* entry
            = scales->findItems(kNewReferenceEntry, Qt::MatchExactly).constFirst();
        QTest::mouseClick(
            scales->viewport(), Qt::LeftButton, {}, scales->visualItemRect(entry).center());
        ASSERT_EQ(cell(X1, 1), "");
    };
    const struct {
        const char* what;
        std::function<void()> before;
        bool atHundred;
    } cases[] = {
        { "a picture just opened", [] {}, true },
        // Each case after the first starts on the reference of the one before.
        { "a new reference chosen on a calibrated picture with a measurement",
            [&] {
                useTool("strecke");
                click({ 20, 100 });
                click({ 220, 100 });
                chooseNewReference();
                ASSERT_EQ(cell(Kind, 2), kindSeparateSegment);
            },
            true },
        { "the same at the page-width zoom",
            [&] {
                QTest::mouseClick(child<QToolButton>(*form, "ansichtseitenbreite"), Qt::LeftButton);
                ASSERT_GT(child<QSlider>(*form, "track")->value(), 100);
                chooseNewReference();
            },
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        const MeasurementState waiting = state();
        const QString width = referenceWidthLabel();
        const QStringList offeredWaiting = offered();
        const QImage shownWaiting = shownBy(image);

        click({ 40, 200 });
        moveTo({ 200, 260 });
        const QString givenUp = cell(X1, 1);
        ASSERT_EQ(QStringList({ cell(Kind, 1), cell(X2, 1) }), QStringList({ kindReference, "" }));
        ASSERT_FALSE(givenUp.isEmpty());
        ASSERT_NE(shownBy(image), shownWaiting) << "the rubber band follows the pointer";

        escape();
        EXPECT_EQ(state(), waiting);
        EXPECT_EQ(referenceWidthLabel(), width);
        EXPECT_EQ(offered(), offeredWaiting) << "no step";
        EXPECT_EQ(shownBy(image), shownWaiting) << "the rubber band is gone";
        EXPECT_FALSE(form->session().tools.segmentOpen);

        // The next two clicks make a new reference, from the first of them.
        measureReference({ 60, 150 }, { 260, 150 });
        EXPECT_NE(cell(X1, 1), givenUp);
        if (c.atHundred)
            EXPECT_EQ(QStringList({ cell(X1, 1), cell(Y1, 1), cell(X2, 1), cell(Y2, 1) }),
                QStringList({ "60", "150", "260", "150" }));
        confirmCalibration("20", "µm", QString());
        if (c.atHundred)
            EXPECT_EQ(cell(Distance, 1), "200");
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

// --- the question about unsaved measurements ---

TEST_F(ByHand, AReferenceClickGivenUpIsNoWorkToAskAbout)
{
    const struct {
        const char* how;
        std::function<void()> giveUp;
    } cases[] = {
        { "left open", [] {} },
        { "Escape", [this] { escape(); } },
        { "another tool", [this] { useTool("pfeil"); } },
        { "calibration cancelled",
            [this] {
                click({ 200, 150 });
                calibrationDialog->reject();
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        for (const bool closing : { false, true }) {
            SCOPED_TRACE(closing ? "closing the window" : "opening another picture");
            form = makeWindow();
            openThroughDialog(*form, testImage("real/coins.bmp"));
            image = child<ImageControl>(*form, "Image1");
            calibrationDialog = form->findChild<QDialog*>("Form2");
            click({ 40, 200 });
            moveTo({ 200, 150 });
            c.giveUp();
            EXPECT_FALSE(form->windowTitle().contains('*')) << form->windowTitle().toStdString();
            questions.clear();
            if (closing) {
                form->close();
                EXPECT_FALSE(form->isVisible());
            } else {
                openThroughDialog(*form, testImage("real/cell.png"));
                EXPECT_EQ(form->session().source().size(), QSize(550, 660));
            }
            EXPECT_TRUE(questions.isEmpty()) << questions.join('\n').toStdString();
        }
    }

    // A reference that was calibrated is work.
    form = makeWindow();
    openThroughDialog(*form, testImage("real/coins.bmp"));
    image = child<ImageControl>(*form, "Image1");
    calibrationDialog = form->findChild<QDialog*>("Form2");
    calibrate();
    questions.clear();
    form->close();
    EXPECT_EQ(questions, QStringList { kUnsavedQuestion });
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// --- Ctrl+C on the picture ---

TEST_F(ByHand, CtrlCOnThePictureCopiesAsThePopUpEntryWithoutANotice)
{
    calibrate();
    useTool("strecke");
    click({ 20, 100 });
    click({ 220, 100 });
    for (int time = 0; time < 2; ++time) {
        QGuiApplication::clipboard()->clear();
        image->setFocus();
        QTest::keyClick(image, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardText(form->session().table));
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    // The tool bar's button keeps its notice.
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton15"), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList { kClipboardMessageText });
}

// --- a file of the wrong kind typed into the open dialog ---

TEST_F(ByHand, AFileOfAnotherKindIsNamedForWhatItIs)
{
    putFile(path("Messdaten.zip"),
        storedZip({ { QStringLiteral("werte.csv"), "1;2\r\n" } },
            QDateTime(QDate(2026, 5, 4), QTime(10, 0))));
    QFile::copy(testImage("jpeg/testorig.jpg"), path("Foto.bmp"));
    putFile(path("Film.gif"), QByteArray("GIF89a\x01\0\x01\0\0\0\0", 13));
    putFile(path("Unbekannt.bmp"), QByteArray("\x01\x02\x03\x04\0\0\0\0", 8));
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        { "Messdaten.zip", "Die Datei ist kein Bild, sondern ein ZIP-Archiv." },
        { "Foto.bmp",
            "Die Datei ist ein JPEG-Bild, ihr Name endet aber nicht auf .jpg oder .jpeg. Bilder "
            "werden nach der Endung ihres Namens gelesen." },
        { "Film.gif",
            "Die Datei ist ein GIF-Bild; geöffnet werden JPEG-, PNG-, TIFF- und BMP-Bilder." },
        { "Unbekannt.bmp", "Die Datei ist keine BMP-Datei." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A dialog used before may put the name chosen last back in its field
        // while it lists the folder: each name is typed into a new window's.
        form = makeWindow();
        auto* dialog = child<QFileDialog>(*form, "open");
        messages.clear();
        const QString file = path(QString::fromUtf8(c.file));
        QTimer::singleShot(0, dialog, [this, dialog, c] {
            // In the folder of the file, as the user got there.
            dialog->setDirectory(dir.path());
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            name->setFocus();
            name->clear();
            QTest::keyClicks(name, QString::fromUtf8(c.file));
            // The completion list may open for a name the listing shows.
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            QTest::keyClick(name, Qt::Key_Return);
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(child<QToolButton>(*form, "oeffnen"), Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0],
            QStringLiteral("Die Bilddatei \"%1\" kann nicht geöffnet werden: %2")
                .arg(QDir::toNativeSeparators(file), QString::fromUtf8(c.reason)));
        EXPECT_FALSE(form->session().hasImage());
    }
}

} // namespace
