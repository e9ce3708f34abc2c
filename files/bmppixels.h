#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace mensorix {

// What Qt's BMP reader would show without a word although the file is broken:
// palette indices past the palette's end (shown in whatever colour) and
// run-length data that runs past the picture's edge (cut off silently).
struct PalettedBmp {
    qint64 width = 0;
    qint64 height = 0; // rows, positive
    int bitCount = 0; // 1, 2, 4 or 8
    quint32 compression = 0; // 0 uncompressed, 1 RLE8, 2 RLE4
    qint64 colors = 0; // palette entries
};

// True when the pixel data of such a picture must be looked at: every RLE
// picture, and uncompressed ones of 1, 2, 4 or 8 bits whose palette has fewer
// than 2^bitCount entries. Other bit counts are the reader's to refuse.
bool needsPixelCheck(const PalettedBmp& bmp);

// Reads the pixel data from the device, which stands at its first byte, and
// returns the reason the picture must not be shown, or an empty text. Data that
// simply ends early is left to the reader.
QString palettedPixelProblem(const PalettedBmp& bmp, QIODevice& pixels);

// The same over run-length data already in memory.
QString runLengthProblem(const PalettedBmp& bmp, const QByteArray& data);

} // namespace mensorix
