#include "render/composition.h"

#include "model/arithmetic.h"
#include "model/errors.h"
#include "model/kinds/kindtype.h"
#include "model/measurementkind.h"
#include "model/measurementtable.h"
#include "model/numbertext.h"
#include "render/kinddrawing.h"
#include "render/poolthreadpainting.h"
#include "render/scalebar.h"

#include <QRect>
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

namespace mensorix {

namespace {

// The last region only: a redraw at the same place scales nothing anew, and a
// failed pass shows it. Keeping the regions of earlier zooms too saved no
// target anything (docs/rendering.md).
constexpr std::size_t kKeptRegionPlains = 1;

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

// Draws the measurement, or applies its recorded pixels when an earlier pass
// drew the same measurement from the same start state.
void drawGroup(Canvas& canvas, const KindDrawingContext& context, const Measurement& measurement,
    DrawnGroups& drawn)
{
    if (const DrawnGroups::Group* group = drawn.find(measurement)) {
        canvas.apply(group->patch);
        canvas.restoreState(group->end);
        return;
    }
    DrawnGroups::Group group;
    PixelRecording& recording = drawn.freshRecording();
    {
        // Also when the drawing throws: a failed group is not kept.
        struct Recording {
            Canvas& canvas;
            ~Recording() { canvas.setRecording(nullptr); }
        } stop { canvas };
        canvas.setRecording(&recording);
        drawMeasurement(canvas, context, measurement);
    }
    if (!recording.complete)
        return;
    group.patch = recording.patch; // a copy just large enough
    group.end = canvas.state();
    drawn.keep(measurement, std::move(group));
}

// Whether any pixel the measurement draws may lie in the region: its table
// bounds on the display, widened by what keeps its pixel size. True for one
// whose bounds cannot be mapped: drawing it fails as it should.
template <typename Margin>
bool reaches(const Measurement& measurement, const QRect& region, const TableToDisplay& toDisplay,
    const Margin& margin)
{
    if (!measurement.readable)
        return true;
    if (!measurement.placed)
        return false;
    qint64 left = 0;
    qint64 right = 0;
    qint64 top = 0;
    qint64 bottom = 0;
    try {
        left = toDisplay.map(measurement.bounds.left);
        right = toDisplay.map(measurement.bounds.right);
        top = toDisplay.map(measurement.bounds.top);
        bottom = toDisplay.map(measurement.bounds.bottom);
    } catch (const FloatingPointError&) {
        return true;
    }
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const auto overlaps = [&](qint64 by) {
        return left - by <= region.right() && right + by >= region.left()
            && top - by <= region.bottom() && bottom + by >= region.top();
    };
    return overlaps(0) || overlaps(margin());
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

// The state a measurement's drawing starts from, resolved from the pass's
// and its own start alone: the colours set afresh, a move of its own, and the
// default label font once a text label came before it. Every other part of
// the state is back where the pass set it when a drawing ends, so a
// measurement passed over needs nothing done.
std::array<CanvasState, 4> startStates(const CanvasState& pass, const RenderInputs& inputs)
{
    const QColor red(255, 0, 0);
    std::array<CanvasState, 4> states;
    for (const bool redPen : { false, true }) {
        for (const bool afterTextLabel : { false, true }) {
            CanvasState& state = states[size_t(redPen) * 2 + size_t(afterTextLabel)];
            state = pass;
            state.fontColor = inputs.measurementColor;
            state.penColor = redPen ? red : inputs.measurementColor;
            state.penPosition = QPoint(0, 0);
            if (afterTextLabel)
                state.font = inputs.defaultLabelFont;
        }
    }
    return states;
}

// Every measurement that may reach into the region, in the table's order,
// each from its own start state; the last one passed over still hands on the
// state its drawing would leave, which the next pass starts from.
void drawMeasurements(Canvas& canvas, DisplayBitmap& display, const QRect& region,
    const MeasurementList& list, const RenderInputs& inputs, const KindDrawingContext& context)
{
    const MeasurementStyle style { inputs.lineWidth, inputs.unit, canvas.state().font,
        inputs.defaultLabelFont, inputs.textLabelFont };
    const std::array<CanvasState, 4> starts = startStates(canvas.state(), inputs);
    const std::vector<Measurement>& measurements = list.measurements();
    for (size_t index = 0; index < measurements.size(); ++index) {
        const Measurement& measurement = measurements[index];
        canvas.restoreState(starts[size_t(measurement.start.redPen) * 2
            + size_t(measurement.start.afterTextLabel)]);
        // A measurement of a class draws in the class's colour, the reference's
        // pen staying red.
        if (!measurement.className.isEmpty()) {
            const QColor color = classColor(inputs, measurement.className);
            canvas.setFontColor(color);
            if (!measurement.start.redPen)
                canvas.setPenColor(color);
        }
        if (reaches(
                measurement, region, context.toDisplay, [&] { return list.margin(index, style); }))
            drawGroup(canvas, context, measurement, display.drawn);
        else if (index + 1 == measurements.size())
            leaveAsDrawn(canvas, context.options, measurement);
    }
    // Rows of no kind after the last measurement set the colours once more.
    if (list.rowsAfterLast()) {
        canvas.setFontColor(inputs.measurementColor);
        canvas.setPenColor(inputs.measurementColor);
    }
    canvas.moveTo(0, 0);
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
    const KindDrawingContext context { table, numbers, toDisplay, options };
    const MeasurementList& list = table.measurements(numbers);
    // Recorded drawings are cut to no region: they serve any region after.
    const DrawnGroups::Pass pass { size, inputs.referenceWidth, numbers.decimalSeparator(), options,
        canvas.state().font, inputs.measurementColor, inputs.classes };
    const bool drawnBefore = display.drawn.beginPass(pass);
    const auto draw = [&] { drawMeasurements(canvas, display, region, list, inputs, context); };
    // A pass like an earlier one mostly applies the pixels its drawings left;
    // one never drawn before (a new zoom) draws every measurement in view
    // anew, through Qt's painter.
    if (drawnBefore || !display.paintsAnewOnPoolThread)
        draw();
    else
        paintOnPoolThread(draw);
    return true;
}

int zoomed(int length, int zoomPercent)
{
    return int(roundHalfEven(double(qint64(length) * zoomPercent) / 100));
}

} // namespace

QColor classColor(const RenderInputs& inputs, const QString& className)
{
    if (className.isEmpty())
        return inputs.measurementColor;
    const int index = inputs.classes.indexOf(className);
    return index > 0 ? inputs.classes.at(index).color : inputs.measurementColor;
}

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
