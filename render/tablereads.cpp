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

int TableReads::rows() const
{
    const int rows = m_table.rows();
    if (m_notes)
        m_notes->push_back({ -1, rows, QString() });
    return rows;
}

bool TableReads::readsAgain(const std::vector<CellRead>& notes) const
{
    for (const CellRead& read : notes) {
        if (read.column < 0 ? m_table.rows() != read.row
                            : !m_table.cellEquals(read.column, read.row, read.text))
            return false;
    }
    return true;
}

} // namespace mensorix
