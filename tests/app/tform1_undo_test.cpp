// Undo and redo through their shortcuts, as a user presses them: every kind of
// completed change is one step, and each step goes back and forth exactly.
#include "calibration/scaleselection.h"
#include "tests/app/measuringfixture.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <functional>

namespace {

using namespace mensorix;

const QRgb kRed = qRgb(255, 0, 0);

// What the user sees of the measurements: the table, the hidden reference
// width, the unit and the captions that name it, and the scale-bar field.
struct Shown {
    MeasurementState state;
    QString referenceWidthLabel;
    QString scaleBarCaption;

    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    out << "width " << shown.referenceWidthLabel.toStdString() << ", caption "
        << shown.scaleBarCaption.toStdString() << ", unit " << shown.state.unit.toStdString()
        << ", header " << shown.state.column6Header.toStdString() << ", bar "
        << shown.state.scaleBarText.toStdString() << ", rows:";
    for (const auto& row : shown.state.rows)
        out << "\n  " << QStringList(row.begin(), row.end()).join(" | ").toStdString();
    return out;
}

class Undo : public Measuring {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        form->session().measurementColor = 0x000000FF; // red, easy to find on the dark sky
    }

    void calibrate()
    {
        measureReference({ 100, 100 }, { 110, 100 });
        confirmCalibration("9", "µm", QString());
        ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }

