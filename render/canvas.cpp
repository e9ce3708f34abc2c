#include "render/canvas.h"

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

int fontPointSize(const QFont& font)
{
    if (font.pointSize() > 0)
        return font.pointSize();
    return int(std::lround(font.pixelSize() * 72.0 / 96.0));
}

QImage createBitmap(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(bitmapDotsPerMeter);
    image.setDotsPerMeterY(bitmapDotsPerMeter);
    return image;
}

Canvas::Canvas(QImage& image, CanvasState& state)
    : m_image(image)
    , m_state(state)
{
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
    applyPen();
    return true;
}

void Canvas::applyPen()
{
    if (!m_painter.isActive())
        return;
    const int width = std::max(1, m_state.penWidth);
    // Wide pens get round ends and joins like the classic geometric pens; a
    // 1-pixel pen with a square cap draws its last pixel.
    QPen pen(m_state.penColor, width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::SquareCap,
        width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setCompositionMode(m_state.penInvert ? QPainter::RasterOp_NotDestination
                                                   : QPainter::CompositionMode_SourceOver);
}

void Canvas::setPenColor(const QColor& color)
{
    m_state.penColor = color;
    applyPen();
}

void Canvas::setPenWidth(int width)
{
    m_state.penWidth = width;
    applyPen();
}

void Canvas::setPenInvert(bool invert)
{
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
    m_state.penPosition = QPoint(x, y);
    if (begin())
        m_painter.drawLine(from, m_state.penPosition);
}

void Canvas::polygon(const QList<QPoint>& points)
{
    if (points.isEmpty() || !begin())
        return;
    const QPolygon outline(points);
    if (!m_state.penInvert) {
        m_painter.setBrush(m_state.brushSolid ? QBrush(brushColor) : QBrush(Qt::NoBrush));
        m_painter.drawPolygon(outline, Qt::OddEvenFill);
        m_painter.setBrush(Qt::NoBrush);
        return;
    }

    // Outline and fill overlap; painted one after the other in invert mode the
    // shared pixels would flip back. Rasterise both into a mask and invert the
    // masked pixels once.
    const int margin = std::max(1, m_state.penWidth) + 2;
    const QRect area = outline.boundingRect()
                           .adjusted(-margin, -margin, margin, margin)
                           .intersected(m_image.rect());
    if (area.isEmpty())
        return;
    const QImage::Format format = m_image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied) {
        // No direct pixel access for these; the painter's own inversion will do.
        m_painter.setBrush(m_state.brushSolid ? QBrush(brushColor) : QBrush(Qt::NoBrush));
        m_painter.drawPolygon(outline, Qt::OddEvenFill);
        m_painter.setBrush(Qt::NoBrush);
        return;
    }
    QImage mask(area.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen = m_painter.pen();
        pen.setColor(Qt::black);
        maskPainter.setPen(pen);
        maskPainter.setBrush(m_state.brushSolid ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        maskPainter.translate(-area.topLeft());
        maskPainter.drawPolygon(outline, Qt::OddEvenFill);
    }
    // The painter holds this very buffer (it detached it when it began), so
    // writing through bits() does not copy.
    uchar* const bits = m_image.bits();
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    for (int y = 0; y < area.height(); ++y) {
        const uchar* covered = mask.constScanLine(y);
        auto* row = reinterpret_cast<QRgb*>(bits + (area.top() + y) * bytesPerLine) + area.left();
        // Covered mask bytes are 0xff: without a branch the loop vectorises.
        for (int x = 0; x < area.width(); ++x)
            row[x] ^= QRgb(covered[x]) * 0x010101u;
    }
}

void Canvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (!begin())
        return;
    const double centreX = (x1 + x2) / 2.0;
    const double centreY = (y1 + y2) / 2.0;
    const double start = screenAngle(x3 - centreX, y3 - centreY);
    const double end = screenAngle(x4 - centreX, y4 - centreY);
    double span = std::fmod(end - start, 360.0);
    if (span <= 0)
        span += 360; // also coinciding rays: the whole ellipse
    const int start16 = int(std::lround(start * 16));
    const int span16 = std::max(1, int(std::lround(span * 16)));
    m_painter.drawArc(QRectF(x1, y1, x2 - x1, y2 - y1), start16, span16);
}

void Canvas::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty() || !begin())
        return;
    // Crisp glyphs in exactly the font colour, as on a bitmap font.
    QFont font = m_state.font;
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
    m_painter.setFont(font);
    const QFontMetrics metrics = m_painter.fontMetrics();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_state.brushSolid)
        m_painter.fillRect(
            QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), brushColor);
    m_painter.setPen(m_state.fontColor);
    m_painter.drawText(QPoint(x, y + metrics.ascent()), text);
    applyPen();
}

QSize Canvas::textExtent(const QString& text) const
{
    // Measured at the resolution the text will be drawn at.
    static const QImage probe = createBitmap(QSize(1, 1));
    const QFontMetrics metrics(m_state.font, &probe);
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
        m_painter.setCompositionMode(QPainter::CompositionMode_Source);
        m_painter.drawImage(target, pixels);
        applyPen();
        return;
    }

    // The whole bitmap, every pass, often large: pick the source pixel under
    // each pixel centre and copy repeated rows whole.
    const qint64 sourceWidth = pixels.width();
    const qint64 sourceHeight = pixels.height();
    const qint64 width = m_image.width();
    const qint64 height = m_image.height();
    std::vector<int> columns(width);
    for (qint64 x = 0; x < width; ++x)
        columns[x] = int((2 * x + 1) * sourceWidth / (2 * width));

    uchar* const bits = m_image.bits();
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    const size_t rowBytes = size_t(width) * sizeof(QRgb);
    qint64 previousSourceRow = -1;
    for (qint64 y = 0; y < height; ++y) {
        uchar* row = bits + y * bytesPerLine;
        const qint64 sourceRow = (2 * y + 1) * sourceHeight / (2 * height);
        if (sourceRow == previousSourceRow) {
            std::memcpy(row, row - bytesPerLine, rowBytes);
            continue;
        }
        previousSourceRow = sourceRow;
        const auto* from = reinterpret_cast<const QRgb*>(pixels.constScanLine(int(sourceRow)));
        if (sourceWidth == width) {
            std::memcpy(row, from, rowBytes);
        } else {
            auto* to = reinterpret_cast<QRgb*>(row);
            for (qint64 x = 0; x < width; ++x)
                to[x] = from[columns[x]];
        }
    }
}

} // namespace mensorix
