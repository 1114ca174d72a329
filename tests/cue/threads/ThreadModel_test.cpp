// The multi-thread model: the kit's server manager runs the passes on a
// thread of its own at the server frequency.

#include "EventWait.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "platform/kit/Kit.h"
#include "platform/os/Clock.h"
#include "platform/os/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<std::uint64_t> gPassThread{0};
std::atomic<int> gMainThreadPasses{0};

TEST(CueThreadModel, ServerThreadRunsSixtyPassesBetweenStartAndEnd)
{
    criAtom_SetUserAllocator([](void*, std::uint32_t size) { return std::aligned_alloc(16, (size + 15) / 16 * 16); },
                             nullptr);
    criAtom_SetUserFree([](void*, void* p) { std::free(p); }, nullptr);
    // A null configuration: the defaults, with the server thread at 60 Hz.
    ASSERT_TRUE(criAtomEx_Initialize(nullptr, nullptr, 0));
    EXPECT_EQ(criAtomEx_GetServerFrequency(), 60.0f);
    EXPECT_EQ(Kit::ServerPeriodMs(), 17u);
    const std::uint64_t self = Platform::GetCurrentOsThreadId();
    criAtom_SetServerCallbacks(
        [](void* self) {
            const std::uint64_t id = Platform::GetCurrentOsThreadId();
            gPassThread = id;
            if (id == *static_cast<const std::uint64_t*>(self))
                ++gMainThreadPasses;
        },
        const_cast<std::uint64_t*>(&self), nullptr, nullptr);
    const std::uint32_t start = Platform::GetMilliseconds();
    while (criAtomEx_GetServerStats().ticks < 60 && Platform::GetMilliseconds() - start < testwait::kHungAfterMs)
        Platform::SleepMilliseconds(5);
    EXPECT_GE(criAtomEx_GetServerStats().ticks, 60u);
    EXPECT_GT(criAtomEx_GetTimeMicro(), 0u);
    // The game thread's calls meanwhile.
    for (int i = 0; i < 20; ++i)
        criAtomEx_Random(0, 9);
    criAtomEx_Finalize();
    // A pass counts its tick on entry and its end on exit: compare them once
    // the server thread has stopped, never mid-pass.
    const AtomExServerStats stats = criAtomEx_GetServerStats();
    EXPECT_EQ(stats.fullPasses, stats.ticks);
    EXPECT_NE(gPassThread.load(), 0u);
    EXPECT_EQ(gMainThreadPasses.load(), 0);
    EXPECT_FALSE(Kit::ServerManagerRunning());
    // After the end no pass runs.
    const std::uint64_t ticks = criAtomEx_GetServerStats().ticks;
    Platform::SleepMilliseconds(50);
    EXPECT_EQ(criAtomEx_GetServerStats().ticks, ticks);
    criAtom_SetServerCallbacks(nullptr, nullptr, nullptr, nullptr);
    criAtom_SetUserAllocator(nullptr, nullptr);
    criAtom_SetUserFree(nullptr, nullptr);
}

} // namespace
