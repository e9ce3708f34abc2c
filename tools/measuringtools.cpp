#include "tools/measuringtools.h"

#include "model/arithmetic.h"
#include "model/measurementkind.h"
#include "render/transientdrawing.h"
#include "session/session.h"
#include "session/zoomview.h"
#include "tools/hittest.h"
#include "tools/rowselection.h"
#include "tools/tool.h"

#include <QCoreApplication>
#include <QRect>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace mensorix {

namespace {

QRect lineArea(QPoint from, QPoint to)
{
    return QRect(from, to).normalized();
}

// The pen is 1 pixel wide; one more keeps a repaint clear of rounding at the edges.
QRect inflated(const QRect& area)
{
    return area.adjusted(-1, -1, 1, 1);
}

// Display pixels between press and release that make a drag, not a click.
constexpr int minimumDrag = 5;

// Display pixels around a polygon's first vertex where a press closes it.
constexpr int closingReach = 6;

} // namespace

MeasuringTools::MeasuringTools(Session& session, ToolHost& host)
    : m_session(session)
    , m_host(host)
{
}

int MeasuringTools::openRow() const
{
    return m_session.table.rows() - 1;
}

QString MeasuringTools::cell(int column, int row) const
{
    return m_session.table.cell(column, row);
}

void MeasuringTools::setCell(int column, int row, const QString& text)
{
    m_session.table.setCell(column, row, text);
}

void MeasuringTools::setPoint(int xColumn, int row, QPoint table)
{
    setCell(xColumn, row, NumberTexts::integer(table.x()));
    setCell(xColumn + 1, row, NumberTexts::integer(table.y()));
}

void MeasuringTools::appendRow()
{
    m_session.table.setRows(m_session.table.rows() + 1);
}

QPoint MeasuringTools::toTable(QPoint display) const
{
    const double ratio
        = displayToTableRatio(m_session.referenceWidth(), m_session.displaySize().width());
    return { toTableCoordinate(display.x(), ratio), toTableCoordinate(display.y(), ratio) };
}

QPoint MeasuringTools::toDisplay(QPoint table) const
{
    const double ratio
        = tableToDisplayRatio(m_session.displaySize().width(), m_session.referenceWidth());
    return { toDisplayPosition(table.x(), ratio), toDisplayPosition(table.y(), ratio) };
}

bool MeasuringTools::beginPress(QPoint display, std::optional<QPoint>* closedAtPress)
{
    const std::optional<QPoint> closedAt = std::exchange(m_closedAt, std::nullopt);
    if (closedAtPress)
        *closedAtPress = closedAt;
    m_session.table.setCurrentRow(openRow());
    m_host.setStatusText(1, QString());
    m_host.setStatusText(2, QString());
    if (!m_host.hasPicture())
        return false;

    ToolState& tools = m_session.tools;
    m_session.renderer.setPenInvert(false);
    tools.buttonHeld = true;
    tools.lastDrawnEnd = display;
    m_dragFrom.reset();

    const bool referenceStarted = !cell(X1, 1).isEmpty();
    const bool referenceEnded = !cell(X2, 1).isEmpty();
    if (!referenceStarted && !referenceEnded) {
        placeFirstReferencePoint(display);
        return false;
    }
    if (referenceStarted && !referenceEnded) {
        placeSecondReferencePoint();
        return false;
    }
    return true;
}

void MeasuringTools::placeFirstReferencePoint(QPoint display)
{
    setCell(Kind, 1, kindReference);
    m_session.tools.segmentOpen = true;
    m_dragFrom = display;
    // Table points are the picture's own pixels whatever the zoom, so that
    // nothing measured later is rounded to a coarser grid.
    const int pictureWidth = m_session.source().width();
    if (m_session.referenceWidth() != pictureWidth) {
        m_session.setReferenceWidth(pictureWidth);
        m_host.referenceWidthChanged();
    }
    setPoint(X1, 1, toTable(display));
}

