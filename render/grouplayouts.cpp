#include "render/grouplayouts.h"

#include <cmath>
#include <limits>

namespace mensorix {

namespace {

// Zooms the user goes back and forth between.
constexpr size_t keptLayouts = 4;

// Rectangles well inside the int range, so that moving them stays exact.
constexpr double largestBound = double(std::numeric_limits<int>::max() / 4);

std::optional<QRect> bound(const GroupLayouts::Extent& extent, double ratio)
{
    const TableBox& points = extent.points;
    const double left = std::floor(ratio * points.left) - 1 - extent.margin;
    const double top = std::floor(ratio * points.top) - 1 - extent.margin;
    const double right = std::ceil(ratio * points.right) + 1 + extent.margin;
    const double bottom = std::ceil(ratio * points.bottom) + 1 + extent.margin;
    for (double side : { left, top, right, bottom })
        if (!(std::abs(side) <= largestBound))
            return std::nullopt;
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

} // namespace

GroupLayouts::Extent GroupLayouts::extentOf(const Reach& reach, const PlacedPoints& points)
{
    if (!reach.whole || reach.whole->isEmpty() || !points.any)
        return {};
    // A part drawn at zoom z1 stands at one of the points, p1 + d; at zoom z2
    // the same part stands at p2 + d, d being fixed in display pixels (or
    // turned a little by rounding, for arrowheads and arcs). Both p1 and
    // p1 + d lie within what the drawing and its points cover, so no |d|
    // exceeds its width plus its height.
    const QRect covered = *reach.whole | points.display;
    const qint64 margin = qint64(covered.width()) + covered.height() + 2;
    if (margin > qint64(largestBound))
        return {};
    return { true, points.table, int(margin) };
}

void GroupLayouts::beginPass(const DrawnGroups::Pass& pass, quint64 tableRevision)
{
    // A changed table invalidates every zoom's layout.
    std::erase_if(
        m_layouts, [&](const Layout& layout) { return layout.tableRevision != tableRevision; });
    const auto same = std::find_if(m_layouts.begin(), m_layouts.end(),
        [&](const Layout& layout) { return layout.pass == pass; });
    if (same != m_layouts.end()) {
        m_layouts.splice(m_layouts.begin(), m_layouts, same);
        return;
    }
    m_layouts.push_front({ pass, tableRevision, {}, std::nullopt });
    if (m_layouts.size() > keptLayouts)
        m_layouts.pop_back();
}

const GroupLayouts::Placed* GroupLayouts::find(int firstRow, const CanvasState& start) const
{
    if (m_layouts.empty())
        return nullptr;
    const auto& groups = m_layouts.front().groups;
    const auto found = groups.find(firstRow);
    if (found == groups.end() || !(found->second.start == start))
        return nullptr;
    return &found->second;
}

void GroupLayouts::keep(int firstRow, Placed placed)
{
    if (m_layouts.empty())
        return;
    Layout& layout = m_layouts.front();
    layout.whole.reset();
    layout.groups.insert_or_assign(firstRow, std::move(placed));
}

void GroupLayouts::completePass(const CanvasState& start, const QColor& measurementColor,
    const CanvasState& end, const std::vector<int>& firstRows)
{
    if (m_layouts.empty())
        return;
    Layout& layout = m_layouts.front();
    WholePass whole { start, measurementColor, end, {} };
    whole.groups.reserve(firstRows.size());
    for (int row : firstRows) {
        const auto found = layout.groups.find(row);
        if (found == layout.groups.end())
            return;
        whole.groups.emplace_back(row, &found->second);
    }
    layout.whole = std::move(whole);
}

const GroupLayouts::WholePass* GroupLayouts::wholePass(
    const CanvasState& start, const QColor& measurementColor) const
{
    if (m_layouts.empty() || !m_layouts.front().whole)
        return nullptr;
    const WholePass& whole = *m_layouts.front().whole;
    if (!(whole.start == start) || whole.measurementColor != measurementColor)
        return nullptr;
    return &whole;
}

const GroupLayouts::WholePass* GroupLayouts::foreseePass(
    const CanvasState& start, const QColor& measurementColor, double ratio)
{
    if (m_layouts.size() < 2 || !(ratio > 0) || !std::isfinite(ratio))
        return nullptr;
    Layout& current = m_layouts.front();
    const auto likeCurrent = [&](const Layout& layout) {
        DrawnGroups::Pass pass = layout.pass;
        pass.imageSize = current.pass.imageSize;
        return pass == current.pass && layout.whole && layout.whole->start == start
            && layout.whole->measurementColor == measurementColor;
    };
    const auto known = std::find_if(std::next(m_layouts.begin()), m_layouts.end(), likeCurrent);
    if (known == m_layouts.end())
        return nullptr;
    const WholePass& other = *known->whole;

    const QRect everywhere(QPoint(0, 0), current.pass.imageSize);
    std::vector<std::pair<int, Placed>> foreseen;
    foreseen.reserve(other.groups.size());
    for (const auto& [row, placed] : other.groups) {
        // What this zoom drew already is known exactly.
        const auto drawn = current.groups.find(row);
        if (drawn != current.groups.end() && drawn->second.start == placed->start)
            continue;
        QRect reach = everywhere;
        if (placed->extent.bounded) {
            const std::optional<QRect> bounded = bound(placed->extent, ratio);
            // So far out that drawing it may fail: only a whole pass tells.
            if (!bounded)
                return nullptr;
            reach = *bounded;
        }
        foreseen.emplace_back(
            row, Placed { placed->start, placed->end, reach, placed->extent, true });
    }
    std::vector<int> rows;
    rows.reserve(other.groups.size());
    for (const auto& [row, placed] : other.groups)
        rows.push_back(row);
    for (auto& [row, placed] : foreseen)
        current.groups.insert_or_assign(row, std::move(placed));
    completePass(start, measurementColor, other.end, rows);
    return wholePass(start, measurementColor);
}

void GroupLayouts::refine(int firstRow, const QRect& reach, const Extent& extent)
{
    if (m_layouts.empty())
        return;
    auto& groups = m_layouts.front().groups;
    const auto found = groups.find(firstRow);
    if (found == groups.end())
        return;
    found->second.reach = reach;
    found->second.extent = extent;
    found->second.foreseen = false;
}

} // namespace mensorix
