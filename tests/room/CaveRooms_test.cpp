// Room 0x140 on a fixture room pack of scene flag areas: the gate warps
// with their countdowns, the up warp's gate close, a phase-17 start, the
// bridge rocks' latch (refused rocks retried, existing ones re-armed), the
// track pitch, the gate battle by difficulty, the falling bridge's end and
// prompt, the chain once the lava has changed, rules that let the chain go
// on, and the fall-area service.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomParamValue.h"
#include "RoomScriptRig.h"
#include "event/EventHookTables.h"
#include "fixtures/RoomPackWriter.h"
#include "gimmick/gm00/gm00d0.h"
#include "gimmick/gm01/gm0163.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "gimmick/gm02/gm022a.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjSetTables.h"
#include "obj/RoomContext.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR140.h"
#include "scene/BattleControl.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomMessageScene.h"
#include "scene/RoomPhases.h"
#include "scene/MessageAreaManager.h"
#include "scene/SceneFlagStore.h"
#include "scene/cButtonMash.h"

#include <cmath>
#include <list>
#include <map>
#include <vector>

namespace {

using namespace fixtures;
namespace Pool = ScenarioManager;

// Placements by (id, entry) (kAnyNumber finds any entry of the id) and the
// objects the room creates; every n-th creation can be refused.
// A scene flag area: flag, key, and where it stands on the x axis.
struct cArea {
    std::uint16_t flag;
    std::uint16_t key;
    // The centre of a sphere of radius 2. Areas placed 10 apart therefore never overlap, while
    // areas given the same x are entered together.
    float x;
};

// A test loads its areas first, then makes and starts the room, then moves the player with At and
// runs frames. At just stores the position, so nothing reacts to a move until the next Frame or a
// direct UpdateAt.
struct CaveRoomTest : roomtest::RoomScriptTest {
    // The falling bridge of entry 1: an object of its class (no members, no
    // model), its marks set by the test.
    gm0163 bridge{ObjClasses::gm0163, nullptr};

    CaveRoomTest()
    {
        playerHp = 0;
        world.placedHp = 0;
        // Placed objects begin with collision on. The gate battle test relies on this bit to tell
        // a light that was left alone from one that has faded out.
        world.placedFlags = cObj::kFlagCollision;
    }
    // The map gets a plain pointer to the fixture's own member, so the bridge outlives the room.
    // Its state carries over between passes of a loop inside one test. Calling this again is
    // harmless, as the flag is or-ed in and the map entry overwritten.
    void PlaceBridge()
    {
        bridge.objId = cR140::kGm0163;
        bridge.flags.fetch_or(cObj::kFlagCollision);
        world.placed[{cR140::kGm0163, 1}] = &bridge;
    }
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        // Counters and words like this one are static and would carry over from the test before.
        // The rock test compares delaysGiven with absolute totals (4, then 10), so it has to start
        // at zero.
        gm00d0::delaysGiven = 0;
        gm022a::heldWord = 0;
        cButtonMash::Reset();
        ComboManager::Restore();
        // The gate countdown and the rock latch are statics of the room class, not of a room
        // object. A leftover countdown would freeze the up warp's arming in the next test.
        cR140::ResetStatics();
    }
    void TearDown() override
    {
        // The room goes first, while the combo manager and the base fixture it was made under are
        // still up; these are then taken down in the reverse order of SetUp.
        DropRoom();
        ComboManager::Shutdown();
        RoomScriptTest::TearDown();
    }
    // The room's scene flag areas: spheres of radius 2 on the x axis.
    void Areas(const std::vector<cArea>& areas)
    {
        std::vector<ScaArea> sca;
        for (const cArea& a : areas)
            sca.push_back({a.flag, a.key, 0, TriggerSphere(D3DXVECTOR3(a.x, 0, 0), 2.0f)});
        LoadAreas(cR140::kRoom, sca);
    }
    void At(float x) { where = x; }
    // The cast is unchecked, so it depends on the factory giving a cR140 for kRoom.
    cR140* Make() { return static_cast<cR140*>(MakeRoom(cR140::kRoom, "cR140")); }
    // The cave past its opening (no start-up or doom event due).
    cR140* MakeStarted(std::initializer_list<int> flags)
    {
        SetProgressFlag(cR140::kStartupEvent);
        SetProgressFlag(cR140::kSeenDoom);
        for (int f : flags)
            SetProgressFlag(f);
        // All flags must be in place by now, because Start reads the progress: the release of the
        // rock holds and collision group 60 both depend on it.
        cR140* r = Make();
        r->Start();
        return r;
    }
    static int Param(int type, int key) { return RoomParamValue(type, key); }

