#include "files/picturememory.h"

#include <algorithm>
#include <cstdint>
#include <new>

// Under AddressSanitizer pictures take the allocator's memory, which its checks
// cover, and mapped memory they would not.
#if defined(Q_OS_LINUX) && !defined(MENSORIX_ADDRESS_SANITIZER)
#include <sys/mman.h>
#define MENSORIX_MAPPED_PICTURES 1
#else
#include <cstdlib>
#endif

namespace mensorix {

namespace {

// Smaller pictures take ordinary memory: a huge page would mostly be empty.
constexpr std::size_t kLargeBytes = std::size_t(2) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Qt's own line length: rows of whole 32-bit words.
qsizetype bytesPerLineOf(QSize size, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    return ((qsizetype(size.width()) * depth + 31) >> 5) << 2;
}

} // namespace

// A run of memory for one picture at a time.
struct PictureBuffers::Block {
    uchar* data = nullptr;
    std::size_t bytes = 0;

    explicit Block(std::size_t wanted)
    {
#if defined(MENSORIX_MAPPED_PICTURES)
        // Whole huge pages on a huge page boundary: mapped with room to spare
        // and the ends cut off.
        bytes = (wanted + kHugePage - 1) & ~(kHugePage - 1);
        void* mapping = mmap(
            nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED)
            throw std::bad_alloc();
        auto* start = static_cast<uchar*>(mapping);
        const std::size_t lead
            = (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
        if (lead > 0)
            munmap(start, lead);
        if (kHugePage - lead > 0)
            munmap(start + lead + bytes, kHugePage - lead);
        data = start + lead;
#if defined(MADV_HUGEPAGE)
        // Only advice: where huge pages are off it changes nothing.
        madvise(data, bytes, MADV_HUGEPAGE);
#endif
#else
        bytes = wanted;
        data = static_cast<uchar*>(std::malloc(bytes));
        if (!data)
            throw std::bad_alloc();
#endif
    }
    ~Block()
    {
#if defined(MENSORIX_MAPPED_PICTURES)
        munmap(data, bytes);
#else
        std::free(data);
#endif
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
};

namespace {

using BlockPointer = std::shared_ptr<PictureBuffers::Block>;

// Each picture over a block holds the block until its last copy goes.
void releaseBlock(void* holder)
{
    delete static_cast<BlockPointer*>(holder);
}

QImage pictureOn(const BlockPointer& block, QSize size, QImage::Format format, qsizetype line)
{
    auto* holder = new BlockPointer(block);
    QImage picture(block->data, size.width(), size.height(), line, format, releaseBlock, holder);
    if (picture.isNull()) {
        delete holder;
        return QImage();
    }
    // A header over foreign memory starts as a default image does.
    const QImage plain(1, 1, format);
    picture.setDotsPerMeterX(plain.dotsPerMeterX());
    picture.setDotsPerMeterY(plain.dotsPerMeterY());
    return picture;
}

// The bytes of the picture, 0 when none is possible.
std::size_t pictureBytes(QSize size, QImage::Format format, qsizetype* line)
{
    if (size.isEmpty() || format == QImage::Format_Invalid || format == QImage::Format_Indexed8
        || format == QImage::Format_Mono || format == QImage::Format_MonoLSB)
        return 0;
    *line = bytesPerLineOf(size, format);
    if (*line <= 0 || size.height() > qsizetype(PTRDIFF_MAX) / *line)
        return 0;
    return std::size_t(*line) * std::size_t(size.height());
}

} // namespace

QImage allocatePicture(QSize size, QImage::Format format)
{
    qsizetype line = 0;
    const std::size_t bytes = pictureBytes(size, format, &line);
    if (bytes < kLargeBytes)
        return QImage(size, format);
    try {
        return pictureOn(std::make_shared<PictureBuffers::Block>(bytes), size, format, line);
    } catch (const std::bad_alloc&) {
        return QImage();
    }
}

PictureBuffers::PictureBuffers() = default;
PictureBuffers::~PictureBuffers() = default;

QImage PictureBuffers::take(QSize size, QImage::Format format)
{
    qsizetype line = 0;
    const std::size_t bytes = pictureBytes(size, format, &line);
    if (bytes < kLargeBytes)
        return QImage(size, format);
    // The smallest free block that holds the picture; the pool holds the only
    // reference to a free one, and only a take adds one.
    const std::lock_guard lock(m_mutex);
    BlockPointer* best = nullptr;
    for (BlockPointer& block : m_blocks) {
        if (block.use_count() == 1 && block->bytes >= bytes
            && (!best || block->bytes < (*best)->bytes))
            best = &block;
    }
    try {
        if (!best) {
            // A free block too small for it goes: a larger one replaces it.
            m_blocks.erase(std::remove_if(m_blocks.begin(), m_blocks.end(),
                               [](const BlockPointer& block) { return block.use_count() == 1; }),
                m_blocks.end());
            m_blocks.push_back(std::make_shared<Block>(bytes));
            best = &m_blocks.back();
        }
        return pictureOn(*best, size, format, line);
    } catch (const std::bad_alloc&) {
        return QImage();
    }
}

} // namespace mensorix
