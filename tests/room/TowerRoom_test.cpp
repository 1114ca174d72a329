// Room 0x200 on a fixture room pack (scene flag areas, restart points 10
// and 14) with placed stand-in objects: the phase presets and the first
// task Start picks, the pack rules, an idle rule held by a script, the
// lower corridor camera's frame counts, the tower top's eye clamp, the
// chase fall watch's drop, the passage's task chain, the ceiling battle's
// reach, the failed ride and the timed-out beast jump with their continue
// points, the Ruzor battle's phases, and the real path pieces and gate the
// way break, release switches and door close drive.

#include "gimmick/gm01/gm0141.h"
#include "gimmick/gm02/gm020c.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "RoomGimmickObjects.h"
#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomScriptRig.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "event/EventHookTables.h"
#include "event/EventPlayer.h"
#include "event/Module.h"
#include "esp/RoomEffectSet.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/SampleEf2.h"
#include "hit/ColGroupSets.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/TowerGimmicks.h"
#include "gimmick/gm02/gm025Path.h"
#include "gimmick/gm02/gm02Gates.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjSetTables.h"
#include "obj/RoomContext.h"
#include "obj/SlowMotionManager.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR200.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomPhases.h"
#include "scene/SceneFlagStore.h"
#include "sound/SoundAreaLink.h"
#include "sound/bgm/SoundLog.h"

#include <algorithm>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace fixtures;
namespace Tp = ScenarioManager;
using T = cR200;

using roomtest::Occurrences;

// Yaws in radians, minus and plus a quarter turn; the lower corridor camera test feeds them to the
// player's angle, and the sign decides both the look state and the frame count.
constexpr float kFaceMinusX = -1.5707964f, kFacePlusX = 1.5707964f;

struct TowerRoomTest : roomtest::RoomScriptTest {
    // Objects the world creates start with 1000 hp. The Ruzor test depends on it: its 701 and 700
    // are judged as 0.701 and 0.7 of that figure.
    TowerRoomTest() : RoomScriptTest(false) { world.createdHp = 1000; }

    // Scene flag areas (flag, key): spheres of radius 2 on the x axis at
    // x = 10 * index; restart points 10 and 14 of the room.
    void Areas(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& areas)
    {
        // Centres 10 apart with radius 2 never overlap: index 0 spans x -2 to 2, index 1 spans 8
        // to 12. The height comes from lift, so lift must be filled before this call; count is
        // asked first so that looking up a missing index adds no entry.
        std::vector<ScaArea> sca;
        for (std::size_t i = 0; i < areas.size(); ++i)
            sca.push_back({areas[i].first, areas[i].second, 0,
                           TriggerSphere(D3DXVECTOR3(10.0f * static_cast<float>(i), lift.count(i) ? lift[i] : 0.0f, 0),
                                         2.0f)});
        LoadAreas(T::kRoom, sca);
        // The two points differ clearly in x, -452 against -545, which is how the continue tests
        // tell from Respawn().x alone which checkpoint was taken.
        AttachPoints(T::kRoom, {{T::kBridgeCheckpoint, T::kRoom, {-452, 310, -166}, {0, 0, 0}},
                                {T::kBeastCheckpoint, T::kRoom, {-545, 328, -302}, {0, 0, 0}}});
    }
    // The room gone with its areas and points; Restart also renews the pool.
    void Drop()
    {
        // The room goes first, while the areas and restart points it was started on are still
        // loaded.
        DropRoom();
        SceneFlagStore::ReleaseAll();
        RestartPoints::Reset();
    }
    // Leaves world and its placements alone and makes no call to clear the progress flags; loops
    // whose next pass needs those flags unset call cGameProgress::Clear after it. The ASSERT only
    // leaves this function, so a failed Init is recorded but the calling test carries on.
    void Restart()
    {
        Drop();
        Tp::Reset();
        ASSERT_EQ(Tp::Init(), 1);
        GameFlags::Store(2, 0);
    }
    // The rig keeps the same room in its member room, and tests that delete it early do so through
    // that member and then null it. The cast is valid only because the factory is asked for cR200.
    cR200* Make() { return static_cast<cR200*>(MakeRoom(T::kRoom, "cR200")); }
    // The flags must be set before Start, which picks its task from them. They add to whatever is
    // set already, for instance by FlagsUpTo, and no frame has run yet when this returns.
    cR200* MakeStarted(std::initializer_list<int> flags)
    {
        for (int f : flags)
            SetProgressFlag(f);
        cR200* r = Make();
        r->Start();
        return r;
    }
    // Sets the whole run of flags, last included, and so relies on their numbers following the
    // order of the story. A last below the room start flag sets nothing.
    static void FlagsUpTo(int last)
    {
        for (int n = T::SCE_FLAG_ROOM_START_EXEC; n <= last; ++n)
            SetProgressFlag(n);
    }
    // The direction and matrix are filled because the call wants them, then dropped; only the
    // position is compared.
    static D3DXVECTOR4 Respawn()
    {
        D3DXVECTOR4 p, d;
        D3DXMATRIX m;
        cGameProgress::GetRespawnPoint(&p, &d, &m);
        return p;
    }

    // Heights of the areas by index (0 without).
    std::map<std::size_t, float> lift;
    roomtest::cPlacements world;
};

// ---- the tables and Start

