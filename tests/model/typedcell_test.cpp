#include "model/contentlimits.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "model/typedcell.h"

#include <gtest/gtest.h>

using namespace mensorix;

namespace {

// A cell takes no text longer than a measurement file may hold, so that every
// file the program writes reads back; a text label's text up to that length
// is taken as typed.
TEST(TypedCell, TextsUpToTheLongestAFileHoldsAreTakenLongerOnesRefused)
{
    MeasurementTable table;
    table.setRows(4);
    table.setCell(Kind, 2, kindText);
    table.setCell(Kind, 3, kindSeparateSegment);
    const NumberTexts numbers(QLatin1Char(','));
    const QString longest(limits::kTextCharacters, QLatin1Char('a'));
    EXPECT_EQ(typedCellText(table, X2, 2, longest, numbers), longest);
    for (const int column : { X2, Distance }) {
        for (const int row : { 2, 3 }) {
            try {
                typedCellText(table, column, row, longest + QLatin1Char('a'), numbers);
                ADD_FAILURE() << "taken: column " << column << ", row " << row;
            } catch (const ConversionError& error) {
                EXPECT_TRUE(error.message().contains(QStringLiteral("länger als 65536 Zeichen")))
                    << error.message().toStdString();
            }
        }
    }
}

} // namespace
