// The terminal batch's workers share the picture budget: a picture waits
// while the others leave too little of it, at least one always goes on, and
// memory kept for reuse is counted and given up before anyone waits.
#include "batch/batchmemory.h"

#include <QImage>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace mensorix;

namespace {

TEST(BatchMemory, PicturesTakeTheBudgetInTurnsAndOneAlwaysGoesOn)
{
    BatchMemory memory(100);
    {
        std::optional<BatchMemory::Lease> first = memory.tryTake(60);
        ASSERT_TRUE(first);
        EXPECT_EQ(memory.working(), 1);
        EXPECT_FALSE(memory.tryTake(60)) << "60 + 60 beyond 100";
        std::optional<BatchMemory::Lease> second = memory.tryTake(40);
        ASSERT_TRUE(second);
        EXPECT_EQ(memory.counted(), 100);
        EXPECT_FALSE(memory.tryTake(1));
    }
    // Both sets are kept for reuse and stay counted.
    EXPECT_EQ(memory.working(), 0);
    EXPECT_EQ(memory.counted(), 100);
    {
        // The smallest kept set that holds it: the 40 one, nothing added.
        std::optional<BatchMemory::Lease> again = memory.tryTake(30);
        ASSERT_TRUE(again);
        EXPECT_EQ(memory.counted(), 100);
        // The kept 60 gives up its memory for a picture of 70.
        std::optional<BatchMemory::Lease> larger = memory.tryTake(70);
        EXPECT_FALSE(larger) << "40 held and 70 beyond 100";
        std::optional<BatchMemory::Lease> fits = memory.tryTake(60);
        ASSERT_TRUE(fits);
        EXPECT_EQ(memory.counted(), 100);
    }
    // A picture beyond the whole budget goes on alone, after the kept sets went.
    std::optional<BatchMemory::Lease> huge = memory.tryTake(500);
    ASSERT_TRUE(huge);
    EXPECT_EQ(memory.counted(), 500);
    EXPECT_FALSE(memory.tryTake(0));
    // Its buffers are its own.
    EXPECT_FALSE(huge->buffers().take(QSize(1000, 1000), QImage::Format_RGB32).isNull());
}

TEST(BatchMemory, ThreadsNeverWorkOnMoreThanTheBudgetHolds)
{
    BatchMemory memory(100);
    std::atomic<int> working = 0;
    std::atomic<int> most = 0;
    std::atomic<int> done = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                const BatchMemory::Lease lease = memory.take(40);
                const int now = ++working;
                int seen = most.load();
                while (now > seen && !most.compare_exchange_weak(seen, now)) { }
                std::this_thread::yield();
                --working;
                ++done;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(done, 400);
    EXPECT_LE(most, 2);
    EXPECT_GE(most, 1);
    EXPECT_LE(memory.counted(), 100);
}

} // namespace
