#include "model/measurementlist.h"

#include "model/arithmetic.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "model/textlines.h"

#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <algorithm>

namespace mensorix {

namespace {

constexpr int arcRadius = 40;
constexpr int areaLabelShift = 20; // table pixels: follows the zoom

MeasurementKind kindOf(const QString& text)
{
    if (text == kindReference)
        return MeasurementKind::Reference;
    if (text == kindSeparateSegment)
        return MeasurementKind::SeparateSegment;
    if (text == kindConnectedSegments)
        return MeasurementKind::ConnectedSegments;
    if (text == kindPolygonArea)
        return MeasurementKind::PolygonArea;
    if (text == kindRoundArea)
        return MeasurementKind::RoundArea;
    if (text == kindAngle)
        return MeasurementKind::Angle;
    if (text == kindArrow)
        return MeasurementKind::Arrow;
    if (text == kindText)
        return MeasurementKind::Text;
    return MeasurementKind::Other;
}

// Reads the cells of one group in the order its drawing does and notes what
// it draws.
class Reader {
public:
    Reader(const MeasurementTable& table, const NumberTexts& numbers, Measurement& measurement,
        RowsRead& read)
        : m_table(table)
        , m_numbers(numbers)
        , m(measurement)
        , m_read(read)
    {
    }

    void read()
    {
        switch (m.kind) {
        case MeasurementKind::Reference:
            // The reference is always row 1, wherever its kind text stands.
            if (hasEndPoint(1))
                segmentRow(1);
            break;
        case MeasurementKind::SeparateSegment:
            if (hasEndPoint(m.firstRow))
                segmentRow(m.firstRow);
            break;
        case MeasurementKind::ConnectedSegments:
            connectedSegments();
            break;
        case MeasurementKind::PolygonArea:
        case MeasurementKind::RoundArea:
            area();
            break;
        case MeasurementKind::Angle:
            angle();
            break;
        case MeasurementKind::Arrow:
            arrow();
            break;
        case MeasurementKind::Text:
            text();
            break;
        case MeasurementKind::Other:
            break;
        }
    }

private:
    QString cell(int column, int row) const
    {
        if (row == 1 && m.firstRow != 1) {
            m_read.reference = true;
        } else {
            m_read.first = std::min(m_read.first, row);
            m_read.last = std::max(m_read.last, row);
        }
        return m_table.cell(column, row);
    }
    bool hasEndPoint(int row) const { return !cell(X2, row).isEmpty(); }
    bool startsGroup(int row) const { return !cell(Kind, row).isEmpty(); }
    // Rows beyond the table read as empty: a walk there draws nothing more.
    bool walks(int row, int walked) const
    {
        return m_table.rows() > walked && row < m_table.rows();
    }

    void place(double x, double y)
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
    int point(int xColumn, int yColumn, int row)
    {
        const QPoint at(
            NumberTexts::toInt(cell(xColumn, row)), NumberTexts::toInt(cell(yColumn, row)));
        place(at.x(), at.y());
        m.points.push_back(at);
        return int(m.points.size()) - 1;
    }
    int start(int row) { return point(X1, Y1, row); }
    int end(int row) { return point(X2, Y2, row); }
    void label(MeasurementLabel::Form form, QPointF at, const QString& text)
    {
        place(at.x(), at.y());
        m.labels.push_back({ form, at, text });
        m.steps.push_back({ MeasurementStep::Label, int(m.labels.size()) - 1, 1 });
    }
    void line(int from) { m.steps.push_back({ MeasurementStep::Line, from, 2 }); }

    // Returns the index of the end point.
    int segmentRow(int row)
    {
        const int from = start(row);
        end(row);
        line(from);
        label(MeasurementLabel::Segment, m.points[size_t(from) + 1], cell(RealLength, row));
        return from + 1;
    }

    // Measurements imported onto a picture that has no reference yet: there is
    // no real value to show, so areas and chains draw without one. A reference
    // that is placed keeps needing its numbers.
    bool withoutReference() const { return cell(X1, 1).isEmpty() && cell(RealLength, 1).isEmpty(); }

    void connectedSegments()
    {
        double total = 0;
        for (int row = m.firstRow, walked = 0; walks(row, walked); ++row, ++walked) {
            if (hasEndPoint(row)) {
                const int to = segmentRow(row);
                // Without a reference there is nothing to add up.
                if (!(cell(RealLength, row).isEmpty() && withoutReference())) {
                    total += m_numbers.toReal(cell(RealLength, row));
                    // No total while the user is still adding segments to the chain.
                    if (startsGroup(row + 1) || cell(X1, row + 1).isEmpty())
                        label(MeasurementLabel::Total, m.points[size_t(to)], m_numbers.real(total));
                }
            }
            if (startsGroup(row + 1))
                break;
        }
    }

