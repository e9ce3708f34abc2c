#include "render/canvas.h"

#include "render/drawingcaches.h"

#include <QFontMetrics>
#include <QPen>
#include <QPolygon>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace mensorix {

namespace {

const QColor brushColor = Qt::white;

// Counter-clockwise on the screen, in degrees, 0 pointing right.
double screenAngle(double dx, double dy)
{
    return std::atan2(-dy, dx) * (180.0 / std::numbers::pi);
}

} // namespace

QFont canvasDefaultFont()
{
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setFamilies({ QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans") });
    font.setStyleHint(QFont::SansSerif);
    return font;
}

bool operator==(const CanvasState& a, const CanvasState& b)
{
    return a.penColor == b.penColor && a.penWidth == b.penWidth && a.penInvert == b.penInvert
        && a.brushSolid == b.brushSolid && a.font == b.font && a.fontColor == b.fontColor
        && a.penPosition == b.penPosition;
}

Canvas::Canvas(QImage& image, CanvasState& state, DrawingCaches* caches)
    : m_image(image)
    , m_state(state)
    , m_ownCaches(caches ? nullptr : std::make_unique<DrawingCaches>())
    , m_caches(caches ? *caches : *m_ownCaches)
    , m_clip(image.rect())
{
    m_caches.nextPass();
}

void Canvas::setClip(const QRect& clip)
{
    m_clip = clip.intersected(m_image.rect());
    if (m_painter.isActive())
        m_painter.setClipRect(m_clip);
}

Canvas::~Canvas() = default;

// Opened on the first drawing: beginning to paint detaches an image shared with
// a shown copy, and a canvas that draws nothing should not pay for that copy.
bool Canvas::begin()
{
    if (m_painter.isActive())
        return true;
    if (m_image.isNull())
        return false; // nothing to draw on; every operation only updates the state
    if (m_image.dotsPerMeterX() != bitmapDotsPerMeter)
        m_image.setDotsPerMeterX(bitmapDotsPerMeter);
    if (m_image.dotsPerMeterY() != bitmapDotsPerMeter)
        m_image.setDotsPerMeterY(bitmapDotsPerMeter);
    if (!m_painter.begin(&m_image))
        return false;
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (m_clip != m_image.rect())
        m_painter.setClipRect(m_clip);
    applyPen();
    return true;
}

QPen Canvas::currentPen() const
{
    const int width = std::max(1, m_state.penWidth);
    // Wide pens get round ends and joins like the classic geometric pens; a
    // 1-pixel pen with a square cap draws its last pixel.
    return QPen(m_state.penColor, width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::SquareCap,
        width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
}

void Canvas::applyPen()
{
    if (!m_painter.isActive())
        return;
    m_painter.setPen(currentPen());
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setCompositionMode(m_state.penInvert ? QPainter::RasterOp_NotDestination
                                                   : QPainter::CompositionMode_SourceOver);
}

void Canvas::restoreState(const CanvasState& state)
{
    const bool penChanged = state.penColor != m_state.penColor || state.penWidth != m_state.penWidth
        || state.penInvert != m_state.penInvert;
    m_state = state;
    if (penChanged)
        applyPen();
}

SpanWriter& Canvas::spans()
{
    // The painter holds this very buffer (it detached it when it began), so
    // writing through bits() does not copy.
    m_spans.bind(m_image, m_clip);
    return m_spans;
}

QPainter& Canvas::fallbackPainter()
{
    m_spans.markIncomplete();
    return m_painter;
}

uchar* Canvas::fallbackPixels()
{
    m_spans.markIncomplete();
    return m_image.bits();
}

void Canvas::apply(const PixelPatch& patch)
{
    if (patch.spans.empty() || !begin())
        return;
    spans().apply(patch);
}

bool Canvas::strokeDirectly(
    const QRect& bounds, const std::function<void(QPainter&, QPoint)>& stroke)
{
    const QColor& color = m_state.penColor;
    if (m_state.penInvert || m_image.format() != QImage::Format_RGB32 || color.spec() != QColor::Rgb
        || color.alpha() != 255)
        return false;
    const QRect area = bounds.intersected(m_image.rect());
    if (!area.intersects(m_clip)) {
        if (!area.isEmpty())
            m_spans.markIncomplete(); // another clip would show it
        return true;
    }
    // Only part of it is drawn: the painter cuts it off at the clip, which
    // costs what that part costs, not what the whole stroke would.
    if (!m_clip.contains(area))
        return false;
    // A stroke across a picture at a high zoom would need a mask as large.
    constexpr qint64 largestMask = qint64(1) << 22;
    if (qint64(area.width()) * area.height() > largestMask)
        return false;

    // The painter strokes into a mask, then the covered pixels are set. A
    // stroke within the picture fits its bounds and goes onto a scratch mask
    // kept from stroke to stroke (with its paint engine); one cut by the edge
    // needs a mask of exactly the area, so that it is cut at the same place.
    // 32-bit pixels: the raster engine fills these fastest; a covered pixel
    // is opaque white on transparent.
    constexpr QImage::Format maskFormat = QImage::Format_ARGB32_Premultiplied;
    QImage& scratch = m_caches.strokeMask;
    const bool cut = area != bounds;
    constexpr int scratchSide = 1024;
    QRgb* maskPixels = nullptr;
    qsizetype maskStride = 0; // in pixels
    QImage exact;
    QImage* mask = nullptr;
    if (!cut && area.width() <= scratchSide && area.height() <= scratchSide) {
        if (scratch.isNull())
            scratch = QImage(scratchSide, scratchSide, maskFormat);
        if (scratch.isNull())
            return false;
        mask = &scratch;
        maskPixels = reinterpret_cast<QRgb*>(scratch.bits());
        maskStride = scratch.bytesPerLine() / qsizetype(sizeof(QRgb));
        for (int y = 0; y < area.height(); ++y)
            std::fill_n(maskPixels + y * maskStride, area.width(), 0u);
    } else {
        std::vector<QRgb>& exactPixels = m_caches.cutStrokeMask;
        maskStride = area.width();
        exactPixels.assign(size_t(maskStride) * size_t(area.height()), 0u);
        maskPixels = exactPixels.data();
        exact = QImage(reinterpret_cast<uchar*>(maskPixels), area.width(), area.height(),
            maskStride * qsizetype(sizeof(QRgb)), maskFormat);
        mask = &exact;
    }
    {
        QPainter maskPainter(mask);
        maskPainter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen = currentPen();
        pen.setColor(Qt::white);
        maskPainter.setPen(pen);
        maskPainter.setBrush(Qt::NoBrush);
        stroke(maskPainter, area.topLeft());
    }
    std::vector<MaskRun>& runs = m_caches.strokeRuns;
    runs.clear();
    if (!scanRuns(maskPixels, maskStride, area.size(), Coverage::FullOnly, runs))
        return false;

    SpanWriter& writer = spans();
    const QRgb pixel = color.rgba();
    for (const MaskRun& run : runs)
        writer.fill(area.top() + run.y, area.left() + run.x, run.length, pixel);
    return true;
}

void Canvas::setPenColor(const QColor& color)
{
    // The painter already has the pen of an unchanged state.
    if (m_state.penColor == color)
        return;
    m_state.penColor = color;
    applyPen();
}

void Canvas::setPenWidth(int width)
{
    // The painter already has the pen of an unchanged state.
    if (m_state.penWidth == width)
        return;
    m_state.penWidth = width;
    applyPen();
}

void Canvas::setPenInvert(bool invert)
{
    // The painter already has the pen of an unchanged state.
    if (m_state.penInvert == invert)
        return;
    m_state.penInvert = invert;
    applyPen();
}

void Canvas::setBrushSolid(bool solid)
{
    m_state.brushSolid = solid;
}

void Canvas::setFont(const QFont& font, const QColor& color)
{
    m_state.font = font;
    m_state.fontColor = color;
}

void Canvas::setFontColor(const QColor& color)
{
    m_state.fontColor = color;
}

void Canvas::moveTo(int x, int y)
{
    m_state.penPosition = QPoint(x, y);
}

void Canvas::lineTo(int x, int y)
{
    const QPoint from = m_state.penPosition;
    const QPoint to(x, y);
    m_state.penPosition = to;
    const int margin = std::max(1, m_state.penWidth) + 2;
    const QRect area = QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin);
    if (!begin())
        return;
    const bool drawn = strokeDirectly(area,
        [&](QPainter& painter, QPoint origin) { painter.drawLine(from - origin, to - origin); });
    if (!drawn)
        fallbackPainter().drawLine(from, to);
}

void Canvas::polygon(const QList<QPoint>& points)
{
    if (points.isEmpty())
        return;
    const QPolygon outline(points);
    if (!begin())
        return;
    const auto paint = [&] {
        QPainter& painter = fallbackPainter();
        painter.setBrush(m_state.brushSolid ? QBrush(brushColor) : QBrush(Qt::NoBrush));
        painter.drawPolygon(outline, Qt::OddEvenFill);
        painter.setBrush(Qt::NoBrush);
    };
    if (!m_state.penInvert) {
        paint();
        return;
    }

    // Outline and fill overlap; painted one after the other in invert mode the
    // shared pixels would flip back. Rasterise both into a mask and invert the
    // masked pixels once.
    const int margin = std::max(1, m_state.penWidth) + 2;
    const QRect area = outline.boundingRect()
                           .adjusted(-margin, -margin, margin, margin)
                           .intersected(m_image.rect());
    if (!area.intersects(m_clip)) {
        if (!area.isEmpty())
            m_spans.markIncomplete(); // another clip would show it
        return;
    }
    const QImage::Format format = m_image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied) {
        // No direct pixel access for these; the painter's own inversion will do.
        paint();
        return;
    }
    // Only the part within the clip is rasterised; another clip shows
    // another part, so the recording of a cut polygon is incomplete.
    const QRect visible = area.intersected(m_clip);
    if (visible != area)
        m_spans.markIncomplete();
    const std::vector<MaskRun>& runs = m_caches.keepsMasks
        ? m_caches.masks.runs(outline, area, visible, m_painter.pen(), m_state.brushSolid)
        : m_caches.masks.runsOnce(outline, area, visible, m_painter.pen(), m_state.brushSolid);
    SpanWriter& writer = spans();
    for (const MaskRun& run : runs)
        writer.invert(visible.top() + run.y, visible.left() + run.x, run.length);
}

void Canvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const double centreX = (x1 + x2) / 2.0;
    const double centreY = (y1 + y2) / 2.0;
    const double start = screenAngle(x3 - centreX, y3 - centreY);
    const double end = screenAngle(x4 - centreX, y4 - centreY);
    double span = std::fmod(end - start, 360.0);
    if (span <= 0)
        span += 360; // also coinciding rays: the whole ellipse
    const int start16 = int(std::lround(start * 16));
    const int span16 = std::max(1, int(std::lround(span * 16)));
    const int margin = std::max(1, m_state.penWidth) + 2;
    const QRect area = QRect(QPoint(x1, y1), QPoint(x2, y2))
                           .normalized()
                           .adjusted(-margin, -margin, margin, margin);
    if (!begin())
        return;
    const bool drawn = strokeDirectly(area, [&](QPainter& painter, QPoint origin) {
        painter.drawArc(
            QRectF(x1 - origin.x(), y1 - origin.y(), x2 - x1, y2 - y1), start16, span16);
    });
    if (!drawn)
        fallbackPainter().drawArc(QRectF(x1, y1, x2 - x1, y2 - y1), start16, span16);
}

