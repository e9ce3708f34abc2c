#include "app/imagecontrol.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cstring>
#include <new>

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

void ImageControl::setPicture(const QImage& picture)
{
    m_handedOver = picture;
    m_showsOwn = false;
    setFixedSize(picture.size());
    update();
}

void ImageControl::takeOwnCopy()
{
    if (m_showsOwn || m_handedOver.isNull())
        return;
    const QImage source = m_handedOver.format() == QImage::Format_RGB32
        ? m_handedOver
        : m_handedOver.convertToFormat(QImage::Format_RGB32);
    if (m_own.size() != source.size() || m_own.format() != source.format())
        m_own = QImage(source.size(), source.format());
    if (m_own.isNull())
        throw std::bad_alloc();
    std::memcpy(m_own.bits(), source.constBits(), size_t(source.sizeInBytes()));
    m_own.setDotsPerMeterX(source.dotsPerMeterX());
    m_own.setDotsPerMeterY(source.dotsPerMeterY());
    // Let the display bitmap's buffer go, so the next redraw can reuse it.
    m_handedOver = QImage();
    m_showsOwn = true;
}

QImage& ImageControl::canvas()
{
    takeOwnCopy();
    return m_own;
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& shown = picture();
    if (shown.isNull()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    // Only the exposed part: the picture can be hundreds of megapixels.
    painter.drawImage(event->rect(), shown, event->rect());
}
