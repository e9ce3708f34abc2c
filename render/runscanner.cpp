#include "render/runscanner.h"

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

} // namespace

bool scanRuns(
    const uchar* mask, qsizetype stride, QSize size, Coverage coverage, std::vector<MaskRun>& runs)
{
    return scan(mask, stride, size, coverage, runs);
}

bool scanRuns(
    const QRgb* mask, qsizetype stride, QSize size, Coverage coverage, std::vector<MaskRun>& runs)
{
    return scan(mask, stride, size, coverage, runs);
}

} // namespace mensorix