    roomtest::cPlacements world;
};

// ---- the gate warps

TEST_F(CaveRoomTest, TheDownWarpCountsEightFramesWithTheUpWarpFrozenThenDropsThePlayer)
{
    // Area 10 arms the down warp, 11 sets it off and 12 arms the up warp. They stand apart so that
    // the player is in one of them at a time.
    Areas({{10, 0, 0.0f}, {11, 0, 10.0f}, {12, 0, 20.0f}});
    cR140* r = MakeStarted({cR140::kGateOpen});
    // The values differ on each axis so that the checks below can show that the warp changes the
    // height alone, from 3 to -997, and keeps x, z and the yaw.
    player.Position() = D3DXVECTOR4(5.0f, 3.0f, 7.0f, 1.0f);
    player.Angles() = D3DXVECTOR4(0.0f, 1.25f, 0.0f, 1.0f);
    At(0.0f);
    Frame();
    EXPECT_EQ(r->warpDownArmed, 1);
    At(10.0f);
    // The frame that enters area 11 just loads the countdown: it still reads 8 afterwards, so the
    // warp comes eight frames later.
    Frame();
    EXPECT_EQ(cR140::gateWarpCountdown, 8);
    EXPECT_EQ(cR140::IsGateWarpIdle(), 0);
    // Inside the up warp's area the countdown freezes the up arming.
    At(20.0f);
    for (int f = 0; f < 7; ++f) {
        Frame();
        EXPECT_EQ(r->warpUpArmed, 0) << f;
        EXPECT_EQ(r->warpDownArmed, 0) << f;
    }
    EXPECT_TRUE(player.warps.empty()) << "seven frames: no warp yet";
    // The eighth frame ends the countdown and warps the player within the same frame, which is why
    // the idle check already holds below.
    Frame();
    ASSERT_EQ(player.warps.size(), 1u);
    EXPECT_FLOAT_EQ(player.warps[0].position.x, 5.0f);
    EXPECT_FLOAT_EQ(player.warps[0].position.y, 3.0f - 1000.0f);
    EXPECT_FLOAT_EQ(player.warps[0].position.z, 7.0f);
    EXPECT_FLOAT_EQ(player.warps[0].angles.y, 1.25f);
    EXPECT_EQ(cR140::IsGateWarpIdle(), 1);
    // The player has not moved out of area 12, so one frame with the countdown idle is enough to
    // arm the up warp.
    Frame();
    EXPECT_EQ(r->warpUpArmed, 1) << "armed again once the countdown is over";
}

TEST_F(CaveRoomTest, TheDownWarpNeedsTheGateOpen)
{
    Areas({{10, 0, 0.0f}, {11, 0, 10.0f}});
    // A set kGateClose overrides kGateOpen. Both are given, so the refusal can't come from a gate
    // that was never opened.
    cR140* r = MakeStarted({cR140::kGateOpen, cR140::kGateClose});
    At(0.0f);
    Frame();
    EXPECT_EQ(r->warpDownArmed, 0);
    At(10.0f);
    // Twelve frames are more than the eight of a countdown, so a warp started by mistake would
    // have shown by now.
    Frames(12);
    EXPECT_EQ(cR140::gateWarpCountdown, 0);
    EXPECT_TRUE(player.warps.empty());
}

