#include "render/composition.h"

#include "model/arithmetic.h"
#include "model/errors.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/kinddrawing.h"
#include "render/poolthreadpainting.h"
#include "render/scalebar.h"

#include <QRect>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace mensorix {

namespace {

// Three zooms: going back and forth between two, and one more.
constexpr std::size_t kKeptRegionPlains = 3;

// Fresh memory is slower to touch than the scaling and copying of a pass, so
// a bitmap of the last pass is reused when nobody else holds it any more.
QImage& reusableBitmap(QImage& image, QSize size)
{
    if (image.size() != size || image.format() != QImage::Format_RGB32 || !image.isDetached())
        image = createBitmap(size);
    // A zoom too large for the memory must fail here, before anything is
    // handed over: the shown picture stays and a smaller zoom still works.
    if (image.isNull() && !size.isEmpty())
        throw std::bad_alloc();
    return image;
}

// Draws the measurement group of the row, or applies its recorded pixels when an
// earlier pass drew it from the same start state and cells; the points it
// placed are in context.placed after, and its reach is added to the canvas's.
void drawGroup(Canvas& canvas, const KindDrawingContext& context, int firstRow, DrawnGroups& drawn,
    TableReads& reads)
{
    *context.placed = PlacedPoints {};
    if (const DrawnGroups::Group* group = drawn.find(firstRow, canvas.state(), reads)) {
        canvas.apply(group->patch);
        canvas.restoreState(group->end);
        canvas.addReach(group->reach);
        *context.placed = group->placed;
        return;
    }
    DrawnGroups::Group group;
    group.start = canvas.state();
    PixelRecording& recording = drawn.freshRecording();
    {
        // Also when the drawing throws: a failed group is not kept.
        struct Noting {
            TableReads& reads;
            Canvas& canvas;
            ~Noting()
            {
                reads.setNotes(nullptr);
                canvas.setRecording(nullptr);
            }
        } noting { reads, canvas };
        reads.setNotes(&group.reads);
        canvas.setRecording(&recording);
        drawMeasurementGroup(canvas, context, firstRow);
    }
    if (!recording.complete)
        return;
    group.patch = recording.patch; // a copy just large enough
    group.end = canvas.state();
    group.reach = canvas.takeReach();
    group.placed = *context.placed;
    canvas.addReach(group.reach);
    drawn.keep(firstRow, std::move(group));
}

// A pass at a zoom not drawn before, foreseen from another zoom's; none
// while the table has no scale to the display.
const GroupLayouts::WholePass* foreseenPass(GroupLayouts& layouts, const CanvasState& start,
    const QColor& measurementColor, const TableToDisplay& toDisplay)
{
    double ratio = 0;
    try {
        ratio = toDisplay.ratio();
    } catch (const FloatingPointError&) {
        return nullptr;
    }
    return layouts.foreseePass(start, measurementColor, ratio);
}

// The plain picture kept of the region at that zoom (there is one place per
// zoom), or the end.
std::vector<RegionPlain>::iterator keptPlain(
    std::vector<RegionPlain>& kept, const QRect& region, QSize frameSize)
{
    return std::find_if(kept.begin(), kept.end(), [&](const RegionPlain& plain) {
        return plain.region == region && plain.frameSize == frameSize
            && plain.image.size() == region.size();
    });
}

// Both of the same size and 32-bit format.
void copyPixels(const QImage& from, QImage& to)
{
    copyPart(from, from.rect(), to, QPoint(0, 0));
}

// A pass whose measurements are known: only those that reach into the region
// are drawn; the others just hand on their drawing state.
void drawKnownPass(Canvas& canvas, DisplayBitmap& display, const QRect& region,
    const GroupLayouts::WholePass& whole, const KindDrawingContext& context, TableReads& reads)
{
    for (const auto& [row, placed] : whole.groups) {
        if (!placed->reach.intersects(region))
            continue;
        canvas.restoreState(placed->start);
        // A drawing kept now reaches only as far as its own.
        canvas.takeReach();
        drawGroup(canvas, context, row, display.drawn, reads);
        if (placed->foreseen) {
            const Reach reach = canvas.takeReach();
            display.layouts.refine(
                row, reach.shown, GroupLayouts::extentOf(reach, *context.placed));
        }
    }
    canvas.restoreState(whole.end);
}

// A pass over every measurement, which learns where each one reaches.
void drawWholePass(Canvas& canvas, DisplayBitmap& display, const QRect& region,
    MeasurementTable& table, const RenderInputs& inputs, const KindDrawingContext& context,
    TableReads& reads)
{
    const CanvasState passStart = canvas.state();
    std::vector<int> firstRows;
    const QColor red(255, 0, 0);
    for (int row = 1; row < table.rows(); ++row) {
        const QString kind = table.cell(Kind, row);
        canvas.setFontColor(inputs.measurementColor);
        canvas.setPenColor(kind == kindReference ? red : inputs.measurementColor);
        // Rows that go on a group draw nothing of their own.
        if (kind.isEmpty())
            continue;
        canvas.moveTo(0, 0);
        firstRows.push_back(row);
        const GroupLayouts::Placed* placed = display.layouts.find(row, canvas.state());
        if (placed && !placed->reach.intersects(region)) {
            canvas.restoreState(placed->end);
            continue;
        }
        GroupLayouts::Placed drawn { canvas.state(), {}, {}, {} };
        canvas.takeReach();
        drawGroup(canvas, context, row, display.drawn, reads);
        drawn.end = canvas.state();
        const Reach reach = canvas.takeReach();
        drawn.reach = reach.shown;
        drawn.extent = GroupLayouts::extentOf(reach, *context.placed);
        display.layouts.keep(row, std::move(drawn));
    }
    canvas.moveTo(0, 0);
    display.layouts.completePass(passStart, inputs.measurementColor, canvas.state(), firstRows);
}

// The scale bar and every measurement of the table, on top of the picture of
// the source; false when the table holds no measurement rows.
bool drawTable(Canvas& canvas, DisplayBitmap& display, const QRect& region, MeasurementTable& table,
    const NumberTexts& numbers, const RenderInputs& inputs, const QImage& source)
{
    const QSize size = canvas.size();
    const TableToDisplay toDisplay(size.width(), inputs.referenceWidth);
    canvas.setBrushSolid(inputs.whiteLabelBackground);
    canvas.setPenInvert(false);
    canvas.setPenWidth(inputs.lineWidth);

    if (inputs.scaleBarText != QLatin1String("0") && !table.cell(Y2, 1).isEmpty()) {
        // Typed with a point or a comma; shown with the user's separator.
        const double units = numbers.toTypedReal(inputs.scaleBarText);
        const double pixelReference = numbers.toReal(table.cell(Distance, 1));
        const double realLength = numbers.toReal(table.cell(RealLength, 1));
        drawScaleBar(canvas, size,
            scaleBarPixels(toDisplay.ratio(), units, realLength, pixelReference),
            numbers.withOwnSeparator(inputs.scaleBarText), inputs.unit, inputs.scaleBarStyle,
            source);
    }
    if (table.rows() < 3)
        return false;

    const KindDrawingOptions options { inputs.unit, inputs.showReference, inputs.lineWidth,
        inputs.whiteLabelBackground, inputs.textLabelFont, inputs.textLabelColor,
        inputs.defaultLabelFont, inputs.defaultLabelColor };
    TableReads reads(table);
    PlacedPoints points;
    const KindDrawingContext context { reads, numbers, toDisplay, options, &points };
    // Recorded drawings are cut to no region: they serve any region after.
    const DrawnGroups::Pass pass { size, inputs.referenceWidth, numbers.decimalSeparator(),
        options };
    const bool drawnBefore = display.drawn.beginPass(pass);
    display.layouts.beginPass(pass, table.revision());
    // Every measurement's drawing starts with a move of its own. Started from
    // one pen position, its drawing states are the same at every zoom.
    canvas.moveTo(0, 0);
    // Known from an earlier pass at this zoom, or foreseen from one at
    // another, or else learnt now.
    const GroupLayouts::WholePass* known
        = display.layouts.wholePass(canvas.state(), inputs.measurementColor);
    const auto drawMeasurements = [&] {
        const GroupLayouts::WholePass* whole = known
            ? known
            : foreseenPass(display.layouts, canvas.state(), inputs.measurementColor, toDisplay);
        if (whole)
            drawKnownPass(canvas, display, region, *whole, context, reads);
        else
            drawWholePass(canvas, display, region, table, inputs, context, reads);
    };
    // A pass like an earlier one mostly applies the pixels its drawings left;
    // one never drawn before (a new zoom) draws every measurement in view
    // anew, through Qt's painter.
    if (drawnBefore || !display.paintsAnewOnPoolThread)
        drawMeasurements();
    else
        paintOnPoolThread(drawMeasurements);
    return true;
}

int zoomed(int length, int zoomPercent)
{
    return int(roundHalfEven(double(qint64(length) * zoomPercent) / 100));
}

} // namespace

