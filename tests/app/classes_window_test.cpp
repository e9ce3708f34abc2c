// The class panel: classes made, renamed, recoloured and deleted, kept in
// their file; the keys 1 to 9 on the picture; the status bar names the
// current class. A user who never makes one sees the window as it was.
#include "tests/app/mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>

namespace {

using namespace mensorix;

class ClassesWindow : public MainWindowTest {
protected:
    QString classFile() const { return path(QStringLiteral("Klassen.txt")); }
    QStringList listed(TForm1& form)
    {
        QStringList names;
        auto* list = child<QListWidget>(form, "klassen");
        for (int row = 0; row < list->count(); ++row)
            names.append(list->item(row)->text());
        return names;
    }
    void makeClass(TForm1& form, const QString& name)
    {
        auto* field = child<QLineEdit>(form, "klassenname");
        field->clear();
        QTest::keyClicks(field, name);
        QTest::mouseClick(child<QPushButton>(form, "klasseneu"), Qt::LeftButton);
    }
    void choose(TForm1& form, int row)
    {
        auto* list = child<QListWidget>(form, "klassen");
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    QLabel* statusLabel(TForm1& form) { return child<QLabel>(form, "klasseninfo"); }
};

TEST_F(ClassesWindow, AUserWhoMakesNoClassSeesOnlyOhneKlasseAndGetsNoFile)
{
    auto form = makeWindow();
    EXPECT_EQ(listed(*form), QStringList({ "Ohne Klasse" }));
    EXPECT_EQ(child<QListWidget>(*form, "klassen")->currentRow(), 0);
    EXPECT_FALSE(statusLabel(*form)->isVisible());
    for (const char* button : { "klasseumbenennen", "klassefarbe", "klasseloeschen" })
        EXPECT_FALSE(child<QPushButton>(*form, button)->isEnabled()) << button;
    EXPECT_EQ(child<QPushButton>(*form, "klasseneu")->text(), "Neue Klasse");
    EXPECT_EQ(child<QPushButton>(*form, "klasseumbenennen")->text(), "Umbenennen");
    EXPECT_EQ(child<QPushButton>(*form, "klassefarbe")->text(), "Farbe ...");
    EXPECT_EQ(child<QPushButton>(*form, "klasseloeschen")->text(), "Löschen");
    form->close();
    EXPECT_FALSE(QFile::exists(classFile()));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ClassesWindow, ClassesAreMadeRenamedRecolouredAndDeletedAndKeptInTheirFile)
{
    auto form = makeWindow();
    makeClass(*form, "Kern");
    EXPECT_EQ(listed(*form), QStringList({ "Ohne Klasse", "Kern" }));
    EXPECT_EQ(form->session().currentClass, 1) << "a new class is the current one";
    EXPECT_EQ(child<QLineEdit>(*form, "klassenname")->text(), "");
    EXPECT_EQ(fileBytes(classFile()), "#e6194b Kern\n");
    EXPECT_TRUE(statusLabel(*form)->isVisible());
    EXPECT_EQ(statusLabel(*form)->text(), "Klasse „Kern“: 0");

    makeClass(*form, "Zelle");
    // A name twice, and one of no class, are refused with one message each.
    makeClass(*form, "Kern");
    makeClass(*form, "");
    EXPECT_EQ(messages.size(), 2);
    messages.clear();
    EXPECT_EQ(listed(*form), QStringList({ "Ohne Klasse", "Kern", "Zelle" }));

    choose(*form, 2);
    EXPECT_EQ(form->session().currentClass, 2);
    EXPECT_EQ(statusLabel(*form)->text(), "Klasse „Zelle“: 0");
    QTest::keyClicks(child<QLineEdit>(*form, "klassenname"), "Plasma");
    QTest::mouseClick(child<QPushButton>(*form, "klasseumbenennen"), Qt::LeftButton);
    EXPECT_EQ(listed(*form), QStringList({ "Ohne Klasse", "Kern", "Plasma" }));
    EXPECT_EQ(statusLabel(*form)->text(), "Klasse „Plasma“: 0");

    auto* dialog = child<QColorDialog>(*form, "klassenfarbdialog");
    for (const bool accept : { false, true }) {
        QTimer::singleShot(0, dialog, [dialog, accept] {
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            accept ? dialog->accept() : dialog->reject();
        });
        QTest::mouseClick(child<QPushButton>(*form, "klassefarbe"), Qt::LeftButton);
        EXPECT_EQ(form->session().classes.at(2).color == QColor(0x12, 0x34, 0x56), accept);
    }
    EXPECT_EQ(fileBytes(classFile()), "#e6194b Kern\n#123456 Plasma\n");

    // Deleting asks; No keeps the class.
    choose(*form, 1);
    answers = { QMessageBox::No, QMessageBox::Yes };
    QTest::mouseClick(child<QPushButton>(*form, "klasseloeschen"), Qt::LeftButton);
    EXPECT_EQ(listed(*form), QStringList({ "Ohne Klasse", "Kern", "Plasma" }));
    QTest::mouseClick(child<QPushButton>(*form, "klasseloeschen"), Qt::LeftButton);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0], "Klasse „Kern“ löschen? Ihre Messungen gehören dann zu „Ohne Klasse“.");
    EXPECT_EQ(listed(*form), QStringList({ "Ohne Klasse", "Plasma" }));
    EXPECT_EQ(form->session().currentClass, 0);
    EXPECT_EQ(fileBytes(classFile()), "#123456 Plasma\n");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    form->close();

