#include "calibration/scaleselection.h"

#include "model/measurementkind.h"
#include "session/session.h"

namespace mensorix {

ScaleChoice applyScaleEntry(Session& session, const QString& entry, int displayWidth)
{
    MeasurementTable& table = session.table;
    table.setCell(Kind, 1, kindReference);
    if (entry.isEmpty() || entry == kNewReferenceEntry) {
        for (int column = X1; column <= RealLength; ++column)
            table.setCell(column, 1, QString());
        return ScaleChoice::NewReference;
    }

    const int referenceWidth = session.ensureReferenceWidth(displayWidth);
    const auto scale = session.scales.findLast(entry);
    if (scale) {
        // A horizontal reference across the whole image spans the stored length.
        const QString width = NumberTexts::integer(referenceWidth);
        const QString zero = QStringLiteral("0");
        const QString cells[] = { zero, zero, width, zero, width, scale->length };
        for (int column = X1; column <= RealLength; ++column)
            table.setCell(column, 1, cells[column - X1]);
        session.setUnit(scale->unit);
    }
    const int last = table.rows() - 1;
    if (!table.cell(X1, last).isEmpty())
        table.setRows(table.rows() + 1);
    return scale ? ScaleChoice::StoredScale : ScaleChoice::UnknownName;
}

} // namespace mensorix
