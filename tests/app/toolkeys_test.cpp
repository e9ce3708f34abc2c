// Every tool has a key of its own: its tool tip names it, the key chooses
// it, and typing in the table's cells is not taken for it.
#include "tests/app/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>

namespace {

using namespace mensorix;

struct ToolKey {
    const char* button;
    Qt::Key key;
    const char* tip;
};

const ToolKey kToolKeys[] = {
    { "strecke", Qt::Key_S, "Ausmessen von separaten Strecken (S)" },
    { "strecken", Qt::Key_K, "Ausmessen von zusammenhängenden Strecken (K)" },
    { "flaechee", Qt::Key_F, "Ausmessen von eckigen Flächen (F)" },
    { "flaecher", Qt::Key_R, "Ausmessen von runden Flächen (R)" },
    { "winkel", Qt::Key_N, "Winkel zwischen zwei Geraden messen (im Uhrzeigersinn!) (N)" },
    { "texteinfuegen", Qt::Key_T, "Text einfügen (T)" },
    { "pfeil", Qt::Key_P, "Pfeil einzeichnen (P)" },
    { "zaehlen", Qt::Key_C, "Objekte zählen (C)" },
    { "auswahl", Qt::Key_V, "Messungen auswählen und verschieben (V)" },
};

class ToolKeys : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        form = makeWindow();
        openThroughDialog(*form, testImage("real/coins.bmp"));
    }
    void keyOnWindow(Qt::Key key)
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
        QTest::keyClick(form.get(), key);
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(ToolKeys, EachToolsTipNamesItsKeyWhichChoosesIt)
{
    // From the last one back, so that every key changes the tool.
    for (auto it = std::rbegin(kToolKeys); it != std::rend(kToolKeys); ++it) {
        auto* button = child<QToolButton>(*form, it->button);
        ASSERT_NE(button, nullptr) << it->button;
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &tip);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(it->tip));
        keyOnWindow(it->key);
        EXPECT_TRUE(button->isChecked()) << it->button;
    }
}

TEST_F(ToolKeys, ALetterTypedInTheTableEditsTheCellAndChoosesNoTool)
{
    auto* grid = child<QTableView>(*form, "werte");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 3));
    ASSERT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_E);
    EXPECT_TRUE(child<QToolButton>(*form, "strecke")->isChecked()) << "the tool stays";
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "the letter opened the cell";
    EXPECT_EQ(editor->text(), "e");
    // The window goes with the cell still open: nothing is written after the session.
}

} // namespace
