#include "app/measuringview.h"

#include "app/imagecontrol.h"
#include "session/zoomview.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

using namespace mensorix;

MeasuringView::MeasuringView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroller = new QScrollArea(this);
    m_scroller->setObjectName(QStringLiteral("scroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Scroll bars that fill their own background: their repaint after every
    // zoom change and scroll step then leaves the tab page behind them alone.
    m_scroller->horizontalScrollBar()->setAutoFillBackground(true);
    m_scroller->verticalScrollBar()->setAutoFillBackground(true);
    layout->addWidget(m_scroller);

    m_image = new ImageControl;
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setContextMenuPolicy(Qt::CustomContextMenu);
    m_scroller->setWidget(m_image);
    connect(m_image, &ImageControl::pressed, this, &MeasuringView::pressed);
    connect(m_image, &ImageControl::moved, this, &MeasuringView::moved);
    connect(m_image, &ImageControl::released, this, &MeasuringView::released);
    m_image->installEventFilter(this);
    m_scroller->viewport()->installEventFilter(this);
}

void MeasuringView::ensureVisible(const QRect& area)
{
    if (m_image->visibleArea().contains(area))
        return;
    const QPoint centre = area.center();
    m_scroller->ensureVisible(centre.x(), centre.y(), std::min(area.width() / 2 + 20, 200),
        std::min(area.height() / 2 + 20, 200));
}

void MeasuringView::zoomKeeping(QPoint inViewport, int zoomBefore, int zoomAfter, QSize pictureSize)
{
    QScrollBar* horizontal = m_scroller->horizontalScrollBar();
    QScrollBar* vertical = m_scroller->verticalScrollBar();
    const int x = scrollKeepingPoint(inViewport.x(), horizontal->value(), zoomBefore, zoomAfter);
    const int y = scrollKeepingPoint(inViewport.y(), vertical->value(), zoomBefore, zoomAfter);
    m_image->setFixedSize(pictureSize);
    horizontal->setValue(x);
    vertical->setValue(y);
}

bool MeasuringView::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_image || watched == m_scroller->viewport())
        && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
            const QPoint inViewport = static_cast<QWidget*>(watched)->mapTo(
                m_scroller->viewport(), wheel->position().toPoint());
            if (wheel->angleDelta().y() != 0)
                emit wheelZoom(inViewport, wheel->angleDelta().y() > 0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
