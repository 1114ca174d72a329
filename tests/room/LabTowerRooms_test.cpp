// Rooms 0x520 and 0x530 on fixture room packs of scene flag areas: the
// tower's floor queries, the floor sets, the lamps and their bank, the
// area title, the flyer roll, the breakable pairs, the worker posts, the
// fall task, the help message, the fourth boss's camera; the em0500
// battle's light set, end chain, stage restart points and summon flags.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomParamValue.h"
#include "RoomScriptRig.h"
#include "TowerRegistry.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/LabTowerWords.h"
#include "enemy/em00c0.h"
#include "enemy/em00c0/Em00c0World.h"
#include "esp/EspTestSupport.h"
#include "event/EventPlayer.h"
#include "fixtures/EtbWriter.h"
#include "fixtures/IddWriter.h"
#include "fixtures/ObiWriter.h"
#include "fixtures/PosWriter.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "event/Module.h"
#include "file/FileRegistry.h"
#include "file/ObjectId.h"
#include "fixtures/motion/Gm05PackWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/LabTowerGimmicks.h"
#include "model/ModelFixture.h"
#include "model/cModelMesh.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "hit/ColGroupSets.h"
#include "hit/HitVolumeLists.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjSet.h"
#include "obj/ObjSetManager.h"
#include "obj/RoomContext.h"
#include "player/PlayerTowerWords.h"
#include "player/pl0000.h"
#include "player/PosJumpTable.h"
#include "room/CourseServices.h"
#include "room/LabTowerServices.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR520.h"
#include "room/cR530.h"
#include "save/CheckpointRequests.h"
#include "scene/BattleControl.h"
#include "scene/Checkpoint.h"
#include "scene/BattleEntries.h"
#include "scene/BossCheckpoint.h"
#include "scene/EnemySetTable.h"
#include "state/GameProgress.h"
#include "scene/PlayerGuide.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/SceneFlagStore.h"
#include "sound/bgm/BgmSelector.h"
#include "ui/HelpPanel.h"
#include "ui/ViewerUi.h"
#include "ui/layout/IdDataManager.h"

#include <list>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace fixtures;
using roomtest::cTowerRegistry;
namespace Pool = ScenarioManager;

// A placeable object with no behaviour of its own. The room asks IsDefeated through the cGameObj
// interface, so a test ends a battle by writing 1 to `defeated` instead of playing it out.
class cTowerObj : public cGameObj {
public:
    int IsDefeated() override { return defeated; }
    int defeated = 0;
};

// The placements by (id, entry) and what the rooms created.
using cTowerWorld = roomtest::cPlacementsOf<cTowerObj>;

// One row for Areas(): the number of the area flag, the sphere's centre on the x axis, its radius
// and the area's second key. With the default radius of 2, areas placed 10 apart never overlap: x
// 0 covers -2 to 2 and x 10 covers 8 to 12.
struct cTowerArea {
    std::uint16_t flag;
    float x;
    float radius = 2.0f;
    std::uint16_t key = 0;
};

struct LabTowerTest : roomtest::RoomScriptTest {
    LabTowerTest()
    {
        playerHp = 0;
        world.placedHp = 0;
        world.anyEntry = false;
        world.atSpawn = false;
        world.serial = 900;
    }
    // Nearly everything cleared here is global or static and outlives a test, cR520::retryCount
    // and the BossCheckpoint word among them. A new piece of shared tower state needs its reset
    // here too, or the result of a test would depend on which one ran before it.
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        LabTowerServices::Reset();
        LabTowerWords::Clear();
        LabTowerGimmicks::Clear();
        gPlayerTowerWords = cPlayerTowerWords{};
        gCourseServiceLog = cCourseServiceLog();
        HelpPanel::State() = cHelpPanelState{};
        BossCheckpoint::Word() = 0;
        EventPlayer::Instance().EndSkipChain();
        EventPlayer::Instance().SetLastSkipped(0);
        cR520::retryCount = 0;
        gGameProgress.difficulty = 0;
        // Written after the base SetUp so that this value is the one that stands. Tests of the low
        // health branch lower it themselves, to 150 for the one below 200.
        player.hp = 1000;
        player.timeScale = 1.0f;
    }
    void TearDown() override
    {
        // The room goes before the base fixture takes down what the room runs on. Many tests have
        // already dropped theirs, so this call must also work when no room is left.
        DropRoom();
        EventPlayer::Instance().SetLastSkipped(0);
        RoomScriptTest::TearDown();
    }
    // Turns the rows into trigger spheres on the x axis and loads them as the room's area data. An
    // empty list is still a valid load, a room with no areas, and is what a test uses when it
    // starts tasks by hand.
    void Areas(int roomId, const std::vector<cTowerArea>& areas)
    {
        std::vector<ScaArea> sca;
        for (const cTowerArea& a : areas)
            sca.push_back({a.flag, a.key, 0, TriggerSphere(D3DXVECTOR3(a.x, 0, 0), a.radius)});
        LoadAreas(roomId, sca);
    }
    // Only moves the player. The area flags follow with the next Frame, so a test that reads them
    // without running a frame has to call SceneFlagStore::UpdateAt itself.
    void At(float x)
    {
        where = x;
        player.Position() = D3DXVECTOR4(x, 0.0f, 0.0f, 1.0f);
    }
    // The tower past its startup and area title, with the flags given.
    cR520* Tower(std::initializer_list<int> flags)
    {
        // These two flags guard the links that run once at the first entry. Set before Start, they
        // keep the startup task and the title from taking frames or script control in tests about
        // something else. Progress flags survive DropRoom, so a test that builds several towers
        // clears them between passes where it matters.
        SetProgressFlag(cR520::kStartupEvent);
        SetProgressFlag(cR520::kInIzavelArea);
        for (int f : flags)
            SetProgressFlag(f);
        return static_cast<cR520*>(Make(cR520::kRoom, "cR520"));
    }
    // Takes the room through its load and start in one call. Start follows BeginLoad directly,
    // without waiting on IsReady; a test that must look between the two makes the room by hand.
    cRoom* Make(int roomId, const char* name)
    {
        if (MakeRoom(roomId, name) != nullptr) {
            room->BeginLoad();
            room->Start();
        }
        return room;
    }
    // Counts the creations the room asked for under this id. The record grows over the whole test,
    // so loops that expect a count per pass empty world.made first.
    int Made(std::uint32_t id) const { return world.Made(id); }

    // A test that puts a real object into world.placed takes it out again before that object is
    // destroyed, because this member outlives the test body's locals.
    cTowerWorld world;
};

// ---- room 0x520

// The ids the tower names its placements, actors and suppressions by.
TEST(LabTowerIds, EveryIdIsItsObjectsName)
{
    const std::pair<std::uint32_t, const char*> ids[] = {
        {cR520::kEm00c0, "em00c0"}, {cR520::kGm0516, "gm0516"}, {cR520::kBm0520, "bm0520"},
        {cR520::kBg2009, "bg2009"}, {cR520::kIt0400, "it0400"}, {cR520::kPl0105, "pl0105"},
        {cR520::kEt0081, "et0081"}, {cR520::kEt0090, "et0090"}, {cR520::kEt0092, "et0092"},
        {cR520::kEt0106, "et0106"}, {cR520::kEt1109, "et1109"}, {cR520::kEt121f, "et121f"},
        {cR530::kEm0500, "em0500"}, {cR530::kGm0520, "gm0520"}, {cR530::kGm0523, "gm0523"},
        {cR530::kEs013c, "es013c"}, {cR530::kEs010c, "es010c"},
    };
    // The name is turned into an id and compared with the constant, so a wrong digit is reported
    // under the object's name. A new constant needs its own row.
    for (const auto& [id, name] : ids)
        EXPECT_EQ(ObjectNameToId(name), static_cast<ObjId>(id)) << name;
}

TEST_F(LabTowerTest, ThePlayerFloorIsTestedTopDown)
{
    // Areas of radius 3 along x, each overlapping the next: the higher
    // floor wins where two hold the player.
    const std::vector<cTowerArea> areas = {{40, 0.0f, 3.0f}, {41, 4.0f, 3.0f}, {42, 8.0f, 3.0f},
                                           {43, 12.0f, 3.0f}, {44, 30.0f, 3.0f}, {47, 40.0f, 3.0f}};
    // Area 40 is floor 1, 41 is floor 2, 42 is floor 3, and 43, 44 and 47 all count as floor 4. At
    // x 2 the player is 2 from both area 40 and area 41, each of radius 3, and the answer is 2; at
    // x 6 areas 41 and 42 both hold him and it is 3. At x 100 no area does, which gives -1.
    Areas(cR520::kRoom, areas);
    Tower({});
    struct cCase {
        float x;
        int floor;
    };
    const cCase cases[] = {{0.0f, 1},  {2.0f, 2},  {4.0f, 2},  {6.0f, 3},  {8.0f, 3},  {10.0f, 4},
                           {12.0f, 4}, {30.0f, 4}, {40.0f, 4}, {100.0f, -1}};
    for (const cCase& c : cases) {
        At(c.x);
        // No frame runs in this test, so the area flags are brought up to date by hand for the new
        // position before the floor is asked.
        SceneFlagStore::UpdateAt(D3DXVECTOR3(c.x, 0, 0));
        EXPECT_EQ(cR520::GetPlayerFloor(), c.floor) << c.x;
        cTowerObj follower;
        // The centre sits on the tested x and the position 50 further on. The areas end at x 43,
        // so a query that read the position would answer -1 in each row and fail all but the last.
        follower.centre = D3DXVECTOR4(c.x, 0.0f, 0.0f, 1.0f);
        follower.Position() = D3DXVECTOR4(c.x + 50.0f, 0.0f, 0.0f, 1.0f); // its feet elsewhere
        EXPECT_EQ(cR520::GetFloorAt(&follower), c.floor) << "the object's centre agrees at " << c.x;
    }
    EXPECT_EQ(cR520::GetFloorAt(nullptr), -1);
    // The query is static and can be called when no tower is live. It has to answer -1 then
    // instead of reaching for a room that is gone.
    DropRoom();
    EXPECT_EQ(cR520::GetPlayerFloor(), -1) << "no tower, no floor";
}

TEST_F(LabTowerTest, TheStartSetsTheCollisionQueryMask)
{
    // Zeroed first, so the mask checked below can only have been written while the tower was made.
    ColGroupSets::SetQueryMask(0);
    Areas(cR520::kRoom, {});
    Tower({});
    EXPECT_EQ(ColGroupSets::QueryMask(), 0x100000u);
}