void Canvas::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    if (!begin())
        return;
    const QImage::Format format = m_image.format();
    const QColor& color = m_state.fontColor;
    if ((format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
            || format == QImage::Format_ARGB32_Premultiplied)
        && color.spec() == QColor::Rgb && color.alpha() == 255) {
        const PlacedText placed
            = m_caches.texts.runs(m_state.font, text, QPoint(x, y), m_image.size());
        const TextRuns& drawn = placed.drawn;
        const QPoint origin = placed.origin;
        if (drawn.exact && !QRect(origin, drawn.areaSize).intersects(m_clip)) {
            m_spans.markIncomplete(); // another clip would show it
            return;
        }
        if (drawn.exact) {
            const QRect box = m_state.brushSolid
                ? QRect(x, y, drawn.width, drawn.height).intersected(m_image.rect())
                : QRect();
            // The box is composed aside, white with the glyphs on it, and
            // written row by row; glyph pixels beyond it are written as runs.
            std::vector<QRgb>& boxPixels = m_caches.textBox;
            boxPixels.assign(
                box.isEmpty() ? 0 : size_t(box.width()) * size_t(box.height()), brushColor.rgba());
            const auto boxRow
                = [&](int y) { return boxPixels.data() + size_t(y - box.top()) * box.width(); };
            SpanWriter& writer = spans();
            const QRgb pixel = color.rgba();
            for (const MaskRun& run : drawn.runs) {
                const int y = origin.y() + run.y;
                const int left = origin.x() + run.x;
                const int right = left + run.length;
                if (y < box.top() || y > box.bottom()) {
                    writer.fill(y, left, run.length, pixel);
                    continue;
                }
                const int beforeBox = std::min(right, box.left());
                writer.fill(y, left, beforeBox - left, pixel);
                const int afterBox = std::max(left, box.right() + 1);
                writer.fill(y, afterBox, right - afterBox, pixel);
                const int inLeft = std::max(left, box.left());
                const int inRight = std::min(right, box.right() + 1);
                if (inLeft < inRight)
                    std::fill(boxRow(y) + (inLeft - box.left()), boxRow(y) + (inRight - box.left()),
                        pixel);
            }
            for (int y = box.top(); y <= box.bottom(); ++y)
                writer.copy(y, box.left(), boxRow(y), box.width());
            return;
        }
    }

    QPainter& painter = fallbackPainter();
    const QFont font = drawingFont(m_state.font);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_state.brushSolid)
        painter.fillRect(
            QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), brushColor);
    painter.setPen(m_state.fontColor);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    applyPen();
}

