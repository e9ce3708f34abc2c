/*
 * Checks two things derived from stored measurements: how many there are, and the German question
 * that offers to restore an unfinished session. Both suites run one test body over a list of
 * cases, with rows put together from shared sample rows. The count tested in the first suite is
 * also the number that the question in the second has to name.
 */
#include "model/measurementkind.h"
#include "session/sessionfile.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

using namespace mensorix;

namespace {

using Row = std::array<QString, 7>;

// From x = 50 to x = 950 there are 900 pixels for a length of 90, so the scale is 10 pixels to the
// unit.
const Row kReference { kindReference, "50", "100", "950", "100", "900", "90" };
// The ends are 300 and 60 pixels apart, and the root of 93600 rounds to 306; at 10 pixels to the
// unit that is 30,6.
const Row kSegment { kindSeparateSegment, "100", "200", "400", "260", "306", "30,6" };
// An empty kind marks a row that continues the measurement above it, so it adds nothing to the
// count.
const Row kVertex { QString(), "700", "520", QString(), QString(), QString(), QString() };
const Row kOpen {};

struct CountCase {
    const char* name;
    QList<Row> rows;
    int count;
};

class MeasurementCount : public testing::TestWithParam<CountCase> { };

TEST_P(MeasurementCount, CountsTheGroupsBelowTheReference)
{
    MeasurementState state;
    state.rows = GetParam().rows;
    EXPECT_EQ(measurementCount(state), GetParam().count);
}

// The function at the end names the tests; GoogleTest accepts letters, digits and underscores
// there and needs the names to differ.
INSTANTIATE_TEST_SUITE_P(SessionFile, MeasurementCount,
    testing::Values(CountCase { "NoRows", {}, 0 }, CountCase { "OpenRowOnly", { kOpen }, 0 },
        CountCase { "ReferenceOnly", { kReference, kOpen }, 0 },
        CountCase { "OneSegment", { kReference, kSegment, kOpen }, 1 },
        CountCase { "SegmentAndArea",
            { kReference, kSegment,
                { kindPolygonArea, "500", "500", QString(), QString(), "1000", "10" }, kVertex,
                kVertex, kOpen },
            2 },
        // Measured before any reference was set.
        CountCase { "SegmentWithoutReference", { Row {}, kSegment, kOpen }, 1 }),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

struct QuestionCase {
    const char* name;
    int segments;
    QDateTime lastChange;
    QString question;
};

class RecoveryQuestion : public testing::TestWithParam<QuestionCase> { };

TEST_P(RecoveryQuestion, NamesThePictureTheMeasurementsAndTheLastChange)
{
    const QuestionCase& c = GetParam();
    MeasurementFile file;
    file.imagePath = "/bilder/zellen/cell.png";
    file.state.rows = { kReference };
    for (int i = 0; i < c.segments; ++i)
        file.state.rows.append(kSegment);
    file.state.rows.append(kOpen);
    // The current day is passed in, so the texts do not depend on the clock: a change on that day
    // shows its time alone, an earlier one its date as well.
    EXPECT_EQ(recoveryQuestion(file, c.lastChange, QDate(2026, 12, 17)), c.question);
}

INSTANTIATE_TEST_SUITE_P(SessionFile, RecoveryQuestion,
    testing::Values(QuestionCase { "Today", 12, QDateTime(QDate(2026, 12, 17), QTime(14, 32)),
                        "Die Sitzung mit cell.png (12 Messungen, zuletzt 14:32) wurde nicht "
                        "beendet. Wiederherstellen?" },
        QuestionCase { "OneMeasurementJustAfterMidnight", 1,
            QDateTime(QDate(2026, 12, 17), QTime(0, 5)),
            "Die Sitzung mit cell.png (1 Messung, zuletzt 00:05) wurde nicht beendet. "
            "Wiederherstellen?" },
        QuestionCase { "Yesterday", 2, QDateTime(QDate(2026, 12, 16), QTime(14, 32)),
            "Die Sitzung mit cell.png (2 Messungen, zuletzt 16.12.2026 14:32) wurde nicht "
            "beendet. Wiederherstellen?" },
        QuestionCase { "LastYear", 3, QDateTime(QDate(2025, 1, 2), QTime(9, 7)),
            "Die Sitzung mit cell.png (3 Messungen, zuletzt 02.01.2025 09:07) wurde nicht "
            "beendet. Wiederherstellen?" }),
    [](const testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

} // namespace
