#pragma once

#include <QString>
#include <vector>

namespace mensorix {

class MeasurementTable;

// A cell as a drawing read it. A column of -1 stands for asking whether the
// table has more rows than row, with the answer in moreRows.
struct CellRead {
    int column;
    int row;
    QString text;
    bool moreRows = false;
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
    // Bounds a walk over the rows of a group. Only the answer is noted, so
    // that rows added below a group leave its drawing as it was.
    bool hasMoreRowsThan(int count) const;

    void setNotes(std::vector<CellRead>* notes) { m_notes = notes; }
    // True when every noted read gives the same as when it was noted.
    bool readsAgain(const std::vector<CellRead>& notes) const;

private:
    const MeasurementTable& m_table;
    std::vector<CellRead>* m_notes = nullptr;
};

} // namespace mensorix
