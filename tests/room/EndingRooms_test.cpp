// The last chapter's rooms: the transit's steps in order (and its re-entry
// after the boss step), the epilogue's drift latch and its 180-frame hold,
// the graveyard's start-up guard and its staff-roll battle end, the staff
// roll's entry values and its credits movie.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomScriptRig.h"
#include "TowerRegistry.h"
#include "obj/catalogue/ObjCatalogue.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "event/EventSystem.h"
#include "hit/ColGroupSets.h"
#include "gimmick/gm00/gm0025.h"
#include "hw/debug/HwDebug.h"
#include "room/RoomFactoryTable.h"
#include "room/cR5b0.h"
#include "room/cR5c0.h"
#include "room/cR5d0.h"
#include "room/cR5e0.h"
#include "scene/BattleControl.h"
#include "scene/CarriedVitality.h"
#include "state/GameProgress.h"
#include "scene/MovieFront.h"
#include "scene/MovieList.h"
#include "scene/ScenePlayerHooks.h"
#include "ui/StaffRollScreens.h"
#include "ui/UiStandIn.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace Pool = ScenarioManager;

// Stands in for the player's jump warp and logs the entry asked for, so tests can check the order
// of the jumps. The list is static because the hook is a plain function, so SetUp has to empty it
// for each test.
struct EndingJumps {
    static inline std::vector<int> entries;
    static int Warp(int entry, int)
    {
        entries.push_back(entry);
        return 1;
    }
};

// A movie player with one movie, whose handle is 9. Nothing here counts framesLeft down, so a
// started movie runs until Stop sets it to 0. A handle other than 9, such as the 0 of a failed
// start, counts as done at once.
struct CreditsMovie {
    static inline int framesLeft = 0;
    static std::uint32_t Prepare(int) { return 0; }
    static std::uint32_t Play(int)
    {
        framesLeft = 100000;
        return 9;
    }
    static int Stop(std::uint32_t)
    {
        framesLeft = 0;
        return 1;
    }
    static int IsDone(std::uint32_t h) { return h != 9 || framesLeft <= 0 ? 1 : 0; }
    static int IsPrepared(std::uint32_t) { return 1; }
};
const cMoviePlayHooks kCreditsHooks{CreditsMovie::Prepare, CreditsMovie::Play, CreditsMovie::Stop,
                                    CreditsMovie::IsDone, CreditsMovie::IsPrepared};

struct EndingRooms : roomtest::RoomFactoryTest {
    cArenaTestPlayer player;
    std::vector<std::string> lines;
    Hw::DebugSink old;

    void SetUp() override
    {
        RoomFactoryTest::SetUp();
        UiStandIn::Reset();
        EndingJumps::entries.clear();
        cScenePlayerHooks hooks;
        hooks.warpToJump = EndingJumps::Warp;
        SetScenePlayerHooks(hooks);
        gPlayer = &player;
        // The sink captures this fixture, so the old one must be put back before the fixture goes
        // away.
        old = Hw::SetDebugSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        // The room is ended first, while the player, the sink and the hooks it may still use are
        // in place. Some tests have already called End themselves or never began a room, so it has
        // to cope with there being none.
        End();
        Hw::SetDebugSink(old);
        gPlayer = nullptr;
        gm0025::SetTouchQuery(nullptr);
        MovieSetPlayHooks(nullptr);
        MovieList::Clear();
        SetScenePlayerHooks(cScenePlayerHooks{});
        UiStandIn::Reset();
        RoomFactoryTest::TearDown();
    }
    int Has(const std::string& text) const
    {
        // The whole line must match, not a part of it.
        return std::count(lines.begin(), lines.end(), text) > 0 ? 1 : 0;
    }
    static void Battle(int running)
    {
        // Sets or clears only the in-progress bit and leaves the rest of the battle word as it
        // was.
        if (running != 0)
            GameFlags::SetBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
        else
            GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    }
};

