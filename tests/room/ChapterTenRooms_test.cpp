// Rooms 0x320 (ruins, ship and airport) and 0x420 (the quadruped boss) on
// a fixture room pack (scene flag areas by key, restart points) with
// placed stand-in objects: the trigger rows that never fire or start no
// task, one row a frame and none under script control, the switches'
// rotation tasks, the one-kill water, the turning camera's factor, the
// resume pair and the boss checkpoints, and room 0x420's resumed starts,
// checkpoint watcher and sea counter.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomParamValue.h"
#include "RoomScriptRig.h"
#include "camera/RoomScriptStateWords.h"
#include "enemy/OneKillReport.h"
#include "enemy/em0400.h"
#include "esp/EspBankGroups.h"
#include "camera/CameraManager.h"
#include "event/EventHookTables.h"
#include "event/Module.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/FallOutZoneWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/RuinsGimmicks.h"
#include "gimmick/gm02/gm02Small.h"
#include "gimmick/gm02/gm0212.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "RoomGimmickObjects.h"
#include "hit/cColliderSet.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "model/MotFile.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjSetTables.h"
#include "obj/RoomContext.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR320.h"
#include "room/cR420.h"
#include "obj/ObjManager.h"
#include "obj/ObjTestSupport.h"
#include "scene/BattleControl.h"
#include "scene/BossCheckpoint.h"
#include "scene/CheckpointPoint.h"
#include "state/GameProgress.h"
#include "ui/ViewerUi.h"
#include "scene/PlayerGuide.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/SceneFlagStore.h"
#include "scene/RoomZoneSet.h"
#include "camera/PlayerCameraWords.h"
#include "hit/ColGroupSets.h"

#include <list>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace fixtures;
namespace Pool = ScenarioManager;

using roomtest::Occurrences;

// The rooms, gimmicks and enemies under test talk through global word blocks, so the fixture puts
// each block back to its default before a test. A test then sets just the words its case needs and
// can read a zero as "nobody wrote this". State that is not reset here, such as the room zone set
// or the bank groups, is reset by the tests that use it.
struct ChapterTenRoomTest : roomtest::RoomScriptTest {
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        RuinsGimmickWords() = cRuinsGimmickWords();
        em0400::State() = cEm0400State();
        BossCheckpoint::Word() = 0;
        RoomScriptStateWords() = cRoomScriptStateWords();
        cR320::ResetStatics();
    }
    void TearDown() override
    {
        DropRoom();
        BossCheckpoint::Word() = 0;
        RoomScriptTest::TearDown();
    }
    // Scene flag areas of the room: keys on spheres of radius 2 on the x
    // axis at x = 10 * index; restart points 0-25 of the room at x = point.
    void Areas(int roomId, const std::vector<std::uint16_t>& keys)
    {
        // Each key is paired with itself, and its place in the list decides where its sphere lies.
        // With {52, 43, 45}, key 43 has index 1 and sits at x = 10, which a test reaches with
        // At(1).
        std::vector<std::pair<std::uint16_t, std::uint16_t>> areas;
        for (std::uint16_t key : keys)
            areas.push_back({key, key});
        LoadAreas(roomId, roomtest::AreasOnLine(areas));
        std::vector<RestartPointSpec> specs;
        // Putting each point at an x equal to its own number lets SavedPoint read the number back
        // from a position. An empty key list still attaches these points, which is why tests
        // without areas call Areas too.
        for (int p = 0; p <= 25; ++p)
            specs.push_back({p, roomId, {static_cast<float>(p), 0, 0}, {0, 0, 0}});
        AttachPoints(roomId, specs);
    }
    // Sets the given flags, makes the room of class R and starts it. R::kRoom picks the room, so
    // the cast back to R matches what was made. Tests that need a flag to be unseen by Start set
    // it after this call instead.
    template <class R>
    R* Make(std::initializer_list<int> flags)
    {
        // The flags go in before the room exists because Start branches on them, for example to
        // decide whether room 0x420 is resumed.
        for (int f : flags)
            SetProgressFlag(f);
        if (MakeRoom(R::kRoom, nullptr) != nullptr)
            room->Start();
        return static_cast<R*>(room);
    }
    // Turns the saved checkpoint back into a restart point number through its x coordinate: a save
    // at point 8 loads x = 8.0 and gives 8. This holds only for the points that Areas attached.
    static int SavedPoint() { return static_cast<int>(cCheckpointPoint::Load().position.x); }

    // Objects placed here are looked up by id and entry number. With the find-only hooks the rooms
    // can find them; the ship sequencer test swaps in hooks that also create objects.
    roomtest::cPlacements world{&roomtest::cPlacements::kFindOnly};
};

using R3 = cR320;
using R4 = cR420;

// ---- room 0x320: the rows

// Soft events 0x31 and 0x39 perch em00b0 at the start of cut 0: action 15
// at step 2 playing em0100_029 from frame 0, off the ground, at its pose,
// enabled again.
TEST_F(ChapterTenRoomTest, TheBossPerchPlaysEm00b0sDescentMotionAtTheStartOfCutZero)
{
    MotInitHalfTable();
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    fixtures::MotSpec spec;
    // The 40 frames serve as a marker: the later frame count check shows that the motion playing
    // is the one from this pack.
    spec.frameCount = 40;
    fixtures::Bytes pack = fixtures::BuildDat({{"em0100_029.mot", "mot", fixtures::WriteMot(spec), false}});
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "em00b0.dat"), 1);
    cGameObj* boss = world.Place(cR320::kEm00b0, 10);
    Module module;
    const EventHookContext context{&module};
    module.Env().cut = 0;
    // The negative case comes first, on a boss that has no motion yet. Frame 3 of cut 0 must leave
    // it so, which means the motion found later can only come from the call at frame 0.
    module.Env().frame = 3.0f;
    cR320::OnBossPerchFrame(context);
    EXPECT_FALSE(boss->motion.GetMotion().IsValid()) << "only at the cut's start";
    module.Env().frame = 0.0f;
    // Disabled on purpose, so that the cleared flag after the call is the hook's work and not the
    // object's starting state.
    boss->Disable();
    Hw::cDebugCapture log;
    cR320::OnBossPerchFrame(context);
    EXPECT_EQ(boss->flags.load() & cObj::kFlagDisabled, 0u) << "brought back into play";
    ASSERT_TRUE(boss->motion.GetMotion().IsValid());
    EXPECT_EQ(boss->motion.GetMotion().FrameCount(), 40);
    EXPECT_FLOAT_EQ(boss->motion.GetFrame(), 0.0f);
    EXPECT_TRUE(boss->IsAction(0, 15));
    EXPECT_EQ(boss->groundFlag, 0);
    EXPECT_FALSE(log.Contains("motion em0100_029")) << log.Text();
    FileRegistry::Destroy();
}

