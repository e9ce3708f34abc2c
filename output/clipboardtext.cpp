/*
 * Builds the whole table as one string, row by row. An empty cell still gets its TAB, so later
 * cells keep their columns.
 */
#include "output/clipboardtext.h"

#include "model/measurementtable.h"

namespace mensorix {

QString clipboardText(const MeasurementTable& table)
{
    QString text;
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column) {
            text += table.cell(column, row);
            text += QLatin1Char('\t');
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace mensorix
