// Room 0xb00, the battle arena: the position-jump key by difficulty and its
// fallback, the rule values' conversion, the rule table's bounds, the rule
// display kinds, the timer, the wave cycle of a scripted battle, the music
// of the arena's waves, the entry points outside the table and what
// release restores.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomParamValue.h"
#include "RoomScriptRig.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "demodata/DemoArenaBattle.h"
#include "effectobj/et008f.h"
#include "event/EventHookTables.h"
#include "file/ObjectId.h"
#include "file/cDatPack.h"
#include "hit/ColGroupSets.h"
#include "fixtures/PosWriter.h"
#include "hw/debug/HwDebug.h"
#include "player/PosJumpTable.h"
#include "room/ArenaRuleTable.h"
#include "room/RoomFactoryTable.h"
#include "room/cRb00.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "scene/BattleControl.h"
#include "scene/BattleResults.h"
#include "scene/ComboManager.h"
#include "scene/ArenaTable.h"
#include "scene/SceneEventCalls.h"
#include "scene/UnlockSequence.h"
#include "sound/SoundApi.h"
#include "sound/bgm/SoundState.h"
#include "ui/ArenaHud.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace Pool = ScenarioManager;

// Runs a live room with the recording player behind gPlayer. The jump bytes are a member so that
// they stay alive after Jumps returns, and lines collects the debug output that the tests use to
// follow the room's progress.
struct ArenaRoom : roomtest::RoomFactoryTestOf<cRb00> {
    cArenaTestPlayer player;
    fixtures::Bytes jumps;
    std::vector<std::string> lines;
    Hw::DebugSink old;

