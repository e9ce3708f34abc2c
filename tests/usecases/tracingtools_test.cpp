// The wand and the scissors through the toolbox, on a fake window: what they
// write into the table, in picture pixels at any zoom and reference width, and
// the undo steps they make.
#include "model/measurementkind.h"
#include "tests/usecases/faketoolwindow.h"

#include <QKeyEvent>
#include <QTemporaryDir>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// A grey picture of 100 x 80 with a dark square of 20 x 10 at (30, 40).
class TracingTools : public ToolboxOnFakeWindow {
protected:
    TracingTools()
    {
        QImage picture(100, 80, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 40; y < 50; ++y)
            for (int x = 30; x < 50; ++x)
                picture.setPixel(x, y, qRgb(20, 20, 20));
        session.startImage(picture);
        document.startNewHistory();
        toolbox.choose(ToolId::Wand, true);
    }
    QStringList points() const
    {
        QStringList all;
        for (int row = 2; row < session.table.rows(); ++row)
            if (!session.table.cell(X1, row).isEmpty())
                all << session.table.cell(X1, row) + u',' + session.table.cell(Y1, row);
        return all;
    }
};

TEST_F(TracingTools, AWandClickWithoutAReferenceMeasuresInPicturePixelsAsOneStep)
{
    click({ 35, 45 });
    EXPECT_EQ(session.table.cell(Kind, 2), kindRoundArea);
    EXPECT_EQ(points(), QStringList({ "50,50", "30,50", "30,40", "50,40" }));
    EXPECT_EQ(session.referenceWidth(), 100);
    EXPECT_EQ(window.referenceWidthChanges, 1);
    EXPECT_EQ(session.table.cell(Distance, 2), "200");
    // The open row follows, empty.
    EXPECT_EQ(session.table.rows(), 7);
    EXPECT_EQ(document.undoStack().count(), 1);
    EXPECT_EQ(document.undoStepName(), kindRoundArea);
    // Outside the picture: nothing.
    click({ 150, 45 });
    EXPECT_EQ(document.undoStack().count(), 1);
}

TEST_F(TracingTools, TablePointsFollowAReferenceWidthOtherThanThePictures)
{
    // A measurement file from a reference at 200 pixels' width.
    session.setReferenceWidth(200);
    session.setZoom(50);
    click({ 17, 22 }); // picture pixel 35, 45 at 50 %
    EXPECT_EQ(points(), QStringList({ "100,100", "60,100", "60,80", "100,80" }));
}

TEST_F(TracingTools, AltWithoutAnAreaChangesNothingAndShiftAddsApart)
{
    window.held = Qt::AltModifier;
    click({ 35, 45 });
    EXPECT_TRUE(points().isEmpty());
    EXPECT_EQ(document.undoStack().count(), 0);
    window.held = Qt::ShiftModifier;
    click({ 35, 45 });
    EXPECT_EQ(points().size(), 4);
    // The white round it, joined: the whole picture, without the square's hole.
    click({ 5, 5 });
    EXPECT_EQ(points(), QStringList({ "100,80", "0,80", "0,0", "100,0" }));
    EXPECT_EQ(document.undoStack().count(), 2);
}

TEST_F(TracingTools, TheScissorsGiveUpOnEscapeAndAnotherToolClosesThem)
{
    toolbox.choose(ToolId::Scissors, true);
    click({ 30, 40 });
    toolbox.move({ 49, 40 });
    click({ 49, 40 });
    toolbox.move({ 49, 49 });
    const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(toolbox.key(escape));
    EXPECT_TRUE(points().isEmpty());
    EXPECT_FALSE(toolbox.key(escape)) << "nothing left to give up";

    click({ 30, 40 });
    toolbox.move({ 49, 40 });
    click({ 49, 40 });
    toolbox.move({ 49, 49 });
    click({ 49, 49 });
    toolbox.move({ 30, 49 });
    toolbox.choose(ToolId::PolygonArea, true);
    ASSERT_GE(points().size(), 3);
    EXPECT_EQ(session.table.cell(Kind, 2), kindRoundArea);
    EXPECT_EQ(document.undoStack().count(), 1);
}

TEST_F(TracingTools, AnOutlineBegunOnAnotherPictureIsGone)
{
    toolbox.choose(ToolId::Scissors, true);
    click({ 30, 40 });
    toolbox.move({ 49, 40 });
    click({ 49, 40 });
    QImage other(100, 80, QImage::Format_RGB32);
    other.fill(Qt::gray);
    session.startImage(other);
    // A new start, not the third point of the outline before.
    click({ 49, 49 });
    toolbox.move({ 10, 10 });
    click({ 10, 10 });
    toolbox.move({ 10, 49 });
    click({ 10, 49 });
    click({ 10, 49 });
    ASSERT_EQ(session.table.cell(Kind, 2), kindRoundArea);
    EXPECT_FALSE(points().contains("49,40"));
    EXPECT_FALSE(points().contains("30,40"));
}

} // namespace