TEST_F(LabTowerTest, FloorSetsChangeOnlyOnANewFloorAfterTheReleaseFlag)
{
    // The registry supplies the placements whose suppression and hold state the test reads back.
    // Both the lamp stand and the stair breakable have to be in it, since the floor sets act on
    // placements by id and entry.
    cTowerRegistry registry({{cR520::kGm0584, 1}, {cR520::kBm0501, 0}});
    ASSERT_TRUE(registry.started);
    Areas(cR520::kRoom, {{40, 0.0f}, {41, 10.0f}, {42, 20.0f}});
    At(0.0f);
    cR520* r = Tower({});
    Frames(3);
    EXPECT_EQ(r->floorSetChanges, 0) << "nothing before flag 2690";
    SetProgressFlag(cR520::kR52aRelease);
    // The floor code is watched from a fresh Start with the release flag already set. The flag
    // survives the drop, so the second tower sees it from its first frame.
    DropRoom();
    r = Tower({});
    // The value -2 means that no floor has been handled yet. It must differ from -1, the answer
    // outside all areas: from -2 to -1 is a change and counts as the first one, whereas starting
    // at -1 the first frame at x 200 would write nothing.
    EXPECT_EQ(r->lastFloor, -2);
    At(200.0f);
    Frame();
    EXPECT_EQ(r->floorSetChanges, 1) << "the first call after Start changes them (floor -1)";
    Frames(5);
    EXPECT_EQ(r->floorSetChanges, 1) << "same floor";
    At(0.0f);
    Frame();
    EXPECT_EQ(r->floorSetChanges, 2);
    EXPECT_EQ(Param(RoomObjectParams::kFilter2, 0, cR520::kLabRoom), 1) << "floor 1 turns area 0 of 0x521 on";
    At(10.0f);
    Frame();
    EXPECT_EQ(r->floorSetChanges, 3);
    // Leaving floor 1 for floor 2 must switch area 0 off as well as area 1 on. Checking only the
    // new one would miss a floor set that piles up.
    EXPECT_EQ(Param(RoomObjectParams::kFilter2, 0, cR520::kLabRoom), 0);
    EXPECT_EQ(Param(RoomObjectParams::kFilter2, 1, cR520::kLabRoom), 1);
    EXPECT_EQ(r->lastFloor, 2);
    // Floor 3 suppresses the lamp stands and holds the stair breakables
    // (flag 2706 clear); on the same floor nothing is written again.
    EXPECT_EQ(cTowerRegistry::Suppressed(cR520::kGm0584, 1), 0);
    At(20.0f);
    Frame();
    EXPECT_EQ(cTowerRegistry::Suppressed(cR520::kGm0584, 1), 1);
    const ObjSetEntry* stair = ObjSetManager::Find(cR520::kBm0501, 0, cR520::kRoom);
    ASSERT_NE(stair, nullptr);
    EXPECT_NE(stair->flags & ObjSetEntry::kHeld, 0u);
    // The suppression is lifted behind the room's back while the player stays on floor 3. If the
    // floor set were written each frame it would return to 1 within the three frames; it stays 0,
    // because lastFloor already equals the current floor.
    ObjSetSuppressOfId(cR520::kGm0584, 0, cR520::kRoom);
    Frames(3);
    EXPECT_EQ(cTowerRegistry::Suppressed(cR520::kGm0584, 1), 0) << "same floor: left as it is";
    At(0.0f);
    Frame();
    EXPECT_EQ(cTowerRegistry::Suppressed(cR520::kGm0584, 1), 0) << "floor 1";
}

TEST_F(LabTowerTest, ALampStaysLit120FramesAndItsBankTwentyMore)
{
    // Lamp 0: area 0 lights it, the larger area 26 keeps it lit.
    Areas(cR520::kRoom, {{0, 0.0f, 2.0f}, {26, 0.0f, 6.0f}});
    At(0.0f);
    cR520* r = Tower({});
    Frame();
    ASSERT_EQ(cR520::IsLamp0Lit(), 1);
    EXPECT_STREQ(LabTowerServices::GroupTextureBank(cR520::kLabRoom, 5), "r521.dat\\r521texA.wtb");
    EXPECT_EQ(cR520::lamps[0].bankBinding.bound, 1);
    At(4.0f);
    // Longer than the 120 frames a lamp lasts after the player leaves, so it could not still be
    // lit if area 26 did not hold the count back.
    Frames(200);
    EXPECT_EQ(cR520::IsLamp0Lit(), 1) << "area 26 counts while lit";
    // Left: lit for 120 frames, re-entering restarts the count.
    At(100.0f);
    // Sixty frames outside, one back inside, then 119 outside again. Without a restart the count
    // would reach 120 early in the second stretch; with it, the lamp is lit at 119 and goes out on
    // the next frame.
    Frames(60);
    At(0.0f);
    Frame();
    At(100.0f);
    Frames(119);
    EXPECT_EQ(cR520::IsLamp0Lit(), 1);
    Frame();
    EXPECT_EQ(cR520::IsLamp0Lit(), 0) << "out after 120 frames";
    EXPECT_EQ(gLabTowerLog.meshTextureClears, 1) << "the group's mesh textures cleared";
    // The bank is let go later than the lamp: after 20 more frames it is still bound, and the 21st
    // gives it up.
    Frames(20);
    EXPECT_EQ(cR520::lamps[0].bankBinding.bound, 1) << "the bank stays bound 20 frames";
    EXPECT_NE(LabTowerServices::GroupTextureBank(cR520::kLabRoom, 5), nullptr);
    Frame();
    EXPECT_EQ(cR520::lamps[0].bankBinding.bound, 0);
    EXPECT_EQ(LabTowerServices::GroupTextureBank(cR520::kLabRoom, 5), nullptr);
    // One bind and one unbind for the whole test, although the player came back into the area in
    // between. Re-entering a lit lamp must not bind the bank a second time.
    EXPECT_EQ(gLabTowerLog.bankBinds, 1);
    EXPECT_EQ(gLabTowerLog.bankUnbinds, 1);
    EXPECT_EQ(cR520::IsLamp1Lit(), 0);
    static_cast<void>(r);
}

TEST_F(LabTowerTest, TheStartupRunsOnceAndTheAreaTitleAfterIt)
{
    cTowerRegistry registry({{cR520::kGm0582, 3}, {cR520::kEt0081, 95}, {cR520::kGm0091, 4}});
    ASSERT_TRUE(registry.started);
    Areas(cR520::kRoom, {});
    // The title shown is shared state, so it is hidden here to make sure the 18 checked later
    // comes from this room.
    HideAreaTitle(); // an earlier room's
    // The room is made by hand for two reasons: Tower() would set the flags that mark the startup
    // and title as done, and the suppressions written by BeginLoad have to be seen before Start
    // runs.
    room = Pool::CreateRoomScript(cR520::kRoom);
    room->roomId = cR520::kRoom;
    room->BeginLoad();
    EXPECT_EQ(cTowerRegistry::Suppressed(cR520::kGm0582, 3), 1) << "group A held back before flag 2690";
    EXPECT_EQ(cTowerRegistry::Suppressed(cR520::kGm0091, 4), 1);
    room->Start();
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR520::kStartupEvent), 1);
    int titled = -1;
    // Runs frame by frame until the title flag appears, with 200 frames as the bound. On each
    // frame before that, either the release flag is still clear or the script has given control
    // back, so the release cannot show up while the startup task still holds the player.
    for (int i = 0; i < 200 && titled < 0; ++i) {
        if (IsProgressFlagSet(cR520::kInIzavelArea) != 0)
            titled = i;
        else
            EXPECT_EQ(IsProgressFlagSet(cR520::kR52aRelease) == 0 || !ScriptControl(), true);
        Frame();
    }
    ASSERT_GE(titled, 0) << "the title link ran";
    EXPECT_EQ(IsProgressFlagSet(cR520::kR52aRelease), 1) << "after the startup task";
    EXPECT_EQ(cTowerRegistry::Suppressed(cR520::kEt0081, 95), 1) << "every entry numbered 95";
    EXPECT_EQ(cTowerRegistry::Suppressed(cR520::kGm0582, 3), 0) << "group A back on";
    EXPECT_EQ(cTowerRegistry::Suppressed(cR520::kGm0091, 4), 0);
    EXPECT_EQ(AreaTitleShown(), 18);
    // The title is taken away by hand. Were the link to fire again while its flag is set, 18 would
    // be back within the five frames.
    HideAreaTitle();
    Frames(5);
    EXPECT_EQ(AreaTitleShown(), -1) << "the title link runs once";
}

TEST_F(LabTowerTest, ALinkWhoseTaskSavesBeforeItsGuardSavesTheGuardClear)
{
    // Each row is a link that starts a task: the flag it needs first, the area that triggers it,
    // the flag that stops it from running again, and the number of the restart point its task
    // saves at.
    struct cCase {
        int need; // -1 none
        int area;
        int guard;
        int restart;
    };
    const cCase cases[] = {{cR520::k2stBossReadBegin, 5, cR520::kPunchBegin, 5},
                           {cR520::kMissileBattleEnd, 8, cR520::k2stBossBattleBegin, 7},
                           {-1, 16, cR520::kGlassBreak00, 15},
                           {-1, 12, cR520::k4stBossBattleBegin, 11}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.guard);
        // The point the task saves at has to be attached before the link fires, or there would be
        // no record for the continue below to go back to.
        AttachPoints(cR520::kRoom, {{c.restart, cR520::kRoom}});
        Areas(cR520::kRoom, {{static_cast<std::uint16_t>(c.area), 0.0f}});
        At(0.0f);
        if (c.need >= 0)
            SetProgressFlag(c.need);
        Tower({});
        Frame();
        ASSERT_EQ(IsProgressFlagSet(c.guard), 1) << "the link fired";
        // The continue puts back the saved progress. The task saves first and sets its guard
        // afterwards, so the guard is 1 in play and 0 in the record. That lets the link fire again
        // after a continue; with the guard saved as 1 the sequence would be lost. In the first row
        // kPunchBegin goes from 1 to 0 this way.
        RequestContinueRestore();
        ProcessCheckpointRequest();
        EXPECT_EQ(IsProgressFlagSet(c.guard), 0) << "clear in the continue record";
        // The room goes first, then the points, areas and flags it used. A guard or needed flag
        // left over from one row would decide whether the next row's link fires.
        DropRoom();
        RestartPoints::Reset();
        SceneFlagStore::ReleaseRoom(cR520::kRoom);
        cGameProgress::Clear();
    }
}

TEST_F(LabTowerTest, TheBarrierBattleShowsTheGuideDirectionUntilItsEnd)
{
    Areas(cR520::kRoom, {});
    PlayerGuide::Reset();
    // Starts from mode 0, so the 1 read below must come from the link's test. The call's own
    // answer is not used; only what it does to the guide matters here.
    PlayerGuide::SetMode(0);
    cR520* r = Tower({cR520::kBarrier08Running});
    // The link reached: the guide on before the set is tested.
    r->Barrier08Done();
    EXPECT_EQ(PlayerGuide::Mode(), 1);
    EXPECT_FLOAT_EQ(PlayerGuide::Direction().x, 7.53f);
    EXPECT_FLOAT_EQ(PlayerGuide::Direction().y, -3.36f);
    EXPECT_FLOAT_EQ(PlayerGuide::Direction().z, -27.92f);
    r->StartScript(&cR520::TaskBarrier08End, 0, 0x80000000u);
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR520::kBarrier08End), 1);
    EXPECT_EQ(PlayerGuide::Mode(), 0) << "switched off by the end task";
}

