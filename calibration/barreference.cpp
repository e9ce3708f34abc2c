#include "calibration/barreference.h"

#include "model/arithmetic.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "session/session.h"

namespace mensorix {

namespace {

QPoint inTable(const Session& session, QPoint picture)
{
    const double ratio = displayToTableRatio(session.referenceWidth(), session.source().width());
    return { toTableCoordinate(picture.x(), ratio), toTableCoordinate(picture.y(), ratio) };
}

} // namespace

void placeReferenceAlong(Session& session, QPoint start, QPoint end)
{
    MeasurementTable& table = session.table;
    // The table's measurements keep their coordinates and the reference joins
    // them; without any, the coordinates are the picture's pixels.
    bool measurements = false;
    for (int row = 2; row < table.rows() && !measurements; ++row)
        measurements = !table.cell(Kind, row).isEmpty() || !table.cell(X1, row).isEmpty();
    if (!measurements || session.referenceWidth() == 0)
        session.setReferenceWidth(session.source().width());
    const QPoint first = inTable(session, start);
    const QPoint last = inTable(session, end);
    table.setCell(Kind, 1, kindReference);
    table.setCell(X1, 1, NumberTexts::integer(first.x()));
    table.setCell(Y1, 1, NumberTexts::integer(first.y()));
    table.setCell(X2, 1, NumberTexts::integer(last.x()));
    table.setCell(Y2, 1, NumberTexts::integer(last.y()));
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
