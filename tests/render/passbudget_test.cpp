#include "render/passbudget.h"

#include <gtest/gtest.h>
#include <unordered_map>

using namespace mensorix;

namespace {

struct Entry {
    PassBudget::Use use;
};

TEST(PassBudget, dropsWhatThePassDidNotUseAndEverythingWhenThatIsNotEnough)
{
    PassBudget budget(10);
    std::unordered_map<int, Entry> entries;
    const auto useOf = [](const auto& entry) -> const PassBudget::Use& { return entry.second.use; };
    const auto evict = [&] {
        budget.evict([&] { budget.eraseUnused(entries, useOf); }, [&] { entries.clear(); });
    };
    entries[1].use = budget.add(4);
    entries[2].use = budget.add(4);
    budget.nextPass();
    budget.touch(entries[2].use);
    EXPECT_FALSE(budget.exceeded(2));
    EXPECT_TRUE(budget.exceeded(3));
    evict();
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries.contains(2));
    EXPECT_FALSE(budget.exceeded(6));

    entries[3].use = budget.add(8);
    EXPECT_TRUE(budget.exceeded());
    evict(); // both used in this pass, still too much
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(budget.exceeded(10));
}

} // namespace
