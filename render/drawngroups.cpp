#include "render/drawngroups.h"

namespace mensorix {

namespace {

size_t bytes(const DrawnGroups::Group& group)
{
    return sizeof(group) + group.reads.size() * sizeof(CellRead)
        + group.patch.spans.size() * sizeof(PixelPatch::Span)
        + group.patch.colors.size() * sizeof(QRgb);
}

} // namespace

void DrawnGroups::beginPass(const Pass& pass)
{
    ++m_pass;
    if (pass == m_lastPass)
        return;
    m_lastPass = pass;
    m_groups.clear();
    m_bytes = 0;
}

const DrawnGroups::Group* DrawnGroups::find(
    int firstRow, const CanvasState& start, const TableReads& table)
{
    const auto found = m_groups.find(firstRow);
    if (found == m_groups.end())
        return nullptr;
    for (Group& group : found->second) {
        if (group.start == start && table.readsAgain(group.reads)) {
            group.lastPass = m_pass;
            return &group;
        }
    }
    return nullptr;
}

void DrawnGroups::keep(int firstRow, Group group)
{
    group.lastPass = m_pass;
    const size_t size = bytes(group);
    if (m_bytes + size > maximumBytes)
        evictUnused();
    m_bytes += size;
    std::vector<Group>& atRow = m_groups[firstRow];
    // A row keeps its last few versions: enough to go back and forth between
    // two states of the table or of the drawing state before it.
    constexpr size_t versionsPerRow = 4;
    if (atRow.size() >= versionsPerRow) {
        m_bytes -= bytes(atRow.front());
        atRow.erase(atRow.begin());
    }
    atRow.push_back(std::move(group));
}

// Drops what the current pass has not used; if that is not enough, all.
void DrawnGroups::evictUnused()
{
    for (auto it = m_groups.begin(); it != m_groups.end();) {
        std::vector<Group>& atRow = it->second;
        for (auto group = atRow.begin(); group != atRow.end();) {
            if (group->lastPass != m_pass) {
                m_bytes -= bytes(*group);
                group = atRow.erase(group);
            } else {
                ++group;
            }
        }
        it = atRow.empty() ? m_groups.erase(it) : std::next(it);
    }
    if (m_bytes > maximumBytes) {
        m_groups.clear();
        m_bytes = 0;
    }
}

} // namespace mensorix