    void SetUp() override
    {
        RoomFactoryTest::SetUp();
        ASSERT_EQ(BattleSceneInit(), 1);
        ComboManager::Restore();
        ArenaHud::Reset();
        UnlockSequence::Reset();
        // Difficulty 2 is the starting point for each test; with it a wave's jump entry is found
        // under the plain wave number.
        cGameProgress::SetDifficulty(2);
        gPlayer = &player;
        // The sink captures this fixture, so TearDown has to put the old one back before the
        // fixture is destroyed.
        old = Hw::SetDebugSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        // The room ends while gPlayer still points at the player, because its release hands the
        // carried weapon back. Tests that ended their room themselves come through here with a
        // second End.
        End();
        ComboManager::Shutdown();
        BattleSceneEnd();
        gPlayer = nullptr;
        Hw::SetDebugSink(old);
        gPosJumpTable.Clear();
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        SceneManager::SetLastRoomForTest(0);
        RoomFactoryTest::TearDown();
    }
    void Jumps(const std::vector<fixtures::PosSpot>& spots)
    {
        jumps = fixtures::PosFile(spots);
        // A failed ASSERT returns from this helper alone; the calling test carries on, with the
        // failure recorded.
        ASSERT_TRUE(gPosJumpTable.Set(jumps.data() + 0, jumps.size()));
    }
    void Begin(int entryPoint)
    {
        // The entry point has to be in the checkpoint before the room begins: the beginning
        // already decides by it whether the carried weapon is dropped.
        gGameProgress.checkpoint.entryPoint = entryPoint;
        RoomFactoryTest::Begin(cRb00::kRoom, "cRb00");
    }
    int Count(const std::string& text) const
    {
        int n = 0;
        // Counts lines that hold the text, not occurrences within a line. The lines pile up over
        // the whole test, so a test that begins several rooms clears them before counting again.
        for (const std::string& l : lines)
            n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST(ArenaTables, TheArenaRowAndItsWaves)
{
    const ArenaTableRow* arena = ArenaTable::Row(30);
    ASSERT_NE(arena, nullptr);
    // Key 0 is the one the wave table is searched with below. The thirty rows before this one
    // carry the challenge mark instead.
    EXPECT_EQ(arena->arenaKey, 0);
    for (int i = 0; i < 30; ++i) {
        ASSERT_NE(ArenaTable::Row(i), nullptr) << i;
        EXPECT_EQ(ArenaTable::Row(i)->arenaKey, ArenaTableRow::kChallenge) << i;
    }
    // Row 31 ends the table; entry points outside it have no row.
    for (int e : {31, 32, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_EQ(ArenaTable::Row(e), nullptr) << e;
    EXPECT_EQ(ArenaTable::RowIndex(0xb00, 30), 30);
    // A room without a row gives the row count, not a negative number, so a caller has to compare
    // with kRows before using the index.
    EXPECT_EQ(ArenaTable::RowIndex(0x999, 3), ArenaTable::kRows);
    for (int w = 0; w < ArenaWaveTable::kWaves; ++w) {
        const ArenaWaveRow* row = ArenaWaveTable::Find(0, w);
        ASSERT_NE(row, nullptr) << w;
        EXPECT_EQ(row->verse, 30 + w);
        // The last flagged wave is 50, not 49: the final band runs one wave longer than the
        // others, and index 51 is already past the end.
        EXPECT_EQ(row->bossFlag, w == 9 || w == 19 || w == 29 || w == 39 || w == 50 ? 1 : 0) << w;
        // Waves 0 to 9 are in group 2, 10 to 29 in group 3 and the rest in group 4. An arena
        // wave's init takes this number as the difficulty.
        EXPECT_EQ(row->group, w < 10 ? 2 : w < 30 ? 3 : 4) << w;
    }
    EXPECT_EQ(ArenaWaveTable::Find(0, 51), nullptr);
    EXPECT_EQ(ArenaWaveTable::Find(1, 0), nullptr);
}

TEST(ArenaTables, ARuleIndexPastTheTableGivesRowZero)
{
    EXPECT_EQ(ArenaRuleTable::Row(1)->extra, 2);
    EXPECT_EQ(ArenaRuleTable::Row(25)->bits, 0x200);
    EXPECT_EQ(ArenaRuleTable::Row(26)->bits, 0);
    // The pointers are compared, so a bad index must give row 0 itself and not a copy of it. Row
    // 26 is the last valid one.
    for (int i : {27, 28, 1000, -1})
        EXPECT_EQ(ArenaRuleTable::Row(i), ArenaRuleTable::Row(0)) << i;
}

TEST(ArenaTables, TheDisplayKindAndTheHudsMapping)
{
    struct Case {
        std::int32_t bits;
        int display;
        int hud;
    };
    // The cases with two bits fix which one wins: 0x280 shows as 0x200 does, 0x82 as 0x80, 0x110
    // as 0x100 and 0x12 as 0x10. 0x30 has a kind of its own, 5. Display kind 9 has no HUD
    // counterpart and maps to 0, the same as no rule.
    const Case cases[] = {{0x200, 6, 8}, {0x280, 6, 8}, {0x80, 8, 7}, {0x82, 8, 7}, {0x40, 7, 6},
                          {0x100, 9, 0}, {0x110, 9, 0}, {0x2, 1, 1},  {0x4, 2, 2},  {0x8, 3, 3},
                          {0x10, 4, 4},  {0x30, 5, 5},  {0x12, 4, 4}, {0x1, 0, 0},  {0x0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(cRb00::DisplayKindOf(c.bits), c.display) << std::hex << c.bits;
        EXPECT_EQ(cRb00::HudKindOf(cRb00::DisplayKindOf(c.bits)), c.hud) << std::hex << c.bits;
    }
}

TEST(ArenaTables, RuleValuesThatNoIntegerHoldsBecomeZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Casting a float that the integer type cannot hold is undefined in C++, so the range must be
    // checked before the cast. 3e9 is above 2147483647 and gives 0, while 2e9 fits and is exact as
    // a float. Fractions are cut, not rounded: 12.9 gives 12. Negative values give 0 even where an
    // integer could hold them.
    const struct {
        float value;
        std::int32_t expect;
    } cases[] = {{12.9f, 12}, {0.0f, 0}, {-3.0f, 0}, {std::nanf(""), 0}, {inf, 0}, {-inf, 0}, {3e9f, 0},
                 {2e9f, 2000000000}};
    for (const auto& c : cases)
        EXPECT_EQ(cRb00::RuleInt(c.value), c.expect) << c.value;
}

TEST(ArenaTables, TheFloorWeaponsOfTheDroppedWeaponRuleAreWeapons)
{
    const std::pair<std::uint32_t, const char*> cases[] = {
        {cRb00::kWp0101, "wp0101"}, {cRb00::kWp0105, "wp0105"}, {cRb00::kWp0106, "wp0106"}};
    for (const auto& [id, name] : cases) {
        char text[16] = {};
        // The id is turned back into its object name, so a wrong digit in a constant shows up as a
        // different string.
        ASSERT_NE(MakeObjectName(text, sizeof text, id), 0);
        EXPECT_STREQ(text, name);
    }
}

TEST(ArenaTables, TheMusicFollowsTheWaveIndex)
{
    // The pairs sit on both sides of the two changes, at waves 20 and 40, plus the first and last
    // wave.
    const std::pair<int, int> cases[] = {{0, 158}, {19, 158}, {20, 10}, {39, 10}, {40, 136}, {50, 136}};
    for (const auto& [wave, track] : cases)
        EXPECT_EQ(cRb00::TrackOfWave(wave), track) << wave;
}

TEST_F(ArenaRoom, TheKeyOffsetFollowsTheDifficultyAndFallsBackToTheWave)
{
    // Wave 3's entries: plain 3, and the difficulty keys 28 (0, 1), 53 (3).
    Jumps({{3, {10.0f, 4.0f, 2.0f}, {0.1f, 0.2f, 0.3f}, 5, "plain"},
           {28, {20.0f, 6.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 2, "easy"},
           {53, {30.0f, 8.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 40, "hard"}});
    Begin(0);
    struct Case {
        int difficulty;
        float time;
        int hits;
        int rule;
    };
    // The entry's x is the time in seconds, y the hit limit and the number after the angles the
    // rule index. Plain entry 3 gives 10 * 60 = 600 frames, 4 hits and rule 5. Difficulties 0 and
    // 1 add 25 to the wave, 3 adds 50 and 4 adds 75; key 78 has no entry here, so difficulty 4
    // gets the plain one.
    const Case cases[] = {{0, 1200.0f, 6, 2}, {1, 1200.0f, 6, 2}, {2, 600.0f, 4, 5}, {3, 1800.0f, 8, 40},
                          {4, 600.0f, 4, 5}};
    for (const Case& c : cases) {
        cGameProgress::SetDifficulty(c.difficulty);
        room->SetupWave(3);
        EXPECT_EQ(cRb00::params.timeLimit, c.time) << c.difficulty;
        EXPECT_EQ(cRb00::params.hitLimit, c.hits) << c.difficulty;
        EXPECT_EQ(cRb00::params.ruleIndex, c.rule) << c.difficulty;
        // Index 40 runs past the rule table: row 0.
        EXPECT_EQ(cRb00::params.rule, ArenaRuleTable::Row(c.rule)) << c.difficulty;
    }
    cGameProgress::SetDifficulty(2);
    room->SetupWave(3);
    // The angles carry three more limits, stored in radians and read as whole degrees: 0.1 is 5.73
    // degrees and gives 5, 0.2 is 11.46 and gives 11. The third is also scaled by 60 before the
    // cut: 0.3 is 17.19 degrees, which makes 1031 frames.
    EXPECT_EQ(cRb00::params.limitA, 5);
    EXPECT_EQ(cRb00::params.limitB, 11);
    EXPECT_EQ(cRb00::params.airTime, static_cast<float>(static_cast<int>(0.3f * 57.29578f * 60.0f)));
    // No entry at all: the defaults.
    room->SetupWave(9);
    // 3600 frames are one minute, and rule 26 is a row with no bits set. Wave 3's values from the
    // call before must not linger.
    EXPECT_EQ(cRb00::params.timeLimit, 3600.0f);
    EXPECT_EQ(cRb00::params.ruleIndex, 26);
}

TEST_F(ArenaRoom, AZeroTimeLimitFailsAtOnceAndTheCycleGoesBackToInit)
{
    // Entry point 0's wave: time 0 under the countdown rule (row 0).
    Jumps({{0, {0.0f, 5.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, 0, "wave 0"}});
    // Two bits are set before the room begins, so the check after the reset can tell clearing one
    // bit from clearing the whole mask.
    ColGroupSets::SetQueryMask(0x40001);
    Begin(0);
    std::vector<int> fired;
    const int flags[] = {cRb00::kFlagInit, cRb00::kFlagSetup, cRb00::kFlagStarted, cRb00::kFlagFailed,
                         cRb00::kFlagWon};
    // Each flag is noted the first time it is seen, with one look per frame. Flags that rise
    // within the same frame are listed in the order of the array, so the result proves the order
    // between frames and not inside one. The won flag is watched too, so that a win by mistake
    // would show in the list.
    bool seen[5] = {};
    for (int i = 0; i < 600 && Count("arena reset") == 0; ++i) {
        Frame();
        for (int f = 0; f < 5; ++f)
            if (!seen[f] && IsProgressFlagSet(flags[f]) != 0) {
                seen[f] = true;
                fired.push_back(flags[f]);
            }
    }
    const std::vector<int> expect = {cRb00::kFlagInit, cRb00::kFlagSetup, cRb00::kFlagStarted, cRb00::kFlagFailed};
    EXPECT_EQ(fired, expect);
    EXPECT_EQ(room->timer, 0.0f);
    EXPECT_EQ(ArenaHud::State().failures, 1);
    EXPECT_EQ(Count("verse 0 failed"), 1);
    // The reset clears bit 0 of the query mask alone, and the retry starts
    // empty-handed.
    EXPECT_EQ(ColGroupSets::QueryMask(), 0x40000u);
    EXPECT_EQ(player.weaponReleases, 1);
    // The reset clears the cycle's flags; the init runs again.
    EXPECT_EQ(IsProgressFlagSet(cRb00::kFlagFailed), 0);
    EXPECT_EQ(IsProgressFlagSet(cRb00::kFlagStarted), 0);
    // Runs on until a second reset or 400 frames. The setup line must by then have appeared at
    // least twice: once for the first try and once for the retry.
    for (int i = 0; i < 400 && Count("arena reset") == 1; ++i)
        Frame();
    EXPECT_GE(Count("wave 0: verse 0"), 2);
}

// A cleared wave plays event 0, which moves the restart placement, with
// the player held still (GameFlags word 2 bit 0x40, word 6 bit 0x4000000).
struct cArenaEvents {
    // The two flag words are copied at the moment of the call. Checked after the event they would
    // tell nothing about it, since the hold has been let go by then.
    struct cPlay {
        int kind, number;
        std::uint32_t word2, word6;
    };
    // Static because the hook is a plain function with no instance to write to; the list therefore
    // outlives a test and is cleared before use.
    static inline std::vector<cPlay> plays;
    static int Play(int kind, int number, int)
    {
        plays.push_back({kind, number, GameFlags::Get(2), GameFlags::Get(6)});
        return 1;
    }
};

TEST_F(ArenaRoom, AClearedWavePlaysEventZeroWithThePlayerHeld)
{
    // A copy of the whole call table, since the test replaces two of its entries.
    const cSceneEventCalls saved = SceneEventCalls();
    SceneEventCalls().play = cArenaEvents::Play;
    SceneEventCalls().isPlaying = nullptr;
    cArenaEvents::plays.clear();
    Begin(ArenaTable::kArenaEntryPoint);
    for (int i = 0; i < 2000 && IsProgressFlagSet(cRb00::kFlagWon) == 0; ++i)
        Frame();
    // The won flag comes before the event, so a few more frames are needed for it to be played and
    // for the player to be released.
    for (int i = 0; i < 5; ++i)
        Frame();
    // Put back before the first ASSERT, which would return early on failure and leave the test's
    // hook in place for later tests.
    SceneEventCalls() = saved;
    ASSERT_NE(ArenaState::respawnObject, -1) << "the arena's waves have restart placements";
    const auto it = std::find_if(cArenaEvents::plays.begin(), cArenaEvents::plays.end(),
                                 [](const cArenaEvents::cPlay& p) { return p.kind == 1 && p.number == 0; });
    // Checked before the iterator is used below; without a matching event it would be the end of
    // the list.
    ASSERT_NE(it, cArenaEvents::plays.end());
    EXPECT_NE(it->word2 & 0x40u, 0u);
    EXPECT_NE(it->word6 & 0x4000000u, 0u);
    EXPECT_EQ(GameFlags::Get(2) & 0x40u, 0u) << "let go after the event";
}

TEST_F(ArenaRoom, AClearedSetWinsTheWaveAndTheChallengeIsClearedOnLeaving)
{
    // A minute's countdown; the room has no set, which counts as cleared.
    Jumps({{0, {60.0f, 5.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, 0, "wave 0"}});
    Begin(0);
    std::vector<int> fired;
    const int flags[] = {cRb00::kFlagInit,    cRb00::kFlagSetup,         cRb00::kFlagStarted,
                         cRb00::kFlagFailed,  cRb00::kFlagWon,           cRb00::kFlagBarrierDone,
                         cRb00::kFlagResultDone, cRb00::kFlagExitEvent, cRb00::kFlagLeave};
    // As in the failing run, each flag is recorded on first sight. The failed flag is among those
    // watched but not among those expected, so a wave that failed and was retried before winning
    // would not pass.
    bool seen[9] = {};
    for (int i = 0; i < 2000 && Count("challenge 0 cleared") == 0; ++i) {
        Frame();
        for (int f = 0; f < 9; ++f)
            if (!seen[f] && IsProgressFlagSet(flags[f]) != 0) {
                seen[f] = true;
                fired.push_back(flags[f]);
            }
    }
    const std::vector<int> expect = {cRb00::kFlagInit,        cRb00::kFlagSetup,       cRb00::kFlagStarted,
                                     cRb00::kFlagWon,         cRb00::kFlagBarrierDone, cRb00::kFlagResultDone,
                                     cRb00::kFlagExitEvent,   cRb00::kFlagLeave};
    EXPECT_EQ(fired, expect);
    EXPECT_EQ(Count("verse 0 cleared"), 1);
    EXPECT_EQ(Count("grade of verse 0: rank"), 1);
    EXPECT_EQ(Count("challenge 0 cleared"), 1);
    // The barrier task lets the weapon go and holds the pick-up off.
    EXPECT_EQ(player.weaponReleases, 1);
    EXPECT_EQ(player.pickupDelay, 120.0f);
    // The countdown starts at 60 * 60 = 3600 frames and the loop ends after 2000 at most, so the
    // time cannot have run out: the win came from the set.
    EXPECT_GT(room->timer, 0.0f);
}

TEST_F(ArenaRoom, EntryPointSeventeenAtDifficultyFourHoldsTheBattleMusic)
{
    // The second and third cases each change one of the two numbers, which shows that the lock
    // needs both the entry point and the difficulty to match.
    const struct {
        int entryPoint;
        int difficulty;
        bool held;
    } cases[] = {{17, 4, true}, {17, 3, false}, {16, 4, false}};
    for (const auto& c : cases) {
        // The wave's key at that difficulty (17 + 75, 17 + 50, 16 + 75).
        Jumps({{static_cast<std::uint32_t>(cRb00::KeyOf(c.entryPoint, c.difficulty)),
                {60.0f, 5.0f, 3.0f},
                {0.0f, 0.0f, 0.0f},
                0,
                "wave"}});
        cGameProgress::SetDifficulty(c.difficulty);
        // Without this the "started" line of the previous case would end the wait below at once
        // and the lock would be read too early.
        lines.clear();
        Begin(c.entryPoint);
        for (int i = 0; i < 200 && Count("started") == 0; ++i)
            Frame();
        ASSERT_EQ(Count("started"), 1) << c.entryPoint;
        EXPECT_EQ((SoundState::GetLocks() & SoundState::kLockBattle) != 0, c.held)
            << c.entryPoint << " " << c.difficulty;
        // The first case leaves the battle lock held while the next ones expect it off, so the
        // music is resumed before the room ends.
        SoundResume(1);
        End();
        // Progress flags outlive the room. The loop clears every number from the init flag to the
        // leave flag, so that the next case starts its cycle from the beginning.
        for (int flag = cRb00::kFlagInit; flag <= cRb00::kFlagLeave; ++flag)
            ClearProgressFlag(flag);
    }
}

TEST_F(ArenaRoom, TheIntroEventsHooksSwitchTheCameraAndCloseTheRule)
{
    Begin(0);
    cCamera& camera = CameraManager::MainCamera();
    // Opened by hand, so that there is a rule for the hook to close and the ignored value can be
    // seen to leave it open.
    ArenaHud::ShowRule(3);
    cRb00::Event16Start(EventHookContext{});
    EXPECT_EQ(camera.controlMode, cCamera::kModeFollow);
    // Value 10 does nothing; value 1 closes the rule and scripts the camera.
    cRb00::Event16Param(0, 0.0f, 10);
    EXPECT_EQ(camera.controlMode, cCamera::kModeFollow);
    EXPECT_EQ(ArenaHud::State().open, 1);
    cRb00::Event16Param(0, 0.0f, 1);
    EXPECT_EQ(camera.controlMode, cCamera::kModeScript);
    EXPECT_EQ(ArenaHud::State().open, 0);
}

TEST_F(ArenaRoom, TheTimerNeverGoesBelowZero)
{
    // 0.05 seconds are 3 frames, so ten updates go well past the end of the countdown.
    Jumps({{0, {0.05f, 5.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, 0, "wave 0"}});
    Begin(0);
    room->SetupWave(0);
    EXPECT_EQ(cRb00::params.timeLimit, 3.0f);
    // The scripts do not run here: the timer and the started flag, which the wave cycle would set,
    // are put in place by hand before WatchTimer is called directly.
    room->timer = 3.0f;
    SetProgressFlag(cRb00::kFlagStarted);
    for (int i = 0; i < 10; ++i) {
        room->WatchTimer();
        EXPECT_GE(room->timer, 0.0f);
    }
    EXPECT_EQ(room->timer, 0.0f);
    EXPECT_EQ(ArenaHud::State().timer, 0.0f);
}

TEST_F(ArenaRoom, AnEntryPointOutsideTheTableSetsUpNoWaveAndSaysSoOnce)
{
    // One entry just past the last row, one far past it and one negative.
    for (int entry : {31, 77, -4}) {
        lines.clear();
        Begin(entry);
        for (int i = 0; i < 30; ++i)
            Frame();
        EXPECT_EQ(IsProgressFlagSet(cRb00::kFlagInit), 1) << entry;
        // The init flag rises all the same, but the cycle stops there: with no wave chosen, setup
        // must not follow. Thirty frames give a message repeated per frame the chance to show.
        EXPECT_EQ(IsProgressFlagSet(cRb00::kFlagSetup), 0) << entry;
        EXPECT_EQ(Count("outside the arena table"), 1) << entry;
        End();
        // Left set, it would satisfy the init check of the next entry before that room had done
        // anything.
        ClearProgressFlag(cRb00::kFlagInit);
    }
}

TEST_F(ArenaRoom, ArenaModeTakesTheWavesGroupAndReleaseRestoresTheDifficulty)
{
    cGameProgress::SetDifficulty(1);
    Begin(ArenaTable::kArenaEntryPoint);
    // The player's own difficulty is saved when the room begins, before the first frame replaces
    // it with the group of the wave, 2 for the early waves.
    EXPECT_EQ(room->savedDifficulty, 1);
    Frame();
    EXPECT_EQ(gGameProgress.difficulty, 2);
    End();
    EXPECT_EQ(gGameProgress.difficulty, 1);
}

TEST_F(ArenaRoom, AChallengeIsFoughtWithoutTheCarriedWeaponAndReleaseGivesItBack)
{
    // The carried weapon is a pair, the id and a value that goes with it; both words must come
    // back on release.
    constexpr std::int32_t kBrought = 0x40105, kBroughtValue = 3;
    const struct {
        int entryPoint;
        int drops;
        std::int32_t during; // the carried-weapon word while the room runs
    } cases[] = {{0, 1, -1}, {ArenaTable::kArenaEntryPoint, 0, kBrought}};
    for (const auto& c : cases) {
        player.weaponDrops = 0;
        player.weaponRestores.clear();
        // Set again for each case before the room begins, because that is when the room remembers
        // it. A challenge then leaves -1 in the word, while the arena keeps the weapon.
        cGameProgress::SetCarriedWeapon(kBrought, kBroughtValue);
        Begin(c.entryPoint);
        EXPECT_EQ(player.weaponDrops, c.drops) << c.entryPoint;
        EXPECT_EQ(gGameProgress.valuePair[0], c.during) << c.entryPoint;
        // A floor weapon taken in the room does not outlast it.
        cGameProgress::SetCarriedWeapon(cRb00::kWp0101, 9);
        End();
        EXPECT_EQ(gGameProgress.valuePair[0], kBrought) << c.entryPoint;
        EXPECT_EQ(gGameProgress.valuePair[1], kBroughtValue) << c.entryPoint;
        // One restore call with the id brought in, also for the arena, where nothing was dropped.
        EXPECT_EQ(player.weaponRestores, std::vector<std::int32_t>{kBrought}) << c.entryPoint;
    }
    // The pair is global, so it is emptied here for the tests that follow.
    cGameProgress::SetCarriedWeapon(-1, 0);
}

// Each band of waves dresses the arena its own way: one filter switch, one
// effect group, and object group 6 from wave 30 on; a challenge takes
// filter 5.
TEST_F(ArenaRoom, TheWavesBandPicksTheArenasFilterEffectGroupAndObjectGroup)
{
    struct Case {
        int entryPoint;
        int wave;
        int filter;
        int effects;
        int group6;
    };
    // The effect group does not follow the filter number: waves 25 and 35 have the same number for
    // both, but wave 45 pairs filter 4 with group 1. The challenge shares effect group 0 with the
    // early waves and differs by its filter.
    const Case cases[] = {{ArenaTable::kArenaEntryPoint, 0, 0, 0, 0},  {ArenaTable::kArenaEntryPoint, 15, 1, 0, 0},
                          {ArenaTable::kArenaEntryPoint, 25, 2, 2, 0}, {ArenaTable::kArenaEntryPoint, 35, 3, 3, 1},
                          {ArenaTable::kArenaEntryPoint, 45, 4, 1, 1}, {3, 0, 5, 0, 0}};
    for (const Case& c : cases) {
        Begin(c.entryPoint);
        // The index is forced after the beginning and the dressing applied by a direct call, so no
        // waves need to be played to get there.
        ArenaWave::SetIndexForTest(c.wave);
        room->ApplyWaveRoom();
        // All six filters are read, not just the chosen one, since the switches are exclusive and
        // the others must be off. The effect groups below are checked the same way.
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(RoomParamValue(RoomObjectParams::kFilter, f, cRb00::kRoom), f == c.filter ? 1 : 0)
                << "wave " << c.wave << " filter " << f;
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(RoomParamValue(RoomObjectParams::kEffect, g, cRb00::kRoom), g == c.effects ? 1 : 0)
                << "wave " << c.wave << " effect group " << g;
        EXPECT_EQ(RoomParamValue(RoomObjectParams::kObjectDisplay, 6, cRb00::kRoom), c.group6) << "wave " << c.wave;
        End();
    }
}

TEST_F(ArenaRoom, AnArenaWavesInitTakesItsGroupsDifficultyAndItsMusic)
{
    Begin(ArenaTable::kArenaEntryPoint);
    const struct {
        int wave;
        int difficulty;
        int track;
    } cases[] = {{0, 2, 158}, {19, 3, 158}, {20, 3, 10}, {39, 4, 10}, {40, 4, 136}, {50, 4, 136}, {5, 2, 158}};
    // The list ends with wave 5 after wave 50, so the difficulty must drop from 4 to 2 and the
    // track change back: each init takes its values from the wave and not from what the last one
    // left.
    for (const auto& c : cases) {
        ArenaWave::SetIndexForTest(c.wave);
        room->InitWave();
        EXPECT_EQ(gGameProgress.difficulty, c.difficulty) << c.wave;
        EXPECT_EQ(room->bgmTrack, c.track) << c.wave;
        EXPECT_EQ(room->verse, 30 + c.wave) << c.wave;
        EXPECT_EQ(RoomParamValue(RoomObjectParams::kCameraTrack, 20, cRb00::kRoom), 0) << "camera area 20 off";
    }
}

TEST_F(ArenaRoom, LeavingTheRocketRoadStartsUnlockSequenceFour)
{
    // Leaving counts only when the last room is 0x5a0 and the target is neither that room again
    // nor the arena itself. The last case has a different room behind it.
    const struct {
        int last;
        int target;
        int started;
    } cases[] = {{0x5a0, 0x110, 1}, {0x5a0, 0x5a0, 0}, {0x5a0, 0xb00, 0}, {0x110, 0x120, 0}};
    for (const auto& c : cases) {
        UnlockSequence::Reset();
        Begin(0);
        // Both the last room and the request are set after the beginning and just before End,
        // because the sequence is started on release.
        SceneManager::SetLastRoomForTest(c.last);
        SceneManager::RequestRoom(c.target, 0, 0);
        End();
        EXPECT_EQ(UnlockSequence::StartCount(), c.started) << std::hex << c.last << " " << c.target;
        if (c.started != 0) {
            EXPECT_EQ(UnlockSequence::LastStarted(), 4);
        }
        // Drops the pending room request, so that the next case begins from the waiting state.
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
    }
}

TEST_F(ArenaRoom, TheDemoArenasJumpsGiveWaveZerosRuleAtEveryDifficulty)
{
    const fixtures::Bytes pack = demodata::ArenaPosJumpPack();
    const cDatPack dat(pack.data(), static_cast<std::uint32_t>(pack.size()));
    std::uint32_t size = 0;
    const void* member = dat.FindByName("rb00.pos", &size);
    ASSERT_NE(member, nullptr);
    // The table is filled from the member found by name inside the pack, so the pack's layout is
    // tested along with the entries.
    ASSERT_TRUE(gPosJumpTable.Set(member, size));
    D3DXVECTOR4 position, angles;
    EXPECT_EQ(gPosJumpTable.FindEntryPos(demodata::kArenaStartJump, &position, &angles), 1);
    Begin(0);
    // All five difficulties are tried because their keys differ. An entry present under one key
    // alone could otherwise go unnoticed at the others.
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
        cGameProgress::SetDifficulty(difficulty);
        room->SetupWave(0);
        // Difficulty 2 leaves the demo player time to clear the set.
        const float seconds = difficulty == 2 ? demodata::kArenaClearSeconds : demodata::kArenaTimeSeconds;
        EXPECT_EQ(cRb00::params.timeLimit, seconds * 60.0f) << difficulty;
        EXPECT_EQ(cRb00::params.hitLimit, 5) << difficulty;
        EXPECT_EQ(cRb00::params.rule->bits, ArenaRuleTable::kCountdown) << difficulty;
    }
}

} // namespace

TEST_F(ArenaRoom, TheExtraChaptersChallengeIsGradedAndTheResultAnswersItsRank)
{
    // The game's verse rows: in the extra chapter, set 0 of the arena is
    // verse 1. Without the room's limits every grade stays top: rank 8.
    Jumps({{0, {60.0f, 5.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, 0, "wave 0"}});
    // The chapter is written first and the verse rows chosen from it after; the end of the test
    // repeats the pair with -1, since both are global.
    gGameProgress.chapter = 19;
    SelectChapterVerses();
    player.hp = 100;
    Begin(0);
    // The scene frame steps the result sequence after the scripts.
    for (int i = 0; i < 2000 && Count("challenge 0 cleared") == 0; ++i) {
        Frame();
        SequencerStep();
    }
    // The same fight has two numbers: the game's grading calls it verse 1, while the room's own
    // line keeps the arena's verse 0. Both must report the same rank.
    EXPECT_EQ(Count("verse 1 graded: rank 8"), 1);
    EXPECT_EQ(Count("grade of verse 0: rank 8"), 1);
    EXPECT_EQ(StoredVerseRecord(1).rank, 8);
    gGameProgress.chapter = -1;
    SelectChapterVerses();
}

TEST_F(ArenaRoom, AnArenaWaveExitsOnlyOnceThePlayerTookTheExitPointsPrompt)
{
    Begin(ArenaTable::kArenaEntryPoint);
    // A wave with a next one: no exit without the exit point.
    ArenaWave::SetIndexForTest(0);
    EXPECT_EQ(room->ExitReady(), 0);
    et008f exit{ObjClasses::et008f, nullptr};
    exit.objId = et008f::kId;
    exit.armed = 1;
    // The room now points at an object on this test's stack. The pointer has to be cleared before
    // the test returns, as TearDown ends the room after the object is gone.
    room->exitMarker.Set(&exit);
    et008f::SetPromptTaken(0);
    EXPECT_EQ(room->ExitReady(), 0);
    // Taken: ready once, the touch reset (the word and the arming).
    et008f::SetPromptTaken(1);
    EXPECT_EQ(room->ExitReady(), 1);
    EXPECT_EQ(et008f::PromptTaken(), 0);
    EXPECT_EQ(exit.armed, 0);
    // The first ready answer used up the prompt, so asking again without a new touch gives 0.
    EXPECT_EQ(room->ExitReady(), 0);
    // The last wave exits at once.
    ArenaWave::SetIndexForTest(ArenaWaveTable::kWaves - 1);
    // The prompt word is 0 and the exit disarmed at this point, so the answer can come from the
    // wave index alone.
    EXPECT_EQ(room->ExitReady(), 1);
    room->exitMarker.Set(nullptr);
    ArenaWave::SetIndexForTest(0);
}
