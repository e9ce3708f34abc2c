#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace mensorix {

// A picture of any size of which only a window is held in memory. Drawing
// addresses the whole picture by its own coordinates and meets its real
// edges (a painter cuts a line off where the picture ends, not where the
// window does), but it must stay within the window: only the window's rows
// have address space, so that a picture zoomed to many gigabytes costs what
// its window costs. The window's memory is reused from one placing to the
// next, so a scroll step costs no fresh pages.
class FrameWindow {
public:
    FrameWindow()
        : FrameWindow(QImage::Format_RGB32)
    {
    }
    explicit FrameWindow(QImage::Format format);
    ~FrameWindow();
    FrameWindow(FrameWindow&& other) noexcept;
    FrameWindow& operator=(FrameWindow&& other) noexcept;

    // The window is cut to the frame. Its pixels are undefined afterwards.
    // Throws std::bad_alloc when the address space cannot be reserved.
    void place(QSize frame, const QRect& window);
    // Room for frames up to the size given: placing one of them then keeps
    // the window on the pages already in use, whatever the frame's size.
    // When room has to be made, the window is gone: place it anew. Throws
    // std::bad_alloc as place() does, changing nothing then.
    void reserve(QSize largestFrame);
    // Room for windows up to the size given, and the memory they use written,
    // wherever they are placed, so that no later pass meets fresh pages there.
    // After room was made by reserve() or place(); the window is to be placed
    // anew, its pixels undefined. Throws std::bad_alloc as reserve() does.
    void prepareWindow(QSize largestWindow);
    bool isPlaced() const { return !m_frame.isNull(); }
    QSize frameSize() const { return m_frame.size(); }
    const QRect& windowRect() const { return m_window; }
    // The frame-sized picture to draw on. Never copy it or convert it: that
    // would touch the whole frame.
    QImage& frame() { return m_frame; }
    // The window's pixels, sharing the memory and writable: valid until the
    // next place().
    QImage window() const;
    // Sets every pixel of the window to 0.
    void clearWindow();

private:
    void release();
    // False when the mapping already has room for the frame's lines and
    // the window's rows.
    bool grow(QSize frame, int windowRows);
    uchar* pixelAt(QPoint position) const;
    // Where the top-left pixel of every window lands.
    uchar* windowStart() const;

    QImage::Format m_format;
    int m_bytesPerPixel;
    uchar* m_mapping = nullptr;
    // Where pixel (0, 0) of the frame would be.
    uchar* m_origin = nullptr;
    size_t m_mappingBytes = 0;
    qsizetype m_bytesPerLine = 0;
    int m_rows = 0; // window rows the mapping has room for
    QSize m_prepared; // the window size whose memory was written
    QImage m_frame;
    QRect m_window;
};

} // namespace mensorix