TEST_F(ChapterTenRoomTest, Room320RunsItsOwnScriptAndRegistersFlagsInItsBlock)
{
    Areas(R3::kRoom, {});
    Make<R3>({});
    EXPECT_STREQ(room->ClassName(), "cR320");
    EXPECT_EQ(IsProgressFlagSet(R3::SCE_FLAG_MISSION_START), 1);
    // The row table carries one extra record past kTriggerRows whose key is kEnd, so a walk over
    // the table can stop without knowing the count. A row added without raising the count breaks
    // this check.
    EXPECT_EQ(RoomTriggerRow::kEnd, R3::kTriggers[R3::kTriggerRows].sceneKey);
    for (int i = 0; i < R3::kTriggerRows; ++i) {
        const RoomTriggerRow& r = R3::kTriggers[i];
        // A value of -1 means the row has no such flag. Other values must stay within 1920 to
        // 1974, the room's own block, so that a row cannot read or raise a flag of another room.
        // The failure message counts rows from 1.
        for (int f : {r.needFlag, r.notFlag, r.doneFlag})
            EXPECT_TRUE(f == -1 || (f >= 1920 && f <= 1974)) << "row " << i + 1;
    }
}

// Start sets the query mask, resets the player's camera reference and
// switches the room's own fall-out zones: 20 off, 21 on.
TEST_F(ChapterTenRoomTest, StartSetsTheQueryMaskTheCameraReferenceAndTheFallZones)
{
    RoomZoneSet::Reset();
    // The two zones begin in the opposite of their expected states: 20 enabled and 21 disabled. If
    // Start left either alone, the checks below would see it.
    const Bytes foz = BuildFallOutZones({{20, {0, -60, 0}, {1, -50, 1}, -1, 0},
                                         {21, {2, -60, 0}, {3, -50, 1}, -1, cFallOutZoneSet::kStartsDisabled}});
    ASSERT_EQ(RoomZoneSet::Attach(R3::kRoom, foz.data(), foz.size()), 1);
    ColGroupSets::SetQueryMask(0);
    // The reset counter is not cleared by SetUp, so the test compares against its value before the
    // start instead of expecting exactly 1.
    const int resets = PlayerCameraWords().cameraReferenceResets;
    ASSERT_NE(Make<R3>({}), nullptr);
    EXPECT_EQ(ColGroupSets::QueryMask(), 0x20000u);
    EXPECT_EQ(PlayerCameraWords().cameraReferenceResets, resets + 1);
    EXPECT_EQ(RoomZoneSet::IsZoneEnabled(20, R3::kRoom), 0);
    EXPECT_EQ(RoomZoneSet::IsZoneEnabled(21, R3::kRoom), 1);
    // The room is dropped before its zones are taken away, and the zones are reset before the
    // local foz bytes they were attached from go out of scope.
    DropRoom();
    RoomZoneSet::Reset();
}

// A fall in the room's zone set follows its rows: zone 30 is tested only
// while 1931 is set and 1941 clear; once 1931 is set a fall in zone 21
// restarts at point 3 in place of the zone's own.
TEST_F(ChapterTenRoomTest, TheRoomsFallZonesFollowTheirFlagsAndRestartOverrides)
{
    RoomZoneSet::Reset();
    const Bytes points = BuildRestartPoints({{3, R3::kRoom, {3, 0, 0}, {0, 0, 0}}, {7, R3::kRoom, {7, 0, 0}, {0, 0, 0}}});
    ASSERT_EQ(RestartPoints::Attach(R3::kRoom, points.data(), points.size()), 1);
    // Both zones name point 7 as their own, so x = 7 means the zone's value was used and x = 3
    // means an override. No room is made in this test: the flags alone decide which rows apply.
    const Bytes foz = BuildFallOutZones({{30, {0, -60, 0}, {1, -50, 1}, 7, 0}, {21, {2, -60, 0}, {3, -50, 1}, 7, 0}});
    ASSERT_EQ(RoomZoneSet::Attach(R3::kRoom, foz.data(), foz.size()), 1);
    // One point inside each box. Zone 30 spans x 0 to 1 and zone 21 spans x 2 to 3, both with y
    // from -60 to -50, so each point can only hit its own zone.
    const D3DXVECTOR3 in30(0.5f, -55.0f, 0.5f), in21(2.5f, -55.0f, 0.5f);
    std::int32_t key = -1;
    cRestartPoint p;
    EXPECT_EQ(RoomZoneSet::FindFallRestart(in30, R3::kRoom, &key, &p), 0) << "zone 30 untested without 1931";
    ASSERT_EQ(RoomZoneSet::FindFallRestart(in21, R3::kRoom, &key, &p), 1);
    EXPECT_FLOAT_EQ(p.position.x, 7.0f) << "the zone's own point";
    // This one flag does two things at once: it opens zone 30, whose own point stays in use, and
    // it turns on the override for zone 21.
    SetProgressFlag(R3::SCE_FLAG_R322_CLEAR);
    ASSERT_EQ(RoomZoneSet::FindFallRestart(in30, R3::kRoom, &key, &p), 1);
    EXPECT_EQ(key, 30);
    ASSERT_EQ(RoomZoneSet::FindFallRestart(in21, R3::kRoom, &key, &p), 1);
    EXPECT_FLOAT_EQ(p.position.x, 3.0f) << "the override";
    SetProgressFlag(R3::SCE_FLAG_R323_CLOSE_AZUMAYA);
    EXPECT_EQ(RoomZoneSet::FindFallRestart(in30, R3::kRoom, &key, &p), 0);
    RoomZoneSet::Reset();
}

TEST_F(ChapterTenRoomTest, TheOpeningClosesItsAreaTitleOnceItsEventsAreDone)
{
    Areas(R3::kRoom, {});
    Make<R3>({});
    At(0);
    Frame();
    EXPECT_EQ(IsProgressFlagSet(1921), 1);
    Frames(10);
    EXPECT_EQ(AreaTitleShown(), -1);
}

TEST_F(ChapterTenRoomTest, Row7NeverFiresAndRow22OnlySets1950AndSavesPoint8)
{
    Areas(R3::kRoom, {33});
    Hw::cDebugCapture log;
    SetFlags(1920, 1928);
    Make<R3>({R3::SCE_FLAG_R325_LAND, 1944, 1945});
    Frames(30);
    EXPECT_FALSE(log.Contains("event (1, 0x22)")) << "row 7's predicate never holds";
    // The 30 frames above let other rows fire and raise later flags. Clearing 1947 to 1974 leaves
    // row 22's flag 1950 down, so that the next frame can show this row alone.
    for (int f = 1947; f <= 1974; ++f)
        ClearProgressFlag(f);
    // Earlier rows may already have logged events, so row 22 is judged by whether this count
    // grows, not by its being zero.
    const int tasksBefore = Occurrences(log.Text(), "[cR320] event");
    At(0);
    Frame();
    EXPECT_EQ(IsProgressFlagSet(R3::SCE_FLAG_R325_YARI_AFTER), 1);
    EXPECT_TRUE(log.Contains("[cR320] row 22 fired: flag 1950, task none"));
    EXPECT_EQ(SavedPoint(), 8);
    // Everything above 1950 must still be clear, which shows that no second row fired in the same
    // frame and that row 22 raised no flag but its own.
    for (int f = 1951; f <= 1974; ++f)
        EXPECT_EQ(IsProgressFlagSet(f), 0) << f;
    Frames(5);
    EXPECT_EQ(Occurrences(log.Text(), "[cR320] event"), tasksBefore) << "row 22 starts no task";
    EXPECT_FALSE(ScriptControl());
}

