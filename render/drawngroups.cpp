#include "render/drawngroups.h"

#include <algorithm>

namespace mensorix {

namespace {

size_t bytes(const DrawnGroups::Group& group)
{
    size_t labels = 0;
    for (const MeasurementLabel& label : group.measurement.labels)
        labels += sizeof(label) + size_t(label.text.size()) * sizeof(QChar);
    return sizeof(group) + group.measurement.points.size() * sizeof(QPoint)
        + group.measurement.steps.size() * sizeof(MeasurementStep) + labels
        + group.patch.spans.size() * sizeof(PixelPatch::Span)
        + group.patch.colors.size() * sizeof(QRgb);
}

} // namespace

bool DrawnGroups::beginPass(const Pass& pass)
{
    m_budget.nextPass();
    const auto same = std::find_if(
        m_passes.begin(), m_passes.end(), [&](const KeptPass& kept) { return kept.pass == pass; });
    if (same != m_passes.end()) {
        m_currentPass = same->id;
        // The least recently drawn goes first.
        std::rotate(same, same + 1, m_passes.end());
        return true;
    }
    // Zooms the user goes back and forth between keep their drawings, also
    // while other zooms are visited in between.
    constexpr size_t keptPasses = 4;
    if (m_passes.size() >= keptPasses) {
        const quint64 oldest = m_passes.front().id;
        m_passes.erase(m_passes.begin());
        for (auto& [row, atRow] : m_groups)
            std::erase_if(atRow, [&](const Group& group) {
                if (group.pass != oldest)
                    return false;
                m_budget.remove(group.use);
                return true;
            });
        std::erase_if(m_groups, [](const auto& row) { return row.second.empty(); });
    }
    // Ids only grow, so a group of a dropped pass can never match a later one.
    m_currentPass = ++m_lastPassId;
    m_passes.push_back({ pass, m_currentPass });
    return false;
}

const DrawnGroups::Group* DrawnGroups::find(const Measurement& measurement)
{
    const auto found = m_groups.find(measurement.firstRow);
    if (found == m_groups.end())
        return nullptr;
    for (Group& group : found->second) {
        if (group.pass == m_currentPass && group.measurement == measurement) {
            m_budget.touch(group.use);
            return &group;
        }
    }
    return nullptr;
}

void DrawnGroups::keep(const Measurement& measurement, Group group)
{
    group.measurement = measurement;
    const size_t size = bytes(group);
    if (m_budget.exceeded(size))
        evict();
    group.use = m_budget.add(size);
    group.pass = m_currentPass;
    std::vector<Group>& atRow = m_groups[measurement.firstRow];
    // A row keeps its last few versions: enough to go back and forth between
    // two states of the table or of the drawing state before it.
    constexpr size_t versionsPerRow = 4;
    if (atRow.size() >= versionsPerRow) {
        m_budget.remove(atRow.front().use);
        atRow.erase(atRow.begin());
    }
    atRow.push_back(std::move(group));
}

// There is one recording for all groups, so take the previous group's pixels out of it before
// calling this again.
PixelRecording& DrawnGroups::freshRecording()
{
    m_recording.patch.spans.clear();
    m_recording.patch.colors.clear();
    m_recording.complete = true;
    return m_recording;
}

void DrawnGroups::evict()
{
    m_budget.evict(
        [this] {
            for (auto& [row, atRow] : m_groups)
                m_budget.eraseUnused(
                    atRow, [](const Group& group) -> const PassBudget::Use& { return group.use; });
            std::erase_if(m_groups, [](const auto& row) { return row.second.empty(); });
        },
        [this] { m_groups.clear(); });
    if (m_groups.empty())
        m_budget.clear();
}

} // namespace mensorix