    // The next window starts with them, and "Ohne Klasse" current.
    auto next = makeWindow();
    EXPECT_EQ(listed(*next), QStringList({ "Ohne Klasse", "Plasma" }));
    EXPECT_EQ(next->session().classes.at(1).color, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(next->session().currentClass, 0);
    EXPECT_EQ(statusLabel(*next)->text(), "Klasse „Ohne Klasse“: 0");
}

TEST_F(ClassesWindow, TheKeysOneToNineChooseAClassWhileThePictureHasTheFocus)
{
    putFile(classFile(), "#ff0000 A\n#00ff00 B\n#0000ff C\n");
    auto form = makeWindow();
    openThroughDialog(*form, testImage("real/coins.bmp"));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
    auto* picture = child<QScrollArea>(*form, "scroller");
    picture->setFocus();
    struct Case {
        Qt::Key key;
        int chosen;
    };
    for (const Case& typed : { Case { Qt::Key_3, 2 }, Case { Qt::Key_1, 0 }, Case { Qt::Key_4, 3 },
             Case { Qt::Key_9, 3 }, Case { Qt::Key_2, 1 } }) {
        QTest::keyClick(QApplication::focusWidget(), typed.key);
        EXPECT_EQ(form->session().currentClass, typed.chosen) << typed.key;
        EXPECT_EQ(child<QListWidget>(*form, "klassen")->currentRow(), typed.chosen);
    }
    EXPECT_EQ(statusLabel(*form)->text(), "Klasse „A“: 0");
    // A digit typed in the name field is the name's.
    auto* field = child<QLineEdit>(*form, "klassenname");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_3);
    EXPECT_EQ(field->text(), "3");
    EXPECT_EQ(form->session().currentClass, 1);
}

TEST_F(ClassesWindow, AClassFileWithBadLinesSaysWhichAndKeepsTheRest)
{
    putFile(classFile(), "#ff0000 A\nkein Farbwert\n#00ff00 A\n");
    auto form = makeWindow();
    EXPECT_EQ(listed(*form), QStringList({ "Ohne Klasse", "A" }));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Zeile 2")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Zeile 3")) << messages[0].toStdString();
}

// Making and recolouring a class are steps of their own: undone, the list and
// its file are as before; redone, as after.
TEST_F(ClassesWindow, MakingAndRecolouringAClassUndoAndRedo)
{
    auto form = makeWindow();
    const auto shortcut = [&](Qt::Key key) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form.get(); }));
        QTest::keyClick(form.get(), key, Qt::ControlModifier);
    };
    makeClass(*form, "Kern");
    auto* dialog = child<QColorDialog>(*form, "klassenfarbdialog");
    QTimer::singleShot(0, dialog, [dialog] {
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    QTest::mouseClick(child<QPushButton>(*form, "klassefarbe"), Qt::LeftButton);
    EXPECT_EQ(fileBytes(classFile()), "#123456 Kern\n");
    EXPECT_EQ(child<QAction>(*form, "Rueckgaengig1")->text(), "&Rückgängig: Farbe der Klasse");
    shortcut(Qt::Key_Z);
    EXPECT_EQ(fileBytes(classFile()), "#e6194b Kern\n");
    EXPECT_EQ(form->session().classes.at(1).color, QColor(0xe6, 0x19, 0x4b));
    shortcut(Qt::Key_Z);
    EXPECT_EQ(listed(*form), QStringList({ "Ohne Klasse" }));
    EXPECT_EQ(fileBytes(classFile()), "");
    EXPECT_FALSE(statusLabel(*form)->isVisible());
    shortcut(Qt::Key_Y);
    shortcut(Qt::Key_Y);
    EXPECT_EQ(listed(*form), QStringList({ "Ohne Klasse", "Kern" }));
    EXPECT_EQ(fileBytes(classFile()), "#123456 Kern\n");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
