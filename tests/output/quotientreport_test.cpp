/*
 * Checks the text report that pairs the measured lengths of a table, one as length and the next as
 * width, and lists their quotients and products with minimum, maximum and mean. Small helpers
 * build a table from a list of column 6 texts and run the report on it, so that a test states
 * little more than values and expected lines. The cases cover the file's exact bytes, rounding,
 * rows that are skipped, the refusals reported as a status, the errors thrown, and the name of the
 * exported file.
 */
#include "files/textfile.h"
#include "model/errors.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "output/quotientreport.h"
#include "support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace mensorix;

namespace {

// Reads and writes numbers with a decimal comma, so the tests give values as \"2,5\"; \"2.5\" is
// malformed here.
const NumberTexts kGerman(QLatin1Char(','));

// A calibrated reference, one row per given column 6 text, the empty open row.
MeasurementTable* tableWith(const QStringList& column6)
{
    // The caller owns the returned table and has to delete it; the tests put it straight into a
    // unique_ptr.
    auto* table = new MeasurementTable;
    // Three rows more than there are texts: header, reference and the open row. Two texts give 5
    // rows, with the values in rows 2 and 3.
    table->setRows(int(column6.size()) + 3);
    table->setCell(0, 1, QStringLiteral("Referenzmessung"));
    // The reference has a value in column 6 too, but it must not count: with it, one pair would
    // make three values and be refused as odd.
    table->setCell(6, 1, QStringLiteral("15"));
    for (int i = 0; i < column6.size(); ++i) {
        table->setCell(0, i + 2, QStringLiteral("Separate Strecke"));
        table->setCell(6, i + 2, column6.at(i));
    }
    return table;
}

QuotientReport reportOf(const QStringList& column6, const QString& unit = QStringLiteral("µm"))
{
    // The table is freed on return, and also when the report throws, as the error tests make it
    // do.
    const std::unique_ptr<MeasurementTable> table(tableWith(column6));
    return quotientReport(*table, unit, kGerman);
}

// Minimum and maximum are taken column by column, so one line can mix pairs: the smallest length 9
// is from the second pair, the smallest quotient 2,5 from the first. The expected bytes are
// single-byte characters with CR LF line ends. The literal is split after \\xE4 because the c that
// follows is a hex digit and would be read into the escape.
TEST(QuotientReport, TwoPairsGiveTheByteExactFileWithMeanOfRoundedQuotients)
{
    QTemporaryDir dir;
    const QuotientReport report = reportOf({ "10", "4", "9", "3" });
    ASSERT_EQ(report.status, QuotientReportStatus::Ready);

    writeTextFile(dir.filePath("bericht.txt"), report.lines);

    // 2,75 is the mean of 2,5 and 3, not 19 / 7.
    EXPECT_EQ(fileBytes(dir.filePath("bericht.txt")),
        QByteArray("#\tL\xE4nge\tBreite\tQ.\tFl\xE4"
                   "che (L*B)\r\n"
                   "         [\xB5m]    [\xB5m]             [\xB5m\xB2]\r\n"
                   "---------------------------------------------------\r\n"
                   "1\t10\t4\t2,5\t40\r\n"
                   "2\t9\t3\t3\t27\r\n"
                   "---------------------------------------------------\r\n"
                   "\r\n"
                   "min\t9\t3\t2,5\t27\r\n"
                   "max\t10\t4\t3\t40\r\n"
                   "mittel\t9,5\t3,5\t2,75\t33,5\r\n"));
}

// The value texts are as typed in the table. The expected line leaves out the leading number or
// word, so that one text serves the pair line and the three statistics lines.
struct PairCase {
    const char* name;
    const char* length;
    const char* width;
    const char* pairLine;
};

class QuotientReportPair : public testing::TestWithParam<PairCase> { };

// With one pair, min, max and mean repeat the pair's values.
TEST_P(QuotientReportPair, PairLineAndStatisticsOfASinglePair)
{
    const QuotientReport report
        = reportOf({ QString::fromUtf8(GetParam().length), QString::fromUtf8(GetParam().width) });
    ASSERT_EQ(report.status, QuotientReportStatus::Ready);
    // Three heading lines, one pair, a rule, an empty line and three statistics lines make 9. The
    // check must stop the test, as at() on a missing line would abort the program.
    ASSERT_EQ(report.lines.size(), 9);

    const QString values = QString::fromUtf8(GetParam().pairLine);
    EXPECT_EQ(report.lines.at(3), QStringLiteral("1\t") + values);
    EXPECT_EQ(report.lines.at(6), QStringLiteral("min\t") + values);
    EXPECT_EQ(report.lines.at(7), QStringLiteral("max\t") + values);
    EXPECT_EQ(report.lines.at(8), QStringLiteral("mittel\t") + values);
}

INSTANTIATE_TEST_SUITE_P(QuotientReport, QuotientReportPair,
    testing::Values(PairCase { "Plain", "10", "4", "10\t4\t2,5\t40" },
        PairCase { "QuotientToHundredths", "1", "3", "1\t3\t0,33\t3" },
        // 12.5 hundredths: halves go to the even neighbour.
        PairCase { "HalfRoundsToEven", "1", "8", "1\t8\t0,12\t8" },
        PairCase { "ValuesWrittenInGeneralFormat", "12,50", "5,0", "12,5\t5\t2,5\t62,5" }),
    [](const testing::TestParamInfo<PairCase>& info) { return info.param.name; });

// The running minimum begins at 100000, so the length 150000 and the product 300000 do not replace
// it, while the width 2 and the quotient 75000 do.
TEST(QuotientReport, MinimumStartsAt100000)
{
    const QuotientReport report = reportOf({ "150000", "2" });

    ASSERT_EQ(report.lines.size(), 9);
    EXPECT_EQ(report.lines.at(3), QStringLiteral("1\t150000\t2\t75000\t300000"));
    EXPECT_EQ(report.lines.at(6), QStringLiteral("min\t100000\t2\t75000\t100000"));
    EXPECT_EQ(report.lines.at(7), QStringLiteral("max\t150000\t2\t75000\t300000"));
}

TEST(QuotientReport, ProductJustAboveAHalfInExtendedPrecisionRoundsUp)
{
    // Where long double has no more digits than double, the product in hundredths comes out as
    // exactly 0.5, and half to even would give 0 instead of 0,01.
    if (std::numeric_limits<long double>::digits <= std::numeric_limits<double>::digits)
        GTEST_SKIP() << "no extended precision on this platform";
    // 0.01 as a double is a little above 0.01, so 0.01 * 0.5 lies above 0.005.
    const QuotientReport report = reportOf({ "0,01", "0,5" });

    ASSERT_EQ(report.lines.size(), 9);
    EXPECT_EQ(report.lines.at(3), QStringLiteral("1\t0,01\t0,5\t0,02\t0,01"));
}

TEST(QuotientReport, RowsWithoutValueDoNotBreakAPair)
{
    // The empty text lands in row 3, which the next lines turn into a label. The values 10 and 4
    // then stand in rows 2 and 4 and still form one pair.
    const std::unique_ptr<MeasurementTable> table(tableWith({ "10", QString(), "4" }));
    table->setCell(0, 3, QStringLiteral("Text"));
    table->setCell(3, 3, QStringLiteral("Korn 1"));

    const QuotientReport report = quotientReport(*table, QStringLiteral("µm"), kGerman);

    ASSERT_EQ(report.lines.size(), 9);
    EXPECT_EQ(report.lines.at(3), QStringLiteral("1\t10\t4\t2,5\t40"));
}

TEST(QuotientReport, AreasBetweenSegmentsDoNotBreakAPair)
{
    // The rows 3 and 5, holding 2000 and 50, become areas. If their values counted, there would be
    // two pairs and 10 lines.
    const std::unique_ptr<MeasurementTable> table(tableWith({ "10", "2000", "4", "50" }));
    table->setCell(0, 3, QStringLiteral("Eckige Fläche"));
    table->setCell(0, 5, QStringLiteral("Runde Fläche"));

    const QuotientReport report = quotientReport(*table, QStringLiteral("µm"), kGerman);

    ASSERT_EQ(report.lines.size(), 9);
    EXPECT_EQ(report.lines.at(3), QStringLiteral("1\t10\t4\t2,5\t40"));
}

// The expected line keeps its runs of spaces whatever the unit is, and the superscript two is
// added even to an empty unit.
struct UnitCase {
    const char* unit;
    const char* line;
};

class QuotientReportUnitLine : public testing::TestWithParam<UnitCase> { };

// The brackets sit under the columns for a unit of five characters; a shorter
// unit shifts the following ones left.
TEST_P(QuotientReportUnitLine, IsAlignedWithSpaces)
{
    const QuotientReport report = reportOf({ "10", "4" }, QString::fromUtf8(GetParam().unit));

    ASSERT_GE(report.lines.size(), 2);
    EXPECT_EQ(report.lines.at(1), QString::fromUtf8(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(QuotientReport, QuotientReportUnitLine,
    testing::Values(UnitCase { "mm/10", "         [mm/10]    [mm/10]             [mm/10²]" },
        UnitCase { "µm", "         [µm]    [µm]             [µm²]" },
        UnitCase { "", "         []    []             [²]" }));

struct RefusalCase {
    const char* name;
    QStringList column6;
    QuotientReportStatus status;
    const char* message;
};

class QuotientReportRefused : public testing::TestWithParam<RefusalCase> { };

TEST_P(QuotientReportRefused, GivesTheMessageAndNoLines)
{
    // A refusal is a status, not an exception: the report comes back without lines, and the
    // message is looked up from the status.
    const QuotientReport report = reportOf(GetParam().column6);

    EXPECT_EQ(report.status, GetParam().status);
    EXPECT_TRUE(report.lines.isEmpty());
    EXPECT_EQ(quotientReportMessage(report.status), QString::fromUtf8(GetParam().message));
}

// No values at all is an even count, so it needs a status of its own. Rows whose column 6 is empty
// count as none, which is why two of them give NoValues.
INSTANTIATE_TEST_SUITE_P(QuotientReport, QuotientReportRefused,
    testing::Values(
        RefusalCase { "OddCount", { "10", "4", "9" }, QuotientReportStatus::OddValueCount,
            "Es liegt eine ungerade Zahl von Messungen vor." },
        // The count is checked before any value is read.
        RefusalCase { "OddCountWithMalformedValue", { "abc" }, QuotientReportStatus::OddValueCount,
            "Es liegt eine ungerade Zahl von Messungen vor." },
        RefusalCase {
            "NoRows", {}, QuotientReportStatus::NoValues, "Es liegen keine Messungen vor." },
        RefusalCase { "RowsWithoutValues", { QString(), QString() }, QuotientReportStatus::NoValues,
            "Es liegen keine Messungen vor." }),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(QuotientReport, ReadyHasNoMessage)
{
    EXPECT_TRUE(quotientReportMessage(QuotientReportStatus::Ready).isEmpty());
}

// Used by both suites of thrown errors; which exception is expected is up to the suite.
struct ErrorCase {
    const char* name;
    QStringList column6;
};

class QuotientReportWidthZero : public testing::TestWithParam<ErrorCase> { };

// The width is the second value of a pair. One zero width loses the whole report, even if the
// pairs before it were fine, and 0 / 0 is treated no differently.
TEST_P(QuotientReportWidthZero, ThrowsFloatingPointError)
{
    EXPECT_THROW(reportOf(GetParam().column6), FloatingPointError);
}

INSTANTIATE_TEST_SUITE_P(QuotientReport, QuotientReportWidthZero,
    testing::Values(ErrorCase { "InFirstPair", { "10", "0" } },
        ErrorCase { "InLaterPair", { "10", "4", "9", "0" } },
        ErrorCase { "WithLengthZero", { "0", "0" } }),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

class QuotientReportMalformed : public testing::TestWithParam<ErrorCase> { };

TEST_P(QuotientReportMalformed, ThrowsConversionError)
{
    EXPECT_THROW(reportOf(GetParam().column6), ConversionError);
}

// Both cases have an even count, so the values do get read; a single \"abc\" would have been
// refused for its count instead.
INSTANTIATE_TEST_SUITE_P(QuotientReport, QuotientReportMalformed,
    testing::Values(ErrorCase { "Letters", { "10", "abc" } },
        ErrorCase { "OtherDecimalSeparator", { "2.5", "4" } }),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

struct FileNameCase {
    QDate date;
    int randomNumber;
    const char* name;
};

class QuotientReportFileName : public testing::TestWithParam<FileNameCase> { };

TEST_P(QuotientReportFileName, CarriesDateStampAndRandomNumberWithoutForbiddenCharacters)
{
    // Month and day are padded to two digits, 7 March giving 03-07, while the random number is
    // written as it is. Date and number are passed in, so the result can be compared exactly.
    const QString name = quotientReportFileName(GetParam().date, GetParam().randomNumber);

    EXPECT_EQ(name, QString::fromUtf8(GetParam().name));
    // These are the characters Windows does not allow in file names. Checking them one at a time
    // names the offender in the failure.
    for (const QChar forbidden : QStringLiteral("\\/:*?\"<>|"))
        EXPECT_FALSE(name.contains(forbidden)) << QString(forbidden).toStdString();
}

INSTANTIATE_TEST_SUITE_P(QuotientReport, QuotientReportFileName,
    testing::Values(
        FileNameCase { QDate(2024, 3, 7), 0, "Export_Laengen-Breiten-Quotient_2024-03-07_0.txt" },
        FileNameCase {
            QDate(1999, 12, 31), 99, "Export_Laengen-Breiten-Quotient_1999-12-31_99.txt" }));

} // namespace
