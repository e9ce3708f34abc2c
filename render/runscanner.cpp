/*
 * Turns a mask into runs of nonzero pixels, appended to the caller's vector. Byte masks with any
 * coverage take a scan that tests eight bytes at once; the rest go pixel by pixel through one
 * template. Only a FullOnly scan can fail, and the runs found before the partly set one then stay
 * in the vector.
 */
#include "render/runscanner.h"

#include <cstdint>
#include <cstring>

namespace mensorix {

namespace {

template <typename Pixel>
bool scan(
    const Pixel* mask, qsizetype stride, QSize size, Coverage coverage, std::vector<MaskRun>& runs)
{
    constexpr Pixel full = Pixel(~Pixel(0));
    const bool onlyFull = coverage == Coverage::FullOnly;
    const int width = size.width();
    for (int y = 0; y < size.height(); ++y) {
        const Pixel* row = mask + y * stride;
        for (int x = 0; x < width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            for (; x < width && row[x]; ++x) {
                if (onlyFull && row[x] != full)
                    return false;
            }
            runs.push_back({ y, start, x - start });
        }
    }
    return true;
}

std::uint64_t eightBytes(const uchar* bytes)
{
    std::uint64_t word;
    // x can stand at any byte, so the word is copied: reading through a cast pointer would need
    // alignment.
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

bool hasClearByte(std::uint64_t word)
{
    // Nonzero exactly when some byte is 0. Alone, 0x00 gives 0xff & 0xff & 0x80 = 0x80, while 0x80
    // gives 0x7f & 0x7f & 0x80 = 0.
    return ((word - 0x0101010101010101u) & ~word & 0x8080808080808080u) != 0;
}

// A polygon's mask is mostly long stretches of clear or set bytes: they are
// passed over eight at a time.
void scanAnySet(const uchar* mask, qsizetype stride, QSize size, std::vector<MaskRun>& runs)
{
    const int width = size.width();
    for (int y = 0; y < size.height(); ++y) {
        const uchar* row = mask + y * stride;
        for (int x = 0; x < width;) {
            // The bound keeps the eight-byte read inside the row; the byte loop handles the
            // remainder.
            while (x + 8 <= width && eightBytes(row + x) == 0)
                x += 8;
            while (x < width && !row[x])
                ++x;
            if (x == width)
                break;
            const int start = x;
            while (x + 8 <= width && !hasClearByte(eightBytes(row + x)))
                x += 8;
            while (x < width && row[x])
                ++x;
            runs.push_back({ y, start, x - start });
        }
    }
}

} // namespace

bool scanRuns(
    const uchar* mask, qsizetype stride, QSize size, Coverage coverage, std::vector<MaskRun>& runs)
{
    if (coverage == Coverage::AnySet) {
        scanAnySet(mask, stride, size, runs);
        return true;
    }
    return scan(mask, stride, size, coverage, runs);
}

bool scanRuns(
    const QRgb* mask, qsizetype stride, QSize size, Coverage coverage, std::vector<MaskRun>& runs)
{
    return scan(mask, stride, size, coverage, runs);
}

} // namespace mensorix
