#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <cstring>
#include <vector>

namespace mensorix {

// Pixels that drawing changed, as spans in the order drawn: set to one
// colour, set to the colours listed, or inverted. None depends on what the
// pixels held, so the same spans do the same again on any picture of the
// same size.
struct PixelPatch {
    enum Paint : quint8 { Fill, Copy, Invert };
    struct Span {
        int y;
        int x;
        int length;
        Paint paint;
        QRgb color; // of a fill
        int colorOffset; // into colors, of a copy
    };
    std::vector<Span> spans;
    std::vector<QRgb> colors;
};

// What the drawings of a stretch of work did to the pixels. Incomplete when
// one of them could not be expressed as spans.
struct PixelRecording {
    PixelPatch patch;
    bool complete = true;
};

// Sets spans of 32-bit pixels and, while a recording is set, records each
// span as it writes it: what goes through here is replayed exactly.
class SpanWriter {
public:
    void setRecording(PixelRecording* recording) { m_recording = recording; }
    // Something was drawn that spans do not express.
    void markIncomplete()
    {
        if (m_recording)
            m_recording->complete = false;
    }

    // Writes into the image's own buffer, which must not be shared then: a
    // canvas binds it after its painter has begun (and detached it). Spans
    // are cut to the clip, which lies within the image.
    void bind(QImage& image, const QRect& clip);
    void bind(QImage& image) { bind(image, image.rect()); }

    // Spans of no length write and record nothing. Inline: drawing writes
    // many short spans.
    void fill(int y, int x, int length, QRgb color)
    {
        if (!clip(y, x, length))
            return;
        QRgb* const pixels = at(y, x);
        std::fill(pixels, pixels + length, color);
        if (m_recording)
            record({ y, x, length, PixelPatch::Fill, color, 0 }, nullptr);
    }
    void invert(int y, int x, int length)
    {
        if (!clip(y, x, length))
            return;
        invertPixels(at(y, x), length);
        if (m_recording)
            record({ y, x, length, PixelPatch::Invert, 0, 0 }, nullptr);
    }
    void copy(int y, int x, const QRgb* colors, int length)
    {
        const int left = x;
        if (!clip(y, x, length))
            return;
        colors += x - left;
        std::memcpy(at(y, x), colors, size_t(length) * sizeof(QRgb));
        if (m_recording)
            record({ y, x, length, PixelPatch::Copy, 0, 0 }, colors);
    }
    // Spans beyond the picture (made on one of another size) are left out;
    // spans within it are cut to the clip.
    void apply(const PixelPatch& patch);

private:
    // Cuts the span to the clip; false when nothing of it is left. A cut
    // span leaves the recording incomplete: it would not do the same again
    // with another clip.
    bool clip(int y, int& x, int& length)
    {
        if (length <= 0)
            return false;
        const int right = std::min(x + length, m_clip.right() + 1);
        const int left = std::max(x, m_clip.left());
        const bool inside
            = y >= m_clip.top() && y <= m_clip.bottom() && left == x && right == x + length;
        if (!inside)
            markIncomplete();
        if (y < m_clip.top() || y > m_clip.bottom())
            return false;
        x = left;
        length = right - left;
        return length > 0;
    }
    static void invertPixels(QRgb* pixels, int length)
    {
        for (int i = 0; i < length; ++i)
            pixels[i] ^= 0x00ffffffu;
    }
    // A copy's colours are appended to the recording's own.
    void record(PixelPatch::Span span, const QRgb* colors);
    QRgb* at(int y, int x) const
    {
        return reinterpret_cast<QRgb*>(m_bits + y * m_bytesPerLine) + x;
    }

    uchar* m_bits = nullptr;
    qsizetype m_bytesPerLine = 0;
    QSize m_size;
    QRect m_clip;
    PixelRecording* m_recording = nullptr;
};

} // namespace mensorix
