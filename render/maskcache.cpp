#include "render/maskcache.h"

#include <QImage>
#include <QPainter>

namespace mensorix {

void drawPolygonMask(
    QPainter& maskPainter, const QPolygon& outline, QPoint origin, const QPen& pen, bool filled)
{
    maskPainter.setRenderHint(QPainter::Antialiasing, false);
    QPen black = pen;
    black.setColor(Qt::black);
    maskPainter.setPen(black);
    maskPainter.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    maskPainter.translate(-origin);
    maskPainter.drawPolygon(outline, Qt::OddEvenFill);
}

void MaskCache::rasterise(const QPolygon& outline, const QRect& area, const QRect& visible,
    const QPen& pen, bool filled, std::vector<MaskRun>& runs)
{
    m_mask.place(area.size(), visible.translated(-area.topLeft()));
    m_mask.clearWindow();
    {
        QPainter maskPainter(&m_mask.frame());
        // Cut where the part ends; the painter still meets the whole
        // polygon, so the part has the pixels of the whole mask.
        if (visible != area)
            maskPainter.setClipRect(m_mask.windowRect());
        drawPolygonMask(maskPainter, outline, area.topLeft(), pen, filled);
    }
    const QImage window = m_mask.window();
    runs.clear();
    scanRuns(window.constBits(), window.bytesPerLine(), window.size(), Coverage::AnySet, runs);
}

const std::vector<MaskRun>& MaskCache::runsOnce(
    const QPolygon& outline, const QRect& area, const QRect& visible, const QPen& pen, bool filled)
{
    rasterise(outline, area, visible, pen, filled, m_onceRuns);
    return m_onceRuns;
}

const std::vector<MaskRun>& MaskCache::runs(
    const QPolygon& outline, const QRect& area, const QRect& visible, const QPen& pen, bool filled)
{
    m_key.clear();
    m_key.reserve(qsizetype(outline.size()) * 2 + 11);
    for (const QRect& rect : { area, visible }) {
        m_key.append(rect.left());
        m_key.append(rect.top());
        m_key.append(rect.width());
        m_key.append(rect.height());
    }
    m_key.append(pen.width());
    m_key.append(int(pen.capStyle()) | int(pen.joinStyle()) << 8 | (filled ? 1 << 16 : 0));
    m_key.append(int(outline.size()));
    for (const QPoint& point : outline) {
        m_key.append(point.x());
        m_key.append(point.y());
    }
    const auto found = m_entries.find(m_key);
    if (found != m_entries.end()) {
        m_budget.touch(found->second.use);
        return found->second.runs;
    }

    Entry entry;
    rasterise(outline, area, visible, pen, filled, entry.runs);
    entry.runs.shrink_to_fit();
    if (m_budget.exceeded(entry.runs.size()))
        evict();
    entry.use = m_budget.add(entry.runs.size());
    return m_entries.emplace(m_key, std::move(entry)).first->second.runs;
}

void MaskCache::evict()
{
    m_budget.evict(
        [this] {
            m_budget.eraseUnused(m_entries,
                [](const auto& entry) -> const PassBudget::Use& { return entry.second.use; });
        },
        [this] { m_entries.clear(); });
}

} // namespace mensorix
