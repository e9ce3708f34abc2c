#include "app/imagecontrol.h"

#include "render/canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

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

void ImageControl::setTransientDrawing(mensorix::TransientDrawing* drawing)
{
    m_transient = drawing ? drawing : &m_ownTransient;
}

void ImageControl::startPicture(QSize displaySize)
{
    m_transient->clear();
    m_transient->setTarget(nullptr);
    m_pixels = QImage();
    m_ownsPixels = false;
    m_holdsWholePicture = false;
    m_displaySize = displaySize;
    // The same size again would still lay out the scroll area anew.
    if (size() != displaySize || minimumSize() != displaySize || maximumSize() != displaySize)
        setFixedSize(displaySize);
    update();
}

void ImageControl::showRegion(const QImage& pixels, QPoint origin)
{
    if (m_assembling) {
        const QRect part = QRect(origin, pixels.size()).intersected(heldArea());
        if (part.isEmpty() || pixels.format() != m_pixels.format())
            return;
        const QPoint at = part.topLeft() - m_origin;
        mensorix::copyPart(pixels, part.translated(-origin), m_pixels, at);
        // Transient drawing onto the new part only: the rest has it already.
        QImage shown(m_pixels.scanLine(at.y()) + at.x() * sizeof(QRgb), part.width(), part.height(),
            m_pixels.bytesPerLine(), m_pixels.format());
        m_transient->paint(shown, part.topLeft());
        return;
    }
    m_ownsPixels = false;
    m_pixels = pixels;
    m_origin = origin;
    m_transient->paint(m_pixels, m_origin);
    m_transient->setTarget(m_pixels.isNull() ? nullptr : &m_pixels, m_origin);
    // Asked for by a paint, which shows it at once.
    if (!m_painting)
        update(heldArea());
}

void ImageControl::showWholePicture(const QImage& picture)
{
    startPicture(picture.size());
    m_holdsWholePicture = true;
    m_pixels = picture;
    m_ownsPixels = false;
    m_origin = QPoint(0, 0);
    m_transient->setTarget(&m_pixels);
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

// A scroll step keeps the pixels still in view and asks only for the strip
// that comes into view.
void ImageControl::holdArea(const QRect& area)
{
    const QRect kept = heldArea().intersected(area);
    if (m_holdsWholePicture || !m_source || kept.isEmpty()) {
        requestRegion(area);
        return;
    }
    if (m_spare.size() != area.size() || m_spare.format() != m_pixels.format())
        m_spare = QImage(area.size(), m_pixels.format());
    if (m_spare.isNull()) {
        requestRegion(area);
        return;
    }
    mensorix::copyPart(
        m_pixels, kept.translated(-m_origin), m_spare, kept.topLeft() - area.topLeft());
    std::swap(m_pixels, m_spare);
    // The caller's memory is not kept as the next spare.
    if (!m_ownsPixels)
        m_spare = QImage();
    m_ownsPixels = true;
    m_origin = area.topLeft();
    m_transient->setTarget(&m_pixels, m_origin);
    const QRegion missing = QRegion(area).subtracted(kept);
    {
        // A part that cannot be drawn shows the background, not old pixels.
        QPainter painter(&m_pixels);
        for (const QRect& part : missing)
            painter.fillRect(part.translated(-m_origin), palette().window());
    }
    m_assembling = true;
    for (const QRect& part : missing)
        m_source(part);
    m_assembling = false;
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
        holdArea(visibleArea().united(exposed));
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
