#include "tools/selectiontool.h"

#include "model/arithmetic.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "session/session.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace mensorix {

QString SelectionTool::pointStep()
{
    return QCoreApplication::translate("SelectionTool", "Punkt verschieben");
}

QString SelectionTool::moveStep()
{
    return QCoreApplication::translate("SelectionTool", "Messung verschieben");
}

QString SelectionTool::deleteStep()
{
    return QCoreApplication::translate("SelectionTool", "Messung löschen");
}

QString SelectionTool::referenceStep()
{
    return QCoreApplication::translate("SelectionTool", "Referenz verschieben");
}

QPoint atMultipleOf45(QPoint neighbour, QPoint to)
{
    const QPoint d = to - neighbour;
    if (d.isNull())
        return to;
    const double step = std::numbers::pi / 4;
    const int octant = int(std::lround(std::atan2(double(d.y()), double(d.x())) / step));
    switch ((octant + 8) % 4) {
    case 0: // horizontal
        return { to.x(), neighbour.y() };
    case 2: // vertical
        return { neighbour.x(), to.y() };
    default: {
        const int length = int(roundHalfEven((std::abs(d.x()) + std::abs(d.y())) / 2.0));
        return neighbour + QPoint(d.x() < 0 ? -length : length, d.y() < 0 ? -length : length);
    }
    }
}

SelectionTool::SelectionTool(
    Session& session, ToolHost& host, std::function<MeasurementStyle()> style)
    : m_session(session)
    , m_host(host)
    , m_style(std::move(style))
{
}

double SelectionTool::tableToDisplay() const
{
    return tableToDisplayRatio(m_session.displaySize().width(), m_session.referenceWidth());
}

double SelectionTool::displayToTable() const
{
    return displayToTableRatio(m_session.referenceWidth(), m_session.displaySize().width());
}

void SelectionTool::selectRow(int row)
{
    const MeasurementTable& table = m_session.table;
    const int first = row == 1 ? 1 : table.groupFirstRow(row);
    m_selectedRow = -1;
    if (first < 1)
        return;
    m_selectedRow = first;
    // A row of no measurement (the open row) selects nothing.
    if (!selectedMeasurement())
        m_selectedRow = -1;
}

const Measurement* SelectionTool::selectedMeasurement() const
{
    if (m_selectedRow < 1)
        return nullptr;
    const std::vector<Measurement>& all
        = m_session.table.measurements(m_session.numbers).measurements();
    const auto found = std::lower_bound(all.begin(), all.end(), m_selectedRow,
        [](const Measurement& m, int row) { return m.firstRow < row; });
    if (found == all.end() || found->firstRow != m_selectedRow || !found->placed
        || !found->type->known())
        return nullptr;
    return &*found;
}

std::optional<Hit> SelectionTool::grabAt(QPoint display) const
{
    if (!m_host.hasPicture() || m_session.referenceWidth() <= 0)
        return std::nullopt;
    const MeasurementList& list = m_session.table.measurements(m_session.numbers);
    const MeasurementStyle style = m_style();
    if (m_marginsRevision != m_session.table.revision() || !(style == m_marginsStyle)) {
        m_margins = measurementMargins(list, style);
        m_marginsRevision = m_session.table.revision();
        m_marginsStyle = style;
    }
    return hitMeasurement(list, style, tableToDisplay(), display, kGrabTolerance, &m_margins);
}

bool SelectionTool::press(QPoint display)
{
    m_drag.reset();
    const int before = m_selectedRow;
    const std::optional<Hit> hit = grabAt(display);
    if (!hit) {
        m_selectedRow = -1;
        return before != -1;
    }
    m_selectedRow = hit->firstRow;
    const Measurement& measurement
        = m_session.table.measurements(m_session.numbers).measurements()[size_t(hit->index)];
    startDrag(display, measurement, *hit);
    return before != m_selectedRow;
}