TEST_F(TowerRoomTest, PhasePresetsSetTheGroupsBelowThePhaseAndStartPicksTheTask)
{
    // The name firstEvent is read only in the phase 16 branch, so the null in the other two rows
    // is never passed to the log search.
    struct cCase {
        int phase;
        std::vector<int> set, clear;
        const char* firstEvent;
    };
    // The rows probe the edges of the presets. 1476 and 1477 must be clear at phase 16 and set at
    // phase 17, while 1478 must still be clear there, so a preset that reaches one group too far
    // or stops one short fails.
    const cCase cases[] = {
        {2, {1409, 1415, 1416, 1420}, {1421}, nullptr},
        {16, {1473, 1475}, {1476, 1477}, "[cR200] event (0, 96)"},
        {17, {1476, 1477}, {1478}, nullptr},
    };
    for (const cCase& c : cases) {
        EnterRoomAtPhase(T::kRoom, c.phase);
        for (int f : c.set)
            EXPECT_EQ(IsProgressFlagSet(f), 1) << c.phase << " " << f;
        for (int f : c.clear)
            EXPECT_EQ(IsProgressFlagSet(f), 0) << c.phase << " " << f;
        EXPECT_EQ(IsProgressFlagSet(T::kNeverSet), 0);
        // With no areas loaded, no area can start a task, so whatever runs in the three frames
        // below was picked by Start from the presets.
        Areas({});
        Hw::cDebugCapture log;
        Make()->Start();
        Frames(3);
        if (c.phase == 16) {
            EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_RUZOR_REUNION_EXEC), 1) << "the reunion task";
            EXPECT_TRUE(log.Contains(c.firstEvent)) << log.Text();
        } else if (c.phase == 17) {
            EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_RUZOR_BATTLE_EXEC), 1) << "the Ruzor battle task";
            // The reunion's event must be absent as well: at phase 17 its flags are already set,
            // and replaying it would mean Start chose from an earlier step.
            EXPECT_FALSE(log.Contains("[cR200] event (0, 96)"));
        } else {
            EXPECT_FALSE(ScriptControl()) << "no task at phase 2";
        }
        Restart();
    }
}

TEST_F(TowerRoomTest, StartSetsTheGroupMaskWordAndTheClawGateCallsItsEffectOnceAtItsFirstFrame)
{
    // Zeroed first so that 0x10000 can only have come from Start, and zeroed again afterwards
    // because the mask is static.
    ColGroupSets::SetQueryMask(0);
    Areas({});
    MakeStarted({T::SCE_FLAG_ROOM_START_EXEC});
    EXPECT_EQ(ColGroupSets::QueryMask(), 0x10000u);
    ColGroupSets::SetQueryMask(0);

    // The claw gate's once-only latch is static, so an earlier run in the same process could
    // otherwise swallow the first call.
    cR200::ResetStatics();
    Module module;
    module.Env().cut = 0;
    Hw::cDebugCapture log;
    // No effect bank is loaded here, so the complaint about it is the proof that the hook really
    // asked for effect 0.
    cR200::OnClawGateFrame(EventHookContext{&module});
    EXPECT_TRUE(log.Contains("no effect bank")) << log.Text();
    EXPECT_TRUE(log.Contains("(effect 0)")) << log.Text();
    // Emptying the log makes the next check see the second call alone; without it the first call's
    // message would still be found.
    log.Clear();
    module.Env().frame = 1.0f;
    cR200::OnClawGateFrame(EventHookContext{&module});
    EXPECT_FALSE(log.Contains("no effect bank")) << "once: " << log.Text();
}

TEST_F(TowerRoomTest, TheEnvironmentModesSetTheRoomSlotsPresets)
{
    // One placeholder texture is enough content for a block that can be registered; the room needs
    // a slot of its own before any mode can be read back.
    fixtures::Ef2Spec spec;
    spec.textures.push_back({0, fixtures::PlaceholderWtb()});
    const fixtures::Bytes block = fixtures::BuildEf2(spec);
    Hw::cDebugCapture log;
    RoomEffectSet::Init();
    RoomEffectSet::Register(T::kRoom, block.data(), block.size());
    const int slot = RoomEffectSet::SlotOf(T::kRoom);
    // A negative slot would make every later query meaningless, so the test stops here and prints
    // the log.
    ASSERT_GE(slot, 0) << log.Text();
    Areas({});
    cR200* r = MakeStarted({T::SCE_FLAG_ROOM_START_EXEC});
    struct cCase {
        int mode;
        std::vector<int> a, b;
    };
    // List a is read with the last argument of IsPreset false, list b with true. Only mode 2 has
    // 11 in list a; list b is the same for modes 1, 2 and 3. Mode 0 sits between them so that mode
    // 3 has to switch the slot on again.
    const cCase cases[] = {{2, {10, 11, 14}, {10, 12, 14}}, {1, {10, 14}, {10, 12, 14}}, {0, {}, {}},
                           {3, {10, 14}, {10, 12, 14}}};
    for (const cCase& c : cases) {
        r->ApplyEnvMode(c.mode);
        // The slot knows only off and on: modes 1, 2 and 3 all read back as 1.
        EXPECT_EQ(RoomEffectSet::Mode(slot), c.mode == 0 ? 0 : 1) << c.mode;
        // All 16 presets are compared, not just the listed ones, so a preset left over from the
        // previous mode fails too.
        for (int s = 0; s < 16; ++s) {
            const bool a = std::find(c.a.begin(), c.a.end(), s) != c.a.end();
            const bool b = std::find(c.b.begin(), c.b.end(), s) != c.b.end();
            // Mode 0 only sets the slot's mode: the presets stay until the next reset.
            if (c.mode != 0) {
                EXPECT_EQ(RoomEffectSet::IsPreset(slot, s, false), a) << c.mode << " A" << s;
                EXPECT_EQ(RoomEffectSet::IsPreset(slot, s, true), b) << c.mode << " B" << s;
            }
        }
    }
    RoomEffectSet::Release(T::kRoom);
    RoomEffectSet::Reset();
}

