#pragma once

#include <QRgb>
#include <QSize>
#include <QtGlobal>
#include <vector>

namespace mensorix {

// A row's stretch of covered pixels in a mask, from the mask's top-left corner.
struct MaskRun {
    int y;
    int x;
    int length;
    bool operator==(const MaskRun&) const = default;
};

// Whether a mask pixel counts as covered only when it is fully set.
enum class Coverage { AnySet, FullOnly };

// Appends the runs of set pixels of a mask, row by row from the top, left to
// right; stride counts pixels. With FullOnly, a pixel partly set makes the
// mask inexact: the scan stops there and returns false.
bool scanRuns(
    const uchar* mask, qsizetype stride, QSize size, Coverage coverage, std::vector<MaskRun>& runs);
bool scanRuns(
    const QRgb* mask, qsizetype stride, QSize size, Coverage coverage, std::vector<MaskRun>& runs);

} // namespace mensorix