TEST_F(EndingRooms, TheBossStepStartsOnceAndWaitsForItsPlacedMarker)
{
    // The variable is static so that the lambda can read it without a capture, as a plain callback
    // needs. It keeps its value between runs, hence the assignment on the next line.
    static int touched = 0;
    touched = 0;
    gm0025::SetTouchQuery([](cObj*) { return touched; });
    // The mask is global, so it is zeroed first; the 0x40000 checked below then has to come from
    // the boss step.
    ColGroupSets::SetQueryMask(0);
    Begin(cR5b0::kRoom);
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(IsProgressFlagSet(cR5b0::kFlagBossStart), 1);
    EXPECT_EQ(ColGroupSets::QueryMask(), 0x40000u);
    EXPECT_EQ(IsProgressFlagSet(cR5b0::kFlagBossEnd), 0);
    // The one task left is the boss step, still waiting for its marker.
    EXPECT_EQ(Pool::GetTaskCount(), 1);
    // Without the marker placed nothing touches it.
    touched = 1;
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(IsProgressFlagSet(cR5b0::kFlagBossEnd), 0);
}

TEST_F(EndingRooms, ReenteringAfterTheBossStepStartsThePlanetStep)
{
    // With these three flags set the room is entered as if the boss step were already over, so it
    // must go straight to the planet step.
    SetProgressFlag(cR5b0::kFlagStart);
    SetProgressFlag(cR5b0::kFlagBossStart);
    SetProgressFlag(cR5b0::kFlagBossEnd);
    Begin(cR5b0::kRoom);
    EXPECT_EQ(EndingJumps::entries, std::vector<int>{0});
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR5b0::kFlagPlanetStart), 1);
    // Begin jumps to entry 0 and the first frame then to entry 1, where the planet step starts.
    EXPECT_EQ(EndingJumps::entries, (std::vector<int>{0, 1}));
    for (int i = 0; i < 5; ++i)
        Frame();
    // The player has not moved along the line yet, so the step must still be waiting.
    EXPECT_EQ(IsProgressFlagSet(cR5b0::kFlagPlanetEnd), 0);
    EXPECT_EQ(Pool::GetTaskCount(), 1);
    // The far end of the line: the atmosphere step, its hold, room 0x5c0.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 3000.0f, 1.0f);
    int frames = 0;
    // The limit of 400 frames keeps a room that never leaves from hanging the test; the checks
    // after the loop then fail instead.
    while (SceneManager::GetState() != SceneManager::kStateLeave && frames < 400) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(IsProgressFlagSet(cR5b0::kFlagPlanetEnd), 1);
    EXPECT_EQ(IsProgressFlagSet(cR5b0::kFlagAtmosphere), 1);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), cR5b0::kNextRoom);
    // The hold takes 180 frames, and the steps around it may add a few, so this is a lower bound.
    EXPECT_GE(frames, 180);
}

TEST_F(EndingRooms, ADriftBeyond550PutsThePlayerBackAtJumpZeroNextFrame)
{
    Begin(cR5c0::kRoom);
    EXPECT_EQ(IsProgressFlagSet(cR5c0::kFlagStart), 1);
    Frame();
    // Two jumps belong to the entry itself. They are the base from which the drift's jump is
    // counted.
    ASSERT_EQ(EndingJumps::entries.size(), 2u);
    // Just inside the limit: 549 is below 550, so two more frames must not add a jump.
    player.Position() = D3DXVECTOR4(0.0f, 549.0f, 0.0f, 1.0f);
    Frame();
    Frame();
    EXPECT_EQ(EndingJumps::entries.size(), 2u);
    // Neither axis is beyond 550 here, but the distance is: the root of 400 x 400 + 400 x 400 is
    // about 565.7. A test for each axis alone would miss it.
    player.Position() = D3DXVECTOR4(400.0f, 0.0f, 400.0f, 1.0f);
    // This frame only notices the drift; the jump follows in the next one.
    Frame();
    EXPECT_EQ(EndingJumps::entries.size(), 2u);
    Frame();
    EXPECT_EQ(EndingJumps::entries.size(), 3u);
    EXPECT_EQ(EndingJumps::entries.back(), 0);
}

TEST_F(EndingRooms, TheEpilogueHoldGivesControlBackAfterExactly180Waits)
{
    static int touched = 0;
    touched = 1;
    gm0025::SetTouchQuery([](cObj*) { return touched; });
    // The touch is tested on the placed markers; without the placement
    // registry the room finds none, so the task starts by hand.
    Begin(cR5c0::kRoom);
    // The cast relies on Begin having made this room's class.
    static_cast<cR5c0*>(room)->StartScriptTask(&cR5c0::EpilogueTask, 0);
    int held = 0;
    for (int i = 0; i < 400; ++i) {
        Pool::Update();
        // Adds 1 for each update that ends with control held. 400 updates leave ample room after
        // the hold, so a hold that lasted too long would show as more than 180.
        held += Pool::IsScriptControlHeld();
    }
    EXPECT_EQ(held, 180);
    EXPECT_EQ(Pool::GetTaskCount(), 0);
}

