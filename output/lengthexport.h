#pragma once

#include <QString>
#include <QStringList>

namespace mensorix {

class MeasurementTable;

// One line "Messung <r-1> [<unit>]: <TAB><column 6>" for every row r from 2 on
// whose column 6 is not empty, the cell text unchanged. The numbers follow the
// rows, so a row without a value leaves a gap. The window writes the lines with
// writeTextFile; no lines give an empty file.
QStringList lengthExportLines(const MeasurementTable& table, const QString& unit);

} // namespace mensorix
