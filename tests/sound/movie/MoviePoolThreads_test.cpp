#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "FakeMovieKit.h"
#include "gpucount/GpuCountingBackend.h"
#include "hw/memory/HwHeapOs.h"
#include "sound/MovieFront.h"
#include "sound/MoviePool.h"

namespace {

// Starts from the update job race the sound job's slot update: the pool
// lock keeps each slot to one movie and each id to one slot.
TEST(MoviePoolThreads, StartsAndTheSoundJobUpdateExcludeEachOther)
{
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    Hw::cHeapSystem heapObject;
    ASSERT_EQ(heapObject.Create(1 << 20), 1);
    Hw::cHeap* const kHeap = &heapObject;
    FakeMovieKit kit;
    MovieKitInstall(&kit);
    ASSERT_EQ(MovieFrontStartup(kMovieFrontSlots, kHeap), 1);
    std::atomic<bool> done{false};
    std::thread soundJob([&] {
        while (!done)
            MoviePoolUpdate();
    });
    std::vector<std::uint32_t> ids;
    for (int round = 0; round < 50; ++round) {
        MovieSettings settings;
        settings.width = 8;
        settings.height = 8;
        std::uint32_t id;
        while ((id = MovieFrontPlayFile("m.usm", settings, kHeap, 0)) != 0)
            ids.push_back(id);
        EXPECT_EQ(ids.size() % kMovieFrontSlots, 0u);
        // Stop them all on the frame side: the request goes over at Sync,
        // the sound job stops the kit player, a later Sync frees the slot.
        for (std::uint32_t i = ids.size() - kMovieFrontSlots; i < ids.size(); ++i)
            MovieFrontStop(ids[i]);
        for (int frame = 0; frame < 10000 && MoviePoolFindFree() == nullptr; ++frame) {
            MovieFrontReap();
            std::this_thread::yield();
        }
        for (int frame = 0; frame < 10000; ++frame) {
            int active = 0;
            for (std::uint32_t i = ids.size() - kMovieFrontSlots; i < ids.size(); ++i)
                active += MoviePoolFind(ids[i]) != nullptr;
            if (!active)
                break;
            MovieFrontReap();
            std::this_thread::yield();
        }
    }
    done = true;
    soundJob.join();
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], i + 1);
    MovieFrontShutdown();
    MovieKitInstall(nullptr);
    EXPECT_TRUE(kit.live.empty());
}

} // namespace