QSize displaySize(QSize source, int zoomPercent)
{
    return QSize(zoomed(source.width(), zoomPercent), zoomed(source.height(), zoomPercent));
}

void drawScaleBar(
    Canvas& canvas, QSize displaySize, int barPixels, const QString& barText, const QString& unit)
{
    const QString label = QLatin1Char(' ') + barText + QLatin1Char(' ') + unit + QLatin1Char(' ');
    // A label that would reach past the right edge takes the bar with it to
    // the left, so that it ends 4 pixels inside; one that fits stays put.
    const int labelLeft = displaySize.width() - 45;
    const int labelWidth = canvas.textExtent(label).width();
    const int shift = labelLeft + labelWidth > displaySize.width()
        ? labelLeft + labelWidth - (displaySize.width() - 4)
        : 0;
    const int right = displaySize.width() - 50 - shift;
    const int left = right - barPixels;
    const int bottom = displaySize.height();
    canvas.moveTo(right, bottom - 30);
    canvas.lineTo(left, bottom - 30);
    canvas.moveTo(right, bottom - 25);
    canvas.lineTo(right, bottom - 35);
    canvas.moveTo(left, bottom - 25);
    canvas.lineTo(left, bottom - 35);
    canvas.textOut(labelLeft - shift, bottom - 35, label);
}

