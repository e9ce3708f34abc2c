#include "render/spanwriter.h"

#include <algorithm>
#include <cstring>

namespace mensorix {

void SpanWriter::bind(QImage& image, const QRect& clip)
{
    m_bits = image.bits();
    m_bytesPerLine = image.bytesPerLine();
    m_size = image.size();
    m_clip = clip.intersected(image.rect());
}

void SpanWriter::apply(const PixelPatch& patch)
{
    // Many spans on every redraw: the picture's geometry is kept in locals,
    // which writing pixels cannot change.
    uchar* const bits = m_bits;
    const qsizetype bytesPerLine = m_bytesPerLine;
    const int width = m_size.width();
    const int height = m_size.height();
    const bool recording = m_recording;
    for (PixelPatch::Span span : patch.spans) {
        if (span.y < 0 || span.y >= height || span.x < 0 || span.length <= 0
            || span.length > width - span.x)
            continue;
        const int left = span.x;
        if (!clip(span.y, span.x, span.length))
            continue;
        QRgb* const pixels = reinterpret_cast<QRgb*>(bits + span.y * bytesPerLine) + span.x;
        const QRgb* colors = nullptr;
        switch (span.paint) {
        case PixelPatch::Fill:
            std::fill(pixels, pixels + span.length, span.color);
            break;
        case PixelPatch::Copy:
            colors = patch.colors.data() + span.colorOffset + (span.x - left);
            std::memcpy(pixels, colors, size_t(span.length) * sizeof(QRgb));
            break;
        case PixelPatch::Invert:
            invertPixels(pixels, span.length);
            break;
        }
        if (recording)
            record(span, colors);
    }
}

void SpanWriter::record(PixelPatch::Span span, const QRgb* colors)
{
    PixelPatch& patch = m_recording->patch;
    if (span.paint == PixelPatch::Copy) {
        span.colorOffset = int(patch.colors.size());
        patch.colors.insert(patch.colors.end(), colors, colors + span.length);
    }
    patch.spans.push_back(span);
}

} // namespace mensorix
