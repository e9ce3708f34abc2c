#include "render/canvas.h"

#include <QFontMetrics>
#include <QPen>
#include <QPolygon>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace mensorix {

namespace {

const QColor brushColor = Qt::white;

// Counter-clockwise on the screen, in degrees, 0 pointing right.
double screenAngle(double dx, double dy)
{
    return std::atan2(-dy, dx) * (180.0 / std::numbers::pi);
}

// The pixels of a polygon's outline and fill, as runs within its area.
struct MaskRun {
    int y;
    int x;
    int length;
};

// Rasterising a polygon into a mask costs far more than inverting its pixels,
// and a redraw mostly repeats the figures of the last one. The runs are kept
// by everything that decides them: the outline, the area, the pen and
// whether the interior is filled.
class MaskCache {
public:
    const std::vector<MaskRun>& runs(
        const QPolygon& outline, const QRect& area, const QPen& pen, bool filled)
    {
        m_key.clear();
        m_key.reserve(qsizetype(outline.size()) * 2 + 7);
        m_key.append(area.left());
        m_key.append(area.top());
        m_key.append(area.width());
        m_key.append(area.height());
        m_key.append(pen.width());
        m_key.append(int(pen.capStyle()) | int(pen.joinStyle()) << 8 | (filled ? 1 << 16 : 0));
        m_key.append(int(outline.size()));
        for (const QPoint& point : outline) {
            m_key.append(point.x());
            m_key.append(point.y());
        }
        const auto found = m_entries.find(m_key);
        if (found != m_entries.end()) {
            found->second.lastUse = m_pass;
            return found->second.runs;
        }

        Entry entry { rasterise(outline, area, pen, filled), m_pass };
        if (m_runCount + entry.runs.size() > maximumRuns)
            evict();
        m_runCount += entry.runs.size();
        return m_entries.emplace(m_key, std::move(entry)).first->second.runs;
    }

    // Entries unused in the passes since the last call become evictable.
    void nextPass() { ++m_pass; }

private:
    static constexpr size_t maximumRuns = size_t(1) << 20;

    struct Entry {
        std::vector<MaskRun> runs;
        quint64 lastUse;
    };
    struct KeyHash {
        size_t operator()(const QList<int>& key) const
        {
            return qHashRange(key.cbegin(), key.cend());
        }
    };

    static std::vector<MaskRun> rasterise(
        const QPolygon& outline, const QRect& area, const QPen& pen, bool filled)
    {
        QImage mask(area.size(), QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter maskPainter(&mask);
            maskPainter.setRenderHint(QPainter::Antialiasing, false);
            QPen black = pen;
            black.setColor(Qt::black);
            maskPainter.setPen(black);
            maskPainter.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
            maskPainter.translate(-area.topLeft());
            maskPainter.drawPolygon(outline, Qt::OddEvenFill);
        }
        std::vector<MaskRun> runs;
        for (int y = 0; y < area.height(); ++y) {
            const uchar* covered = mask.constScanLine(y);
            for (int x = 0; x < area.width();) {
                if (!covered[x]) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < area.width() && covered[x])
                    ++x;
                runs.push_back({ y, start, x - start });
            }
        }
        return runs;
    }

