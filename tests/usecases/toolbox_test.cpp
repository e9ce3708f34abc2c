#include "model/errors.h"
#include "model/measurementkind.h"
#include "tests/usecases/faketoolwindow.h"

#include <QImage>
#include <QKeyEvent>
#include <QSet>
#include <QTemporaryDir>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

class ToolboxTest : public ToolboxOnFakeWindow {
protected:
    ToolboxTest()
    {
        window.canvas = QImage(400, 300, QImage::Format_RGB32);
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::white);
        session.startImage(picture);
        // A calibrated reference, so that presses make measurements.
        const QStringList reference = { kindReference, "0", "0", "150", "0", "150", "15" };
        for (int column = 0; column < reference.size(); ++column)
            session.table.setCell(column, 1, reference[column]);
        session.table.setRows(3);
        session.setReferenceWidth(400);
        session.setUnit(QStringLiteral("µm"));
        session.table.recompute(session.numbers);
        document.startNewHistory();
    }

    bool key(int key)
    {
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        return toolbox.key(event);
    }
    QUndoStack& stack() { return document.undoStack(); }
};

TEST_F(ToolboxTest, EveryToolIsRegisteredOnceWithAKeyAndAHintOfItsOwn)
{
    struct Expected {
        ToolId id;
        const char* name;
        QString kind;
    };
    const Expected expected[] = {
        { ToolId::SeparateSegment, "strecke", kindSeparateSegment },
        { ToolId::ConnectedSegments, "strecken", kindConnectedSegments },
        { ToolId::PolygonArea, "flaechee", kindPolygonArea },
        { ToolId::RoundArea, "flaecher", kindRoundArea },
        { ToolId::Angle, "winkel", kindAngle },
        { ToolId::TextLabel, "texteinfuegen", kindText },
        { ToolId::Arrow, "pfeil", kindArrow },
        { ToolId::Wand, "zauberstab", kindRoundArea },
        { ToolId::Scissors, "kantenschere", kindRoundArea },
        { ToolId::Counting, "zaehlen", kindCountPoint },
        { ToolId::Selection, "auswahl", QString() },
    };
    ASSERT_EQ(toolbox.tools().size(), std::size(expected));
    QSet<QString> keys;
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Tool& tool = *toolbox.tools()[i];
        EXPECT_EQ(tool.id(), expected[i].id);
        EXPECT_EQ(tool.name(), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(tool.kind(), expected[i].kind);
        EXPECT_EQ(&toolbox.tool(tool.id()), &tool);
        EXPECT_NE(QString::fromUtf8(tool.hint()), QString());
        // A plain key: the window's own shortcuts all hold Ctrl, or are Delete.
        ASSERT_EQ(tool.key().count(), 1);
        EXPECT_EQ(tool.key()[0].keyboardModifiers(), Qt::NoModifier) << expected[i].name;
        keys.insert(tool.key().toString());
    }
    EXPECT_EQ(keys.size(), qsizetype(std::size(expected))) << "no key chooses two tools";
    EXPECT_EQ(toolbox.tool(ToolId::Selection).key(), QKeySequence(Qt::Key_V));
    EXPECT_EQ(toolbox.tool(ToolId::Wand).key(), QKeySequence(Qt::Key_W));
    EXPECT_EQ(toolbox.tool(ToolId::Scissors).key(), QKeySequence(Qt::Key_E));
    EXPECT_EQ(toolbox.active().id(), ToolId::SeparateSegment);
}

TEST_F(ToolboxTest, ACompletedMeasurementIsOneStepNamedByItsKindAHalfMadeOneNone)
{
    toolbox.choose(ToolId::PolygonArea, true);
    click(10, 10);
    click(100, 10);
    const quint64 copiesBefore = session.statesTaken();
    click(100, 100);
    EXPECT_EQ(session.statesTaken(), copiesBefore) << "a vertex press copies no table";
    EXPECT_FALSE(stack().canUndo()) << "a polygon being made is no step";
    // The press on the last vertex closes it.
    click(100, 100);
    ASSERT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), kindPolygonArea);

    toolbox.choose(ToolId::SeparateSegment, true);
    click(20, 20);
    click(60, 20);
    ASSERT_EQ(stack().count(), 2);
    EXPECT_EQ(stack().undoText(), kindSeparateSegment);
    EXPECT_EQ(session.table.cell(Distance, session.table.rows() - 2), "40");
}

TEST_F(ToolboxTest, AnotherToolCompletesAnAreaTheSelectionToolGivesItUpWithoutAStep)
{
    toolbox.choose(ToolId::PolygonArea, true);
    for (const QPoint at : { QPoint(10, 10), QPoint(100, 10), QPoint(100, 100) })
        click(at.x(), at.y());
    toolbox.choose(ToolId::Arrow, true);
    EXPECT_EQ(stack().count(), 1) << "three vertices complete the area";
    EXPECT_EQ(stack().undoText(), kindPolygonArea);

    toolbox.choose(ToolId::PolygonArea, true);
    click(10, 200);
    click(100, 200);
    const int rows = session.table.rows();
    toolbox.choose(ToolId::Selection, true);
    EXPECT_EQ(stack().count(), 1) << "given up: no step";
    EXPECT_LT(session.table.rows(), rows);
    EXPECT_FALSE(document.measurementHalfMade());
}

TEST_F(ToolboxTest, NudgesOfOneArrowKeyMergeIntoOneStepAndUndoPutsThemBack)
{
    toolbox.choose(ToolId::SeparateSegment, true);
    click(20, 20);
    click(60, 20);
    const int segmentRow = session.table.rows() - 2;
    toolbox.choose(ToolId::Selection, true);
    // As saved: the history starts here, clean.
    document.startWork();
    toolbox.rowMarked(segmentRow);
    ASSERT_EQ(toolbox.selection().selectedRow(), segmentRow);

    const int steps = stack().count();
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_EQ(stack().count(), steps + 1) << "one key in a row is one step";
    EXPECT_EQ(session.table.cell(X1, segmentRow), "22");
    EXPECT_TRUE(document.hasUnsavedWork());
    EXPECT_TRUE(key(Qt::Key_Down));
    EXPECT_EQ(stack().count(), steps + 2) << "another key starts a step of its own";
    EXPECT_FALSE(key(Qt::Key_A)) << "no key of the tool";

    document.undo();
    document.undo();
    EXPECT_EQ(session.table.cell(X1, segmentRow), "20");
    EXPECT_TRUE(stack().isClean());
    EXPECT_FALSE(document.hasUnsavedWork()) << "undone to where it was saved";
}

} // namespace
