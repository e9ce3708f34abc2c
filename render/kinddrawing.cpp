#include "render/kinddrawing.h"

#include "model/arithmetic.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "model/textlines.h"

#include <QCoreApplication>
#include <QList>
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace mensorix {

namespace {

const QColor red(255, 0, 0);

constexpr int labelOffset = 5;
constexpr int totalLabelOffset = 20;
constexpr int arcRadius = 40;
constexpr int areaLabelShift = 20; // table pixels: follows the zoom

int tableInt(const KindDrawingContext& context, int column, int row)
{
    return NumberTexts::toInt(context.table.cell(column, row));
}

// A table point (whole or not) on the display.
template <typename Coordinate>
QPoint displayPoint(const KindDrawingContext& context, Coordinate x, Coordinate y)
{
    return QPoint(context.toDisplay.map(x), context.toDisplay.map(y));
}

QPoint startPoint(const KindDrawingContext& context, int row)
{
    return displayPoint(context, tableInt(context, X1, row), tableInt(context, Y1, row));
}

QPoint endPoint(const KindDrawingContext& context, int row)
{
    return displayPoint(context, tableInt(context, X2, row), tableInt(context, Y2, row));
}

bool hasEndPoint(const KindDrawingContext& context, int row)
{
    return !context.table.cell(X2, row).isEmpty();
}

bool startsGroup(const KindDrawingContext& context, int row)
{
    return !context.table.cell(Kind, row).isEmpty();
}

void line(Canvas& canvas, QPoint from, QPoint to)
{
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());
}

// A row's segment with its real length beside the end point.
void drawSegmentRow(Canvas& canvas, const KindDrawingContext& context, int row)
{
    const QPoint end = endPoint(context, row);
    line(canvas, startPoint(context, row), end);
    canvas.textOut(end.x() + labelOffset, end.y() + labelOffset,
        QLatin1Char(' ') + context.table.cell(RealLength, row) + QLatin1Char(' ')
            + context.options.unit + QLatin1Char(' '));
}

int truncated(double value)
{
    return int(std::trunc(value));
}

// The arrow with its two wings at the tip, as long as given.
void drawArrowHead(Canvas& canvas, QPoint tail, QPoint tip, int wing)
{
    line(canvas, tail, tip);
    QPoint first;
    QPoint second;
    if (tail.x() == tip.x()) {
        const int dy = tip.y() < tail.y() ? wing : -wing;
        first = QPoint(tip.x() + wing, tip.y() + dy);
        second = QPoint(tip.x() - wing, tip.y() + dy);
    } else {
        const double slope = std::atan(double(tail.y() - tip.y()) / double(tail.x() - tip.x()));
        const bool pointsLeft = tip.x() < tail.x();
        const double a = (pointsLeft ? 3 * std::numbers::pi / 4 : std::numbers::pi / 4) - slope;
        const int cw = truncated(wing * std::cos(a));
        const int sw = truncated(wing * std::sin(a));
        first = QPoint(tip.x() - cw, tip.y() + sw);
        second
            = pointsLeft ? QPoint(tip.x() + sw, tip.y() + cw) : QPoint(tip.x() - sw, tip.y() - cw);
    }
    line(canvas, tip, first);
    line(canvas, tip, second);
}

} // namespace

TableToDisplay::TableToDisplay(int displayWidth, int referenceWidth)
    : m_displayWidth(displayWidth)
    , m_referenceWidth(referenceWidth)
{
}

TableToDisplay::TableToDisplay(double ratio)
    : m_ratio(ratio)
{
}

double TableToDisplay::ratio() const
{
    if (!m_ratio)
        m_ratio = tableToDisplayRatio(m_displayWidth, m_referenceWidth);
    return *m_ratio;
}

int TableToDisplay::map(int tableCoordinate) const
{
    return toDisplayPosition(tableCoordinate, ratio());
}

int TableToDisplay::map(double tableValue) const
{
    const double rounded = roundHalfEven(ratio() * tableValue);
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        throw FloatingPointError(
            QCoreApplication::translate("Arithmetic", "Ungültige Gleitkommaoperation"));
    return int(rounded);
}

