/*
 * Drives the frame profiler with a hand-set clock and reads its results straight from the attached
 * block. The fixture attaches a new block, turns the profile tool on and resets; a test then moves
 * gClock between calls and starts further frames with NewFrame. Named marks go through ProfBegin
 * and ProfEnd and have to be registered before they are timed, while bars go through ProfBar and
 * are stored at once. Mark times count from the last reset or resync, and a bar's duration from
 * the previous bar of its lane when there is one since then.
 */
#include "hw/debug/ProfileMark.h"

#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The profiler's whole notion of time. It is a plain float, so it must not be written while other
// threads record; the threaded test leaves it alone.
float gClock = 0.0f;
float FakeNow() { return gClock; }

// A block attached with a test clock and skip record; marks enabled.
class ProfileMarkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gClock = 100.0f;
        block_ = std::make_unique<ProfBlock>();
        // The lock lives inside the block and has to be ready before the block is attached and
        // profiler calls can reach it.
        block_->marks.lock.Init();
        ProfAttach(block_.get(), cProfSources{FakeNow, &skip_});
        HwSetDebugTools(kDebugToolProfile);
        // Starts the first frame at 100, with the tool setting already in place.
        ProfReset();
    }
    void TearDown() override
    {
        // The profiler was given a raw pointer to the block and another to skip_. Both members die
        // after TearDown, so the detach has to come first.
        ProfAttach(nullptr, cProfSources{});
        HwSetDebugTools(nullptr);
    }

    // A frame: registration takes effect at the reset.
    void NewFrame(float at)
    {
        gClock = at;
        ProfReset();
    }

    ProfTimeline& Line() { return block_->timeline; }
    ProfMarkTable& Marks() { return block_->marks; }

    // Lent to the profiler by address, so a test changes the skip state by writing these fields.
    Hw::cFrameSkipState skip_;
    std::unique_ptr<ProfBlock> block_;
};

TEST_F(ProfileMarkTest, ANewNameRecordsFromTheNextReset)
{
    EXPECT_EQ(ProfBegin("AppObjMain", 0xFFFFFFFFu), 0u) << "registered, not timed";
    gClock = 104.0f;
    ProfEnd("AppObjMain");
    // Ending a name that is registered but not yet active leaves no trace, and the lookup does not
    // find it before the reset.
    EXPECT_EQ(ProfFindMark("AppObjMain"), -1);

    NewFrame(200.0f);
    const int slot = ProfFindMark("AppObjMain");
    ASSERT_EQ(slot, 0);
    gClock = 201.0f;
    // Once the mark is active, begin returns the colour it was given; 0 is the answer for a mark
    // that was not timed.
    EXPECT_EQ(ProfBegin("AppObjMain", 0xFF112233u), 0xFF112233u);
    gClock = 203.5f;
    ProfEnd("AppObjMain");
    // Times are stored relative to the reset at 200: begin 201 - 200 = 1, end 203.5 - 200 = 3.5,
    // duration 2.5.
    EXPECT_FLOAT_EQ(Marks().markBegin[slot], 1.0f);
    EXPECT_FLOAT_EQ(Marks().markEnd[slot], 3.5f);
    EXPECT_FLOAT_EQ(Marks().markDuration[0][slot], 2.5f);
    EXPECT_EQ(Marks().markFlags[slot], kProfMarkBegun | kProfMarkEnded);
    NewFrame(300.0f);
    EXPECT_EQ(Marks().markFlags[slot], 0u) << "flags clear at each reset";
}

TEST_F(ProfileMarkTest, TwoEndsShiftTheHistoryTwiceFromOneBegin)
{
    ProfBegin("Trans", 0xFFFFFFFFu);
    NewFrame(10.0f);
    const int slot = ProfFindMark("Trans");
    ProfBegin("Trans", 0xFFFFFFFFu);
    gClock = 12.0f;
    ProfEnd("Trans");
    gClock = 15.0f;
    ProfEnd("Trans");
    // Row 0 is the newest. The begin is at 10; the end at 12 stores 2, and the end at 15 stores 5
    // and pushes the 2 into row 1. The second end still measures from the same begin.
    EXPECT_FLOAT_EQ(Marks().markDuration[0][slot], 5.0f);
    EXPECT_FLOAT_EQ(Marks().markDuration[1][slot], 2.0f);
    EXPECT_EQ(Marks().markRows[slot], 2u);
}

