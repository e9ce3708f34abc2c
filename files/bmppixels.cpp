#include "files/bmppixels.h"

#include <QCoreApplication>
#include <QIODevice>
#include <algorithm>

namespace mensorix {

namespace {

constexpr quint32 kRle8 = 1;
constexpr quint32 kRle4 = 2;

QString indexProblem(int index, qint64 colors)
{
    return QCoreApplication::translate("ImageFile",
        "Ein Bildpunkt verweist auf die Farbe %1, die Farbpalette hat aber nur "
        "%2 Einträge.")
        .arg(index)
        .arg(colors);
}

QString overrunProblem()
{
    return QCoreApplication::translate(
        "ImageFile", "Die lauflängenkodierten Bilddaten reichen über den Bildrand hinaus.");
}

// The highest index among the first count pixels of a packed row.
int highestIndex(const uchar* row, qint64 count, int bitCount)
{
    int highest = 0;
    const int perByte = 8 / bitCount;
    const int mask = (1 << bitCount) - 1;
    for (qint64 x = 0; x < count; ++x) {
        // The leftmost pixel sits in the highest bits: with 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0.
        const int shift = 8 - bitCount * int(x % perByte + 1);
        highest = std::max(highest, (row[x / perByte] >> shift) & mask);
    }
    return highest;
}

} // namespace

bool needsPixelCheck(const PalettedBmp& bmp)
{
    if (bmp.width <= 0 || bmp.height <= 0)
        return false;
    if (bmp.compression == kRle8)
        return bmp.bitCount == 8;
    if (bmp.compression == kRle4)
        return bmp.bitCount == 4;
    const bool packed
        = bmp.bitCount == 1 || bmp.bitCount == 2 || bmp.bitCount == 4 || bmp.bitCount == 8;
    // A full palette covers every index the bits can express. With 8 bits, 256 colours need no
    // check, but 200 do, since 200 to 255 would point past the end.
    return bmp.compression == 0 && packed && bmp.colors < (qint64(1) << bmp.bitCount);
}

QString palettedPixelProblem(const PalettedBmp& bmp, QIODevice& pixels)
{
    if (bmp.compression == kRle8 || bmp.compression == kRle4)
        return runLengthProblem(bmp, pixels.readAll());

    // Rows are padded to four bytes: 10 pixels of 4 bits are 40 bits and take 8 bytes.
    const qint64 stride = (bmp.width * bmp.bitCount + 31) / 32 * 4;
    QByteArray row(stride, Qt::Uninitialized);
    for (qint64 y = 0; y < bmp.height; ++y) {
        const qint64 read = pixels.read(row.data(), stride);
        if (read <= 0)
            return {};
        // After a short read only pixels that arrived in full count, as the rest of the buffer is
        // not from this row: 3 bytes at 4 bits give 6 pixels. The limit to the width keeps padding
        // bits out.
        const qint64 complete = std::min(bmp.width, read * 8 / bmp.bitCount);
        const int highest
            = highestIndex(reinterpret_cast<const uchar*>(row.constData()), complete, bmp.bitCount);
        if (highest >= bmp.colors)
            return indexProblem(highest, bmp.colors);
    }
    return {};
}

QString runLengthProblem(const PalettedBmp& bmp, const QByteArray& data)
{
    const auto* d = reinterpret_cast<const uchar*>(data.constData());
    const qint64 size = data.size();
    const bool rle4 = bmp.compression == kRle4;
    // Pixel i of a run: RLE8 gives one index a byte; RLE4 two, high nibble first.
    const auto checkIndices = [&](const uchar* bytes, qint64 count) -> QString {
        for (qint64 i = 0; i < count; ++i) {
            const int index = rle4 ? (i % 2 ? bytes[i / 2] & 0x0F : bytes[i / 2] >> 4) : bytes[i];
            if (index >= bmp.colors)
                return indexProblem(index, bmp.colors);
        }
        return {};
    };

    // x may equal the width and y the height. Such a position lies just past the picture and is an
    // error only once a pixel is drawn there.
    qint64 x = 0, y = 0;
    qint64 i = 0;
    while (i + 1 < size) {
        const uchar count = d[i], code = d[i + 1];
        i += 2;
        if (count > 0) {
            // An encoded run: one byte repeated.
            if (y >= bmp.height || x + count > bmp.width)
                return overrunProblem();
            // An RLE4 run alternates the two nibbles, so checking two pixels covers any length:
            // 0x3A repeated five times gives 3, A, 3, A, 3. A run of one uses the high nibble
            // alone.
            const uchar pair[2] = { code, code };
            if (QString problem = checkIndices(pair, rle4 ? std::min<int>(count, 2) : 1);
                !problem.isEmpty())
                return problem;
            x += count;
            continue;
        }
        switch (code) {
        case 0: // end of line
            x = 0;
            ++y;
            break;
        case 1: // end of bitmap
            return {};
        case 2: // move right and up
            if (i + 1 >= size)
                return {};
            x += d[i];
            y += d[i + 1];
            i += 2;
            if (x > bmp.width || y > bmp.height)
                return overrunProblem();
            break;
        default: { // code pixels as they are, padded to a word
            const qint64 bytes = rle4 ? (code + 1) / 2 : code;
            if (y >= bmp.height || x + code > bmp.width)
                return overrunProblem();
            // Must come before the index check, which would otherwise read past the end of the
            // data.
            if (i + bytes > size)
                return {};
            if (QString problem = checkIndices(d + i, code); !problem.isEmpty())
                return problem;
            x += code;
            // Skips the padding too: 5 RLE4 pixels fill 3 bytes, and i moves on by 4.
            i += (bytes + 1) / 2 * 2;
        }
        }
    }
    return {};
}

} // namespace mensorix
