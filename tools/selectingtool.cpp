#include "tools/selectingtool.h"

#include "render/transientdrawing.h"
#include "session/session.h"
#include "tools/measuringtools.h"
#include "tools/rowselection.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace mensorix {

namespace {

QString grabText(const std::optional<Hit>& hit)
{
    if (!hit)
        return QString();
    switch (hit->part) {
    case Hit::Point:
        return QCoreApplication::translate("TForm1", "Punkt");
    case Hit::Body:
        return QCoreApplication::translate("TForm1", "Messung");
    case Hit::Text:
        return QCoreApplication::translate("TForm1", "Text");
    }
    return QString();
}

} // namespace

SelectingTool::SelectingTool(Session& session, ToolHost& host, MeasuringTools& gestures,
    std::function<MeasurementStyle()> style)
    : m_session(session)
    , m_host(host)
    , m_gestures(gestures)
    , m_selection(session, host, std::move(style))
{
}

const char* SelectingTool::hint() const
{
    return QT_TRANSLATE_NOOP("TForm1", "Messungen auswählen und verschieben");
}

void SelectingTool::press(QPoint display, ToolStep& /*step*/)
{
    m_nudgeKey = 0;
    m_host.setStatusText(1, QString());
    m_host.setStatusText(2, QString());
    const bool changed = m_selection.press(display);
    // The table marks the measurement's first row, as a click on it does.
    if (m_selection.selectedRow() > 0)
        m_session.table.setCurrentRow(m_selection.selectedRow());
    if (changed)
        m_host.redraw();
}

void SelectingTool::move(QPoint display, ToolStep& /*step*/)
{
    // The position shows as with every tool.
    m_gestures.move(display);
    if (m_selection.dragging()) {
        m_selection.move(display, m_host.shiftDown());
        return;
    }
    const std::optional<Hit> hit = m_selection.grabAt(display);
    m_host.setStatusText(1, grabText(hit));
    m_host.setCursor(!hit             ? Qt::ArrowCursor
            : hit->part == Hit::Point ? Qt::CrossCursor
                                      : Qt::SizeAllCursor);
}

void SelectingTool::release(QPoint display, ToolStep& step)
{
    const QString name = m_selection.release(display, m_host.shiftDown());
    if (!name.isEmpty())
        step = { ToolStep::Named, name };
}

bool SelectingTool::key(const QKeyEvent& event, ToolStep& step)
{
    if (!m_session.hasImage())
        return false;
    if (event.key() == Qt::Key_Escape) {
        if (!m_selection.cancelDrag())
            return false;
        step = { ToolStep::Settle };
        return true;
    }
    QPoint direction;
    switch (event.key()) {
    case Qt::Key_Left:
        direction = { -1, 0 };
        break;
    case Qt::Key_Right:
        direction = { 1, 0 };
        break;
    case Qt::Key_Up:
        direction = { 0, -1 };
        break;
    case Qt::Key_Down:
        direction = { 0, 1 };
        break;
    default:
        return false;
    }
    if (m_selection.selectedRow() < 0 || m_selection.dragging())
        return false;
    const int distance = event.modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
    if (!m_selection.nudge(direction * distance))
        return false;
    // Presses of one arrow key in a row are one step.
    const bool newRun = m_nudgeKey != event.key();
    m_nudgeKey = event.key();
    step = { ToolStep::Named,
        m_selection.selectedRow() == 1 ? SelectionTool::referenceStep() : SelectionTool::moveStep(),
        true, newRun };
    return true;
}

void SelectingTool::activate(bool imageTabActive, ToolStep& step)
{
    m_nudgeKey = 0;
    step = { ToolStep::Settle };
    if (discardHalfMadeMeasurement(m_session, imageTabActive))
        m_host.redraw();
}

void SelectingTool::deactivate(bool /*imageTabActive*/, const Tool& /*next*/, ToolStep& /*step*/)
{
    m_nudgeKey = 0;
    m_host.setCursor(Qt::CrossCursor);
    m_host.setStatusText(1, QString());
    if (m_selection.selectedRow() < 0)
        return;
    m_selection.cancelDrag();
    m_selection.clearSelection();
    m_host.redraw();
}

void SelectingTool::paintOverlay()
{
    if (!m_session.renderer.drawsMeasurements())
        return;
    TransientDrawing& drawing = m_session.renderer.transientDrawing();
    for (const QPoint& centre : m_selection.handles()) {
        drawing.handle(centre);
        m_host.transientCanvasChanged(
            QRect(centre - QPoint(kHandleHalf, kHandleHalf), QSize(7, 7)));
    }
}

void SelectingTool::rowMarked(int row)
{
    if (!m_session.hasImage())
        return;
    m_nudgeKey = 0;
    m_selection.selectRow(row);
    if (const std::optional<QRect> area = m_selection.selectedArea())
        m_host.ensureVisible(*area);
    m_host.redraw();
}

bool SelectingTool::takesDeletion()
{
    if (m_selection.selectedRow() < 0)
        return false;
    m_nudgeKey = 0;
    // The selection goes whatever putting a drag back met.
    struct Cleared {
        SelectionTool& selection;
        ~Cleared() { selection.clearSelection(); }
    } cleared { m_selection };
    m_selection.cancelDrag();
    m_session.table.setCurrentRow(m_selection.selectedRow());
    return true;
}

} // namespace mensorix