TEST_F(CaveRoomTest, TheUpWarpClosesTheGateOnlyWithTheSandClockAndTheGateOpen)
{
    struct cCase {
        std::vector<int> flags;
        bool closes;
    };
    // The second case lacks the sand clock and the third has the gate closed already. The up warp
    // itself still happens in all three, unlike the down warp, which a closed gate blocks; only
    // the closing event differs.
    const cCase cases[] = {
        {{cR140::kGateOpen, cR140::kGetSandClock}, true},
        {{cR140::kGateOpen}, false},
        {{cR140::kGateOpen, cR140::kGetSandClock, cR140::kGateClose}, false},
    };
    for (const cCase& c : cases) {
        // The first pass ends with kGateClose set. Without this clear it would leak into the
        // second case and hide what the missing sand clock does.
        cGameProgress::Clear();
        // With entry 51 placed and heldWord at 0, the room takes the clock as lost and clears
        // kGetSandClock, as the sand clock test further down shows. The value 1 keeps the flag for
        // the up warp.
        gm022a::heldWord = 1;
        world.Place(cR140::kGm022a, 51);
        Areas({{12, 0, 0.0f}, {13, 0, 10.0f}});
        SetProgressFlag(cR140::kStartupEvent);
        SetProgressFlag(cR140::kSeenDoom);
        for (int f : c.flags)
            SetProgressFlag(f);
        Hw::cDebugCapture log;
        cR140* r = Make();
        r->Start();
        // The player belongs to the fixture and outlives the room of each pass, so an earlier warp
        // would spoil the count of one below.
        player.warps.clear();
        player.Position() = D3DXVECTOR4(1.0f, -200.0f, 2.0f, 1.0f);
        At(0.0f);
        Frame();
        At(10.0f);
        Frame();
        EXPECT_EQ(r->warpUpCountdown, 8);
        // The player leaves both areas while the countdown runs. It goes on without him, and he
        // can't set off a second warp. The height then goes from -200 to 800.
        At(-1000.0f);
        Frames(8);
        ASSERT_EQ(player.warps.size(), 1u);
        EXPECT_FLOAT_EQ(player.warps[0].position.y, 800.0f);
        // Long enough for the closing event to run to its end and give script control back. The
        // other cases wait just as long, so that a missing log line means the event did not start.
        Frames(100);
        EXPECT_EQ(log.Contains("[cR140] event (1, 35)"), c.closes);
        if (c.closes) {
            EXPECT_EQ(IsProgressFlagSet(cR140::kGateClose), 1);
            EXPECT_EQ(Param(RoomObjectParams::kObjectDisplay, 50), 0) << "display group 50 off";
            EXPECT_FALSE(ScriptControl()) << "given back";
        }
        room->Release();
        Hw::Delete(room);
        // Cleared so that the teardown doesn't meet a pointer to the deleted room.
        room = nullptr;
        SceneFlagStore::ReleaseAll();
        // Drops the tasks this pass has left in the pool, so that the next pass begins with an
        // empty one.
        Pool::Reset();
        ASSERT_EQ(Pool::Init(), 1);
    }
}

// ---- Start

TEST_F(CaveRoomTest, APhase17StartHasTheNightTheCollisionGroupAndNoRockPlacements)
{
    // What a chapter started at phase 17 presets: every named flag of the
    // groups 9-16.
    for (int f : {640, 641, 642, 643, 644, 645, 647, 648, 649, 650, 655, 656, 657, 661, 662, 663, 664, 665, 666, 667,
                  668, 669})
        SetProgressFlag(f);
    // With no areas loaded no trigger can fire, so what follows comes from Start and the preset
    // flags.
    Areas({});
    Hw::cDebugCapture log;
    cR140* r = Make();
    r->Start();
    EXPECT_TRUE(log.Contains("[cR140] night effect"));
    EXPECT_EQ(Param(RoomObjectParams::kCollision, 60), 1);
    EXPECT_FALSE(log.Contains("gm00d0 holds released"));
    // The rock placements of entries 40-46 are gone with flag 666.
    int rows = 0;
    // The table ends at a row whose room is -1. Each rock row must be both held and tied to
    // kNightBegin, the flag 666 set above.
    for (const ObjSetRule* rule = cR140::kPlacementRules; rule->room != -1; ++rule)
        if (rule->id == cR140::kGm00d0) {
            ++rows;
            EXPECT_EQ(rule->flagB, cR140::kNightBegin);
            EXPECT_NE(rule->flags & ObjSetRule::kHeld, 0u);
        }
    EXPECT_EQ(rows, 7);
    const ObjSetArea* area = ObjSetTables::FindArea(cR140::kRoom);
    ASSERT_NE(area, nullptr);
    // Compares addresses, not contents: the registry has to point at the room's own table.
    EXPECT_EQ(area->rules, cR140::kPlacementRules) << "the registry reads the room's rows";
}