TEST_F(ChapterTenRoomTest, AtMostOneRowFiresAFrameAndNoneUnderScriptControl)
{
    Areas(R3::kRoom, {});
    SetFlags(1920, 1965);
    // The wide SetFlags call fills in the history of the mission. This flag is then taken out so
    // that row 32 has something left to raise.
    ClearProgressFlag(R3::kAirportBossFight);
    Make<R3>({R3::SCE_FLAG_R32A_FIGHT_END, R3::SCE_FLAG_R32A_BOSS_BEGIN_EV_END});
    ClearProgressFlag(R3::SCE_FLAG_R32A_BOSS_BEGIN);
    // Script control holds back the trigger rows while the room's per-frame watchers go on
    // running. Other tests here use the same call to watch a watcher without rows changing the
    // flags underneath it.
    Pool::BeginScriptControl(0);
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(R3::SCE_FLAG_R32A_BOSS_BEGIN), 0) << "nothing fires under script control";
    Pool::EndScriptControl(0);
    // Row 32 is held up by the limit of one row a frame. The first free frame is spent on the row
    // that raises SCE_FLAG_R32A_BOSS_BEGIN, and kAirportBossFight follows in the second.
    Frame();
    EXPECT_EQ(IsProgressFlagSet(R3::SCE_FLAG_R32A_BOSS_BEGIN), 1);
    EXPECT_EQ(IsProgressFlagSet(R3::kAirportBossFight), 0) << "row 32 waits a frame";
    Frame();
    EXPECT_EQ(IsProgressFlagSet(R3::kAirportBossFight), 1);
}

TEST_F(ChapterTenRoomTest, FallZonesRestartOverridesAndTriggerRecordsFollowTheirFlags)
{
    // These queries are static and read just the progress flags and, for record 2, a placed
    // object, so no room is needed. A zone or record without a row counts as live; zone 20 is the
    // one that Start turns off.
    EXPECT_EQ(R3::IsFallZoneLive(20), 0) << "disabled by Start";
    EXPECT_EQ(R3::IsFallZoneLive(21), 1) << "no row";
    EXPECT_EQ(R3::IsFallZoneLive(30), 0);
    // The second argument is the zone's own point, and it comes back unchanged while no override
    // applies. After 1931 is set, zone 20 with own point 7 gives 3 and zone 31 gives 11.
    EXPECT_EQ(R3::RestartPointFor(21, 7), 7);
    EXPECT_EQ(R3::IsTriggerRecordLive(0), 0);
    EXPECT_EQ(R3::IsTriggerRecordLive(5), 1) << "no row";
    SetProgressFlag(R3::SCE_FLAG_R322_CLEAR);
    EXPECT_EQ(R3::IsFallZoneLive(30), 1);
    EXPECT_EQ(R3::RestartPointFor(20, 7), 3);
    EXPECT_EQ(R3::RestartPointFor(31, 7), 11);
    // The two zones hand over at this flag: 30 is live only between 1931 and 1941, and 31 is live
    // once 1941 is set.
    SetProgressFlag(R3::SCE_FLAG_R323_CLOSE_AZUMAYA);
    EXPECT_EQ(R3::IsFallZoneLive(30), 0);
    EXPECT_EQ(R3::IsFallZoneLive(31), 1);
    SetProgressFlag(R3::SCE_FLAG_R323_BOSS_END);
    EXPECT_EQ(R3::IsTriggerRecordLive(1), 1);
    EXPECT_EQ(R3::IsTriggerRecordLive(2), 0) << "no pavilion";
    // Record 2 needs more than the boss's end flag: the pavilion must be found as well. It goes
    // live with the pavilion placed in action 3 and drops out again as soon as that object is
    // retired.
    cGameObj* pavilion = world.Place(R3::kGm0165, R3::kPavilionEntry);
    pavilion->action = 3;
    EXPECT_EQ(R3::IsTriggerRecordLive(2), 1);
    pavilion->Retire();
    EXPECT_EQ(R3::IsTriggerRecordLive(2), 0) << "a retired pavilion reads as absent";
}

TEST_F(ChapterTenRoomTest, TheStructureSpawnsTurnedByTheResumeValueWithItsLampsOffOnceTheSwitchesAreDone)
{
    // The resume word and the switches-done flag move together here. Pass 0 expects an unturned
    // structure with its lamps on; pass 1 expects a half turn, pi about y, with every lamp off.
    for (int resume = 0; resume < 2; ++resume) {
        RuinsGimmickWords() = cRuinsGimmickWords();
        (resume != 0 ? SetProgressFlag : ClearProgressFlag)(R3::SCE_FLAG_R322_TRANS_CLEAR);
        R3::SetResumeWord(0, resume);
        cGameObj structure;
        structure.flags.fetch_or(cObj::kFlagGameObj);
        R3::OnStructureSpawn(&structure);
        EXPECT_FLOAT_EQ(structure.Angles().y, resume != 0 ? 3.14159265f : 0.0f);
        for (int i = 0; i < R3::kSwitches; ++i)
            EXPECT_EQ(RuinsGimmickWords().lampOff[i], resume) << i;
    }
    // The spawn hook must accept null. There is nothing to check afterwards: the call passes by
    // returning.
    R3::OnStructureSpawn(nullptr);
}

// Each switch lamp spawns playing its idle loop until the switches are done.
TEST_F(ChapterTenRoomTest, TheSwitchLampsSpawnInTheirIdleLoopUntilTheSwitchesAreDone)
{
    MotInitHalfTable();
    ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    fixtures::MotSpec spec;
    spec.frameCount = 24;
    fixtures::Bytes pack = fixtures::BuildDat({{"gm01bd_005.mot", "mot", fixtures::WriteMot(spec), false}});
    ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm01bd.dat"), 1);
    for (int done = 0; done < 2; ++done) {
        (done != 0 ? SetProgressFlag : ClearProgressFlag)(R3::SCE_FLAG_R322_TRANS_CLEAR);
        // A new lamp for each pass, so that the motion started in pass 0 cannot make pass 1 look
        // as if it had started one too.
        cGameObj lamp;
        lamp.flags.fetch_or(cObj::kFlagGameObj);
        R3::OnLampSpawn(&lamp);
        EXPECT_EQ(lamp.motion.GetMotion().IsValid(), done == 0) << done;
        if (done == 0) {
            EXPECT_EQ(lamp.motion.GetMotion().FrameCount(), 24);
        }
    }
    R3::OnLampSpawn(nullptr);
}

TEST_F(ChapterTenRoomTest, TheGateKeepsTheRoomEffectsOnWhileItWaitsThenEndsTheChapter)
{
    Areas(R3::kRoom, {5});
    SetFlags(1920, 1958);
    Hw::cDebugCapture log;
    Make<R3>({});
    At(0);
    Frame();
    EXPECT_EQ(IsProgressFlagSet(R3::SCE_FLAG_R325_GATE), 1);
    EXPECT_TRUE(log.Contains("[cR320] row 29 fired"));
    where = -1000.0f;
    // Here the gate task is still waiting, which is the state under test. Flag 1959 would
    // otherwise be expected to end effect group 0, but the group must stay on until the task gets
    // past its wait.
    Frames(30);
    EXPECT_EQ(Param(RoomObjectParams::kEffect, 0, -1), 1) << "blocked: group 0 stays on with 1959 set";
    EXPECT_FALSE(log.Contains("gate: chapter end requested"));
    // With the player put at x = 400 the wait can end. The 200 frames are a generous upper bound;
    // the test does not fix the exact frame of the request.
    player.Position().x = 400.0f;
    Frames(200);
    EXPECT_TRUE(log.Contains("gate: chapter end requested"));
}

