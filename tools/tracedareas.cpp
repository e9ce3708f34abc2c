#include "tools/tracedareas.h"

#include "model/contentlimits.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/numbertext.h"
#include "session/session.h"
#include "session/zoomview.h"
#include "tools/toolhost.h"
#include "tracing/outlinesmoothing.h"

#include <QCoreApplication>
#include <cmath>

namespace mensorix {

namespace {

using Row = std::array<QString, MeasurementTable::ColumnCount>;

Row rowOf(const MeasurementTable& table, int row)
{
    Row cells;
    for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
        cells[size_t(column)] = table.cell(column, row);
    return cells;
}

} // namespace

TracedAreas::TracedAreas(Session& session, ToolHost& host)
    : m_session(session)
    , m_host(host)
{
}

QPoint TracedAreas::pictureAt(QPoint display) const
{
    return picturePixelAt(display, m_session.source().size(), m_session.displaySize());
}

QPoint TracedAreas::displayAt(QPoint picture) const
{
    const QSize source = m_session.source().size();
    const QSize shown = m_session.displaySize();
    if (source.isEmpty() || shown.isEmpty())
        return picture;
    // The middle of the display pixels that show the picture's pixel.
    return QPoint(int(std::floor((picture.x() + 0.5) * shown.width() / source.width())),
        int(std::floor((picture.y() + 0.5) * shown.height() / source.height())));
}

QPolygon TracedAreas::finished(const QPolygon& outline) const
{
    return m_session.tracing.smooth ? smoothedOutline(outline) : outline;
}

std::vector<std::array<QString, 2>> TracedAreas::tableCells(const QPolygon& outline) const
{
    if (outline.size() > limits::kPointsPerMeasurement)
        throw Error(QCoreApplication::translate("TracedAreas",
            "Der Umriss hat %1 Punkte; eine Messung kann höchstens %2 haben. Eine kleinere "
            "Toleranz umfährt weniger.")
                        .arg(outline.size())
                        .arg(limits::kPointsPerMeasurement));
    // Table points are the picture's pixels once the reference width is the
    // picture's, as every measurement made here makes it.
    const double ratio = double(m_session.referenceWidth()) / m_session.source().width();
    std::vector<std::array<QString, 2>> cells;
    cells.reserve(size_t(outline.size()));
    for (const QPoint& p : outline)
        cells.push_back({ NumberTexts::integer(qint64(std::nearbyint(p.x() * ratio))),
            NumberTexts::integer(qint64(std::nearbyint(p.y() * ratio))) });
    return cells;
}

void TracedAreas::add(const QPolygon& outline)
{
    MeasurementTable& table = m_session.table;
    int open = table.rows() - 1;
    // Written into the open row; one that holds something stays as it is.
    if (open < 2 || rowOf(table, open) != Row {}) {
        table.setRows(table.rows() + 1);
        open = table.rows() - 1;
    }
    writeAreas(open, 0, { outline });
}

void TracedAreas::replace(int firstRow, const std::vector<QPolygon>& outlines)
{
    const MeasurementTable& table = m_session.table;
    writeAreas(firstRow, table.groupLastRow(firstRow) - firstRow + 1, outlines);
}

void TracedAreas::writeAreas(int firstRow, int replacedRows, const std::vector<QPolygon>& outlines)
{
    if (!m_session.hasImage())
        return;
    if (m_session.referenceWidth() <= 0) {
        m_session.ensureReferenceWidth();
        m_host.referenceWidthChanged();
    }
    std::vector<std::vector<std::array<QString, 2>>> areas;
    for (const QPolygon& outline : outlines) {
        const QPolygon done = finished(outline);
        if (done.size() >= 3)
            areas.push_back(tableCells(done));
    }
    if (areas.empty() && replacedRows == 0)
        return;

    MeasurementTable& table = m_session.table;
    std::vector<Row> following;
    for (int row = firstRow + replacedRows; row < table.rows(); ++row)
        following.push_back(rowOf(table, row));
    int written = 0;
    for (const auto& area : areas)
        written += int(area.size());
    table.setRows(firstRow + written + int(following.size()));
    int row = firstRow;
    for (const auto& area : areas) {
        for (size_t i = 0; i < area.size(); ++i, ++row) {
            table.setCell(Kind, row, i == 0 ? kindRoundArea : QString());
            table.setCell(X1, row, area[i][0]);
            table.setCell(Y1, row, area[i][1]);
            for (int column = X2; column < MeasurementTable::ColumnCount; ++column)
                table.setCell(column, row, QString());
        }
    }
    for (const Row& cells : following) {
        for (int column = 0; column < MeasurementTable::ColumnCount; ++column)
            table.setCell(column, row, cells[size_t(column)]);
        ++row;
    }
    if (areas.empty()) {
        m_lastRow = -1;
        m_lastCells.clear();
    } else {
        m_lastRow = firstRow;
        m_lastCells = areas.front();
    }
    table.setCurrentRow(table.rows() - 1);
    m_host.redraw();
}

std::optional<TracedAreas::Target> TracedAreas::areaAt(int firstRow) const
{
    const MeasurementTable& table = m_session.table;
    if (firstRow < 2 || firstRow >= table.rows() || !isAreaKind(table.cell(Kind, firstRow)))
        return std::nullopt;
    const int last = table.groupLastRow(firstRow);
    const double ratio = double(m_session.source().width()) / m_session.referenceWidth();
    Target target { firstRow, {} };
    for (int row = firstRow; row <= last; ++row) {
        // A cell that is no number makes no area to join.
        bool xRead = false, yRead = false;
        const double x = table.cell(X1, row).toDouble(&xRead);
        const double y = table.cell(Y1, row).toDouble(&yRead);
        if (!xRead || !yRead)
            return std::nullopt;
        target.outline.append(
            QPoint(int(std::nearbyint(x * ratio)), int(std::nearbyint(y * ratio))));
    }
    return target;
}

std::optional<TracedAreas::Target> TracedAreas::target() const
{
    const MeasurementTable& table = m_session.table;
    if (!m_session.hasImage() || m_session.referenceWidth() <= 0)
        return std::nullopt;
    if (m_session.markedRow >= 2) {
        if (const auto marked = areaAt(table.groupFirstRow(m_session.markedRow)))
            return marked;
    }
    if (m_lastRow < 2 || table.groupLastRow(m_lastRow) - m_lastRow + 1 != int(m_lastCells.size())
        || table.cell(Kind, m_lastRow) != kindRoundArea)
        return std::nullopt;
    for (size_t i = 0; i < m_lastCells.size(); ++i) {
        const int row = m_lastRow + int(i);
        if (!table.cellEquals(X1, row, m_lastCells[i][0])
            || !table.cellEquals(Y1, row, m_lastCells[i][1]))
            return std::nullopt;
    }
    return areaAt(m_lastRow);
}

} // namespace mensorix
