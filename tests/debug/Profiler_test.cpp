/*
 * Tests the frame profiler from startup to its logged readout. Startup places the timeline and
 * mark table in one heap block and publishes them through globals; each frame then opens with
 * ProfNewFrame, records marks and bars, and closes with ProfFrameTick, which adds to a history of
 * 60 start times. Without a block the globals stay null and the calls do nothing.
 */
#include "debug/Profiler.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/debug/ProfileMark.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwHeapVariable.h"
#include "hw/os/HwOs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProfilerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Hw::TimerStartup();
        ASSERT_TRUE(system_.Create(4u << 20));
        // The frame rate flag is global, so it is cleared on both sides of a test to keep the 30
        // Hz cases from leaking.
        GameFlags::ClearBits(2, GameFlags::kFrameRate30);
    }
    void TearDown() override
    {
        // Must run before system_ is destroyed, as the block came from it, and must accept a
        // profiler that is already off, since some tests shut it down themselves.
        ProfShutdown();
        HwSetDebugTools(nullptr);
        GameFlags::ClearBits(2, GameFlags::kFrameRate30);
    }

    Hw::cHeapSystem system_;
};

TEST_F(ProfilerTest, StartupTakesOneAlignedZeroedBlockAndShutdownGivesItBack)
{
    const std::size_t before = system_.GetUsedSize();
    EXPECT_EQ(ProfStartup(&system_), 1);
    ASSERT_NE(gProfTimeline, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(gProfTimeline) % 32, 0u);
    // The timeline sits at the start of the block, which is why its pointer can be read as a
    // ProfBlock to find the marks.
    EXPECT_EQ(static_cast<void*>(gProfMarkTable), static_cast<void*>(&reinterpret_cast<ProfBlock*>(gProfTimeline)->marks));
    // At least, not exactly: the heap may add its own overhead to the block.
    EXPECT_GE(system_.GetUsedSize() - before, sizeof(ProfBlock));
    EXPECT_EQ(gProfTimeline->barCount.load(), 0u);
    EXPECT_EQ(gProfTimeline->frameStart[59], 0.0f);
    ProfShutdown();
    EXPECT_EQ(gProfTimeline, nullptr);
    EXPECT_EQ(system_.GetUsedSize(), before);
}

TEST_F(ProfilerTest, WithoutRoomTheProfilerStaysOffAndStartupStillSucceeds)
{
    Hw::cHeapVariable small;
    ASSERT_EQ(small.Create(16u << 10, &system_), 1);
    Hw::cDebugCapture capture;
    // A lack of room is logged but still reported as success, so startup of the program need not
    // stop for it.
    EXPECT_EQ(ProfStartup(&small), 1);
    EXPECT_EQ(ProfStartup(nullptr), 1);
    EXPECT_TRUE(capture.Contains("[Prof] no room"));
    EXPECT_EQ(gProfTimeline, nullptr);
    ProfNewFrame();
    ProfResync();
    ProfFrameTick();
    ProfBar(0xFFFFFFFFu, 1, 15);
    EXPECT_EQ(ProfBegin("App", 0xFFFFFFFFu), 0u);
    EXPECT_EQ(ProfGetFrameSpan(), 0.0f);
}

TEST_F(ProfilerTest, FrameSpanBeforeSixtyTicksIsTheNewestStartTimesAThousandth)
{
    ProfStartup(&system_);
    for (int i = 0; i < 5; ++i)
        ProfFrameTick();
    const float newest = gProfTimeline->frameStart[0];
    EXPECT_GT(newest, 0.0f);
    // Entry 59 is still zero after five ticks, so newest minus oldest is just the newest time.
    EXPECT_FLOAT_EQ(ProfGetFrameSpan(), newest * 0.001f);
    EXPECT_LE(gProfTimeline->frameStart[1], newest) << "newest first";
    // 65 ticks in total fill all 60 entries, and the span then covers the 59 intervals between the
    // newest and the oldest.
    for (int i = 0; i < 60; ++i)
        ProfFrameTick();
    EXPECT_FLOAT_EQ(ProfGetFrameSpan(), (gProfTimeline->frameStart[0] - gProfTimeline->frameStart[59]) * 0.001f);
}

TEST_F(ProfilerTest, MillisecondsToFramesFollowsTheFrameRate)
{
    struct cCase {
        float begin, end;
        bool mode30;
        float frames;
    };
    const cCase cases[] = {
        {0.0f, 0.0f, false, 0.0f}, {0.0f, 0.0f, true, 0.0f},   {10.0f, 110.0f, false, 6.0f},
        {10.0f, 110.0f, true, 3.0f}, {0.0f, 50.0f, false, 3.0f}, {20.0f, 10.0f, false, -0.6f},
    };
    for (const cCase& c : cases) {
        if (c.mode30)
            GameFlags::SetBits(2, GameFlags::kFrameRate30);
        else
            GameFlags::ClearBits(2, GameFlags::kFrameRate30);
        // Milliseconds times the rate over 1000: 100 ms is 6 frames at 60 Hz and 3 at 30 Hz. A
        // reversed pair keeps its sign, so -10 ms gives -0.6.
        EXPECT_NEAR(ProfMsToFrames(&c.begin, &c.end), c.frames, 1e-5f) << c.begin << " " << c.end << " " << c.mode30;
    }
    EXPECT_EQ(ProfMsToFrames(nullptr, nullptr), 0.0f);
}

// Frames with one mark and one bar each.
void RunFrames(int frames)
{
    for (int f = 0; f < frames; ++f) {
        ProfNewFrame();
        ProfBegin("AppObjMain", 0xFFFFFFFFu);
        ProfEnd("AppObjMain");
        ProfBar(0xFFFFFFFFu, 1, 15);
        ProfFrameTick();
    }
}

TEST_F(ProfilerTest, TheReadoutIsLoggedOnlyWithTheSetting)
{
    {
        Hw::cDebugCapture capture;
        ProfStartup(&system_);
        RunFrames(3);
        EXPECT_FALSE(capture.Contains("[Prof]")) << capture.Text();
        // Shut down so that the startup below begins from an empty timeline and with no earlier
        // readout.
        ProfShutdown();
    }
    HwSetDebugTools(kDebugToolProfile);
    Hw::cDebugCapture capture;
    ProfStartup(&system_);
    RunFrames(1);
    EXPECT_TRUE(capture.Contains("[Prof] lane 1 ")) << capture.Text();
    EXPECT_TRUE(capture.Contains("[Prof] span ")) << capture.Text();
    const std::size_t first = capture.Text().size();
    RunFrames(2);
    EXPECT_EQ(capture.Text().size(), first) << "not again within the second";
    // An explicit call logs at once, regardless of the one-second limit; searching from first
    // ignores the text of the earlier readout.
    ProfLogReadout();
    const std::string text = capture.Text();
    EXPECT_NE(text.find("[Prof] AppObjMain ", first), std::string::npos) << text;
    EXPECT_NE(text.find(" ms (mean ", first), std::string::npos) << text;
    GameFlags::SetBits(2, GameFlags::kFrameRate30);
    ProfLogReadout();
    EXPECT_TRUE(capture.Contains(" [30]")) << capture.Text();
}

} // namespace
