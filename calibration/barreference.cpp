#include "calibration/barreference.h"

#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "session/session.h"

namespace mensorix {

void placeReferenceAlong(Session& session, QPoint start, QPoint end)
{
    MeasurementTable& table = session.table;
    // Table points are the picture's pixels.
    session.ensureReferenceWidth();
    table.setCell(Kind, 1, kindReference);
    table.setCell(X1, 1, NumberTexts::integer(start.x()));
    table.setCell(Y1, 1, NumberTexts::integer(start.y()));
    table.setCell(X2, 1, NumberTexts::integer(end.x()));
    table.setCell(Y2, 1, NumberTexts::integer(end.y()));
    table.setCell(Distance, 1, QString());
    table.setCell(RealLength, 1, QString());
    // A reference completed by the mouse leaves an open row behind it.
    if (table.rows() == MeasurementTable::MinimumRows)
        table.setRows(table.rows() + 1);
    session.tools.segmentOpen = false;
}

ProposedCalibration proposedCalibration(const Session& session, const ScaleLabel& label)
{
    return { session.numbers.real(label.value), label.unit };
}

std::optional<FilePixelSize> barPixelSize(const FoundScaleBar& found)
{
    const int length = found.bar.end().x() - found.bar.start().x();
    if (!found.label || length <= 0)
        return std::nullopt;
    return FilePixelSize { found.label->value / length, found.label->unit };
}

} // namespace mensorix
