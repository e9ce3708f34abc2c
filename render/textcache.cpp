#include "render/textcache.h"

#include "render/bitmap.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace mensorix {

namespace {

constexpr size_t maximumFonts = 16;

size_t cost(const TextRuns& drawn)
{
    return drawn.runs.size() + 1;
}

// Draws the text into a mask of its area within the picture, unless that
// area is larger than the size given.
TextRuns rasterise(
    const QFont& font, const QString& text, QPoint position, const QRect& picture, QSize largest)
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
    if (!scanRuns(
            mask.constBits(), mask.bytesPerLine(), area.size(), Coverage::FullOnly, drawn.runs)) {
        drawn.runs.clear();
        return drawn;
    }
    // A glyph at the edge of the area may go on beyond it, unless that edge
    // is the picture's.
    for (const MaskRun& run : drawn.runs) {
        const bool atLeft = run.x == 0 && area.left() != picture.left();
        const bool atRight = run.x + run.length == area.width() && area.right() != picture.right();
        const bool atTop = run.y == 0 && area.top() != picture.top();
        const bool atBottom = run.y == area.height() - 1 && area.bottom() != picture.bottom();
        if (atLeft || atRight || atTop || atBottom) {
            drawn.runs.clear();
            return drawn;
        }
    }
    drawn.exact = true;
    return drawn;
}

} // namespace

QFont singleFaceFont(const QFont& font)
{
    QFont single = font;
    single.setStyleStrategy(QFont::StyleStrategy(single.styleStrategy() | QFont::NoFontMerging));
    return single;
}

QFont drawingFont(const QFont& font)
{
    QFont crisp = singleFaceFont(font);
    crisp.setStyleStrategy(QFont::StyleStrategy(crisp.styleStrategy() | QFont::NoAntialias));
    return crisp;
}

PlacedText TextCache::runs(const QFont& font, const QString& text, QPoint position, QSize imageSize)
{
    // Before any reference into the cache is taken.
    if (m_budget.exceeded())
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
        m_budget.touch(shape->second.use);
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
    m_budget.touch(found->second.use);
    return { found->second, found->second.origin };
}

TextRuns TextCache::counted(TextRuns drawn)
{
    drawn.use = m_budget.add(cost(drawn));
    return drawn;
}

TextCache::FontTexts& TextCache::fontTexts(const QFont& font)
{
    for (FontTexts& texts : m_fonts) {
        if (texts.source == font)
            return texts;
    }
    if (m_fonts.size() >= maximumFonts) {
        m_fonts.clear();
        m_budget.clear();
    }
    m_fonts.push_back({ font, drawingFont(font), {}, {} });
    return m_fonts.back();
}

void TextCache::evict()
{
    const auto useOf = [](const auto& entry) -> const PassBudget::Use& { return entry.second.use; };
    m_budget.evict(
        [&] {
            for (FontTexts& texts : m_fonts) {
                m_budget.eraseUnused(texts.shapes, useOf);
                m_budget.eraseUnused(texts.entries, useOf);
            }
        },
        [&] { m_fonts.clear(); });
}

} // namespace mensorix