// The elevator task drops the camera's overrides; the camera keeps
// following the player.
TEST_F(LabTowerTest, TheElevatorTaskClearsTheCameraOverridesAndKeepsItsTarget)
{
    Areas(cR520::kRoom, {});
    cR520* r = Tower({});
    cCamera& camera = CameraManager::MainCamera();
    camera.TargetObject = &player;
    camera.SetDistanceOverride(5.0f);
    // Makes sure the override is really on beforehand. Without this the check after the task would
    // also pass on a camera that never had one.
    ASSERT_NE(camera.overrides.distanceOn, 0);
    r->StartScript(&cR520::TaskElevatorExec, 0, 0);
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR520::kElevatorExec), 1);
    EXPECT_EQ(camera.overrides.distanceOn, 0);
    EXPECT_EQ(camera.TargetObject, &player);
}

// The chapter end walks the player to the exit (action 463 in 300 frames).
TEST_F(LabTowerTest, TheChapterEndWalksThePlayerToTheExit)
{
    Areas(cR520::kRoom, {});
    cR520* r = Tower({});
    // A real pl0000 is needed because the walk is read back from its action, scriptPoint and
    // scriptLimit. It takes the place of the global player for a single frame, in which the task
    // hands it the order.
    pl0000 walker;
    walker.timeScale = 1.0f;
    cGameObj* const before = gPlayer;
    gPlayer = &walker;
    r->StartScript(&cR520::TaskChapterEnd, 0, 0);
    Frame();
    // Put back before the first check, so that gPlayer never outlives the local walker, whatever
    // the checks do.
    gPlayer = before;
    EXPECT_EQ(IsProgressFlagSet(cR520::kChapterEnd), 1);
    EXPECT_EQ(walker.action, 463);
    EXPECT_EQ(walker.scriptPoint, D3DXVECTOR4(0.0f, 1489.98f, 31.0f, 1.0f));
    EXPECT_FLOAT_EQ(walker.scriptLimit, 300.0f);
    // The room and the task that addressed the walker go while the walker is still alive.
    DropRoom();
}

// Inside areas of second key 30 the zone goes dark, of key 31 bright; where
// both overlap the second test wins.
TEST_F(LabTowerTest, TheBrightZoneFollowsKeys30And31AndTheLaterWins)
{
    struct cCase {
        float x;
        int bright;
        int group0;
        int group3;
    };
    const cCase cases[] = {{0.0f, 0, 0, 1}, {20.0f, 1, 1, 0}, {10.0f, 1, 1, 0}};
    // The areas reach from -12 to 12 and from 8 to 32, so x 10 lies in both. Key 30 alone gives
    // group 0 off and group 3 on, key 31 the reverse; the bright result at x 10 shows that key 31
    // is tested last.
    Areas(cR520::kRoom, {{70, 0.0f, 12.0f, 30}, {71, 20.0f, 12.0f, 31}});
    cR520* r = Tower({});
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.x);
        At(c.x);
        Frame();
        EXPECT_EQ(r->brightZone, c.bright);
        EXPECT_EQ(RoomParamValue(4, 0, -1), c.group0);
        EXPECT_EQ(RoomParamValue(4, 3, -1), c.group3);
    }
}

TEST_F(LabTowerTest, PastSixHundredTheLaunchRollRepeatsUntilItSucceeds)
{
    Areas(cR520::kRoom, {{37, 0.0f, 20.0f}, {36, 10.0f, 2.0f}});
    At(0.0f);
    // A seed whose first roll fails (below 0.2).
    std::uint32_t seed = 0;
    bool failing = false;
    // Searches for a seed whose first draw is below 0.2, the range in which the launch roll fails.
    // The probe is a separate cRandom, so the search takes nothing from the room's own generator.
    for (std::uint32_t i = 1; i < 5000 && !failing; ++i) {
        seed = i * 0x9E3779B9u;
        cRandom probe;
        probe.SetSeed(seed);
        failing = probe.Unit() < 0.2f;
    }
    ASSERT_TRUE(failing);
    cR520* r = Tower({});
    // Seeded after the tower is made, so that a draw made while it is built could not use up the
    // chosen failing one.
    gRandom.SetSeed(seed);
    int frames = 0;
    // The bound of 2000 ends the test if the roll never succeeds. A launch on the first roll would
    // come at about frame 601, so a larger count shows that the timer stayed past 600 and the roll
    // was made again.
    while (r->flyLaunches == 0 && frames < 2000) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(r->flyLaunches, 1);
    EXPECT_GT(frames, 601) << "the first roll past 600 failed";
    EXPECT_EQ(r->flyTimer, 0.0f);
    EXPECT_EQ(Made(cR520::kGm0545), 1);
    // Inside area 36 the timer stays at 0.
    At(10.0f);
    Frames(700);
    EXPECT_EQ(r->flyTimer, 0.0f);
    EXPECT_EQ(r->flyLaunches, 1);
}

TEST_F(LabTowerTest, BreakingOneOfAPairBreaksItsPartnerOnce)
{
    Areas(cR520::kRoom, {});
    cTowerObj* a = world.Place(cR520::kBm0041, 0);
    cTowerObj* b = world.Place(cR520::kBm0041, 1);
    world.Place(cR520::kBm0040, 4);
    Tower({});
    // Two frames with everything whole show that the link does not fire just because both pieces
    // of the pair are placed.
    Frames(2);
    EXPECT_EQ(IsProgressFlagSet(cR520::kPairA), 0);
    // Entry 1 is broken and entry 0 is checked, so the partner is reached from the second piece of
    // the pair as well as from the first.
    LabTowerServices::BreakPiece(b, -1);
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR520::kPairA), 1);
    EXPECT_EQ(LabTowerServices::AllPiecesBroken(a), 1) << "the partner broke";
    // The count is taken once the partner is down. Both pieces are now broken, and if the pair's
    // flag did not close the link, each further frame could break them again.
    const int breaks = gLabTowerLog.pieceBreaks;
    Frames(5);
    EXPECT_EQ(gLabTowerLog.pieceBreaks, breaks) << "once";
    EXPECT_EQ(IsProgressFlagSet(cR520::kPairB), 0) << "pair B untouched";
}

// Pair A's enemy set (14) is switched off when the pair breaks outside a
// battle, once; during a battle it stays as it was. Pair B's set (15) is
// never touched.
TEST_F(LabTowerTest, ABrokenPairSwitchesItsSetOffOnlyOutsideABattle)
{
    struct cCase {
        bool battle;
        int set14After;
    };
    for (const cCase c : {cCase{false, 0}, cCase{true, 1}}) {
        SCOPED_TRACE(c.battle ? "in a battle" : "outside a battle");
        // After the push_back there are at least two rows whatever the sample holds, so the first
        // can be numbered 14 and the second 15. They let the test tell pair A's set from pair B's.
        std::vector<EtbSetSpec> sets = SampleEtbSets();
        sets[0].number = 14;
        sets.push_back(sets[0]);
        sets[1].number = 15;
        RoomPackSpec spec;
        spec.room = cR520::kRoom;
        // The room pack is built here and not by Areas(), because an enemy set table has to be in
        // it beside the area data.
        spec.others = {RoomMember(cR520::kRoom, "sca", BuildSca({})), RoomMember(cR520::kRoom, "etb", BuildEtb(sets))};
        // The bytes go into the fixture's own pack member, since the context only gets a pointer
        // and a size. They have to stay unchanged until the table and areas are released at the
        // end of the pass.
        pack = BuildRoomPack(spec);
        cRoomContext context;
        context.roomId = cR520::kRoom;
        context.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
        SceneFlagStore::LoadRoom(context);
        gGameProgress.checkpoint.areaRoom = cR520::kRoom;
        GameFlags::SetBits(2, GameFlags::kInRoom);
        EnemySetTable::Load(cR520::kRoom, context.pack);
        // Both sets must start enabled, otherwise the 0 expected for set 14 outside a battle would
        // prove nothing.
        ASSERT_EQ(IsSetEnabled(14), 1);
        ASSERT_EQ(IsSetEnabled(15), 1);
        // The battle bit is up before the tower is made and stays up through the break. With it,
        // breaking entry 1 still sets kPairA but leaves set 14 at 1; without it set 14 goes to 0.
        if (c.battle)
            GameFlags::SetBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
        cTowerObj* b = world.Place(cR520::kBm0041, 1);
        world.Place(cR520::kBm0041, 0);
        Tower({});
        Frames(2);
        LabTowerServices::BreakPiece(b, -1);
        Frames(3);
        EXPECT_EQ(IsProgressFlagSet(cR520::kPairA), 1);
        EXPECT_EQ(IsSetEnabled(14), c.set14After);
        EXPECT_EQ(IsSetEnabled(15), 1) << "pair B's set untouched";
        // The passes share the global flags and tables, so each pass undoes what it set. kPairA
        // matters most: left set, it would keep the second pass's break from being handled at all.
        GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
        DropRoom();
        EnemySetTable::Release(cR520::kRoom);
        GameFlags::ClearBits(2, GameFlags::kInRoom);
        ClearProgressFlag(cR520::kPairA);
        SceneFlagStore::ReleaseAll();
    }
}