    // The window's shortcuts reach it while it is the active window. A dialog
    // that was closed may still hold the focus; the window counts as active
    // beside it, so wait for the application to see it active.
    void shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
        QTest::keyClick(form.get(), key, modifiers);
    }
    void undo() { shortcut(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { shortcut(Qt::Key_Y, Qt::ControlModifier); }
    void redoWithShift() { shortcut(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    QAction* undoAction() { return child<QAction>(*form, "Rueckgaengig1"); }
    QAction* redoAction() { return child<QAction>(*form, "Wiederholen1"); }
    // What the two entries offer: their texts as the menu shows them, empty when disabled.
    QStringList offered()
    {
        QStringList texts;
        for (QAction* action : { undoAction(), redoAction() })
            texts.append(action->isEnabled() ? withoutAccessKey(action->text()) : QString());
        return texts;
    }

    Shown shown()
    {
        MeasurementState state = form->session().measurementState();
        state.scaleBarText = child<QLineEdit>(*form, "massstab")->text();
        return { state, child<QLabel>(*form, "xgroessebeireferenz")->text(),
            child<QGroupBox>(*form, "GroupBox5")->title() };
    }

    void clickScale(const QString& name)
    {
        auto* scales = child<QListWidget>(*form, "massstabsliste");
        QListWidgetItem* item = scales->findItems(name, Qt::MatchExactly).constFirst();
        QTest::mouseClick(
            scales->viewport(), Qt::LeftButton, {}, scales->visualItemRect(item).center());
    }

    void placeTextLabel(QPoint at, const QString& text)
    {
        useTool("texteinfuegen");
        press(at);
        auto* dialog = form->findChild<QDialog*>("Form3");
        dialog->findChild<QPlainTextEdit*>("RichEdit1")->setPlainText(text);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    }

    // Undoes the step just made and redoes it, through all three shortcuts,
    // checking what is shown and offered on the way. A null picture is not
    // compared.
    void expectStepGoesBackAndForth(const Shown& before, const QImage& pictureBefore,
        const QString& step, const QString& undoBelow)
    {
        const Shown after = shown();
        const QImage pictureAfter = image->picture();
        ASSERT_NE(after, before) << step.toStdString();
        EXPECT_EQ(offered(), QStringList({ "Rückgängig: " + step, QString() }));

        undo();
        EXPECT_EQ(shown(), before) << step.toStdString();
        if (!pictureBefore.isNull())
            EXPECT_EQ(image->picture(), pictureBefore) << step.toStdString();
        EXPECT_EQ(offered(), QStringList({ undoBelow, "Wiederholen: " + step }));

        redo();
        EXPECT_EQ(shown(), after) << step.toStdString();
        if (!pictureBefore.isNull())
            EXPECT_EQ(image->picture(), pictureAfter) << step.toStdString();
        EXPECT_EQ(offered(), QStringList({ "Rückgängig: " + step, QString() }));

        undo();
        redoWithShift();
        EXPECT_EQ(shown(), after) << step.toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
};

TEST_F(Undo, AnOpenedImageOffersNothingToUndoOrRedo)
{
    EXPECT_EQ(child<QMenu>(*form, "Bearbeiten1")->title(), "&Bearbeiten");
    EXPECT_EQ(undoAction()->shortcuts(), QList<QKeySequence>({ QKeySequence("Ctrl+Z") }));
    EXPECT_EQ(redoAction()->shortcuts(),
        QList<QKeySequence>({ QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z") }));
    EXPECT_EQ(offered(), QStringList({ QString(), QString() }));
    EXPECT_EQ(undoAction()->text(), "&Rückgängig");
    EXPECT_EQ(redoAction()->text(), "&Wiederholen");
    const Shown before = shown();
    undo();
    redo();
    EXPECT_EQ(shown(), before);
}

TEST_F(Undo, CalibrationGoesBackWithItsUnitCaptionsAndReferenceWidthButKeepsTheStoredScale)
{
    const Shown before = shown();
    const QImage pictureBefore = image->picture();
    ASSERT_EQ(before.scaleBarCaption, "Maßstabsbalken  []");
    ASSERT_EQ(before.referenceWidthLabel, "0");

    measureReference({ 50, 100 }, { 950, 100 });
    confirmCalibration("90", "Mikrometer", "Hubble 90");
    ASSERT_EQ(shown().scaleBarCaption, "Maßstabsbalken [Mikrometer]");
    ASSERT_EQ(shown().state.column6Header, "entspricht [Mikrometer]");
    ASSERT_EQ(shown().state.unit, "Mikro");
    ASSERT_EQ(shown().referenceWidthLabel, "1000");
    expectStepGoesBackAndForth(before, pictureBefore, "Kalibrierung", QString());

    // The library is shared with other windows: undo leaves the stored scale listed.
    undo();
    EXPECT_EQ(shown(), before);
    auto* scales = child<QListWidget>(*form, "massstabsliste");
    EXPECT_EQ(scales->findItems("Hubble 90", Qt::MatchExactly).size(), 1);
    EXPECT_EQ(form->session().scales.names().count("Hubble 90"), 1);

    // Removing it from the library is no step either, and redo still calibrates.
    scales->setCurrentItem(scales->findItems("Hubble 90", Qt::MatchExactly).constFirst());
    answers.append(QMessageBox::Yes);
    QTest::mouseClick(child<QPushButton>(*form, "massstabloeschen"), Qt::LeftButton);
    ASSERT_EQ(scales->findItems("Hubble 90", Qt::MatchExactly).size(), 0);
    EXPECT_EQ(offered(), QStringList({ QString(), "Wiederholen: Kalibrierung" }));
    redo();
    EXPECT_EQ(shown().state.column6Header, "entspricht [Mikrometer]");
    EXPECT_EQ(form->session().scales.names().count("Hubble 90"), 0);
}

TEST_F(Undo, EveryMeasuringToolMakesOneStep)
{
    calibrate();
    QString below = "Rückgängig: Kalibrierung";
    const struct {
        const char* kind;
        std::function<void()> measure;
    } cases[] = {
        { "Separate Strecke",
            [this] {
                useTool("strecke");
                segment({ 100, 200 }, { 400, 200 });
            } },
        { "Verbundstrecke",
            [this] {
                useTool("strecken");
                segment({ 100, 300 }, { 200, 300 });
                moveTo({ 200, 400 });
                press({ 200, 400 });
                press({ 200, 400 }); // the double click's second press ends the chain
            } },
        { "Eckige Fläche",
            [this] {
                useTool("flaechee");
                for (QPoint vertex :
                    { QPoint(500, 100), QPoint(700, 100), QPoint(600, 300), QPoint(600, 300) }) {
                    moveTo(vertex);
                    press(vertex);
                }
            } },
        { "Runde Fläche",
            [this] {
                useTool("flaecher");
                moveTo({ 300, 500 });
                QTest::mousePress(image, Qt::LeftButton, {}, { 300, 500 });
                QTest::mouseMove(image, { 400, 500 });
                QTest::mouseMove(image, { 400, 600 });
                QTest::mouseRelease(image, Qt::LeftButton, {}, { 400, 600 });
            } },
        { "Winkel",
            [this] {
                useTool("winkel");
                segment({ 600, 500 }, { 700, 500 });
                moveTo({ 700, 600 });
                press({ 700, 600 });
            } },
        { "Pfeil",
            [this] {
                useTool("pfeil");
                segment({ 100, 700 }, { 400, 700 });
            } },
        // A segment dragged with the button held completes on the release.
        { "Separate Strecke",
            [this] {
                useTool("strecke");
                moveTo({ 500, 750 });
                QTest::mousePress(image, Qt::LeftButton, {}, { 500, 750 });
                QTest::mouseMove(image, { 600, 750 });
                QTest::mouseMove(image, { 700, 750 });
                QTest::mouseRelease(image, Qt::LeftButton, {}, { 700, 750 });
            } },
        { "Text",
            [this] {
                placeTextLabel({ 800, 800 }, "Probe 7");
            } },
    };
    std::vector<Shown> states { shown() };
    for (const auto& c : cases) {
        const Shown before = shown();
        const QImage pictureBefore = image->picture();
        c.measure();
        expectStepGoesBackAndForth(before, pictureBefore, QString::fromUtf8(c.kind), below);
        below = "Rückgängig: " + QString::fromUtf8(c.kind);
        states.push_back(shown());
    }
    EXPECT_EQ(image->picture().pixel(250, 200), kRed) << "the first segment is drawn";

    // Back through every step to the calibration, then all the way forward again.
    for (size_t i = states.size() - 1; i > 0; --i) {
        undo();
        EXPECT_EQ(shown(), states[i - 1]) << i;
    }
    EXPECT_EQ(
        offered(), QStringList({ "Rückgängig: Kalibrierung", "Wiederholen: Separate Strecke" }));
    EXPECT_NE(image->picture().pixel(250, 200), kRed) << "the first segment is gone";
    for (size_t i = 1; i < states.size(); ++i) {
        redo();
        EXPECT_EQ(shown(), states[i]) << i;
    }
    EXPECT_EQ(image->picture().pixel(250, 200), kRed);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(Undo, DeletionTypedCellScaleChoiceAndScaleBarLengthAreStepsToo)
{
    // Stored as "Probe": the whole width of 1000 pixels spans 900 µm.
    measureReference({ 100, 100 }, { 110, 100 });
    confirmCalibration("9", "µm", "Probe");
    useTool("strecke");
    segment({ 100, 200 }, { 400, 200 });
    segment({ 100, 300 }, { 400, 300 });
    ASSERT_EQ(cell(RealLength, 2), "270");
    QString below = "Rückgängig: Separate Strecke";

    // Deleting the marked measurement.
    Shown before = shown();
    QImage pictureBefore = image->picture();
    form->session().table.setCurrentRow(2);
    QTest::mouseClick(child<QToolButton>(*form, "ToolButton10"), Qt::LeftButton);
    ASSERT_EQ(cell(Y1, 2), "300");
    expectStepGoesBackAndForth(before, pictureBefore, "Löschen", below);
    below = "Rückgängig: Löschen";

    // A cell typed into the grid.
    before = shown();
    pictureBefore = image->picture();
    typeIntoCell(X2, 2, "250");
    // The typed cell is recomputed and drawn at once, as redo's is.
    ASSERT_EQ(cell(Distance, 2), "150");
    expectStepGoesBackAndForth(before, pictureBefore, "Zelle bearbeiten", below);
    below = "Rückgängig: Zelle bearbeiten";

    // A stored scale chosen in the list replaces the measured reference. It
    // also hides the reference, a setting that undo leaves as it is.
    before = shown();
    clickScale("Probe");
    ASSERT_EQ(QStringList({ cell(X2, 1), cell(RealLength, 1) }), QStringList({ "1000", "900" }));
    expectStepGoesBackAndForth(before, QImage(), "Maßstab wählen", below);
    below = "Rückgängig: Maßstab wählen";

    // The length of the scale bar, typed digit by digit, is one step.
    before = shown();
    pictureBefore = image->picture();
    auto* length = child<QLineEdit>(*form, "massstab");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    length->setFocus();
    length->selectAll();
    QTest::keyClicks(length, "25");
    // Leaving the field, the window's shortcuts are the ones that act.
    child<QTableView>(*form, "werte")->setFocus();
    ASSERT_EQ(length->text(), "25");
    expectStepGoesBackAndForth(before, pictureBefore, "Länge des Maßstabsbalkens", below);

    // Choosing a new reference empties the reference row: undo brings it back.
    before = shown();
    pictureBefore = image->picture();
    clickScale(kNewReferenceEntry);
    ASSERT_EQ(cell(X1, 1), "");
    undo();
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(offered(),
        QStringList({ "Rückgängig: Länge des Maßstabsbalkens", "Wiederholen: Maßstab wählen" }));
}

TEST_F(Undo, UndoWhileAMeasurementIsHalfMadeOnlyGivesItUp)
{
    // The first point of the reference.
    moveTo({ 100, 100 });
    press({ 100, 100 });
    ASSERT_EQ(cell(X1, 1), "100");
    EXPECT_EQ(offered(), QStringList({ "Rückgängig: Referenzmessung", QString() }));
    undo();
    EXPECT_EQ(cell(X1, 1), "");
    EXPECT_EQ(offered(), QStringList({ QString(), QString() }));
    // The next press starts the reference afresh.
    calibrate();

    useTool("strecke");
    segment({ 100, 200 }, { 400, 200 });
    const Shown measured = shown();
    const QImage pictureMeasured = image->picture();
    undo();
    const Shown calibrated = shown();
    redo();

    const struct {
        const char* tool;
        const char* kind;
        std::vector<QPoint> presses;
    } cases[] = {
        { "strecke", "Separate Strecke", { { 100, 400 } } },
        { "pfeil", "Pfeil", { { 100, 400 } } },
        { "strecken", "Verbundstrecke", { { 100, 400 }, { 200, 400 }, { 200, 500 } } },
        { "flaechee", "Eckige Fläche", { { 100, 400 }, { 200, 400 }, { 250, 500 } } },
        { "winkel", "Winkel", { { 100, 400 }, { 200, 400 } } },
    };
    for (const auto& c : cases) {
        useTool(c.tool);
        for (QPoint at : c.presses) {
            moveTo(at);
            press(at);
        }
        moveTo({ 300, 600 });
        ASSERT_NE(shown(), measured) << c.tool;
        EXPECT_EQ(offered(), QStringList({ "Rückgängig: " + QString::fromUtf8(c.kind), QString() }))
            << c.tool;

        undo();
        EXPECT_EQ(shown(), measured) << c.tool;
        EXPECT_EQ(image->picture(), pictureMeasured) << c.tool << ": no rubber band is left";
        EXPECT_EQ(offered(), QStringList({ "Rückgängig: Separate Strecke", QString() })) << c.tool;
        // Nothing is left open: the next click of the segment tool starts a segment.
        EXPECT_FALSE(form->session().tools.segmentOpen) << c.tool;
        EXPECT_FALSE(form->session().tools.areaOpen) << c.tool;
    }

    // Escape gives a measurement up, too, and leaves no step behind.
    useTool("flaechee");
    for (QPoint at : { QPoint(100, 400), QPoint(200, 400) }) {
        moveTo(at);
        press(at);
    }
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(shown(), measured);
    EXPECT_EQ(offered(), QStringList({ "Rückgängig: Separate Strecke", QString() }));

    // The next press of Ctrl+Z undoes the completed segment.
    undo();
    EXPECT_EQ(shown(), calibrated);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(Undo, OpeningAnImageStartsANewHistory)
{
    calibrate();
    useTool("strecke");
    segment({ 100, 200 }, { 400, 200 });
    segment({ 100, 300 }, { 400, 300 });
    undo();
    ASSERT_EQ(offered(),
        QStringList({ "Rückgängig: Separate Strecke", "Wiederholen: Separate Strecke" }));

    openThroughDialog(*form, testImage("real/hubble_deep_field.jpg"));
    EXPECT_EQ(offered(), QStringList({ QString(), QString() }));
    const Shown opened = shown();
    undo();
    redo();
    EXPECT_EQ(shown(), opened);
    EXPECT_EQ(cell(X1, 2), "");
}

} // namespace
