/*
 * Checks the text lines made from column 6 of a table, and the bytes of the file they are written
 * to. Each length below the reference gives one line, numbered by its row minus 1, so empty cells
 * and areas leave a gap in the numbers. Cell text and unit go in as they stand; writeTextFile adds
 * the CR LF and the encoding.
 */
#include "files/textfile.h"
#include "model/measurementtable.h"
#include "output/lengthexport.h"
#include "support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// Row 1 a calibrated reference, then one row per given column 6 text and the
// empty open row.
void fill(MeasurementTable& table, const QStringList& column6)
{
    // Header row 0, reference row 1 and the open row make the 3 extra: three texts give 6 rows,
    // with the texts in rows 2 to 4.
    table.setRows(int(column6.size()) + 3);
    table.setCell(0, 1, QStringLiteral("Referenzmessung"));
    table.setCell(6, 1, QStringLiteral("15"));
    for (int i = 0; i < column6.size(); ++i)
        table.setCell(6, i + 2, column6.at(i));
}

TEST(LengthExport, NumbersFollowTheRowsAndLeaveGapsWithByteExactLines)
{
    QTemporaryDir dir;
    MeasurementTable table;
    fill(table, { QStringLiteral("12,5"), QString(), QStringLiteral("7,25") });

    const QStringList lines = lengthExportLines(table, QStringLiteral("µm"));
    writeTextFile(dir.filePath("Export_Laengenmessung.txt"), lines);

    EXPECT_EQ(lines,
        QStringList({ QStringLiteral("Messung 1 [µm]: \t12,5"),
            QStringLiteral("Messung 3 [µm]: \t7,25") }));
    // "µ" is the single byte 0xB5.
    EXPECT_EQ(fileBytes(dir.filePath("Export_Laengenmessung.txt")),
        QByteArray("Messung 1 [\xB5m]: \t12,5\r\nMessung 3 [\xB5m]: \t7,25\r\n"));
}

TEST(LengthExport, CellTextAndFiveCharacterUnitGoInUnchanged)
{
    MeasurementTable table;
    fill(table, { QStringLiteral("0,10"), QStringLiteral("1E20") });

    // The trailing zero of "0,10" and the exponent must survive, which converting the cells to
    // numbers and back could lose.
    EXPECT_EQ(lengthExportLines(table, QStringLiteral("mm/10")),
        QStringList({ QStringLiteral("Messung 1 [mm/10]: \t0,10"),
            QStringLiteral("Messung 2 [mm/10]: \t1E20") }));
}

TEST(LengthExport, AreasAreNoLengths)
{
    MeasurementTable table;
    fill(table, { QStringLiteral("12,5"), QStringLiteral("2000"), QStringLiteral("7,25") });
    // Row 3 is the second measurement. Its 2000 is dropped because of the kind in column 0, and
    // the next line is still number 3.
    table.setCell(0, 3, QStringLiteral("Eckige Fläche"));

    EXPECT_EQ(lengthExportLines(table, QStringLiteral("µm")),
        QStringList({ QStringLiteral("Messung 1 [µm]: \t12,5"),
            QStringLiteral("Messung 3 [µm]: \t7,25") }));
}

struct EmptyCase {
    const char* name;
    bool calibrated;
    QStringList column6;
};

class LengthExportWithoutValues : public testing::TestWithParam<EmptyCase> { };

TEST_P(LengthExportWithoutValues, WritesAZeroByteFile)
{
    QTemporaryDir dir;
    MeasurementTable table;
    // An uncalibrated case leaves the table as constructed, so column6 goes unused there.
    if (GetParam().calibrated)
        fill(table, GetParam().column6);

    const QStringList lines = lengthExportLines(table, QStringLiteral("µm"));
    writeTextFile(dir.filePath("leer.txt"), lines);

    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(QFile(dir.filePath("leer.txt")).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(LengthExport, LengthExportWithoutValues,
    testing::Values(EmptyCase { "FreshTable", false, {} },
        // The reference's real length in row 1 is no measurement.
        EmptyCase { "CalibratedReferenceOnly", true, {} },
        EmptyCase { "RowsWithoutValues", true, { QString(), QString(), QString() } }),
    [](const testing::TestParamInfo<EmptyCase>& info) { return info.param.name; });

} // namespace