TEST_F(LabTowerTest, WorkerPostsApplyAtUpdateAndRetriesStopAtTwo)
{
    Areas(cR520::kRoom, {});
    struct cCase {
        int difficulty;
        int posts;
        int count;
    };
    // The rows show how difficulty limits the count. At 0 one post counts as 1, at 1 five posts
    // stop at 2, and at 2 three posts count nothing.
    for (const cCase c : {cCase{0, 1, 1}, cCase{1, 5, 2}, cCase{2, 3, 0}}) {
        SCOPED_TRACE(c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        Tower({});
        cR520::retryCount = 0;
        for (int i = 0; i < c.posts; ++i)
            cR520::CountRetry();
        // A post only queues, because it may come from a worker thread. The count changes when the
        // room's update applies the queue, which is the Frame that follows.
        EXPECT_EQ(cR520::retryCount, 0) << "posted, not applied";
        Frame();
        EXPECT_EQ(cR520::retryCount, c.count);
        DropRoom();
    }
    // Four workers at once.
    cTowerRegistry registry({{cR520::kGm0580, 0}, {cR520::kGm0580, 1}});
    ASSERT_TRUE(registry.started);
    gGameProgress.difficulty = 0;
    world.Place(cR520::kGm0580, 0);
    Tower({});
    cR520::retryCount = 0;
    std::vector<std::thread> workers;
    // Four threads post at once, and only worker 0 asks for gate 0. Each one posts a retry, so
    // four are queued and the limit of two has to hold when they are applied together.
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([w] {
            cR520::CountRetry();
            if (w == 0)
                cR520::OpenGate0();
            cR520::SetStairCollision(w & 1);
        });
    // All threads are joined before the frame, so each post is in the queue when the update
    // empties it.
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(IsProgressFlagSet(cR520::kGate0Open), 0);
    Frame();
    EXPECT_EQ(cR520::retryCount, 2);
    EXPECT_EQ(IsProgressFlagSet(cR520::kGate0Open), 1);
    EXPECT_EQ(IsProgressFlagSet(cR520::kGate1Open), 0);
    EXPECT_EQ(Param(RoomObjectParams::kCollision, 24, -1) != 0, true);
    EXPECT_EQ(cTowerRegistry::Suppressed(cR520::kGm0580, 0), 1) << "the open gate's placement";
    EXPECT_EQ(cTowerRegistry::Suppressed(cR520::kGm0580, 1), 0);
    // Outside room 0x520 a post does nothing, now or in the next tower.
    DropRoom();
    // Posted while no tower is live. If these were kept, the next tower's first frame would set
    // kGate1Open and raise the count to 1; both stay 0, so the posts were dropped when they were
    // made.
    cR520::OpenGate1();
    cR520::CountRetry();
    // Clears the progress flags of the four worker pass, gate 0 among them, before the next tower
    // is built.
    cGameProgress::Clear();
    Tower({});
    cR520::retryCount = 0;
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR520::kGate1Open), 0);
    EXPECT_EQ(cR520::retryCount, 0);
}

// The arena boss's room events: the live tower takes them (installed at
// its start, gone with it); a finisher side opens its gate at the next
// update, from the boss's worker as from any thread.
TEST_F(LabTowerTest, TheBossesRoomEventsOpenTheSidesGateAtTheNextUpdate)
{
    Areas(cR520::kRoom, {});
    cTowerRegistry registry({{cR520::kGm0580, 0}, {cR520::kGm0580, 1}});
    ASSERT_TRUE(registry.started);
    world.Place(cR520::kGm0580, 0);
    world.Place(cR520::kGm0580, 1);
    // The hook is empty until the tower starts. That makes the pointer checked after Tower() the
    // tower's own doing and not something left by another test.
    EXPECT_EQ(em00c0::roomEvent, nullptr);
    Tower({});
    ASSERT_EQ(em00c0::roomEvent, &cR520::TakeBossEvent);
    // The boss runs on a worker, so the hook is called from a second thread here. Only the side 1
    // event asks for a gate; the pieces event and the unknown number 99 must leave both gates
    // alone.
    std::thread worker([] {
        em00c0::roomEvent(em00c0::kRoomSide1);
        em00c0::roomEvent(em00c0::kRoomPiecesFirst);
        em00c0::roomEvent(99);
    });
    worker.join();
    EXPECT_EQ(IsProgressFlagSet(cR520::kGate1Open), 0) << "queued, not applied";
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR520::kGate1Open), 1);
    EXPECT_EQ(IsProgressFlagSet(cR520::kGate0Open), 0);
    em00c0::roomEvent(em00c0::kRoomSide0);
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR520::kGate0Open), 1);
    // The pointer has to be taken back with the room. A boss that outlived the tower would
    // otherwise go on calling into it.
    DropRoom();
    EXPECT_EQ(em00c0::roomEvent, nullptr) << "gone with the tower";
}

// The arena boss's phases as the room's tasks call them, in order: the
// entrance, the exit word, the rise, its end, the opening (on a stand-in
// the calls are counted; the real class's actions are em00c0's tests'),
// with the hold and fight words the tasks write.
TEST_F(LabTowerTest, TheBossTasksMakeTheFivePhaseCallsInOrder)
{
    Areas(cR520::kRoom, {});
    cTowerObj* boss = world.Place(cR520::kEm00c0, 1);
    cR520* r = Tower({});
    using Task = void (cR520::*)(int);
    const Task tasks[] = {&cR520::TaskPunchBegin, &cR520::TaskMissileBegin, &cR520::TaskMissileBattleBegin,
                          &cR520::TaskMissileBattleEnd, &cR520::TaskBossBattleBegin};
    int call = 0;
    for (const Task task : tasks) {
        ++call;
        SCOPED_TRACE(call);
        r->StartScript(task, 0, 0);
        // Far more frames than a task needs to reach its call, so the next task starts from a
        // settled state and calls do not overlap.
        Frames(400);
        const cLabBossWords* w = LabTowerWords::Find(boss);
        ASSERT_NE(w, nullptr);
        // The two checks work together. lastCall equal to the task's number fixes the order, and
        // calls equal to the same number shows that each task so far made exactly one: after the
        // third task both are 3.
        EXPECT_EQ(w->lastCall, call);
        EXPECT_EQ(w->calls, call) << "each task calls once";
        // The hold word is 0 after the third task and 1 again after the fifth, which also sets the
        // fight word. The room's tasks write these two beside the phase calls.
        if (call == 3) {
            EXPECT_EQ(w->hold, 0);
        }
        if (call == 5) {
            EXPECT_EQ(w->fight, 1);
            EXPECT_EQ(w->hold, 1);
        }
    }
}

// The room's tasks on the real boss (its demo packs and parts): the
// entrance (8), the circle once the exit is allowed and it has come round
// (9), the rise (10), its end (10 at step 4, ending in the hidden wait 7),
// the opening (11), then the hover (12).
TEST_F(LabTowerTest, TheRoomsTasksTakeTheRealBossThroughItsPhases)
{
    em00c0test::cEm00c0World bossWorld;
    ASSERT_TRUE(bossWorld.ready);
    ASSERT_TRUE(bossWorld.AddPack(demodata::Em00c0Pack(), "em00c0.dat"));
    ASSERT_TRUE(bossWorld.AddPartPacks());
    em00c0* boss = bossWorld.Boss(1);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(bossWorld.HangParts(*boss), 4);
    gPlayer = &player;
    // The position and the centre are set together, because the boss may be given either of them
    // when it looks for the player.
    player.Position() = player.centre = D3DXVECTOR4(40.0f, 400.0f, 0.0f, 1.0f);
    Areas(cR520::kRoom, {});
    // The real boss is put in under the id and entry the room's tasks search for, so they find it
    // just as they find the simple object in the counting test.
    world.placed[{cR520::kEm00c0, 1}] = boss;
    cR520* r = Tower({});
    namespace A = em00c0Actions;
    EXPECT_EQ(boss->action, A::kActHiddenWait);
    // Frames of the room and the boss until the boss is in the action (at
    // the step or past it, when given); the frames taken, or -1.
    const auto until = [&](int action, int step, int limit) {
        // Each round runs one frame of the room and then one step of the boss, so an order given
        // by a task is seen by the boss in the same round. The result counts from 0, which is why
        // the callers test for 0 or more and a timeout is -1.
        for (int f = 0; f < limit; ++f) {
            Frame();
            em00c0test::cEm00c0World::StepAll(*boss, 1);
            if (boss->action == action && (step < 0 || boss->step >= step))
                return f;
        }
        return -1;
    };
    r->StartScript(&cR520::TaskPunchBegin, 0, 0);
    EXPECT_GE(until(A::kActEntrance, -1, 10), 0);
    r->StartScript(&cR520::TaskMissileBegin, 0, 0);
    EXPECT_GE(until(A::kActCircle, -1, 4000), 0) << "round to the exit once it is allowed";
    r->StartScript(&cR520::TaskMissileBattleBegin, 0, 0);
    EXPECT_GE(until(A::kActRise, -1, 10), 0);
    r->StartScript(&cR520::TaskMissileBattleEnd, 0, 0);
    // The boss is already in the rise here, so the action alone would match at once. Asking for
    // step 4 is what shows that the end task moved it on.
    EXPECT_GE(until(A::kActRise, 4, 400), 0) << "the rise's end";
    EXPECT_GE(until(A::kActHiddenWait, -1, 2000), 0) << "it ends hidden";
    r->StartScript(&cR520::TaskBossBattleBegin, 0, 0);
    EXPECT_GE(until(A::kActOpening, -1, 10), 0);
    EXPECT_GE(until(A::kActHover, -1, 400), 0);
    EXPECT_EQ(boss->mainPhase, 1);
    // The room, the placement entry and the global player are all let go before the local
    // bossWorld, which owns the boss, leaves scope.
    DropRoom();
    world.placed.clear();
    gPlayer = nullptr;
}

TEST_F(LabTowerTest, BelowTwoHundredTheFallOnlyLaunchesAndWaits)
{
    Areas(cR520::kRoom, {{45, 0.0f}});
    At(0.0f);
    player.hp = 150;
    // Seeds for both sides of the 80 in 100 roll.
    std::uint32_t seeds[2] = {0, 0};
    bool found[2] = {false, false};
    // Finds one seed for each side of the roll: a first draw of 0 to 79 is side 0 and 80 to 99 is
    // side 1. The loop ends as soon as both are known.
    for (std::uint32_t i = 1; i < 5000 && !(found[0] && found[1]); ++i) {
        const std::uint32_t s = i * 0x9E3779B9u;
        cRandom probe;
        probe.SetSeed(s);
        const int side = probe.RangeInt(0, 99) < 80 ? 0 : 1;
        if (!found[side]) {
            seeds[side] = s;
            found[side] = true;
        }
    }
    ASSERT_TRUE(found[0] && found[1]);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        // Empties the record of creations so that the counts belong to this pass alone.
        world.made.clear();
        At(0.0f);
        cR520* r = Tower({cR520::kOverTechnologyIn});
        gRandom.SetSeed(seeds[side]);
        Frame();
        ASSERT_TRUE(ScriptControl()) << "TaskFall took control";
        Frames(2);
        // Side 0 launches a gm0545 and side 1 an em0020, and the other one must not appear. The
        // seed picked above decides which, through the same RangeInt draw.
        EXPECT_EQ(Made(cR520::kGm0545), side == 0 ? 1 : 0);
        EXPECT_EQ(Made(cR520::kEm0020), side == 1 ? 1 : 0);
        EXPECT_TRUE(player.warps.empty()) << "the player stays";
        // The player leaves area 45 while the task waits, so the link cannot start a second fall
        // when control returns.
        At(100.0f);
        // With the 1 and 2 frames above this makes 300, and control is still held. Three more
        // frames take it past the end of the wait.
        Frames(297);
        EXPECT_TRUE(ScriptControl()) << "still waiting its 300 frames";
        Frames(3);
        EXPECT_FALSE(ScriptControl());
        // The sum over both counters is 1, so a pass launches once and does not fall through to
        // the other kind.
        EXPECT_EQ(r->fallLaunches[0] + r->fallLaunches[1], 1);
        DropRoom();
        // Starts the script system afresh, so the second pass does not depend on any task state
        // the first one left behind.
        Pool::Reset();
        ASSERT_EQ(Pool::Init(), 1);
    }
}

