#pragma once

#include <QtGlobal>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace mensorix {

// How the caches of drawing forget. A redraw mostly repeats the last one, so
// when a cache outgrows its budget it drops what the current pass has not
// used, and if that is not enough, everything.
class PassBudget {
public:
    // When an entry was last used and what it counts against the budget.
    struct Use {
        quint64 pass = 0;
        size_t cost = 0;
    };

    explicit PassBudget(size_t limit)
        : m_limit(limit)
    {
    }

    // Entries unused in the passes since the last call become evictable.
    void nextPass() { ++m_pass; }
    void touch(Use& use) const { use.pass = m_pass; }
    // The use of a new entry, counted against the budget.
    Use add(size_t cost)
    {
        m_total += cost;
        return { m_pass, cost };
    }
    void remove(const Use& use) { m_total -= use.cost; }
    // The cache was emptied from outside the budget's evictions.
    void clear() { m_total = 0; }
    bool exceeded(size_t adding = 0) const { return m_total + adding > m_limit; }

    // dropUnused erases entries through eraseUnused; clearAll empties the cache.
    template <typename DropUnused, typename ClearAll>
    void evict(DropUnused dropUnused, ClearAll clearAll)
    {
        dropUnused();
        if (m_total > m_limit) {
            clearAll();
            m_total = 0;
        }
    }

    // Erases the entries the current pass has not used; useOf gives an entry's use.
    template <typename Container, typename UseOf> void eraseUnused(Container& entries, UseOf useOf)
    {
        std::erase_if(entries, [&](const auto& entry) {
            const Use& use = useOf(entry);
            if (use.pass == m_pass)
                return false;
            m_total -= use.cost;
            return true;
        });
    }

private:
    size_t m_limit;
    size_t m_total = 0;
    quint64 m_pass = 0;
};

} // namespace mensorix
