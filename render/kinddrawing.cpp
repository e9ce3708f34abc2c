#include "render/kinddrawing.h"

#include "model/arithmetic.h"
#include "model/errors.h"
#include "model/kinds/kindpainter.h"
#include "model/kinds/kindtype.h"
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

constexpr int arcRadius = 40;

// A table point (whole or not) on the display.
template <typename Coordinate>
QPoint displayPoint(const KindDrawingContext& context, Coordinate x, Coordinate y)
{
    return QPoint(context.toDisplay.map(x), context.toDisplay.map(y));
}

void line(Canvas& canvas, QPoint from, QPoint to)
{
    canvas.moveTo(from.x(), from.y());
    canvas.lineTo(to.x(), to.y());
}

// Cuts towards zero, so opposite offsets stay mirror images: 17.7 gives 17 and -17.7 gives -17.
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

// With the ratio given, the two widths stay 0 and are never looked at.
TableToDisplay::TableToDisplay(double ratio)
    : m_ratio(ratio)
{
}

double TableToDisplay::ratio() const
{
    // If the computation throws, nothing is stored and the next call tries again.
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
    // With point size 12 the lines start at y, y + 17 and y + 34; an empty line still takes up its
    // step.
    for (int k = 0; k < lines.size(); ++k)
        canvas.textOut(x, y + k * (pointSize + 5), lines[k]);
}

namespace {

QPoint shownPoint(const KindDrawingContext& context, QPoint table)
{
    return QPoint(context.toDisplay.map(table.x()), context.toDisplay.map(table.y()));
}

void drawLabel(
    Canvas& canvas, const KindDrawingContext& context, const MeasurementLabel& label, QPoint at)
{
    const QPoint topLeft = at + label.offset();
    if (label.form == MeasurementLabel::TextLines)
        drawTextLines(canvas, topLeft.x(), topLeft.y(), label.text,
            fontPointSize(context.options.textLabelFont));
    else
        canvas.textOut(topLeft.x(), topLeft.y(), label.shown(context.options.unit));
}

// Lines end before their last pixel: each arm reaches kMarkerArm pixels.
void drawMarker(Canvas& canvas, QPoint at)
{
    line(canvas, at - QPoint(kMarkerArm, 0), at + QPoint(kMarkerArm + 1, 0));
    line(canvas, at - QPoint(0, kMarkerArm), at + QPoint(0, kMarkerArm + 1));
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
    case MeasurementStep::Marker:
        drawMarker(canvas, shown(step.first));
        break;
    case MeasurementStep::Label: {
        const MeasurementLabel& label = measurement.labels[size_t(step.first)];
        // An area's label stands between table pixels; the others at one.
        const QPoint at = label.form == MeasurementLabel::Area
            ? QPoint(context.toDisplay.map(label.at.x()), context.toDisplay.map(label.at.y()))
            : shownPoint(context, label.at.toPoint());
        drawLabel(canvas, context, label, at);
        break;
    }
    }
}

// What each request of a kind stands for.
void applyTo(CanvasState& state, const KindDrawingOptions& options, StyleRequest request)
{
    switch (request) {
    case StyleRequest::None:
        break;
    case StyleRequest::ReferenceFont:
        state.fontColor = red;
        break;
    case StyleRequest::SolidBrush:
        state.brushSolid = true;
        break;
    case StyleRequest::ArrowPen:
        state.penColor = red;
        state.penWidth = 2 * options.lineWidth;
        break;
    case StyleRequest::LinePen:
        state.penWidth = options.lineWidth;
        break;
    case StyleRequest::TextLabelFont:
        state.font = options.textLabelFont;
        state.fontColor = options.textLabelColor;
        break;
    case StyleRequest::DefaultLabelFont:
        state.font = options.defaultLabelFont;
        state.fontColor = options.defaultLabelColor;
        break;
    }
}

void apply(Canvas& canvas, const KindDrawingOptions& options, StyleRequest request)
{
    if (request == StyleRequest::None)
        return;
    CanvasState state = canvas.state();
    applyTo(state, options, request);
    canvas.restoreState(state);
}

// The canvas as the kinds draw on it straight from the cells.
class CanvasPainter : public KindPainter {
public:
    CanvasPainter(Canvas& canvas, const KindDrawingContext& context)
        : m_canvas(canvas)
        , m_context(context)
    {
    }
    void request(StyleRequest request) override { apply(m_canvas, m_context.options, request); }
    QPoint shown(QPoint table) override { return displayPoint(m_context, table.x(), table.y()); }
    QPoint shown(QPointF table) override { return displayPoint(m_context, table.x(), table.y()); }
    void line(QPoint from, QPoint to) override { mensorix::line(m_canvas, from, to); }
    void outline(const QList<QPoint>& corners) override
    {
        m_canvas.setPenInvert(true);
        m_canvas.polygon(corners);
        m_canvas.setPenInvert(false);
        m_canvas.setBrushSolid(m_context.options.whiteLabelBackground);
    }
    void arc(QPoint vertex, QPoint end, QPoint firstStart) override
    {
        m_canvas.arc(vertex.x() - arcRadius, vertex.y() - arcRadius, vertex.x() + arcRadius,
            vertex.y() + arcRadius, end.x(), end.y(), firstStart.x(), firstStart.y());
    }
    void arrowHead(QPoint tail, QPoint tip, int wing) override
    {
        drawArrowHead(m_canvas, tail, tip, wing);
    }
    void marker(QPoint at) override { drawMarker(m_canvas, at); }
    void label(MeasurementLabel::Form form, QPoint at, const QString& text) override
    {
        drawLabel(m_canvas, m_context, { form, QPointF(), text }, at);
    }
    bool showsReference() const override { return m_context.options.showReference; }

private:
    Canvas& m_canvas;
    const KindDrawingContext& m_context;
};

void drawRead(Canvas& canvas, const KindDrawingContext& context, const Measurement& measurement)
{
    const KindStyle style = measurement.type->style(measurement, context.options.showReference);
    if (!style.drawn)
        return;
    apply(canvas, context.options, style.before);
    for (const MeasurementStep& step : measurement.steps)
        drawStep(canvas, context, measurement, step);
    apply(canvas, context.options, style.after);
}

} // namespace

void drawMeasurement(
    Canvas& canvas, const KindDrawingContext& context, const Measurement& measurement)
{
    if (measurement.readable) {
        drawRead(canvas, context, measurement);
        return;
    }
    CanvasPainter painter(canvas, context);
    measurement.type->drawFromCells(painter, context.table, context.numbers, measurement.firstRow);
}

void leaveAsDrawn(Canvas& canvas, const KindDrawingOptions& options, const Measurement& measurement)
{
    const KindStyle style = measurement.type->style(measurement, options.showReference);
    if (!style.drawn || (style.before == StyleRequest::None && style.after == StyleRequest::None))
        return;
    // Into a copy of the state, so that the pen is set up once.
    CanvasState state = canvas.state();
    applyTo(state, options, style.before);
    for (const MeasurementStep& step : measurement.steps) {
        if (step.operation == MeasurementStep::Outline) {
            state.penInvert = false;
            state.brushSolid = options.whiteLabelBackground;
        }
    }
    applyTo(state, options, style.after);
    canvas.restoreState(state);
}

bool drawMeasurementGroup(Canvas& canvas, const KindDrawingContext& context, int firstRow)
{
    const Measurement measurement = readMeasurement(context.table, firstRow, context.numbers);
    if (!measurement.type->known())
        return false;
    drawMeasurement(canvas, context, measurement);
    return true;
}

} // namespace mensorix
