#include "render/maskcache.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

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

namespace {

// Whether the polygon covers the part alike everywhere, and if so whether it
// lies inside: none of its edges, with the pen, comes near the part. Every
// pixel of the part then has the same number of edges to its left, so the
// even-odd rule decides them all alike, and no stroke reaches into it.
std::optional<bool> uniformlyInside(const QPolygon& outline, const QRect& part, const QPen& pen)
{
    const int margin = int(std::ceil(std::max(1.0, pen.widthF()))) + 2;
    const QRect near = part.adjusted(-margin, -margin, margin, margin);
    const qsizetype corners = outline.size();
    // The centre of the part's first pixel, in half pixels: no corner's row.
    const qint64 x = 2 * qint64(part.left()) + 1;
    const qint64 y = 2 * qint64(part.top()) + 1;
    bool inside = false;
    for (qsizetype i = 0; i < corners; ++i) {
        const QPoint from = outline[i];
        const QPoint to = outline[(i + 1) % corners];
        if (QRect(from, to).normalized().intersects(near))
            return std::nullopt;
        const qint64 fromY = 2 * qint64(from.y());
        const qint64 toY = 2 * qint64(to.y());
        if ((fromY > y) == (toY > y))
            continue;
        // Left of the centre where the edge crosses its row: the edge lies
        // at least a margin beside the part, so doubles decide it exactly.
        const double crossing = 2.0 * from.x()
            + double(y - fromY) * double(2 * qint64(to.x()) - 2 * qint64(from.x()))
                / double(toY - fromY);
        if (crossing < double(x))
            inside = !inside;
    }
    return inside;
}

} // namespace

void MaskCache::rasterise(const QPolygon& outline, const QRect& area, const QRect& visible,
    const QPen& pen, bool filled, std::vector<MaskRun>& runs)
{
    runs.clear();
    // Inside a large polygon or beside it, far from its edges, the painter
    // is not needed: the part is wholly set or wholly clear.
    if (const std::optional<bool> inside = uniformlyInside(outline, visible, pen)) {
        if (*inside && filled) {
            runs.reserve(size_t(visible.height()));
            for (int y = 0; y < visible.height(); ++y)
                runs.push_back({ y, 0, visible.width() });
        }
        return;
    }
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
