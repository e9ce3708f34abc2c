#include "tools/rowselection.h"

#include "model/arithmetic.h"
#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"
#include "session/session.h"

namespace mensorix {

namespace {

bool hasContent(const MeasurementTable& table, int row)
{
    return !table.cell(Kind, row).isEmpty() || !table.cell(X1, row).isEmpty();
}

// Empties the measurement that row belongs to, or the row alone when no
// measurement claims it. When that reaches into a non-empty open row, it was
// the measurement being made, and nothing is open any more.
void emptyMeasurement(Session& session, int row)
{
    MeasurementTable& table = session.table;
    int first = table.groupFirstRow(row);
    int last = row;
    if (first < 0)
        first = row;
    else
        last = table.groupLastRow(first);
    const int open = table.rows() - 1;
    if (last >= open && hasContent(table, open)) {
        session.tools.segmentOpen = false;
        session.tools.areaOpen = false;
    }
    for (int r = first; r <= last; ++r)
        table.clearRow(r);
}

// Every row above the open row whose X1 is empty gives way to the rows below
// it; the row count drops by their number. With one emptied row this moves the
// rows under it up by one place and leaves one open row at the end.
void closeUp(MeasurementTable& table)
{
    const int count = table.rows();
    int firstKept = 1;
    // A reference row without its points gives way as any row does, but not to
    // a counting point, which counting before any reference leaves below it:
    // one there would be lost to the reference measured next.
    if (table.cell(X1, 1).isEmpty()) {
        int below = 2;
        while (below <= count - 2 && table.cell(X1, below).isEmpty())
            ++below;
        if (below <= count - 2 && table.cell(Kind, below) == kindCountPoint)
            firstKept = 2;
    }
    int kept = firstKept;
    for (int row = firstKept; row <= count - 2; ++row) {
        if (table.cell(X1, row).isEmpty())
            continue;
        if (row != kept)
            table.copyRow(row, kept);
        ++kept;
    }
    // The open row follows the kept rows, whatever it holds.
    if (count - 1 != kept) {
        table.copyRow(count - 1, kept);
        for (int row = kept + 1; row < count; ++row)
            table.clearRow(row);
    }
    table.setRows(kept + 1);
}

} // namespace

void markRow(Session& session, int row, const QColor& markColor)
{
    session.markedRow = row;
    MeasurementTable& table = session.table;
    for (int r = 1; r < table.rows(); ++r)
        table.setRowColor(r, Qt::white);
    table.setRowColor(row, markColor);
}

bool deleteMarkedMeasurement(Session& session, bool imageTabActive)
{
    MeasurementTable& table = session.table;
    const int marked = session.markedRow;
    // Row 0 is the header and cannot be selected; a marker beyond the table
    // cannot arise because the table moves its current row inside when it
    // shrinks.
    if (marked < 2 || marked >= table.rows())
        return false;

    emptyMeasurement(session, marked);
    closeUp(table);

    // With only the reference left there is no measurement row to mark; the
    // shrink has already moved the current row into the table.
    if (imageTabActive && table.rows() - 2 >= 1)
        table.setCurrentRow(table.rows() - 2);
    return true;
}

bool removeMeasurement(Session& session, int row)
{
    if (row < 2 || row >= session.table.rows())
        return false;
    emptyMeasurement(session, row);
    closeUp(session.table);
    return true;
}

std::optional<QRect> markedMeasurementFrame(const Session& session)
{
    const MeasurementTable& table = session.table;
    const int marked = session.markedRow;
    // The open row is the measurement being made, which the rubber band shows.
    const int first = marked >= 2 && marked < table.rows() - 1 ? table.groupFirstRow(marked) : -1;
    if (first < 0 || session.referenceWidth() <= 0 || session.displaySize().isEmpty())
        return std::nullopt;
    const bool text = kindType(table.cell(Kind, first)).textInX2();
    const double toDisplay
        = tableToDisplayRatio(session.displaySize().width(), session.referenceWidth());
    QRect bounds;
    const auto take = [&](int xColumn, int row) {
        bool xOk = false;
        bool yOk = false;
        const int x = table.cell(xColumn, row).toInt(&xOk);
        const int y = table.cell(xColumn + 1, row).toInt(&yOk);
        if (!xOk || !yOk)
            return;
        const QPoint at(toDisplayPosition(x, toDisplay), toDisplayPosition(y, toDisplay));
        bounds = bounds.isNull() ? QRect(at, at) : bounds.united(QRect(at, at));
    };
    for (int row = first; row <= table.groupLastRow(first); ++row) {
        take(X1, row);
        if (!text)
            take(X2, row);
    }
    if (bounds.isNull())
        return std::nullopt;
    // A text label reaches right and down from its point.
    constexpr int margin = 6;
    return bounds.adjusted(-margin, -margin, text ? 40 : margin, text ? 20 : margin);
}

bool discardHalfMadeMeasurement(Session& session, bool imageTabActive)
{
    MeasurementTable& table = session.table;
    ToolState& tools = session.tools;
    int row = table.rows() - 1;
    // A traced outline appends its open row ahead of the next point.
    if (!hasContent(table, row) && tools.areaOpen)
        --row;
    // While the table has only the reference row, that row is the open row.
    if (row < 2 || !hasContent(table, row))
        return false;

    emptyMeasurement(session, row);
    tools.segmentOpen = false;
    tools.areaOpen = false;
    // A held button traces no more points into a discarded outline.
    tools.buttonHeld = false;
    closeUp(table);
    if (imageTabActive && table.rows() - 2 >= 1)
        table.setCurrentRow(table.rows() - 2);
    return true;
}

} // namespace mensorix