TEST_F(LabTowerTest, HelpMessageFifteenOnlyAfterTwoFailures)
{
    Areas(cR520::kRoom, {});
    for (const int retries : {1, 2}) {
        SCOPED_TRACE(retries);
        HelpPanel::State() = cHelpPanelState{};
        cR520* r = Tower({cR520::k4stBossBattleBegin});
        // Written after the tower exists, like the other tests that set this static count. One
        // failure leaves the panel untouched and two show it once; the flag at the end is set in
        // both cases.
        cR520::retryCount = retries;
        r->StartScript(&cR520::TaskEscapeBegin, 0, 0xC0000000u);
        Frames(200);
        EXPECT_EQ(HelpPanel::State().shows, retries > 1 ? 1 : 0);
        EXPECT_EQ(IsProgressFlagSet(cR520::k4stBossReadEnd), 1);
        DropRoom();
    }
}

TEST_F(LabTowerTest, TheFourthBossIsAimedFromFrame70To299AndThePlayerMovedAt100)
{
    Areas(cR520::kRoom, {});
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "with the boss" : "without the boss");
        cTowerObj* boss = present ? world.Place(cR520::kEm00e0, 50) : nullptr;
        cR520* r = Tower({});
        cCamera& camera = CameraManager::MainCamera();
        // The aim record and the word 6 bit are shared state, and the loop detects changes in
        // them. Both are cleared so that the second pass does not begin with the first pass's
        // results.
        camera.objectAim = cCamera::cObjectAim{};
        GameFlags::ClearBits(6, 0x4000000u);
        r->StartScriptTask(&cR520::Task4stBossBattleBegin, 0);
        // The frames (counted from the start) that aimed, and that moved the
        // player (the task raises word 6's bit with the move).
        int firstAim = -1, lastAim = -1, aims = 0, moved = -1;
        for (int k = 0; k < 320; ++k) {
            // The request counter is compared across a single frame, so a frame counts as aimed
            // only if the task asked again in it. An aim that merely stayed in force would not
            // raise the total.
            const std::uint32_t before = camera.objectAim.requests;
            Frame();
            if (camera.objectAim.requests != before) {
                firstAim = firstAim < 0 ? k : firstAim;
                lastAim = k;
                ++aims;
            }
            if (moved < 0 && GameFlags::Test(6, 0x4000000u))
                moved = k;
        }
        ASSERT_GE(moved, 0);
        if (present) {
            EXPECT_EQ(aims, 230) << "frames 70 to 299";
            // Loop frames may be shifted against the task's own count, so the checks use
            // distances. From 70 to 299 is 229 apart and 230 frames, and the move at 100 comes 30
            // after the first aim.
            EXPECT_EQ(lastAim - firstAim, 229);
            EXPECT_EQ(moved - firstAim, 30) << "the player moved at frame 100";
            EXPECT_EQ(camera.objectAim.serial, boss->serial);
            EXPECT_FLOAT_EQ(camera.objectAim.offset.y, 1039.0f);
            EXPECT_FLOAT_EQ(camera.objectAim.offset.z, 61.16f);
            // The angle is 50 degrees in radians.
            EXPECT_FLOAT_EQ(camera.objectAim.angle, 0.87266463f);
        } else {
            // The boss is looked up but may be missing. The task then leaves the camera alone and
            // still moves the player and sets its flag, both of which are checked in either pass.
            EXPECT_EQ(aims, 0) << "no aim while the boss is absent";
        }
        EXPECT_EQ(IsProgressFlagSet(cR520::k4stBossBattleBegin), 1);
        DropRoom();
        world.made.clear();
        cGameProgress::Clear();
    }
}

TEST_F(LabTowerTest, Labo2EndSetsItsFlagsAndTheFixupAddsGearReadEnd)
{
    Areas(cR520::kRoom, {});
    cR520* r = Tower({cR520::kLabo2Begin});
    // The layer is hidden beforehand so that the -1 read later shows the end task clearing it.
    LabTowerServices::ForceHide(cR520::kLabRoom, 10);
    r->StartScript(&cR520::TaskLabo2End, 0, 0);
    Frames(5);
    EXPECT_EQ(IsProgressFlagSet(cR520::kLabo2End), 1);
    EXPECT_EQ(IsProgressFlagSet(cR520::k2stBossReadBegin), 1);
    EXPECT_EQ(LabTowerServices::ForcedLayer(cR520::kLabRoom, 10), -1) << "the battle's hidden layers cleared";
    EXPECT_FALSE(ScriptControl());
    // The fixup derives one flag from another: with kGearExec set it adds kGearReadEnd, so a phase
    // started past the gear does not wait for a read that already took place.
    SetProgressFlag(cR520::kGearExec);
    cR520::OnPhaseStartFixup();
    EXPECT_EQ(IsProgressFlagSet(cR520::kGearReadEnd), 1);
}

TEST_F(LabTowerTest, Labo2EndSavesAfterThePhaseTheOtherBattleEndsBefore)
{
    Areas(cR520::kRoom, {});
    const Bytes points = fixtures::BuildRestartPoints({{2, cR520::kRoom}, {4, cR520::kRoom}, {18, cR520::kRoom}});
    ASSERT_EQ(RestartPoints::Attach(cR520::kRoom, points.data(), points.size()), 1);
    struct cCase {
        void (cR520::*task)(int);
        int phase;
        int restoredPhase;
    };
    // All three tasks raise the phase by one, but they save at different moments. The first two
    // save before the step, so phase 0 comes back as 0 and 1 as 1; the third saves after it, so 2
    // comes back as 3.
    const cCase cases[] = {{&cR520::TaskStairBattleEnd, 0, 0}, {&cR520::TaskLabo1End, 1, 1}, {&cR520::TaskLabo2End, 2, 3}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.phase);
        cGameProgress::Clear();
        cR520* r = Tower({});
        // Set after the tower is made, so the phase counted from is the row's and not one the
        // start could have written.
        gGameProgress.checkpoint.roomPhase = c.phase;
        r->StartScript(c.task, 0, 0);
        Frames(5);
        EXPECT_EQ(gGameProgress.checkpoint.roomPhase, c.phase + 1) << "the phase advanced";
        DropRoom();
        // The saved value cannot be seen in play, where the phase has already moved on. Restoring
        // the continue record is what brings it out.
        RequestContinueRestore();
        ProcessCheckpointRequest();
        EXPECT_EQ(gGameProgress.checkpoint.roomPhase, c.restoredPhase) << "the phase the save holds";
    }
    // Lets go of the attached points before the local bytes they were read from leave scope.
    RestartPoints::Reset();
}

TEST_F(LabTowerTest, TheCameraZoneHoldsOnlyWhileFlag2738IsSet)
{
    Areas(cR520::kRoom, {{52, 0.0f}});
    Tower({});
    struct cCase {
        bool flag;
        float x;
        int answer;
    };
    // The row with the flag clear must come first, since nothing clears it between rows. Clear,
    // the answer is 1 even at x 100; set, it depends on area 52: 1 at x 0 and 0 at x 100.
    for (const cCase c : {cCase{false, 100.0f, 1}, cCase{true, 0.0f, 1}, cCase{true, 100.0f, 0}}) {
        if (c.flag)
            SetProgressFlag(cR520::kCameraArea52);
        SceneFlagStore::UpdateAt(D3DXVECTOR3(c.x, 0, 0));
        EXPECT_EQ(cR520::TestCameraZone(), c.answer) << c.flag << " at " << c.x;
    }
}

TEST_F(LabTowerTest, TheDriftMovesThePlayerOnlyBetweenItsSignals)
{
    Areas(cR520::kRoom, {});
    Tower({});
    At(0.0f);
    const EventHookContext none{nullptr};
    cR520::OnDriftStart(none);
    // The start hook alone must not move the player. Only the signal opens the drift, so this
    // frame leaves y at 0.
    cR520::OnDriftFrame(none);
    EXPECT_FLOAT_EQ(player.Position().y, 0.0f) << "no drift before signal 0";
    cR520::OnDriftSignal(0, 0.0f, 0);
    // The step per frame is scaled by the global time scale, so it is read here and the expected
    // values hold at whatever speed is in force. At a scale of 1 one frame moves the player by
    // 0.055, -0.3 and 0.12.
    const float s = GlobalTimeScaleHandles[1].GetScale();
    cR520::OnDriftFrame(none);
    EXPECT_FLOAT_EQ(player.Position().y, -0.3f * s);
    EXPECT_FLOAT_EQ(player.Position().x, 0.055f * s);
    EXPECT_FLOAT_EQ(player.Position().z, 0.12f * s);
    cR520::OnDriftSignal(0, 0.0f, 5);
    // A further drift frame would take y to twice the step, -0.6 at a scale of 1. It is still at
    // one step, so the signal stopped the movement.
    cR520::OnDriftFrame(none);
    EXPECT_FLOAT_EQ(player.Position().y, -0.3f * s) << "signal 5 stops it";
}

// The drift and glow hooks set the object's rotation matrix and its inverse
// back to identity (the drift keeps the angles); the restart hook gives the player the
// point's rotation.
TEST_F(LabTowerTest, TheHooksResetTheRotationMatrixAndItsInverse)
{
    Areas(cR520::kRoom, {});
    Tower({});
    cTowerObj* boss = world.Place(cR520::kEm00e0, 50);
    D3DXMATRIX turned;
    D3DXMatrixRotationY(&turned, 1.0f);
    const EventHookContext none{nullptr};
    struct cCase {
        const char* name;
        cGameObj* object;
        void (*hook)(EventHookContext);
        float yawAfter; // the glow's SetPosRot zeroes the angles
    };
    const cCase cases[] = {{"drift", &player, cR520::OnDriftStart, 0.5f}, {"glow", boss, cR520::OnEnterGlowStart, 0.0f}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.object->SetRotationMatrix(turned);
        // The inverse is stored separately and does not follow the matrix by itself. Rebuilding it
        // makes both start out turned, so a hook that reset only one of them would be caught.
        c.object->RebuildInverseRotation();
        // Set independently of the matrix, to tell a hook that resets only the matrices from one
        // that also writes the angles.
        c.object->Angles().y = 0.5f;
        c.hook(none);
        for (const D3DXMATRIX* m : {&c.object->RotationMatrix(), &c.object->InverseRotationMatrix()}) {
            // For a turn about y these are entries that change: at 1 radian _11 would be about
            // 0.54 and _13 and _31 about 0.84 in size with opposite signs. _22 is 1 either way and
            // would show nothing.
            EXPECT_FLOAT_EQ(m->_11, 1.0f);
            EXPECT_FLOAT_EQ(m->_13, 0.0f);
            EXPECT_FLOAT_EQ(m->_31, 0.0f);
        }
        EXPECT_FLOAT_EQ(c.object->Angles().y, c.yawAfter);
    }
    const int current = SceneManager::GetCurrentRoom();
    RestartPointSpec point;
    point.number = 13;
    point.room = current;
    point.rotation[1] = 1.0f;
    // The point is attached under the room that counts as current, since the hook is given no room
    // and has to look there.
    AttachPoints(current, {point});
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    player.SetRotationMatrix(identity);
    player.RebuildInverseRotation();
    cR520::OnSignalPlaceAtRestart(0, 0.0f, 0);
    EXPECT_NEAR(player.RotationMatrix()._13, turned._13, 1e-5f);
    // The inverse of a pure rotation is its transpose, so the value found at _13 in the matrix
    // must appear at _31 in the inverse.
    EXPECT_NEAR(player.InverseRotationMatrix()._31, turned._13, 1e-5f);
    RestartPoints::Reset();
}

