// The main window's part of the selection tool: it forwards the mouse and
// the keys and shows the handles; what they do is the tool's.
#include "app/handlerguard.h"
#include "app/imagecontrol.h"
#include "app/tform1.h"
#include "tools/rowselection.h"
#include "tools/selectiontool.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>

using namespace mensorix;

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

bool TForm1::selecting() const
{
    return activeTool() == Tool::Selection;
}

void TForm1::selectionChosen()
{
    m_nudgeKey = 0;
    guarded(this, [this] {
        if (discardHalfMadeMeasurement(*m_session, PageControl1->currentWidget() == TabSheet1))
            redrawPicture();
    });
    settleHistory();
}

void TForm1::selectionLeft()
{
    m_nudgeKey = 0;
    Image1->setCursor(Qt::CrossCursor);
    setStatusText(1, QString());
    if (!m_selection || m_selection->selectedRow() < 0)
        return;
    guarded(this, [this] {
        m_selection->cancelDrag();
        m_selection->clearSelection();
        redrawPicture();
    });
}

void TForm1::selectionPress(QPoint at)
{
    m_nudgeKey = 0;
    setStatusText(1, QString());
    setStatusText(2, QString());
    guarded(this, [&] {
        const bool changed = m_selection->press(at);
        // The table marks the measurement's first row, as a click on it does.
        if (m_selection->selectedRow() > 0)
            m_session->table.setCurrentRow(m_selection->selectedRow());
        if (changed)
            redrawPicture();
    });
}

void TForm1::selectionMove(QPoint at)
{
    guarded(this, [&] {
        if (m_selection->dragging()) {
            m_selection->move(at, shiftDown());
            return;
        }
        const std::optional<Hit> hit = m_selection->grabAt(at);
        setStatusText(1, grabText(hit));
        Image1->setCursor(!hit            ? Qt::ArrowCursor
                : hit->part == Hit::Point ? Qt::CrossCursor
                                          : Qt::SizeAllCursor);
    });
}

void TForm1::selectionRelease(QPoint at)
{
    QString step;
    guarded(this, [&] { step = m_selection->release(at, shiftDown()); });
    if (!step.isEmpty())
        recordStep(step);
}

bool TForm1::selectionKey(const QKeyEvent& key)
{
    if (!selecting() || !m_session->hasImage())
        return false;
    if (key.key() == Qt::Key_Escape) {
        bool cancelled = false;
        guarded(this, [&] { cancelled = m_selection->cancelDrag(); });
        if (cancelled)
            settleHistory();
        return cancelled;
    }
    QPoint direction;
    switch (key.key()) {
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
    if (m_selection->selectedRow() < 0 || m_selection->dragging())
        return false;
    const int step = key.modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
    bool nudged = false;
    guarded(this, [&] { nudged = m_selection->nudge(direction * step); });
    if (!nudged)
        return false;
    // Presses of one arrow key in a row are one step.
    if (m_nudgeKey != key.key())
        m_document->endMerging();
    m_nudgeKey = key.key();
    recordStep(m_selection->selectedRow() == 1 ? SelectionTool::referenceStep()
                                               : SelectionTool::moveStep(),
        MeasurementHistory::Merge::WithPrevious);
    return true;
}

void TForm1::showSelectionHandles()
{
    if (!m_selection || !selecting() || !m_session->renderer.drawsMeasurements())
        return;
    TransientDrawing& drawing = m_session->renderer.transientDrawing();
    for (const QPoint& centre : m_selection->handles()) {
        drawing.handle(centre);
        Image1->update(QRect(centre - QPoint(kHandleHalf, kHandleHalf), QSize(7, 7)));
    }
}

void TForm1::selectRowOnPicture(int row)
{
    if (!selecting() || !m_session->hasImage())
        return;
    m_nudgeKey = 0;
    m_selection->selectRow(row);
    if (const std::optional<QRect> area = m_selection->selectedArea()) {
        if (!Image1->visibleArea().contains(*area)) {
            const QPoint centre = area->center();
            scroller->ensureVisible(centre.x(), centre.y(), std::min(area->width() / 2 + 20, 200),
                std::min(area->height() / 2 + 20, 200));
        }
    }
    redrawPicture();
}

bool TForm1::deletesSelection()
{
    if (!selecting() || !m_selection || m_selection->selectedRow() < 0)
        return false;
    m_nudgeKey = 0;
    guarded(this, [this] {
        m_selection->cancelDrag();
        m_session->table.setCurrentRow(m_selection->selectedRow());
    });
    m_selection->clearSelection();
    return true;
}
