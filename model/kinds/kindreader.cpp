#include "model/kinds/kindreader.h"

#include "model/measurementtable.h"
#include "model/numbertext.h"

#include <algorithm>

namespace mensorix {

KindReader::KindReader(const MeasurementTable& table, const NumberTexts& numbers,
    Measurement& measurement, RowsRead& read)
    : m_table(table)
    , m_numbers(numbers)
    , m(measurement)
    , m_read(read)
{
}

QString KindReader::cell(int column, int row) const
{
    if (row == 1 && m.firstRow != 1) {
        m_read.reference = true;
    } else {
        m_read.first = std::min(m_read.first, row);
        m_read.last = std::max(m_read.last, row);
    }
    return m_table.cell(column, row);
}

bool KindReader::walks(int row, int walked) const
{
    return m_table.rows() > walked && row < m_table.rows();
}

int KindReader::tableRows() const
{
    return m_table.rows();
}

void KindReader::place(double x, double y)
{
    if (!m.placed) {
        m.placed = true;
        m.bounds = { x, y, x, y };
    } else {
        m.bounds.left = std::min(m.bounds.left, x);
        m.bounds.right = std::max(m.bounds.right, x);
        m.bounds.top = std::min(m.bounds.top, y);
        m.bounds.bottom = std::max(m.bounds.bottom, y);
    }
}

int KindReader::point(int xColumn, int yColumn, int row)
{
    const QPoint at(NumberTexts::toInt(cell(xColumn, row)), NumberTexts::toInt(cell(yColumn, row)));
    place(at.x(), at.y());
    m.points.push_back(at);
    return int(m.points.size()) - 1;
}

int KindReader::again(int index)
{
    m.points.push_back(m.points[size_t(index)]);
    return int(m.points.size()) - 1;
}

void KindReader::label(MeasurementLabel::Form form, QPointF at, const QString& text)
{
    place(at.x(), at.y());
    m.labels.push_back({ form, at, text });
    m.steps.push_back({ MeasurementStep::Label, int(m.labels.size()) - 1, 1 });
}

void KindReader::step(MeasurementStep::Operation operation, int first, int count)
{
    m.steps.push_back({ operation, first, count });
}

int KindReader::segmentRow(int row)
{
    const int from = start(row);
    end(row);
    line(from);
    label(MeasurementLabel::Segment, m.points[size_t(from) + 1], cell(RealLength, row));
    return from + 1;
}

} // namespace mensorix
