#pragma once

#include "model/kinds/kindpainter.h"
#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"

#include <QPoint>

namespace mensorix {

// What several kinds share: reading a group's cells for the drawing from the
// cells, its handles and its export geometry.

inline bool isComplete(const MeasurementTable& table, int row)
{
    return !table.cell(X2, row).isEmpty();
}

// The drawing straight from the cells, for a measurement that cannot be
// read: it fails where the cells cannot be read, as it always did.
class CellsDrawing {
public:
    CellsDrawing(KindPainter& painter, const MeasurementTable& table, const NumberTexts& numbers)
        : painter(painter)
        , table(table)
        , numbers(numbers)
    {
    }

    int number(int column, int row) const { return NumberTexts::toInt(table.cell(column, row)); }
    QPoint point(int xColumn, int row) const
    {
        return QPoint(number(xColumn, row), number(xColumn + 1, row));
    }
    QPoint startPoint(int row) const { return painter.shown(point(X1, row)); }
    QPoint endPoint(int row) const { return painter.shown(point(X2, row)); }
    bool hasEndPoint(int row) const { return isComplete(table, row); }
    bool startsGroup(int row) const { return !table.cell(Kind, row).isEmpty(); }

    // A row's segment with its real length beside the end point.
    void segmentRow(int row) const
    {
        const QPoint end = endPoint(row);
        painter.line(startPoint(row), end);
        painter.label(MeasurementLabel::Segment, end, table.cell(RealLength, row));
    }

    KindPainter& painter;
    const MeasurementTable& table;
    const NumberTexts& numbers;
};

// Collects a measurement's handles; the start of a row joins the end of the
// row above where both hold the same texts.
class HandleList {
public:
    explicit HandleList(const MeasurementTable& table)
        : m_table(table)
    {
    }

    void add(int xColumn, int row)
    {
        m_points.push_back({ QPoint(NumberTexts::toInt(m_table.cell(xColumn, row)),
                                 NumberTexts::toInt(m_table.cell(xColumn + 1, row))),
            { { row, xColumn } } });
    }
    void addStart(int row)
    {
        if (!m_points.empty()) {
            const auto [aboveRow, aboveColumn] = m_points.back().cells.back();
            if (aboveColumn == X2 && aboveRow == row - 1
                && m_table.cellEquals(X1, row, m_table.cell(X2, aboveRow))
                && m_table.cellEquals(Y1, row, m_table.cell(Y2, aboveRow))) {
                m_points.back().cells.push_back({ row, X1 });
                return;
            }
        }
        add(X1, row);
    }
    std::vector<EditablePoint> take() { return std::move(m_points); }

private:
    const MeasurementTable& m_table;
    std::vector<EditablePoint> m_points;
};

// The rows of the measurement's points, within the table.
inline std::pair<int, int> pointRows(const MeasurementTable& table, const Measurement& measurement)
{
    const int first = measurement.type->pointsRow(measurement.firstRow);
    return { first, std::min(first + std::max(measurement.rowCount, 1) - 1, table.rows() - 1) };
}

// Both ends of a complete segment row.
inline std::vector<EditablePoint> segmentHandles(
    const MeasurementTable& table, const Measurement& measurement)
{
    HandleList handles(table);
    const int row = pointRows(table, measurement).first;
    if (isComplete(table, row)) {
        handles.add(X1, row);
        handles.add(X2, row);
    }
    return handles.take();
}

// The points of each complete row, a shared point once.
inline std::vector<EditablePoint> chainHandles(
    const MeasurementTable& table, const Measurement& measurement)
{
    HandleList handles(table);
    const auto [first, last] = pointRows(table, measurement);
    for (int row = first; row <= last; ++row) {
        if (table.cell(X1, row).isEmpty() || !isComplete(table, row))
            continue;
        handles.addStart(row);
        handles.add(X2, row);
    }
    return handles.take();
}

// One complete segment row: its ends and its length.
inline std::optional<ExportGeometry> segmentGeometry(
    const MeasurementTable& table, int row, ExportGeometry::Measure measure)
{
    if (!isComplete(table, row))
        return std::nullopt;
    ExportGeometry geometry;
    geometry.measure = measure;
    geometry.points = { { row, X1 }, { row, X2 } };
    geometry.segments = { { { row, X1 }, { row, X2 } } };
    return geometry;
}

} // namespace mensorix