TEST_F(CaveRoomTest, StartReleasesTheRockHoldsOnlyBetweenTheProminenceAndTheNight)
{
    Areas({});
    Hw::cDebugCapture log;
    cR140* r = MakeStarted({cR140::kProminence});
    EXPECT_TRUE(log.Contains("gm00d0 holds released"));
    // The same room object is released and started again, so the night flag is the one change
    // between the two starts.
    r->Release();
    log.Clear();
    SetProgressFlag(cR140::kNightBegin);
    r->Start();
    EXPECT_FALSE(log.Contains("gm00d0 holds released"));
    EXPECT_EQ(Param(RoomObjectParams::kCollision, 60), 0) << "the night not over";
}

// ---- the bridge rocks

TEST_F(CaveRoomTest, ReEnteringTheRockAreaRearmsTheRocksAndCreatesOnlyTheMissingOnes)
{
    Areas({{27, 0, 0.0f}});
    cR140* r = MakeStarted({cR140::kBreakBridgeBegin, cR140::kBreakBridgeEnd});
    // Creations are counted from zero, so the second and the fourth of the six rocks are refused.
    // Slots 1 and 3 stay empty.
    world.refuseAt = {1, 3};
    At(0.0f);
    Frame();
    EXPECT_EQ(world.Made(cR140::kGm00d0), 4) << "two refused";
    EXPECT_EQ(gm00d0::delaysGiven, 4);
    EXPECT_EQ(cR140::AreBridgeRocksActive(), 1);
    EXPECT_EQ(gm00d0::MayFall(gm00d0::kBridgeVariant), 1);
    for (cGameObj* rock : world.made)
        EXPECT_EQ(rock->variant, 11);
    // Standing on in the area must not retry the refused rocks. The latch holds until the player
    // leaves, and that also makes the rocks inactive.
    Frames(3);
    EXPECT_EQ(world.Made(cR140::kGm00d0), 4) << "latched";
    At(-1000.0f);
    Frame();
    EXPECT_EQ(cR140::rockLatch, 0);
    EXPECT_EQ(cR140::AreBridgeRocksActive(), 0);
    // Entering again goes through all six slots. The two new creations are past the refused
    // numbers and succeed, and six more delays on top of the first four give 10.
    At(0.0f);
    Frame();
    EXPECT_EQ(world.Made(cR140::kGm00d0), 6) << "only the two empty slots";
    EXPECT_EQ(gm00d0::delaysGiven, 10) << "the four re-armed, the two new armed";
    // New rocks are appended to the list of made objects, so numbers 4 and 5 are the late ones.
    // Their positions show that they filled slots 1 and 3, in table order.
    EXPECT_FLOAT_EQ(world.made[4]->Position().x, cR140::kRockTable[1].position.x);
    EXPECT_FLOAT_EQ(world.made[5]->Position().x, cR140::kRockTable[3].position.x);
    // The last slot kept its rock from the first visit, so a final delay from row 5 shows that
    // existing rocks are armed again in their turn, not skipped.
    EXPECT_EQ(gm00d0::lastDelay, cR140::kRockTable[5].delay);
    r->ClearRocks();
    for (const cObjRef& slot : r->rocks)
        EXPECT_EQ(slot.Get(), nullptr);
}

// ---- the track pitch

TEST_F(CaveRoomTest, TheTrackPitchFollowsTheDistanceAndIsNoneFacingAway)
{
    Areas({});
    cR140* r = MakeStarted({});
    // Two different points matter: the distance is measured from centre, while the facing is
    // judged towards look.
    const D3DXVECTOR4 centre(-276.2f, -80.0f, -1233.9f, 1.0f);
    const D3DXVECTOR4 look(-246.6f, -75.6f, -1257.5f, 1.0f);
    struct cCase {
        float distance;
        bool away;
        float pitch;
    };
    // The pitch is 40 up to a distance of 45 and 20 from 100 on, with a straight line between. At
    // 72.5, halfway, it is 40 - 20 * 27.5 / 55 = 30. Facing away gives 0 at a distance that would
    // otherwise give 40.
    for (const cCase& c : {cCase{45.0f, false, 40.0f}, cCase{20.0f, false, 40.0f}, cCase{72.5f, false, 30.0f},
                           cCase{100.0f, false, 20.0f}, cCase{300.0f, false, 20.0f}, cCase{45.0f, true, 0.0f}}) {
        const D3DXVECTOR4 p(centre.x, centre.y, centre.z + c.distance, 1.0f);
        float yaw = std::atan2(look.x - p.x, look.z - p.z);
        // Half a turn from the look point, the clearest case of facing away.
        if (c.away)
            yaw += 3.14159265f;
        EXPECT_NEAR(r->TrackPitchFor(p, yaw), c.pitch, 1e-3f) << c.distance << (c.away ? " away" : "");
    }
    // Now the offset lies along x, where the cases above used z, and the value goes through a
    // whole frame into trackPitch. A distance of 100 gives 20 again.
    player.Position() = D3DXVECTOR4(centre.x + 100.0f, centre.y, centre.z, 1.0f);
    player.Angles().y = std::atan2(look.x - player.Position().x, look.z - player.Position().z);
    Frame();
    EXPECT_NEAR(r->trackPitch, 20.0f, 1e-3f);
}