TEST_F(ChapterTenRoomTest, ThePavilionsGuidePointLeadsThePlayerBetweenTheShowAndTheFall)
{
    world.Place(R3::kGm0165, R3::kPavilionEntry);
    Areas(R3::kRoom, {});
    PlayerGuide::Reset();
    SetFlags(1920, 1942);
    ClearProgressFlag(R3::SCE_FLAG_R323_SHOW_BOSS);
    Make<R3>({});
    // With the rows held back, flag 1939 changes only when the test changes it, so the guide's
    // start can be tied to that flag and not to a row firing in between.
    Pool::BeginScriptControl(0);
    RuinsGimmickWords().guideReported = 1;
    // 57 is an arbitrary marker. Finding it in the guide's target shows that the point was taken
    // from the pavilion's word and not from the object's position.
    RuinsGimmickWords().guidePoint[0] = 57.0f;
    Frame();
    EXPECT_EQ(PlayerGuide::IsActive(), 0) << "before 1939";
    SetProgressFlag(R3::SCE_FLAG_R323_SHOW_BOSS);
    Frame();
    EXPECT_EQ(PlayerGuide::IsActive(), 1);
    EXPECT_FLOAT_EQ(PlayerGuide::Target().x, 57.0f);
    Pool::EndScriptControl(0);
    PlayerGuide::Reset();
}

TEST_F(ChapterTenRoomTest, TheWorldDownFollowsTheAreasOfTheFall)
{
    Areas(R3::kRoom, {52, 43, 45});
    SetFlags(1920, 1943);
    Hw::cDebugCapture log;
    Make<R3>({});
    Pool::BeginScriptControl(0);
    Frame();
    EXPECT_EQ(Occurrences(log.Text(), "world-down from jump 11, order 5"), 1);
    Frames(3);
    EXPECT_EQ(Occurrences(log.Text(), "world-down from jump 11, order 5"), 1) << "logged on a change only";
    // The areas are visited in the order 45, 43, 52. Area 43 resets the field in between, so the
    // direction mode seen in area 52 has to be set there and cannot be left over from area 45.
    At(2);
    Frame();
    EXPECT_EQ(cColliderSet::GetFieldMode(), cColliderSet::kFieldDirection);
    EXPECT_FLOAT_EQ(cColliderSet::GetFieldDirection().y, -1.0f);
    At(1);
    Frame();
    EXPECT_EQ(cColliderSet::GetFieldMode(), cColliderSet::kFieldNone) << "area 43 resets it";
    At(0);
    Frame();
    EXPECT_EQ(cColliderSet::GetFieldMode(), cColliderSet::kFieldDirection) << "area 52 (first key)";
    Pool::EndScriptControl(0);
}

// ---- the switches

TEST_F(ChapterTenRoomTest, EachSwitchStartsItsRotationOnceAndItEndsWhenThePlayerIsDefeated)
{
    // A switch needs the shared structure and its own pair of objects, placed under the switch's
    // index as entry number.
    world.Place(R3::kGm0322, R3::kStructureEntry);
    for (int i = 0; i < R3::kSwitches; ++i) {
        world.Place(R3::kGm01bc, i);
        world.Place(R3::kGm01bd, i);
    }
    Areas(R3::kRoom, {});
    Hw::cDebugCapture log;
    SetFlags(1920, 1925);
    auto* r = Make<R3>({});
    // The plate reports a press through this word. The room answers within one frame: it records
    // the switch, puts out its lamp and clears the word so that the same press is not taken twice.
    RuinsGimmickWords().pressed[1] = 1;
    Frame();
    EXPECT_EQ(r->currentSwitch, 1);
    EXPECT_EQ(RuinsGimmickWords().lampOff[1], 1);
    EXPECT_EQ(RuinsGimmickWords().pressed[1], 0) << "the plate is reset";
    Frames(10);
    // A second press ten frames into the rotation must not start another one. The 200 frames that
    // follow outlast the 120 frame task, so a restart, either now or after the end, would show in
    // the count below.
    RuinsGimmickWords().pressed[1] = 1;
    Frames(200);
    // The newline in the search text matters: it keeps a line that goes on with "rotation ended"
    // from being counted as a start.
    EXPECT_EQ(Occurrences(log.Text(), "switch 1: rotation\n"), 1) << log.Text();
    EXPECT_FALSE(log.Contains("rotation ended")) << "the task ran its 120 frames";
    RuinsGimmickWords().pressed[2] = 1;
    Frames(5);
    // Switch 2 is cut off early, five frames into its turn. The early end has to clean up like the
    // full one, which the lowered game flag and the released camera track 22 confirm.
    player.hp = 0;
    Frames(3);
    EXPECT_EQ(Occurrences(log.Text(), "switch 2: rotation ended, player defeated"), 1);
    EXPECT_EQ(GameFlags::Test(6, 0x4000000u), false) << "the bit is lowered";
    EXPECT_EQ(Param(RoomObjectParams::kCameraTrack, 22, R3::kRoom), 0);
}

// ---- services

TEST_F(ChapterTenRoomTest, OneKillRaisesTheWaterBySeventeenTwentyThenAHundredHundredths)
{
    cGameObj* water = world.Place(R3::kGm0325, R3::kWaterEntry);
    static_cast<void>(water);
    Areas(R3::kRoom, {});
    const D3DXMATRIX m{};
    const float step = 4.7f * 0.01f;
    // Each kill adds hundredths of 4.7 to the water's target: 17 three times, then 20, then 100.
    // The sums are 17, 34, 51 and 71 hundredths, so the fourth kill gives 71 * 0.047 = 3.337. The
    // fifth would reach 171 hundredths and is held at 4.7, where the sixth stays.
    const float expected[] = {17 * step, 34 * step, 51 * step, 71 * step, 4.7f, 4.7f};
    for (float e : expected) {
        R3::OnOneKill(m);
        EXPECT_NEAR(RuinsGimmickWords().waterTarget, e, 1e-5f);
    }
    // With the water object present, a kill goes into the water level. Flag 1955 is raised only in
    // the case without water, tested further down.
    EXPECT_EQ(IsProgressFlagSet(R3::SCE_FLAG_R325_ONE_KILL), 0);
}