    // Drops what the current pass has not used; if that is not enough, all.
    void evict()
    {
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (it->second.lastUse != m_pass) {
                m_runCount -= it->second.runs.size();
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
        if (m_runCount > maximumRuns) {
            m_entries.clear();
            m_runCount = 0;
        }
    }

    std::unordered_map<QList<int>, Entry, KeyHash> m_entries;
    QList<int> m_key;
    size_t m_runCount = 0;
    quint64 m_pass = 0;
};

// Crisp glyphs in exactly the font colour, as on a bitmap font.
QFont drawingFont(const QFont& font)
{
    QFont crisp = font;
    crisp.setStyleStrategy(QFont::StyleStrategy(crisp.styleStrategy() | QFont::NoAntialias));
    return crisp;
}

// A line of text as the painter draws it at one place: its extent and the
// pixels of its glyphs. Not exact when a glyph pixel is not fully covered or
// may reach beyond the area looked at; such text is drawn by the painter.
struct TextRuns {
    int width = 0;
    int height = 0;
    QPoint origin;
    QSize areaSize;
    std::vector<MaskRun> runs;
    bool exact = false;
    bool tooLarge = false;
    quint64 lastUse = 0;
};

// The runs of a text and where their origin stands on the picture.
struct PlacedText {
    const TextRuns& drawn;
    QPoint origin;
};

// Shaping and drawing a text costs far more than setting its pixels, and a
// redraw mostly repeats the labels of the last one, if at other places after
// a zoom.
class TextCache {
public:
    PlacedText runs(const QFont& font, const QString& text, QPoint position, QSize imageSize)
    {
        // Before any reference into the cache is taken.
        if (m_runCount > maximumRuns)
            evict();
        FontTexts& texts = fontTexts(font);
        const QRect picture(QPoint(0, 0), imageSize);
        // Away from the picture's edges a text has the same pixels wherever it
        // stands: one drawing serves every place.
        auto shape = texts.shapes.find(text);
        if (shape == texts.shapes.end()) {
            const QRect unbounded(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
            // A text larger than the picture is never wholly on it.
            TextRuns drawn = rasterise(texts.font, text, QPoint(), unbounded, imageSize);
            if (!drawn.tooLarge)
                shape = texts.shapes.emplace(text, counted(std::move(drawn))).first;
        }
        if (shape != texts.shapes.end()) {
            shape->second.lastUse = m_pass;
            const QRect placed(shape->second.origin + position, shape->second.areaSize);
            if (shape->second.exact && picture.contains(placed))
                return { shape->second, placed.topLeft() };
        }

        // At an edge the picture cuts the text off.
        Key key { text, position, imageSize };
        auto found = texts.entries.find(key);
        if (found == texts.entries.end())
            found = texts.entries
                        .emplace(std::move(key),
                            counted(rasterise(texts.font, text, position, picture, imageSize)))
                        .first;
        found->second.lastUse = m_pass;
        return { found->second, found->second.origin };
    }

    void nextPass() { ++m_pass; }

private:
    static constexpr size_t maximumRuns = size_t(1) << 20;
    static constexpr size_t maximumFonts = 16;

    struct Key {
        QString text;
        QPoint position;
        QSize imageSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const
        {
            return qHashMulti(0, key.text, key.position.x(), key.position.y(),
                key.imageSize.width(), key.imageSize.height());
        }
    };
    struct FontTexts {
        QFont source;
        QFont font;
        std::unordered_map<QString, TextRuns> shapes;
        std::unordered_map<Key, TextRuns, KeyHash> entries;
    };

    static size_t cost(const TextRuns& drawn) { return drawn.runs.size() + 1; }

    TextRuns counted(TextRuns drawn)
    {
        m_runCount += cost(drawn);
        return drawn;
    }

    FontTexts& fontTexts(const QFont& font)
    {
        for (FontTexts& texts : m_fonts) {
            if (texts.source == font)
                return texts;
        }
        if (m_fonts.size() >= maximumFonts) {
            for (const FontTexts& texts : m_fonts) {
                for (const auto& [text, shape] : texts.shapes)
                    m_runCount -= cost(shape);
                for (const auto& [key, entry] : texts.entries)
                    m_runCount -= cost(entry);
            }
            m_fonts.clear();
        }
        m_fonts.push_back({ font, drawingFont(font), {}, {} });
        return m_fonts.back();
    }

    // Draws the text into a mask of its area within the picture, unless that
    // area is larger than the size given.
    static TextRuns rasterise(const QFont& font, const QString& text, QPoint position,
        const QRect& picture, QSize largest)
    {
        TextRuns drawn;
        static const QImage probe = createBitmap(QSize(1, 1));
        const QFontMetrics metrics(font, &probe);
        drawn.width = metrics.horizontalAdvance(text);
        drawn.height = metrics.height();
        const QPoint baseline(position.x(), position.y() + metrics.ascent());
        const int margin = drawn.height + 2;
        const QRect area = QRect(position, QSize(drawn.width, drawn.height))
                               .united(metrics.boundingRect(text).translated(baseline))
                               .adjusted(-margin, -margin, margin, margin)
                               .intersected(picture);
        drawn.origin = area.topLeft();
        drawn.areaSize = area.size();
        if (area.width() > largest.width() || area.height() > largest.height()) {
            drawn.tooLarge = true;
            return drawn;
        }
        if (area.isEmpty()) {
            drawn.exact = true;
            return drawn;
        }
        QImage mask(area.size(), QImage::Format_Alpha8);
        mask.setDotsPerMeterX(bitmapDotsPerMeter);
        mask.setDotsPerMeterY(bitmapDotsPerMeter);
        mask.fill(0);
        {
            QPainter maskPainter(&mask);
            maskPainter.setRenderHint(QPainter::Antialiasing, false);
            maskPainter.setRenderHint(QPainter::TextAntialiasing, false);
            maskPainter.setFont(font);
            // The painter must measure as the one on the picture does.
            if (maskPainter.fontMetrics().ascent() != metrics.ascent()
                || maskPainter.fontMetrics().horizontalAdvance(text) != drawn.width)
                return drawn;
            maskPainter.setPen(QColor(Qt::black));
            maskPainter.translate(-area.topLeft());
            maskPainter.drawText(baseline, text);
        }
        const QRect& inner = picture;
        for (int y = 0; y < area.height(); ++y) {
            const uchar* covered = mask.constScanLine(y);
            for (int x = 0; x < area.width();) {
                if (!covered[x]) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < area.width() && covered[x]) {
                    if (covered[x] != 0xff)
                        return drawn;
                    ++x;
                }
                // A glyph at the edge of the area may go on beyond it, unless
                // that edge is the picture's.
                const bool atLeft = start == 0 && area.left() != inner.left();
                const bool atRight = x == area.width() && area.right() != inner.right();
                const bool atTop = y == 0 && area.top() != inner.top();
                const bool atBottom = y == area.height() - 1 && area.bottom() != inner.bottom();
                if (atLeft || atRight || atTop || atBottom)
                    return drawn;
                drawn.runs.push_back({ y, start, x - start });
            }
        }
        drawn.exact = true;
        return drawn;
    }