void drawTextLines(Canvas& canvas, int x, int y, const QString& text, int pointSize)
{
    const QStringList lines = splitLines(text);
    for (int k = 0; k < lines.size(); ++k)
        canvas.textOut(x, y + k * (pointSize + 5), lines[k]);
}

// The drawing straight from the cells, for a measurement that cannot be
// read: it fails where the cells cannot be read, as it always did.
namespace fromCells {

void reference(Canvas& canvas, const KindDrawingContext& context, int /*firstRow*/)
{
    // The reference is always row 1, wherever its kind text stands.
    constexpr int row = 1;
    if (!context.options.showReference || !hasEndPoint(context, row))
        return;
    canvas.setFontColor(red);
    drawSegmentRow(canvas, context, row);
}

void separateSegment(Canvas& canvas, const KindDrawingContext& context, int firstRow)
{
    if (hasEndPoint(context, firstRow))
        drawSegmentRow(canvas, context, firstRow);
}

void connectedSegments(Canvas& canvas, const KindDrawingContext& context, int firstRow)
{
    double total = 0;
    for (int row = firstRow, walked = 0; context.table.rows() > walked; ++row, ++walked) {
        if (hasEndPoint(context, row)) {
            drawSegmentRow(canvas, context, row);
            total += context.numbers.toReal(context.table.cell(RealLength, row));
            // No total while the user is still adding segments to the chain.
            if (startsGroup(context, row + 1) || context.table.cell(X1, row + 1).isEmpty()) {
                const QPoint end = endPoint(context, row);
                canvas.textOut(end.x() + labelOffset, end.y() + totalLabelOffset,
                    QStringLiteral("G.: ") + context.numbers.real(total) + QLatin1Char(' ')
                        + context.options.unit);
            }
        }
        if (startsGroup(context, row + 1))
            break;
    }
}

void area(Canvas& canvas, const KindDrawingContext& context, int firstRow)
{
    canvas.setBrushSolid(true);

    QList<int> xs;
    QList<int> ys;
    for (int row = firstRow, walked = 0; context.table.rows() > walked; ++row, ++walked) {
        xs.append(tableInt(context, X1, row));
        ys.append(tableInt(context, Y1, row));
        if (startsGroup(context, row + 1) || context.table.cell(X1, row + 1).isEmpty())
            break;
    }

    QList<QPoint> outline;
    outline.reserve(xs.size());
    for (int i = 0; i < xs.size(); ++i)
        outline.append(displayPoint(context, xs[i], ys[i]));

    // Over the table values, as the table's own area cells.
    const double pixelArea = shoelaceArea(
        std::span(xs.constData(), size_t(xs.size())), std::span(ys.constData(), size_t(ys.size())));

    canvas.setPenInvert(true);
    canvas.polygon(outline);
    canvas.setPenInvert(false);
    canvas.setBrushSolid(context.options.whiteLabelBackground);

    const double area
        = calibratedArea(pixelArea, context.numbers.toReal(context.table.cell(RealLength, 1)),
            context.numbers.toReal(context.table.cell(Distance, 1)));

    const auto [minX, maxX] = std::minmax_element(xs.cbegin(), xs.cend());
    const auto [minY, maxY] = std::minmax_element(ys.cbegin(), ys.cend());
    const QPoint label = displayPoint(
        context, (*maxX - *minX) / 2.0 + *minX - areaLabelShift, (*maxY - *minY) / 2.0 + *minY);
    canvas.textOut(label.x(), label.y(),
        QLatin1Char(' ') + context.numbers.real(area) + QLatin1Char(' ') + context.options.unit
            + QStringLiteral("² "));
}

void angle(Canvas& canvas, const KindDrawingContext& context, int firstRow)
{
    for (int row = firstRow, walked = 0; context.table.rows() > walked; ++row, ++walked) {
        if (hasEndPoint(context, row)) {
            const QPoint start = startPoint(context, row);
            const QPoint end = endPoint(context, row);
            line(canvas, start, end);
            const QString angleText = context.table.cell(Distance, row);
            if (!angleText.isEmpty()) {
                // From the second line round to the first, counter-clockwise on
                // the screen: the clockwise angle the label shows.
                const QPoint vertex = endPoint(context, row - 1);
                const QPoint firstStart = startPoint(context, row - 1);
                canvas.arc(vertex.x() - arcRadius, vertex.y() - arcRadius, vertex.x() + arcRadius,
                    vertex.y() + arcRadius, end.x(), end.y(), firstStart.x(), firstStart.y());
                canvas.textOut(
                    start.x() + labelOffset, start.y() + labelOffset, QLatin1Char(' ') + angleText);
            }
        }
        if (startsGroup(context, row + 1))
            break;
    }
}

void arrow(Canvas& canvas, const KindDrawingContext& context, int firstRow)
{
    const int row = firstRow;
    if (!hasEndPoint(context, row))
        return;
    canvas.setPenColor(red);
    canvas.setPenWidth(2 * context.options.lineWidth);

    const QPoint tail = startPoint(context, row);
    const QPoint tip = endPoint(context, row);

    // The wings are as long as a quarter of the arrow in table pixels, drawn
    // as display pixels: the head keeps its size when zooming.
    const int wing
        = int(roundHalfEven(pixelDistance(tableInt(context, X1, row), tableInt(context, Y1, row),
                                tableInt(context, X2, row), tableInt(context, Y2, row))
            / 4));

    drawArrowHead(canvas, tail, tip, wing);

    canvas.setPenWidth(context.options.lineWidth);
}

void textLabel(Canvas& canvas, const KindDrawingContext& context, int firstRow)
{
    const KindDrawingOptions& options = context.options;
    canvas.setFont(options.textLabelFont, options.textLabelColor);
    const QString text = context.table.cell(X2, firstRow);
    // An empty text needs no position, so an unreadable one does no harm.
    if (!splitLines(text).isEmpty()) {
        const QPoint topLeft = startPoint(context, firstRow);
        drawTextLines(canvas, topLeft.x(), topLeft.y(), text, fontPointSize(options.textLabelFont));
    }
    canvas.setFont(options.defaultLabelFont, options.defaultLabelColor);
}

bool drawFromCells(Canvas& canvas, const KindDrawingContext& context, int firstRow)
{
    const QString kind = context.table.cell(Kind, firstRow);
    if (kind == kindReference)
        reference(canvas, context, firstRow);
    else if (kind == kindSeparateSegment)
        separateSegment(canvas, context, firstRow);
    else if (kind == kindConnectedSegments)
        connectedSegments(canvas, context, firstRow);
    else if (kind == kindPolygonArea || kind == kindRoundArea)
        area(canvas, context, firstRow);
    else if (kind == kindText)
        textLabel(canvas, context, firstRow);
    else if (kind == kindAngle)
        angle(canvas, context, firstRow);
    else if (kind == kindArrow)
        arrow(canvas, context, firstRow);
    else
        return false;
    return true;
}

} // namespace fromCells