TEST_F(EndingRooms, TheGraveyardStartsNoTaskOnceTheStartUpRan)
{
    // With the exec flag set the start-up counts as already run. The end flag must stay clear too,
    // which shows that nothing of it ran again.
    SetProgressFlag(cR5d0::kFlagStartUpExec);
    Begin(cR5d0::kRoom);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Pool::GetTaskCount(), 0);
    EXPECT_EQ(IsProgressFlagSet(cR5d0::kFlagStartUpEnd), 0);
    End();

    // The same room with the flag cleared: now the start-up runs to its end and asks for the next
    // room.
    ClearProgressFlag(cR5d0::kFlagStartUpExec);
    Begin(cR5d0::kRoom);
    int frames = 0;
    while (SceneManager::GetState() != SceneManager::kStateLeave && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(IsProgressFlagSet(cR5d0::kFlagStartUpEnd), 1);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), cR5d0::kNextRoom);
}

TEST_F(EndingRooms, TheGraveyardRestoresTheFullVitalityOfTheCounts)
{
    // A wounded player carried in: the room gives back what the counts
    // hold (400 a base unit), not what was carried.
    cGameProgress::SetDifficulty(2);
    // 12 units at 400 each are 4800, far above the 100 carried in, so restoring the wrong value
    // cannot go unnoticed.
    cGameProgress::SetVitalityUnits(12);
    SetCarriedVitality(100);
    player.hp = 100;
    // Skips the start-up, so the vitality is the work of entering the room alone.
    SetProgressFlag(cR5d0::kFlagStartUpExec);
    Begin(cR5d0::kRoom);
    const std::int32_t full = gGameProgress.maxVitality[0];
    EXPECT_EQ(full, cGameProgress::GetBonusA() * 2000 + 12 * 400);
    EXPECT_EQ(player.hp, full);
    // The carried value has to be raised as well, or the next room would bring the old 100 back.
    EXPECT_EQ(GetCarriedVitality(), full);
    // Carried vitality and units are global and would otherwise reach the tests that follow.
    ResetCarriedVitality();
    cGameProgress::ResetVitalityUnits();
}

// Event 76's points hold and release the graveyard's bm0045 breakables and
// the entries numbered -1 and 10 in the placement registry.
TEST_F(EndingRooms, EventSeventySixHoldsAndReleasesTheGraveyardsPlacements)
{
    // One breakable with number 0 and one entry with number 10, so the hold by id and the hold by
    // number can be told apart.
    roomtest::cTowerRegistry registry({{0xc0045, 0}, {0x50001, 10}}, cR5d0::kRoom);
    ASSERT_TRUE(registry.started);
    // Both are held first, so that each release by the event points can be seen.
    ObjSetHoldOfId(0xc0045, 1, cR5d0::kRoom);
    ObjSetHoldWithNumber(10, 1, cR5d0::kRoom);
    cR5d0::Event76Point(78, 0);
    EXPECT_FALSE(registry.Held(0xc0045, 0)) << "the breakables released";
    // Point 79 does two things at once: it holds the breakables again and releases number 10.
    cR5d0::Event76Point(79, 0);
    EXPECT_TRUE(registry.Held(0xc0045, 0));
    EXPECT_FALSE(registry.Held(0x50001, 10));
    cR5d0::Event76Point(80, 0);
    // Number 10 is held by point 80 and released again by point 84.
    EXPECT_TRUE(registry.Held(0x50001, 10));
    cR5d0::Event76Point(84, 0);
    EXPECT_FALSE(registry.Held(0x50001, 10));
}

// The staff roll's prop row names es0094 by its scene-prop id.
TEST_F(EndingRooms, TheStaffRollPropRowNamesTheSceneProp)
{
    const ObjSetRule& row = cR5d0::kPlacementRules[1];
    const ObjClass* cls = nullptr;
    // The catalogue is made of id ranges with both ends included, so the class is found by range
    // and not by an exact id. If no run covers the id, cls stays null and the check fails.
    for (const ObjCatalogueRun& run : ObjCatalogue::SceneProps())
        if (row.id >= run.first && row.id <= run.last)
            cls = run.cls;
    EXPECT_EQ(cls, &ObjClasses::es0094);
}

