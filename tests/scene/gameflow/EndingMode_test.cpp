/*
 * Drives the ending mode frame by frame, with and without its music, and checks the states, rooms,
 * loadout and staff roll it steps through. SpecialModeUpdate is one frame; the tests play the
 * scene manager's part by setting its state to (2, 2), which lets a room's entry hold go on.
 * Progress is read from the requested room, the mode's timer and the staff roll display. These
 * outlive a test, so the fixture resets them and the game flags between tests.
 */
#include "sound/bgm/BgmRig.h"

#include <gtest/gtest.h>

#include <vector>

#include "hw/app/GameFlags.h"
#include "scene/BattleRecord.h"
#include "scene/EndingMode.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "scene/StaffRollDisplay.h"

namespace {

constexpr std::uint32_t kPauseMode = 0x4000000;
constexpr std::uint32_t kSectionEnding = 0x800;

class EndingModeTest : public bgmtest::cBgmTest {
protected:
    void SetUp() override
    {
        // The base fixture brings the music up, so it is set up before the mode that plays on it
        // and taken down after it.
        cBgmTest::SetUp();
        // No room requested yet: an earlier test's request would hide the
        // mode's first one.
        SceneManager::ResetForTest();
        SpecialModeReset();
        StaffRollDisplay::Reset();
    }
    void TearDown() override
    {
        SpecialModeReset();
        StaffRollDisplay::Reset();
        // Whole words are cleared, so a pause or section-ending bit left set by a test that
        // stopped early does not reach the next one.
        for (int w = 0; w < GameFlags::kWordCount; ++w)
            GameFlags::Store(w, 0);
        cBgmTest::TearDown();
    }
    // The mode's track in bank 0.
    void MusicBank() { Bank({bgmtest::TrackOf(EndingMode::kBgmTrack, 0)}, 0); }
    // Looks the track up anew on each call, so it turns null once the music has stopped.
    const cBgmTrack* ModeTrack() { return Track(BgmManager::TrackIdOf(0, EndingMode::kBgmTrack)); }
};

TEST_F(EndingModeTest, CompletesOnFrameCountsWithoutMusic)
{
    SpecialModeStart();
    EXPECT_EQ(IsSpecialGameMode(), 1);
    EXPECT_EQ(StaffRollDisplay::IsStarted(), 1);
    EXPECT_EQ(BgmManager::TrackIdOf(0, EndingMode::kBgmTrack), 0u) << "no music bank: frame counts only";
    std::vector<int> asked;
    // Read after the start: the mode asks for its first room from an update, so 0x120 still counts
    // as a change and ends up in the list.
    int lastRequested = SceneManager::GetRequestedRoom();
    int frames = 0;
    // The cap of 20000 ends the loop if the mode stalls; a good run stays under 12960 frames.
    while (SpecialGameModeState() != EndingMode::kLastState && frames < 20000) {
        SpecialModeUpdate();
        ++frames;
        // A request is a scene change: the old scene's section bit goes, the
        // new scene's entry applies the loadout.
        if (SceneManager::GetRequestedRoom() != lastRequested) {
            lastRequested = SceneManager::GetRequestedRoom();
            asked.push_back(lastRequested);
            GameFlags::ClearBits(2, kSectionEnding); // the scene ends
            SpecialModeApplyLoadout();
        }
        // The scene manager waits in its entry hold whenever asked.
        if (SpecialModeIsBusy())
            SceneManager::SetStateForTest(2, 2);
    }
    EXPECT_EQ(SpecialGameModeState(), EndingMode::kLastState);
    EXPECT_EQ(asked, (std::vector<int>{0x120, 0x210, 0x5D0, 0x5E0}));
    EXPECT_EQ(StaffRollDisplay::EndedSections(), 7u);
    EXPECT_GE(SpecialModeTimer(), 12760);
    EXPECT_LT(frames, 12760 + 200) << "one timer frame a frame, a few more for the section ends";
    EXPECT_TRUE(SpecialModeLoadout().saved) << "the last room was entered in its hold before the entry state";
    SpecialModeResetRestoring();
    EXPECT_FALSE(SpecialModeLoadout().saved);
    EXPECT_EQ(IsSpecialGameMode(), 0);
}

TEST_F(EndingModeTest, TimerFollowsTheMusicAndStopsWhilePaused)
{
    MusicBank();
    SpecialModeStart();
    ASSERT_NE(ModeTrack(), nullptr) << "the mode plays its track";
    for (int i = 0; i < 100; ++i) {
        // Three music frames go by for each mode frame. A timer that counted updates would show
        // 100 at the end, while the track's position is above 250.
        MusicFrame(3);
        SpecialModeUpdate();
    }
    const int played = ModeTrack()->PlayedFrames();
    EXPECT_GT(played, 250);
    EXPECT_EQ(SpecialModeTimer(), played) << "the track's position";
    EXPECT_EQ(StaffRollDisplay::Timer(), played);
    GameFlags::SetBits(2, kPauseMode);
    MusicFrame(3);
    SpecialModeUpdate();
    EXPECT_EQ(SpecialModeTimer(), played) << "paused";
    GameFlags::ClearBits(2, kPauseMode);
    BgmManager::Stop(BgmSelect::kAll, 0.0f);
    // The stop may take some music frames to finish. No mode update runs meanwhile, so the timer
    // still stands at played when the frame count takes over, and the next update gives played +
    // 1.
    for (int i = 0; i < 30 && ModeTrack() != nullptr; ++i)
        MusicFrame();
    ASSERT_EQ(ModeTrack(), nullptr);
    SpecialModeUpdate();
    EXPECT_EQ(SpecialModeTimer(), played + 1) << "the track gone: frames count on";
    SpecialModeUpdate();
    EXPECT_EQ(SpecialModeTimer(), played + 2);
}

TEST_F(EndingModeTest, EntryAtASectionSkipsTheTimerAndTheLastRestoresTheLoadout)
{
    // Weapon 9 and the technique flag mark the player's own loadout; both have to come back at the
    // end.
    gGameProgress.weaponSets.SetWeapon(0, 0, 9);
    cGameProgress::SetFlagSet3(EndingMode::kTechnique);
    struct Case {
        int section;
        int room;
        int state;
    };
    // Each section starts three states after the one before, in its entry hold: 2, 5, 8 and 11.
    const Case cases[] = {{1, 0x120, 2}, {2, 0x210, 5}, {3, 0x5D0, 8}, {4, 0x5E0, 11}};
    for (const Case& c : cases) {
        SpecialModeReset();
        SpecialModeStartAt(c.section);
        EXPECT_EQ(SceneManager::GetRequestedRoom(), c.room) << c.section;
        EXPECT_EQ(SpecialGameModeState(), c.state) << c.section;
        EXPECT_EQ(SpecialModeIsBusy(), 1) << c.section;
    }
    // Section 2's room entry: the fixed loadout, then the last room's entry
    // puts the player's own back.
    SpecialModeReset();
    SpecialModeStartAt(2);
    // State 4 is the one that follows the request for room 0x210, so the loadout applied here is
    // the one for section 2.
    SpecialModeSetState(4, 0);
    SpecialModeApplyLoadout();
    EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(0, 0), 2);
    EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(1, 1), 7);
    // A second loadout goes on top of the first without a new save. Had it saved again, section 4
    // would bring back weapon 2 and not 9.
    SpecialModeSetState(2, 0);
    SpecialModeApplyLoadout();
    EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(0, 0), 0) << "the sets cleared; the first save holds";
    EXPECT_EQ(cGameProgress::TestFlagSet3(EndingMode::kTechnique), 0);
    SpecialModeStartAt(4);
    SpecialModeApplyLoadout();
    EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(0, 0), 9);
    EXPECT_NE(cGameProgress::TestFlagSet3(EndingMode::kTechnique), 0);
    EXPECT_EQ(SpecialModeRestoreLoadout(), 0) << "nothing saved any more";

    // Entered at section 4: the hold releases with no timer once the scene
    // manager waits.
    SceneManager::SetStateForTest(2, 2);
    // Two updates lead from the hold to the last state. The timer stays at 0, since entry at a
    // section does not wait for it.
    SpecialModeUpdate();
    SpecialModeUpdate();
    EXPECT_EQ(SpecialGameModeState(), EndingMode::kLastState);
    EXPECT_EQ(SpecialModeTimer(), 0);
}