// The glow event's start kills the fourth boss's effect handle (its
// persistent instances spared).
TEST_F(LabTowerTest, TheGlowStartKillsTheBossesEffectHandle)
{
    static constexpr std::uint32_t kOwner = 0x200e0;
    esp_test::cEffectSystem effects;
    ASSERT_TRUE(effects.Ready());
    fixtures::Ef2Spec spec;
    fixtures::Ef2Entry persistent = esp_test::Emitting(0, 1, 1, 0);
    // The two emitters are equal except for this word, so it alone decides which of them survives
    // the kill.
    esp_test::Param32(persistent, 0x000, 0x8000);
    spec.effects1 = {esp_test::Effect(0, {esp_test::Emitting(0, 1, 1, 0), persistent})};
    effects.Register(kOwner, "em00e0", spec);
    // The hook below is a plain function in a local class and cannot see the test's automatic
    // variables, so the enemy is passed to it through a static pointer.
    static cEnemyObj* boss = nullptr;
    cEnemyObj enemy;
    boss = &enemy;
    struct cFind {
        static cObj* Find(std::uint32_t id, int entry, int room)
        {
            // Only the fourth boss's placement is answered with the enemy object; each other
            // lookup goes on to the usual table.
            return id == cR520::kEm00e0 && entry == 50 ? boss : cTowerWorld::Find(id, entry, room);
        }
    };
    // Static because SetHooks is given its address and the hooks stay in use after the statement.
    static constexpr OpeningRooms::cHooks kHooks = {cFind::Find, cTowerWorld::Create, nullptr, nullptr, nullptr};
    OpeningRooms::SetHooks(&kHooks);
    Areas(cR520::kRoom, {});
    Tower({});
    ASSERT_EQ(EspManager::CallEffectOnHandle(&enemy.effect, kOwner, 0, nullptr, nullptr, 0, nullptr, 0), 1);
    // Gives the effect time to emit. The handle then holds two instances, one of each emitter, and
    // the drop to one after the hook is the ordinary one being killed.
    for (int i = 0; i < 3; ++i)
        esp_test::cEffectSystem::Frame();
    ASSERT_EQ(enemy.effect.Count(), 2);
    cR520::OnEnterGlowStart(EventHookContext{nullptr});
    EXPECT_EQ(enemy.effect.Count(), 1) << "the persistent one spared";
    // The room is dropped while the hook can still find the enemy, then the effects go, and only
    // then are the usual hooks put back and the pointer cleared.
    DropRoom();
    EspManager::KillAll();
    esp_test::cEffectSystem::Frame();
    OpeningRooms::SetHooks(&cTowerWorld::kHooks);
    boss = nullptr;
}