TEST_F(EndingRooms, ARunningBattleKeepsTheBattleEndWaiting)
{
    // Marks the earlier steps as done, so the room goes directly to the battle.
    for (int f : {cR5d0::kFlagStartUpExec, cR5d0::kFlagStartUpEnd, cR5d0::kFlagStaffRoll})
        SetProgressFlag(f);
    // The battle must be running before the room begins; otherwise its first frames could already
    // see the battle as over.
    Battle(1);
    Begin(cR5d0::kRoom);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(IsProgressFlagSet(cR5d0::kFlagBattleExec), 1);
    EXPECT_EQ(IsProgressFlagSet(cR5d0::kFlagBattleOver), 0);
    EXPECT_EQ(IsProgressFlagSet(cR5d0::kFlagBattleEndExec), 0);
    // Even a direct call is turned down with 0 while the battle runs.
    EXPECT_EQ(static_cast<cR5d0*>(room)->StartBattleEnd(), 0);
    // Once the bit is gone, three frames are enough for the room to see the battle as over and
    // start its end step.
    Battle(0);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(IsProgressFlagSet(cR5d0::kFlagBattleOver), 1);
    EXPECT_EQ(IsProgressFlagSet(cR5d0::kFlagBattleEndExec), 1);
}

TEST_F(EndingRooms, TheStaffRollDoesNothingForAnEntryValueOfFiveOrMore)
{
    // -1 is in the list because it must be turned away like 5 and 9, although it is less than
    // five.
    for (int value : {5, 9, -1}) {
        // The entry value travels with the room request, so the request has to come before Begin.
        // The state is then set to the waiting one by hand.
        SceneManager::RequestRoom(cR5e0::kRoom, 0, value);
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        Begin(cR5e0::kRoom);
        for (int i = 0; i < 5; ++i)
            Frame();
        EXPECT_EQ(Pool::GetTaskCount(), 0) << value;
        EXPECT_EQ(UiStandIn::Log().size(), 0u) << value;
        End();
    }
}

TEST_F(EndingRooms, ASkippedCreditsMovieStillShowsTheEndScreen)
{
    // A movie list built by hand with room for one entry. The zero fill also ends the name copied
    // in below, which is copied without its terminator.
    std::vector<std::uint8_t> table(MovieList::kHeaderSize + MovieList::kEntrySize, 0);
    table[8] = 1;
    table[12] = static_cast<std::uint8_t>(MovieList::kHeaderSize);
    std::memcpy(table.data() + MovieList::kHeaderSize, cR5e0::kCreditsMovie, std::strlen(cR5e0::kCreditsMovie));
    table[MovieList::kHeaderSize + 32] = 3;
    ASSERT_EQ(MovieList::Load(table.data(), static_cast<std::uint32_t>(table.size())), 1);
    MovieSetPlayHooks(&kCreditsHooks);
    SceneManager::RequestRoom(cR5e0::kRoom, 0, cR5e0::kMovieEntry);
    SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
    Begin(cR5e0::kRoom);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(cR5e0::StaffRollMovie, 9u);
    EXPECT_EQ(IsEventOverrideActive(), 1);
    EXPECT_EQ(cR5e0::MovieCanSkip(), 1);
    cR5e0::MovieStop();
    int frames = 0;
    while (SceneManager::GetState() != SceneManager::kStateLeave && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(IsEventOverrideActive(), 0);
    EXPECT_EQ(cR5e0::StaffRollMovie, 0u);
    const auto& log = UiStandIn::Log();
    // Only the presence of these entries is checked, not their order.
    EXPECT_NE(std::find(log.begin(), log.end(), "open 0xa0900000"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "end screen 0xa0900000 part 2"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "end screen 0xa0900000 part 1"), log.end());
    EXPECT_EQ(Has("[R5e0] end screen closed"), 1);
}

TEST_F(EndingRooms, ACreditsMovieThatCannotStartGoesOnToTheEndScreen)
{
    // No movie table: no handle, which counts as done at once.
    SceneManager::RequestRoom(cR5e0::kRoom, 0, cR5e0::kMovieEntry);
    // Neither a movie list nor play hooks are set in this test, so the start yields handle 0.
    SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
    Begin(cR5e0::kRoom);
    int frames = 0;
    while (SceneManager::GetState() != SceneManager::kStateLeave && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Has("[R5e0] credits movie: handle 0"), 1);
    EXPECT_EQ(Has("[R5e0] end screen closed"), 1);
    // Less than 200 means that the loop ended because the room left, not because the limit was
    // reached.
    EXPECT_LT(frames, 200);
}

} // namespace