// ---- the trigger chain

TEST_F(CaveRoomTest, TheGateBattleFadesTheGateLightOnlyOnTheTwoHardestDifficulties)
{
    // 2 and 3 lie on either side of the limit: the light stays up to 2 and fades from 3 on.
    for (int difficulty : {0, 2, 3, 4}) {
        cGameProgress::Clear();
        // Set after the clear and before the room is made, so the whole pass runs on this
        // difficulty.
        gGameProgress.difficulty = difficulty;
        cGameObj* light = world.Place(cR140::kGm01df, 50);
        Areas({{25, 0, 0.0f}});
        Hw::cDebugCapture log;
        cR140* r = MakeStarted({cR140::kBreakBridgeBegin, cR140::kBreakBridgeEnd});
        At(0.0f);
        // Enough frames for the battle to begin and for the fade to reach alpha 0, where the light
        // has also lost its collision.
        Frames(260);
        EXPECT_EQ(IsProgressFlagSet(cR140::kGateBattleBegin), 1) << difficulty;
        EXPECT_EQ(log.Contains("gm01df 50 fades out"), difficulty > 2) << difficulty;
        if (difficulty <= 2) {
            EXPECT_NE(light->flags.load() & cObj::kFlagCollision, 0u) << difficulty;
        } else {
            EXPECT_FLOAT_EQ(light->GetAlpha(), 0.0f) << difficulty;
            EXPECT_EQ(light->flags.load() & cObj::kFlagCollision, 0u) << difficulty;
        }
        r->Release();
        Hw::Delete(room);
        room = nullptr;
        SceneFlagStore::ReleaseAll();
        Pool::Reset();
        ASSERT_EQ(Pool::Init(), 1);
    }
}

TEST_F(CaveRoomTest, SteppingOntoTheBridgeStartsTheMachinesRun)
{
    Areas({{3, 0, 0.0f}});
    PlaceBridge();
    MakeStarted({});
    At(0.0f);
    // One frame must do for both steps: the room sets its flag and the bridge's machine takes up
    // its run.
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR140::kFallBridge), 1);
    EXPECT_EQ(bridge.action, gm0163::kRun) << "the room's signal 1 reaches the machine";
}

TEST_F(CaveRoomTest, LeavingTheFallingBridgeEndsItWithTheFailEventAtOnce)
{
    Areas({{23, 0, 0.0f}});
    PlaceBridge();
    cR140* r = MakeStarted({cR140::kFallBridge});
    At(0.0f);
    // The bridge's past408 mark is not set here, so no prompt opens and standing on area 23
    // changes nothing.
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(cR140::kFallBridgeActionEnd), 0) << "on the bridge, no mark: nothing";
    Hw::cDebugCapture log;
    At(-1000.0f);
    // A frame done by hand: the areas must be updated first, since the room's update reads them.
    // Script control is then checked straight away, before any further frame runs.
    SceneFlagStore::UpdateAt(D3DXVECTOR3(where, 0, 0));
    r->Update();
    EXPECT_TRUE(ScriptControl()) << "the fail task started in that frame";
    Frames(5);
    EXPECT_EQ(IsProgressFlagSet(cR140::kFallBridgeActionEnd), 1);
    EXPECT_EQ(IsProgressFlagSet(cR140::kFallBridgeActionBegin), 0) << "before the prompt ran";
    // Event 17 is the failed end of the bridge and 18 the successful one, so exactly one of them
    // may be logged.
    EXPECT_TRUE(log.Contains("[cR140] event (1, 17)"));
    EXPECT_FALSE(log.Contains("[cR140] event (1, 18)"));
}