// The camera eye going under the water switches bit 2 of the room bank's
// group mask C; without the water battle the bit is cleared.
TEST_F(ChapterTenRoomTest, TheEyeUnderTheWaterSwitchesBit2OfGroupMaskC)
{
    EspManager::ResetBankGroups();
    world.Place(R3::kGm0325, R3::kWaterEntry);
    RuinsGimmickWords().waterHeight = 0.0f;
    Areas(R3::kRoom, {});
    Make<R3>({R3::SCE_FLAG_R325_WATER_IN});
    At(0);
    const auto bit2 = [] { return EspManager::BankGroups(R3::kRoom).maskC & 0x4u; };
    // The order of the cases matters. The bit is raised before each case that expects it down, so
    // the second row proves that a raised eye clears it and the fourth that the cleared battle
    // flag does. The water surface is at height 0, so an eye at -5 is under it.
    const struct {
        float eye;
        int waterIn;
        std::uint32_t expected;
    } cases[] = {{-5.0f, 1, 0x4u}, {5.0f, 1, 0u}, {-5.0f, 1, 0x4u}, {-5.0f, 0, 0u}};
    for (const auto& c : cases) {
        (c.waterIn != 0 ? SetProgressFlag : ClearProgressFlag)(R3::SCE_FLAG_R325_WATER_IN);
        CameraManager::MainCamera().View().SetEye(D3DXVECTOR4(0.0f, c.eye, 0.0f, 1.0f));
        Frame();
        EXPECT_EQ(bit2(), c.expected) << c.eye << " " << c.waterIn;
    }
}

TEST_F(ChapterTenRoomTest, AnEnemysOneKillWithoutTheWaterKeepsItsMatrixAndSets1955WhileTheRoomRuns)
{
    Areas(R3::kRoom, {});
    cGameObj enemy;
    enemy.objId = 0x20020;
    enemy.Position() = D3DXVECTOR4(12.0f, 1.0f, 2.0f, 1.0f);
    // The report handler belongs to the running room. Before a room starts there is none, and the
    // same report has no effect; the identical call after Make shows the difference.
    OneKillReport::Report(&enemy);
    EXPECT_EQ(IsProgressFlagSet(R3::SCE_FLAG_R325_ONE_KILL), 0) << "no room, no handler";
    Make<R3>({});
    OneKillReport::Report(&enemy);
    EXPECT_EQ(IsProgressFlagSet(R3::SCE_FLAG_R325_ONE_KILL), 1);
    // The kept matrix has the enemy's position in its translation row, so _41 is the x of 12 given
    // above.
    EXPECT_FLOAT_EQ(R3::oneKillMatrix._41, 12.0f);
    EXPECT_FLOAT_EQ(RuinsGimmickWords().waterTarget, 0.0f);
    room->Release();
    EXPECT_EQ(OneKillReport::GetHandler(), nullptr) << "Release takes the handler back";
}

TEST_F(ChapterTenRoomTest, TheMissionRunsOnlyWith1920SetAnd1974Clear)
{
    const struct {
        int start, end, running;
    } kCases[] = {{0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, 1, 0}};
    for (const auto& c : kCases) {
        (c.start ? SetProgressFlag : ClearProgressFlag)(R3::SCE_FLAG_MISSION_START);
        (c.end ? SetProgressFlag : ClearProgressFlag)(R3::SCE_FLAG_MISSION_END);
        EXPECT_EQ(R3::IsMissionRunning(), c.running) << c.start << c.end;
    }
}

TEST_F(ChapterTenRoomTest, TheTurnFactorByThePiecesTheGaugeAndTheCompletedWord)
{
    // GetTurnCamera returns the factor and fills in the two vectors through its pointers. A
    // missing piece gives a factor of 1, yet the structure's position is still written when only
    // the gauge is absent.
    D3DXVECTOR4 p, a;
    EXPECT_FLOAT_EQ(R3::GetTurnCamera(&p, &a), 1.0f) << "both missing";
    cGameObj* structure = world.Place(R3::kGm0322, R3::kStructureEntry);
    structure->Position() = D3DXVECTOR4(5, 6, 7, 1);
    EXPECT_FLOAT_EQ(R3::GetTurnCamera(&p, &a), 1.0f) << "the gauge missing";
    EXPECT_FLOAT_EQ(p.y, 6.0f);
    cGameObj* gauge = world.Place(R3::kGm0323, R3::kGaugeEntry);
    cRuinsGimmickWords& w = RuinsGimmickWords();
    // While turning, the factor is the gauge's absolute value limited to 1: -0.4 gives 0.4 and 1.7
    // gives 1. When not turning, the gauge is ignored and the factor is 0, or 1 once the completed
    // word is set.
    const struct {
        int turning;
        float value;
        int completed;
        float factor;
    } kCases[] = {{1, -0.4f, 0, 0.4f}, {1, 1.7f, 0, 1.0f}, {0, 0.5f, 0, 0.0f}, {0, 0.5f, 1, 1.0f}};
    for (const auto& c : kCases) {
        w.turning = c.turning;
        w.turnGauge = c.value;
        w.completedWord = c.completed;
        EXPECT_FLOAT_EQ(R3::GetTurnCamera(&p, &a), c.factor) << c.turning << " " << c.value;
    }
    gauge->Retire();
    EXPECT_FLOAT_EQ(R3::GetTurnCamera(&p, &a), 1.0f) << "a retired gauge reads as absent";
}

TEST_F(ChapterTenRoomTest, TheCameraSetPieceAnswersFromTheRoomOnlyWhileItRuns)
{
    world.Place(R3::kGm0322, R3::kStructureEntry);
    world.Place(R3::kGm0323, R3::kGaugeEntry);
    RuinsGimmickWords().turning = 1;
    RuinsGimmickWords().turnGauge = 0.25f;
    // The stored progress and the gauge are given different values, so the result tells who
    // answered: 0.75 is the stored word used without a room, 0.25 is the room's own calculation.
    RoomScriptStateWords().setPieceProgress = 0.75f;
    D3DXVECTOR4 p, a;
    EXPECT_FLOAT_EQ(RoomScriptStateWords().SetPiece(&p, &a), 0.75f);
    Areas(R3::kRoom, {});
    Make<R3>({});
    EXPECT_FLOAT_EQ(RoomScriptStateWords().SetPiece(&p, &a), 0.25f);
    room->Release();
    Hw::Delete(room);
    // The room was released and deleted by hand, so the pointer is cleared; TearDown would
    // otherwise drop a room that no longer exists.
    room = nullptr;
    EXPECT_FLOAT_EQ(RoomScriptStateWords().SetPiece(&p, &a), 0.75f);
}

// ---- the resume pair and the checkpoints

