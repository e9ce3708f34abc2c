#pragma once

#include <QString>
#include <vector>

namespace mensorix {

class MeasurementTable;

// A cell as a drawing read it; a column of -1 stands for the row count.
struct CellRead {
    int column;
    int row;
    QString text;
};

// The table as the drawing of a measurement reads it. While noting, every
// read is kept, so that a later pass can tell whether the drawing would read
// exactly the same again.
class TableReads {
public:
    explicit TableReads(const MeasurementTable& table)
        : m_table(table)
    {
    }

    QString cell(int column, int row) const;
    int rows() const;

    void setNotes(std::vector<CellRead>* notes) { m_notes = notes; }
    // True when every noted read gives the same as when it was noted.
    bool readsAgain(const std::vector<CellRead>& notes) const;

private:
    const MeasurementTable& m_table;
    std::vector<CellRead>* m_notes = nullptr;
};

} // namespace mensorix