void SelectionTool::startDrag(QPoint display, const Measurement& measurement, const Hit& hit)
{
    const MeasurementTable& table = m_session.table;
    Drag drag;
    drag.from = display;
    drag.type = measurement.type;
    drag.firstRow = measurement.type->pointsRow(measurement.firstRow);
    drag.points = editablePoints(table, measurement);
    if (hit.part == Hit::Point && !drag.points.empty()) {
        // The handle nearest the press.
        const double ratio = tableToDisplay();
        qint64 best = -1;
        for (size_t k = 0; k < drag.points.size(); ++k) {
            const QPoint shown(toDisplayPosition(drag.points[k].table.x(), ratio),
                toDisplayPosition(drag.points[k].table.y(), ratio));
            const QPoint d = shown - display;
            const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
            if (best < 0 || distance < best) {
                best = distance;
                drag.point = int(k);
            }
        }
    }
    drag.cells = positionCells(table, measurement);
    for (const auto& [row, column] : drag.cells)
        drag.cellValues.push_back(QPoint(NumberTexts::toInt(table.cell(column, row)),
            NumberTexts::toInt(table.cell(column + 1, row))));
    const int rows = measurement.rowCount;
    for (int row = drag.firstRow; row < drag.firstRow + std::max(rows, 1) && row < table.rows();
         ++row) {
        std::array<QString, 7> texts;
        for (int column = 0; column < 7; ++column)
            texts[size_t(column)] = table.cell(column, row);
        drag.rows.emplace_back(row, std::move(texts));
    }
    if (drag.type->recalibrates() && drag.point >= 0)
        drag.calibrationBefore = calibration();
    m_drag = std::move(drag);
}