TEST_F(ChapterTenRoomTest, AStartWith1972CopiesTheStoredCheckpointElseClearsIt)
{
    for (int reached = 0; reached < 2; ++reached) {
        cGameProgress::Clear();
        // Two words survive between starts. Word 0 is the structure's turn and is kept while 1920
        // is set; word 1 is the stored boss checkpoint and is kept only while 1972 is set.
        R3::SetResumeWord(0, 1);
        R3::SetResumeWord(1, 4);
        BossCheckpoint::Word() = 0;
        Areas(R3::kRoom, {});
        Make<R3>({R3::SCE_FLAG_MISSION_START});
        if (reached == 0) {
            EXPECT_EQ(BossCheckpoint::Word(), 0u);
            EXPECT_EQ(R3::ResumeWord(1), 0) << "the stored one zeroed";
        }
        EXPECT_EQ(R3::ResumeWord(0), 1) << "kept with 1920 set";
        room->Release();
        Hw::Delete(room);
        room = nullptr;
        SetProgressFlag(R3::kCheckpointReached);
        // Areas attaches the room's flag areas and points afresh in each pass, so the old ones are
        // removed first.
        SceneFlagStore::ReleaseAll();
        RestartPoints::Reset();
        if (reached == 0) {
            // The start above zeroed this word because 1972 was clear. It is stored again, and the
            // next start, now with 1972 set, must copy the 4 into the boss checkpoint word.
            R3::SetResumeWord(1, 4);
            Make<R3>({R3::kCheckpointReached});
            EXPECT_EQ(BossCheckpoint::Word(), 4u);
            room->Release();
            Hw::Delete(room);
            room = nullptr;
        }
    }
    // Clearing the progress drops 1920 as well, so the next start counts as a new mission and the
    // kept turn value of 1 has to go.
    cGameProgress::Clear();
    R3::SetResumeWord(0, 1);
    Make<R3>({});
    EXPECT_EQ(R3::ResumeWord(0), 0) << "zeroed with 1920 clear";
}

TEST_F(ChapterTenRoomTest, TheAirportCheckpointIsStoredOnceAndAnOutOfRangeWordIsNone)
{
    Areas(R3::kRoom, {});
    SetFlags(1920, 1968);
    Hw::cDebugCapture log;
    auto* r = Make<R3>({});
    static_cast<void>(r);
    // Cleared after the start, so that the checkpoint flag found later was raised by the watcher
    // and not by the set-up.
    for (int f = 1969; f <= 1974; ++f)
        ClearProgressFlag(f);
    Pool::BeginScriptControl(0);
    // The word comes from outside the room and is checked before use. A 9 is treated as no
    // checkpoint: nothing is stored, no flag is raised, and three frames of the same value give
    // one log line.
    BossCheckpoint::Word() = 9;
    Frames(3);
    EXPECT_EQ(R3::ResumeWord(1), 0);
    EXPECT_EQ(IsProgressFlagSet(R3::kCheckpointReached), 0);
    EXPECT_EQ(Occurrences(log.Text(), "checkpoint word 9 out of range"), 1) << "logged once";
    // A valid word is taken in a single frame: it is stored as resume word 1, the flags are raised
    // and point 15 is saved. The word stays at 3 during the next three frames, yet it is stored
    // only once.
    BossCheckpoint::Word() = 3;
    Frame();
    EXPECT_EQ(R3::ResumeWord(1), 3);
    EXPECT_EQ(IsProgressFlagSet(R3::kCheckpointReached), 1);
    EXPECT_EQ(IsProgressFlagSet(R3::kAirportBossFight), 1);
    EXPECT_EQ(SavedPoint(), 15);
    Frames(3);
    EXPECT_EQ(Occurrences(log.Text(), "boss checkpoint 3 stored"), 1);
    Pool::EndScriptControl(0);
}

// ---- room 0x420

TEST_F(ChapterTenRoomTest, Room420ResumedSkipsTheStartEventAndTheFightBegin)
{
    world.Place(R4::kEm0400, R4::kBossEntry);
    Areas(R4::kRoom, {});
    Hw::cDebugCapture log;
    // A continue or a phase start at the stage has the start event's flags.
    auto* r = Make<R4>({2305, 2306, R4::SCE_FLAG_BOSS_1_BEGIN});
    EXPECT_STREQ(room->ClassName(), "cR420");
    // Start takes the room as resumed because the first-stage flag was already set when it ran.
    // Tests that want a first run raise that flag after Make.
    EXPECT_EQ(r->resumed, 1);
    EXPECT_TRUE(GameFlags::Test(R4::kFlagWord, R4::kStageBit));
    for (int g : {1, 3, 8})
        EXPECT_EQ(Param(RoomObjectParams::kEffect, g, -1), 0) << g;
    for (int g : {2, 4})
        EXPECT_EQ(Param(RoomObjectParams::kEffect, g, -1), 1) << g;
    Frames(5);
    EXPECT_FALSE(log.Contains("[cR420] event (0, 61)"));
    EXPECT_FALSE(log.Contains("fight begins"));
    // Release and delete are separate steps here so that the stage bit can be checked in between.
    room->Release();
    EXPECT_FALSE(GameFlags::Test(R4::kFlagWord, R4::kStageBit)) << "Release lowers the bit";
    Hw::Delete(room);
    room = nullptr;
}

TEST_F(ChapterTenRoomTest, Room420CheckpointOneRestartsTheFirstStageOthersGoToTheFinalForm)
{
    // Checkpoint 1 stands for the first stage, and 4 and 6 are samples of the later ones. All
    // three raise the resume marker and the first-summon flag; only the later ones also raise the
    // two final-form flags.
    for (std::uint32_t word : {1u, 4u, 6u}) {
        cGameProgress::Clear();
        em0400::State() = cEm0400State();
        world.Place(R4::kEm0400, R4::kBossEntry);
        Areas(R4::kRoom, {});
        auto* r = Make<R4>({2305, 2306});
        SetProgressFlag(R4::SCE_FLAG_BOSS_1_BEGIN);
        r->resumed = 0;
        BossCheckpoint::Word() = word;
        // The rows are held back for this frame, so the flags checked below are the checkpoint
        // watcher's own work.
        Pool::BeginScriptControl(0);
        Frame();
        EXPECT_EQ(IsProgressFlagSet(R4::kResumeMarker), 1) << word;
        EXPECT_EQ(IsProgressFlagSet(R4::SCE_FLAG_BOSS_1_BEGIN), 1) << word;
        EXPECT_EQ(IsProgressFlagSet(R4::SCE_FLAG_BOSS_FIRST_SUMMON), 1) << word;
        EXPECT_EQ(IsProgressFlagSet(R4::kResumeFinal), word != 1 ? 1 : 0) << word;
        EXPECT_EQ(IsProgressFlagSet(R4::SCE_FLAG_BOSS_FINAL_BEGIN), word != 1 ? 1 : 0) << word;
        EXPECT_EQ(SavedPoint(), 1);
        Pool::EndScriptControl(0);
        // Now the rows are free to run. The count of final forms stays at 0, because the flags
        // raised by the watcher keep row 4 from firing.
        Frames(3);
        EXPECT_EQ(em0400::State().finalForms, 0) << "row 4 cannot fire: " << word;
        room->Release();
        Hw::Delete(room);
        room = nullptr;
        SceneFlagStore::ReleaseAll();
        RestartPoints::Reset();
        // Each pass needs a fresh room, so the placements, the checkpoint word, the task pool and
        // the game flag word are put back by hand. The pool must be initialised again after its
        // reset before the next room can start tasks.
        world.placed.clear();
        BossCheckpoint::Word() = 0;
        Pool::Reset();
        ASSERT_EQ(Pool::Init(), 1);
        GameFlags::Store(2, 0);
    }
}

