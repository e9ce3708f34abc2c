#include "render/grouplayouts.h"

namespace mensorix {

namespace {

// Zooms the user goes back and forth between.
constexpr size_t keptLayouts = 4;

} // namespace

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

} // namespace mensorix