TEST_F(TowerRoomTest, APhaseFixUpSetsTheLatchesThePresetsLeaveOut)
{
    // The log and the music area word are static; both are emptied before and after so that the
    // counts below belong to this test alone.
    SoundLog::ClearEntries();
    SoundLog::MusicAreas()[1] = 0;
    SoundAreaLink::Install();
    EnterRoomAtPhase(T::kRoom, 4);
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_PASSAGE_VERSE_END), 1);
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_PASSAGE_RELEASE), 1) << "1428 set: 1429";
    EXPECT_EQ(SoundLog::Count(), 0) << "the verse ended: no BGM track";
    // Phase 3 comes after phase 4 on purpose: the release flag set a moment ago must read 0 again,
    // which shows that entering a phase also takes back later flags.
    EnterRoomAtPhase(T::kRoom, 3);
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_PASSAGE_BLUE_DOG_BATTLE_END), 1);
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_PASSAGE_RELEASE), 0);
    // Has to be an ASSERT, since Entry(0) is read next and an empty log has no such entry.
    ASSERT_EQ(SoundLog::Count(), 1) << "the saved track is the sound log's, which a continue replays";
    EXPECT_EQ(SoundLog::Entry(0).track, 46);
    EXPECT_FLOAT_EQ(SoundLog::Entry(0).level, 1.0f);
    EXPECT_EQ(SoundLog::MusicAreas()[1], 1) << "music area 1 saved on";
    SoundAreaLink::Uninstall();
    SoundLog::ClearEntries();
    SoundLog::MusicAreas()[1] = 0;
}

TEST_F(TowerRoomTest, AFreshStartRunsOnlyTheRoomStartTask)
{
    Areas({});
    Hw::cDebugCapture log;
    // Three late END flags are set but not the room start flag. Each could lead to a later task,
    // so the test shows that the missing start flag outranks them all.
    MakeStarted({T::SCE_FLAG_RUZOR_REUNION_END, T::SCE_FLAG_BRIDGE_BOSS_ADVENT_END, T::SCE_FLAG_RUZOR_BATTLE_END});
    Frames(5);
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_ROOM_START_EXEC), 1);
    EXPECT_TRUE(log.Contains("[cR200] event (1, 2)"));
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_RUZOR_BATTLE_EXEC), 0);
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_RUZOR_REUNION_EXEC), 0);
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_PANTHER_JUMP_EXEC), 0);
}

TEST_F(TowerRoomTest, TheRuzorAndBossPlacementRowsNeverHold)
{
    int rows = 0;
    // The table ends with a row whose room is -1. That row is not counted, so kPlacementRows is
    // the number of real rules.
    for (const ObjSetRule* r = T::kPlacementRules; r->room != -1; ++r) {
        ++rows;
        if (r->id == T::kEm1000 || r->id == T::kEm0200) {
            // A row whose two flags are the same leaves no stretch of the story between them in
            // which the placement could be held.
            EXPECT_EQ(r->flagA, r->flagB);
            EXPECT_EQ(r->number, r->id == T::kEm1000 ? 42 : 35);
        }
    }
    EXPECT_EQ(rows, T::kPlacementRows);
    // Runs every phase from 1 to 18, since a preset that set kNeverSet at any one of them would
    // break the rules that lean on it staying clear.
    for (int phase = 1; phase <= 18; ++phase) {
        EnterRoomAtPhase(T::kRoom, phase);
        EXPECT_EQ(IsProgressFlagSet(T::kNeverSet), 0) << phase;
    }
}

TEST_F(TowerRoomTest, EachPackRuleOpensAndClosesWithItsFlagsAndARefusalHoldsIsReadyLoggedOnce)
{
    struct cCase {
        const char* name;
        int open, close;
    };
    // Each pack is wanted from its open flag until its close flag is set; em0020, for example,
    // from 1437 until 1445.
    const cCase cases[] = {{"em0020", 1437, 1445}, {"em020d", 1465, 1477}, {"em1000", 1474, 1481}};
    for (const cCase& c : cases) {
        // The previous case leaves both its open and close flags set, and the next room must see
        // only its own.
        cGameProgress::Clear();
        Hw::cDebugCapture log;
        cR200* r = Make();
        SetProgressFlag(c.open);
        r->BeginLoad();
        EXPECT_TRUE(log.Contains(std::string("pack ") + c.name + " requested")) << c.name;
        EXPECT_EQ(r->IsReady(), 0) << "no file system: the request never gets ready";
        r->RunPackRules();
        // The search text stops at "request", so it matches the "requested" line and the refusal
        // line, giving 2. BeginLoad and a further RunPackRules have both run by then; repeating
        // either message would make it 3.
        EXPECT_EQ(Occurrences(log.Text(), std::string("pack ") + c.name + " request"), 2)
            << "requested once, the refusal logged once: " << log.Text();
        SetProgressFlag(c.close);
        r->RunPackRules();
        EXPECT_TRUE(log.Contains(std::string("pack ") + c.name + " released"));
        // With the pack released nothing is pending any more, so the room counts as ready although
        // the load never succeeded.
        EXPECT_EQ(r->IsReady(), 1);
        // The pointer is cleared by hand so that neither the next pass nor the rig's teardown
        // meets the deleted room.
        Hw::Delete(room);
        room = nullptr;
    }
}