QSize Canvas::textExtent(const QString& text) const
{
    // Measured at the resolution the text will be drawn at.
    static const QImage probe = createBitmap(QSize(1, 1));
    const QFontMetrics metrics(singleFaceFont(m_state.font), &probe);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void Canvas::stretchDraw(const QRect& target, const QImage& source)
{
    if (source.isNull() || target.isEmpty() || m_image.isNull())
        return;
    const QImage pixels = source.format() == QImage::Format_RGB32
        ? source
        : source.convertToFormat(QImage::Format_RGB32);
    if (target != m_image.rect() || m_image.format() != QImage::Format_RGB32) {
        if (!begin())
            return;
        // Copy, not blend: the picture replaces what was there.
        QPainter& painter = fallbackPainter();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(target, pixels);
        applyPen();
        return;
    }

    // The whole bitmap (or the clip of it), every pass, often large: pick the
    // source pixel under each pixel centre and copy repeated rows whole.
    const qint64 sourceWidth = pixels.width();
    const qint64 sourceHeight = pixels.height();
    const qint64 width = m_image.width();
    const qint64 height = m_image.height();
    const int left = m_clip.left();
    const qint64 clipWidth = m_clip.width();
    std::vector<int>& columns = m_caches.stretchColumns;
    columns.resize(size_t(clipWidth));
    for (qint64 x = 0; x < clipWidth; ++x)
        columns[x] = int((2 * (left + x) + 1) * sourceWidth / (2 * width));

    uchar* const bits = fallbackPixels();
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    const size_t rowBytes = size_t(clipWidth) * sizeof(QRgb);
    qint64 previousSourceRow = -1;
    for (qint64 y = m_clip.top(); y <= m_clip.bottom(); ++y) {
        uchar* row = bits + y * bytesPerLine + qsizetype(left) * qsizetype(sizeof(QRgb));
        const qint64 sourceRow = (2 * y + 1) * sourceHeight / (2 * height);
        if (sourceRow == previousSourceRow) {
            std::memcpy(row, row - bytesPerLine, rowBytes);
            continue;
        }
        previousSourceRow = sourceRow;
        const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(int(sourceRow)));
        if (sourceWidth == width) {
            std::memcpy(row, from + left, rowBytes);
        } else {
            auto* to = reinterpret_cast<QRgb*>(row);
            for (qint64 x = 0; x < clipWidth; ++x)
                to[x] = from[columns[x]];
        }
    }
}

} // namespace mensorix
