#include "model/measurementlist.h"

#include "model/arithmetic.h"
#include "model/errors.h"
#include "model/kinds/kindreader.h"
#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "model/textlines.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QList>
#include <algorithm>

namespace mensorix {

namespace {

constexpr int arcRadius = 40;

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

const QString& Measurement::kindText() const
{
    return type->text();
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
        case MeasurementStep::Marker:
            margin = std::max(margin, kMarkerArm + pen);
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
    const KindType& type = kindType(table.cell(Kind, firstRow));
    measurement.type = &type;
    measurement.firstRow = firstRow;
    MeasurementTable::GroupIdentity identity = table.groupIdentity(firstRow);
    measurement.id = identity.id;
    measurement.name = std::move(identity.name);
    measurement.className = std::move(identity.className);
    measurement.rowCount = type.rowCount(firstRow, lastRow);
    measurement.start = { type.penColour() == PenColour::Reference, afterTextLabel };
    try {
        KindReader reader(table, numbers, measurement, rows);
        type.read(reader);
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
    // Read alone, it counts its number from the table; the list numbers all at once.
    else if (type.runningNumber() && !measurement.labels.empty())
        measurement.labels.front().text = QString::number(runningNumber(table, firstRow));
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
                afterTextLabel = afterTextLabel || m_measurements.back().type->leavesLabelFont();
                lastRow = row;
                continue;
            }
        }
        m_read.emplace_back();
        m_measurements.push_back(
            readMeasurement(table, row, numbers, afterTextLabel, &m_read.back()));
        afterTextLabel = afterTextLabel || m_measurements.back().type->leavesLabelFont();
        lastRow = row;
    }
    m_rowsAfterLast = lastRow < table.rows() - 1;
    // Numbered anew at every revision, also those taken over: a point deleted
    // above renumbers the ones below.
    QHash<QString, int> counted;
    for (Measurement& measurement : m_measurements) {
        if (!measurement.type->runningNumber())
            continue;
        // One that cannot be read counts too, as runningNumber() counts it.
        const int number = ++counted[measurement.kindText() + u'\n' + measurement.className];
        if (!measurement.labels.empty())
            measurement.labels.front().text = QString::number(number);
    }
}

int runningNumber(const MeasurementTable& table, int firstRow)
{
    const QString& kind = table.cell(Kind, firstRow);
    const QString className = table.measurementClass(table.idOfGroup(firstRow));
    int number = 0;
    for (int row = 1; row <= firstRow && row < table.rows(); ++row) {
        if (table.cellEquals(Kind, row, kind)
            && table.measurementClass(table.idOfGroup(row)) == className)
            ++number;
    }
    return number;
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