void MeasuringTools::placeSecondReferencePoint()
{
    setPoint(X2, 1, toTable(m_session.tools.currentEnd));
    m_host.showCalibrationDialog();
    if (m_session.table.rows() == MeasurementTable::MinimumRows)
        appendRow();
    // The calibration dialog's OK redraws.
    m_session.tools.segmentOpen = false;
}

void MeasuringTools::pressSegment(QPoint display, const QString& kind)
{
    const int row = openRow();
    if (cell(X1, row).isEmpty() && cell(X2, row).isEmpty()) {
        setCell(Kind, row, kind);
        setPoint(X1, row, toTable(display));
        m_session.tools.segmentOpen = true;
        m_dragFrom = display;
        return;
    }
    // The end is where the rubber band ended, which Shift may have straightened.
    setPoint(X2, row, toTable(m_session.tools.currentEnd));
    appendRow();
    m_session.tools.segmentOpen = false;
    m_host.redraw();
}

void MeasuringTools::pressConnectedSegments(QPoint display)
{
    const int row = openRow();
    if (cell(X1, row).isEmpty() && cell(X2, row).isEmpty()) {
        setCell(Kind, row, kindConnectedSegments);
        setPoint(X1, row, toTable(display));
        m_session.tools.segmentOpen = true;
        m_dragFrom = display;
        return;
    }
    m_dragFrom = display;

    setPoint(X2, row, toTable(m_session.tools.currentEnd));
    appendRow();
    const int next = openRow();
    setCell(X1, next, cell(X2, row));
    setCell(Y1, next, cell(Y2, row));
    m_host.redraw();

    // A segment of no length comes from a press without a move since the last
    // one, a double click: it ends the chain and is dropped.
    if (cell(X1, row) == cell(X2, row) && cell(Y1, row) == cell(Y2, row)) {
        setCell(X1, next, QString());
        setCell(Y1, next, QString());
        for (int column = X1; column <= RealLength; ++column)
            setCell(column, row, QString());
        m_session.table.setRows(m_session.table.rows() - 1);
        m_session.tools.segmentOpen = false;
        m_dragFrom.reset();
        m_host.redraw();
    }
}

int MeasuringTools::groupStart(int row) const
{
    for (; row >= 2; --row) {
        if (!cell(Kind, row).isEmpty())
            return row;
    }
    return -1;
}

bool MeasuringTools::closesOnFirstVertex(QPoint display) const
{
    // The open row holds the last vertex; fewer than three enclose nothing.
    const int last = openRow();
    const int first = groupStart(last);
    if (first < 0 || last - first < 2 || cell(Kind, first) != kindPolygonArea)
        return false;
    const QPoint vertex = toDisplay(
        QPoint(NumberTexts::toInt(cell(X1, first)), NumberTexts::toInt(cell(Y1, first))));
    const QPoint offset = display - vertex;
    return offset.x() * offset.x() + offset.y() * offset.y() <= closingReach * closingReach;
}

void MeasuringTools::pressPolygonArea(QPoint display)
{
    ToolState& tools = m_session.tools;
    const bool firstVertex = !tools.areaOpen;
    // A press on the first vertex closes the polygon, as in other drawing
    // programs, and adds no vertex: the area ends as at a double click.
    if (!firstVertex && closesOnFirstVertex(display)) {
        appendRow();
        tools.areaOpen = false;
        tools.segmentOpen = false;
        m_closedAt = display;
        m_host.redraw();
        return;
    }
    if (firstVertex) {
        setCell(Kind, openRow(), kindPolygonArea);
        tools.segmentOpen = true;
    }
    tools.areaOpen = true;
    if (!cell(X1, openRow()).isEmpty())
        appendRow();

    // Vertices take the press itself, not the Shift-straightened end.
    const int row = openRow();
    setPoint(X1, row, toTable(display));
    // Only a press on the last vertex, the double click, ends the polygon; the
    // row above a first vertex belongs to another measurement.
    if (!firstVertex && cell(X1, row - 1) == cell(X1, row) && cell(Y1, row - 1) == cell(Y1, row)) {
        setCell(X1, row, QString());
        setCell(Y1, row, QString());
        tools.areaOpen = false;
        tools.segmentOpen = false;
        m_host.redraw();
    }
}