TEST_F(TowerRoomTest, OnMessageResetsTheSwitchesOnlyForKind4AndNotMarker13)
{
    // Only two of the three switches are placed, so a correct reset logs exactly two lines and has
    // to get past the absent one.
    for (std::uint32_t id : {T::kGm0256, T::kGm0258})
        world.Place(id, 17);
    Areas({});
    cR200* r = MakeStarted({T::SCE_FLAG_ROOM_START_EXEC});
    Hw::cDebugCapture log;
    // One call has the wrong kind and the other the right kind with the excluded marker 13; a
    // single check of the log covers both.
    r->OnMessage(3, 0);
    r->OnMessage(4, 13);
    EXPECT_FALSE(log.Contains("reset"));
    r->OnMessage(4, 2);
    EXPECT_EQ(Occurrences(log.Text(), "reset"), 2) << "the absent gm0257 skipped";
}

// ---- the per-frame rules

TEST_F(TowerRoomTest, AnIdleRuleWaitsThroughAScriptedSceneAndFiresOnTheFirstIdleFrame)
{
    Areas({{2, 2}});
    MakeStarted({T::SCE_FLAG_ROOM_START_EXEC});
    At(0);
    Tp::BeginScriptControl(0);
    Frames(5);
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_NOVITIATE_CLAW_EVENT_EXEC), 0);
    Tp::EndScriptControl(0);
    // Exactly one frame is run, which pins the rule to the first idle frame and not merely to some
    // later one.
    Frame();
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_NOVITIATE_CLAW_EVENT_EXEC), 1);
}

TEST_F(TowerRoomTest, TheLowerCorridorCameraTurnsAfter21FramesFacingMinusXAnd37FacingPlusX)
{
    struct cCase {
        float yaw;
        int state;
        int frames;
    };
    // Facing minus x leads to state 1 on the 21st running frame, facing plus x to state 0 on the
    // 37th; the two directions have separate limits.
    for (const cCase& c : {cCase{kFaceMinusX, 1, 21}, cCase{kFacePlusX, 0, 37}}) {
        Areas({{32, 32}});
        cR200* r = MakeStarted({T::SCE_FLAG_ROOM_START_EXEC});
        At(0);
        player.Position() = D3DXVECTOR4(-250.0f, 0.0f, -166.0f, 1.0f);
        player.Angles().y = c.yaw;
        Frame();
        ASSERT_EQ(r->mLookState, 2) << "standing";
        // A nonzero first run word makes the player count as running, and the frame count starts
        // from here because the frame before was spent standing.
        player.runWords[0] = 1;
        // One frame short of the limit, 20 or 36, the state must not have changed; the single
        // frame after it must change it. Together they fix the limit exactly.
        Frames(c.frames - 1);
        EXPECT_NE(r->mLookState, c.state) << c.frames - 1 << " frames are not enough";
        Frame();
        EXPECT_EQ(r->mLookState, c.state) << c.frames;
        player.runWords[0] = 0;
        // A single standing frame drops the count to 0, so an interrupted run has to begin its 21
        // or 37 frames again.
        Frame();
        EXPECT_EQ(r->mLookState, 2) << "standing: state 2";
        EXPECT_EQ(r->mLookCount, 0);
        Drop();
    }
}

TEST_F(TowerRoomTest, TheTowerTopCameraClampsTheEyeOnlyInsideArea81)
{
    for (bool inside : {false, true}) {
        // Area 36 where the player is; area 81 (index 1) around the eye.
        lift[1] = 231.0f;
        // Area 81 gets index 1, hence a sphere around (10, 231, 0). An eye at x 10 is at its
        // centre, one at x 40 is 30 away and well outside the radius of 2.
        Areas({{36, 36}, {81, 81}});
        cR200* r = MakeStarted({T::SCE_FLAG_ROOM_START_EXEC, T::SCE_FLAG_CEILING_TOWER_EXIT});
        At(0);
        player.Position() = D3DXVECTOR4(0.0f, 250.0f, 0.0f, 1.0f);
        cCamera& camera = CameraManager::MainCamera();
        camera.View().SetEye(D3DXVECTOR4(inside ? 10.0f : 40.0f, 231.0f, 0.0f, 1.0f));
        Frame();
        EXPECT_EQ(r->mEyeClamped, inside ? 1 : 0);
        // Both eyes start at height 231. Inside the area it is lowered to 229.5; outside it must
        // come through untouched.
        EXPECT_FLOAT_EQ(camera.View().GetEye().y, inside ? 229.5f : 231.0f);
        Drop();
    }
}

TEST_F(TowerRoomTest, TheChaseFallWatchNeedsADropOfMoreThan5FromTheLastGroundedHeight)
{
    // The limit is strict: falling from 240 to 235 is still allowed, 234.99 is not.
    for (float drop : {5.0f, 5.01f}) {
        Areas({});
        MakeStarted({T::SCE_FLAG_ROOM_START_EXEC, T::SCE_FLAG_SPIRAL_FIRST_BREAK_END});
        // The first frame is spent on the ground so that 240 is stored as the last grounded
        // height; the drop is measured from it.
        player.longFall = 0;
        player.Position() = D3DXVECTOR4(0.0f, 240.0f, 0.0f, 1.0f);
        Frame();
        player.longFall = 1;
        player.Position().y = 240.0f - drop;
        Frame();
        // The task that takes script control is the sign that the watch fired, so control must be
        // held in the 5.01 pass and free in the 5.0 pass.
        EXPECT_EQ(ScriptControl(), drop > 5.0f) << drop;
        player.longFall = 0;
        Restart();
    }
}

// ---- the tasks