TEST_F(CaveRoomTest, OnDifficultyZeroThePromptSucceedsWhateverThePlayerDoes)
{
    for (int difficulty : {0, 3}) {
        cGameProgress::Clear();
        gGameProgress.difficulty = difficulty;
        cButtonMash::Reset();
        PlaceBridge();
        // The mark that lets the prompt open. The player also stands in area 23, because leaving
        // it would end the bridge with the fail event instead.
        bridge.past408 = 1;
        Areas({{15, 0, 0.0f}, {23, 0, 0.0f}});
        Hw::cDebugCapture log;
        cR140* r = MakeStarted({cR140::kFallBridge});
        At(0.0f);
        Frame();
        EXPECT_EQ(IsProgressFlagSet(cR140::kFallBridgeActionBegin), 1) << difficulty;
        // No presses at all.
        Frames(20);
        EXPECT_EQ(IsProgressFlagSet(cR140::kFallBridgeActionEnd), difficulty == 0 ? 1 : 0) << difficulty;
        EXPECT_EQ(log.Contains("[cR140] event (1, 18)"), difficulty == 0) << difficulty;
        EXPECT_FALSE(log.Contains("[cR140] event (1, 17)")) << difficulty;
        r->Release();
        Hw::Delete(room);
        room = nullptr;
        SceneFlagStore::ReleaseAll();
        Pool::Reset();
        ASSERT_EQ(Pool::Init(), 1);
    }
}

TEST_F(CaveRoomTest, OnceTheLavaHasChangedOnlyRulesOneTwoAndSixteenToNineteenRemain)
{
    // Every area of rules 3-15 holds the player, and 24 (the chapter end).
    Areas({{31, 0, 0.0f}, {2, 0, 0.0f}, {25, 0, 0.0f}, {3, 0, 0.0f}, {26, 0, 0.0f}, {24, 0, 0.0f}});
    PlaceBridge();
    // Flag 665 is the one under test. The areas all lie at the same spot, so the rules that stay
    // silent are held back by it and not by the player's position.
    cR140* r = MakeStarted({cR140::kLavaChange, cR140::kBreakBridgeEnd, cR140::kRebuildBridge});
    At(0.0f);
    Frame();
    for (int f : {cR140::kNearLittleBridge, cR140::kBreakBridgeBegin, cR140::kGateBattleBegin, cR140::kFallBridge,
                  cR140::kBreakAgain})
        EXPECT_EQ(IsProgressFlagSet(f), 0) << f;
    EXPECT_EQ(IsProgressFlagSet(cR140::kChapterEnd), 1) << "rule 19 still runs";
    static_cast<void>(r);

    // Without 665 the first of them fires.
    ClearProgressFlag(cR140::kLavaChange);
    ClearProgressFlag(cR140::kChapterEnd);
    // The chapter end has started its task by now. The pool is emptied so that the task can't
    // affect the frame below.
    Pool::Reset();
    ASSERT_EQ(Pool::Init(), 1);
    GameFlags::Store(2, 0);
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR140::kNearLittleBridge), 1);
}

TEST_F(CaveRoomTest, TheSandClockRulesStartTheirTaskAndLetTheLaterRulesRun)
{
    Areas({{24, 0, 0.0f}});
    world.Place(cR140::kGm022a, 51);
    // The clock is not held although its flag is set, which is the state the lost clock rule looks
    // for.
    gm022a::heldWord = 0;
    cR140* r = MakeStarted({cR140::kGateOpen, cR140::kGetSandClock});
    At(0.0f);
    // Taken before the update, so that the difference counts just the tasks this one pass through
    // the rules starts. Two of them show that the first rule did not stop the chain.
    const int before = Pool::GetTaskCount();
    SceneFlagStore::UpdateAt(D3DXVECTOR3(where, 0, 0));
    r->Update();
    EXPECT_EQ(Pool::GetTaskCount(), before + 2) << "the lost clock and the chapter end";
    // The tasks have been started but their effects come with the following frames, so the flags
    // are read after these.
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(cR140::kGetSandClock), 0) << "the clock counts as lost";
    EXPECT_EQ(IsProgressFlagSet(cR140::kChapterEnd), 1);
    EXPECT_EQ(LastRoomMessageScene(), 5);
}