TEST_F(ProfileMarkTest, WhileDisabledMarksDoNothingButBarsRecord)
{
    // A tool list without "profile" turns the marks off.
    HwSetDebugTools("layers");
    NewFrame(50.0f);
    EXPECT_EQ(ProfBegin("VSync", 0xFFFFFFFFu), 0u);
    // A second reset would have activated the name if the begin above had registered it.
    NewFrame(60.0f);
    EXPECT_EQ(ProfFindMark("VSync"), -1) << "nothing registered while off";
    gClock = 65.0f;
    ProfBar(0xFF00FF00u, 1, 15);
    EXPECT_EQ(Line().barCount.load(), 1u);
    // Bars do not depend on the tool setting: 65 - 60 = 5.
    EXPECT_FLOAT_EQ(Line().barDuration[0], 5.0f);
}

TEST_F(ProfileMarkTest, BarsMeasureFromTheLanesLastBarOrTheReset)
{
    NewFrame(1000.0f);
    gClock = 1004.0f;
    ProfBar(0xFFFF0000u, 1, 15);
    gClock = 1006.0f;
    ProfBar(0xFFFF0000u, 2, 12);
    gClock = 1007.0f;
    ProfBar(0xFFFF0000u, 1, 0);
    EXPECT_FLOAT_EQ(Line().barDuration[0], 4.0f) << "first bar of lane 1 from the reset";
    EXPECT_FLOAT_EQ(Line().barDuration[1], 6.0f);
    // Lane 1 had a bar at 1004, so this one lasts 1007 - 1004 = 3. The bar of lane 2 in between
    // does not count, and the lane total becomes 4 + 3 = 7.
    EXPECT_FLOAT_EQ(Line().barDuration[2], 3.0f);
    EXPECT_FLOAT_EQ(Line().laneTotal[1].load(), 7.0f);
    // Column 0 of the history belongs to frames that are not skipped, and it holds the same sum as
    // the lane total.
    EXPECT_FLOAT_EQ(Line().laneHistory[1][0].load(), 7.0f);
    EXPECT_EQ(Line().barLane[1], 2u);
    EXPECT_EQ(Line().barValue[1], 12u);

    // A resync moves the lanes' start without clearing anything.
    gClock = 1010.0f;
    ProfResyncTimes();
    gClock = 1011.0f;
    ProfBar(0xFFFF0000u, 1, 15);
    // Measured from the resync at 1010, not from lane 1's bar at 1007, which would give 4. The
    // total still grows from 7 to 8 because nothing was cleared.
    EXPECT_FLOAT_EQ(Line().barDuration[3], 1.0f);
    EXPECT_FLOAT_EQ(Line().laneTotal[1].load(), 8.0f);
    EXPECT_FLOAT_EQ(Marks().frameBase, 1010.0f);
}

TEST_F(ProfileMarkTest, Bar400IsStoredAnd401IsDropped)
{
    for (int i = 0; i < kProfBars; ++i)
        ProfBar(0xFF000000u | static_cast<std::uint32_t>(i), 1, 15);
    EXPECT_EQ(Line().barCount.load(), 400u);
    EXPECT_EQ(Line().barColour[399], 0xFF000000u | 399u);
    ProfBar(0xFFABCDEFu, 1, 15);
    EXPECT_EQ(Line().barCount.load(), 400u);
    // Looks through the whole array, because a dropped bar must not have replaced an earlier one
    // either.
    for (int i = 0; i < kProfBars; ++i)
        ASSERT_NE(Line().barColour[i], 0xFFABCDEFu);
}

TEST_F(ProfileMarkTest, LanesOutsideZeroToSixteenDropTheBar)
{
    for (int lane : {-1, 17, 1000})
        ProfBar(0xFFFFFFFFu, lane, 15);
    EXPECT_EQ(Line().barCount.load(), 0u);
    // 16 is the highest valid lane, which makes 17 lanes with lane 0.
    ProfBar(0xFFFFFFFFu, 16, 15);
    EXPECT_EQ(Line().barCount.load(), 1u);
}

