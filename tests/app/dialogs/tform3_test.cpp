#include "app/dialogs/tform3.h"
#include "app/handlerguard.h"
#include "support/testfiles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The text label dialog alone; messages are collected instead of shown.
class LabelDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        mensorix::setMessagePresenter(
            [this](QWidget*, const QString& text) { messages.append(text); });
        dialog.showAt("100", "46");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void TearDown() override { mensorix::setMessagePresenter({}); }

    template <typename T> T* child(const char* name) const
    {
        T* found = dialog.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString field(const char* name) const { return child<QLineEdit>(name)->text(); }
    void type(const char* name, const QString& text)
    {
        auto* edit = child<QLineEdit>(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void typeText()
    {
        auto* text = child<QPlainTextEdit>("RichEdit1");
        QTest::keyClicks(text, "Probe/7");
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, "Zeile 2");
    }
    void click(const char* name)
    {
        QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
    }

    TForm3 dialog;
    QSignalSpy accepted { &dialog, &TForm3::labelAccepted };
    QSignalSpy fontRequests { &dialog, &TForm3::fontRequested };
    QSignalSpy bottomLeftRequests { &dialog, &TForm3::bottomLeftRequested };
    QStringList messages;
};

TEST_F(LabelDialog, OkHidesTheDialogAndEmitsPositionAndText)
{
    EXPECT_EQ(field("abstandlinks"), "100");
    EXPECT_EQ(field("abstandoben"), "46");
    typeText();
    click("Button1");
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_EQ(accepted[0], QVariantList({ "100", "46", "Probe/7\nZeile 2" }));
}

TEST_F(LabelDialog, PositionThatIsNoWholeNumberIsRefusedAndTheDialogStaysOpen)
{
    for (const char* name : { "abstandlinks", "abstandoben" }) {
        messages.clear();
        dialog.showAt("100", "46");
        type(name, "4x");
        click("Button1");
        ASSERT_EQ(messages.size(), 1) << name;
        EXPECT_TRUE(messages[0].contains("'4x' ist kein gültiger Integerwert"))
            << messages[0].toStdString();
        EXPECT_TRUE(dialog.isVisible());
    }
    EXPECT_EQ(accepted.size(), 0);
}

TEST_F(LabelDialog, CornerButtonsPlaceTheLabelAndTheFontButtonAsksForAFont)
{
    click("SpeedButton2");
    EXPECT_EQ(
        QStringList({ field("abstandlinks"), field("abstandoben") }), QStringList({ "30", "30" }));
    EXPECT_EQ(bottomLeftRequests.size(), 0);

    // "links unten" asks for the top that fits the text; the answer fills the field.
    dialog.showAt("100", "46");
    typeText();
    QObject::connect(&dialog, &TForm3::bottomLeftRequested, &dialog,
        [this](const QString& text) { dialog.setLabelTop(QString::number(text.size())); });
    click("SpeedButton3");
    ASSERT_EQ(bottomLeftRequests.size(), 1);
    EXPECT_EQ(bottomLeftRequests[0], QVariantList({ "Probe/7\nZeile 2" }));
    EXPECT_EQ(
        QStringList({ field("abstandlinks"), field("abstandoben") }), QStringList({ "30", "15" }));

    EXPECT_EQ(fontRequests.size(), 0);
    click("SpeedButton1");
    EXPECT_EQ(fontRequests.size(), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(accepted.size(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
