#include "app/imagecontrol.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

ImageControl::ImageControl(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    // Nothing behind the picture needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button update the position readout.
    setMouseTracking(true);
}

// Only the left button measures: the right one opens the pop-up menu, which
// a placed point would spoil, and the middle one does nothing.
void ImageControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(event->position().toPoint());
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    emit moved(event->position().toPoint());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released(event->position().toPoint());
}

void ImageControl::startPicture(QSize displaySize)
{
    m_transient.clear();
    m_transient.setTarget(nullptr);
    m_pixels = QImage();
    m_holdsWholePicture = false;
    m_displaySize = displaySize;
    setFixedSize(displaySize);
    update();
}

void ImageControl::showRegion(const QImage& pixels, QPoint origin)
{
    m_pixels = pixels;
    m_origin = origin;
    m_transient.paint(m_pixels, m_origin);
    m_transient.setTarget(m_pixels.isNull() ? nullptr : &m_pixels, m_origin);
    // Asked for by a paint, which shows it at once.
    if (!m_painting)
        update(heldArea());
}

void ImageControl::showWholePicture(const QImage& picture)
{
    startPicture(picture.size());
    m_holdsWholePicture = true;
    m_pixels = picture;
    m_origin = QPoint(0, 0);
    m_transient.setTarget(&m_pixels);
}

QRect ImageControl::visibleArea() const
{
    const QWidget* view = parentWidget();
    if (!view)
        return rect();
    return QRect(mapFrom(view, QPoint(0, 0)), view->size()).intersected(rect());
}

void ImageControl::requestRegion(const QRect& area)
{
    if (m_holdsWholePicture || !m_source || area.isEmpty())
        return;
    m_source(area);
}

QImage ImageControl::picture()
{
    if (!hasPicture())
        return QImage();
    requestRegion(rect());
    if (heldArea() == rect())
        return m_pixels.copy();
    QImage whole(m_displaySize, QImage::Format_RGB32);
    whole.fill(palette().window().color());
    QPainter(&whole).drawImage(m_origin, m_pixels);
    return whole;
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    const QRect exposed = event->rect().intersected(rect());
    if (hasPicture() && !heldArea().contains(exposed)) {
        m_painting = true;
        requestRegion(visibleArea().united(exposed));
        m_painting = false;
    }
    QPainter painter(this);
    const QRect shown = exposed.intersected(heldArea());
    if (!shown.isEmpty())
        painter.drawImage(shown, m_pixels, shown.translated(-m_origin));
    // Where nothing could be drawn (no picture, or no memory for it).
    const QRegion rest = QRegion(exposed).subtracted(shown);
    for (const QRect& part : rest)
        painter.fillRect(part, palette().window());
}