TEST_F(ChapterTenRoomTest, Room420SeaCounterStopsAt920AndGroup8StaysOnUntilTheDive)
{
    world.Place(R4::kEm0400, R4::kBossEntry);
    Areas(R4::kRoom, {});
    auto* r = Make<R4>({2305, 2306});
    SetProgressFlag(R4::SCE_FLAG_BOSS_1_BEGIN);
    em0400::State().swimming = 1;
    Pool::BeginScriptControl(0);
    // The counter rises by one for each frame in the water, so 919 frames stop one short of the
    // limit and the summon flag must still be down.
    Frames(919);
    EXPECT_EQ(IsProgressFlagSet(R4::SCE_FLAG_BOSS_FIRST_SUMMON), 0);
    // These frames run well past the limit. The counter must hold at 920 instead of going on to
    // 1019, and reaching it raises the summon flag.
    Frames(100);
    EXPECT_EQ(r->seaCounter, R4::kSeaLimit);
    EXPECT_EQ(IsProgressFlagSet(R4::SCE_FLAG_BOSS_FIRST_SUMMON), 1);
    EXPECT_EQ(Param(RoomObjectParams::kEffect, 8, -1), 1);
    EXPECT_EQ(Param(RoomObjectParams::kEffect, 1, -1), 0);
    Frames(50);
    EXPECT_EQ(Param(RoomObjectParams::kEffect, 8, -1), 1) << "stays on";
    SetProgressFlag(R4::SCE_FLAG_BOSS_INTO_SEA_EV);
    Frame();
    EXPECT_EQ(Param(RoomObjectParams::kEffect, 8, -1), 0) << "off with the dive";
    Pool::EndScriptControl(0);
}

// Once summoned, group 8 stays on while the boss leaves the water; before
// the summon, leaving the water turns group 1 on and 8 off.
TEST_F(ChapterTenRoomTest, Room420Group8StaysOnAfterTheSummonWhenTheBossLeavesTheWater)
{
    world.Place(R4::kEm0400, R4::kBossEntry);
    Areas(R4::kRoom, {});
    auto* r = Make<R4>({2305, 2306});
    SetProgressFlag(R4::SCE_FLAG_BOSS_1_BEGIN);
    Pool::BeginScriptControl(0);
    em0400::State().swimming = 0;
    Frame();
    EXPECT_EQ(Param(RoomObjectParams::kEffect, 1, -1), 1);
    EXPECT_EQ(Param(RoomObjectParams::kEffect, 8, -1), 0);
    SetProgressFlag(R4::SCE_FLAG_BOSS_FIRST_SUMMON);
    em0400::State().swimming = 1;
    // A nonzero start value makes the reset visible: one more frame in the water does not clear
    // it, but leaving the water must bring it to 0 although group 8 stays on.
    r->seaCounter = 5;
    Frame();
    em0400::State().swimming = 0;
    Frames(3);
    EXPECT_EQ(r->seaCounter, 0);
    EXPECT_EQ(Param(RoomObjectParams::kEffect, 8, -1), 1) << "stays on out of the water";
    EXPECT_EQ(Param(RoomObjectParams::kEffect, 1, -1), 0);
    Pool::EndScriptControl(0);
}