    void area()
    {
        QList<int> xs;
        QList<int> ys;
        const int first = int(m.points.size());
        for (int row = m.firstRow, walked = 0; m_table.rows() > walked; ++row, ++walked) {
            const int at = start(row);
            xs.append(m.points[size_t(at)].x());
            ys.append(m.points[size_t(at)].y());
            if (startsGroup(row + 1) || cell(X1, row + 1).isEmpty())
                break;
        }
        m.steps.push_back({ MeasurementStep::Outline, first, int(xs.size()) });
        if (withoutReference())
            return;
        const double pixelArea = shoelaceArea(std::span(xs.constData(), size_t(xs.size())),
            std::span(ys.constData(), size_t(ys.size())));
        const double area = calibratedArea(
            pixelArea, m_numbers.toReal(cell(RealLength, 1)), m_numbers.toReal(cell(Distance, 1)));
        const auto [minX, maxX] = std::minmax_element(xs.cbegin(), xs.cend());
        const auto [minY, maxY] = std::minmax_element(ys.cbegin(), ys.cend());
        label(MeasurementLabel::Area,
            QPointF((*maxX - *minX) / 2.0 + *minX - areaLabelShift, (*maxY - *minY) / 2.0 + *minY),
            m_numbers.real(area));
    }

    void angle()
    {
        for (int row = m.firstRow, walked = 0; walks(row, walked); ++row, ++walked) {
            if (hasEndPoint(row)) {
                const int from = start(row);
                const int to = end(row);
                line(from);
                const QString angleText = cell(Distance, row);
                if (!angleText.isEmpty()) {
                    // From the second line round to the first.
                    const int vertex = end(row - 1);
                    m.points.push_back(m.points[size_t(to)]);
                    start(row - 1);
                    m.steps.push_back({ MeasurementStep::Arc, vertex, 3 });
                    label(MeasurementLabel::Angle, m.points[size_t(from)], angleText);
                }
            }
            if (startsGroup(row + 1))
                break;
        }
    }

    void arrow()
    {
        const int row = m.firstRow;
        if (!hasEndPoint(row))
            return;
        const int tail = start(row);
        end(row);
        m.steps.push_back({ MeasurementStep::ArrowHead, tail, 2 });
        // The wings are as long as a quarter of the arrow in table pixels,
        // drawn as display pixels: the head keeps its size when zooming.
        const QPoint from = m.points[size_t(tail)];
        const QPoint to = m.points[size_t(tail) + 1];
        m.arrowWing = int(roundHalfEven(pixelDistance(from.x(), from.y(), to.x(), to.y()) / 4));
    }

    void text()
    {
        const QString text = cell(X2, m.firstRow);
        // An empty text needs no position, so an unreadable one does no harm.
        if (splitLines(text).isEmpty())
            return;
        const int topLeft = start(m.firstRow);
        label(MeasurementLabel::TextLines, m.points[size_t(topLeft)], text);
    }

