/*
 * Compares the clipboard form of a measurement table with the exact text expected. Every cell is
 * followed by a tab, the last of a row too, and every row ends with CR LF, so a row of seven cells
 * has seven tabs. Header and empty rows are copied like filled ones. The wording of the
 * confirmation message is pinned as well.
 */
#include "model/measurementtable.h"
#include "output/clipboardtext.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// Fills row 0 only; the first heading is empty, which is why the copied text starts with a tab.
void writeHeader(MeasurementTable& table)
{
    const QStringList header { QString(), QStringLiteral("X1"), QStringLiteral("Y1"),
        QStringLiteral("X2"), QStringLiteral("Y2"), QStringLiteral("Abstand"),
        QStringLiteral("entspricht [µm]") };
    for (int column = 0; column < header.size(); ++column)
        table.setCell(column, 0, header.at(column));
}

TEST(ClipboardText, HeaderAndEmptyReferenceGiveTwoLinesOfSevenCellsEach)
{
    MeasurementTable table;
    writeHeader(table);

    EXPECT_EQ(clipboardText(table),
        QStringLiteral("\tX1\tY1\tX2\tY2\tAbstand\tentspricht [µm]\t\r\n"
                       "\t\t\t\t\t\t\t\r\n"));
}

TEST(ClipboardText, CopiesEveryRowWithCellsUnchangedAndLineBreaksInsideLabels)
{
    MeasurementTable table;
    writeHeader(table);
    // Row 0 is the header, rows 1 to 3 are filled below and row 4 stays empty, giving the last
    // line of seven tabs.
    table.setRows(5);
    const QStringList reference { QStringLiteral("Referenzmessung"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500"),
        QStringLiteral("1000") };
    // The CR LF in column 3 goes out without quotes, so this one row takes two lines of the copied
    // text.
    const QStringList label { QStringLiteral("Text"), QStringLiteral("10"), QStringLiteral("20"),
        QStringLiteral("Probe 7\r\nKorn 2,5"), QString(), QString(), QString() };
    const QStringList segment { QStringLiteral("Separate Strecke"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1,41"),
        QStringLiteral("2,82") };
    for (int column = 0; column < MeasurementTable::ColumnCount; ++column) {
        table.setCell(column, 1, reference.at(column));
        table.setCell(column, 2, label.at(column));
        table.setCell(column, 3, segment.at(column));
    }

    EXPECT_EQ(clipboardText(table),
        QStringLiteral("\tX1\tY1\tX2\tY2\tAbstand\tentspricht [µm]\t\r\n"
                       "Referenzmessung\t0\t0\t300\t400\t500\t1000\t\r\n"
                       "Text\t10\t20\tProbe 7\r\nKorn 2,5\t\t\t\t\r\n"
                       "Separate Strecke\t0\t0\t1\t1\t1,41\t2,82\t\r\n"
                       "\t\t\t\t\t\t\t\r\n"));
}

TEST(ClipboardText, ConfirmationIsTwoLinesJoinedByCrLf)
{
    EXPECT_EQ(kClipboardMessageTitle, QStringLiteral("Export in Zwischenablage"));
    EXPECT_EQ(kClipboardMessageText.split(QStringLiteral("\r\n")),
        QStringList({ QStringLiteral("Die Messwertetabelle wurde in die Zwischenablage exportiert"),
            QStringLiteral("und kann mit Strg + V in z.B. MS Excel oder OpenOffice Calc "
                           "eingefügt werden.") }));
}

} // namespace