TEST_F(EndingModeTest, OneDeathPerSection)
{
    SpecialModeStartAt(1);
    // With the scene manager waiting, the hold in state 2 lets go, so one update reaches state 3.
    SceneManager::SetStateForTest(2, 2);
    SpecialModeUpdate();
    ASSERT_EQ(SpecialGameModeState(), 3) << "playing room 0x120";
    const int requested = SceneManager::GetRequestedRoom();
    StartGameOver(0);
    EXPECT_EQ(GameOverIsIdle(), 1) << "no game over in the mode";
    int frames = 0;
    // A death ends the section in two stages: the section-ending bit comes up on frame 30 and the
    // next room is asked for on frame 61.
    while (!GameFlags::Test(2, kSectionEnding) && frames < 100) {
        SpecialModeUpdate();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    // Sent between the two stages; if it started the count again, the request would come later
    // than frame 61.
    StartGameOver(0); // a second death: nothing more
    while (SceneManager::GetRequestedRoom() == requested && frames < 200) {
        SpecialModeUpdate();
        ++frames;
    }
    EXPECT_EQ(frames, 61);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0x210);
    EXPECT_EQ(SpecialGameModeState(), 4);
    EXPECT_EQ(StaffRollDisplay::EndedSections(), 1u);
    // The request left the scene: the next room's hold waits for its entry.
    for (int i = 0; i < 200; ++i)
        SpecialModeUpdate();
    EXPECT_EQ(SpecialGameModeState(), 5);
    EXPECT_EQ(StaffRollDisplay::EndedSections(), 1u) << "only one section ended";
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0x210);
}

TEST_F(EndingModeTest, ASectionEndEndsTheRunningBattleWithoutSuccess)
{
    // The fixture does not reset the battle record, so the test clears it itself at both ends.
    BattleRecord::Reset();
    SpecialModeStartAt(1);
    SceneManager::SetStateForTest(2, 2);
    SpecialModeUpdate();
    ASSERT_EQ(SpecialGameModeState(), 3);
    // Battle 7 is still running when the death ends the section. It must come out as failed under
    // its own number, although it was started with kAltResult.
    BattleRecord::Start(7, BattleRecord::kAltResult);
    StartGameOver(0);
    int frames = 0;
    while (StaffRollDisplay::EndedSections() == 0 && frames < 200) {
        SpecialModeUpdate();
        ++frames;
    }
    EXPECT_EQ(BattleRecord::IsRunning(), 0);
    EXPECT_EQ(BattleRecord::Last().number, 7);
    EXPECT_EQ(BattleRecord::Last().result, BattleRecord::kFailed);
    BattleRecord::Reset();
}

} // namespace