TEST_F(TowerRoomTest, TheBlueDogTaskFollowsTheVavaReunionAndRunsAloneAfterASave)
{
    Areas({{3, 3}});
    {
        Hw::cDebugCapture log;
        MakeStarted({T::SCE_FLAG_ROOM_START_EXEC, T::SCE_FLAG_NOVITIATE_CLAW_BATTLE_END});
        At(0);
        Frames(20);
        const std::string text = log.Text();
        const std::size_t vava = text.find("[cR200] event (0, 37)");
        const std::size_t dog = text.find("[cR200] event (0, 172)");
        // Both finds are asserted before they are compared: a missing second event gives npos, the
        // largest value, and the order check would pass by mistake.
        ASSERT_NE(vava, std::string::npos) << text;
        ASSERT_NE(dog, std::string::npos) << text;
        EXPECT_LT(vava, dog);
        EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_PASSAGE_BLUE_DOG_EVENT_EXEC), 1);
        EXPECT_EQ(cGameProgress::TestFlagSet2(10), 1) << "the blue dog's encounter entry";
        EXPECT_TRUE(log.Contains("[cR200] checkpoint 2"));
        // Done by hand instead of through Drop, which would release the areas as well; the second
        // half starts its room on the same ones.
        room->Release();
        Hw::Delete(room);
        room = nullptr;
    }
    cGameProgress::Clear();
    Tp::Reset();
    ASSERT_EQ(Tp::Init(), 1);
    GameFlags::Store(2, 0);
    Hw::cDebugCapture log;
    // Stands for a continue: everything up to the end of the reunion is set and nothing after it,
    // so Start has to pick the blue dog's task by itself.
    FlagsUpTo(T::SCE_FLAG_PASSAGE_REUNION_VAVA_END);
    MakeStarted({});
    Frames(20);
    EXPECT_TRUE(log.Contains("[cR200] event (0, 172)"));
    EXPECT_FALSE(log.Contains("[cR200] event (0, 100)")) << "not the reunion again";
}

TEST_F(TowerRoomTest, TheSnakeBattleRaisesItsEncounterEntry)
{
    Areas({});
    // The flags stop at the end of the snake's event, so the battle is the next task and must
    // begin straight from Start.
    FlagsUpTo(T::SCE_FLAG_SPIRAL_SNAKE_EVENT_END);
    MakeStarted({});
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_SPIRAL_SNAKE_BATTLE_EXEC), 1);
    EXPECT_EQ(cGameProgress::TestFlagSet2(14), 1) << "the snake foe's encounter entry";
}

TEST_F(TowerRoomTest, TheCeilingBattleMovesThePlayerOnlyWithin2Point8)
{
    for (float off : {2.79f, 2.81f}) {
        Areas({});
        // The list of warps belongs to the player and outlives the room; without clearing it, the
        // warp of the 2.79 pass would be found again in the 2.81 pass.
        player.warps.clear();
        FlagsUpTo(T::SCE_FLAG_WALLWALK_MANTA_END);
        SetProgressFlag(T::SCE_FLAG_CEILING_CHECK_STATUE);
        SetProgressFlag(T::SCE_FLAG_CEILING_BATTLE_READY);
        MakeStarted({});
        // The distance is taken from x -292, so the player stands at -289.21 in the first pass and
        // -289.19 in the second, on either side of the limit.
        player.Position() = D3DXVECTOR4(-292.0f + off, 209.0f, -166.0f, 1.0f);
        Frames(60);
        EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_CEILING_BATTLE_END), 1) << off;
        bool moved = false;
        // Other steps may warp the player too, so the whole list is searched for this one target
        // instead of looking at the last entry.
        for (const auto& w : player.warps)
            moved = moved || (w.position.x == -286.5f && w.position.y == 209.2f);
        EXPECT_EQ(moved, off < 2.8f) << off;
        Restart();
        cGameProgress::Clear();
    }
}

TEST_F(TowerRoomTest, TheCloseFloorsSecondPlacementNeedsTheEventCounterAt1)
{
    for (int counter : {0, 1}) {
        world.Place(T::kGm021c, 26);
        Areas({{53, 53}});
        FlagsUpTo(T::SCE_FLAG_WALLWALK_ALL_BREAK);
        Hw::cDebugCapture log;
        MakeStarted({});
        At(0);
        // A chain already running keeps its count: the events' skip.
        EventPlayer::Instance().StartCounter();
        // Set after the room has started but before the first frame, so the close floor task reads
        // this value when it reaches its second placement.
        EventPlayer::Instance().SetLastSkipped(counter);
        Frames(30);
        EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_WALLWALK_CLOSE_FLOOR_END), 1) << counter;
        EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_CEILING_BATTLE_READY), 1) << "the ready task beside it";
        EXPECT_EQ(log.Contains("[5021c] state operation 2"), counter == 1) << counter;
        EXPECT_TRUE(log.Contains("[cR200] checkpoint 8"));
        // The event player is a single shared instance; the counter and the running chain would
        // otherwise carry over into the next pass.
        EventPlayer::Instance().SetLastSkipped(0);
        EventPlayer::Instance().EndSkipChain();
        Restart();
        cGameProgress::Clear();
    }
}

