/*
 * Converts colours between a 32-bit value, its text and a QColor, and checks both directions of
 * each conversion. The value holds red in the lowest byte, so hex texts read blue, green, red from
 * left to right. Writing is narrower than reading: 16 names come out, while system colour names,
 * decimal numbers and other letter cases are accepted on input. Text that cannot be read raises
 * ConversionError.
 */
#include "files/colortext.h"
#include "model/errors.h"

#include <gtest/gtest.h>

using namespace mensorix;

namespace {

constexpr quint32 rgb(quint32 red, quint32 green, quint32 blue)
{
    // Red goes into the lowest byte, the reverse of QRgb: rgb(1, 2, 3) is 1 + 512 + 196608 =
    // 197121, or 0x030201. The arguments must stay within 0 to 255, since nothing is masked.
    return red | green << 8 | blue << 16;
}

struct TextCase {
    quint32 value;
    const char* text;
};

class ColorToText : public testing::TestWithParam<TextCase> { };

TEST_P(ColorToText, WritesTheNameOrEightHexDigits)
{
    EXPECT_EQ(colorToText(GetParam().value), QString(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(ColorText, ColorToText,
    testing::Values(TextCase { rgb(0, 0, 0), "clBlack" }, TextCase { rgb(128, 0, 0), "clMaroon" },
        TextCase { rgb(0, 128, 0), "clGreen" }, TextCase { rgb(128, 128, 0), "clOlive" },
        TextCase { rgb(0, 0, 128), "clNavy" }, TextCase { rgb(128, 0, 128), "clPurple" },
        TextCase { rgb(0, 128, 128), "clTeal" }, TextCase { rgb(128, 128, 128), "clGray" },
        TextCase { rgb(192, 192, 192), "clSilver" }, TextCase { rgb(255, 0, 0), "clRed" },
        TextCase { rgb(0, 255, 0), "clLime" }, TextCase { rgb(255, 255, 0), "clYellow" },
        TextCase { rgb(0, 0, 255), "clBlue" }, TextCase { rgb(255, 0, 255), "clFuchsia" },
        TextCase { rgb(0, 255, 255), "clAqua" }, TextCase { rgb(255, 255, 255), "clWhite" },
        TextCase { rgb(255, 128, 0), "$000080FF" }, TextCase { rgb(1, 2, 3), "$00030201" },
        TextCase { rgb(171, 205, 239), "$00EFCDAB" },
        // Only the 16 basic colours are written by name.
        TextCase { 0x80000005, "$80000005" }, TextCase { 0x1FFFFFFF, "$1FFFFFFF" }));

struct ReadCase {
    const char* text;
    quint32 value;
};

class ColorFromText : public testing::TestWithParam<ReadCase> { };

TEST_P(ColorFromText, ReadsNamesAndNumbers)
{
    EXPECT_EQ(colorFromText(QString(GetParam().text)), GetParam().value);
}

// Letter case is ignored in names and hex digits, and leading zeros may be left out. The values
// 0x80000000 and above are system colours with an index in the low byte, so they need the full
// unsigned range.
INSTANTIATE_TEST_SUITE_P(ColorText, ColorFromText,
    testing::Values(ReadCase { "clRed", 0xFF }, ReadCase { "clred", 0xFF },
        ReadCase { "CLRED", 0xFF }, ReadCase { "$000000FF", 0xFF }, ReadCase { "$ff", 0xFF },
        ReadCase { "255", 0xFF }, ReadCase { "clWhite", 0xFFFFFF },
        ReadCase { "$00030201", rgb(1, 2, 3) }, ReadCase { "197121", rgb(1, 2, 3) },
        ReadCase { "clScrollBar", 0x80000000 }, ReadCase { "clWindow", 0x80000005 },
        ReadCase { "clbtnface", 0x8000000F }, ReadCase { "cl3DDkShadow", 0x80000015 },
        ReadCase { "clInfoBk", 0x80000018 }, ReadCase { "clNone", 0x1FFFFFFF },
        ReadCase { "$FFFFFFFF", 0xFFFFFFFF },
        // A negative number is the same 32 bits.
        ReadCase { "-1", 0xFFFFFFFF }));

// Covers a named colour, plain hex values, a system colour and the value of clNone, since the last
// two are written as hex although reading also knows them by name.
TEST(ColorText, EveryWrittenTextReadsBack)
{
    for (const quint32 value : { rgb(0, 0, 0), rgb(255, 0, 0), rgb(1, 2, 3), rgb(255, 128, 0),
             quint32(0x80000018), quint32(0x1FFFFFFF) })
        EXPECT_EQ(colorFromText(colorToText(value)), value) << colorToText(value).toStdString();
}

class ColorFromBadText : public testing::TestWithParam<const char*> { };

TEST_P(ColorFromBadText, ThrowsAConversionErrorNamingTheText)
{
    const QString text(GetParam());
    try {
        colorFromText(text);
        // Reached only if no exception was thrown; without it a text that is wrongly accepted
        // would pass unnoticed.
        FAIL() << "no ConversionError";
    } catch (const ConversionError& error) {
        // The quotes are part of the comparison, so the empty text must appear as '' and a
        // shortened text would not match.
        EXPECT_TRUE(error.message().contains(QLatin1Char('\'') + text + QLatin1Char('\'')))
            << error.what();
    }
}

// "$123456789" has nine hex digits and exceeds 32 bits; "12abc" shows that a valid beginning is
// not enough.
INSTANTIATE_TEST_SUITE_P(ColorText, ColorFromBadText,
    testing::Values(
        "", "rot", "clRot", "cl Red", "$", "$GG", "$123456789", "12abc", "1.5", "0x10"));

TEST(ColorText, ValuesAndQColorsConvertBothWays)
{
    EXPECT_EQ(colorFromValue(rgb(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(colorFromValue(rgb(255, 128, 0)), QColor(255, 128, 0));
    EXPECT_EQ(valueFromColor(QColor(1, 2, 3)), rgb(1, 2, 3));
    EXPECT_EQ(valueFromColor(QColor(Qt::blue)), 0x00FF0000u);
    // A QColor specified as HSV must be converted to its RGB channels before they are packed.
    EXPECT_EQ(valueFromColor(QColor::fromHsv(0, 255, 255)), rgb(255, 0, 0));
}

TEST(ColorText, SystemColoursAndNoneGiveFixedColours)
{
    EXPECT_EQ(colorFromValue(0x80000005), QColor(Qt::white)); // clWindow
    EXPECT_EQ(colorFromValue(0x80000008), QColor(Qt::black)); // clWindowText
    EXPECT_EQ(colorFromValue(0x1FFFFFFF), QColor(Qt::white)); // clNone
}

} // namespace
