#include "model/errors.h"
#include "model/numbertext.h"

#include <gtest/gtest.h>
#include <limits>
#include <tuple>

using namespace mensorix;

namespace {

const NumberTexts comma(QLatin1Char(','));
const NumberTexts point(QLatin1Char('.'));

struct RealText {
    double value;
    const char* text;
};

TEST(NumberTextsReal, writesGeneralFormatWithCommaAndUpTo15Digits)
{
    // At most 15 significant digits are written, so 0.1 + 0.2, which is stored as slightly more
    // than 0.3, gives 0,3. Plain notation runs from 0.00001 to just below 1E15; outside that range
    // an exponent appears, without a plus sign or padding zeros: 0.00001 stays 0,00001 but
    // 0.00000999 becomes 9,99E-6. Negative zero loses its sign.
    const RealText cases[] = {
        { 0.0, "0" },
        { -0.0, "0" },
        { 120.0, "120" },
        { 2.5, "2,5" },
        { -2.5, "-2,5" },
        { 1.41, "1,41" },
        { 0.1 + 0.2, "0,3" },
        { 1.0 / 3, "0,333333333333333" },
        { 2.0 / 3, "0,666666666666667" },
        { 1234567.891, "1234567,891" },
        { 123456789012345.0, "123456789012345" },
        { 1e14, "100000000000000" },
        { 999999999999999.0, "999999999999999" },
        { 1e-5, "0,00001" },
        { 1.2345e-5, "0,000012345" },
        { 9.99e-6, "9,99E-6" },
        { 999999999999999.9, "1E15" }, // rounding to 15 digits carries into the exponent
        { 1e15, "1E15" },
        { 1.5e-5, "0,000015" },
        { 1.5e-6, "1,5E-6" },
        { -2.5e20, "-2,5E20" },
        { 1e100, "1E100" },
        { std::numeric_limits<double>::max(), "1,79769313486232E308" },
        { std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324" },
    };
    for (const RealText& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(comma.real(c.value), QString::fromUtf8(c.text));
    }
}

// What the program shows beyond the table and what the exports write: the
// unrounded value rounded once, to 4 or to 10 significant digits.
TEST(NumberTextsReal, shownHasFourAndExportedTenSignificantDigits)
{
    const struct {
        double value;
        const char* shown;
        const char* exported;
    } cases[] = {
        { 0.106999935800039, "0,107", "0,1069999358" },
        { 16.1783899075279, "16,18", "16,17838991" },
        { 0.0856, "0,0856", "0,0856" },
        { 0.0123, "0,0123", "0,0123" },
        { 0.012345678912, "0,01235", "0,01234567891" },
        { 1.0 / 3, "0,3333", "0,3333333333" },
        { -2.0 / 3, "-0,6667", "-0,6666666667" },
        { 2.5, "2,5", "2,5" },
        { 1000, "1000", "1000" },
        // The whole part is never rounded away.
        { 12345.6, "12346", "12345,6" },
        { 9999.7, "10000", "9999,7" },
        { 123456789012.5, "123456789012", "123456789012" }, // halves to even
        { 999.96, "1000", "999,96" },
        { 499.99999999999994, "500", "500" },
        { 1.2346e-6, "1,235E-6", "1,2346E-6" },
        { 2.5e20, "2,5E20", "2,5E20" },
        { 0.0, "0", "0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(comma.shown(c.value), QString::fromUtf8(c.shown));
        EXPECT_EQ(comma.exported(c.value), QString::fromUtf8(c.exported));
    }
    EXPECT_EQ(point.shown(0.106999935800039), QStringLiteral("0.107"));
    EXPECT_THROW(comma.shown(std::numeric_limits<double>::quiet_NaN()), FloatingPointError);
    EXPECT_THROW(comma.exported(std::numeric_limits<double>::infinity()), FloatingPointError);
}

TEST(NumberTextsReal, usesTheObjectsSeparator)
{
    EXPECT_EQ(point.real(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(point.real(1.5e-7), QStringLiteral("1.5E-7"));
}

TEST(NumberTextsReal, refusesInfinityAndNan)
{
    // Neither has a decimal text that toReal would accept, so writing throws instead of producing
    // a word.
    for (const double value : { std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() }) {
        SCOPED_TRACE(value);
        EXPECT_THROW(comma.real(value), FloatingPointError);
    }
}

TEST(NumberTextsInteger, writesPlainDecimal)
{
    EXPECT_EQ(NumberTexts::integer(0), QStringLiteral("0"));
    EXPECT_EQ(NumberTexts::integer(-42), QStringLiteral("-42"));
    EXPECT_EQ(NumberTexts::integer(1234567), QStringLiteral("1234567"));
}

TEST(NumberTextsToInt, acceptsSignedDecimalWithBlanksAround)
{
    // Leading zeros do not switch to octal, and both ends of the 32-bit range are still accepted.
    const std::pair<const char*, int> cases[] = {
        { "0", 0 },
        { "12", 12 },
        { " 12 ", 12 },
        { "+7", 7 },
        { "-7", -7 },
        { "007", 7 },
        { "2147483647", 2147483647 },
        { "-2147483648", std::numeric_limits<int>::min() },
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NumberTexts::toInt(QString::fromUtf8(text)), value);
    }
}

TEST(NumberTextsToInt, rejectsAnythingElseNamingTheText)
{
    // Blanks are tolerated around a number but not inside it. The values just past either end of
    // the int range must throw and not wrap around, and digits of other scripts are refused
    // although Unicode classes them as digits.
    const char* const cases[] = { "", " ", "abc", "12a", "1 2", "1,5", "1.5", "+", "-", "+-5",
        "--5", "0x10", "1e3", "2147483648", "-2147483649", "99999999999", "١٢" };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        try {
            // The result is dropped on purpose: getting to the next line at all is the failure.
            // The explicit try, in place of EXPECT_THROW, gives access to the message.
            NumberTexts::toInt(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.message(),
                QStringLiteral("'%1' ist kein gültiger Integerwert").arg(QString::fromUtf8(text)));
        }
    }
}

TEST(NumberTextsToReal, acceptsDecimalsWithTheCommaAndAnExponent)
{
    // The digits before the separator may be missing, and the exponent may use either letter case.
    const std::pair<const char*, double> cases[] = {
        { "2,5", 2.5 },
        { " 12 ", 12 },
        { "-0,5", -0.5 },
        { "+3", 3 },
        { ",5", 0.5 },
        { "1E3", 1000 },
        { "1,5e-3", 0.0015 },
        { "2e+2", 200 },
        { "1,7976931348623E308", 1.7976931348623e308 },
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(comma.toReal(QString::fromUtf8(text)), value);
    }
}

TEST(NumberTextsToReal, rejectsOtherSeparatorsOverflowAndWordsNamingTheText)
{
    // Grouping is refused even where it would be unambiguous, as in 1.000,5. Numbers too large for
    // a double throw, and so does 1e-400, which is too small and must not quietly become 0.
    const char* const cases[] = { "", " ", "2.5", "1.000,5", "1 000", "2,5,1", ",", "abc", "inf",
        "nan", "1e", "e5", "1e5,5", "+-1", "--1", "0x1p3", "1e309", "-1e309", "1e-400" };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        try {
            comma.toReal(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.message(),
                QStringLiteral("'%1' ist kein gültiger Gleitkommawert")
                    .arg(QString::fromUtf8(text)));
        }
    }
}

TEST(NumberTextsToReal, aPointSeparatorRejectsTheComma)
{
    EXPECT_EQ(point.toReal(QStringLiteral("2.5")), 2.5);
    EXPECT_THROW(point.toReal(QStringLiteral("2,5")), ConversionError);
}

TEST(NumberTextsToReal, readsBackWhatRealWrites)
{
    for (const double value : { 0.1 + 0.2, 1.0 / 3, -2.5e20, 1.5e-6, 113137.08 }) {
        SCOPED_TRACE(value);
        const QString text = comma.real(value);
        // Texts are compared, not values: 0.1 + 0.2 is written as 0,3 and read back as a slightly
        // different double, which again gives 0,3.
        EXPECT_EQ(comma.real(comma.toReal(text)), text);
    }
}

// Typed numbers and the numbers of files without digit grouping: either
// separator, whatever the locale, and nothing that is no number.
TEST(NumberTextsTyped, takeAPointOrACommaUnderEitherLocale)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // typed, as a comma locale keeps it, as a point locale keeps it
        { "2.5", "2,5", "2.5" },
        { "2,5", "2,5", "2.5" },
        { "21.40", "21,40", "21.40" },
        { "15", "15", "15" },
        { " -0.5 ", " -0,5 ", " -0.5 " },
        { "1.5e-3", "1,5e-3", "1.5e-3" },
    };
    for (const auto& [typed, withComma, withPoint] : cases) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromUtf8(typed);
        // Just the separator is exchanged; surrounding blanks and trailing zeros stay, so 21.40
        // becomes 21,40 and not 21,4.
        EXPECT_EQ(comma.withOwnSeparator(text), QString::fromUtf8(withComma));
        EXPECT_EQ(point.withOwnSeparator(text), QString::fromUtf8(withPoint));
        EXPECT_EQ(NumberTexts::withPoint(text), QString::fromUtf8(withPoint));
        EXPECT_EQ(comma.toTypedReal(text), point.toTypedReal(text));
    }
    // Pins the value itself, since the loop compares the two converters with one another.
    EXPECT_EQ(comma.toTypedReal(QStringLiteral("2.5")), 2.5);
}

TEST(NumberTextsTyped, refuseWhatIsNoNumberNamingIt)
{
    for (const char* text :
        { "", "abc", "2,5 \xc2\xb5m", "1.000,5", "1,000.5", "2..5", ".", "inf" }) {
        SCOPED_TRACE(text);
        for (const NumberTexts& numbers : { comma, point }) {
            try {
                numbers.toTypedReal(QString::fromUtf8(text));
                ADD_FAILURE() << "accepted";
            } catch (const ConversionError& error) {
                EXPECT_EQ(error.message(),
                    QStringLiteral("'%1' ist kein gültiger Gleitkommawert")
                        .arg(QString::fromUtf8(text)));
            }
        }
        // withPoint does not throw: it hands back a text that is no number unchanged, so 1.000,5
        // keeps both its separators.
        EXPECT_EQ(NumberTexts::withPoint(QString::fromUtf8(text)), QString::fromUtf8(text));
    }
}

} // namespace
