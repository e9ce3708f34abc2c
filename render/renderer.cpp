#include "render/renderer.h"

#include "render/composition.h"
#include "render/scalebar.h"

#include <cstring>
#include <utility>

namespace mensorix {

// Every field of the display bitmap that the renderer names is named in the
// few functions of this block.
namespace {

void keepLittle(DisplayBitmap& display)
{
    display.keepsRegionPlain = false;
    display.caches.keepsMasks = false;
    display.paintsAnewOnPoolThread = false;
}

// Everything drawn for the image before goes; the region memory stays.
void startAfresh(DisplayBitmap& display, Renderer::Use use)
{
    FrameWindow window = std::move(display.window);
    display = DisplayBitmap {};
    display.window = std::move(window);
    if (use == Renderer::Use::Saved)
        keepLittle(display);
}

CanvasState& drawingStateOf(DisplayBitmap& display)
{
    return display.state;
}

void showWindow(DisplayBitmap& display, const Renderer::Show& show)
{
    show(display.window.window(), display.window.windowRect().topLeft());
}

QImage windowPixels(const DisplayBitmap& display)
{
    return display.window.window();
}

} // namespace

Renderer::Renderer(Use use)
    : m_display(std::make_unique<DisplayBitmap>())
    , m_use(use)
{
    if (use == Use::Saved)
        keepLittle(*m_display);
}

Renderer::~Renderer() = default;

void Renderer::startImage(const QImage& source)
{
    startAfresh(*m_display, m_use);
    m_passStart = CanvasState {};
    m_wholePicture = source;
}

const CanvasState& Renderer::drawingState() const
{
    return drawingStateOf(*m_display);
}

void Renderer::setDrawingState(const CanvasState& state)
{
    drawingStateOf(*m_display) = state;
}

void Renderer::setPenInvert(bool invert)
{
    drawingStateOf(*m_display).penInvert = invert;
}

void Renderer::startRedraw(QSize largestSize, QSize viewSize)
{
    // Once the control let go of the last pass's pixels: every zoom then
    // draws on the same memory, also the first one to a larger zoom.
    reserveRegionPasses(*m_display, largestSize, viewSize);
    m_drawsMeasurements = true;
    m_passStart = drawingStateOf(*m_display);
}

void Renderer::drawRegion(const QImage& source, MeasurementTable& table, const NumberTexts& numbers,
    const RenderInputs& inputs, const QRect& area, const Show& show)
{
    if (source.isNull())
        return;
    DisplayBitmap& display = *m_display;
    if (!m_drawsMeasurements) {
        composePlainRegion(source, display, inputs.zoomPercent, area);
        showWindow(display, show);
        return;
    }
    drawingStateOf(display) = m_passStart;
    try {
        composeRegion(source, display, table, numbers, inputs, area);
    } catch (...) {
        // As after any failed redraw, the plain picture is shown until the
        // next redraw succeeds.
        m_drawsMeasurements = false;
        // Without a plain picture of it the part shows the background.
        if (restorePlainRegion(display))
            showWindow(display, show);
        throw;
    }
    showWindow(display, show);
}

QImage Renderer::drawBand(const QImage& source, MeasurementTable& table, const NumberTexts& numbers,
    const RenderInputs& inputs, const CanvasState& start, int top, int rows)
{
    const QSize size = displaySize(source.size(), inputs.zoomPercent);
    // Every band draws the whole table from where a full pass starts.
    drawingStateOf(*m_display) = start;
    composeRegion(source, *m_display, table, numbers, inputs, QRect(0, top, size.width(), rows));
    return windowPixels(*m_display);
}

const QImage& Renderer::wholePicture() const
{
    return m_wholePicture;
}

void Renderer::reuseForWholePicture(QImage spare)
{
    QImage& whole = m_wholePicture;
    // A fresh buffer of a large picture costs far more in first-touch page
    // faults than copying into memory already in use. Runs of same-sized
    // micrographs are the usual case.
    if (spare.size() != whole.size() || spare.format() != whole.format()
        || spare.bytesPerLine() != whole.bytesPerLine() || !spare.isDetached())
        return; // the canvas detaches the shared copy when it first draws
    std::memcpy(spare.bits(), whole.constBits(), size_t(whole.sizeInBytes()));
    whole = std::move(spare);
}

void Renderer::stampScaleBar(
    int barPixels, const QString& barText, const QString& unit, const ScaleBarStyle& style)
{
    // Never with the line width or text background of the settings.
    CanvasState& state = drawingStateOf(*m_display);
    state = CanvasState {};
    Canvas canvas(m_wholePicture, state);
    // The picture itself is what lies beneath: read before anything is drawn.
    drawScaleBar(canvas, m_wholePicture.size(), barPixels, barText, unit, style, m_wholePicture);
}

void Renderer::dropTransientDrawing()
{
    m_transient.clear();
    m_frame = QRect();
}

QList<QRect> Renderer::frameMeasurement(const std::optional<QRect>& frame)
{
    // Inverted, so that the frame shows on any picture and a second frame
    // over the same lines takes the first one away.
    QList<QRect> changed;
    const auto invertFrame = [&](const QRect& lines) {
        m_transient.invertLine(lines.topLeft(), lines.topRight());
        m_transient.invertLine(lines.topRight(), lines.bottomRight());
        m_transient.invertLine(lines.bottomRight(), lines.bottomLeft());
        m_transient.invertLine(lines.bottomLeft(), lines.topLeft());
        changed.append(lines.adjusted(-1, -1, 1, 1));
    };
    if (!m_frame.isNull())
        invertFrame(m_frame);
    m_frame = frame.value_or(QRect());
    if (!m_frame.isNull())
        invertFrame(m_frame);
    return changed;
}

} // namespace mensorix
