// Cue sheets loaded on one thread while another releases them all: both
// paths take the cue layer's lock and the sheet list's lock, in one order.

#include "cue/CriAtomExAcb.h"
#include "cue/CueHarness.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(CueSheetThreads, LoadsAndReleasesOfAllRunAtOnce)
{
    cuetest::cHeap heap;
    cuetest::InstallAllocator(&heap);
    const CriAtomExConfig config = cuetest::SingleThreadConfig();
    ASSERT_TRUE(criAtomEx_Initialize(&config, nullptr, 0));
    // One image per load, so that no load finds its bytes still held.
    constexpr int kLoads = 200;
    const fixtures::Bytes image = fixtures::BuildAcb(cuetest::WaveSheet(1, 480));
    std::vector<fixtures::Bytes> images(kLoads, image);
    int loaded = 0;
    std::thread loader([&] {
        for (fixtures::Bytes& b : images)
            loaded += criAtomExAcb_LoadAcbData(b.data(), std::int32_t(b.size()), nullptr, nullptr, nullptr, 0) !=
                      nullptr;
    });
    std::thread releaser([] {
        for (int i = 0; i < kLoads; ++i)
            criAtomExAcb_ReleaseAll();
    });
    loader.join();
    releaser.join();
    EXPECT_EQ(loaded, kLoads);
    criAtomExAcb_ReleaseAll();
    EXPECT_EQ(criAtomExAcb_GetNumLoaded(), 0);
    criAtomEx_Finalize();
    EXPECT_EQ(heap.blocks, 0);
    cuetest::RemoveAllocator();
}

} // namespace