// The background set's push (its surface override, handed to the player
// every frame) is cleared wherever the tower resets the set.
TEST_F(LabTowerTest, EveryResetOfTheBackgroundSetAlsoClearsItsPush)
{
    Areas(cR520::kRoom, {});
    // Static so that the lambda below can count without capturing anything.
    static int handed;
    cColliderPlayerHooks hooks;
    hooks.exists = [] { return true; };
    hooks.setSurface = [](float, float) { ++handed; };
    cColliderSet::SetPlayerHooks(hooks);
    using Step = void (*)(LabTowerTest&, cR520*);
    // The ways in which the tower resets the set: by its release, by the link into the
    // over-technology part, and by the task at the end of the third boss.
    const std::pair<const char*, Step> steps[] = {
        {"release", [](LabTowerTest& t, cR520*) { t.DropRoom(); }},
        {"over-technology link", [](LabTowerTest&, cR520* r) { r->OverTechnologyIn(); }},
        {"third boss end", [](LabTowerTest& t, cR520* r) {
             r->StartScript(&cR520::Task3stBossBattleEnd, 0, 0x80000000u);
             t.Frames(2);
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        cR520* r = Tower({});
        cColliderSet::SetSurface(0.7f, 0.2f);
        handed = 0;
        cColliderSet::Update();
        // Proves that the push really reaches the player before the step. Without it the 0
        // afterwards could just mean that the hook was never in use.
        ASSERT_EQ(handed, 1);
        step(*this, r);
        handed = 0;
        cColliderSet::Update();
        EXPECT_EQ(handed, 0) << "the push is off";
        // In the release row the room has already gone, so here the call finds nothing to do.
        DropRoom();
        cGameProgress::Clear();
    }
    // The hooks are global and their lambdas belong to this test, so empty ones are put back for
    // the tests that follow.
    cColliderSet::SetPlayerHooks({});
}

TEST_F(LabTowerTest, TheStatueSelectsBothMusicSituations)
{
    BgmSelector::Reset();
    Areas(cR520::kRoom, {});
    cR520* r = Tower({cR520::k3stBossBattleEnd});
    r->StartScript(&cR520::TaskSeenStatue, 0, 0);
    Frames(3);
    EXPECT_EQ(BgmSelector::Day(), (BgmPair{0, 99}));
    EXPECT_EQ(BgmSelector::Night(), (BgmPair{0, 99})) << "the selector's second pair";
    EXPECT_EQ(IsProgressFlagSet(cR520::kSeenStatue), 1);
    BgmSelector::Reset();
}

// The room's damage volumes are made with it and never enter the hit
// lists, whatever the tower does.
TEST_F(LabTowerTest, TheDamageVolumesNeverEnterTheHitLists)
{
    Areas(cR520::kRoom, {{4, 0.0f}});
    At(0.0f);
    // Counts what is already listed, so the final comparison does not assume an empty list.
    const int before = DmgWkList::Count();
    cR520* r = Tower({cR520::kR52aRelease});
    Frames(30);
    r->StartScript(&cR520::TaskStairBattleEnd, 0, 0);
    Frames(5);
    for (const cDmgWk& v : r->damageVolumes)
        EXPECT_EQ(v.listed, 0);
    EXPECT_EQ(DmgWkList::Count(), before);
    // Pins the number of volumes the room declares, so that a change to the array has to be made
    // here as well.
    EXPECT_EQ(sizeof(r->damageVolumes) / sizeof(r->damageVolumes[0]), 17u);
}

// ---- room 0x530

TEST_F(LabTowerTest, TheLightSetSwitchesFilterTwoAndEffectsSixAndFive)
{
    Areas(cR530::kRoom, {});
    SetProgressFlag(cR530::kStartEventBegin);
    Make(cR530::kRoom, "cR530");
    const int here = -1;
    // Switches on first and then off, so both directions are seen. Effect 5 is the opposite of
    // effect 6: with 1 the values are filter 1, effect 6 at 1 and effect 5 at 0, and with 0 all
    // three turn round.
    for (const int on : {1, 0}) {
        cR530::SetLightSet(on);
        EXPECT_EQ(Param(RoomObjectParams::kFilter, 2, here), on);
        EXPECT_EQ(Param(RoomObjectParams::kEffect, 6, here), on);
        EXPECT_EQ(Param(RoomObjectParams::kEffect, 5, here), 1 - on);
    }
}

// The end events hold the boss's placement; event 0x16 also sets 2832.
TEST_F(LabTowerTest, TheEndEventsHoldTheBossPlacement)
{
    cTowerRegistry registry({{cR530::kEm0500, 0}}, cR530::kRoom);
    ObjSetHold(cR530::kEm0500, 0, 0, cR530::kRoom);
    // The placement must be free beforehand, or the hold found after the event would say nothing
    // about the event. The same release is made again before the second one.
    ASSERT_FALSE(cTowerRegistry::Held(cR530::kEm0500, 0));
    cR530::PrepareEndEvent(EventHookContext{});
    EXPECT_TRUE(cTowerRegistry::Held(cR530::kEm0500, 0));
    ObjSetHold(cR530::kEm0500, 0, 0, cR530::kRoom);
    ClearProgressFlag(cR530::kEndEvent00End);
    cR530::PrepareEvent16(EventHookContext{});
    EXPECT_TRUE(cTowerRegistry::Held(cR530::kEm0500, 0));
    EXPECT_EQ(IsProgressFlagSet(cR530::kEndEvent00End), 1);
}

// Room 0x530's ID data (1, 49): without the layout cache nothing is held
// and nothing waited for; with it the load takes one reference, however
// often it runs, and the release gives it back once.
TEST_F(LabTowerTest, TheEm0500RoomHoldsItsIdDataOnceUntilTheRelease)
{
    Areas(cR530::kRoom, {});
    SetProgressFlag(cR530::kStartEventBegin);
    cRoom* r = Make(cR530::kRoom, "cR530");
    ASSERT_NE(r, nullptr);
    // Make() has already loaded the room once. This second load happens with no layout cache
    // started, and it must neither record a hold nor leave the room unready.
    r->BeginLoad();
    EXPECT_TRUE(gLabTowerLog.idHeld.empty());
    EXPECT_EQ(r->IsReady(), 1);

    Hw::cHeapSystem layoutHeap;
    ASSERT_EQ(layoutHeap.Create(1 << 20), 1);
    ASSERT_EQ(IdDataManager::Startup(&layoutHeap), 1);
    fixtures::IddSpec spec;
    spec.scenes = {{1, {}, {}}};
    const fixtures::Bytes layout = fixtures::WriteIdd(spec).bytes;
    // Registering the data leaves the test with a reference of its own, which is one of the two
    // counted further down.
    ASSERT_EQ(IdDataManager::RegisterData(cR530::kIdKind, cR530::kIdNumber, layout.data(), layout.size()), 1);
    // Loaded twice on purpose. A load that took a reference each time would bring the count to 3.
    r->BeginLoad();
    r->BeginLoad();
    const IdDataEntry* entry = IdDataManager::Get(cR530::kIdKind, cR530::kIdNumber);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->refCount, 2) << "the test's and the room's one";
    EXPECT_EQ(r->IsReady(), 1);
    // The second release finds nothing held by the room. If it were counted, it would take away
    // the test's own reference and the count would read 0.
    LabTowerServices::RoomIdDataRelease(cR530::kIdKind, cR530::kIdNumber);
    LabTowerServices::RoomIdDataRelease(cR530::kIdKind, cR530::kIdNumber);
    EXPECT_EQ(entry->refCount, 1) << "given back once";
    // Undone in reverse: the test's reference, then the manager, then the heap the manager was
    // started on.
    IdDataManager::Release(cR530::kIdKind, cR530::kIdNumber);
    IdDataManager::Shutdown();
    layoutHeap.Destroy();
}

TEST_F(LabTowerTest, ASkippedEndEventStillSetsEveryChainFlag)
{
    Areas(cR530::kRoom, {});
    for (const int skipped : {0, 1}) {
        SCOPED_TRACE(skipped);
        EventPlayer::Instance().EndSkipChain();
        // The skipped pass needs both the running skip counter and the last event marked as
        // skipped. Both live in the single event player, so the pass before is ended first.
        if (skipped != 0)
            EventPlayer::Instance().StartCounter();
        EventPlayer::Instance().SetLastSkipped(skipped);
        // The flag numbers follow one another, so the loop marks each stage up to and including
        // kRougeEventEnd as done. With the boss defeated, only the end chain is left to run.
        for (int f = cR530::kMissionStart; f <= cR530::kRougeEventEnd; ++f)
            SetProgressFlag(f);
        em0500::Battle().summonState = 9; // the summon watcher leaves the flags
        cTowerObj* boss = world.Place(cR530::kEm0500, 0);
        boss->defeated = 1;
        // Capturing starts before the room is made, because the chain's trace lines are what tells
        // played events from passed over ones.
        Hw::cDebugCapture capture;
        Make(cR530::kRoom, "cR530");
        Frames(4);
        for (int f : {2825, 2826, 2830, 2831, 2832, 2833, 2834, 2835, 2836})
            EXPECT_EQ(IsProgressFlagSet(f), 1) << f;
        EXPECT_TRUE(capture.Contains("end event 0xef"));
        // The first end event appears in both passes. Those after it are traced only when nothing
        // was skipped, while the flags above are set either way, so a skip never leaves progress
        // half done.
        for (const char* later : {"0x80", "0x81", "0x82", "0xe5", "0x16"})
            EXPECT_EQ(capture.Contains(std::string("end event ") + later), skipped == 0) << later;
        EXPECT_EQ(gCourseServiceLog.chapterEnds, 1);
        DropRoom();
        // The chain's flags and the chapter count are global. Without these resets the second pass
        // would start with its flags already set and count two chapter ends.
        cGameProgress::Clear();
        gCourseServiceLog = cCourseServiceLog();
    }
}

TEST_F(LabTowerTest, AStageChangeSavesARestartPointWithTheBattleBeginClear)
{
    Areas(cR530::kRoom, {});
    const Bytes points = fixtures::BuildRestartPoints({{1, cR530::kRoom}});
    ASSERT_EQ(RestartPoints::Attach(cR530::kRoom, points.data(), points.size()), 1);
    SetProgressFlag(cR530::kStartEventBegin);
    Make(cR530::kRoom, "cR530");
    SetProgressFlag(cR530::kBattleBegin);
    // The battle runs at stage 0 here, which is the state before the first change, so no save is
    // expected from it.
    Frame();
    EXPECT_EQ(cR530::stageSaves, 0) << "stage 0 saves nothing";
    // The room compares the battle's stage with the one it last saw. Going to 2 writes that number
    // to the checkpoint word and saves once; the frames after it see the same stage and do
    // nothing.
    em0500::Battle().stage = 2;
    Frame();
    EXPECT_EQ(cR530::stageSaves, 1);
    EXPECT_EQ(BossCheckpoint::Word(), 2u);
    EXPECT_EQ(IsProgressFlagSet(cR530::kStageSaved), 1);
    EXPECT_EQ(IsProgressFlagSet(cR530::kBattleBegin), 1) << "set again after the save";
    Frames(3);
    EXPECT_EQ(cR530::stageSaves, 1) << "only on a change";
    // The continue puts back the record of the save: the battle to run again.
    DropRoom();
    RequestContinueRestore();
    ProcessCheckpointRequest();
    // The battle flag is lowered only for the moment of the save. Play goes on with it set, but
    // the record has it clear, so the battle starts again after a continue, while kStageSaved in
    // the same record tells the room to go on from the saved stage.
    EXPECT_EQ(IsProgressFlagSet(cR530::kBattleBegin), 0);
    EXPECT_EQ(IsProgressFlagSet(cR530::kStageSaved), 1);
    RestartPoints::Reset();
}

TEST_F(LabTowerTest, TheBattleStartsAtThePositionTablesFirstEntry)
{
    Areas(cR530::kRoom, {});
    // The single entry carries the number 7, so the room has to take it for being first and not
    // for its number.
    const Bytes spots = fixtures::PosFile({{7, {12.0f, 3.0f, -4.0f}, {0.0f, 1.5f, 0.0f}, 0, "start"}});
    ASSERT_TRUE(gPosJumpTable.Set(spots.data(), spots.size()));
    // Marks the opening through kStartEventEnd as done, so that the start of the battle is the
    // next thing the room does.
    for (int f = cR530::kMissionStart; f <= cR530::kStartEventEnd; ++f)
        SetProgressFlag(f);
    cTowerObj* boss = world.Place(cR530::kEm0500, 0);
    Make(cR530::kRoom, "cR530");
    Frames(2);
    ASSERT_EQ(player.warps.size(), 1u);
    EXPECT_FLOAT_EQ(player.warps[0].position.x, 12.0f);
    EXPECT_FLOAT_EQ(player.warps[0].angles.y, 1.5f);
    EXPECT_FLOAT_EQ(boss->Position().z, -4.0f) << "the boss on the same point";
    EXPECT_EQ(em0500::Battle().disabled, 0);
    EXPECT_EQ(IsProgressFlagSet(cR530::kBattleBegin), 1);
    // The table was set from local bytes, so it is emptied before they leave scope.
    gPosJumpTable.Clear();
}

// The boss's arena effects switch (its event C and second struggle) is
// the room's light set.
TEST_F(LabTowerTest, TheBattleHandsTheBossItsArenaEffects)
{
    Areas(cR530::kRoom, {});
    for (int f = cR530::kMissionStart; f <= cR530::kStartEventEnd; ++f)
        SetProgressFlag(f);
    world.Place(cR530::kEm0500, 0);
    // The battle state is global and could still carry a pointer from another test. Emptied first,
    // it can only be filled by this room.
    em0500::Battle().arenaEffects = nullptr;
    Make(cR530::kRoom, "cR530");
    Frames(2);
    ASSERT_NE(em0500::Battle().arenaEffects, nullptr);
    const int here = -1;
    for (const int on : {1, 0}) {
        // Goes through the boss's side of the pointer, and the same three parameters change as
        // when the room's light set is called directly.
        em0500::Battle().R530SetArenaEffects(on);
        EXPECT_EQ(Param(RoomObjectParams::kFilter, 2, here), on);
        EXPECT_EQ(Param(RoomObjectParams::kEffect, 6, here), on);
        EXPECT_EQ(Param(RoomObjectParams::kEffect, 5, here), 1 - on);
    }
    em0500::Battle().arenaEffects = nullptr;
}

TEST_F(LabTowerTest, WithASavedStageTheSummonFlagsFollowIt)
{
    Areas(cR530::kRoom, {});
    struct cCase {
        std::uint32_t saved;
        int first;
        int second;
    };
    // Saved stages 1 to 3 mean the first summon is over, and 4 to 6 mean both are; the rows take
    // the ends of each range. The values 7 and 0xffffffff lie outside it and set neither flag.
    for (const cCase c : {cCase{1, 1, 0}, cCase{3, 1, 0}, cCase{4, 1, 1}, cCase{6, 1, 1}, cCase{7, 0, 0},
                          cCase{0xffffffffu, 0, 0}}) {
        SCOPED_TRACE(c.saved);
        cGameProgress::Clear();
        LabTowerWords::Clear();
        for (int f = cR530::kMissionStart; f <= cR530::kStartEventEnd; ++f)
            SetProgressFlag(f);
        SetProgressFlag(cR530::kBeginEventCheck);
        SetProgressFlag(cR530::kStageSaved);
        // Written after the clears and before the room is made, because the room takes its stage
        // from this word when it starts with kStageSaved set.
        BossCheckpoint::Word() = c.saved;
        Make(cR530::kRoom, "cR530");
        em0500::Battle().summonState = 9; // the watcher leaves other values
        Frames(3);
        EXPECT_EQ(IsProgressFlagSet(cR530::kSummon0End), c.first);
        EXPECT_EQ(IsProgressFlagSet(cR530::kSummon1End), c.second);
        // The stage may be used to pick what runs next, so a word out of range must not reach it
        // unchanged: 7 has to end up as 6 or less.
        EXPECT_LE(em0500::Battle().stage, 6u) << "a bad saved word restarts at the first stage";
        DropRoom();
    }
}

// ---- room 0x520 on its own gimmicks

// Room r520's gimmicks of their own classes for the room's calls: the model
// services and the object manager, the pieces' packs in the file registry
// (fixtures/motion/Gm05PackWriter.h); the objects made through the class
// table with their own pack and gone with the holder.
struct cTowerPieces {
    model_test::cModelEnvironment env;
    // This vector owns the pack bytes. The file registry and the objects are only given pointers
    // into it, so it must not change or go while they are in use.
    std::vector<std::pair<std::uint32_t, Bytes>> packs = fixtures::Gm05Packs();
    std::vector<cObj*> made;
    // Set only when this holder created the file registry. The destructor takes the registry down
    // in that case alone and leaves one that was already there.
    bool ownsRegistry = false;
    bool ready = false;

    // The creation hook is a static function without a context argument, so it finds the holder
    // through this pointer. One holder at a time is therefore the rule.
    static inline cTowerPieces* current = nullptr;

    cTowerPieces()
    {
        InstallGimmickClassMakes();
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        ready = env.ready;
        for (auto& [id, bytes] : packs) {
            char name[16];
            // The file name comes from the low half of the id: 0x0530 gives gm0530.dat.
            std::snprintf(name, sizeof name, "gm%04x.dat", static_cast<unsigned>(id & 0xffffu));
            ready = ready && FileRegistry::Add(bytes.data(), static_cast<std::uint32_t>(bytes.size()), name) == 1;
        }
        current = this;
    }
    // The pointer is cleared first, so a creation asked for during the teardown falls back to the
    // rig. The objects go newest first, and the packs are taken out of the registry only after the
    // objects that use them.
    ~cTowerPieces()
    {
        current = nullptr;
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            (*it)->Retire();
            (*it)->Destroy(true);
        }
        // Drops commands still queued for the objects just destroyed, so that no later frame hands
        // them out.
        ObjCommandQueue::Clear();
        for (auto& [id, bytes] : packs)
            FileRegistry::Remove(bytes.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
    }
    cTowerPieces(const cTowerPieces&) = delete;
    cTowerPieces& operator=(const cTowerPieces&) = delete;

    // Makes an object through the class table and gives it its id, build context, pack and spawn
    // data before Init, which may read them. If Init refuses, the object is destroyed here and not
    // recorded, so `made` holds only objects the destructor has to clear up. With init false that
    // step is left to the caller.
    cGameObj* Make(std::uint32_t id, const ObjSpawnInfo* spawn = nullptr, bool init = true)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        for (auto& [packId, bytes] : packs)
            if (packId == id)
                o->ownPack.Set(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        if (spawn != nullptr)
            spawn->ApplyTo(*o);
        if (init && o->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        made.push_back(o);
        return static_cast<cGameObj*>(o);
    }
    // The manager without its Init, on storeys of the storey's pack.
    gm0516* Tower(int storeys)
    {
        // The manager is recorded before its storeys, and the destructor works backwards, so the
        // storeys go before the manager that refers to them. If the class cannot be made, the loop
        // is skipped and the result is null.
        auto* t = dynamic_cast<gm0516*>(Make(gm0516::kId, nullptr, false));
        for (int i = 0; t != nullptr && i < storeys; ++i)
            t->storeys[i].Set(Make(gm0515::kId));
        return t;
    }
    // The room's creations: the catcher of its own class, the rest as the
    // rig makes them.
    static cObj* Create(std::uint32_t id, const ObjSpawnInfo* spawn)
    {
        // Only the catcher is made as a real object, and only while a holder is alive. Such an
        // object lands in the holder's `made` list and not in the rig's, which is where the launch
        // tests look for it.
        if (id == cR520::kGm0545 && current != nullptr)
            return current->Make(id, spawn);
        return cTowerWorld::Create(id, spawn);
    }
    static constexpr OpeningRooms::cHooks kHooks = {cTowerWorld::Find, Create, nullptr, nullptr, nullptr};
};

struct LabTowerPiecesTest : LabTowerTest {
    // An event frame of the machine's hook at cut 0.
    static void MachineAt(Module& module, float frame)
    {
        module.Env().cut = 0;
        module.Env().frame = frame;
        cR520::OnMachineFrame(EventHookContext{&module});
    }
    // The storeys take what was asked of them.
    static void Settle(gm0516& tower)
    {
        ObjCommandQueue::BeginFrame();
        for (int i = 0; i < gm0516::kStoreys; ++i)
            if (gm0515* s = tower.Storey(i))
                ObjCommandQueue::DrainInto(*s);
    }
};

// The machine's event frames on the real tower: frames 20 and 60 break
// storeys 0 and 1 (once each, the pulse with them), frame 90 starts the
// descent.
// The room's restore callbacks on the pieces of their own classes: a car
// landed at the floor, the ring running, a switch broken; without the
// flags each stays as made.
TEST_F(LabTowerPiecesTest, TheRestoreCallbacksPutTheRealPiecesInTheStatesTheirFlagsReached)
{
    cTowerPieces pieces;
    ASSERT_TRUE(pieces.ready);
    ObjSpawnInfo high;
    high.Init();
    // Starts the car well away from its floor, so that staying put and being landed give different
    // heights.
    high.position = D3DXVECTOR4(0.0f, 470.0f, 0.0f, 1.0f);
    auto* car = dynamic_cast<gm0530*>(pieces.Make(gm0530::kId, &high));
    auto* ring = dynamic_cast<gm0531*>(pieces.Make(gm0531::kId));
    auto* sw = dynamic_cast<gm0538*>(pieces.Make(gm0538::kId));
    ASSERT_NE(car, nullptr);
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(sw, nullptr);
    // The callbacks run once with the flags clear and once with them set, on the same objects. The
    // first round shows that the flags, and not the callbacks alone, change the pieces.
    cR520::OnSpawnElevatorCar(car);
    cR520::OnSpawnGearArm(ring);
    cR520::OnSpawnSwitch54(sw);
    EXPECT_FLOAT_EQ(car->Position().y, 470.0f);
    EXPECT_TRUE(ring->IsAction(0, gm0531::kIdle));
    EXPECT_EQ(gm0538::IsBroken(sw), 0);
    EXPECT_FALSE(sw->IsAction(0, gm0538::kBroken));
    SetProgressFlag(cR520::kElevatorOut);
    SetProgressFlag(cR520::kGearExec);
    SetProgressFlag(cR520::kSwitch54);
    cR520::OnSpawnElevatorCar(car);
    cR520::OnSpawnGearArm(ring);
    cR520::OnSpawnSwitch54(sw);
    EXPECT_FLOAT_EQ(car->Position().y, gm0530::kFloorY);
    EXPECT_EQ(car->IsActive(), 0) << "landed";
    EXPECT_TRUE(ring->IsAction(0, gm0531::kRun));
    EXPECT_TRUE(sw->IsAction(0, gm0538::kBroken));
    EXPECT_EQ(sw->IsActive(), 0);
    // One update lets the switch carry its broken state over to its meshes before the mesh flag is
    // read.
    sw->Update();
    const cModelMesh* piece = sw->FindMesh("_BR03");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetFlags() & cModelMesh::kShown, 0u) << "its pieces hidden";
}

TEST_F(LabTowerPiecesTest, TheMachineFrameShakesTheLowStoreysOnceAndStartsTheDescent)
{
    cTowerPieces pieces;
    ASSERT_TRUE(pieces.ready);
    gm0516* tower = pieces.Tower(3);
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(tower->Storey(2), nullptr);
    Areas(cR520::kRoom, {});
    // The room looks the tower up without a particular number, so the real one is entered under
    // kAnyNumber.
    world.placed[{cR520::kGm0516, ObjSetRule::kAnyNumber}] = tower;
    Tower({});
    Module module;
    // Frame 10 lies before the first threshold, so nothing may break yet.
    MachineAt(module, 10.0f);
    Settle(*tower);
    EXPECT_EQ(tower->Storey(0)->IsBroken(), 0);
    MachineAt(module, 20.0f);
    Settle(*tower);
    EXPECT_EQ(tower->Storey(0)->IsBroken(), 1);
    EXPECT_EQ(tower->Storey(1)->IsBroken(), 0);
    // Asking again for a storey that is already broken answers 0. That is what keeps storey 0 to a
    // single break although later frames are also past 20.
    EXPECT_EQ(gm0516::StartMotor(tower, 0), 0) << "a broken storey shakes no more";
    MachineAt(module, 60.0f);
    Settle(*tower);
    EXPECT_EQ(tower->Storey(1)->IsBroken(), 1);
    EXPECT_EQ(tower->action, gm0516::kIdle);
    // The descent is an action of the manager itself and not a queued command, so it can be read
    // without settling the storeys first. Storey 2 stays whole, since the frames break only 0 and
    // 1.
    MachineAt(module, 90.0f);
    EXPECT_EQ(tower->action, gm0516::kDescend);
    EXPECT_EQ(tower->Storey(2)->IsBroken(), 0);
    // The room and the placement entry let go of the tower before the local holder destroys it.
    DropRoom();
    world.placed.clear();
}

// The boss battle's task names the boss as the tower's rider and marks it.
TEST_F(LabTowerPiecesTest, TheTowerTaskNamesTheBossAsTheRiderOfTheRealTower)
{
    cTowerPieces pieces;
    ASSERT_TRUE(pieces.ready);
    gm0516* tower = pieces.Tower(2);
    ASSERT_NE(tower, nullptr);
    Areas(cR520::kRoom, {});
    cTowerObj* boss = world.Place(cR520::kEm00e0, 50);
    world.placed[{cR520::kGm0516, ObjSetRule::kAnyNumber}] = tower;
    cR520* r = Tower({});
    r->StartScript(&cR520::Task4stBossBattleBegin, 0, 0);
    // Waits until the task marks the tower as scripted, within 500 frames, so the test does not
    // depend on the frame at which the task does it.
    for (int f = 0; f < 500 && tower->scripted == 0; ++f)
        Frame();
    EXPECT_EQ(tower->scripted, 1);
    EXPECT_EQ(tower->rider.Get(), boss);
    EXPECT_EQ(gm0516::IsDown(tower), 0);
    DropRoom();
    world.placed.clear();
}

// The room's two launches make the catcher of both placement variants:
// the fall's (0) catches, the flyers' (1) throws.
TEST_F(LabTowerPiecesTest, TheFallMakesTheCatcherOfVariantZero)
{
    cTowerPieces pieces;
    ASSERT_TRUE(pieces.ready);
    // Replaces the usual hooks so that the catcher the room asks for is a real gm0545, whose
    // variant and action can be read.
    OpeningRooms::SetHooks(&cTowerPieces::kHooks);
    // Below 200 points, a roll under 80.
    Areas(cR520::kRoom, {{45, 0.0f}});
    At(0.0f);
    player.hp = 150;
    std::uint32_t seed = 0;
    // A seed of 0 means none found yet. No candidate can be 0 itself, because the multiplier is
    // odd and i stays between 1 and 4999.
    for (std::uint32_t i = 1; i < 5000 && seed == 0; ++i) {
        cRandom probe;
        probe.SetSeed(i * 0x9E3779B9u);
        if (probe.RangeInt(0, 99) < 80)
            seed = i * 0x9E3779B9u;
    }
    Tower({cR520::kOverTechnologyIn});
    gRandom.SetSeed(seed);
    Frames(3);
    // Exactly one object was made through the holder, so the last one in the list is the catcher.
    ASSERT_EQ(pieces.made.size(), 1u);
    auto* catcher = dynamic_cast<gm0545*>(pieces.made.back());
    ASSERT_NE(catcher, nullptr);
    EXPECT_EQ(catcher->variant, 0);
    EXPECT_EQ(catcher->action, gm0545::kCatch);
    DropRoom();
    // The usual hooks are put back after the room has gone and before the holder leaves scope.
    OpeningRooms::SetHooks(&cTowerWorld::kHooks);
}

TEST_F(LabTowerPiecesTest, TheFlyersMakeTheCatcherOfVariantOne)
{
    cTowerPieces pieces;
    ASSERT_TRUE(pieces.ready);
    OpeningRooms::SetHooks(&cTowerPieces::kHooks);
    // Past 600 frames in area 37.
    Areas(cR520::kRoom, {{37, 0.0f, 20.0f}, {36, 10.0f, 2.0f}});
    At(0.0f);
    cR520* r = Tower({});
    // No seed is chosen here, so the first roll after 600 frames may fail. The bound of 3000
    // leaves room for many further rolls.
    for (int f = 0; f < 3000 && r->flyLaunches == 0; ++f)
        Frame();
    ASSERT_EQ(r->flyLaunches, 1);
    ASSERT_EQ(pieces.made.size(), 1u);
    auto* thrower = dynamic_cast<gm0545*>(pieces.made.back());
    ASSERT_NE(thrower, nullptr);
    EXPECT_EQ(thrower->variant, 1);
    EXPECT_EQ(thrower->action, gm0545::kThrow);
    DropRoom();
    OpeningRooms::SetHooks(&cTowerWorld::kHooks);
}

} // namespace