void MeasuringTools::pressRoundArea(QPoint display)
{
    ToolState& tools = m_session.tools;
    const bool firstPoint = !tools.areaOpen;
    if (firstPoint)
        setCell(Kind, openRow(), kindRoundArea);
    tools.areaOpen = true;

    const int row = openRow();
    setPoint(X1, row, toTable(display));
    // The row above a first point belongs to another measurement.
    if (!firstPoint && cell(X1, row - 1) == cell(X1, row)) {
        setCell(X1, row, QString());
        setCell(Y1, row, QString());
        tools.areaOpen = false;
        tools.segmentOpen = false;
        m_host.redraw();
    } else {
        appendRow();
    }
}

void MeasuringTools::pressAngle(QPoint display)
{
    ToolState& tools = m_session.tools;
    const int row = openRow();
    if (cell(X1, row).isEmpty() && cell(X2, row).isEmpty()) {
        setPoint(X1, row, toTable(display));
        setCell(Kind, row, kindAngle);
        tools.segmentOpen = true;
        m_dragFrom = display;
        return;
    }

    setPoint(X2, row, toTable(tools.currentEnd));
    if (cell(Kind, row) == kindAngle) {
        // The second line starts where the first ends.
        appendRow();
        setCell(X1, openRow(), cell(X2, row));
        setCell(Y1, openRow(), cell(Y2, row));
        m_host.redraw();
        return;
    }

    const auto number = [this](int column, int r) { return NumberTexts::toInt(cell(column, r)); };
    const int first = row - 1;
    const double angle = clockwiseAngle(number(X1, first), number(Y1, first), number(X2, first),
        number(Y2, first), number(X1, row), number(Y1, row), number(X2, row), number(Y2, row));
    setCell(Distance, row, m_session.numbers.real(angle) + QStringLiteral("° "));
    appendRow();
    tools.segmentOpen = false;
    m_host.redraw();
}

void MeasuringTools::pressTextLabel(QPoint display)
{
    m_host.showTextLabelDialog(
        NumberTexts::integer(display.x()), NumberTexts::integer(display.y() - 4));
    m_host.redraw();
}

bool MeasuringTools::pressCountPoint(QPoint display)
{
    // Row 1 is the reference's, even while it has none.
    if (m_session.table.rows() == MeasurementTable::MinimumRows)
        appendRow();
    m_session.table.setCurrentRow(openRow());
    m_host.setStatusText(1, QString());
    m_host.setStatusText(2, QString());
    if (!m_host.hasPicture())
        return false;
    // Table points are the picture's own pixels, with a reference or without.
    const int widthBefore = m_session.referenceWidth();
    if (m_session.ensureReferenceWidth() != widthBefore)
        m_host.referenceWidthChanged();
    const int row = openRow();
    setCell(Kind, row, kindCountPoint);
    setPoint(X1, row, toTable(display));
    appendRow();
    m_host.redraw();
    return true;
}

bool MeasuringTools::removeCountPointAt(QPoint display)
{
    if (!m_host.hasPicture() || m_session.referenceWidth() <= 0)
        return false;
    const std::vector<Measurement>& measurements
        = m_session.table.measurements(m_session.numbers).measurements();
    for (auto it = measurements.rbegin(); it != measurements.rend(); ++it) {
        if (it->kindText() != kindCountPoint || it->points.empty())
            continue;
        const QPoint shown = toDisplay(it->points.front());
        const QPoint d = shown - display;
        if (d.x() * d.x() + d.y() * d.y() > kGrabTolerance * kGrabTolerance)
            continue;
        const int row = it->firstRow;
        removeMeasurement(m_session, row);
        m_host.redraw();
        return true;
    }
    return false;
}

void MeasuringTools::release(QPoint display, Tool& tool)
{
    m_session.tools.buttonHeld = false;
    if (const std::optional<QPoint> from = std::exchange(m_dragFrom, std::nullopt)) {
        const QPoint dragged = display - *from;
        // A drag places the other end as if the pointer had come here and pressed.
        if (dragged.x() * dragged.x() + dragged.y() * dragged.y() >= minimumDrag * minimumDrag
            && m_session.tools.segmentOpen) {
            ToolStep ignored;
            tool.move(display, ignored);
            tool.press(display, ignored);
            m_session.tools.buttonHeld = false;
            m_dragFrom.reset();
        }
    }
}

