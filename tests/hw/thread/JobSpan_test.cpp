#include "hw/thread/JobSpan.h"

#include "ThreadTestSupport.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Four threads, each the owner of one span taking from its front and then
// from the others' ends, as a kick's jobs share its items.
TEST(JobSpan, EveryItemIsTakenOnceAndTheKeptOnesOnlyByTheirOwner)
{
    cWatchdog watchdog;
    struct cCase {
        std::uint32_t count;
        std::uint32_t kept;
    };
    for (const cCase c : {cCase{0, 0}, cCase{1, 0}, cCase{1, 1}, cCase{7, 3}, cCase{2000, 0}, cCase{2000, 1999}}) {
        constexpr int kOwners = 4;
        JobSpan spans[kOwners];
        std::vector<std::atomic<int>> takenBy(kOwners * static_cast<std::size_t>(c.count));
        for (auto& t : takenBy)
            t = -1;
        for (JobSpan& s : spans)
            s.Reset(c.count);
        std::atomic<int> bad{0};
        const auto take = [&](int owner, int span, int position) {
            if (position < 0 || static_cast<std::uint32_t>(position) >= c.count) {
                ++bad;
                return;
            }
            int expected = -1;
            if (!takenBy[static_cast<std::size_t>(span) * c.count + static_cast<std::size_t>(position)]
                     .compare_exchange_strong(expected, owner))
                ++bad; // taken twice
            if (owner != span && static_cast<std::uint32_t>(position) < c.kept)
                ++bad; // a kept item left its owner
        };
        std::vector<std::thread> threads;
        for (int o = 0; o < kOwners; ++o)
            threads.emplace_back([&, o] {
                for (int i = spans[o].TakeFront(); i >= 0; i = spans[o].TakeFront())
                    take(o, o, i);
                for (int k = 1; k < kOwners; ++k) {
                    const int other = (o + k) % kOwners;
                    for (int i = spans[other].TakeBack(c.kept); i >= 0; i = spans[other].TakeBack(c.kept))
                        take(o, other, i);
                }
            });
        for (std::thread& t : threads)
            t.join();
        EXPECT_EQ(bad.load(), 0) << c.count << " items, " << c.kept << " kept";
        for (std::size_t i = 0; i < takenBy.size(); ++i)
            ASSERT_NE(takenBy[i].load(), -1) << "item " << i << " of " << c.count << " never taken";
        for (JobSpan& s : spans) {
            EXPECT_EQ(s.TakeFront(), -1);
            EXPECT_EQ(s.TakeBack(), -1);
        }
    }
}

// Taken from the end, a span stops at its kept items; its owner's front
// still reaches them.
TEST(JobSpan, TheEndStopsAtTheKeptItems)
{
    JobSpan s;
    s.Reset(5);
    EXPECT_EQ(s.TakeBack(3), 4);
    EXPECT_EQ(s.TakeBack(3), 3);
    EXPECT_EQ(s.TakeBack(3), -1);
    EXPECT_EQ(s.TakeFront(), 0);
    EXPECT_EQ(s.TakeFront(), 1);
    EXPECT_EQ(s.TakeFront(), 2);
    EXPECT_EQ(s.TakeFront(), -1);
}

} // namespace