namespace {

QPoint shownPoint(const KindDrawingContext& context, QPoint table)
{
    return QPoint(context.toDisplay.map(table.x()), context.toDisplay.map(table.y()));
}

void drawStep(Canvas& canvas, const KindDrawingContext& context, const Measurement& measurement,
    const MeasurementStep& step)
{
    const auto shown
        = [&](int index) { return shownPoint(context, measurement.points[size_t(index)]); };
    switch (step.operation) {
    case MeasurementStep::Line:
        line(canvas, shown(step.first), shown(step.first + 1));
        break;
    case MeasurementStep::Outline: {
        QList<QPoint> outline;
        outline.reserve(step.count);
        for (int i = 0; i < step.count; ++i)
            outline.append(shown(step.first + i));
        canvas.setPenInvert(true);
        canvas.polygon(outline);
        canvas.setPenInvert(false);
        canvas.setBrushSolid(context.options.whiteLabelBackground);
        break;
    }
    case MeasurementStep::Arc: {
        const QPoint vertex = shown(step.first);
        const QPoint end = shown(step.first + 1);
        const QPoint firstStart = shown(step.first + 2);
        canvas.arc(vertex.x() - arcRadius, vertex.y() - arcRadius, vertex.x() + arcRadius,
            vertex.y() + arcRadius, end.x(), end.y(), firstStart.x(), firstStart.y());
        break;
    }
    case MeasurementStep::ArrowHead:
        drawArrowHead(canvas, shown(step.first), shown(step.first + 1), measurement.arrowWing);
        break;
    case MeasurementStep::Label: {
        const MeasurementLabel& label = measurement.labels[size_t(step.first)];
        // An area's label stands between table pixels; the others at one.
        const QPoint at = label.form == MeasurementLabel::Area
            ? QPoint(context.toDisplay.map(label.at.x()), context.toDisplay.map(label.at.y()))
            : shownPoint(context, label.at.toPoint());
        const QPoint topLeft = at + label.offset();
        if (label.form == MeasurementLabel::TextLines)
            drawTextLines(canvas, topLeft.x(), topLeft.y(), label.text,
                fontPointSize(context.options.textLabelFont));
        else
            canvas.textOut(topLeft.x(), topLeft.y(), label.shown(context.options.unit));
        break;
    }
    }
}

void drawRead(Canvas& canvas, const KindDrawingContext& context, const Measurement& measurement)
{
    const KindDrawingOptions& options = context.options;
    switch (measurement.kind) {
    case MeasurementKind::Reference:
        if (!options.showReference || measurement.steps.empty())
            return;
        canvas.setFontColor(red);
        break;
    case MeasurementKind::PolygonArea:
    case MeasurementKind::RoundArea:
        canvas.setBrushSolid(true);
        break;
    case MeasurementKind::Arrow:
        if (measurement.steps.empty())
            return;
        canvas.setPenColor(red);
        canvas.setPenWidth(2 * options.lineWidth);
        break;
    case MeasurementKind::Text:
        canvas.setFont(options.textLabelFont, options.textLabelColor);
        break;
    default:
        break;
    }
    for (const MeasurementStep& step : measurement.steps)
        drawStep(canvas, context, measurement, step);
    if (measurement.kind == MeasurementKind::Arrow)
        canvas.setPenWidth(options.lineWidth);
    else if (measurement.kind == MeasurementKind::Text)
        canvas.setFont(options.defaultLabelFont, options.defaultLabelColor);
}

} // namespace

