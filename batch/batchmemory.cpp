#include "batch/batchmemory.h"

#include <algorithm>
#include <utility>

namespace mensorix {

BatchMemory::BatchMemory(qint64 budget)
    : m_budget(std::max<qint64>(budget, 0))
{
}

BatchMemory::~BatchMemory() = default;

BatchMemory::Lease::Lease(BatchMemory* memory, Set set)
    : m_memory(memory)
    , m_set(std::move(set))
{
}

BatchMemory::Lease::Lease(Lease&& other) noexcept
    : m_memory(std::exchange(other.m_memory, nullptr))
    , m_set(std::move(other.m_set))
{
}

BatchMemory::Lease::~Lease()
{
    if (m_memory)
        m_memory->giveBack(std::move(m_set));
}

BatchMemory::Lease BatchMemory::take(qint64 bytes)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (std::optional<Set> set = admit(bytes))
            return Lease(this, std::move(*set));
        m_released.wait(lock);
    }
}

std::optional<BatchMemory::Lease> BatchMemory::tryTake(qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    if (std::optional<Set> set = admit(bytes))
        return Lease(this, std::move(*set));
    return std::nullopt;
}

qint64 BatchMemory::counted() const
{
    const std::lock_guard lock(m_mutex);
    return m_counted;
}

int BatchMemory::working() const
{
    const std::lock_guard lock(m_mutex);
    return m_working;
}

std::optional<BatchMemory::Set> BatchMemory::admit(qint64 bytes)
{
    bytes = std::max<qint64>(bytes, 0);
    // The kept set that already counts the most of what is needed: the
    // smallest that counts it all, else the largest.
    auto best = m_kept.end();
    for (auto set = m_kept.begin(); set != m_kept.end(); ++set) {
        if (best == m_kept.end())
            best = set;
        else if (best->counted >= bytes ? set->counted >= bytes && set->counted < best->counted
                                        : set->counted > best->counted)
            best = set;
    }
    Set chosen;
    if (best != m_kept.end()) {
        chosen = std::move(*best);
        m_kept.erase(best);
    } else {
        chosen.buffers = std::make_unique<PictureBuffers>();
    }
    const qint64 extra = std::max<qint64>(0, bytes - chosen.counted);
    // Kept sets give their memory up before anyone waits.
    while (m_counted + extra > m_budget && !m_kept.empty()) {
        m_counted -= m_kept.back().counted;
        m_kept.pop_back();
    }
    if (m_counted + extra > m_budget && m_working > 0) {
        if (chosen.counted > 0)
            m_kept.push_back(std::move(chosen));
        return std::nullopt;
    }
    chosen.counted += extra;
    m_counted += extra;
    ++m_working;
    return chosen;
}

void BatchMemory::giveBack(Set set)
{
    {
        const std::lock_guard lock(m_mutex);
        --m_working;
        m_kept.push_back(std::move(set));
    }
    m_released.notify_all();
}

} // namespace mensorix
