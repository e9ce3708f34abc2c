/*
 * Passes reads on to the table, noting each with its answer while notes are set, and later
 * compares such notes with the table.
 */
#include "render/tablereads.h"

#include "model/measurementtable.h"

namespace mensorix {

QString TableReads::cell(int column, int row) const
{
    QString text = m_table.cell(column, row);
    if (m_notes)
        m_notes->push_back({ column, row, text });
    return text;
}

bool TableReads::hasMoreRowsThan(int count) const
{
    const bool more = m_table.rows() > count;
    if (m_notes)
        m_notes->push_back({ -1, count, QString(), more });
    return more;
}

bool TableReads::readsAgain(const std::vector<CellRead>& notes) const
{
    for (const CellRead& read : notes) {
        // A noted count of 5 with the answer false holds as long as the table has at most 5 rows.
        if (read.column < 0 ? (m_table.rows() > read.row) != read.moreRows
                            : !m_table.cellEquals(read.column, read.row, read.text))
            return false;
    }
    return true;
}

} // namespace mensorix