// The dive's frame hook shows the alternative costume's sea effect: scaled
// to 7, enabled, active and its meshes no longer culled.
TEST_F(ChapterTenRoomTest, Room420TheDivesSeaEffectIsShownUnculled)
{
    // The game progress record is global and SetUp does not restore this field, so the test saves
    // it and puts it back at the end.
    const int variant = gGameProgress.variantClass;
    gGameProgress.variantClass = 1;
    cGameObj* sea = world.Place(R4::kEt0072, 0);
    cGameObj* spray = world.Place(R4::kEt0075, 0);
    // Culling on and the object disabled are the opposite of what the hook must leave behind, so
    // both later checks depend on the hook having acted.
    sea->SetCullingSwitch(1);
    sea->Disable();
    R4::OnDiveFrame(EventHookContext{});
    EXPECT_FLOAT_EQ(sea->Scale().x, 7.0f);
    EXPECT_EQ(sea->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(sea->GetMeshFlag8(), 0);
    EXPECT_FLOAT_EQ(spray->Scale().x, 0.8f);
    gGameProgress.variantClass = variant;
    world.placed.clear();
}

// The dive hides every active et0062 and et0072 of the object lists, not
// only the placed ones.
TEST_F(ChapterTenRoomTest, Room420TheDiveHidesEveryActiveSeaEffect)
{
    // This test needs the real object lists, because the objects to hide are not placed in world
    // and can only be found by walking those lists.
    objtest::cManagerEnv objects;
    ASSERT_TRUE(objects.ready);
    std::vector<cObj*> effects;
    // The first id appears twice on purpose: a search that stopped at the first match would leave
    // the second object active and fail below.
    for (std::uint32_t id : {R4::kEt0062, R4::kEt0062, R4::kEt0072}) {
        cObj* o = ObjManager::Create(objtest::kProbeBase, nullptr, ObjManager::kCategoryAsTable);
        ASSERT_NE(o, nullptr);
        // The object is created from the probe class and then given the effect's id, since the
        // dive selects by id and not by class.
        o->objId = id;
        o->Activate();
        effects.push_back(o);
    }
    world.Place(R4::kEm0400, R4::kBossEntry);
    Areas(R4::kRoom, {});
    Make<R4>({2305, 2306, R4::SCE_FLAG_BOSS_1_BEGIN});
    em0400::State().firstStageDone = 1;
    Frames(5);
    ASSERT_EQ(IsProgressFlagSet(R4::SCE_FLAG_BOSS_INTO_SEA_EV), 1);
    for (cObj* o : effects) {
        EXPECT_EQ(o->IsActive(), 0);
        EXPECT_NE(o->flags.load() & cObj::kFlagDisabled, 0u);
    }
    // The object manager is a local of this test and ends before TearDown runs, so the room is
    // released here while the lists still exist.
    room->Release();
    Hw::Delete(room);
    room = nullptr;
}

TEST_F(ChapterTenRoomTest, Room420DivesOnceTheFirstStageIsDoneThenEntersTheFinalForm)
{
    world.Place(R4::kEm0400, R4::kBossEntry);
    Areas(R4::kRoom, {});
    Hw::cDebugCapture log;
    auto* r = Make<R4>({2305, 2306});
    SetProgressFlag(R4::SCE_FLAG_BOSS_1_BEGIN);
    Frames(5);
    EXPECT_EQ(IsProgressFlagSet(R4::SCE_FLAG_BOSS_INTO_SEA_EV), 0) << "the first stage still runs";
    em0400::State().firstStageDone = 1;
    // The long run covers the whole chain: the dive event, the checkpoint it writes, the watcher's
    // marks and then row 4.
    Frames(200);
    EXPECT_EQ(IsProgressFlagSet(R4::SCE_FLAG_BOSS_INTO_SEA_EV), 1);
    EXPECT_TRUE(log.Contains("[cR420] event (1, 1)"));
    EXPECT_EQ(r->resumed, 1);
    EXPECT_EQ(IsProgressFlagSet(R4::SCE_FLAG_BOSS_FINAL_BEGIN), 1);
    EXPECT_TRUE(log.Contains("[cR420] row 4 fired"));
    // The dive's final form writes checkpoint 4, which the watcher turns
    // into the resume marks before the final begin runs: it then enters
    // the final form with full health.
    EXPECT_EQ(BossCheckpoint::Word(), em0400::kFinalCheckpoint);
    EXPECT_EQ(IsProgressFlagSet(R4::kResumeFinal), 1);
    EXPECT_EQ(em0400::State().finalForms, 3) << "the dive once, the final begin twice";
    EXPECT_EQ(em0400::State().fullHealth, 1);
    EXPECT_EQ(Param(RoomObjectParams::kEffect, 2, -1), 1);
    EXPECT_FALSE(ScriptControl());
}

TEST_F(ChapterTenRoomTest, Room420WithoutTheBossEveryPredicateIsFalseAndTheWatchersWait)
{
    Areas(R4::kRoom, {});
    // Both stage flags are set, so the predicates are held false by the missing boss alone.
    auto* r = Make<R4>({2305, 2306, R4::SCE_FLAG_BOSS_1_BEGIN, R4::SCE_FLAG_BOSS_FINAL_BEGIN});
    EXPECT_EQ(r->resumed, 1);
    EXPECT_EQ(r->DiveReady(), 0);
    EXPECT_EQ(r->FinalBlow(), 0);
    EXPECT_EQ(r->BossDefeated(), 0);
    // A swimming boss and a valid checkpoint would move the sea counter and the resume marks if
    // the boss were there. Ten frames without a change show that both watchers look for the object
    // first.
    em0400::State().swimming = 1;
    BossCheckpoint::Word() = 2;
    Frames(10);
    EXPECT_EQ(r->seaCounter, 0);
    EXPECT_EQ(IsProgressFlagSet(R4::kResumeMarker), 0);
    EXPECT_EQ(IsProgressFlagSet(R4::SCE_FLAG_BOSS_INTO_SEA_EV), 0);
    cGameObj* boss = world.Place(R4::kEm0400, R4::kBossEntry);
    // Zero health alone is not taken as defeat; the predicate asks the object itself.
    boss->hp = 0;
    EXPECT_EQ(r->BossDefeated(), 0) << "the stand-in game object never reports defeated";
    boss->Retire();
    EXPECT_EQ(r->DiveReady(), 0) << "a retired boss reads as absent";
}

// ---- room 0x320: the ship sequencer's mover

namespace ship320 {
// The hooks are plain function pointers and cannot carry state, so the heap to create on and the
// list of created objects live at namespace scope. The test sets both up and must clear them
// again.
cObjHeap* gHeap = nullptr;
std::vector<cObj*> gMade;
// Creates the object through the real factory, so that the test can inspect the mover's own
// fields. If the factory returns null, nothing is recorded and null is passed on.
cObj* MakeReal(std::uint32_t id, const ObjSpawnInfo*)
{
    cObj* o = ObjFactoryCreate(*gHeap, id);
    if (o != nullptr) {
        o->objId = id;
        gMade.push_back(o);
    }
    return o;
}
constexpr OpeningRooms::cHooks kHooks = {roomtest::cPlacements::Find, MakeReal, nullptr, nullptr, nullptr};
} // namespace ship320

// With the ten platforms present, the row's commands go out and a gm021d
// is sent from (268, -30, 145) to (329, -30, 145) over the delays of
// entries 1-9 plus 60, after entry 0's delay.
TEST_F(ChapterTenRoomTest, TheShipSequencerSendsTheMoverAfterEntry0sDelay)
{
    InstallGimmickClassMakes();
    cObjHeap heap;
    ASSERT_EQ(heap.Create(std::size_t{2} << 20, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    ship320::gHeap = &heap;
    // The hooks and the heap pointer must be in place before the room starts, since the sequencer
    // creates the mover within the first few frames.
    OpeningRooms::SetHooks(&ship320::kHooks);
    for (int i = 0; i < 10; ++i)
        world.Place(R3::kGm0212, 60 + i);
    Areas(R3::kRoom, {});
    Make<R3>({1946});
    Frames(4);
    ASSERT_EQ(ship320::gMade.size(), 1u);
    gm021d* mover = ObjLiveAs<gm021d>(ship320::gMade[0]);
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->from.x, 268.0f);
    EXPECT_EQ(mover->to.x, 329.0f);
    EXPECT_EQ(mover->to.z, 145.0f);
    // Entries 1 to 9 wait 18 each, so the journey lasts 9 * 18 + 60 = 222. Entry 0's delay of 100
    // is not part of it and becomes the mover's own delay.
    EXPECT_EQ(mover->duration, 9 * 18.0f + 60.0f);
    EXPECT_EQ(mover->delay, 100.0f);
    // The order matters: first the room that uses the mover, then the hooks, then the objects, and
    // all of it before the local heap they were created on goes out of scope.
    DropRoom();
    OpeningRooms::SetHooks(&roomtest::cPlacements::kFindOnly);
    for (cObj* o : ship320::gMade)
        o->Destroy(true);
    ship320::gMade.clear();
    ship320::gHeap = nullptr;
}

// ---- the ship's columns

TEST_F(ChapterTenRoomTest, TheShipWatcherQueuesEachColumnsRowsWithTheSummedDelays)
{
    R3* r = Make<R3>({});
    ASSERT_NE(r, nullptr);
    roomtest::cRoomGimmicks<gm0212> columns;
    std::vector<gm0212*> ship;
    // WatchShip is called directly instead of through Frame, so each call is one visible step of
    // its state.
    r->WatchShip();
    EXPECT_EQ(r->shipState, 0) << "it waits for all ten";
    for (int i = 0; i < 10; ++i) {
        ship.push_back(columns.Make(ObjClasses::gm0212, gm0212::kId));
        // Real gm0212 objects are entered in the placement map by hand, because the test reads
        // their queue slots.
        world.placed[{gm0212::kId, 60 + i}] = ship.back();
    }
    Hw::cDebugCapture log;
    r->WatchShip();
    r->WatchShip();
    for (gm0212* g : ship) {
        // The motion number is the row's kind less 12, so kind 16 gives motion 4 and kind 17 gives
        // motion 5.
        EXPECT_EQ(g->slots[0].motion, 4) << "kind 16 first";
        EXPECT_EQ(g->slots[0].delay, 0.0f);
        EXPECT_EQ(g->action, 1);
    }
    r->WatchShip();
    float sum = 0.0f;
    for (int i = 0; i < 10; ++i) {
        // Delays add up along the ship, each column's own included: entry 0 waits 100 and entry 1
        // waits 100 + 18 = 118. That is how the columns start one after the other although their
        // rows are queued together.
        sum += R3::kShipTiming[0][i].delay;
        EXPECT_EQ(ship[static_cast<std::size_t>(i)]->slots[1].motion, R3::kShipTiming[0][i].kind - 12) << i;
        EXPECT_EQ(ship[static_cast<std::size_t>(i)]->slots[1].delay, sum) << i;
    }
    EXPECT_TRUE(log.Contains("[gm0212] queue kind 16 delay 0.0"));
    EXPECT_TRUE(log.Contains("[gm0212] queue kind 17 delay 100.0"));
    EXPECT_TRUE(log.Contains("[gm0212] queue kind 17 delay 118.0"));
    // The map points at objects owned by the local columns, which end with this test, so the
    // entries are removed before TearDown can look them up.
    world.placed.clear();
}

} // namespace

