// Numbers typed into the calibration length, the scale-bar length and the
// table's cells: a point and a comma both read as the decimal separator, under
// a locale with either; text that is no number is refused visibly and changes
// nothing.
#include "tests/app/measuringfixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using namespace mensorix;

const QRgb kRed = qRgb(255, 0, 0);

struct Locale {
    const char* name;
    char separator;
};

class TypedNumbers : public Measuring, public testing::WithParamInterface<Locale> {
protected:
    void SetUp() override
    {
        Measuring::SetUp();
        form->session().numbers = NumberTexts(QLatin1Char(GetParam().separator));
        form->session().measurementColor = 0x000000FF; // red on the dark sky
    }

    // "2" separator "5" as the user's locale writes it.
    QString twoAndAHalf() const
    {
        return QStringLiteral("2") + QLatin1Char(GetParam().separator) + QStringLiteral("5");
    }

    void typeInto(QLineEdit* field, const QString& typed, bool paste)
    {
        field->activateWindow();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        if (paste) {
            QGuiApplication::clipboard()->setText(typed);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(field, typed);
        }
    }

    // Left of " 2,5 µm ", which moves the bar 5 pixels left of its place.
    int barPixels() const
    {
        const QImage picture = image->picture();
        int count = 0;
        for (int x = picture.width() - 330; x < picture.width() - 50; ++x)
            count += picture.pixel(x, picture.height() - 30) == kRed;
        return count;
    }
};

struct Typing {
    const char* text;
    bool paste;
    bool taken; // else refused
};

// Typed keys pass the field's filter (digits, point, comma); pasted text does not.
const Typing kTypings[] = {
    { "2.5", false, true },
    { "2,5", false, true },
    { "2,5 µm", false, true }, // the blank and the letters never reach the field
    { "abc", false, false }, // nothing reaches it: an empty length
    { "2,5 µm", true, false },
    { "abc", true, false },
};

TEST_P(TypedNumbers, CalibrationLength)
{
    for (const Typing& typing : kTypings) {
        SCOPED_TRACE(std::string(typing.text) + (typing.paste ? " pasted" : " typed"));
        messages.clear();
        measureReference({ 100, 100 }, { 400, 100 });
        QLineEdit* length = dialogField("strecke");
        typeInto(length, QString::fromUtf8(typing.text), typing.paste);
        QTest::mouseClick(calibrationDialog->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        if (typing.taken) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_FALSE(calibrationDialog->isVisible());
            EXPECT_EQ(cell(RealLength, 1), twoAndAHalf());
            EXPECT_FALSE(length->property("refused").toBool());
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith("Bitte geben Sie als Länge eine positive Zahl ein"))
                << messages[0].toStdString();
            EXPECT_TRUE(calibrationDialog->isVisible());
            EXPECT_TRUE(length->property("refused").toBool());
            EXPECT_EQ(cell(RealLength, 1), "");
            // Closing the dialog gives the reference up, ready for the next try.
            calibrationDialog->close();
        }
        // As "Messung durchführen ..." does: the next presses make a new reference.
        for (int column = X1; column <= RealLength; ++column)
            form->session().table.setCell(column, 1, QString());
    }
}

TEST_P(TypedNumbers, ScaleBarLength)
{
    // 300 pixels for 3 µm: a bar of 2.5 µm is 250 pixels long.
    measureReference({ 100, 100 }, { 400, 100 });
    confirmCalibration("3", "µm", QString());
    auto* length = child<QLineEdit>(*form, "massstab");
    for (const Typing& typing : kTypings) {
        SCOPED_TRACE(std::string(typing.text) + (typing.paste ? " pasted" : " typed"));
        messages.clear();
        typeInto(length, QString::fromUtf8(typing.text), typing.paste);
        if (typing.taken) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_FALSE(length->property("refused").toBool());
            EXPECT_NEAR(barPixels(), 251, 1); // 250 and its ends
        } else if (!typing.paste) {
            // Nothing passed the filter: an empty field waits, as a cleared one does.
            EXPECT_EQ(length->text(), "");
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        } else {
            EXPECT_EQ(length->text(), QString::fromUtf8(typing.text));
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].contains("Maßstabsbalkens")) << messages[0].toStdString();
            EXPECT_TRUE(length->property("refused").toBool());
            EXPECT_EQ(barPixels(), 0);
        }
    }
}

TEST_P(TypedNumbers, TableCells)
{
    measureReference({ 100, 100 }, { 400, 100 });
    confirmCalibration("3", "µm", QString());
    useTool("strecke");
    segment({ 100, 200 }, { 220, 200 });
    ASSERT_EQ(cell(RealLength, 2), "1" + QString(QLatin1Char(GetParam().separator)) + "2");
    const struct {
        int column, row;
        const char* typed;
        const char* kept; // with the locale's separator; empty when refused
    } cases[] = {
        { RealLength, 1, "2.5", "2#5" },
        { RealLength, 1, "2,5", "2#5" },
        { RealLength, 1, "2,5 µm", "" },
        { RealLength, 1, "abc", "" },
        { X2, 2, "250", "250" },
        { X2, 2, "2,5", "" },
        { X2, 2, "abc", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString before = cell(c.column, c.row);
        messages.clear();
        typeIntoGrid(c.column, c.row, QString::fromUtf8(c.typed));
        QString kept = QString::fromUtf8(c.kept);
        kept.replace(u'#', QLatin1Char(GetParam().separator));
        if (!kept.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            EXPECT_EQ(cell(c.column, c.row), kept);
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(
                QStringLiteral("Spalte \u201E%1\u201C, Zeile %2: \u201E%3\u201C ist")
                    .arg(cell(c.column, 0))
                    .arg(c.row)
                    .arg(QString::fromUtf8(c.typed))))
                << messages[0].toStdString();
            EXPECT_EQ(cell(c.column, c.row), before);
        }
    }
    // The redraw reads every kept cell: 150 pixels at 2.5 µm for 300.
    messages.clear();
    QTest::mouseClick(child<QToolButton>(*form, "ansicht100vh"), Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(cell(RealLength, 2), "1" + QString(QLatin1Char(GetParam().separator)) + "25");
}

INSTANTIATE_TEST_SUITE_P(Locales, TypedNumbers,
    testing::Values(Locale { "C", '.' }, Locale { "de_DE", ',' }),
    [](const testing::TestParamInfo<Locale>& info) { return std::string(info.param.name); });

} // namespace
