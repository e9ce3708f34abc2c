#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace mensorix {

// Memory for pictures of many megabytes. Fresh memory costs a page fault for
// every page first written, and a 24 MP picture spans 23 000 ordinary pages;
// where the system allows it (Linux with transparent huge pages "madvise" or
// "always"), such memory is aligned and marked so that the kernel backs it
// with huge pages, 2 MiB each. Elsewhere it is ordinary memory.

// An image of the size and format with Qt's own bytesPerLine, its pixels
// undefined; large ones on such memory. Null when there is no memory for it.
QImage allocatePicture(QSize size, QImage::Format format);

// Memory that one worker reuses from one picture to the next: a picture taken
// here goes back to the pool when its last QImage goes, and the next take of a
// picture that fits in it (same or fewer bytes) gets that memory again instead
// of fresh pages. Memory still shown or held elsewhere is never handed out
// twice. Safe to take from several threads; the pictures it hands out may
// live and go anywhere, also after the pool.
class PictureBuffers {
public:
    PictureBuffers();
    ~PictureBuffers();
    PictureBuffers(const PictureBuffers&) = delete;
    PictureBuffers& operator=(const PictureBuffers&) = delete;

    // As allocatePicture, on memory of a picture gone when one fits.
    QImage take(QSize size, QImage::Format format);
    // The blocks kept for reuse, free or in use.
    std::size_t blockCount() const
    {
        const std::lock_guard lock(m_mutex);
        return m_blocks.size();
    }

    struct Block;

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Block>> m_blocks;
};

} // namespace mensorix