TEST_F(TowerRoomTest, AFailedRideEndsInGameOverAfter120FramesAndContinuesFrom10)
{
    // The structure's own failed flag (a plain object of the id reports
    // nothing).
    roomtest::cRoomGimmicks<gm0141> structures;
    gm0141* platform = structures.Make(ObjClasses::gm0141, T::kGm0141);
    // Set before the ride begins, so the failure is found as soon as the room first asks, and the
    // frames counted below are all lead-in.
    platform->failed = 1;
    world.placed[{T::kGm0141, 43}] = platform;
    // The room's release after the test finds no placement of the holder's.
    struct cUnplace {
        // Declared after structures and so destroyed before it: the map entry is gone while the
        // object still exists, even when an ASSERT leaves the test early.
        decltype(world.placed)& placed;
        ~cUnplace() { placed.erase({T::kGm0141, 43}); }
    } unplace{world.placed};
    Areas({{17, 17}});
    FlagsUpTo(T::SCE_FLAG_SPIRAL_SNAKE_BATTLE_END);
    Hw::cDebugCapture log;
    MakeStarted({});
    At(0);
    // The boss's arrival hands the camera back behind the player over 4
    // frames before the ride.
    int toFail = 0;
    bool fourFrameBlend = false;
    // Stops at the message or after 2000 frames, so a ride that never fails ends in the ASSERT and
    // not in a hang. The blend is remembered once seen, because later frames may set another
    // length.
    for (; toFail < 2000 && !log.Contains("ride failed"); ++toFail) {
        Frame();
        fourFrameBlend = fourFrameBlend || CameraManager::MainCamera().BlendFrames == 4.0f;
    }
    ASSERT_TRUE(log.Contains("ride failed")) << log.Text();
    EXPECT_TRUE(fourFrameBlend);
    // Although the structure reports failure from the start, more than 229 frames must pass first;
    // the room may not skip the scenes before the ride.
    EXPECT_GT(toFail, 149 + 80);
    EXPECT_TRUE(log.Contains("[cR200] checkpoint 10"));
    // After 119 frames there must be no game over, after 122 it must have come; the spare frames
    // cover the steps between the end of the wait and the log line.
    Frames(119);
    EXPECT_FALSE(GameOverRunning()) << "not before 120 frames";
    Frames(3);
    EXPECT_TRUE(log.Contains("[cR200] game over"));
    EXPECT_FLOAT_EQ(Respawn().x, -452.0f) << "the continue is restart point 10";
}

TEST_F(TowerRoomTest, TheBeastJumpAllowsFramesByDifficultyAndTimesOutIntoGameOverFrom14)
{
    // Difficulties 0 to 4 have limits of their own; values outside that range, such as 5 and -1,
    // fall back to 1800, the limit of difficulty 2.
    const std::pair<int, int> limits[] = {{0, 3000}, {1, 2400}, {2, 1800}, {3, 1500}, {4, 1200}, {5, 1800}, {-1, 1800}};
    for (const auto& [difficulty, frames] : limits)
        EXPECT_EQ(T::BeastJumpFrames(difficulty), frames) << difficulty;

    world.Place(T::kGm0141, 43);
    world.Place(T::kGm0201, 41);
    gGameProgress.difficulty = 4;
    Areas({});
    FlagsUpTo(T::SCE_FLAG_RUZOR_BATTLE_END);
    Hw::cDebugCapture log;
    MakeStarted({});
    // The slow motion's window, stepped at each object frame's start, is
    // the jump's clock.
    int n = 0, windowTotal = -1, running = 0;
    // The clock is stepped before the room's frame, so the room sees the new value in the same
    // frame. The cap of 3000 lets a jump that never times out fail the upper bound below.
    for (; n < 3000 && !log.Contains("timed out"); ++n) {
        SlowMotionManager::UpdateFrame();
        Frame();
        // Sampled well inside the jump, since the time-out stops the slow motion and the end state
        // could no longer show that it ran.
        if (n == 100) {
            windowTotal = SlowMotionManager::windowTotal;
            running = SlowMotionManager::IsRunning();
        }
    }
    EXPECT_TRUE(log.Contains("beast jump: 1200 frames"));
    EXPECT_EQ(windowTotal, 1200);
    EXPECT_NE(running, 0);
    EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 0) << "the time-out stops it";
    // n is the number of frames run, including the one that logged the time-out. It may exceed
    // 1200 by up to 9 for the start-up, but must not fall short.
    EXPECT_GE(n, 1200);
    EXPECT_LT(n, 1210);
    EXPECT_TRUE(log.Contains("[cR200] checkpoint 14"));
    Frames(119);
    EXPECT_FALSE(log.Contains("[cR200] game over"));
    Frames(3);
    EXPECT_TRUE(log.Contains("[cR200] game over"));
    EXPECT_FLOAT_EQ(Respawn().x, -545.0f) << "the continue is restart point 14";
}