TEST(CavePhaseNames, TheCaveContinuesTheChaptersPhasesFromNine)
{
    // The names are indexed by phase minus 9, so phase 14 is entry 5 and the last entry, 9, is
    // phase 18.
    static_assert(cR140::kFirstPhase == 9 && cR140::kPhases == 10);
    EXPECT_STREQ(cR140::kPhaseNames[0], "cR140::ePhaseChapter03CaveStart");
    EXPECT_STREQ(cR140::kPhaseNames[14 - cR140::kFirstPhase], "cR140::ePhaseChapter03CaveBridgeFall");
    EXPECT_STREQ(cR140::kPhaseNames[cR140::kPhases - 1], "cR140::ePhaseChapter03CaveColosseum");
}

TEST_F(CaveRoomTest, TheFallAreaServiceAnswersSceneFlag32OfTheRoom)
{
    // No room is made here: the service is static and answers from the loaded areas and the last
    // position given to UpdateAt.
    Areas({{32, 0, 0.0f}});
    SceneFlagStore::UpdateAt(D3DXVECTOR3(-1000.0f, 0, 0));
    EXPECT_EQ(cR140::IsPlayerInFallArea(), 0);
    SceneFlagStore::UpdateAt(D3DXVECTOR3(0.0f, 0, 0));
    EXPECT_EQ(cR140::IsPlayerInFallArea(), 1);
    // Off the centre but inside the radius of 2, so the answer stays 1; 10 is well outside.
    SceneFlagStore::UpdateAt(D3DXVECTOR3(1.0f, 0, 0));
    EXPECT_EQ(cR140::IsPlayerInFallArea(), 1);
    SceneFlagStore::UpdateAt(D3DXVECTOR3(10.0f, 0, 0));
    EXPECT_EQ(cR140::IsPlayerInFallArea(), 0);
}

TEST_F(CaveRoomTest, TalkPointOneNeedsTheGateOpenAndNoDownWarpCountingDown)
{
    // Through the conditions the room factory installs.
    const auto allowed = [](int key) {
        return MessageAreaManager::ConditionAllows(MessageAreaManager::FindRoomCondition(cR140::kRoom, key));
    };
    // Keys 0 and 1 are opposites around kGateOpen: before the gate opens 0 is allowed and 1 is
    // not, and afterwards it is the other way round.
    EXPECT_EQ(allowed(1), 0) << "gate not open";
    EXPECT_EQ(allowed(0), 1);
    SetProgressFlag(cR140::kGateOpen);
    EXPECT_EQ(allowed(1), 1);
    EXPECT_EQ(allowed(0), 0) << "blocked by 650";
    cR140::gateWarpCountdown = 3;
    EXPECT_EQ(allowed(1), 0) << "the down warp counts down";
    // Back to idle before the next flag is set, so that the refusal below can only come from
    // kGateClose.
    cR140::gateWarpCountdown = 0;
    SetProgressFlag(cR140::kGateClose);
    EXPECT_EQ(allowed(1), 0);
    EXPECT_EQ(allowed(2), 1);
    EXPECT_EQ(allowed(5), 1) << "no row";
    // The table ends at key 0xFFFF. A seen value of -1 means that the row has no flag to set.
    for (const MessageAreaManager::cCondition* c = cR140::kTalkPoints; c->key != 0xFFFF; ++c)
        EXPECT_EQ(c->seen, -1) << "the rows set no flag: key " << c->key;
}

TEST_F(CaveRoomTest, TheSandClockEventsClearTheTaskBitOnlyAtTheirFirstFrame)
{
    // The bit is set first, so that the two calls which must leave it alone have something to
    // lose.
    GameFlags::SetBits(cR140::kControlWord, cR140::kTaskBit);
    cR140::SandClockEventAt(0, 1.0f);
    // Time 0 alone is not enough: with 1 as the first argument the bit stays, and so it does with
    // 0 at time 1. It takes 0 at time 0 to clear it.
    cR140::SandClockEventAt(1, 0.0f);
    EXPECT_TRUE(GameFlags::Test(cR140::kControlWord, cR140::kTaskBit));
    cR140::SandClockEventAt(0, 0.0f);
    EXPECT_FALSE(GameFlags::Test(cR140::kControlWord, cR140::kTaskBit));
}

} // namespace
