#include "render/spanwriter.h"

#include <algorithm>
#include <cstring>

namespace mensorix {

void SpanWriter::bind(QImage& image)
{
    m_bits = image.bits();
    m_bytesPerLine = image.bytesPerLine();
    m_size = image.size();
}

void SpanWriter::fill(int y, int x, int length, QRgb color)
{
    if (length <= 0)
        return;
    QRgb* const pixels = at(y, x);
    std::fill(pixels, pixels + length, color);
    if (m_recording)
        m_recording->patch.spans.push_back({ y, x, length, PixelPatch::Fill, color, 0 });
}

void SpanWriter::invert(int y, int x, int length)
{
    if (length <= 0)
        return;
    QRgb* const pixels = at(y, x);
    for (int i = 0; i < length; ++i)
        pixels[i] ^= 0x00ffffffu;
    if (m_recording)
        m_recording->patch.spans.push_back({ y, x, length, PixelPatch::Invert, 0, 0 });
}

void SpanWriter::copy(int y, int x, const QRgb* colors, int length)
{
    if (length <= 0)
        return;
    std::memcpy(at(y, x), colors, size_t(length) * sizeof(QRgb));
    if (m_recording) {
        PixelPatch& patch = m_recording->patch;
        patch.spans.push_back({ y, x, length, PixelPatch::Copy, 0, int(patch.colors.size()) });
        patch.colors.insert(patch.colors.end(), colors, colors + length);
    }
}

void SpanWriter::apply(const PixelPatch& patch)
{
    for (const PixelPatch::Span& span : patch.spans) {
        if (span.y < 0 || span.y >= m_size.height() || span.x < 0 || span.length <= 0
            || span.length > m_size.width() - span.x)
            continue;
        switch (span.kind) {
        case PixelPatch::Fill:
            fill(span.y, span.x, span.length, span.color);
            break;
        case PixelPatch::Copy:
            copy(span.y, span.x, patch.colors.data() + span.colorOffset, span.length);
            break;
        case PixelPatch::Invert:
            invert(span.y, span.x, span.length);
            break;
        }
    }
}

} // namespace mensorix
