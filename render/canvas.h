#pragma once

#include "model/textlines.h"
#include "render/bitmap.h"
#include "render/spanwriter.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace mensorix {

struct DrawingCaches;

// "MS Sans Serif" 8 pt; where that face is missing it resolves to DejaVu Sans.
QFont canvasDefaultFont();

// Pen, brush and font of a bitmap. They belong to the bitmap and last from
// one drawing to the next; a new bitmap starts with these defaults.
struct CanvasState {
    QColor penColor = Qt::black;
    int penWidth = 1;
    // Invert mode: strokes and fills complement what they cover.
    bool penInvert = false;
    // The brush colour is always white; clear means no fill and no text background.
    bool brushSolid = true;
    QFont font = canvasDefaultFont();
    QColor fontColor = Qt::black;
    QPoint penPosition;
};

bool operator==(const CanvasState& a, const CanvasState& b);

// Draws on an image with the classic raster canvas operations, without
// antialiasing. Every change of pen, brush or font goes into the state, which
// outlives the canvas. The image is opened for painting on the first drawing
// (detaching it from shared copies then); it must not be resized or copied for
// display while the canvas lives: destroy the canvas first.
class Canvas {
public:
    // Without caches given, the canvas keeps its own for its lifetime.
    Canvas(QImage& image, CanvasState& state, DrawingCaches* caches = nullptr);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    const CanvasState& state() const { return m_state; }
    // Pen, brush and font as a recorded drawing left them, when its pixels are applied again.
    void restoreState(const CanvasState& state);

    // Drawing changes no pixel outside the clip, which is the whole image
    // unless set. Lines are still cut off where the image ends, so a region
    // drawn with a clip has the pixels of the same region drawn whole.
    void setClip(const QRect& clip);
    // While a recording is set, every drawing also appends its spans to it.
    void setRecording(PixelRecording* recording) { m_spans.setRecording(recording); }
    void apply(const PixelPatch& patch);
    QSize size() const { return m_image.size(); }

    void setPenColor(const QColor& color);
    // Widths below 1 draw 1 pixel wide.
    void setPenWidth(int width);
    void setPenInvert(bool invert);
    void setBrushSolid(bool solid);
    void setFont(const QFont& font, const QColor& color);
    void setFontColor(const QColor& color);

    void moveTo(int x, int y);
    // Both end points are drawn; (x, y) becomes the pen position.
    void lineTo(int x, int y);
    // Closed outline with the pen, interior by the even-odd rule with the brush.
    // In invert mode each covered pixel is inverted once, outline and fill alike.
    void polygon(const QList<QPoint>& points);
    // The part of the ellipse in (x1, y1)-(x2, y2) that runs counter-clockwise on
    // the screen from the ray towards (x3, y3) to the ray towards (x4, y4); the
    // whole ellipse when the rays coincide.
    void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // One line of text with its top-left corner at (x, y), on a white box while
    // the brush is solid.
    void textOut(int x, int y, const QString& text);
    QSize textExtent(const QString& text) const;
    // The whole source scaled into the rectangle, nearest pixel, no smoothing.
    void stretchDraw(const QRect& target, const QImage& source);

private:
    bool begin();
    void applyPen();
    QPen currentPen() const;
    // Strokes the pen, which stays within bounds, by setting the covered
    // pixels directly; stroke draws with the painter given, shifted by the
    // point given. False when that cannot be done exactly: the fallback
    // painter must draw then.
    bool strokeDirectly(const QRect& bounds, const std::function<void(QPainter&, QPoint)>& stroke);

    // Drawing changes pixels only through these; the first two after begin().
    // The span writer records what it writes; the painter and the raw pixels
    // cannot be recorded, so asking for them leaves the recording incomplete.
    SpanWriter& spans();
    QPainter& fallbackPainter();
    uchar* fallbackPixels();

    QImage& m_image;
    CanvasState& m_state;
    std::unique_ptr<DrawingCaches> m_ownCaches;
    DrawingCaches& m_caches;
    QRect m_clip;
    QPainter m_painter;
    SpanWriter m_spans;
};

} // namespace mensorix