void MeasuringTools::endRoundArea()
{
    // Without a picture no press reached the tools, so there is nothing to end.
    if (!m_host.hasPicture())
        return;
    appendRow();
    for (int row = openRow(); row >= 0; --row) {
        if (cell(Kind, row) == kindRoundArea) {
            m_session.tools.areaOpen = false;
            m_host.redraw();
            return;
        }
    }
}

MeasuringTools::Ending MeasuringTools::finishOrDiscard(bool imageTabActive)
{
    ToolState& tools = m_session.tools;
    if (!tools.segmentOpen && !tools.areaOpen)
        return Ending::Nothing;
    m_dragFrom.reset();
    m_closedAt.reset();
    const Ending ending = endHalfMade(imageTabActive);
    tools.segmentOpen = false;
    tools.areaOpen = false;
    // A button still held traces no more points into the ended outline.
    tools.buttonHeld = false;
    m_host.setStatusText(1, QString());
    m_host.setStatusText(2, QString());
    // The rubber band and the traced lines go; a completed area shows.
    m_host.redraw();
    return ending;
}

MeasuringTools::Ending MeasuringTools::endHalfMade(bool imageTabActive)
{
    // Row 1 waits for its first point again, as after an abandoned calibration.
    if (!cell(X1, 1).isEmpty() && cell(X2, 1).isEmpty()) {
        for (int column = X1; column <= RealLength; ++column)
            setCell(column, 1, QString());
        return Ending::Discarded;
    }
    const int open = openRow();
    const int first = groupStart(open);
    const QString kind = first < 0 ? QString() : cell(Kind, first);
    if (m_session.tools.areaOpen && isAreaKind(kind)) {
        int points = 0;
        for (int row = first; row <= open; ++row)
            points += !cell(X1, row).isEmpty();
        if (points >= 3) {
            // As the double click on the last vertex ends a polygon, or the
            // release a traced outline: one empty open row follows.
            if (kind == kindPolygonArea)
                m_session.table.setCurrentRow(open);
            if (!cell(X1, open).isEmpty())
                appendRow();
            return Ending::Completed;
        }
    }
    // As a press without a move ends a chain: its complete segments stay and
    // the one that followed the pointer goes.
    if (m_session.tools.segmentOpen && kind == kindConnectedSegments && first < open
        && !cell(X1, open).isEmpty() && cell(X2, open).isEmpty()) {
        m_session.table.setCurrentRow(open);
        setCell(X1, open, QString());
        setCell(Y1, open, QString());
        return Ending::Completed;
    }
    discardHalfMadeMeasurement(m_session, imageTabActive);
    return Ending::Discarded;
}

std::optional<MeasuringTools::OpenSegment> MeasuringTools::openSegment() const
{
    const auto start = [this](int row) {
        return QPoint(NumberTexts::toInt(cell(X1, row)), NumberTexts::toInt(cell(Y1, row)));
    };
    if (!cell(X1, 1).isEmpty() && cell(X2, 1).isEmpty())
        return OpenSegment { start(1), true };
    const int row = openRow();
    if (!cell(X1, row).isEmpty() && cell(X2, row).isEmpty())
        return OpenSegment { start(row), false };
    return std::nullopt;
}

QPoint MeasuringTools::imagePixelAt(QPoint display) const
{
    return picturePixelAt(display, m_session.source().size(), m_session.displaySize());
}

