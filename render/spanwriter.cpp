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

namespace {

void fillPixels(QRgb* pixels, int length, QRgb color)
{
    std::fill(pixels, pixels + length, color);
}

void invertPixels(QRgb* pixels, int length)
{
    for (int i = 0; i < length; ++i)
        pixels[i] ^= 0x00ffffffu;
}

void copyPixels(QRgb* pixels, const QRgb* colors, int length)
{
    std::memcpy(pixels, colors, size_t(length) * sizeof(QRgb));
}

} // namespace

void SpanWriter::fill(int y, int x, int length, QRgb color)
{
    if (length <= 0)
        return;
    fillPixels(at(y, x), length, color);
    if (m_recording)
        record({ y, x, length, PixelPatch::Fill, color, 0 }, nullptr);
}

void SpanWriter::invert(int y, int x, int length)
{
    if (length <= 0)
        return;
    invertPixels(at(y, x), length);
    if (m_recording)
        record({ y, x, length, PixelPatch::Invert, 0, 0 }, nullptr);
}

void SpanWriter::copy(int y, int x, const QRgb* colors, int length)
{
    if (length <= 0)
        return;
    copyPixels(at(y, x), colors, length);
    if (m_recording)
        record({ y, x, length, PixelPatch::Copy, 0, 0 }, colors);
}

void SpanWriter::apply(const PixelPatch& patch)
{
    // Many spans each pass: written here in one loop.
    for (const PixelPatch::Span& span : patch.spans) {
        if (span.y < 0 || span.y >= m_size.height() || span.x < 0 || span.length <= 0
            || span.length > m_size.width() - span.x)
            continue;
        QRgb* const pixels = at(span.y, span.x);
        const QRgb* colors = nullptr;
        switch (span.kind) {
        case PixelPatch::Fill:
            fillPixels(pixels, span.length, span.color);
            break;
        case PixelPatch::Copy:
            colors = patch.colors.data() + span.colorOffset;
            copyPixels(pixels, colors, span.length);
            break;
        case PixelPatch::Invert:
            invertPixels(pixels, span.length);
            break;
        }
        if (m_recording)
            record(span, colors);
    }
}

void SpanWriter::record(PixelPatch::Span span, const QRgb* colors)
{
    PixelPatch& patch = m_recording->patch;
    if (span.kind == PixelPatch::Copy) {
        span.colorOffset = int(patch.colors.size());
        patch.colors.insert(patch.colors.end(), colors, colors + span.length);
    }
    patch.spans.push_back(span);
}

} // namespace mensorix