    // Drops what the current pass has not used; if that is not enough, all.
    void evict()
    {
        const auto dropUnused = [this](auto& map) {
            for (auto it = map.begin(); it != map.end();) {
                if (it->second.lastUse != m_pass) {
                    m_runCount -= cost(it->second);
                    it = map.erase(it);
                } else {
                    ++it;
                }
            }
        };
        for (FontTexts& texts : m_fonts) {
            dropUnused(texts.shapes);
            dropUnused(texts.entries);
        }
        if (m_runCount > maximumRuns) {
            m_fonts.clear();
            m_runCount = 0;
        }
    }

    std::vector<FontTexts> m_fonts;
    size_t m_runCount = 0;
    quint64 m_pass = 0;
};

thread_local TextCache textCache;

thread_local MaskCache maskCache;

const std::vector<MaskRun>& coveredRuns(
    const QPolygon& outline, const QRect& area, const QPen& pen, bool filled)
{
    return maskCache.runs(outline, area, pen, filled);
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

bool operator==(const CanvasState& a, const CanvasState& b)
{
    return a.penColor == b.penColor && a.penWidth == b.penWidth && a.penInvert == b.penInvert
        && a.brushSolid == b.brushSolid && a.font == b.font && a.fontColor == b.fontColor
        && a.penPosition == b.penPosition;
}

Canvas::Canvas(QImage& image, CanvasState& state)
    : m_image(image)
    , m_state(state)
{
    maskCache.nextPass();
    textCache.nextPass();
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

void Canvas::notRecordable()
{
    if (m_recording)
        m_recording->complete = false;
}

void Canvas::record(PixelPatch::Span span)
{
    if (m_recording && span.length > 0)
        m_recording->patch.spans.push_back(span);
}

void Canvas::fillRun(QRgb* pixels, int y, int x, int length, QRgb color)
{
    std::fill(pixels + x, pixels + x + length, color);
    record({ y, x, length, PixelPatch::Fill, color, 0 });
}

void Canvas::apply(const PixelPatch& patch)
{
    // Kept simple: a recording does not take in patches.
    notRecordable();
    if (patch.spans.empty() || !begin())
        return;
    // The painter holds this very buffer, so writing through bits() does not copy.
    uchar* const bits = m_image.bits();
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    const QRect inside = m_image.rect();
    for (const PixelPatch::Span& span : patch.spans) {
        if (span.y < 0 || span.y >= inside.height() || span.x < 0 || span.length <= 0
            || span.length > inside.width() - span.x)
            continue; // made on a picture of another size
        auto* pixels = reinterpret_cast<QRgb*>(bits + span.y * bytesPerLine) + span.x;
        switch (span.kind) {
        case PixelPatch::Fill:
            std::fill(pixels, pixels + span.length, span.color);
            break;
        case PixelPatch::Copy:
            std::memcpy(
                pixels, patch.colors.data() + span.colorOffset, size_t(span.length) * sizeof(QRgb));
            break;
        case PixelPatch::Invert:
            for (int x = 0; x < span.length; ++x)
                pixels[x] ^= 0x00ffffffu;
            break;
        }
    }
}

bool Canvas::strokeDirectly(
    const QRect& bounds, const std::function<void(QPainter&, QPoint)>& stroke)
{
    const QColor& color = m_state.penColor;
    if (m_state.penInvert || m_image.format() != QImage::Format_RGB32 || color.spec() != QColor::Rgb
        || color.alpha() != 255) {
        notRecordable();
        return false;
    }
    const QRect area = bounds.intersected(m_image.rect());
    if (area.isEmpty())
        return true; // wholly outside the picture
    // A stroke across a picture at a high zoom would need a mask as large.
    constexpr qint64 largestMask = qint64(1) << 22;
    if (qint64(area.width()) * area.height() > largestMask) {
        notRecordable();
        return false;
    }

    // The painter strokes into a mask, then the covered pixels are set. A
    // stroke within the picture fits its bounds and goes onto a scratch mask
    // kept from stroke to stroke (with its paint engine); one cut by the edge
    // needs a mask of exactly the area, so that it is cut at the same place.
    // 32-bit pixels: the raster engine fills these fastest.
    constexpr QImage::Format maskFormat = QImage::Format_ARGB32_Premultiplied;
    constexpr QRgb covered = 0xffffffffu; // opaque white on transparent
    thread_local QImage scratch;
    thread_local std::vector<QRgb> exactPixels;
    const bool cut = area != bounds;
    constexpr int scratchSide = 1024;
    QRgb* maskPixels = nullptr;
    qsizetype maskStride = 0; // in pixels
    QImage exact;
    QImage* mask = nullptr;
    if (!cut && area.width() <= scratchSide && area.height() <= scratchSide) {
        if (scratch.isNull())
            scratch = QImage(scratchSide, scratchSide, maskFormat);
        if (scratch.isNull()) {
            notRecordable();
            return false;
        }
        mask = &scratch;
        maskPixels = reinterpret_cast<QRgb*>(scratch.bits());
        maskStride = scratch.bytesPerLine() / qsizetype(sizeof(QRgb));
        for (int y = 0; y < area.height(); ++y)
            std::fill_n(maskPixels + y * maskStride, area.width(), 0u);
    } else {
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
    thread_local std::vector<MaskRun> runs;
    runs.clear();
    for (int y = 0; y < area.height(); ++y) {
        const QRgb* row = maskPixels + y * maskStride;
        for (int x = 0; x < area.width();) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            for (; x < area.width() && row[x]; ++x) {
                if (row[x] != covered) {
                    notRecordable();
                    return false;
                }
            }
            runs.push_back({ y, start, x - start });
        }
    }

    uchar* const bits = m_image.bits();
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    const QRgb pixel = color.rgba();
    for (const MaskRun& run : runs) {
        const int y = area.top() + run.y;
        fillRun(reinterpret_cast<QRgb*>(bits + y * bytesPerLine), y, area.left() + run.x,
            run.length, pixel);
    }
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
    if (!begin())
        return;
    const int margin = std::max(1, m_state.penWidth) + 2;
    const QRect area = QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin);
    const bool drawn = strokeDirectly(area,
        [&](QPainter& painter, QPoint origin) { painter.drawLine(from - origin, to - origin); });
    if (!drawn)
        m_painter.drawLine(from, to);
}

void Canvas::polygon(const QList<QPoint>& points)
{
    if (points.isEmpty() || !begin())
        return;
    const QPolygon outline(points);
    if (!m_state.penInvert) {
        notRecordable();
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
        notRecordable();
        m_painter.setBrush(m_state.brushSolid ? QBrush(brushColor) : QBrush(Qt::NoBrush));
        m_painter.drawPolygon(outline, Qt::OddEvenFill);
        m_painter.setBrush(Qt::NoBrush);
        return;
    }
    const std::vector<MaskRun>& runs
        = coveredRuns(outline, area, m_painter.pen(), m_state.brushSolid);
    // The painter holds this very buffer (it detached it when it began), so
    // writing through bits() does not copy.
    uchar* const bits = m_image.bits();
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    for (const MaskRun& run : runs) {
        const int y = area.top() + run.y;
        auto* row = reinterpret_cast<QRgb*>(bits + y * bytesPerLine) + area.left();
        for (int x = run.x; x < run.x + run.length; ++x)
            row[x] ^= 0x00ffffffu;
        record({ y, area.left() + run.x, run.length, PixelPatch::Invert, 0, 0 });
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
    const int margin = std::max(1, m_state.penWidth) + 2;
    const QRect area = QRect(QPoint(x1, y1), QPoint(x2, y2))
                           .normalized()
                           .adjusted(-margin, -margin, margin, margin);
    const bool drawn = strokeDirectly(area, [&](QPainter& painter, QPoint origin) {
        painter.drawArc(
            QRectF(x1 - origin.x(), y1 - origin.y(), x2 - x1, y2 - y1), start16, span16);
    });
    if (!drawn)
        m_painter.drawArc(QRectF(x1, y1, x2 - x1, y2 - y1), start16, span16);
}

void Canvas::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty() || !begin())
        return;
    const QImage::Format format = m_image.format();
    const QColor& color = m_state.fontColor;
    if ((format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
            || format == QImage::Format_ARGB32_Premultiplied)
        && color.spec() == QColor::Rgb && color.alpha() == 255) {
        const auto [drawn, origin]
            = textCache.runs(m_state.font, text, QPoint(x, y), m_image.size());
        if (drawn.exact) {
            // The painter holds this very buffer, so writing through bits()
            // does not copy.
            uchar* const bits = m_image.bits();
            const qsizetype bytesPerLine = m_image.bytesPerLine();
            const auto row
                = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * bytesPerLine); };
            const QRect box = m_state.brushSolid
                ? QRect(x, y, drawn.width, drawn.height).intersected(m_image.rect())
                : QRect();
            for (int y = box.top(); y <= box.bottom(); ++y)
                std::fill_n(row(y) + box.left(), box.width(), brushColor.rgba());
            const QRgb pixel = color.rgba();
            for (const MaskRun& run : drawn.runs) {
                const int y = origin.y() + run.y;
                const int left = origin.x() + run.x;
                const int right = left + run.length;
                std::fill(row(y) + left, row(y) + right, pixel);
                // Glyph pixels beyond the box; those within it go with the box.
                if (y < box.top() || y > box.bottom()) {
                    record({ y, left, run.length, PixelPatch::Fill, pixel, 0 });
                } else {
                    const int beforeBox = std::min(right, box.left());
                    record({ y, left, beforeBox - left, PixelPatch::Fill, pixel, 0 });
                    const int afterBox = std::max(left, box.right() + 1);
                    record({ y, afterBox, right - afterBox, PixelPatch::Fill, pixel, 0 });
                }
            }
            // Each row of the box as it now stands: white with the glyphs on it.
            if (m_recording && !box.isEmpty()) {
                PixelPatch& patch = m_recording->patch;
                for (int y = box.top(); y <= box.bottom(); ++y) {
                    patch.spans.push_back({ y, box.left(), box.width(), PixelPatch::Copy, 0,
                        int(patch.colors.size()) });
                    patch.colors.insert(
                        patch.colors.end(), row(y) + box.left(), row(y) + box.left() + box.width());
                }
            }
            return;
        }
    }

    notRecordable();
    const QFont font = drawingFont(m_state.font);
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
    notRecordable();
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