std::optional<double> SelectionTool::calibration() const
{
    const MeasurementTable& table = m_session.table;
    double realLength = 0;
    try {
        realLength = m_session.numbers.toReal(table.cell(RealLength, 1));
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    const auto at = [&](int column) { return NumberTexts::toInt(table.cell(column, 1)); };
    const double pixels = exactPixelDistance(at(X1), at(Y1), at(X2), at(Y2));
    const int imageWidth = m_session.source().width();
    const int referenceWidth = m_session.referenceWidth();
    if (!(pixels > 0) || imageWidth <= 0 || referenceWidth <= 0)
        return std::nullopt;
    // Table pixels of the reference width span the picture's width.
    const double perPixel = realLength / pixels * referenceWidth / imageWidth;
    if (!std::isfinite(perPixel))
        return std::nullopt;
    return perPixel;
}

void SelectionTool::showCalibrationChange()
{
    const std::optional<double> before = m_drag->calibrationBefore;
    if (!before)
        return;
    const NumberTexts& numbers = m_session.numbers;
    const std::optional<double> after = calibration();
    m_host.setStatusText(1,
        after ? QCoreApplication::translate("SelectionTool", "Kalibrierung: %1 → %2 %3/Pixel")
                    .arg(numbers.shown(*before), numbers.shown(*after), m_session.currentUnit())
              : QCoreApplication::translate("SelectionTool", "Kalibrierung: %1 %2/Pixel → keine")
                    .arg(numbers.shown(*before), m_session.currentUnit()));
}

void SelectionTool::writePoint(const EditablePoint& point, QPoint table)
{
    for (const auto& [row, column] : point.cells) {
        m_session.table.setCell(column, row, NumberTexts::integer(table.x()));
        m_session.table.setCell(column + 1, row, NumberTexts::integer(table.y()));
    }
}

void SelectionTool::dragTo(QPoint display, bool shift)
{
    Drag& drag = *m_drag;
    const double ratio = displayToTable();
    // Whole table pixels: above 100 % the point moves in steps of one
    // picture pixel.
    const QPoint delta = display - drag.from;
    const QPoint offset(toTableCoordinate(delta.x(), ratio), toTableCoordinate(delta.y(), ratio));
    if (drag.point >= 0) {
        const EditablePoint& point = drag.points[size_t(drag.point)];
        QPoint to = point.table + offset;
        if (shift && drag.points.size() > 1) {
            const size_t neighbour = drag.point > 0 ? size_t(drag.point) - 1 : 1;
            to = atMultipleOf45(drag.points[neighbour].table, to);
        }
        if (to - point.table == drag.lastOffset)
            return;
        drag.lastOffset = to - point.table;
        writePoint(point, to);
        showCalibrationChange();
    } else {
        if (offset == drag.lastOffset)
            return;
        drag.lastOffset = offset;
        for (size_t k = 0; k < drag.cells.size(); ++k) {
            const auto [row, column] = drag.cells[k];
            const QPoint to = drag.cellValues[k] + offset;
            m_session.table.setCell(column, row, NumberTexts::integer(to.x()));
            m_session.table.setCell(column + 1, row, NumberTexts::integer(to.y()));
        }
    }
    drag.moved = true;
    drag.type->pointsMoved(m_session.table, drag.firstRow, m_session.numbers);
    m_host.redraw();
}

void SelectionTool::move(QPoint display, bool shift)
{
    if (m_drag)
        dragTo(display, shift);
}

QString SelectionTool::release(QPoint display, bool shift)
{
    if (!m_drag)
        return QString();
    dragTo(display, shift);
    const bool moved = m_drag->moved && !m_drag->lastOffset.isNull();
    const bool point = m_drag->point >= 0;
    const bool reference = m_drag->type->recalibrates();
    m_drag.reset();
    if (!moved)
        return QString();
    if (reference)
        return referenceStep();
    return point ? pointStep() : moveStep();
}

bool SelectionTool::cancelDrag()
{
    if (!m_drag)
        return false;
    const Drag drag = std::move(*m_drag);
    m_drag.reset();
    // The calibration is back as it was.
    if (drag.calibrationBefore)
        m_host.setStatusText(1, QString());
    if (!drag.moved)
        return true;
    for (const auto& [row, texts] : drag.rows)
        for (int column = 0; column < 7; ++column)
            m_session.table.setCell(column, row, texts[size_t(column)]);
    m_host.redraw();
    return true;
}

bool SelectionTool::nudge(QPoint tablePixels)
{
    const Measurement* measurement = selectedMeasurement();
    if (!measurement || m_drag)
        return false;
    const KindType& kind = *measurement->type;
    const int first = m_selectedRow;
    MeasurementTable& table = m_session.table;
    const std::vector<std::pair<int, int>> cells = positionCells(table, *measurement);
    std::vector<QPoint> values;
    for (const auto& [row, column] : cells)
        values.push_back(QPoint(NumberTexts::toInt(table.cell(column, row)),
            NumberTexts::toInt(table.cell(column + 1, row))));
    for (size_t k = 0; k < cells.size(); ++k) {
        const auto [row, column] = cells[k];
        table.setCell(column, row, NumberTexts::integer(values[k].x() + tablePixels.x()));
        table.setCell(column + 1, row, NumberTexts::integer(values[k].y() + tablePixels.y()));
    }
    kind.pointsMoved(table, first, m_session.numbers);
    m_host.redraw();
    return true;
}

std::vector<QPoint> SelectionTool::handles() const
{
    const Measurement* measurement = selectedMeasurement();
    if (!measurement || m_session.referenceWidth() <= 0)
        return {};
    const double ratio = tableToDisplay();
    std::vector<QPoint> shown;
    const auto add = [&](QPoint table) {
        shown.push_back(
            { toDisplayPosition(table.x(), ratio), toDisplayPosition(table.y(), ratio) });
    };
    try {
        if (measurement->type->movesWhole()) {
            add(measurement->points.front());
            return shown;
        }
        for (const EditablePoint& point : editablePoints(m_session.table, *measurement))
            add(point.table);
    } catch (...) {
        return {};
    }
    return shown;
}

std::optional<QRect> SelectionTool::selectedArea() const
{
    const Measurement* measurement = selectedMeasurement();
    if (!measurement || m_session.referenceWidth() <= 0)
        return std::nullopt;
    const double ratio = tableToDisplay();
    const TableBox& box = measurement->bounds;
    const auto at = [&](double v) { return int(roundHalfEven(v * ratio)); };
    return QRect(QPoint(at(box.left), at(box.top)), QPoint(at(box.right), at(box.bottom)))
        .adjusted(-kHandleHalf - 1, -kHandleHalf - 1, kHandleHalf + 1, kHandleHalf + 1);
}

} // namespace mensorix
