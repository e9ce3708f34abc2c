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
    m_layouts.push_front({ pass, tableRevision, {} });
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
    if (!m_layouts.empty())
        m_layouts.front().groups.insert_or_assign(firstRow, std::move(placed));
}

} // namespace mensorix
