/*
 * Five threads reserve equal vertex regions from one shared pool at once, and the main thread then
 * checks the sorted offsets to show that the regions tile the pool. The pool holds exactly the
 * total, so a lost or doubled reservation appears as a failed Alloc or a wrong offset.
 */
#include "gpucount/GpuCountingBackend.h"
#include "hw/graphic/HwVertexPool.h"
#include "hw/graphic/HwVertexStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

TEST(PoolReserve, FiveThreadsGetDisjointRegions)
{
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    constexpr int kThreads = 5;
    constexpr int kPerThread = 200;
    constexpr UINT kStride = 16;
    constexpr UINT kCount = 3;
    Hw::cVertexPool pool;
    // Room for every reservation exactly.
    ASSERT_EQ(pool.Create(kThreads * kPerThread * kStride * kCount), 1);

    std::vector<std::vector<Hw::cVertexStream>> streams(kThreads, std::vector<Hw::cVertexStream>(kPerThread));
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it; each thread writes only its
        // own entries.
        threads.emplace_back([&, t] {
            for (Hw::cVertexStream& s : streams[t])
                failures[t] += s.Alloc(kStride, kCount, pool) == 1 ? 0 : 1;
        });
    }
    for (std::thread& th : threads)
        th.join();

    std::vector<UINT> offsets;
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[t], 0) << t;
        for (const Hw::cVertexStream& s : streams[t])
            offsets.push_back(s.offset);
    }
    std::sort(offsets.begin(), offsets.end());
    // Each region takes 16 * 3 = 48 bytes, so the offsets run 0, 48, 96 up to 47952.
    for (std::size_t i = 0; i < offsets.size(); ++i)
        ASSERT_EQ(offsets[i], i * kStride * kCount) << "regions overlap or leave gaps";
    Hw::cVertexStream extra;
    EXPECT_EQ(extra.Alloc(1, 1, pool), 0) << "the pool is exactly full";
    pool.Release();
}