TEST_F(TowerRoomTest, TheRuzorPhasesChangeOnlyWhileThePauseBitIsClearAndPhase3NeedsOneMoreHit)
{
    // The nested choice gives each structure its entry number: 43 for gm0141, 40 for gm0200, 41
    // for gm0201, 42 for gm0215 and 51 for gm0216.
    for (std::uint32_t id : {T::kGm0141, T::kGm0200, T::kGm0201, T::kGm0215, T::kGm0216})
        world.Place(id, id == T::kGm0141 ? 43 : id == T::kGm0200 ? 40 : id == T::kGm0201 ? 41 : id == T::kGm0215 ? 42 : 51);
    Areas({});
    FlagsUpTo(T::SCE_FLAG_RUZOR_REUNION_END);
    Hw::cDebugCapture log;
    MakeStarted({});
    Frames(10);
    // Ruzor is not placed above; the room creates it in the battle task, so it exists only after
    // some frames.
    cGameObj* ruzor = world.MadeOf(T::kEm1000);
    ASSERT_NE(ruzor, nullptr);
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_RUZOR_BATTLE_END_READY), 1);
    ruzor->hp = 701;
    Frames(5);
    EXPECT_FALSE(log.Contains("Ruzor phase 2")) << "701 of 1000 is above 0.7";
    GameFlags::SetBits(T::kControlWord, T::kRuzorPauseBit);
    ruzor->hp = 700;
    // 200 frames are far more than the 60-frame delay, so only the pause bit can be what keeps
    // phase 2 away at 700 hp.
    Frames(200);
    EXPECT_FALSE(log.Contains("Ruzor phase 2")) << "the pause bit holds the change";
    GameFlags::ClearBits(T::kControlWord, T::kRuzorPauseBit);
    // Half of the delay runs, then the bit stops it for 100 frames, then 40 more run. 30 + 40 = 70
    // passes the 60, while 40 alone would not, so the count must resume where it stopped and not
    // start over.
    Frames(30);
    GameFlags::SetBits(T::kControlWord, T::kRuzorPauseBit);
    Frames(100);
    EXPECT_FALSE(log.Contains("Ruzor phase 2")) << "the 60-frame delay stops counting while set";
    GameFlags::ClearBits(T::kControlWord, T::kRuzorPauseBit);
    Frames(40);
    EXPECT_TRUE(log.Contains("Ruzor phase 2"));
    // A hit down to 1 hp during phase 2 must not end the battle: the change to phase 3 lifts it to
    // 2, which leaves room for one further hit.
    ruzor->hp = 1;
    Frames(80);
    ASSERT_TRUE(log.Contains("Ruzor phase 3")) << log.Text();
    EXPECT_TRUE(log.Contains("Ruzor raised to 2"));
    EXPECT_EQ(ruzor->hp, 2);
    // On the third platform it turns by its offset from the platform's yaw;
    // the player's push and background bits are back after the event.
    EXPECT_NEAR(ruzor->Angles().y, WrapAngle(world.placed[{T::kGm0201, 41}]->Angles().y - 2.8099802f), 1e-5f);
    ASSERT_NE(gPlayer, nullptr);
    EXPECT_EQ(gPlayer->flags.load() & (cObj::kFlagBodyPush | cObj::kFlagBackground),
              cObj::kFlagBodyPush | cObj::kFlagBackground);
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_RUZOR_BATTLE_END), 0) << "phase 3 needs one more hit";
    // The same 1 hp that only brought on phase 3 before now ends the battle, since no further
    // phase is left to raise it.
    ruzor->hp = 1;
    Frames(20);
    EXPECT_EQ(IsProgressFlagSet(T::SCE_FLAG_RUZOR_BATTLE_END), 1);
    EXPECT_EQ(cGameProgress::TestFlagSet2(16), 1) << "Ruzor's file bit";
}

// ---- the crumbling path's real classes