    const MeasurementTable& m_table;
    const NumberTexts& m_numbers;
    Measurement& m;
    RowsRead& m_read;
};

// Measured at the resolution the text is drawn at, in crisp glyphs from the
// one face the font resolves to (as render/textcache.h draws them).
QFontMetrics drawingMetrics(const QFont& font)
{
    static const QImage probe = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    QFont crisp = font;
    crisp.setStyleStrategy(
        QFont::StyleStrategy(crisp.styleStrategy() | QFont::NoAntialias | QFont::NoFontMerging));
    return QFontMetrics(crisp, &probe);
}

// How far a line of text reaches from its top-left corner: its advance and
// height, the ink of its glyphs, and as much again as a line is high for
// glyphs that reach beyond their boxes.
int textReach(const QFontMetrics& metrics, const QString& text, int top)
{
    const QRect ink = metrics.boundingRect(text).translated(0, top + metrics.ascent());
    const int right = std::max({ metrics.horizontalAdvance(text), ink.right() + 1, -ink.left() });
    const int bottom = std::max({ top + metrics.height(), ink.bottom() + 1, -ink.top() });
    return std::max(right, bottom) + metrics.height() + 2;
}

int labelReach(const MeasurementLabel& label, const MeasurementStyle& style, bool afterTextLabel)
{
    const QPoint offset = label.offset();
    const int shift = std::max(std::abs(offset.x()), std::abs(offset.y()));
    if (label.form == MeasurementLabel::TextLines) {
        const QFontMetrics metrics = drawingMetrics(style.textLabelFont);
        const QStringList lines = splitLines(label.text);
        const int pitch = fontPointSize(style.textLabelFont) + 5;
        int reach = 0;
        for (qsizetype k = 0; k < lines.size(); ++k)
            reach = std::max(reach, textReach(metrics, lines[k], int(k) * pitch));
        return shift + reach;
    }
    const QFontMetrics metrics
        = drawingMetrics(afterTextLabel ? style.defaultLabelFont : style.passFont);
    return shift + textReach(metrics, label.shown(style.unit), 0);
}

} // namespace

bool MeasurementLabel::operator==(const MeasurementLabel& other) const
{
    // Exactly, not as QPointF compares.
    return form == other.form && at.x() == other.at.x() && at.y() == other.at.y()
        && text == other.text;
}

QPoint MeasurementLabel::offset() const
{
    switch (form) {
    case Segment:
    case Angle:
        return QPoint(5, 5);
    case Total:
        return QPoint(5, 20);
    case Area:
    case TextLines:
        break;
    }
    return QPoint();
}

QString MeasurementLabel::shown(const QString& unit) const
{
    switch (form) {
    case Segment:
        return QLatin1Char(' ') + text + QLatin1Char(' ') + unit + QLatin1Char(' ');
    case Total:
        return QStringLiteral("G.: ") + text + QLatin1Char(' ') + unit;
    case Area:
        return QLatin1Char(' ') + text + QLatin1Char(' ') + unit + QStringLiteral("² ");
    case Angle:
        return QLatin1Char(' ') + text;
    case TextLines:
        break;
    }
    return text;
}

int Measurement::margin(const MeasurementStyle& style) const
{
    const int pen = std::max(1, style.lineWidth) + 2;
    int margin = 0;
    for (const MeasurementStep& step : steps) {
        switch (step.operation) {
        case MeasurementStep::Line:
        case MeasurementStep::Outline:
            margin = std::max(margin, pen);
            break;
        case MeasurementStep::Arc:
            margin = std::max(margin, arcRadius + pen);
            break;
        case MeasurementStep::ArrowHead:
            margin
                = std::max(margin, 2 * std::abs(arrowWing) + std::max(1, 2 * style.lineWidth) + 2);
            break;
        case MeasurementStep::Label:
            margin = std::max(
                margin, labelReach(labels[size_t(step.first)], style, start.afterTextLabel));
            break;
        }
    }
    return margin;
}

Measurement readMeasurement(const MeasurementTable& table, int firstRow, const NumberTexts& numbers,
    bool afterTextLabel, RowsRead* read)
{
    RowsRead rows;
    // The group's rows and the kind of the row after them.
    const int lastRow = table.groupLastRow(firstRow);
    rows.first = firstRow;
    rows.last = lastRow + 1;
    Measurement measurement;
    measurement.kind = kindOf(table.cell(Kind, firstRow));
    measurement.firstRow = firstRow;
    measurement.id = table.idOfGroup(firstRow);
    measurement.name = table.measurementName(measurement.id);
    measurement.className = table.measurementClass(measurement.id);
    measurement.rowCount
        = measurement.kind == MeasurementKind::Reference ? 1 : lastRow - firstRow + 1;
    measurement.start = { measurement.kind == MeasurementKind::Reference, afterTextLabel };
    try {
        Reader(table, numbers, measurement, rows).read();
    } catch (const Error&) {
        // Drawn from the cells, which fails there as it should.
        measurement.readable = false;
        measurement.points.clear();
        measurement.labels.clear();
        measurement.steps.clear();
        measurement.arrowWing = 0;
        measurement.placed = false;
        measurement.bounds = {};
    }
    if (read)
        *read = rows;
    return measurement;
}

MeasurementList::MeasurementList(const MeasurementTable& table, const NumberTexts& numbers,
    MeasurementList* earlier, quint64 earlierRevision)
{
    const auto unchanged = [&](const RowsRead& read) {
        if (read.last >= table.rows())
            return false; // rows beyond the table may have held texts before
        if (read.reference && table.rowRevision(1) > earlierRevision)
            return false;
        for (int row = std::max(read.first, 0); row <= read.last; ++row)
            if (table.rowRevision(row) > earlierRevision)
                return false;
        return true;
    };
    size_t next = 0; // the earlier measurement at the row or after it
    bool afterTextLabel = false;
    int lastRow = 0;
    for (int row = 1; row < table.rows(); ++row) {
        if (table.cell(Kind, row).isEmpty())
            continue;
        if (earlier) {
            std::vector<Measurement>& before = earlier->m_measurements;
            while (next < before.size() && before[next].firstRow < row)
                ++next;
            if (next < before.size() && before[next].firstRow == row
                && before[next].start.afterTextLabel == afterTextLabel
                && unchanged(earlier->m_read[next])) {
                m_measurements.push_back(std::move(before[next]));
                m_read.push_back(earlier->m_read[next]);
                afterTextLabel
                    = afterTextLabel || m_measurements.back().kind == MeasurementKind::Text;
                lastRow = row;
                continue;
            }
        }
        m_read.emplace_back();
        m_measurements.push_back(
            readMeasurement(table, row, numbers, afterTextLabel, &m_read.back()));
        afterTextLabel = afterTextLabel || m_measurements.back().kind == MeasurementKind::Text;
        lastRow = row;
    }
    m_rowsAfterLast = lastRow < table.rows() - 1;
}

int MeasurementList::margin(size_t index, const MeasurementStyle& style) const
{
    if (!(style == m_style) || m_margins.size() != m_measurements.size()) {
        m_style = style;
        m_margins.assign(m_measurements.size(), -1);
    }
    int& margin = m_margins[index];
    if (margin < 0)
        margin = m_measurements[index].margin(style);
    return margin;
}

} // namespace mensorix
