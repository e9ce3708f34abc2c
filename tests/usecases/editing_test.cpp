#include "model/errors.h"
#include "model/measurementkind.h"
#include "session/document.h"
#include "session/session.h"
#include "tests/usecases/fakedocumenthost.h"
#include "tools/rowselection.h"
#include "usecases/editing.h"

#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>
#include <gtest/gtest.h>
#include <memory>

using namespace mensorix;

namespace {

using Row = std::array<QString, 7>;

const Row kReference { kindReference, "0", "0", "300", "400", "", "" };
const Row kSegment { kindSeparateSegment, "0", "0", "30", "40", "", "" };
const NumberTexts kComma(QLatin1Char(','));

// The window as the changes see it: its redraw may fail.
class FakeWindow : public FakeDocumentHost, public EditingHost {
public:
    void redraw() override
    {
        if (redrawFails) {
            ++redraws;
            throw ConversionError(QStringLiteral("Zelle nicht lesbar"));
        }
        FakeDocumentHost::redraw();
    }

    void calibrationEnded(bool calibrated) override { ended.append(calibrated); }
    void scaleStored(const QString& name) override { stored.append(name); }
    void scaleBarTextChanged() override { shownScaleBarText = session->scaleBarText; }

    bool redrawFails = false;
    QList<bool> ended;
    QStringList stored;
    QString shownScaleBarText;
};

class EditingTest : public ::testing::Test {
protected:
    EditingTest()
    {
        window.session = &session;
        QImage picture(600, 500, QImage::Format_RGB32);
        picture.fill(Qt::white);
        session.startImage(picture);
        session.setReferenceWidth(600);
        setRows({ kReference, kSegment, {} });
        // The values as a redraw leaves them: steps differ in what they changed.
        session.table.recompute(session.numbers);
        document.startNewHistory();
    }

    void setRows(const QList<Row>& rows)
    {
        session.table.setRows(int(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
                session.table.setCell(column, row + 1, rows[row][size_t(column)]);
        }
    }
    QUndoStack& stack() { return document.undoStack(); }

    QTemporaryDir work;
    FakeWindow window;
    Session session { work.path(), kComma };
    Document document { session, window, work.filePath("Wiederherstellung") };
    Editing editing { session, document, window };
};

TEST_F(EditingTest, EachChangeIsDrawnAndMadeOneStepOfItsName)
{
    markRow(session, 2, Qt::gray);
    editing.deleteMarked(true, false);
    EXPECT_EQ(window.redraws, 1);
    EXPECT_EQ(session.table.rows(), 3);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), Editing::deleteStep());
    document.undo();
    EXPECT_EQ(session.table.cell(Kind, 2), kindSeparateSegment);

    session.table.setCell(X2, 2, "60");
    editing.cellEdited(true);
    EXPECT_EQ(session.table.cell(Distance, 2), "72,11") << "recomputed before the step";
    EXPECT_EQ(stack().undoText(), Editing::cellStep());

    // An edit the table refused changes nothing and leaves no step.
    const int steps = stack().count();
    const int redraws = window.redraws;
    editing.cellEdited(false);
    EXPECT_EQ(window.redraws, redraws);
    EXPECT_EQ(stack().count(), steps);
}

TEST_F(EditingTest, AChangeWhoseRedrawFailsIsAStepAllTheSame)
{
    window.redrawFails = true;
    markRow(session, 2, Qt::gray);
    editing.deleteMarked(true, false);
    EXPECT_EQ(window.told, QStringList { "Zelle nicht lesbar" });
    EXPECT_EQ(stack().count(), 1);
}

TEST_F(EditingTest, TypingTheScaleBarLengthIsOneStepUntilTheFieldIsLeft)
{
    for (const QString text : { "1", "10", "100" })
        editing.typeScaleBarLength(text, [] { return true; });
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), Editing::scaleBarStep());
    EXPECT_EQ(window.redraws, 3);

    editing.leaveScaleBarLength();
    EXPECT_EQ(stack().count(), 1) << "nothing to mend in a length";
    editing.typeScaleBarLength("", [] { return true; });
    editing.leaveScaleBarLength();
    EXPECT_EQ(session.scaleBarText, "0");
    EXPECT_EQ(window.shownScaleBarText, "0");
    EXPECT_EQ(stack().count(), 2) << "typing after leaving the field is a step of its own";

    // A length refused is no drawing, but the text is kept as typed.
    const int redraws = window.redraws;
    editing.typeScaleBarLength("1x", [] { return false; });
    EXPECT_EQ(window.redraws, redraws);
    EXPECT_EQ(session.scaleBarText, "1x");
}

TEST_F(EditingTest, TypingBackWhatWasThereLeavesNoStep)
{
    const QString before = session.scaleBarText;
    editing.typeScaleBarLength(before + "5", [] { return true; });
    EXPECT_TRUE(stack().canUndo());
    editing.typeScaleBarLength(before, [] { return true; });
    EXPECT_FALSE(stack().canUndo());
}

TEST_F(EditingTest, AcceptedCalibrationStoresItsScaleAndIsOneStepAbandonedNone)
{
    editing.acceptCalibration("1000", "µm", "Objektiv 10x");
    EXPECT_EQ(window.ended, QList<bool> { true });
    EXPECT_EQ(window.stored, QStringList { "Objektiv 10x" });
    EXPECT_EQ(session.table.cell(RealLength, 1), "1000");
    EXPECT_EQ(session.table.cell(RealLength, 2), "100");
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), Editing::calibrationStep());
    EXPECT_TRUE(session.scales.names().contains("Objektiv 10x"));

    setRows({ { kindReference, "0", "0", "300", "400", "", "" }, {} });
    document.settle();
    editing.abandonCalibration();
    EXPECT_EQ(window.ended, (QList<bool> { true, false }));
    EXPECT_TRUE(session.table.cell(X1, 1).isEmpty());
    EXPECT_EQ(stack().count(), 1) << "a reference given up is no step";
}

} // namespace