// The platforms gm0251 and gm0252 armed by area 60, the drops gm0257 and
// gm0258 started by area 18 (continued only on difficulty 2 or more, with
// the player on gm0258), the slab gm0256 broken once.
TEST_F(TowerRoomTest, TheWayBreakAndTheReleaseSwitchesDriveTheRealPathPieces)
{
    // Must run before the factory is asked for anything, so that it builds the real gimmick
    // classes.
    InstallGimmickClassMakes();
    cObjHeap heap;
    ASSERT_EQ(heap.Create(std::size_t{4} << 20, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    std::vector<cObj*> made;
    // Creates the object, gives it its id, enters it under its placement number and notes it for
    // the clean-up at the end. A failed creation returns null and is caught by the ASSERT on all
    // five pieces.
    auto real = [&](std::uint32_t id, int entry) {
        cObj* o = ObjFactoryCreate(heap, id);
        if (o != nullptr) {
            o->objId = id;
            made.push_back(o);
            world.placed[{id, entry}] = static_cast<cGameObj*>(o);
        }
        return o;
    };
    auto* a = ObjLiveAs<cPathPlatform>(real(T::kGm0251, 16));
    auto* b = ObjLiveAs<cPathPlatform>(real(T::kGm0252, 16));
    auto* slab = ObjLiveAs<gm0256>(real(T::kGm0256, 17));
    auto* drop = ObjLiveAs<cPathDrop>(real(T::kGm0257, 17));
    auto* tilt = ObjLiveAs<cPathDrop>(real(T::kGm0258, 17));
    ASSERT_TRUE(a && b && slab && drop && tilt);
    // Difficulty 1 is the highest that does not continue the drops, 2 the lowest that does.
    for (int difficulty : {1, 2}) {
        SCOPED_TRACE(difficulty);
        gGameProgress.difficulty = difficulty;
        // The same five objects serve both passes, so the marks left by the first are wiped before
        // the next room starts.
        a->armed = b->armed = 0;
        slab->broken = 0;
        drop->start = drop->cont = tilt->start = tilt->cont = 0;
        Areas({{60, 60}, {18, 18}});
        Hw::cDebugCapture log;
        MakeStarted({T::SCE_FLAG_ROOM_START_EXEC});
        // Standing on gm0258 is the other condition for continuing; it holds in both passes, so
        // difficulty alone makes the difference.
        player.groundObject = tilt;
        At(0);
        Frames(2);
        EXPECT_TRUE(log.Contains("[gm0251] armed"));
        EXPECT_TRUE(log.Contains("[gm0252] armed"));
        EXPECT_EQ(a->countdown, 14.0f);
        // The rig's frames leave the platform's countdown at 14, so it is stepped here directly;
        // 20 updates are enough to run through it and reach the fall.
        if (difficulty == 1) {
            // The platform's own frames: its countdown, then the fall's cue.
            for (int i = 0; i < 20; ++i)
                a->Update();
            EXPECT_TRUE(log.Contains("[gm025f] cue 10"));
        }
        At(1);
        Frames(2);
        EXPECT_EQ(slab->broken, 1);
        EXPECT_EQ(drop->start + tilt->start, 2);
        EXPECT_EQ(drop->cont + tilt->cont, difficulty >= 2 ? 2 : 0);
        // The player must not keep pointing at a piece that is destroyed at the end of the test.
        player.groundObject = nullptr;
        Restart();
        cGameProgress::Clear();
    }
    gGameProgress.difficulty = 0;
    // The map is emptied before the objects go, and the objects go before the heap they were
    // created in, which is declared ahead of them.
    world.placed.clear();
    for (cObj* o : made)
        o->Destroy(true);
}

// The door close rule lowers the real gate gm0204 and waits until its
// action is back to 0.
TEST_F(TowerRoomTest, TheDoorCloseTaskLowersTheRealGateAndWaitsForItsAction0)
{
    InstallGimmickClassMakes();
    cObjHeap heap;
    ASSERT_EQ(heap.Create(std::size_t{4} << 20, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    cObj* o = ObjFactoryCreate(heap, T::kGm0204);
    ASSERT_NE(o, nullptr);
    o->objId = T::kGm0204;
    auto* gate = ObjLiveAs<gm0204>(o);
    ASSERT_NE(gate, nullptr);
    world.placed[{T::kGm0204, 13}] = gate;
    Areas({{7, 7}});
    Hw::cDebugCapture log;
    // The door is open and its closing not yet done, the one stretch in which the gate should hang
    // raised and area 7 may lower it.
    MakeStarted({T::SCE_FLAG_ROOM_START_EXEC, T::SCE_FLAG_ENTRANCE_DOOR_OPEN});
    // The placement hook: open and the close not done puts it raised.
    T::OnGm0204(gate);
    EXPECT_EQ(gate->action, gm0204::kRaised);
    At(0);
    Frames(2);
    EXPECT_EQ(gate->action, gm0204::kLowering);
    int frames = 0;
    // The gate is updated by hand, one step per room frame, because the rig does not do it. The
    // cap of 400 turns a gate that never arrives into a failed count instead of an endless loop.
    while (IsProgressFlagSet(T::SCE_FLAG_ENTRANCE_DOOR_CLOSE_END) == 0 && frames < 400) {
        gate->Update();
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(log.Contains("[gm0204] lowering"));
    EXPECT_TRUE(log.Contains("[50204] close"));
    EXPECT_NEAR(frames, 241, 2) << "the task waited for the gate";
    EXPECT_EQ(gate->action, gm0204::kLowered);
    world.placed.clear();
    o->Destroy(true);
}

// ---- the shaft's boulders

TEST_F(TowerRoomTest, TheWallWalkThrowsTheFirstBoulderAndDropsTheOthersNearThePlayersHeight)
{
    cR200* r = MakeStarted({T::SCE_FLAG_WALLWALK_BEGIN});
    ASSERT_NE(r, nullptr);
    roomtest::cRoomGimmicks<gm021a> boulders;
    gm021a* b[4];
    // The boulders take entries 22 to 25 and hang at heights 100, 110, 120 and 130; only the first
    // is ever thrown, the others are dropped.
    for (int i = 0; i < 4; ++i) {
        b[i] = boulders.Make(ObjClasses::gm021a, gm021a::kId);
        b[i]->Position() = D3DXVECTOR4(-287.8f, 100.0f + 10.0f * static_cast<float>(i), -166.0f, 1.0f);
        world.placed[{gm021a::kId, 22 + i}] = b[i];
    }
    cPlayerView* view = MainPlayerView();
    gPlayer->Position() = D3DXVECTOR4(-285.0f, 80.0f, -166.0f, 1.0f);
    // Called directly and not through Frame, so each call is a single decision on the heights just
    // set.
    r->WallWalkPush();
    EXPECT_EQ(gm021a::IsIdle(b[0]), 1) << "the player is below 90";
    EXPECT_EQ(gm021a::IsFalling(b[1]), 1) << "20 apart";
    EXPECT_EQ(gm021a::IsFalling(b[2]), 1) << "30 apart, within 80";
    EXPECT_EQ(gm021a::IsFalling(b[3]), 1) << "40 apart, within 90";
    // Now above 90, the player's height meets the condition that kept the first boulder idle at
    // 80.
    gPlayer->Position() = D3DXVECTOR4(-285.0f, 95.0f, -166.0f, 1.0f);
    r->WallWalkPush();
    ASSERT_EQ(gm021a::IsThrown(b[0]), 1);
    // Being thrown also moves the boulder: from x -287.8 and height 100 to the player's x and
    // height 207.5.
    EXPECT_NEAR(b[0]->Position().x, -285.0f, 1e-3f) << "under the player, 2.82 off the axis";
    EXPECT_FLOAT_EQ(b[0]->Position().y, 207.5f);
    // Broken, it is thrown again only while the jump state word is 3.
    b[0]->SetAction(0, gm021a::kActionBroken, 1, 0);
    // The second boulder is broken too, as the counterpart: the calls below throw the first one
    // again but must leave this one broken.
    b[1]->SetAction(0, gm021a::kActionBroken, 1, 0);
    if (view != nullptr) {
        // With the word at 0 the call must change nothing; the same call with 3 throws the
        // boulder, so the word alone decides.
        view->jumpState = 0;
        r->WallWalkPush();
        EXPECT_EQ(gm021a::IsBroken(b[0]), 1);
        view->jumpState = 3;
        r->WallWalkPush();
        EXPECT_EQ(gm021a::IsThrown(b[0]), 1);
        view->jumpState = 0;
    }
    EXPECT_EQ(gm021a::IsBroken(b[1]), 1) << "a broken boulder is not dropped again";
    // The boulders are still alive here; their entries must be gone before they are.
    world.placed.clear();
}

} // namespace

