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

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->position().toPoint());
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    emit moved(event->position().toPoint());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(event->position().toPoint());
}

void ImageControl::setPicture(const QImage& picture)
{
    m_picture = picture;
    setFixedSize(m_picture.size());
    update();
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    // Only the exposed part: the picture can be hundreds of megapixels.
    painter.drawImage(event->rect(), m_picture, event->rect());
}