void drawMeasurement(
    Canvas& canvas, const KindDrawingContext& context, const Measurement& measurement)
{
    if (measurement.readable)
        drawRead(canvas, context, measurement);
    else
        fromCells::drawFromCells(canvas, context, measurement.firstRow);
}

void leaveAsDrawn(Canvas& canvas, const KindDrawingOptions& options, const Measurement& measurement)
{
    switch (measurement.kind) {
    case MeasurementKind::Reference:
        if (options.showReference && !measurement.steps.empty())
            canvas.setFontColor(red);
        break;
    case MeasurementKind::PolygonArea:
    case MeasurementKind::RoundArea:
        canvas.setPenInvert(false);
        canvas.setBrushSolid(options.whiteLabelBackground);
        break;
    case MeasurementKind::Arrow:
        if (!measurement.steps.empty()) {
            canvas.setPenColor(red);
            canvas.setPenWidth(options.lineWidth);
        }
        break;
    case MeasurementKind::Text:
        canvas.setFont(options.defaultLabelFont, options.defaultLabelColor);
        break;
    default:
        break;
    }
}

bool drawMeasurementGroup(Canvas& canvas, const KindDrawingContext& context, int firstRow)
{
    const Measurement measurement = readMeasurement(context.table, firstRow, context.numbers);
    if (measurement.kind == MeasurementKind::Other)
        return false;
    drawMeasurement(canvas, context, measurement);
    return true;
}

} // namespace mensorix
