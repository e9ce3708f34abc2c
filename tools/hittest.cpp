#include "tools/hittest.h"

#include "model/arithmetic.h"
#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "model/textlines.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineF>
#include <QPolygon>
#include <cmath>

namespace mensorix {

namespace {

int toDisplay(double tableValue, double ratio)
{
    return int(roundHalfEven(tableValue * ratio));
}

QPoint toDisplay(QPoint table, double ratio)
{
    return { toDisplayPosition(table.x(), ratio), toDisplayPosition(table.y(), ratio) };
}

// The labels are drawn at 96 dpi, whatever the screen. The last font's
// metrics are kept: a hit test asks for the same few fonts again and again.
QFontMetrics drawnMetrics(const QFont& font)
{
    static const QImage probe = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        return image;
    }();
    thread_local QFont lastFont;
    thread_local QFontMetrics lastMetrics(lastFont, &probe);
    if (!(font == lastFont)) {
        lastFont = font;
        lastMetrics = QFontMetrics(font, &probe);
    }
    return lastMetrics;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return QLineF(p, a + t * ab).length();
}

bool near(QPoint a, QPoint b, int tolerance)
{
    const QPoint d = a - b;
    return double(d.x()) * d.x() + double(d.y()) * d.y() <= double(tolerance) * tolerance;
}

bool pointsTo(const Measurement& m, double ratio, QPoint display, int tolerance, QPoint* at)
{
    for (const QPoint& point : m.points) {
        const QPoint shown = toDisplay(point, ratio);
        if (near(shown, display, tolerance)) {
            *at = shown;
            return true;
        }
    }
    return false;
}

bool bodyTouches(const Measurement& m, const MeasurementStyle& style, double ratio, QPoint display,
    int tolerance)
{
    const auto shown
        = [&](int index) { return QPointF(toDisplay(m.points[size_t(index)], ratio)); };
    for (const MeasurementStep& step : m.steps) {
        switch (step.operation) {
        case MeasurementStep::Line:
        case MeasurementStep::ArrowHead:
            if (distanceToSegment(display, shown(step.first), shown(step.first + 1)) <= tolerance)
                return true;
            break;
        case MeasurementStep::Outline: {
            QPolygon outline;
            for (int k = 0; k < step.count; ++k)
                outline << shown(step.first + k).toPoint();
            if (outline.containsPoint(display, Qt::OddEvenFill))
                return true;
            for (int k = 0; k < step.count; ++k) {
                if (distanceToSegment(display, outline[k], outline[(k + 1) % step.count])
                    <= tolerance)
                    return true;
            }
            break;
        }
        case MeasurementStep::Arc:
        case MeasurementStep::Marker:
            // A marker is its point, which pointsTo finds.
            break;
        case MeasurementStep::Label: {
            // Labels reach right of and below their corner only.
            const MeasurementLabel& label = m.labels[size_t(step.first)];
            const QPoint corner
                = QPoint(toDisplay(label.at.x(), ratio), toDisplay(label.at.y(), ratio))
                + label.offset();
            if (display.x() < corner.x() - tolerance || display.y() < corner.y() - tolerance)
                break;
            if (labelRect(m.labels[size_t(step.first)], style, m.start.afterTextLabel, ratio)
                    .adjusted(-tolerance, -tolerance, tolerance, tolerance)
                    .contains(display))
                return true;
            break;
        }
        }
    }
    return false;
}

} // namespace

std::vector<EditablePoint> editablePoints(
    const MeasurementTable& table, const Measurement& measurement)
{
    return measurement.type->editablePoints(table, measurement);
}

std::vector<std::pair<int, int>> positionCells(
    const MeasurementTable& table, const Measurement& measurement)
{
    if (measurement.type->movesWhole())
        return { { measurement.firstRow, X1 } };
    std::vector<std::pair<int, int>> cells;
    for (const EditablePoint& point : editablePoints(table, measurement))
        cells.insert(cells.end(), point.cells.begin(), point.cells.end());
    return cells;
}

QRect labelRect(const MeasurementLabel& label, const MeasurementStyle& style, bool afterTextLabel,
    double tableToDisplay)
{
    const QPoint at
        = QPoint(toDisplay(label.at.x(), tableToDisplay), toDisplay(label.at.y(), tableToDisplay))
        + label.offset();
    if (label.form == MeasurementLabel::TextLines) {
        const QFontMetrics metrics = drawnMetrics(style.textLabelFont);
        const QStringList lines = splitLines(label.text);
        const int pitch = fontPointSize(style.textLabelFont) + 5;
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        const int height = lines.isEmpty() ? 0 : int(lines.size() - 1) * pitch + metrics.height();
        return QRect(at, QSize(width, height));
    }
    const QFontMetrics metrics
        = drawnMetrics(afterTextLabel ? style.defaultLabelFont : style.passFont);
    const QString text = label.shown(style.unit);
    return QRect(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
}

std::vector<int> measurementMargins(const MeasurementList& list, const MeasurementStyle& style)
{
    std::vector<int> margins(list.measurements().size());
    for (size_t index = 0; index < margins.size(); ++index)
        margins[index] = list.margin(index, style);
    return margins;
}

std::optional<Hit> hitMeasurement(const MeasurementList& list, const MeasurementStyle& style,
    double tableToDisplay, QPoint display, int tolerance, const std::vector<int>* margins)
{
    const std::vector<Measurement>& measurements = list.measurements();
    const double x = display.x() / tableToDisplay;
    const double y = display.y() / tableToDisplay;
    const double reach = (tolerance + 2) / tableToDisplay;
    for (size_t index = measurements.size(); index-- > 0;) {
        const Measurement& m = measurements[index];
        if (!m.placed || !m.readable)
            continue;
        // A cull by the bounds first, in table units: most measurements lie
        // far away. A pixel more than the tolerance covers the rounding.
        const TableBox& box = m.bounds;
        const auto outside = [&](double reach) {
            return x < box.left - reach || x > box.right + reach || y < box.top - reach
                || y > box.bottom + reach;
        };
        if (outside(reach)) {
            const int margin = margins ? (*margins)[index] : list.margin(index, style);
            if (outside(reach + margin / tableToDisplay))
                continue;
        }
        // After the cull, which passes over most: a kind of no class is never grabbed.
        if (!m.type->known())
            continue;
        Hit hit { int(index), m.firstRow, Hit::Body, QPoint() };
        if (m.type->movesWhole()) {
            if (!bodyTouches(m, style, tableToDisplay, display, tolerance))
                continue;
            hit.part = Hit::Text;
            return hit;
        }
        if (pointsTo(m, tableToDisplay, display, tolerance, &hit.pointAt)) {
            hit.part = Hit::Point;
            return hit;
        }
        if (bodyTouches(m, style, tableToDisplay, display, tolerance))
            return hit;
    }
    return std::nullopt;
}

} // namespace mensorix
