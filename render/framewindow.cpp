#include "render/framewindow.h"

#include "render/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace mensorix {

FrameWindow::FrameWindow(QImage::Format format)
    : m_format(format)
    , m_bytesPerPixel(QImage(1, 1, format).depth() / 8)
{
}

// The members start out empty and are then swapped, so the source is left without a mapping and
// its destructor unmaps nothing.
FrameWindow::FrameWindow(FrameWindow&& other) noexcept
    : m_format(other.m_format)
    , m_bytesPerPixel(other.m_bytesPerPixel)
{
    *this = std::move(other);
}

// The mapping held here so far passes to the other object, which unmaps it when it is destroyed.
// The frame stays valid, as the mapped memory itself does not move.
FrameWindow& FrameWindow::operator=(FrameWindow&& other) noexcept
{
    std::swap(m_format, other.m_format);
    std::swap(m_bytesPerPixel, other.m_bytesPerPixel);
    std::swap(m_mapping, other.m_mapping);
    std::swap(m_origin, other.m_origin);
    std::swap(m_mappingBytes, other.m_mappingBytes);
    std::swap(m_bytesPerLine, other.m_bytesPerLine);
    std::swap(m_rows, other.m_rows);
    std::swap(m_prepared, other.m_prepared);
    std::swap(m_frame, other.m_frame);
    std::swap(m_window, other.m_window);
    return *this;
}

FrameWindow::~FrameWindow()
{
    release();
}

void FrameWindow::release()
{
    // The frame points into the mapping, so it goes first.
    m_frame = QImage();
    if (m_mapping)
        munmap(m_mapping, m_mappingBytes);
    m_mapping = nullptr;
    m_mappingBytes = 0;
}

// The mapping holds the window's rows only, a frame's line apart, with a
// line's worth before and after them: the address space a pass needs goes
// with the window's height, not the frame's. The rest of the frame lies
// outside it and is never touched. It only grows: a smaller frame or another
// window reuses the pages already in use.
bool FrameWindow::grow(QSize frame, int windowRows)
{
    const qsizetype lineBytes = (qsizetype(frame.width()) * m_bytesPerPixel + 63) & ~qsizetype(63);
    if (m_mapping && lineBytes <= m_bytesPerLine && windowRows <= m_rows)
        return false;
    const qsizetype bytesPerLine = std::max(lineBytes, m_bytesPerLine);
    const int rows = std::max(windowRows, m_rows);
    const size_t bytes = size_t(bytesPerLine) * (size_t(rows) + 2);
    void* mapping = mmap(
        nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    release();
    m_mapping = static_cast<uchar*>(mapping);
    m_mappingBytes = bytes;
    m_bytesPerLine = bytesPerLine;
    m_rows = rows;
    m_prepared = QSize();
    return true;
}

void FrameWindow::reserve(QSize largestFrame)
{
    if (!largestFrame.isEmpty() && grow(largestFrame, m_rows))
        m_window = QRect();
}

void FrameWindow::prepareWindow(QSize largestWindow)
{
    if (!m_mapping || largestWindow.isEmpty())
        return;
    if (grow(QSize(), largestWindow.height()))
        m_window = QRect();
    const QSize size
        = largestWindow.boundedTo(QSize(int(m_bytesPerLine / m_bytesPerPixel), m_rows));
    if (size.isEmpty()
        || (size.width() <= m_prepared.width() && size.height() <= m_prepared.height()))
        return;
    const size_t rowBytes = size_t(size.width()) * m_bytesPerPixel;
    for (int y = 0; y < size.height(); ++y)
        std::memset(windowStart() + qsizetype(y) * m_bytesPerLine, 0, rowBytes);
    m_prepared = m_prepared.expandedTo(size);
}

uchar* FrameWindow::windowStart() const
{
    return m_mapping + m_bytesPerLine;
}

void FrameWindow::place(QSize frame, const QRect& window)
{
    m_frame = QImage();
    m_window = window.intersected(QRect(QPoint(0, 0), frame));
    if (frame.isEmpty())
        return;
    grow(frame, m_window.height());
    // Where pixel (0, 0) would be: an address only, for the painter to
    // count from; nothing outside the window is ever read or written. Worked
    // out as a number, for it lies outside the mapping.
    const auto start = reinterpret_cast<uintptr_t>(windowStart());
    const uintptr_t before = m_window.isEmpty()
        ? 0
        : uintptr_t(m_window.top()) * uintptr_t(m_bytesPerLine)
            + uintptr_t(m_window.left()) * uintptr_t(m_bytesPerPixel);
    const uintptr_t frameBytes = uintptr_t(frame.height()) * uintptr_t(m_bytesPerLine);
    if (before > start || frameBytes > UINTPTR_MAX - (start - before))
        throw std::bad_alloc();
    m_origin = reinterpret_cast<uchar*>(start - before);
    m_frame = QImage(m_origin, frame.width(), frame.height(), m_bytesPerLine, m_format);
    m_frame.setDotsPerMeterX(bitmapDotsPerMeter);
    m_frame.setDotsPerMeterY(bitmapDotsPerMeter);
}

uchar* FrameWindow::pixelAt(QPoint position) const
{
    return windowStart() + qsizetype(position.y() - m_window.top()) * m_bytesPerLine
        + qsizetype(position.x() - m_window.left()) * m_bytesPerPixel;
}

QImage FrameWindow::window() const
{
    if (m_frame.isNull() || m_window.isEmpty())
        return QImage();
    QImage shown(
        pixelAt(m_window.topLeft()), m_window.width(), m_window.height(), m_bytesPerLine, m_format);
    shown.setDotsPerMeterX(bitmapDotsPerMeter);
    shown.setDotsPerMeterY(bitmapDotsPerMeter);
    return shown;
}

void FrameWindow::clearWindow()
{
    if (m_frame.isNull())
        return;
    const size_t rowBytes = size_t(m_window.width()) * m_bytesPerPixel;
    // Goes row by row over the window's own width, since a line runs on into frame columns outside
    // the window. An empty window has its bottom above its top, so nothing is written.
    for (int y = m_window.top(); y <= m_window.bottom(); ++y)
        std::memset(pixelAt(QPoint(m_window.left(), y)), 0, rowBytes);
}

} // namespace mensorix
