#pragma once

#include "render/canvas.h"
#include "render/renderinputs.h"
#include "render/transientdrawing.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace mensorix {

class MeasurementTable;
class NumberTexts;
struct DisplayBitmap;

// The display picture: the opened image at a zoom with every measurement
// drawn on it. It is drawn part by part and never held whole: the window
// asks for the parts it shows, a save for the picture in bands. What makes
// the next pass quick (the region buffers, the scaled picture, the drawings
// of earlier passes) stays inside.
class Renderer {
public:
    enum class Use {
        // Drawn again and again where it is shown: it keeps what the next
        // pass can reuse.
        Shown,
        // Each part drawn once, within little memory (a save): it keeps no
        // plain copies or masks and paints on the calling thread.
        Saved,
    };

    explicit Renderer(Use use = Use::Shown);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A new image: nothing drawn for the last one is used again, and the
    // drawing state is a new canvas's. The memory of the region passes stays,
    // for the image control may still show from it. The whole picture is the
    // image as it is.
    void startImage(const QImage& source);

    // The drawing state (pen, brush, font) the last pass left: it lasts from
    // one pass to the next, and the next redraw starts from it.
    const CanvasState& drawingState() const;
    void setDrawingState(const CanvasState& state);
    // The pen's mode in that state: copy, or invert what it covers.
    void setPenInvert(bool invert);

    // ---- the window
    // A redraw: every part drawn from now on shows the measurements and
    // starts from the drawing state the last pass left, so that the parts fit
    // together. Room is made for parts up to largestSize, and the memory of
    // parts up to viewSize written, so that a change of zoom meets no fresh
    // memory; without the address space for it, passes make room as they go.
    void startRedraw(QSize largestSize, QSize viewSize);
    // Parts show only the plain picture until the next redraw.
    void showPlainPicture() { m_drawsMeasurements = false; }
    // False while parts show only the plain picture: after an image was
    // opened, and after a pass failed.
    bool drawsMeasurements() const { return m_drawsMeasurements; }
    // The drawing state the parts since the last redraw start from; the
    // saved picture starts from it too, so that it is the picture shown.
    const CanvasState& passStart() const { return m_passStart; }

    // Pixels of the display picture, their top-left at origin in the
    // picture; shared and valid until the next pass.
    using Show = std::function<void(const QImage& pixels, QPoint origin)>;
    // Draws the part of the display picture at inputs.zoomPercent (cut to the
    // picture) and hands it to show. The table is drawn as it stands
    // (recompute it first). When drawing a measurement fails, the plain
    // picture of the part is handed over instead (where one was drawn), every
    // later part shows the plain picture until the next redraw, and the error
    // (ConversionError, FloatingPointError) is thrown. A null source draws
    // nothing.
    void drawRegion(const QImage& source, MeasurementTable& table, const NumberTexts& numbers,
        const RenderInputs& inputs, const QRect& area, const Show& show);

    // ---- saving
    // The rows top to top + rows - 1 of the measured image at
    // inputs.zoomPercent, the whole width, as a pass over the whole picture
    // from `start` draws them. The table is drawn as it stands (recompute it
    // first). The pixels are shared and valid until the next band. Throws as
    // drawing does.
    QImage drawBand(const QImage& source, MeasurementTable& table, const NumberTexts& numbers,
        const RenderInputs& inputs, const CanvasState& start, int top, int rows);

    // ---- the whole picture at 100 % (the batch run)
    // The image as opened, with what was stamped on it since.
    const QImage& wholePicture() const;
    // Memory of a picture no longer needed (the image before): when it has
    // the size of the whole picture and no one else holds it, the whole
    // picture is copied into it, so that stamping meets no fresh pages.
    void reuseForWholePicture(QImage spare);
    // Draws the scale bar of drawScaleBar onto the whole picture, with a new
    // canvas's pen and font, in the style given.
    void stampScaleBar(int barPixels, const QString& barText, const QString& unit,
        const ScaleBarStyle& style = {});

    // ---- transient drawing
    // Rubber-band lines, traced outlines, label previews and the frame of
    // the marked measurement: over the shown picture until it is drawn anew,
    // never in a pass or a saved picture.
    TransientDrawing& transientDrawing() { return m_transient; }
    // The shown picture was started anew: nothing transient lies on it.
    void dropTransientDrawing();
    // Frames a measurement with inverted lines in place of the frame before;
    // none takes that frame away. Returns the areas that changed.
    QList<QRect> frameMeasurement(const std::optional<QRect>& frame);

private:
    std::unique_ptr<DisplayBitmap> m_display;
    Use m_use;
    bool m_drawsMeasurements = false;
    CanvasState m_passStart;
    // Only the batch draws on the whole picture; the window's parts never do.
    QImage m_wholePicture;
    TransientDrawing m_transient;
    QRect m_frame;
};

} // namespace mensorix
