#pragma once

#include <QImage>
#include <QRgb>
#include <vector>

namespace mensorix {

// Pixels that drawing changed, as spans in the order drawn: set to one
// colour, set to the colours listed, or inverted. None depends on what the
// pixels held, so the same spans do the same again on any picture of the
// same size.
struct PixelPatch {
    enum Kind : quint8 { Fill, Copy, Invert };
    struct Span {
        int y;
        int x;
        int length;
        Kind kind;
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
    // canvas binds it after its painter has begun (and detached it).
    void bind(QImage& image);

    // Spans of no length write and record nothing.
    void fill(int y, int x, int length, QRgb color);
    void invert(int y, int x, int length);
    void copy(int y, int x, const QRgb* colors, int length);
    // Spans beyond the picture (made on one of another size) are left out.
    void apply(const PixelPatch& patch);

private:
    // A copy's colours are appended to the recording's own.
    void record(PixelPatch::Span span, const QRgb* colors);
    QRgb* at(int y, int x) const
    {
        return reinterpret_cast<QRgb*>(m_bits + y * m_bytesPerLine) + x;
    }

    uchar* m_bits = nullptr;
    qsizetype m_bytesPerLine = 0;
    QSize m_size;
    PixelRecording* m_recording = nullptr;
};

} // namespace mensorix