void composeMeasuredImage(const QImage& source, DisplayBitmap& display, MeasurementTable& table,
    const NumberTexts& numbers, const RenderInputs& inputs,
    const std::function<void(const QImage&)>& handOver)
{
    if (source.isNull())
        return;
    table.recompute(numbers);

    const QSize size = displaySize(source.size(), inputs.zoomPercent);
    // Both keys change with any write to their image.
    const bool plainIsCurrent = display.plain.size() == size
        && display.plainSourceKey == source.cacheKey()
        && display.plainKey == display.plain.cacheKey();
    if (size == source.size() && source.format() == QImage::Format_RGB32) {
        display.plain = source;
    } else if (!plainIsCurrent) {
        {
            Canvas canvas(reusableBitmap(display.plain, size), display.state, &display.caches);
            canvas.stretchDraw(QRect(QPoint(0, 0), size), source);
        }
        display.plainSourceKey = source.cacheKey();
        display.plainKey = display.plain.cacheKey();
    }
    // The control now drops the picture of the last pass, which frees the
    // display bitmap's memory for reuse.
    handOver(display.plain);

    const bool drawsScaleBar
        = inputs.scaleBarText != QLatin1String("0") && !table.cell(Y2, 1).isEmpty();
    const bool drawsMeasurements = table.rows() >= 3;
    if (drawsScaleBar || drawsMeasurements) {
        QImage& image = reusableBitmap(display.image, size);
        if (!image.isNull())
            std::memcpy(image.bits(), display.plain.constBits(), size_t(image.sizeInBytes()));
    } else {
        display.image = display.plain;
    }

    {
        Canvas canvas(display.image, display.state, &display.caches);
        if (!drawTable(canvas, display, QRect(QPoint(0, 0), size), table, numbers, inputs, source))
            return;
    }
    // The canvas is closed: the shown copy cannot see later drawing.
    handOver(display.image);
}

