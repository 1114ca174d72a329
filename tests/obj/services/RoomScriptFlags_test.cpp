// Room 0x400's permits: the swing sounds by the silence bit or the room's
// bit; the vents' places, claimed on one count by several workers at once.

#include "hw/app/GameFlags.h"
#include "obj/RoomScriptFlags.h"
#include "state/ProgressFlags.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Room400PermitTest : ::testing::Test {
    std::uint32_t savedWord2 = 0;
    void SetUp() override
    {
        // Word 2 holds other global flags as well, so its old value is put back afterwards and not
        // just zeroed.
        savedWord2 = GameFlags::Get(2);
        SetRoom400FlagWord(0);
        ResetVentEruptions();
    }
    void TearDown() override
    {
        GameFlags::Word(2).store(savedWord2);
        SetRoom400FlagWord(0);
        ResetVentEruptions();
    }
};

TEST_F(Room400PermitTest, SwingSoundsPlayUnlessSilencedWithoutTheRoomsBit)
{
    struct Case {
        bool silenced, roomBit;
        int permit;
    };
    for (const Case c : {Case{false, false, 1}, Case{false, true, 1}, Case{true, false, 0}, Case{true, true, 1}}) {
        GameFlags::Word(2).store(c.silenced ? 0x40000000u : 0u);
        // Without the room's bit the word holds the vent bit instead, so a merely nonzero flag
        // word does not pass for a permit.
        SetRoom400FlagWord(c.roomBit ? kRoom400SwingSoundBit : kRoom400VentBit);
        EXPECT_EQ(SwingSoundPermit(), c.permit) << c.silenced << c.roomBit;
    }
}

TEST_F(Room400PermitTest, NoVentEruptsWithoutTheRoomsBitAndAtMostFiveTogether)
{
    SetRoom400FlagWord(kRoom400SwingSoundBit);
    EXPECT_EQ(VentEruptionPermit(), 0);
    EXPECT_EQ(VentEruptionClaim(), 0);
    EXPECT_EQ(VentEruptionCount(), 0);
    SetRoom400FlagWord(kRoom400VentBit);
    for (int i = 0; i < kRoom400MostEruptions; ++i) {
        // The permit only asks and takes no place; the claim is what raises the count.
        EXPECT_EQ(VentEruptionPermit(), 1);
        EXPECT_EQ(VentEruptionClaim(), 1);
    }
    EXPECT_EQ(VentEruptionPermit(), 0);
    EXPECT_EQ(VentEruptionClaim(), 0);
    VentEruptionEnd();
    EXPECT_EQ(VentEruptionClaim(), 1) << "an ended eruption frees its place";
    ResetVentEruptions();
    // Nothing is claimed after the reset, so this end has no place to give back.
    VentEruptionEnd();
    EXPECT_EQ(VentEruptionCount(), 0) << "an end without a claim never goes below zero";
}

TEST_F(Room400PermitTest, TheRoomsProgressFlagsAreItsFlagWord)
{
    // The room's script sets flags 2092 (the swing sounds) and 2093 (the vents).
    GameFlags::Word(2).store(0x40000000u);
    // Progress flags and the flag word are two views of the same bits, so setting a flag here
    // changes what the permits read.
    SetProgressFlag(2092);
    EXPECT_EQ(Room400FlagWord(), kRoom400SwingSoundBit);
    EXPECT_EQ(SwingSoundPermit(), 1);
    EXPECT_EQ(VentEruptionPermit(), 0);
    SetProgressFlag(2093);
    EXPECT_EQ(VentEruptionPermit(), 1);
    EXPECT_EQ(VentEruptionClaim(), 1);
    ClearProgressFlag(2092);
    EXPECT_EQ(SwingSoundPermit(), 0);
    // Storing the word replaces it whole, which clears flag 2093 as well. Flag 2080 answers to the
    // top bit, while 2079 and 2112 lie just before and just after the word's 32 flags.
    SetRoom400FlagWord(0x80000000u);
    EXPECT_EQ(IsProgressFlagSet(2080), 1);
    EXPECT_EQ(IsProgressFlagSet(2093), 0);
    EXPECT_EQ(IsProgressFlagSet(2079) + IsProgressFlagSet(2112), 0);
}

TEST_F(Room400PermitTest, SixVentsClaimingTogetherOnFiveWorkersGetFivePlaces)
{
    SetRoom400FlagWord(kRoom400VentBit);
    std::atomic<int> granted{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < 5; ++w) {
        workers.emplace_back([&, w] {
            // The workers spin here until all five exist, so that their claims overlap instead of
            // running one after another.
            while (!go.load(std::memory_order_acquire)) {
            }
            // The first worker claims twice and the other four once, which makes six claims for
            // five places.
            for (int vent = 0; vent < (w == 0 ? 2 : 1); ++vent)
                granted.fetch_add(VentEruptionClaim(), std::memory_order_relaxed);
        });
    }
    go.store(true, std::memory_order_release);
    // Joining makes the relaxed additions visible, so the total read below is complete.
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(granted.load(), kRoom400MostEruptions);
    EXPECT_EQ(VentEruptionCount(), kRoom400MostEruptions);
}

} // namespace