bool MeasuringTools::move(QPoint display, bool showsAngle)
{
    const QPoint pixel = imagePixelAt(display);
    m_host.setStatusText(0,
        QStringLiteral("x=") + NumberTexts::integer(pixel.x()) + QStringLiteral(", y=")
            + NumberTexts::integer(pixel.y()));
    if (!m_host.hasPicture())
        return false;

    if (m_closedAt != display)
        m_closedAt.reset();
    ToolState& tools = m_session.tools;
    if (tools.segmentOpen) {
        tools.currentEnd = display;
        if (const std::optional<OpenSegment> segment = openSegment()) {
            moveRubberBand(display, toDisplay(segment->start));
            // The reference has no calibration to show yet.
            if (segment->isReference)
                return false;
            const QPoint end = toTable(tools.currentEnd);
            showDistance(segment->start, end);
            if (showsAngle && cell(Kind, openRow() - 1) == kindAngle)
                showAngle(segment->start, end);
        }
    }
    return true;
}

void MeasuringTools::moveRubberBand(QPoint display, QPoint start)
{
    ToolState& tools = m_session.tools;
    const QPoint erased = tools.lastDrawnEnd;
    // Drawn over the shown picture only: a move must not cost a redraw.
    TransientDrawing& pen = m_host.transientDrawing();
    pen.invertLine(start, erased);
    if (m_host.shiftDown()) {
        const int dx = std::abs(display.x() - start.x());
        const int dy = std::abs(display.y() - start.y());
        if (dx > dy)
            tools.currentEnd.setY(start.y());
        else
            tools.currentEnd.setX(start.x());
    }
    pen.invertLine(start, tools.currentEnd);
    tools.lastDrawnEnd = tools.currentEnd;
    // The canvas has one pen position, which a traced outline goes on from.
    tools.tracePosition = tools.currentEnd;
    m_host.transientCanvasChanged(
        inflated(lineArea(start, erased).united(lineArea(start, tools.currentEnd))));
}

void MeasuringTools::showDistance(QPoint start, QPoint end)
{
    const double distance = pixelDistance(start.x(), start.y(), end.x(), end.y());
    // Until the reference has a real length and a pixel length there is
    // nothing to calibrate with; that is no error while the user measures.
    const QString realText = cell(RealLength, 1);
    const QString pixelText = cell(Distance, 1);
    if (realText.isEmpty() || pixelText.isEmpty())
        return;
    const NumberTexts& numbers = m_session.numbers;
    const double realLength = numbers.toReal(realText);
    const double pixelLength = numbers.toReal(pixelText);
    if (pixelLength == 0)
        return;
    m_host.setStatusText(1,
        QCoreApplication::translate("MeasuringTools", "Entfernung: ")
            + numbers.real(liveCalibratedDistance(distance, realLength, pixelLength))
            + QLatin1Char(' ') + m_session.currentUnit());
}

void MeasuringTools::showAngle(QPoint start, QPoint end)
{
    const int first = openRow() - 1;
    const auto number
        = [this, first](int column) { return NumberTexts::toInt(cell(column, first)); };
    const double angle = clockwiseAngle(
        number(X1), number(Y1), number(X2), number(Y2), start.x(), start.y(), end.x(), end.y());
    m_host.setStatusText(2,
        QCoreApplication::translate("MeasuringTools", "Winkel: ") + m_session.numbers.real(angle)
            + QStringLiteral("° "));
}

void MeasuringTools::traceRoundArea(QPoint display)
{
    ToolState& tools = m_session.tools;
    if (!tools.buttonHeld) {
        // The outline starts where the button goes down.
        tools.tracePosition = display;
        return;
    }
    const QPoint from = tools.tracePosition;
    m_host.transientDrawing().invertLine(from, display);
    tools.tracePosition = display;
    m_host.transientCanvasChanged(inflated(lineArea(from, display)));

    if (!cell(X1, openRow()).isEmpty())
        appendRow();
    setPoint(X1, openRow(), toTable(display));
}

bool MeasuringTools::eraseReferenceRubberBand()
{
    if (!m_session.tools.segmentOpen)
        return false;
    const std::optional<OpenSegment> segment = openSegment();
    if (!segment || !segment->isReference)
        return false;
    // The lines the moves drew from the start point, inverted once more: the
    // rubber band, and at another zoom the pixel between the press and the
    // start point as the table rounds it.
    m_host.transientCanvasChanged(
        m_host.transientDrawing().takeBackLinesFrom(toDisplay(segment->start)));
    m_dragFrom.reset();
    return true;
}

} // namespace mensorix
