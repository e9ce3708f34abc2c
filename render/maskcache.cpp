#include "render/maskcache.h"

#include <QImage>
#include <QPainter>

namespace mensorix {

namespace {

std::vector<MaskRun> rasterise(
    const QPolygon& outline, const QRect& area, const QPen& pen, bool filled)
{
    QImage mask(area.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter maskPainter(&mask);
        drawPolygonMask(maskPainter, outline, area.topLeft(), pen, filled);
    }
    std::vector<MaskRun> runs;
    scanRuns(mask.constBits(), mask.bytesPerLine(), area.size(), Coverage::AnySet, runs);
    return runs;
}

} // namespace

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

const std::vector<MaskRun>& MaskCache::runs(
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
        m_budget.touch(found->second.use);
        return found->second.runs;
    }

    Entry entry { rasterise(outline, area, pen, filled), {} };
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
