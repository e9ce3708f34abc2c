#pragma once

#include <QPoint>
#include <QSize>

namespace mensorix {

constexpr int kMinimumZoom = 1;
constexpr int kMaximumZoom = 500;

int clampZoom(int percent);

// Zoom that fits the source's width into a tab of the given width with a
// 10-pixel margin, held to the slider's range.
int pageWidthZoom(int tabWidth, int sourceWidth);
// The same for the height, used when the width fit leaves the image too tall.
int pageHeightZoom(int tabHeight, int sourceHeight);

// The page view's zoom for a source on a tab: the width fit, or the height fit
// when the width fit leaves the image taller than the tab less 10 pixels.
int pageFitZoom(QSize tabSize, QSize sourceSize);

// A freshly opened image is fitted when it does not fit the scroll box at
// 100 % with 20 pixels to spare.
bool needsPageWidthView(QSize displaySize, QSize scrollerSize);

// The next zoom of the wheel's steps above (in) or below the given one,
// held to the slider's range.
int wheelZoomStep(int percent, bool in);

// The scroll position that keeps a point of the picture under the pointer
// when the zoom changes: pointer is the pointer's place in the visible
// area, scroll the scroll position before.
int scrollKeepingPoint(int pointer, int scroll, int oldPercent, int newPercent);

// The picture's own pixel under a display position, as the nearest-neighbour
// scaling of a picture of size source to size shown picks it, whatever the
// zoom; the position itself while either size is empty.
QPoint picturePixelAt(QPoint display, QSize source, QSize shown);

} // namespace mensorix
