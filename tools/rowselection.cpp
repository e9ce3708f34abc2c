#include "tools/rowselection.h"

#include "model/measurementkind.h"
#include "session/session.h"

namespace mensorix {

void markRow(Session& session, int row, const QColor& markColor)
{
    session.markedRow = row;
    MeasurementTable& table = session.table;
    for (int r = 1; r < table.rows(); ++r)
        table.setRowColor(r, Qt::white);
    table.setRowColor(row, markColor);
}

bool deleteMarkedRow(Session& session, bool imageTabActive)
{
    MeasurementTable& table = session.table;
    const int marked = session.markedRow;
    // Row 0 is the header and cannot be selected; a marker beyond the table
    // cannot arise because the table moves its current row inside when it
    // shrinks.
    if (marked < 2 || marked >= table.rows())
        return false;

    table.clearRow(marked);

    // One pass carries the emptied row down to the end. A row that had no X1
    // before (an emptied reference, an open row) is closed up as well.
    const int count = table.rows();
    for (int row = 1; row <= count - 2; ++row) {
        if (table.cell(X1, row).isEmpty()) {
            table.copyRow(row + 1, row);
            table.clearRow(row + 1);
        }
    }
    int freed = 0;
    for (int row = 1; row <= count - 2; ++row)
        freed += table.cell(X1, row).isEmpty();
    table.setRows(count - freed);

    // With only the reference left there is no measurement row to mark; the
    // shrink has already moved the current row into the table.
    if (imageTabActive && table.rows() - 2 >= 1)
        table.setCurrentRow(table.rows() - 2);
    return true;
}

} // namespace mensorix