void composePlainRegion(
    const QImage& source, DisplayBitmap& display, int zoomPercent, const QRect& visible)
{
    if (source.isNull())
        return;
    const QSize size = displaySize(source.size(), zoomPercent);
    display.size = size;
    display.window.place(size, visible);
    const QRect region = display.window.windowRect();
    if (region.isEmpty())
        return;

    std::vector<RegionPlain>& kept = display.regionPlains;
    if (const auto found = keptPlain(kept, region, size); found != kept.end()
        && found->sourceKey == source.cacheKey() && found->key == found->image.cacheKey()) {
        std::rotate(kept.begin(), found, found + 1);
        QImage shown = display.window.window();
        copyPixels(kept.front().image, shown);
        return;
    }
    {
        Canvas canvas(display.window.frame(), display.state, &display.caches);
        canvas.setClip(region);
        canvas.stretchDraw(QRect(QPoint(0, 0), size), source);
    }
    if (!display.keepsRegionPlain) {
        kept.clear();
        return;
    }
    // One place per zoom: a scroll replaces the place kept at its zoom, else
    // the zoom drawn least recently gives its memory to the newest.
    auto slot = std::find_if(kept.begin(), kept.end(),
        [&](const RegionPlain& plain) { return plain.frameSize == size; });
    if (slot == kept.end()) {
        if (kept.size() < kKeptRegionPlains)
            kept.emplace_back();
        slot = kept.end() - 1;
    }
    std::rotate(kept.begin(), slot, slot + 1);
    RegionPlain& plain = kept.front();
    plain.frameSize = QSize();
    plain.region = QRect();
    QImage& image = reusableBitmap(plain.image, region.size());
    copyPixels(display.window.window(), image);
    plain.frameSize = size;
    plain.region = region;
    plain.sourceKey = source.cacheKey();
    plain.key = image.cacheKey();
}

void composeRegion(const QImage& source, DisplayBitmap& display, MeasurementTable& table,
    const NumberTexts& numbers, const RenderInputs& inputs, const QRect& visible)
{
    if (source.isNull())
        return;
    composePlainRegion(source, display, inputs.zoomPercent, visible);
    // Also with nothing in view: a table that cannot be drawn shows its error.
    Canvas canvas(display.window.frame(), display.state, &display.caches);
    canvas.setClip(display.window.windowRect());
    drawTable(canvas, display, display.window.windowRect(), table, numbers, inputs, source);
}

void reserveRegionPasses(DisplayBitmap& display, QSize largestSize, QSize viewSize) noexcept
{
    try {
        display.window.reserve(largestSize);
        display.window.prepareWindow(viewSize);
        display.caches.masks.reserve(largestSize, viewSize);
    } catch (const std::bad_alloc&) {
    }
}

bool restorePlainRegion(DisplayBitmap& display)
{
    QImage shown = display.window.window();
    // A pass that failed before its plain picture was kept must not show
    // the plain picture of another place.
    const auto kept
        = keptPlain(display.regionPlains, display.window.windowRect(), display.window.frameSize());
    if (shown.isNull() || kept == display.regionPlains.end() || kept->image.size() != shown.size())
        return false;
    copyPixels(kept->image, shown);
    return true;
}

} // namespace mensorix
