#include "session/zoomview.h"

#include "model/arithmetic.h"
#include "render/renderinputs.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace mensorix {

namespace {
int fittingZoom(int available, int sourceExtent)
{
    // Guards the division below; an empty source gets the largest zoom.
    if (sourceExtent <= 0)
        return kMaximumZoom;
    // The product in integers, the division in floating point.
    const qint64 product = qint64(available) * 100;
    // A tab 800 wide leaves 790; for a source of 1000 that gives 79000 / 1000 = 79 %.
    return clampZoom(int(roundHalfEven(double(product) / sourceExtent)));
}
} // namespace

int clampZoom(int percent)
{
    return std::clamp(percent, kMinimumZoom, kMaximumZoom);
}

int pageWidthZoom(int tabWidth, int sourceWidth)
{
    return fittingZoom(tabWidth - 10, sourceWidth);
}

int pageHeightZoom(int tabHeight, int sourceHeight)
{
    return fittingZoom(tabHeight - 10, sourceHeight);
}

int pageFitZoom(QSize tabSize, QSize sourceSize)
{
    const int widthFit = pageWidthZoom(tabSize.width(), sourceSize.width());
    // Tab 810 x 610, source 800 x 1200: the width fit is 100 %, 1200 exceeds 600, so the height
    // fit of 50 % is taken.
    if (tabSize.height() - 10 < displaySize(sourceSize, widthFit).height())
        return pageHeightZoom(tabSize.height(), sourceSize.height());
    return widthFit;
}

bool needsPageWidthView(QSize displaySize, QSize scrollerSize)
{
    return displaySize.width() > scrollerSize.width() - 20
        || displaySize.height() > scrollerSize.height() - 20;
}

int wheelZoomStep(int percent, bool in)
{
    // Must stay ascending, as both loops return the first match: from 110 the wheel goes to 125 or
    // 100.
    static constexpr int kSteps[]
        = { 1, 2, 3, 5, 8, 10, 15, 20, 25, 33, 50, 67, 75, 100, 125, 150, 200, 250, 300, 400, 500 };
    if (in) {
        for (int step : kSteps)
            if (step > percent)
                return step;
        return kMaximumZoom;
    }
    for (auto step = std::rbegin(kSteps); step != std::rend(kSteps); ++step)
        if (*step < percent)
            return *step;
    return kMinimumZoom;
}

int scrollKeepingPoint(int pointer, int scroll, int oldPercent, int newPercent)
{
    // oldPercent must not be 0. Pointer 100, scroll 200, zoom 100 to 200: 3 * 200 - 100 scrolls to
    // 500.
    const double picturePoint = double(pointer + scroll) / oldPercent;
    return int(std::lround(picturePoint * newPercent)) - pointer;
}

QPoint picturePixelAt(QPoint display, QSize source, QSize shown)
{
    if (source.isEmpty() || shown.isEmpty())
        return display;
    return QPoint(int(std::floor((display.x() + 0.5) * source.width() / shown.width())),
        int(std::floor((display.y() + 0.5) * source.height() / shown.height())));
}

} // namespace mensorix
