#include "recognition/scalelabel.h"

#include <gtest/gtest.h>

using namespace mensorix;

namespace {

struct LabelCase {
    const char* text;
    LabelShape shape;
    double value;
    const char* unit;
};

class ScaleLabelReading : public ::testing::TestWithParam<LabelCase> { };

TEST_P(ScaleLabelReading, GivesValueAndUnit)
{
    const LabelCase& c = GetParam();
    const auto label = parseScaleLabel(QString::fromUtf8(c.text), c.shape);
    ASSERT_TRUE(label.has_value()) << c.text;
    EXPECT_DOUBLE_EQ(label->value, c.value) << c.text;
    EXPECT_EQ(label->unit, QString::fromUtf8(c.unit)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, ScaleLabelReading,
    ::testing::Values(LabelCase { "10 µm", {}, 10, "µm" },
        LabelCase { "1 μm", {}, 1, "µm" }, // Greek mu
        LabelCase { "100µm", {}, 100, "µm" }, LabelCase { "10 um", {}, 10, "µm" },
        LabelCase { "10 u m", {}, 10, "µm" }, LabelCase { "20 ym", {}, 20, "µm" },
        LabelCase { "50 pm", { true, false }, 50, "µm" }, // a micro sign read as p
        LabelCase { "50 pm", { true, true }, 50, "pm" }, // a real p with its bowl
        LabelCase { "20 m", { true, false }, 20, "µm" }, // a micro sign left out
        LabelCase { "20 mm", { true, false }, 20, "µm" }, // a micro sign taken for an m
        LabelCase { "20 nm", { true, false }, 20, "µm" }, // or for an n
        LabelCase { "20 nm", { true, true }, 20, "nm" }, // a closed letter is no µ
        LabelCase { "5 micron", {}, 5, "µm" }, LabelCase { "5 microns", {}, 5, "µm" },
        LabelCase { "500 nm", {}, 500, "nm" }, LabelCase { "2 mm", {}, 2, "mm" },
        LabelCase { "2 cm", {}, 2, "cm" }, LabelCase { "1 m", {}, 1, "m" },
        LabelCase { "3 Å", {}, 3, "Å" }, LabelCase { "3 A", {}, 3, "Å" },
        LabelCase { "0.5 mm", {}, 0.5, "mm" }, LabelCase { "0,5 mm", {}, 0.5, "mm" },
        LabelCase { "1o0 nm", {}, 100, "nm" }, // an o among digits is a zero
        LabelCase { " 250nm\n", {}, 250, "nm" },
        LabelCase { "inm", {}, 1, "nm" }, // a monospaced 1 read as i
        LabelCase { "i00 µm", {}, 100, "µm" },
        LabelCase { "100.cm", {}, 100, "cm" }, // a speck between number and unit
        LabelCase { "100 mm", { false, false, 0.62, 5 }, 100, "nm" }, // n narrower than m
        LabelCase { "100 mm", { false, false, 0.97, 5 }, 100, "mm" },
        LabelCase { "100 mm", { false, false, 0.3, 6 }, 100, "mm" }, // a speck, not an n
        LabelCase { "100 nm", { false, false, 0.98, 5 }, 100, "nm" },
        LabelCase { "5 m", { false, false, 0.7, 2, 1.3 }, 5, "m" }));

TEST(ScaleLabelRefusal, TextWithoutNumberOrUnitGivesNothing)
{
    for (const char* text : { "", "nm", "10", "HV 15.0 kV", "0 µm", "mag 10x", "10 mmm" })
        EXPECT_FALSE(parseScaleLabel(QString::fromUtf8(text)).has_value()) << text;
    // An m alone after the digits, where the line has a letter more: an n or
    // an m before it was lost.
    EXPECT_FALSE(parseScaleLabel(QStringLiteral("100 m"), { false, false, 0.6, 5 }).has_value());
    // µ and m run together into one wide mark, or a letter hanging below.
    EXPECT_FALSE(
        parseScaleLabel(QStringLiteral("25 m"), { false, false, 0.7, 3, 2.2 }).has_value());
    EXPECT_FALSE(parseScaleLabel(QStringLiteral("25 m"), { true, true, 0.7, 3, 1.3 }).has_value());
}

TEST(ScaleLabelRoundValues, OnlyTheValuesBarsAreDrawnFor)
{
    for (const double value : { 1.0, 2.0, 2.5, 5.0, 0.1, 0.25, 10.0, 20.0, 25.0, 50.0, 100.0, 200.0,
             250.0, 500.0, 1000.0, 0.002 })
        EXPECT_TRUE(isRoundScaleValue(value)) << value;
    for (const double value :
        { 0.0, -5.0, 9.0, 290.0, 900.0, 3.0, 40.0, 4.2, 682.0, 1.5, 7.0, 0.12 })
        EXPECT_FALSE(isRoundScaleValue(value)) << value;
}

} // namespace
