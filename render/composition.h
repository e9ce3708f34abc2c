#pragma once

#include "render/canvas.h"
#include "render/drawingcaches.h"
#include "render/drawngroups.h"
#include "render/framewindow.h"
#include "render/renderinputs.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace mensorix {

class MeasurementTable;
class NumberTexts;

// The scaled source under a region, kept for later passes over the same
// region at the same zoom.
struct RegionPlain {
    QImage image;
    QSize frameSize;
    QRect region;
    qint64 sourceKey = 0;
    qint64 key = 0;
};

struct DisplayBitmap {
    // The whole picture, where one is drawn whole (the reference renderer of
    // the tests).
    QImage image;
    CanvasState state;
    // The measurements as the last passes drew them.
    DrawnGroups drawn;
    // What drawing on this picture keeps from pass to pass.
    DrawingCaches caches;
    // The size of the whole display bitmap at the zoom of the last region pass.
    QSize size;
    // The region the last region pass drew, in a window onto the whole bitmap.
    FrameWindow window;
    // The plain picture of the last region: a redraw at the same place scales
    // nothing anew, and restorePlainRegion() shows it.
    std::vector<RegionPlain> regionPlains;
    // Off for a picture drawn region by region only once (a save): then no
    // plain copy of the region is kept, and restorePlainRegion finds none.
    bool keepsRegionPlain = true;
    // Off for a picture that must stay within little memory (a save): the
    // pool thread's own heap would add to it.
    bool paintsAnewOnPoolThread = true;
};

// A region pass: what the measured image drawn whole shows within the region,
// pixel for pixel, drawn into display.window without a bitmap of the whole size.
// The table is drawn as it stands (recompute it first). The region is cut to
// the picture. Errors while drawing (ConversionError, FloatingPointError)
// leave the window partly drawn: restorePlainRegion() then shows the plain
// picture.
void composeRegion(const QImage& source, DisplayBitmap& display, MeasurementTable& table,
    const NumberTexts& numbers, const RenderInputs& inputs, const QRect& region);
// Room for region passes at every zoom up to the display size given, so that
// a change of zoom moves no pass onto fresh memory, and the memory of regions
// up to the view's size written beforehand: the first pass at a large zoom
// then meets no fresh pages either. Without the address space for it, passes
// make room as they need it. The window is to be placed anew.
void reserveRegionPasses(DisplayBitmap& display, QSize largestSize, QSize viewSize) noexcept;
// False when no plain picture of the window's region is kept (none is kept
// for a save, or the pass failed before it was): the window is then undefined.
bool restorePlainRegion(DisplayBitmap& display);
// Only the scaled source, as a pass shows it before any measurement.
void composePlainRegion(
    const QImage& source, DisplayBitmap& display, int zoomPercent, const QRect& region);

// The scale bar in the lower right corner: the bar ending 50 pixels from the
// right and 30 from the bottom, a tick at each end and the label
// " " + barText + " " + unit + " " right of it, in the canvas's pen and font.
// A label too wide for the 45 pixels right of the bar moves left with the bar
// until it ends 4 pixels inside the edge. Other styles: render/scalebar.h.
void drawScaleBar(
    Canvas& canvas, QSize displaySize, int barPixels, const QString& barText, const QString& unit);

} // namespace mensorix
