/*
 * Checks the conversion between Settings and the fourteen lines of the settings file, where each
 * value follows its label. Everything runs on string lists in memory, without touching a file.
 * Reading starts from the initial values and replaces those it can read, so a bad or missing line
 * costs only its own setting and adds a message to the problem list, if one is passed. Values sit
 * at the odd indexes from 1 to 13, while messages count lines from 1: index 3 is "Zeile 4".
 */
#include "files/settingsfile.h"
#include "support/testfiles.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// The file as the program writes it with the controls' initial values and black.
const QStringList kInitialFile = {
    "Referenzstrecke anzeigen?",
    "1",
    "Linienstärke:",
    "2",
    "Schrift weiß unterlegen?",
    "1",
    "Messbilddatei nach speichern öffnen?",
    "1",
    "Messwertdatei nach speichern anzeigen?",
    "1",
    "Massstab",
    "-1",
    "Standardfarbe",
    "clBlack",
};

// Works on a copy, so kInitialFile stays as it is for the other tests. The index counts from 0 and
// must be below 14, as operator[] does not lengthen the list.
QStringList withLine(int index, const QString& value)
{
    QStringList lines = kInitialFile;
    lines[index] = value;
    return lines;
}

TEST(SettingsFile, InitialValuesGiveTheFourteenLines)
{
    EXPECT_EQ(settingsToLines(Settings {}), kInitialFile);
}

TEST(SettingsFile, TheInitialFileGivesTheInitialValuesWithoutProblems)
{
    QStringList problems;
    EXPECT_EQ(settingsFromLines(kInitialFile, &problems), Settings {});
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST(SettingsFile, ChangedValuesSurviveWritingAndReading)
{
    Settings settings;
    settings.showReference = false;
    settings.lineWidth = 5;
    settings.whiteLabelBackground = false;
    settings.openSavedImage = false;
    settings.openSavedReport = true;
    settings.scaleIndex = 3;
    settings.measurementColor = 0x00030201;

    const QStringList lines = settingsToLines(settings);
    EXPECT_EQ(lines.at(1), "0");
    EXPECT_EQ(lines.at(3), "5");
    EXPECT_EQ(lines.at(11), "3");
    // A colour without a name is written as a dollar sign and eight hexadecimal digits, leading
    // zeros included; black, in contrast, is written as clBlack.
    EXPECT_EQ(lines.at(13), "$00030201");
    QStringList problems;
    EXPECT_EQ(settingsFromLines(lines, &problems), settings);
    EXPECT_TRUE(problems.isEmpty());
}

struct FlagCase {
    const char* line;
    bool ticked;
};

class CheckBoxLine : public testing::TestWithParam<FlagCase> { };

TEST_P(CheckBoxLine, TicksOnlyForExactlyOne)
{
    const QString line(GetParam().line);
    EXPECT_EQ(settingsFromLines(withLine(1, line)).showReference, GetParam().ticked);
    EXPECT_EQ(settingsFromLines(withLine(5, line)).whiteLabelBackground, GetParam().ticked);
    EXPECT_EQ(settingsFromLines(withLine(7, line)).openSavedImage, GetParam().ticked);
    EXPECT_EQ(settingsFromLines(withLine(9, line)).openSavedReport, GetParam().ticked);
    QStringList problems;
    // A text other than "1" means unticked, not unreadable, so unlike a bad number it adds no
    // problem.
    settingsFromLines(withLine(1, line), &problems);
    EXPECT_TRUE(problems.isEmpty());
}

// The line is compared as text: "1 " and " 1" show that blanks are not trimmed, "01" that it is
// not read as a number.
INSTANTIATE_TEST_SUITE_P(SettingsFile, CheckBoxLine,
    testing::Values(FlagCase { "1", true }, FlagCase { "0", false }, FlagCase { "1 ", false },
        FlagCase { " 1", false }, FlagCase { "true", false }, FlagCase { "", false },
        FlagCase { "01", false }));

struct LineWidthCase {
    const char* line;
    int width;
};

class LineWidthLine : public testing::TestWithParam<LineWidthCase> { };

TEST_P(LineWidthLine, IsClampedToOneToFive)
{
    EXPECT_EQ(settingsFromLines(withLine(3, GetParam().line)).lineWidth, GetParam().width);
}

// Numbers outside 1..5 move to the nearer end: 9 becomes 5, 0 and -3 become 1. Text that is no
// number is a different case and keeps the initial width.
INSTANTIATE_TEST_SUITE_P(SettingsFile, LineWidthLine,
    testing::Values(LineWidthCase { "9", 5 }, LineWidthCase { "0", 1 }, LineWidthCase { "-3", 1 },
        LineWidthCase { "1", 1 }, LineWidthCase { "3", 3 }, LineWidthCase { "5", 5 }));

TEST(SettingsFile, AnyScaleIndexIsKeptForTheListToJudge)
{
    // Reading does not know how many scales there are, so unlike the line width an index is
    // neither clamped nor reported, not even 100.
    for (const int index : { -1, 0, 4, 100 }) {
        EXPECT_EQ(settingsFromLines(withLine(11, QString::number(index))).scaleIndex, index);
    }
}

TEST(SettingsFile, RedInAnyNotationIsWrittenBackAsItsName)
{
    // Name in any case, hexadecimal and decimal all give 255, as red is the lowest byte of the
    // colour. Writing does not keep the notation that was read.
    for (const char* text : { "clred", "$000000FF", "255" }) {
        const Settings settings = settingsFromLines(withLine(13, text));
        EXPECT_EQ(settings.measurementColor, 0x000000FFu) << text;
        EXPECT_EQ(settingsToLines(settings).at(13), "clRed") << text;
    }
}

TEST(SettingsFile, UnreadableValuesKeepTheirInitialValueAndNameTheLine)
{
    QStringList lines = kInitialFile;
    lines[1] = "0";
    lines[3] = "abc";
    lines[7] = "0";
    lines[11] = "2,5";
    lines[13] = "rot";

    QStringList problems;
    const Settings settings = settingsFromLines(lines, &problems);

    // The good lines between the bad ones still count: indexes 1 and 7 clear their flags, while
    // width, scale index and colour keep their initial values. "2,5" is refused because an index
    // must be a whole number.
    Settings expected;
    expected.showReference = false;
    expected.openSavedImage = false;
    EXPECT_EQ(settings, expected);
    ASSERT_EQ(problems.size(), 3) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].startsWith("Zeile 4: ")) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains("'abc'")) << problems[0].toStdString();
    EXPECT_TRUE(problems[1].startsWith("Zeile 12: ")) << problems[1].toStdString();
    EXPECT_TRUE(problems[2].startsWith("Zeile 14: ")) << problems[2].toStdString();
    EXPECT_TRUE(problems[2].contains("'rot'")) << problems[2].toStdString();
}