TEST_F(ProfileMarkTest, SkippedFramesGoToTheirRunsColumnAtAQuarterAlpha)
{
    skip_.skipDraw = 1;
    skip_.skipCount = 3;
    NewFrame(20.0f);
    gClock = 22.0f;
    ProfBar(0xFF123456u, 2, 15);
    // The skip count picks the history column, here 3, and column 0 stays untouched. The value is
    // 22 - 20 = 2.
    EXPECT_FLOAT_EQ(Line().laneHistory[2][3].load(), 2.0f);
    EXPECT_FLOAT_EQ(Line().laneHistory[2][0].load(), 0.0f);
    // Just the alpha byte changes: 0xFF / 4 = 63 = 0x3F.
    EXPECT_EQ(Line().barColour[0], 0x3F123456u);
    // A run this long has no column of its own, so the history write must be left out while the
    // bar is still stored.
    skip_.skipCount = 60;
    ProfBar(0xFF123456u, 2, 15);
    EXPECT_EQ(Line().barCount.load(), 2u) << "a run of 60 records the bar but no history";
}

TEST_F(ProfileMarkTest, LongNamesCompareOnTheirFirst1023Characters)
{
    const std::string longName(1500, 'x');
    std::string sameStart = longName;
    // Position 1200 lies beyond the compared part, so both names count as the same mark.
    sameStart[1200] = 'y';
    ProfBegin(longName.c_str(), 0xFFFFFFFFu);
    NewFrame(5.0f);
    const int slot = ProfFindMark(longName.c_str());
    ASSERT_GE(slot, 0);
    EXPECT_EQ(std::string(Marks().names[slot]).size(), 1023u);
    EXPECT_EQ(ProfFindMark(sameStart.c_str()), slot);
    // One character shorter than the stored name. The match needs equal length within the limit,
    // not just a common start.
    EXPECT_EQ(ProfFindMark(std::string(1022, 'x').c_str()), -1);
}

TEST_F(ProfileMarkTest, The65thNameIsRefused)
{
    // Registers "mark0" to "mark64". Slots are handed out in order, so "mark63" gets slot 63, the
    // last one.
    for (int i = 0; i < kProfMarks + 1; ++i)
        ProfBegin(("mark" + std::to_string(i)).c_str(), 0xFFFFFFFFu);
    NewFrame(5.0f);
    EXPECT_EQ(ProfFindMark("mark63"), 63);
    EXPECT_EQ(ProfFindMark("mark64"), -1);
    EXPECT_EQ(Marks().pendingCount.load(), 64u);
    EXPECT_EQ(ProfBegin("mark64", 0xFFFFFFFFu), 0u);
    EXPECT_EQ(Marks().namesChanged.load(), 0u) << "refused without a registration";
}

TEST_F(ProfileMarkTest, EightThreadsNeverPassTheBarLimit)
{
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    // 8 threads with 100 bars each make 800 attempts for 400 places, so the limit is reached while
    // threads still compete for it.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&go, t] {
            // Holds the threads back until all have been created; otherwise the first could finish
            // before the last one starts.
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < 100; ++i)
                ProfBar(0xFF000000u | static_cast<std::uint32_t>(t), 1 + t % 2, static_cast<std::uint32_t>(i));
        });
    go.store(true);
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(Line().barCount.load(), 400u);
    int perThread[8] = {};
    for (int i = 0; i < kProfBars; ++i) {
        // The low byte of the colour names the thread, and the lane follows from it as 1 + t % 2.
        // A place with its colour from an even thread and its lane from an odd one would fail
        // here.
        const std::uint32_t t = Line().barColour[i] & 0xFFu;
        ASSERT_LT(t, 8u);
        ASSERT_EQ(Line().barLane[i], 1 + t % 2);
        ++perThread[t];
    }
    int total = 0;
    for (int n : perThread)
        total += n;
    EXPECT_EQ(total, 400);
}

// Does not use the fixture, whose SetUp would attach a block.
TEST(ProfileMarkDetachedTest, EveryCallIsANoOpWithoutABlock)
{
    ProfAttach(nullptr, cProfSources{});
    EXPECT_EQ(ProfBegin("App", 0xFFFFFFFFu), 0u);
    ProfEnd("App");
    ProfBar(0xFFFFFFFFu, 1, 15);
    ProfReset();
    ProfResyncTimes();
    EXPECT_EQ(ProfFindMark("App"), -1);
    EXPECT_EQ(gProfTimeline, nullptr);
}

} // namespace
