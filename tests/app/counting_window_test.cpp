// Counting with real mouse and key events on a picture without a reference:
// points set, removed with Shift, moved and deleted with the selection tool,
// drawn in the class's colour with their numbers, every step undone and redone.
#include "tests/app/measuringfixture.h"

#include <QApplication>

namespace {

using namespace mensorix;

class Counting : public Measuring {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        useTool("zaehlen");
    }
    void shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
        QTest::keyClick(form.get(), key, modifiers);
    }
    void undo() { shortcut(Qt::Key_Z); }
    void redo() { shortcut(Qt::Key_Y); }
    void count(QPoint at, Qt::KeyboardModifiers held = {})
    {
        QTest::mouseMove(image, at);
        QTest::mouseClick(image, Qt::LeftButton, held, at);
    }
    QImage picture() const { return image->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QColor shown(QPoint at) const { return QColor(picture().pixel(at)); }
    // The points of the table, in its order.
    QList<QPoint> points() const
    {
        QList<QPoint> found;
        const MeasurementTable& table = form->session().table;
        for (int row = 1; row < table.rows(); ++row)
            if (table.cell(Kind, row) == kindCountPoint)
                found.append(QPoint(table.cell(X1, row).toInt(), table.cell(Y1, row).toInt()));
        return found;
    }
    void makeClass(const QString& name)
    {
        auto* field = child<QLineEdit>(*form, "klassenname");
        field->clear();
        QTest::keyClicks(field, name);
        QTest::mouseClick(child<QPushButton>(*form, "klasseneu"), Qt::LeftButton);
    }
};

TEST_F(Counting, ClicksCountWithoutAReferenceAndShowACrossWithTheNumber)
{
    const QImage before = picture();
    for (const QPoint at : { QPoint(100, 100), QPoint(200, 150), QPoint(300, 200) })
        count(at);
    EXPECT_FALSE(calibrationDialog->isVisible()) << "no click is the reference";
    EXPECT_EQ(cell(X1, 1), "");
    EXPECT_EQ(points(), QList<QPoint>({ { 100, 100 }, { 200, 150 }, { 300, 200 } }));
    EXPECT_EQ(cell(Kind, 5), "") << "the open row";
    const QImage after = picture();
    // The cross in the measurement colour, black, arms of four pixels.
    for (const QPoint arm : { QPoint(-4, 0), QPoint(4, 0), QPoint(0, -4), QPoint(0, 4) })
        EXPECT_EQ(QColor(after.pixel(QPoint(200, 150) + arm)), QColor(Qt::black)) << arm.x();
    EXPECT_EQ(QColor(after.pixel(QPoint(206, 150))), QColor(before.pixel(QPoint(206, 150))));
    // Its number below and right of it, on the labels' white.
    int changed = 0;
    for (int y = 155; y < 170; ++y)
        for (int x = 205; x < 220; ++x)
            changed += after.pixel(x, y) != before.pixel(x, y);
    EXPECT_GT(changed, 10);
    // Each point is one step.
    undo();
    EXPECT_EQ(points().size(), 2);
    redo();
    EXPECT_EQ(points().size(), 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(Counting, ShiftRemovesAPointAndThatUndoesToo)
{
    for (const QPoint at : { QPoint(100, 100), QPoint(200, 150), QPoint(300, 200) })
        count(at);
    count({ 202, 151 }, Qt::ShiftModifier);
    EXPECT_EQ(points(), QList<QPoint>({ { 100, 100 }, { 300, 200 } }));
    EXPECT_NE(shown({ 204, 150 }), QColor(Qt::black)) << "its cross is gone";
    EXPECT_EQ(child<QAction>(*form, "Rueckgaengig1")->text(), "&Rückgängig: Zählpunkt entfernen");
    undo();
    EXPECT_EQ(points(), QList<QPoint>({ { 100, 100 }, { 200, 150 }, { 300, 200 } }));
    redo();
    EXPECT_EQ(points().size(), 2);
    // Shift beside every point removes nothing and counts nothing.
    count({ 600, 600 }, Qt::ShiftModifier);
    EXPECT_EQ(points().size(), 2);
}

TEST_F(Counting, TheSelectionToolMovesAndDeletesAPoint)
{
    count({ 100, 100 });
    count({ 300, 200 });
    useTool("auswahl");
    QTest::mouseMove(image, { 300, 200 });
    QTest::mousePress(image, Qt::LeftButton, {}, { 300, 200 });
    QTest::mouseEvent(QTest::MouseMove, image, Qt::NoButton, {}, { 310, 210 });
    QTest::mouseEvent(QTest::MouseMove, image, Qt::NoButton, {}, { 320, 230 });
    QTest::mouseRelease(image, Qt::LeftButton, {}, { 320, 230 });
    EXPECT_EQ(points(), QList<QPoint>({ { 100, 100 }, { 320, 230 } }));
    EXPECT_EQ(shown({ 320 - 4, 230 }), QColor(Qt::black));
    undo();
    EXPECT_EQ(points(), QList<QPoint>({ { 100, 100 }, { 300, 200 } }));
    redo();
    EXPECT_EQ(points(), QList<QPoint>({ { 100, 100 }, { 320, 230 } }));

    QTest::mouseClick(image, Qt::LeftButton, {}, { 100, 100 });
    ASSERT_EQ(form->selection().selectedRow(), 2);
    shortcut(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(points(), QList<QPoint>({ { 320, 230 } }));
    EXPECT_EQ(cell(X1, 1), "") << "the reference's row holds no point";
    EXPECT_EQ(cell(Kind, 2), kindCountPoint);
    undo();
    EXPECT_EQ(points(), QList<QPoint>({ { 100, 100 }, { 320, 230 } }));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(Counting, PointsOfAClassAreItsColourAndItsCountShows)
{
    makeClass("Kern");
    useTool("zaehlen");
    count({ 100, 100 });
    count({ 200, 100 });
    form->activateWindow();
    image->setFocus();
    QTest::keyClick(image, Qt::Key_1);
    count({ 300, 100 });
    EXPECT_EQ(shown({ 96, 100 }), QColor(0xe6, 0x19, 0x4b));
    EXPECT_EQ(shown({ 296, 100 }), QColor(Qt::black));
    EXPECT_EQ(child<QLabel>(*form, "klasseninfo")->text(), "Klasse „Ohne Klasse“: 1");
    QTest::keyClick(image, Qt::Key_2);
    EXPECT_EQ(child<QLabel>(*form, "klasseninfo")->text(), "Klasse „Kern“: 2");
    count({ 200, 100 }, Qt::ShiftModifier);
    EXPECT_EQ(child<QLabel>(*form, "klasseninfo")->text(), "Klasse „Kern“: 1");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
