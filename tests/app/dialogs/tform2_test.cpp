#include "app/dialogs/tform2.h"
#include "app/handlerguard.h"
#include "model/measurementkind.h"
#include "session/session.h"
#include "support/testfiles.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// The calibration dialog alone, on a session whose row 1 holds a measured
// reference; messages are collected instead of shown.
class CalibrationDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setMessagePresenter([this](QWidget*, const QString& text) { messages.append(text); });
        setReference(50, 100, 950, 100);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void TearDown() override { setMessagePresenter({}); }

    void setReference(int x1, int y1, int x2, int y2)
    {
        const int cells[] = { x1, y1, x2, y2 };
        for (int column = X1; column <= Y2; ++column)
            session.table.setCell(column, 1, NumberTexts::integer(cells[column - X1]));
    }
    QLineEdit* field(const char* name) const
    {
        auto* found = dialog.findChild<QLineEdit*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void type(const char* name, const QString& text)
    {
        QLineEdit* edit = field(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void clickOk() { QTest::mouseClick(dialog.findChild<QPushButton*>("Button1"), Qt::LeftButton); }

    QTemporaryDir dir;
    Session session { dir.path(), NumberTexts(QLatin1Char(',')) };
    TForm2 dialog { session };
    QSignalSpy accepted { &dialog, &TForm2::accepted };
    QSignalSpy abandoned { &dialog, &TForm2::abandoned };
    QStringList messages;
};

TEST_F(CalibrationDialog, OkHidesTheDialogAndEmitsLengthUnitAndName)
{
    EXPECT_EQ(field("strecke")->text(), "15");
    EXPECT_EQ(field("Einheit")->text(), "µm");
    // Typed keys are filtered: digits, backspace, the point and the comma pass.
    type("strecke", "2x5 µm,5");
    EXPECT_EQ(field("strecke")->text(), "25,5");
    type("Einheit", "mm");
    type("massstabsname", "Probe 1");
    clickOk();
    ASSERT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_EQ(accepted[0], QVariantList({ "25,5", "mm", "Probe 1" }));
    EXPECT_EQ(abandoned.size(), 0);
}

TEST_F(CalibrationDialog, WhatCannotCalibrateIsRefusedAndTheDialogStaysOpen)
{
    struct Case {
        const char* length;
        QList<int> reference;
        const char* message;
    };
    const Case cases[] = {
        { "0", { 50, 100, 950, 100 }, "positive Zahl" },
        { "", { 50, 100, 950, 100 }, "positive Zahl" },
        { "10", { 50, 100, 50, 100 }, "0 Pixel" },
    };
    for (const Case& c : cases) {
        messages.clear();
        setReference(c.reference[0], c.reference[1], c.reference[2], c.reference[3]);
        type("strecke", QString::fromUtf8(c.length));
        clickOk();
        ASSERT_EQ(messages.size(), 1) << c.length;
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.message)))
            << messages[0].toStdString();
        EXPECT_TRUE(dialog.isVisible());
    }
    EXPECT_EQ(accepted.size(), 0);
    EXPECT_EQ(abandoned.size(), 0);
}

TEST_F(CalibrationDialog, EscapeAbandonsTheCalibration)
{
    QTest::keyClick(field("strecke"), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(abandoned.size(), 1);
    EXPECT_EQ(accepted.size(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
