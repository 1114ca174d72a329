/*
 * Checks the record of the current battle and of the last result. Start makes a battle current,
 * BattleEnd closes it and fills Last(), and RoomStart begins the replay battle when that mode is
 * on. All of this is global state.
 */
#include "scene/BattleRecord.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace BattleRecord;

class BattleRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset leaves the replay setting alone, so both calls are needed to get back to a clean
        // start.
        Reset();
        SetReplay(0, -1);
    }
    void TearDown() override
    {
        Reset();
        SetReplay(0, -1);
    }
};

TEST_F(BattleRecordTest, TheEndResultFollowsSuccessAndTheBattlesFlags)
{
    struct Case {
        int success;
        std::uint32_t flags;
        int result;
    };
    // kNoResult outweighs success and kAltResult, and kAltResult matters only after a success. Any
    // non-zero success counts, as the 5 shows.
    const Case cases[] = {
        {1, 0, kWon},
        {1, kAltResult, kWonAlt},
        {1, kNoResult, kFailed},
        {1, kAltResult | kNoResult, kFailed},
        {0, 0, kFailed},
        {0, kAltResult, kFailed},
        {5, 0, kWon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "success " << c.success << " flags " << c.flags);
        Start(12, c.flags);
        EXPECT_EQ(GetCurrentBattleNumber(), 12);
        BattleEnd(c.success);
        EXPECT_EQ(IsRunning(), 0);
        EXPECT_EQ(GetCurrentBattleNumber(), -1);
        EXPECT_EQ(Last().number, 12);
        EXPECT_EQ(Last().result, c.result);
    }
}

TEST_F(BattleRecordTest, EndingWithoutABattleChangesNothingAndANewStartEndsTheOldOneFailed)
{
    BattleEnd(1);
    EXPECT_EQ(Last().number, -1);
    Start(3, 0);
    BattleEnd(1);
    BattleEnd(0); // none current: the last result stays
    EXPECT_EQ(Last().number, 3);
    EXPECT_EQ(Last().result, kWon);
    Start(4, 0);
    // Starting battle 5 while 4 still runs first closes 4 as failed. The flags given here belong
    // to 5 and do not touch the result of 4.
    Start(5, kAltResult);
    EXPECT_EQ(Last().number, 4);
    EXPECT_EQ(Last().result, kFailed);
    EXPECT_EQ(GetCurrentBattleNumber(), 5);
    Reset();
    EXPECT_EQ(IsRunning(), 0);
    EXPECT_EQ(Last().number, -1);
}

TEST_F(BattleRecordTest, TheReplayModeBeginsItsBattleAtEachRoomStartAndSurvivesTheSceneReset)
{
    RoomStart(0x110);
    EXPECT_EQ(IsRunning(), 0) << "no replay: nothing begins";
    SetReplay(1, 6);
    EXPECT_EQ(IsBattleReplayMode(), 1);
    Reset();
    EXPECT_EQ(IsBattleReplayMode(), 1);
    RoomStart(0x110);
    EXPECT_EQ(GetCurrentBattleNumber(), 6);
    // A replay needs both the switch and a battle number, so -1 turns the mode off even with the
    // switch at 1.
    SetReplay(1, -1);
    EXPECT_EQ(IsBattleReplayMode(), 0) << "no battle named: the mode is off";
    EXPECT_EQ(ReplayBattle(), -1);
}

} // namespace
