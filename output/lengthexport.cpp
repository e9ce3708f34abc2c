/*
 * Lists the real lengths of the measurements as numbered text lines, copying the cells without
 * reading them as numbers.
 */
#include "output/lengthexport.h"

#include "model/measurementkind.h"
#include "model/measurementtable.h"

namespace mensorix {

QStringList lengthExportLines(const MeasurementTable& table, const QString& unit)
{
    QStringList lines;
    for (int row = 2; row < table.rows(); ++row) {
        const QString value = table.cell(6, row);
        // Lengths only; an area's value is no length.
        if (value.isEmpty() || isAreaKind(table.cell(Kind, row)))
            continue;
        // Row 2 is "Messung 1". Skipped rows count too: values in rows 2 and 4 give the numbers 1
        // and 3.
        lines.append(QStringLiteral("Messung %1 [%2]: \t").arg(row - 1).arg(unit) + value);
    }
    return lines;
}

} // namespace mensorix