TEST(SettingsFile, AShortFileAppliesTheLinesThatExistAndNamesEachMissingOne)
{
    QStringList problems;
    const Settings settings = settingsFromLines(
        { "Referenzstrecke anzeigen?", "0", "Linienstärke:", "4", "x" }, &problems);

    Settings expected;
    expected.showReference = false;
    expected.lineWidth = 4;
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(problems,
        QStringList({ "Zeile 6 fehlt", "Zeile 8 fehlt", "Zeile 10 fehlt", "Zeile 12 fehlt",
            "Zeile 14 fehlt" }));
}

TEST(SettingsFile, NoLinesGiveTheInitialValues)
{
    QStringList problems;
    EXPECT_EQ(settingsFromLines({}, &problems), Settings {});
    // One message for each of the seven values, none for the seven labels.
    EXPECT_EQ(problems.size(), 7);
}

TEST(SettingsFile, LinesAfterTheFourteenthAreIgnored)
{
    QStringList problems;
    EXPECT_EQ(
        settingsFromLines(kInitialFile + QStringList { "Extra", "xyz" }, &problems), Settings {});
    EXPECT_TRUE(problems.isEmpty());
}

// The settings file holds no number a locale would write differently: written
// under one locale it reads the same under the others, byte for byte.
TEST(SettingsFile, ReadsTheSameUnderEveryLocale)
{
    Settings changed;
    changed.showReference = false;
    changed.lineWidth = 4;
    changed.scaleIndex = 12;
    changed.measurementColor = 0x00FF8000;
    // A QLocale built without arguments copies the current default. The default holds for the
    // whole process, so it is put back at the end for the tests that follow.
    const QLocale before;
    const char* const locales[] = { "C", "de_DE", "en_US" };
    for (const char* writer : locales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(writer)));
        const QStringList lines = settingsToLines(changed);
        for (const char* reader : locales) {
            SCOPED_TRACE(std::string(writer) + " read under " + reader);
            QLocale::setDefault(QLocale(QString::fromLatin1(reader)));
            QStringList problems;
            EXPECT_EQ(settingsFromLines(lines, &problems), changed);
            EXPECT_TRUE(problems.isEmpty());
            // Writes again under the reader's locale. The lines must equal those of the writer's
            // locale, which covers all nine pairs.
            EXPECT_EQ(settingsToLines(changed), lines);
        }
    }
    QLocale::setDefault(before);
}

} // namespace
