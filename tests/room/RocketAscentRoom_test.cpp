// Room 0x5a0, the rocket ascent, on a fixture room pack (scene flag areas,
// restart points) with placements the test lays out: the continue choice
// and its placement, the readiness packs, the trigger rows' pace, the exit
// costume, the difficulty masks and limits, the spawn-when-near and retire
// rules, the planets, the boss checkpoint's continue, the rocket path, and
// the tasks' hop chain, bike jump, countdown and debug stops.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomScriptRig.h"
#include "RoomParamValue.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "enemy/RocketAscentEnemies.h"
#include "hit/ColGroupSets.h"
#include "hit/cColliderSet.h"
#include "hw/math/HwMatrix.h"
#include "hit/ColMeshManager.h"
#include "fixtures/ColWriter.h"
#include "hit/cHitScr.h"
#include "room/CourseServices.h"
#include "room/LabTowerServices.h"
#include "event/EventPlayer.h"
#include "event/RoomEventList.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm05/gm0502.h"
#include "gimmick/gm05/gm0503.h"
#include "gimmick/gm05/gm0504.h"
#include "gimmick/gm05/gm0512.h"
#include "gimmick/gm05/gm0605.h"
#include "gimmick/gm05/gm0606.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/EnemyShapedPacks.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjHeap.h"
#include "model/ModelFixture.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/cRoomObj.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "gimmick/RocketAscentGimmicks.h"
#include "hw/debug/HwDebug.h"
#include "obj/RoomContext.h"
#include "player/PlayerRocketWords.h"
#include "player/pl0000.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "obj/ObjSet.h"
#include "obj/ObjSetManager.h"
#include "room/RoomAreaRules.h"
#include "room/RoomFactoryTable.h"
#include "fixtures/ObiWriter.h"
#include "room/cR5a0.h"
#include "save/CheckpointRequests.h"
#include "scene/BattleControl.h"
#include "scene/Checkpoint.h"
#include "scene/PlayerGuide.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/SceneFlagStore.h"
#include "scene/ScenePlayerHooks.h"
#include "scene/UnlockSequence.h"
#include "ui/hud/HudCountdown.h"
#include "hw/memory/HwHeapOs.h"
#include "ui/layout/IdDataEntry.h"
#include "ui/layout/IdDataManager.h"
#include "fixtures/IddWriter.h"

#include <cmath>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace fixtures;
namespace Pool = ScenarioManager;
using R5a0 = cR5a0;

// The room's placements: entries with positions, the objects live now and
// the holds the room last set.
struct cAscentWorld {
    using Key = std::pair<std::uint32_t, int>;
    // Place hands out pointers to these elements, and both the placed map and the tests keep them.
    // A list never moves its elements, so later calls leave the earlier pointers valid; a vector
    // would break them when it grows. Restart clears placed but not this list, so a pointer from
    // an earlier case still points at a living object.
    std::list<cGameObj> objects;
    // What Find can see. Besides the world's own objects, tests put stack objects and factory
    // objects in here, which the world does not own; such entries have to be cleared before their
    // objects go away.
    std::map<Key, cGameObj*> placed;
    // Positions are kept apart from the objects, because the room asks where an entry lies before
    // anything has been made from it. Place fills both maps, Entry only this one.
    std::map<Key, D3DXVECTOR4> entries;
    // Holds the last value set for a key. A missing key means the room never touched that entry,
    // which HoldOf reports as -1 to tell it from a release, 0.
    std::map<Key, int> holds;
    // Packs named here answer not ready; every other id counts as loaded, so an empty set lets all
    // waits pass.
    std::set<std::uint32_t> missingPacks;
    // Kept in the order of the calls and with repeats, so a test can compare the whole sequence.
    std::vector<std::uint32_t> releasedPacks;

    // The hooks are static functions with no context argument, so they reach the maps through this
    // pointer. Hence there can be one world at a time.
    static inline cAscentWorld* current = nullptr;

    // Makes a live object with 100 of 100 hit points and records its position as an entry too.
    // Placing the same id and number again points the key at the new object, while the old one
    // stays in the list.
    cGameObj* Place(std::uint32_t id, int entry, const D3DXVECTOR4& at = D3DXVECTOR4(0, 0, 0, 1))
    {
        cGameObj& o = objects.emplace_back();
        o.objId = id;
        o.SetHp(100, 100);
        o.Position() = at;
        placed[{id, entry}] = &o;
        entries[{id, entry}] = at;
        return &o;
    }
    // Gives an entry a position without an object: Position succeeds for it and Find still returns
    // null. This is the state of a placement the room has yet to spawn.
    void Entry(std::uint32_t id, int entry, const D3DXVECTOR4& at) { entries[{id, entry}] = at; }
    // Returns 1 for held, 0 for released and -1 for never set.
    int HoldOf(std::uint32_t id, int entry) const
    {
        auto it = holds.find({id, entry});
        return it == holds.end() ? -1 : it->second;
    }
    // The map is ordered by id and then by number, so a search with kAnyNumber returns the lowest
    // numbered object of that id. The last argument is ignored here.
    static cObj* Find(std::uint32_t id, int entry, int)
    {
        for (auto& [key, o] : current->placed)
            if (key.first == id && (key.second == entry || entry == ObjSetRule::kAnyNumber))
                return o;
        return nullptr;
    }
    // Returns 0 and leaves the output untouched when the entry is unknown, so a caller has to look
    // at the result before it reads the vector.
    static int Position(D3DXVECTOR4* out, std::uint32_t id, int entry, int)
    {
        auto it = current->entries.find({id, entry});
        if (it == current->entries.end())
            return 0;
        *out = it->second;
        return 1;
    }
    // Stores the entry number just as it was passed. A hold on kAnyNumber is kept under that one
    // key and is not spread over the single entries, so a test has to ask HoldOf for kAnyNumber to
    // see it.
    static void Hold(std::uint32_t id, int entry, int on, int) { current->holds[{id, entry}] = on; }
    static int PackReady(std::uint32_t id) { return current->missingPacks.count(id) == 0 ? 1 : 0; }
    static void PackRelease(std::uint32_t id) { current->releasedPacks.push_back(id); }
    // Positional initialisers: the order has to follow the fields of cPlacementHooks.
    static constexpr R5a0::cPlacementHooks kHooks = {Find, Position, Hold, PackReady, PackRelease};

    cAscentWorld()
    {
        // Set before the hooks are installed, because they use current without a null check. The
        // destructor goes the other way round for the same reason: hooks out first, then the
        // pointer.
        current = this;
        R5a0::SetPlacementHooks(&kHooks);
    }
    ~cAscentWorld()
    {
        R5a0::SetPlacementHooks(nullptr);
        current = nullptr;
    }
};

// Answers the ground test from a field, so the player counts as standing although these tests
// seldom give it a real floor.
class cAscentPlayer : public cArenaTestPlayer {
public:
    int IsGrounded() const override { return grounded; }
    int grounded = 1;
};

// Joins the room script rig with the placement world. A test lays out areas and placements, makes
// the room, and then steps it either with Frame, which runs the room's rows and watchers, or with
// TaskFrame, which runs the script tasks without them. At and Away choose where the flag areas see
// the player, and this is separate from the player object's own position.
struct RocketAscentRoomTest : roomtest::RoomScriptTestOf<cAscentPlayer> {
    void SetUp() override
    {
        // The base set-up comes first. The words reset after it are global and would otherwise
        // carry over from the test before; the countdown test, for one, takes the first timer
        // value that is not negative as the start of its own countdown.
        RoomScriptTest::SetUp();
        RocketAscentGimmicks::Reset();
        RocketAscentEnemies::Reset();
        PlayerRocket::Reset();
        UnlockSequence::Reset();
        HudTimerReset();
    }
    void TearDown() override
    {
        // The room goes first, while the gimmick words and the placement hooks are still there.
        // The hooks outlast this method, since the world is a member of the fixture and is
        // destroyed after TearDown.
        DropRoom();
        RocketAscentGimmicks::Reset();
        RoomScriptTest::TearDown();
    }
    // Scene flag areas n (flag and key n), spheres of radius 2 on the x axis
    // at x = 10 * index; restart points 1-20 of the room.
    void Areas(const std::vector<std::uint16_t>& areas)
    {
        std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs;
        for (std::uint16_t a : areas)
            pairs.push_back({a, a});
        // The order matters: At turns an area's index in this list into its x position.
        areaList = areas;
        LoadAreas(R5a0::kRoom, roomtest::AreasOnLine(pairs));
        std::vector<RestartPointSpec> rows;
        for (int n = 1; n <= 20; ++n)
            rows.push_back({n, R5a0::kRoom, {0, 0, 0}, {0, 0, 0}});
        AttachPoints(R5a0::kRoom, rows);
    }
    // Areas({12, 13}) puts 12 at x 0 and 13 at x 10, so At(13) sets where to 10. An area missing
    // from the list leaves where unchanged. The move counts from the next update of the flag
    // areas, not at once.
    void At(std::uint16_t area)
    {
        for (std::size_t i = 0; i < areaList.size(); ++i)
            if (areaList[i] == area)
                where = 10.0f * static_cast<float>(i);
    }
    // The areas start at x 0 and run upwards with a radius of 2, so this point lies outside all of
    // them.
    void Away() { where = -1000.0f; }
    // Sets the flags before the room is built and stops there: BeginLoad and Start have not run.
    // Tests that call one watcher or start one task by hand use this form. The flags add to those
    // already set; nothing is cleared here.
    R5a0* Make(std::initializer_list<int> flags = {})
    {
        for (int f : flags)
            SetProgressFlag(f);
        return static_cast<R5a0*>(MakeRoom(R5a0::kRoom, "cR5a0"));
    }
    // The load step has to come before the start, as it is the one that chooses pendingRestart
    // from the flags. So flags that should count for the continue must be set by now, through the
    // argument or earlier.
    R5a0* MakeStarted(std::initializer_list<int> flags = {})
    {
        R5a0* r = Make(flags);
        r->BeginLoad();
        r->Start();
        return r;
    }
    // One frame without the room's own update, so no trigger row fires and no watcher writes. The
    // flag areas are brought up to date first, so the tasks see the area flags of this very frame.
    void TaskFrame()
    {
        SceneFlagStore::UpdateAt(D3DXVECTOR3(where, 0, 0));
        Pool::Update();
    }
    // The room and its tasks gone, the pool made again and script control
    // free, for the next case; without keepWorld also its objects and areas.
    void Restart(bool keepWorld = false)
    {
        // The room is dropped before the pool is reset, as the tasks in the pool run the room's
        // own methods. World entries, holds and progress flags survive both forms of Restart; a
        // case that needs them empty clears them itself.
        DropRoom();
        if (!keepWorld) {
            world.placed.clear();
            SceneFlagStore::ReleaseAll();
            RestartPoints::Reset();
        }
        Pool::Reset();
        // Inside a helper a failed ASSERT returns from the helper alone, and the calling test goes
        // on.
        ASSERT_EQ(Pool::Init(), 1);
        // Word 2 carries the script-control bit, 0x80000000 in the prompt test below. A control
        // left behind by a dropped task would keep the next room's trigger rows from firing.
        GameFlags::Store(2, 0);
    }
    // Sets each number from SCE_FLAG_START to last inclusive, so it relies on the stage flags
    // being numbered in story order. Flags inside that run which a test needs off have to be
    // cleared afterwards, as the planet test does with SCE_FLAG_PLANET_SERIES_END_CAM.
    static void FlagsUpTo(int last)
    {
        for (int n = R5a0::SCE_FLAG_START; n <= last; ++n)
            SetProgressFlag(n);
    }
    // The filter switch on among 15-17 of the current room, -1 none.
    static int FilterSwitchOn()
    {
        for (int n : {15, 16, 17})
            if (Param(RoomObjectParams::kFilter, n, SceneManager::GetCurrentRoom()) == 1)
                return n;
        return -1;
    }

    std::vector<std::uint16_t> areaList;
    // As a member it is built before SetUp and destroyed after TearDown, so its hooks are in place
    // for the whole life of any room the fixture makes.
    cAscentWorld world;
};

// ---- set-up and slots

TEST_F(RocketAscentRoomTest, BeginLoadChoosesTheContinuePlacementFromTheFlags)
{
    // pending is the index of the continue placement, and -1 means that none is waiting.
    struct cCase {
        std::vector<int> flags;
        int pending;
    };
    // The flags pile up from row to row and the furthest stage wins: look-under alone gives 1, and
    // with the second fall it gives 2. The end of the player change turns the continue off
    // altogether, although all the earlier flags are still set.
    const cCase cases[] = {
        {{}, 0},
        {{R5a0::SCE_FLAG_LOOK_UNDER}, 1},
        {{R5a0::SCE_FLAG_LOOK_UNDER, R5a0::SCE_FLAG_FALL_02}, 2},
        {{R5a0::SCE_FLAG_LOOK_UNDER, R5a0::SCE_FLAG_FALL_02, R5a0::SCE_FLAG_FALL_03}, 3},
        {{R5a0::SCE_FLAG_LOOK_UNDER, R5a0::SCE_FLAG_FALL_02, R5a0::SCE_FLAG_FALL_03, R5a0::SCE_FLAG_SECRET_ROOM}, 4},
        {{R5a0::SCE_FLAG_LOOK_UNDER, R5a0::SCE_FLAG_FALL_02, R5a0::SCE_FLAG_FALL_03, R5a0::SCE_FLAG_SECRET_ROOM,
          R5a0::SCE_FLAG_CHANGE_PLAYER_END},
         -1},
    };
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        for (int f : c.flags)
            SetProgressFlag(f);
        R5a0* r = Make();
        r->BeginLoad();
        // Each case has a different number of flags, from none to five, so the size is enough to
        // name the failing one.
        EXPECT_EQ(r->pendingRestart, c.pending) << c.flags.size();
        DropRoom();
    }
}

// The set-up's far plane (camera and frustum), collision query mask and
// item pickup scale (doubled while the bike stage lasts).
TEST_F(RocketAscentRoomTest, TheSetUpSetsTheFarPlaneQueryMaskAndPickupScale)
{
    for (const bool bikeGone : {false, true}) {
        SCOPED_TRACE(bikeGone);
        cGameProgress::Clear();
        // Mask and log are emptied in each pass, so the values read below can come only from this
        // pass's set-up.
        ColGroupSets::SetQueryMask(0);
        gCourseServiceLog = cCourseServiceLog();
        Areas({});
        if (bikeGone)
            SetProgressFlag(R5a0::SCE_FLAG_DELETE_BIKE);
        // The call names the base class to give the frustum's far plane a value of its own. A
        // set-up that changed just the camera's far plane would leave 100 here and fail the second
        // check.
        CameraManager::MainCamera().cCameraFrustum::SetFar(100.0f);
        MakeStarted();
        EXPECT_FLOAT_EQ(CameraManager::MainCamera().GetFar(), 75000.0f);
        EXPECT_FLOAT_EQ(CameraManager::MainCamera().GetFrustumFar(), 75000.0f) << "the frustum's too";
        EXPECT_EQ(ColGroupSets::QueryMask(), 0x40000u);
        EXPECT_FLOAT_EQ(gCourseServiceLog.pickupScale[0], bikeGone ? 1.0f : 2.0f);
        // The pair is 2 and 4 while the bike stage lasts and 1 and -1 once the bike is gone.
        EXPECT_FLOAT_EQ(gCourseServiceLog.pickupScale[1], bikeGone ? -1.0f : 4.0f);
        DropRoom();
    }
}

// The room holds layout 48 of the cockpit and of the gauge kind from its
// load to its release.
TEST_F(RocketAscentRoomTest, TheRoomGivesBackBothHudLayouts)
{
    // The layout manager works on a heap of this test's own, so it has to be shut down before that
    // heap is destroyed.
    Hw::cHeapSystem layoutHeap;
    ASSERT_EQ(layoutHeap.Create(1 << 20), 1);
    ASSERT_EQ(IdDataManager::Startup(&layoutHeap), 1);
    fixtures::IddSpec spec;
    spec.scenes = {{1, {}, {}}};
    // The bytes are kept in a named object until the manager has been shut down, since they are
    // registered by address and size.
    const fixtures::Bytes layout = fixtures::WriteIdd(spec).bytes;
    constexpr int kKinds[] = {1, 3};
    for (int kind : kKinds)
        ASSERT_EQ(IdDataManager::RegisterData(kind, 48, layout.data(), layout.size()), 1);
    Areas({});
    R5a0* r = Make();
    r->BeginLoad();
    // Two counts: one from the registration above and one taken by the room's load.
    for (int kind : kKinds)
        EXPECT_EQ(IdDataManager::Get(kind, 48)->refCount, 2) << kind;
    DropRoom();
    for (int kind : kKinds) {
        // The room has given back its own count and no more. The one that is left belongs to the
        // registration and is released by the test itself before the shutdown.
        EXPECT_EQ(IdDataManager::Get(kind, 48)->refCount, 1) << kind << " given back";
        IdDataManager::Release(kind, 48);
    }
    IdDataManager::Shutdown();
    layoutHeap.Destroy();
}

// Each row takes away a single pack and asks whether the room would still start. A 0 means the
// stage needs that pack. With no flags gm0501 and es016d are needed and gm0502 is not yet; after
// the first fall gm0502 is. The last rows show packs no longer needed: gm0504 after the rescue,
// es016d once the bike is gone.
TEST_F(RocketAscentRoomTest, TheReadyPacksFollowTheStage)
{
    struct cCase {
        std::vector<int> flags;
        std::uint32_t missing;
        int ready;
    };
    const cCase cases[] = {
        {{}, R5a0::kGm0501, 0},
        {{}, R5a0::kEs016d, 0},
        {{}, R5a0::kGm0502, 1},
        {{R5a0::SCE_FLAG_FALL_01}, R5a0::kGm0502, 0},
        {{R5a0::SCE_FLAG_FALL_01, R5a0::SCE_FLAG_FALL_02}, R5a0::kGm0503, 0},
        {{R5a0::SCE_FLAG_FALL_01, R5a0::SCE_FLAG_FALL_02, R5a0::SCE_FLAG_FALL_03, R5a0::SCE_FLAG_DELETE_BIKE}, R5a0::kGm0504, 0},
        {{R5a0::SCE_FLAG_FALL_01, R5a0::SCE_FLAG_FALL_02, R5a0::SCE_FLAG_FALL_03, R5a0::SCE_FLAG_DELETE_BIKE,
          R5a0::SCE_FLAG_RESCUE_ZORVANELA_END},
         R5a0::kGm0504, 1},
        {{R5a0::SCE_FLAG_DELETE_BIKE}, R5a0::kEs016d, 1},
    };
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        for (int f : c.flags)
            SetProgressFlag(f);
        // Assigning replaces the whole set, so exactly one pack is missing in each case. The check
        // is static and needs no room.
        world.missingPacks = {c.missing};
        EXPECT_EQ(R5a0::ArePacksReady(), c.ready) << std::hex << c.missing << std::dec << " " << c.flags.size();
    }
}

// Both rows are ready from the start: the player change has its stage flags and the boss row has
// SCE_FLAG_CHANGE_PLAYER_END. So only script control and the limit of one row a frame can keep
// them back, and the test tells the two apart.
TEST_F(RocketAscentRoomTest, OneTriggerRowFiresAFrameAndNoneUnderScriptControlWhileTheWatchersRun)
{
    Areas({});
    FlagsUpTo(R5a0::SCE_FLAG_RESCUE_ZORVANELA_END);
    SetProgressFlag(R5a0::SCE_FLAG_CHANGE_PLAYER_END);
    // The change's end flag is set while its begin flag is cleared, a mix the story would not
    // produce. It makes two rows eligible at once.
    ClearProgressFlag(R5a0::SCE_FLAG_CHANGE_PLAYER_BEGIN);
    MakeStarted();
    // Taken before the first frame; otherwise a row would fire at once.
    Pool::BeginScriptControl(0);
    // The parameter must be unset beforehand, so that the 0 found after three frames proves the
    // watcher ran under script control.
    ASSERT_EQ(Param(RoomObjectParams::kObjectDisplay, 0, R5a0::kBossRoom), -1);
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_CHANGE_PLAYER_BEGIN), 0);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BOSS_BATTLE_BEGIN), 0);
    EXPECT_EQ(Param(RoomObjectParams::kObjectDisplay, 0, R5a0::kBossRoom), 0) << "the ambience watcher runs";
    Pool::EndScriptControl(0);
    Frame();
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_CHANGE_PLAYER_BEGIN), 1);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BOSS_BATTLE_BEGIN), 0) << "row 9 waits for the next frame";
    Frame();
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BOSS_BATTLE_BEGIN), 1);
}

// The costume sequence depends on room and entry together. The second case has the right room with
// another entry, the third the right entry with another room, and both must restore.
TEST_F(RocketAscentRoomTest, LeavingForTheArenaEntry19KeepsTheCostumeAndAnyOtherExitRestoresIt)
{
    struct cCase {
        int room, entry, sequence;
    };
    for (const cCase& c : {cCase{0xb00, 19, 3}, cCase{0xb00, 18, 4}, cCase{0x5d0, 19, 4}}) {
        MakeStarted();
        // The request has to stand before the room is dropped, because the room picks its sequence
        // while it is being released, from where the game is going.
        SceneManager::RequestRoom(c.room, c.entry, 0);
        DropRoom();
        EXPECT_EQ(UnlockSequence::LastStarted(), c.sequence) << std::hex << c.room << std::dec << " " << c.entry;
        // Puts the scene manager back to waiting, so this case's request does not reach the next
        // one.
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
    }
}

// Checks static data: the start rows by phase, the flags a debug start sets, and the length of the
// placement rules.
TEST_F(RocketAscentRoomTest, ThePhaseTablesAndTheFlagGroups)
{
    EXPECT_EQ(FindEntryPlacement(R5a0::kRoom, 15), nullptr) << "phase 15 has no start row";
    const cEntryPlacementRow* p4 = FindEntryPlacement(R5a0::kRoom, 4);
    ASSERT_NE(p4, nullptr);
    EXPECT_FLOAT_EQ(p4->position[1], 2394.4f);
    EXPECT_EQ(FindEntryPlacement(R5a0::kRoom, 17)->startRoom, R5a0::kAtmosphereRoom);
    // A start at the boss battle sets the groups below it, and no debug
    // check flag; one at phase 1 sets only the opening's check flag.
    EnterRoomAtPhase(R5a0::kRoom, R5a0::ePhaseChapter10BossBattle);
    // A start at the boss battle marks the player change as done and the fire flag as set, while
    // the wind flag stays clear.
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BOSS_BATTLE_FIRE), 1);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_CHANGE_PLAYER_END), 1);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BOSS_BATTLE_WIND), 0);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_DB_BEGIN_EV_CK), 0);
    EXPECT_EQ(UnlockSequence::LastStarted(), R5a0::kRestoreCostume);
    // Without this the flags of the boss start would still be set, and SCE_FLAG_START could not be
    // seen to stay clear.
    cGameProgress::Clear();
    EnterRoomAtPhase(R5a0::kRoom, R5a0::ePhaseChapter10Start);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_DB_BEGIN_EV_CK), 1);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_START), 0);
    EXPECT_EQ(UnlockSequence::LastStarted(), R5a0::kKeepCostume);
    // The placement conditions: one row per entry, room -1 last.
    const ObjSetRule* rules = R5a0::PlacementRules();
    int n = 0, em0010 = 0;
    // The row with room -1 is what ends the table, so a table without it would be read past its
    // end. The count is then held against kPlacementRows, and a row added without changing the
    // constant fails.
    for (; rules[n].room != -1; ++n)
        em0010 += rules[n].id == R5a0::kEm0010 ? 1 : 0;
    EXPECT_EQ(n, R5a0::kPlacementRows);
    // One row for each of the 28 entries, the same group size that the difficulty test finds when
    // it asks for entry 28.
    EXPECT_EQ(em0010, 28);
}

// The room's event list preloads each event in its flag window; the
// opening and the planet events hold the room's readiness.
TEST_F(RocketAscentRoomTest, TheRoomEventListPreloadsEachEventInItsWindow)
{
    // holds is the expected answer of the entry's condition under the given flags, and required
    // tells whether the room has to wait for the event's data.
    struct cCase {
        int event;
        std::vector<int> flags;
        int holds;
        bool required;
    };
    // Pairs of rows show a window opening and closing. Event 0x48 opens with flag 2956 and closes
    // when 2960 is set as well, which is where 0x49 opens. Event 0x46 still holds with 2979 set
    // and closes with 2980. Event 0xee needs no flag to open and closes with 2946.
    const cCase cases[] = {{0xee, {}, 1, true},
                           {0xee, {2946}, 0, true},
                           {0x48, {2956}, 1, false},
                           {0x48, {2956, 2960}, 0, false},
                           {0x49, {2960}, 1, false},
                           {0x4a, {2991}, 1, true},
                           {0x4a, {2991, 2979}, 0, true},
                           {0x44, {2991}, 1, true},
                           {0x46, {2991, 2979}, 1, true},
                           {0x46, {2991, 2980}, 0, true},
                           {0xec, {2979}, 1, false},
                           {0x4b, {2980}, 1, false},
                           {0x4b, {}, 0, false}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.event);
        cGameProgress::Clear();
        for (int f : c.flags)
            SetProgressFlag(f);
        const RoomEventEntry* e = FindRoomEventEntry(R5a0::kRoom, c.event);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(RoomEventConditionHolds(*e), c.holds);
        // required does not change with the flags: the rows where the window is closed expect the
        // same value as the open ones.
        EXPECT_EQ((e->flags & RoomEventEntry::kRequired) != 0, c.required);
        EXPECT_EQ(e->requestArg, 1u);
    }
    cGameProgress::Clear();
}

// The rockets' callbacks attach their areas to the rocket's bone 1.
TEST_F(RocketAscentRoomTest, TheRocketsCarryTheirAreas)
{
    // spawn is the room's callback for that rocket, and areas are those that must follow it.
    struct cCase {
        std::uint32_t id;
        void (*spawn)(cObj*);
        std::vector<std::uint16_t> areas;
    };
    const cCase cases[] = {{R5a0::kGm0501, R5a0::OnSpawnRocket1, {60, 61}},
                           {R5a0::kGm0502, R5a0::OnSpawnRocket2, {12, 13, 62}},
                           {R5a0::kGm0503, R5a0::OnSpawnRocket3, {63, 64, 22, 15}},
                           {R5a0::kGm0504, R5a0::OnSpawnRocket4, {65, 66, 67}}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<std::uint16_t> all = c.areas;
        all.push_back(90); // rides on none
        Areas(all);
        // This rocket is a plain object without a model, so the test can check the attached mark
        // on an area but not where the area moves to.
        cGameObj* rocket = world.Place(c.id, 0);
        c.spawn(rocket);
        int count = 0;
        const cSceneFlagArea* areas = SceneFlagStore::RoomAreas(R5a0::kRoom, &count);
        ASSERT_EQ(count, static_cast<int>(all.size()));
        // One comparison covers both sides: the listed areas must carry the mark, and area 90 must
        // not.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ((areas[i].flags & SceneFlagStore::kAttached) != 0, areas[i].flag != 90) << areas[i].flag;
        // Areas is called again in the next pass, so the loaded areas and points are let go here.
        // No room was made, hence no Restart.
        SceneFlagStore::ReleaseAll();
        RestartPoints::Reset();
    }
}

// The partner's event frames show its bone 145 and scale 146 and 147 away.
TEST_F(RocketAscentRoomTest, ThePartnerFrameScalesItsThreeBones)
{
    // The bones exist only once a model is loaded, so the test builds one with the three numbered
    // bones and an object of the partner's id from the factory.
    model_test::cModelEnvironment env;
    ASSERT_TRUE(env.ready);
    const fixtures::WmbImage wmb = fixtures::WriteWmb(model_test::BoneChainModel({145, 146, 147}, 1));
    const fixtures::WtbWriter bank = model_test::TextureBank({0});
    cObj* o = ObjFactoryCreate(ObjManager::Heap(), R5a0::kPl004f);
    ASSERT_NE(o, nullptr);
    o->objId = R5a0::kPl004f;
    o->buildContext = &ObjManager::BuildContext();
    auto* partner = dynamic_cast<cGameObj*>(o);
    ASSERT_NE(partner, nullptr);
    ASSERT_EQ(partner->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size()), 1);
    // Half scale differs from both results, so the 1 on bone 145 and the 0 on the other two must
    // each have been written.
    for (int id : {145, 146, 147})
        partner->GetBone(id)->scale = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 0.0f);
    R5a0::PosePartner(partner, 0x44);
    EXPECT_FLOAT_EQ(partner->GetBone(145)->scale.y, 1.0f);
    for (int id : {146, 147}) {
        EXPECT_FLOAT_EQ(partner->GetBone(id)->scale.x, 0.0f) << id;
        EXPECT_FLOAT_EQ(partner->GetBone(id)->scale.z, 0.0f) << id;
    }
    // The object came straight from the factory and belongs to no manager list, so the test has to
    // release and destroy it.
    o->Release();
    o->Destroy(true);
}

// The planet series' overlay: started, five times its scale, its meshes'
// flag 0x2000 cleared.
TEST_F(RocketAscentRoomTest, TheOverlaysSpawnScalesItAndClearsItsMeshFlag)
{
    // The flag sits on the meshes, so this case needs a model with a real mesh and not just bones.
    model_test::cModelEnvironment env;
    ASSERT_TRUE(env.ready);
    const fixtures::WmbImage wmb = fixtures::WriteWmb(model_test::UnitMeshModel("body"));
    const fixtures::WtbWriter bank = model_test::TextureBank({0});
    cObj* o = ObjFactoryCreate(ObjManager::Heap(), R5a0::kGm056b);
    ASSERT_NE(o, nullptr);
    o->objId = R5a0::kGm056b;
    o->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(o->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size()), 1);
    o->SetMeshFlag2000(1);
    // Makes sure the flag was really on; otherwise the check after the spawn would pass without
    // the callback doing anything.
    ASSERT_NE(o->GetMesh(0)->GetFlags() & 0x2000u, 0u);
    // The expectation is relative: the callback multiplies the scale the object already has, so
    // running it twice would give 25 times.
    const float before = o->Scale().x;
    R5a0::OnSpawnGm056b0(o);
    EXPECT_EQ(o->GetMesh(0)->GetFlags() & 0x2000u, 0u);
    EXPECT_FLOAT_EQ(o->Scale().x, before * 5.0f);
    EXPECT_EQ(RocketAscentGimmicks::Words(o).start, 1);
    o->Release();
    o->Destroy(true);
}

// The guide points from the player to (10, 0, 10) during the boss battle
// and is off otherwise.
TEST_F(RocketAscentRoomTest, TheGuidePointsToTheArenaOnlyDuringTheBossBattle)
{
    // mode is the guide's expected state, 1 for pointing and 0 for off.
    struct cCase {
        std::vector<int> flags;
        int mode;
    };
    const cCase cases[] = {{{}, 0},
                           {{R5a0::SCE_FLAG_BOSS_BATTLE_BEGIN}, 1},
                           {{R5a0::SCE_FLAG_BOSS_BATTLE_BEGIN, R5a0::SCE_FLAG_BOSS_BATTLE_END}, 0}};
    // The room is made but not started, and the watcher is called directly, so nothing else
    // touches the flags between the cases.
    R5a0* r = Make();
    player.Position() = D3DXVECTOR4(4.0f, 2.0f, -6.0f, 1.0f);
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.flags.size());
        cGameProgress::Clear();
        for (int f : c.flags)
            SetProgressFlag(f);
        // 7 is neither of the expected values, so the watcher has to write the mode in every case,
        // the off cases included.
        PlayerGuide::SetMode(7);
        r->WatchGuide();
        EXPECT_EQ(PlayerGuide::Mode(), c.mode);
        if (c.mode == 1) {
            // The target minus the player: 10 - 4 = 6, 0 - 2 = -2 and 10 - (-6) = 16. The vector
            // is left at its full length and is not normalised.
            EXPECT_FLOAT_EQ(PlayerGuide::Direction().x, 6.0f);
            EXPECT_FLOAT_EQ(PlayerGuide::Direction().y, -2.0f);
            EXPECT_FLOAT_EQ(PlayerGuide::Direction().z, 16.0f);
        }
    }
    PlayerGuide::Reset();
    PlayerGuide::SetMode(0);
}

// The boss stage's ambience modes set the collision query mask: the base
// set and the finale's first 856 frames 0x20000, the water phase 0x200000.
TEST_F(RocketAscentRoomTest, TheAmbienceModesSetTheQueryMask)
{
    // counter is the finale's frame count and matters here for mode 5 alone: 0 lies within the
    // first 856 frames and gives the mask, 900 lies past them and does not.
    struct cCase {
        int mode;
        std::int32_t counter;
        std::uint32_t mask;
    };
    const cCase cases[] = {{1, 0, 0x20000u}, {2, 0, 0u}, {3, 0, 0x200000u}, {4, 0, 0u}, {5, 0, 0x20000u}, {5, 900, 0u}};
    R5a0* r = Make();
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // The mask starts from 0 each time, so an expected 0 says that the mode turned on no bit;
        // it cannot tell leaving the mask alone from writing 0.
        ColGroupSets::SetQueryMask(0);
        r->ambienceMode = c.mode;
        r->ambienceCounter = c.counter;
        r->WatchAmbience();
        EXPECT_EQ(ColGroupSets::QueryMask(), c.mask);
    }
    ColGroupSets::SetQueryMask(0);
}

// A continue onto a rocket takes the turn of its bone 0 (axis order 5) for
// the player and stands it on the rocket's mesh at that bone.
TEST_F(RocketAscentRoomTest, APlacementOnARocketTakesItsBonesTurnAndMesh)
{
    // The rocket is a real object here, as the placement reads both a bone matrix and a collision
    // mesh from it.
    model_test::cModelEnvironment env;
    ASSERT_TRUE(env.ready);
    const fixtures::WmbImage wmb = fixtures::WriteWmb(model_test::BoneChainModel({0}, 1));
    const fixtures::WtbWriter bank = model_test::TextureBank({0});
    InstallGimmickClassMakes();
    cObj* o = ObjFactoryCreate(ObjManager::Heap(), R5a0::kGm0503);
    ASSERT_NE(o, nullptr);
    o->objId = R5a0::kGm0503;
    o->buildContext = &ObjManager::BuildContext();
    auto* rocket = dynamic_cast<cGameObj*>(o);
    ASSERT_NE(rocket, nullptr);
    ASSERT_EQ(rocket->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size()), 1);
    // Three different angles that are all non-zero, so a wrong axis order would give a different
    // matrix.
    const D3DXVECTOR3 angles(0.3f, 0.5f, 0.2f);
    rocket->GetBone(0)->rotation = D3DXVECTOR4(angles.x, angles.y, angles.z, 1.0f);
    // The bone's world matrix is built from the rotation only now. Without this call the placement
    // would read the matrix from before the turn.
    rocket->UpdateMatrices();
    Hw::cHeapSystem colHeap;
    ASSERT_EQ(colHeap.Create(4u << 20), 1);
    ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
    fixtures::ColBlockSpec floor;
    fixtures::AddColFloorQuad(floor, D3DXVECTOR3(-2.0f, 0.0f, -2.0f), 4.0f, 4.0f);
    const fixtures::Bytes block = fixtures::BuildColBlock(floor);
    // The mesh is bound to the rocket's own collision owner, and that is how the placement can get
    // from the rocket to the mesh.
    const cHitScr* mesh = ColMeshManager::BindBlock(block.data(), block.size(), &rocket->colOwner, 0, 0);
    ASSERT_NE(mesh, nullptr);
    world.placed[{R5a0::kGm0503, 0}] = rocket;
    R5a0* r = Make();
    EXPECT_EQ(r->PlaceOnRocket(R5a0::kGm0503, 0, D3DXVECTOR4(0.0f, -840.0f, 15.0f, 1.0f)), 1);
    D3DXMATRIX want;
    // The expected turn is worked out apart from the model code, from the same angles in ZYX
    // order.
    MatrixRotationEuler(&want, angles, EULER_ZYX);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(player.RotationMatrix().m[i][j], want.m[i][j], 1e-5f) << i << j;
    EXPECT_EQ(player.groundObject, rocket);
    EXPECT_EQ(player.groundMesh, mesh);
    // The order of this clean-up counts. The world lets go of the rocket before it is destroyed,
    // the player drops its ground mesh before the mesh manager shuts down, the manager stops
    // before its heap goes, and the rocket goes last.
    world.placed.clear();
    DropRoom();
    player.ClearGround();
    ColMeshManager::Shutdown();
    colHeap.Destroy();
    o->Release();
    o->Destroy(true);
}

// The rescue, the change of player and the boss battle start from a reset
// background collider set (the rocket path's direction left behind); the
// change and the battle also set the boss stage's query mask.
TEST_F(RocketAscentRoomTest, TheLaterStagesResetTheRocketPathsDirection)
{
    using Task = void (R5a0::*)(int);
    // mask is the query mask expected after the task's first frame. For the rescue it is the value
    // planted beforehand, so that task must not touch it.
    struct cCase {
        const char* name;
        Task task;
        std::uint32_t mask;
    };
    const cCase cases[] = {{"rescue", &R5a0::TaskRescueBegin, 0x1234u},
                           {"change", &R5a0::TaskChangePlayer, 0x20000u},
                           {"boss", &R5a0::TaskBossBattle, 0x20000u}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Areas({});
        R5a0* r = Make();
        cColliderSet::SetDirection(D3DXVECTOR3(0.3f, 0.4f, -0.8f));
        // Proves that setting the direction really turned the field on, so the 0 after the task
        // means a reset.
        ASSERT_NE(cColliderSet::GetFieldMode(), 0);
        ColGroupSets::SetQueryMask(0x1234u);
        // The task is started by hand on a room that has not been started, so no trigger row is
        // involved. The single frame below shows that the reset belongs to the task's first step.
        r->StartScriptTask(c.task, 0);
        TaskFrame();
        EXPECT_EQ(cColliderSet::GetFieldMode(), 0);
        EXPECT_EQ(ColGroupSets::QueryMask(), c.mask);
        Restart();
    }
    ColGroupSets::SetQueryMask(0);
}

// The meteor run gives back the effect pack after its event, the rescue
// its four packs after its own.
TEST_F(RocketAscentRoomTest, TheMeteorAndRescueTasksGiveBackTheirPacks)
{
    using Task = void (R5a0::*)(int);
    // packs lists the expected releases in their order.
    struct cCase {
        const char* name;
        Task task;
        std::vector<std::uint32_t> packs;
    };
    const cCase cases[] = {{"meteor", &R5a0::TaskMeteorStart, {R5a0::kEs1004}},
                           {"rescue", &R5a0::TaskRescueBegin, {0xb007fu, 0x10011u, 0x10054u, 0x1004cu}}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Areas({});
        world.releasedPacks.clear();
        R5a0* r = Make();
        r->StartScriptTask(c.task, 0);
        // Stops as soon as enough packs have come back, with 200 frames as the limit for a task
        // that never releases them. The comparison after it checks the ids and their order, not
        // just the count.
        for (int i = 0; i < 200 && world.releasedPacks.size() < c.packs.size(); ++i)
            TaskFrame();
        EXPECT_EQ(world.releasedPacks, c.packs);
        Restart();
    }
}

// The boss battle holds bit 8 of the battle flag word while it runs and
// ends with word 6's black-hold bit, which the planet series clears.
TEST_F(RocketAscentRoomTest, TheBossBattleHoldsBattleFlag8AndEndsOnTheBlackHold)
{
    // A boss whose defeat the test switches on by hand, with no fight to run.
    struct cDoneBoss : cGameObj {
        int IsDefeated() override { return defeated; }
        int defeated = 0;
    };
    Areas({});
    // The word is global, so the bit is cleared to be sure that the battle's end is what raises
    // it.
    GameFlags::ClearBits(6, 0x4000000u);
    cDoneBoss boss;
    boss.objId = R5a0::kEm0600;
    // The boss lives on this function's stack while TearDown runs after the function has returned.
    // The map must therefore be emptied before the end of the test.
    world.placed[{R5a0::kEm0600, 0}] = &boss;
    R5a0* r = Make();
    r->StartScriptTask(&R5a0::TaskBossBattle, 0);
    TaskFrame();
    EXPECT_NE(Battle().control & BattleState::kMusicDisabled, 0u) << "raised for the fight";
    EXPECT_FALSE(GameFlags::Test(6, 0x4000000u));
    boss.defeated = 1;
    // One frame after the defeat, the end flag, the lowered battle bit and the raised black hold
    // are all there together, so there is no frame between the end of the fight and the black
    // screen.
    TaskFrame();
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BOSS_BATTLE_END), 1);
    EXPECT_EQ(Battle().control & BattleState::kMusicDisabled, 0u) << "lowered at its end";
    EXPECT_TRUE(GameFlags::Test(6, 0x4000000u));
    // Started on the same room after the battle task has ended, so the bit is handed from one task
    // to the other as in play.
    r->StartScriptTask(&R5a0::TaskPlanetSeries, 0);
    TaskFrame();
    EXPECT_FALSE(GameFlags::Test(6, 0x4000000u)) << "cleared by the planet series";
    world.placed.clear();
    Restart();
}

// The atmosphere's two last events are one skip chain; while the fight
// lasts the camera keeps 14 away.
TEST_F(RocketAscentRoomTest, TheAtmosphereKeepsTheCameraAtFourteenAndChainsItsLastEvents)
{
    // The same kind of switchable opponent as in the boss test, here for the atmosphere fight.
    struct cFoe : cGameObj {
        int IsDefeated() override { return defeated; }
        int defeated = 0;
    };
    Areas({});
    cFoe foe;
    foe.objId = R5a0::kEm0603;
    world.placed[{R5a0::kEm0603, 0}] = &foe;
    R5a0* r = Make();
    r->StartScriptTask(&R5a0::TaskAtmosphere, 0);
    cCamera& camera = CameraManager::MainCamera();
    // Gives the task a few frames to get past its opening steps and into the fight, where the
    // camera distance is in force.
    for (int i = 0; i < 4; ++i)
        TaskFrame();
    EXPECT_NE(camera.overrides.distanceOn, 0);
    EXPECT_FLOAT_EQ(camera.overrides.distance, 14.0f);
    EventPlayer::Instance().EndSkipChain();
    // Plants a skipped result from before. If the task joined the old chain instead of starting
    // its own, this value would still be seen at the end.
    EventPlayer::Instance().SetLastSkipped(1); // an earlier series' result
    foe.defeated = 1;
    // The flag is polled for ten frames at most, and the ASSERT after the loop catches a run in
    // which it never came.
    for (int i = 0; i < 10 && IsProgressFlagSet(R5a0::SCE_FLAG_ATMOSPHERE_END) == 0; ++i)
        TaskFrame();
    ASSERT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_ATMOSPHERE_END), 1);
    EXPECT_EQ(GetEventPlayerCounter(), 0) << "the chain started afresh for 0xec and 0x4b";
    EXPECT_EQ(EventPlayer::Instance().IsSkipChainOn(), 0) << "and stopped after them";
    EventPlayer::Instance().SetLastSkipped(0);
    world.placed.clear();
    Restart();
}

// The planet series starts the overlay, puts the player at the camera's eye
// and, won, disables gm0563 and holds the other planets.
TEST_F(RocketAscentRoomTest, ThePlanetSeriesStartsFromTheCamerasEyeAndPutsThePlanetsAway)
{
    Areas({});
    cGameObj* overlay = world.Place(R5a0::kGm056b, 0);
    cGameObj* first = world.Place(R5a0::kGm0560, 0);
    cGameObj* eighth = world.Place(R5a0::kGm0563, 0);
    // The series' opponent has to be found as well, though the test does nothing with it
    // afterwards.
    world.Place(R5a0::kEm0606, 0);
    // The hook's lambda captures nothing, so what it records has to be static. Static data
    // outlives a run of the test, hence the clear.
    static std::vector<std::pair<int, int>> jumps;
    jumps.clear();
    cScenePlayerHooks hooks;
    hooks.warpToJump = [](int entry, int resetCamera) {
        jumps.push_back({entry, resetCamera});
        return 1;
    };
    SetScenePlayerHooks(hooks);
    R5a0* r = Make();
    // Emptied before the task starts, so that the last warp is the task's own.
    player.warps.clear();
    r->StartScriptTask(&R5a0::TaskPlanetSeries, 0);
    TaskFrame();
    // The second frame is needed for all the opening steps: the jump, the overlay's start and the
    // warp are checked after it.
    TaskFrame();
    EXPECT_EQ(jumps, (std::vector<std::pair<int, int>>{{20, 0}})) << "jump 20, the camera left";
    EXPECT_EQ(RocketAscentGimmicks::Words(overlay).start, 1);
    ASSERT_FALSE(player.warps.empty());
    // Read after the frames, from the same view the task uses. Only x and z are compared, so the
    // height is left open.
    const D3DXVECTOR4 eye = CameraManager::GetView(0).GetEye();
    EXPECT_FLOAT_EQ(player.warps.back().position.x, eye.x);
    EXPECT_FLOAT_EQ(player.warps.back().position.z, eye.z);
    // The first planet's success word is what wins the series; the test writes it in place of a
    // played-out fight.
    RocketAscentGimmicks::Words(first).success = 1;
    for (int i = 0; i < 200 && IsProgressFlagSet(R5a0::SCE_FLAG_PLANET_SERIES_END) == 0; ++i)
        TaskFrame();
    ASSERT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_PLANET_SERIES_END), 1);
    EXPECT_NE(eighth->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(world.HoldOf(R5a0::kGm0560, 0), 1);
    // gm0569 was never placed, and still its hold is recorded: the room holds by id and number and
    // does not need a live object.
    EXPECT_EQ(world.HoldOf(R5a0::kGm0569, 0), 1);
    world.placed.clear();
    SetScenePlayerHooks(cScenePlayerHooks{});
    Restart();
}

// The rescue waits for the new player's weapon pack too, at most 600
// frames, before its event.
TEST_F(RocketAscentRoomTest, TheRescueWaitsAtMost600FramesForTheWeaponPack)
{
    Areas({});
    // This pack stays missing for the whole test, so the wait can end only by its own limit.
    world.missingPacks = {0x30020u};
    world.releasedPacks.clear();
    R5a0* r = Make();
    r->StartScriptTask(&R5a0::TaskRescueBegin, 0);
    int frames = 0;
    // 900 is the test's own limit, well above the expected 690 or so, so a rescue that waited for
    // ever would show up as a failure and not as a hang.
    while (frames < 900 && IsProgressFlagSet(R5a0::SCE_FLAG_RESCUE_ZORVANELA_END) == 0) {
        TaskFrame();
        ++frames;
    }
    // The lower bound is 90 + 600; the few frames on top belong to the task's other steps and are
    // not fixed here.
    EXPECT_GE(frames, 690) << "90 frames of fade, then 600 of waiting";
    EXPECT_LT(frames, 900) << "then it goes on";
    world.missingPacks.clear();
    Restart();
}

// The opening hides the stage's layers for its event and then drops every
// stored layer parameter (the display-layer watcher sets them again).
TEST_F(RocketAscentRoomTest, TheOpeningDropsTheLayerParametersAfterItsEvent)
{
    // Counts the parameter slots that are both in use and of the room layer type, so other stored
    // parameters do not disturb the result.
    auto layerSlots = [] {
        int n = 0;
        for (int i = 0; i < RoomObjectParams::kSlots; ++i) {
            const RoomObjectParams::Slot s = RoomObjectParams::GetSlot(i);
            n += (s.flags & RoomObjectParams::kInUse) != 0 && s.type == RoomObjectParams::kRoomFlag ? 1 : 0;
        }
        return n;
    };
    Areas({});
    R5a0* r = Make();
    // One parameter for each sub-room from first to last, so an opening that dropped only its own
    // room's layers would leave some behind.
    for (int room = R5a0::kFirstSubRoom; room <= R5a0::kLastSubRoom; ++room)
        SetRoomLayerParam(1, 3, room);
    ASSERT_GT(layerSlots(), 0);
    Pool::BeginScriptControl(0);
    r->StartScriptTask(&R5a0::TaskBeginEvent, 0);
    // A task frame leaves out the display-layer watcher, which would otherwise store parameters
    // again before they could be counted.
    TaskFrame();
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BEGIN_EV_END), 1);
    EXPECT_EQ(layerSlots(), 0);
    Restart();
}

// From the look under the rocket to the boss battle a start holds the room
// intro with its keep flag.
TEST_F(RocketAscentRoomTest, AStartBetweenTheLookUnderAndTheBossKeepsTheIntro)
{
    // keep is the flag the intro was held with, and -1 means that it was not held at all.
    struct cCase {
        std::vector<int> flags;
        int keep;
    };
    const cCase cases[] = {{{}, -1},
                           {{R5a0::SCE_FLAG_LOOK_UNDER}, 1},
                           {{R5a0::SCE_FLAG_LOOK_UNDER, R5a0::SCE_FLAG_BOSS_BATTLE_BEGIN}, -1}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.flags.size());
        cGameProgress::Clear();
        // The log is global and has to be back at -1 in each case. Otherwise the 1 from the second
        // case would still stand in the third.
        LabTowerServices::Reset();
        for (int f : c.flags)
            SetProgressFlag(f);
        Areas({});
        MakeStarted();
        EXPECT_EQ(gLabTowerLog.keepFlag, c.keep);
        DropRoom();
    }
    LabTowerServices::Reset();
}

// ---- difficulty rules

TEST_F(RocketAscentRoomTest, TheDifficultyMaskAndLimitsTakeOnly0To4)
{
    // The columns hold sample entries of three groups and the two time limits, so one row shows
    // all that a difficulty changes.
    struct cCase {
        int difficulty;
        int em0010At0, em0010At20, em0011At0, gm0511At50, bike, atmosphere;
    };
    // Entry 0 of em0010 belongs to difficulty 2, entry 20 to 0 and 1, and em0011 takes over on 3
    // and 4. Numbers outside 0 to 4 match no entry and get the limits of difficulty 2, 2400 and
    // 4800. The values 31 and 32 lie at the edge of a 32-bit mask, where shifting by the raw
    // number would hit the top bit or be undefined.
    const cCase cases[] = {
        {0, 0, 1, 0, 1, 2400, 7200}, {1, 0, 1, 0, 1, 2400, 6000}, {2, 1, 0, 0, 0, 2400, 4800},
        {3, 0, 0, 1, 0, 1800, 3600}, {4, 0, 0, 1, 0, 1500, 3000}, {5, 0, 0, 0, 0, 2400, 4800},
        {-1, 0, 0, 0, 0, 2400, 4800}, {31, 0, 0, 0, 0, 2400, 4800}, {32, 0, 0, 0, 0, 2400, 4800},
    };
    for (const cCase& c : cases) {
        gGameProgress.difficulty = c.difficulty;
        EXPECT_EQ(R5a0::IsEntryOnDifficulty(R5a0::kEm0010, 0), c.em0010At0) << c.difficulty;
        EXPECT_EQ(R5a0::IsEntryOnDifficulty(R5a0::kEm0010, 20), c.em0010At20) << c.difficulty;
        EXPECT_EQ(R5a0::IsEntryOnDifficulty(R5a0::kEm0011, 0), c.em0011At0) << c.difficulty;
        EXPECT_EQ(R5a0::IsEntryOnDifficulty(R5a0::kGm0511, 50), c.gm0511At50) << c.difficulty;
        EXPECT_EQ(R5a0::BikeJumpFrames(), c.bike) << c.difficulty;
        EXPECT_EQ(R5a0::AtmosphereFrames(), c.atmosphere) << c.difficulty;
    }
    gGameProgress.difficulty = 0;
    // Entries run from 0 to 27, so 28 is the first one past the end. Both it and -1 must answer 0
    // and not read outside the group.
    EXPECT_EQ(R5a0::IsEntryOnDifficulty(R5a0::kEm0010, 28), 0) << "beyond the group";
    EXPECT_EQ(R5a0::IsEntryOnDifficulty(R5a0::kEm0010, -1), 0);
    EXPECT_EQ(R5a0::IsEntryOnDifficulty(R5a0::kGm0501, 0), 0) << "any other id";
}

// The checkpoint words live in the raw scratch bytes of the saved progress, so any value may come
// back from them. Values outside 0 to 6 are read as 0.
TEST_F(RocketAscentRoomTest, TheBossCheckpointWordsAreRangeChecked)
{
    for (int v : {-1, 7, 1000})
        for (int saved = 0; saved < 2; ++saved) {
            // Word 0 is the saved checkpoint and word 1 the current one; each is spoiled in turn
            // and read through its own getter.
            std::int32_t* words = reinterpret_cast<std::int32_t*>(gGameProgress.checkpoint.scratch);
            words[saved] = v;
            EXPECT_EQ(saved == 0 ? R5a0::SavedBossCheckpoint() : R5a0::BossCheckpoint(), 0) << v;
        }
    // 6 is the highest value that gets through, just below the 7 refused above.
    R5a0::SetBossCheckpoint(6);
    EXPECT_EQ(R5a0::BossCheckpoint(), 6);
    // A saved checkpoint out of range restores none.
    reinterpret_cast<std::int32_t*>(gGameProgress.checkpoint.scratch)[0] = 9;
    // With the checkpoint flag set the start restores the saved word, here 9. The range check
    // applies on that path too, so the battle would begin from the start.
    MakeStarted({R5a0::kFlagBossCheckpoint});
    EXPECT_EQ(R5a0::BossCheckpoint(), 0);
}

// ---- the watchers

struct cAscentSpawnCase {
    // difficulty picks which entries of the group may spawn.
    int difficulty;
    std::uint32_t id;
    // The number of entries laid out, which equals the size of the room's state array for that id.
    int count;
    // Set after the room has started, to open the stage in which the watcher looks after this
    // group.
    std::vector<int> flags;
};

// All entries are put one unit from the player, so distance cannot hold any back, and difficulty
// alone decides which of them are released.
TEST_F(RocketAscentRoomTest, NearEntriesSpawnOnlyOnTheirDifficulty)
{
    const cAscentSpawnCase cases[] = {
        {3, R5a0::kEm0010, 28, {R5a0::SCE_FLAG_DELETE_BIKE}},
        {3, R5a0::kEm0011, 16, {R5a0::SCE_FLAG_DELETE_BIKE}},
        {0, R5a0::kGm0511, 72, {R5a0::SCE_FLAG_FALL_01}},
    };
    for (const cAscentSpawnCase& c : cases) {
        cGameProgress::Clear();
        gGameProgress.difficulty = c.difficulty;
        // Restart leaves the holds as they are, so releases from the case before have to be
        // cleared.
        world.holds.clear();
        Areas({});
        player.Position() = D3DXVECTOR4(0, 100, 0, 1);
        // The contact point one below the player makes +y the standing direction, and entries at
        // the player's height do not count as behind.
        player.contact.SetContactPoint(D3DXVECTOR4(0, 99, 0, 1));
        for (int n = 0; n < c.count; ++n)
            world.Entry(c.id, n, D3DXVECTOR4(1, 100, 0, 1));
        R5a0* r = MakeStarted({});
        for (int f : c.flags)
            SetProgressFlag(f);
        Frames(2);
        std::vector<int> released;
        // Only 0 counts as released; 1 is an entry still held and -1 one the room never touched.
        for (int n = 0; n < c.count; ++n)
            if (world.HoldOf(c.id, n) == 0)
                released.push_back(n);
        // Built with the room's own rule, so this comparison alone would not notice a wrong rule.
        // The fixed numbers below it do.
        std::vector<int> expected;
        for (int n = 0; n < c.count; ++n)
            if (R5a0::IsEntryOnDifficulty(c.id, n))
                expected.push_back(n);
        EXPECT_EQ(released, expected) << std::hex << c.id;
        if (c.id == R5a0::kEm0010) {
            EXPECT_TRUE(released.empty()) << "no em0010 on difficulty 3";
        }
        if (c.id == R5a0::kEm0011) {
            EXPECT_EQ(released.size(), 16u);
        }
        if (c.id == R5a0::kGm0511) {
            ASSERT_FALSE(released.empty());
            // On difficulty 0 the last 24 of the 72 entries are used, 48 to 71. Entry 47 lies just
            // as near and keeps state 0.
            EXPECT_EQ(released.front(), 48);
            EXPECT_EQ(released.back(), 71);
            EXPECT_EQ(r->gm0511States[48], 1);
            EXPECT_EQ(r->gm0511States[47], 0);
        }
        Restart();
    }
}

// The same rule as above, this time through the real placement set and not the test's maps: the
// hold is a flag on the loaded entry itself.
TEST_F(RocketAscentRoomTest, OnTheRoomsPlacementFileTheWatcherReleasesTheNearEntriesOfItsDifficulty)
{
    // The variable heap is cut out of this one, so the clean-up destroys the area first and the
    // heap after it.
    Hw::cHeapSystem objHeap;
    ASSERT_EQ(objHeap.Create(8 << 20), 1);
    ASSERT_EQ(ObjSetStart(&objHeap), 1);
    Hw::cHeapVariable area;
    ASSERT_EQ(area.Create(1 << 20, &objHeap), 1);
    InstallRoomAreaRules();
    // Without hooks the room works on the object set itself. The world's table is put back at the
    // end of the test for whatever follows.
    R5a0::SetPlacementHooks(nullptr);
    gGameProgress.difficulty = 0;
    player.Position() = D3DXVECTOR4(0, 100, 0, 1);
    player.contact.SetContactPoint(D3DXVECTOR4(0, 99, 0, 1));
    auto record = [](int number, float x) {
        ObiRecordSpec r;
        r.id = R5a0::kGm0511;
        r.number = number;
        r.position[0] = x;
        r.position[1] = 110.0f;
        return r;
    };
    // 48 near and on difficulty 0, 10 near but not, 60 beyond 500, and 80
    // beyond the group's 72 state words.
    const Bytes obi = BuildObi({record(48, 0), record(10, 0), record(60, 900), record(80, 0)});
    const Bytes roomPack = BuildRoomPack({R5a0::kRoom, obi, {}});
    ObjSetLoadRoom(R5a0::kRoom, &area, cDatPack(roomPack.data(), static_cast<std::uint32_t>(roomPack.size())));
    auto held = [](int n) {
        const ObjSetEntry* e = ObjSetManager::Find(R5a0::kGm0511, n, R5a0::kRoom);
        // -1 means that no such entry was loaded, so a broken fixture file cannot pass for a
        // released entry.
        return e == nullptr ? -1 : (e->flags & ObjSetEntry::kHeld) != 0 ? 1 : 0;
    };
    Areas({});
    R5a0* r = MakeStarted({R5a0::SCE_FLAG_FALL_01});
    // The set-up holds the entry first, so the release after one frame is the watcher's doing.
    ASSERT_EQ(held(48), 1) << "held by the set-up";
    Frame();
    EXPECT_EQ(held(48), 0);
    EXPECT_EQ(r->gm0511States[48], 1);
    EXPECT_EQ(held(10), 1);
    EXPECT_EQ(held(60), 1);
    EXPECT_EQ(r->gm0511States[60], 0);
    // Entry 80 has no state word, so the room must neither hold it nor mark it. It keeps the
    // unheld flag it was loaded with.
    EXPECT_EQ(held(80), 0) << "never held nor touched by the room";
    // The room goes before the object set, since it still works on the set's entries.
    DropRoom();
    R5a0::SetPlacementHooks(&cAscentWorld::kHooks);
    ObjSetShutdown();
    area.Destroy();
    objHeap.Destroy();
}

TEST_F(RocketAscentRoomTest, AnEntryBehindThePlayersStandingDirectionIsNotSpawnedHoweverNear)
{
    Areas({});
    // All three entries chosen here belong to difficulty 2, so only their position can keep them
    // back.
    gGameProgress.difficulty = 2;
    player.Position() = D3DXVECTOR4(0, 100, 0, 1);
    player.contact.SetContactPoint(D3DXVECTOR4(0, 99, 0, 1)); // standing up +y
    world.Entry(R5a0::kGm0510, 0, D3DXVECTOR4(0, 98, 0, 1));      // 2 below the feet
    world.Entry(R5a0::kGm0510, 1, D3DXVECTOR4(0, 150, 0, 1));     // ahead
    // 300 above the player, against 50 for entry 1 and a reach of 220.
    world.Entry(R5a0::kGm0510, 2, D3DXVECTOR4(0, 400, 0, 1));     // ahead, beyond 220
    R5a0* r = MakeStarted({R5a0::SCE_FLAG_FALL_01});
    Frame();
    EXPECT_EQ(world.HoldOf(R5a0::kGm0510, 0), 1) << "behind";
    EXPECT_EQ(world.HoldOf(R5a0::kGm0510, 1), 0);
    EXPECT_EQ(world.HoldOf(R5a0::kGm0510, 2), 1) << "too far";
    EXPECT_EQ(r->gm0510States[0], 0);
    // State 1 means released. The room does not make the object in this rig, so the test puts one
    // at the same id and number, and the watcher finds it there from the next frame on.
    EXPECT_EQ(r->gm0510States[1], 1);
    // Once made, it stays on the player's ground and is retired when the
    // player has climbed 20 above it.
    cGameObj* made = world.Place(R5a0::kGm0510, 1, D3DXVECTOR4(0, 150, 0, 1));
    Frame();
    EXPECT_FALSE(made->IsRetired());
    // 171 is 21 above the object at 150, just past the margin of 20. At the earlier height of 100
    // the player was still below it.
    player.Position().y = 171.0f;
    Frame();
    EXPECT_TRUE(made->IsRetired());
    // The states go from 0 for waiting over 1 for released to 2 for retired, so the entry is not
    // spawned again when the player comes back down.
    EXPECT_EQ(r->gm0510States[1], 2);
}

TEST_F(RocketAscentRoomTest, AnEntryWhosePlacementComesLaterIsAskedAgainAndADifficultyChangeReadsAgain)
{
    Areas({});
    gGameProgress.difficulty = 2;
    player.Position() = D3DXVECTOR4(0, 100, 0, 1);
    R5a0* r = MakeStarted({R5a0::SCE_FLAG_DELETE_BIKE});
    // This frame asks for the positions while no entry exists. The lookup fails, and the watcher
    // has to keep the entry open and not give it up.
    Frame();
    world.Entry(R5a0::kEm0010, 3, D3DXVECTOR4(0, 100, 10, 1)); // its sub-room's placements come in
    world.Entry(R5a0::kEm0010, 20, D3DXVECTOR4(0, 100, 10, 1)); // not on difficulty 2
    int frames = 0;
    // The lookup is repeated at intervals and not every frame, so the test waits for up to
    // kPositionRetryFrames; 200 is merely the limit against a hang.
    while (r->em0010States[3] == 0 && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(r->em0010States[3], 1);
    EXPECT_LE(frames, R5a0::kPositionRetryFrames);
    EXPECT_EQ(r->em0010States[20], 0);
    // The difficulty is changed while the room runs. A room that read it once at the start would
    // keep entry 20 out for good.
    gGameProgress.difficulty = 0;
    Frame();
    EXPECT_EQ(r->em0010States[20], 1) << "difficulty 0 counts entries 16-27";
}

TEST_F(RocketAscentRoomTest, AnEntryBeyondItsStateArrayIsNeverSpawnedOrRetiredAndLoggedOnce)
{
    Areas({});
    R5a0* r = MakeStarted();
    // The entry lies exactly on the player, so nothing but the missing state word can stop the
    // spawn.
    world.Entry(R5a0::kGm0511, 72, player.Position());
    Hw::cDebugCapture log;
    for (int i = 0; i < 3; ++i) {
        // Entries count from 0 to 71, and 72 has no word, so the lookup gives null. Both calls
        // below must accept that null and do nothing.
        std::int32_t* state = r->SpawnState(R5a0::kGm0511, 72);
        EXPECT_EQ(state, nullptr);
        r->SpawnWhenNear(R5a0::kGm0511, 72, state);
        r->RetireBelowPlayer(R5a0::kGm0511, 72, state);
    }
    EXPECT_EQ(r->SpawnState(R5a0::kGm0511, -1), nullptr);
    EXPECT_EQ(world.HoldOf(R5a0::kGm0511, 72), -1);
    const std::string text = log.Text();
    std::size_t lines = 0;
    // The count is taken after three rounds with 72 and one lookup with -1, so neither the repeats
    // nor the negative number may add a second line.
    for (std::size_t at = text.find("beyond its"); at != std::string::npos; at = text.find("beyond its", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << text;
    // The last valid entry still gets its word, so the limit is not one too low.
    EXPECT_NE(r->SpawnState(R5a0::kGm0511, 71), nullptr);
}

TEST_F(RocketAscentRoomTest, WithOnePlanetMissingNoneIsLitElseTheNearest)
{
    Areas({});
    FlagsUpTo(R5a0::SCE_FLAG_PLANET_SERIES_BEGIN_EV_END);
    // FlagsUpTo sets a whole run of numbers, so the flag that ends the stage is cleared explicitly
    // to keep the planets' watcher at work.
    ClearProgressFlag(R5a0::SCE_FLAG_PLANET_SERIES_END_CAM);
    player.Position() = D3DXVECTOR4(0, 0, 0, 1);
    std::vector<cGameObj*> planets;
    // Leaves out one planet and spaces the others by their number: gm0561 at x 10, gm0562 at 20,
    // gm0563 at 30. As nothing sits before the gap, planets[0] to planets[2] are these three, in
    // order of distance.
    for (std::uint32_t id = R5a0::kGm0561; id <= R5a0::kGm0569; ++id)
        if (id != 0x50565)
            planets.push_back(world.Place(id, 0, D3DXVECTOR4(static_cast<float>(id - R5a0::kGm0561 + 1) * 10, 0, 0, 1)));
    R5a0* r = Make();
    // With the set incomplete the watcher lights nothing, even though the nearest planet is
    // already there.
    r->WatchPlanets();
    for (cGameObj* p : planets)
        EXPECT_EQ(RocketAscentGimmicks::IsLit(p), 0);
    // Completes the set but is placed farthest away, so it must not be lit first just because it
    // came last.
    cGameObj* fifth = world.Place(0x50565, 0, D3DXVECTOR4(500, 0, 0, 1));
    r->WatchPlanets();
    EXPECT_EQ(RocketAscentGimmicks::IsLit(planets[0]), 1) << "the nearest";
    EXPECT_EQ(RocketAscentGimmicks::IsLit(fifth), 0);
    // Each call lights at most one planet, the nearest that is still dark, as long as fewer than
    // two glow. The third call therefore leaves planets[2] dark.
    r->WatchPlanets();
    EXPECT_EQ(RocketAscentGimmicks::IsLit(planets[1]), 1) << "one glowing lets the next light";
    r->WatchPlanets();
    EXPECT_EQ(RocketAscentGimmicks::IsLit(planets[2]), 0) << "two glowing: none";
}

TEST_F(RocketAscentRoomTest, ABossCheckpointChangeSavesTheContinueWithTheBattleBeginFlagClear)
{
    // A request another test left is done with first.
    ProcessCheckpointRequest();
    cGameProgress::Clear();
    Areas({});
    FlagsUpTo(R5a0::SCE_FLAG_BOSS_BATTLE_BEGIN);
    Hw::cDebugCapture log;
    MakeStarted();
    // Keeps the trigger rows quiet while the watchers go on, so a changed flag comes from the
    // checkpoint watcher.
    Pool::BeginScriptControl(0);
    Frame();
    EXPECT_EQ(IsProgressFlagSet(R5a0::kFlagBossCheckpoint), 0) << "checkpoint 0: nothing";
    R5a0::SetBossCheckpoint(2);
    // The change from 0 to 2 is noticed in one frame, and the watcher saves the number and sets
    // the phase flags that belong to it.
    Frame();
    EXPECT_EQ(R5a0::SavedBossCheckpoint(), 2);
    // In the running game the battle's begin flag stays set, so the boss row does not fire a
    // second time.
    for (int f : {R5a0::kFlagBossCheckpoint, R5a0::SCE_FLAG_BOSS_BATTLE_FIRE, R5a0::SCE_FLAG_BOSS_BATTLE_WATER,
                  R5a0::SCE_FLAG_BOSS_BATTLE_BEGIN})
        EXPECT_EQ(IsProgressFlagSet(f), 1) << f;
    RequestContinueRestore();
    ProcessCheckpointRequest();
    // The saved copy differs from the running game in this flag. With it clear the boss row can
    // fire again after a continue, and the battle task starts anew from the saved checkpoint.
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BOSS_BATTLE_BEGIN), 0) << "clear in the continue";
    EXPECT_EQ(IsProgressFlagSet(R5a0::kFlagBossCheckpoint), 1);
    Pool::EndScriptControl(0);
}

TEST_F(RocketAscentRoomTest, AContinueOnTheFirstRocketRetriesEachFrameUntilItExists)
{
    Areas({});
    R5a0* r = MakeStarted();
    // Holds the trigger rows back. The pending placement is still tried each frame under script
    // control.
    Pool::BeginScriptControl(0);
    ASSERT_EQ(r->pendingRestart, 0);
    Frames(5);
    // A failed try must leave the request pending, as the rocket may be made some frames after the
    // room.
    EXPECT_EQ(r->pendingRestart, 0) << "no gm0501 yet";
    world.Place(R5a0::kGm0501, 0, D3DXVECTOR4(10, -3000, 0, 1));
    Frame();
    EXPECT_EQ(r->pendingRestart, -1);
    EXPECT_FLOAT_EQ(player.Position().x, 13.103f) << "the launch pose";
    EXPECT_FLOAT_EQ(player.Position().y, -2767.055f);
    // The room keeps a handle on the rocket it has placed the player on, for the steps that
    // follow.
    EXPECT_EQ(r->rocket.Get(), world.placed[std::make_pair(R5a0::kGm0501, 0)]);
    Pool::EndScriptControl(0);
}

TEST_F(RocketAscentRoomTest, AContinueAfterTheSecretRoomTakesJump6AndTheMoonCheckWarpsInstead)
{
    // Static because the hook's lambda has no captures; cleared because static data survives a
    // repeated run.
    static std::vector<int> jumps;
    jumps.clear();
    cScenePlayerHooks hooks;
    hooks.warpToJump = [](int entry, int) {
        jumps.push_back(entry);
        return 1;
    };
    SetScenePlayerHooks(hooks);
    Areas({});
    // The same flags as the fourth row of the continue table, giving pending 4.
    const std::initializer_list<int> stage = {R5a0::SCE_FLAG_LOOK_UNDER, R5a0::SCE_FLAG_FALL_02,
                                              R5a0::SCE_FLAG_FALL_03, R5a0::SCE_FLAG_SECRET_ROOM};
    R5a0* r = MakeStarted(stage);
    ASSERT_EQ(r->pendingRestart, 4);
    Pool::BeginScriptControl(0);
    Frame();
    EXPECT_EQ(jumps, std::vector<int>{6});
    EXPECT_EQ(r->pendingRestart, -1);
    Frame();
    // The request was used up by the first frame, so a second frame makes no further jump.
    EXPECT_EQ(jumps.size(), 1u) << "once";
    // With the moon check the pending continue is a warp to the moon point.
    Restart(true);
    // The areas and restart points were kept by Restart, but progress has to start clean so that
    // the check flag and the stage flags are the only ones set.
    cGameProgress::Clear();
    SetProgressFlag(R5a0::SCE_FLAG_DB_BREAK_MOON_EV_CK);
    player.warps.clear();
    // The old room went with Restart, so the pointer has to be taken anew.
    r = MakeStarted(stage);
    Pool::BeginScriptControl(0);
    Frame();
    ASSERT_FALSE(player.warps.empty());
    EXPECT_FLOAT_EQ(player.warps.front().position.y, 2620.0f);
    // Still the one jump from the first half: the check flag replaces the jump and does not add to
    // it.
    EXPECT_EQ(jumps.size(), 1u);
    EXPECT_EQ(r->pendingRestart, -1);
    SetScenePlayerHooks(cScenePlayerHooks{});
}

TEST_F(RocketAscentRoomTest, TheRocketPathLookupOnTheThreeGivenNodes)
{
    struct cCase {
        D3DXVECTOR4 point, direction;
    };
    const cCase cases[] = {
        {{0.007f, 2950.744f, 5.547f, 1}, {-0.004084f, 0.0f, -0.999965f, 0}},
        {{-0.631f, 2958.225f, 7.042f, 1}, {-0.13872f, 0.33241f, -0.932835f, 0}},
        {{-38.338f, 3037.795f, 9.193f, 1}, {0.305096f, 0.480575f, -0.822022f, 0}},
    };
    for (const cCase& c : cases) {
        D3DXVECTOR4 d;
        ASSERT_EQ(R5a0::RocketPathDirection(c.point, &d), 1);
        // The stated directions are unit to about 3e-4; the lookup normalises.
        EXPECT_NEAR(d.x, c.direction.x, 5e-4f);
        EXPECT_NEAR(d.y, c.direction.y, 5e-4f);
        EXPECT_NEAR(d.z, c.direction.z, 5e-4f);
    }
    // Halfway between the first two nodes the directions blend.
    D3DXVECTOR4 d;
    // The point is the mean of the first two nodes: (0.007 - 0.631) / 2 = -0.312 in x and
    // (2950.744 + 2958.225) / 2 = 2954.4845 in y.
    ASSERT_EQ(R5a0::RocketPathDirection(D3DXVECTOR4(-0.312f, 2954.4845f, 6.2945f, 1), &d), 1);
    EXPECT_GT(d.y, 0.05f);
    // The two nodes have 0 and 0.33241 in y, so the result must lie strictly between them. The
    // exact weighting is left open.
    EXPECT_LT(d.y, 0.33241f);
    // Blending two unit vectors gives a shorter one, so this also checks that the result is
    // normalised afterwards.
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1.0f, 1e-4f);
    EXPECT_EQ(R5a0::RocketPathDirection(D3DXVECTOR4(0, 50000, 0, 1), &d), 0) << "no node within reach";
}

// ---- the tasks

TEST_F(RocketAscentRoomTest, OnDifficulty0TheHopChainNeverDropsThePlayer)
{
    // Both passes play the same scene and differ in the rule for a missed hop: difficulty 0
    // forgives it, 2 does not.
    for (int difficulty : {0, 2}) {
        cGameProgress::Clear();
        gGameProgress.difficulty = difficulty;
        PlayerRocket::Reset();
        Areas({12, 13});
        cGameObj* r2 = world.Place(R5a0::kGm0502, 0);
        world.Place(R5a0::kGm0503, 0);
        world.Place(R5a0::kGm0504, 0);
        // The placed gm0502 is a plain object with no motion of its own, so the test writes its
        // control word itself.
        RocketAscentGimmicks::Words(r2).control[0] = 1;
        // The hop row is chosen from the object and mesh attribute under the player. These words
        // stand in for a real landing: gm0502 with attribute 1 is row 0.
        PlayerRocket::Words().groundOwner = r2;
        PlayerRocket::Words().groundAttribute = 1;
        FlagsUpTo(R5a0::SCE_FLAG_FALL_01);
        // The opening's check flag stops that task before its event, so it does not get in the way
        // of the fall.
        MakeStarted({R5a0::SCE_FLAG_DB_BEGIN_EV_CK});
        At(12);
        Frame(); // row 4 fires
        ASSERT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_FALL_02), 1);
        Frames(3);
        EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_FALL_02_SLOW), 1);
        At(13);
        Frame();
        Away();
        // Far more than the 50 frames a missed hop may last, so on difficulty 2 the drop must have
        // come by then.
        Frames(300);
        if (difficulty == 0) {
            EXPECT_EQ(PlayerRocket::Words().fellOff, 0);
            EXPECT_EQ(PlayerRocket::Words().deaths, 0);
            // Nearly every one of the 300 frames asked for the easy kind of target, and the normal
            // kind was not used at all.
            EXPECT_GT(PlayerRocket::Words().easyHopTargets, 250);
            EXPECT_EQ(PlayerRocket::Words().hopTargets, 0);
        } else {
            EXPECT_EQ(PlayerRocket::Words().fellOff, 1) << "a counter past 50 drops the player";
            EXPECT_EQ(PlayerRocket::Words().deaths, 0) << "the fall is the player's own";
        }
        // Row 3 (attribute 45) gives the last hop's flag.
        if (difficulty == 0) {
            EXPECT_EQ(PlayerRocket::Words().lastHopFlag, 0) << "row 0";
            // Changing the attribute alone moves the chain on: 44 selects row 2 and 45 row 3, with
            // the same rocket as ground owner.
            PlayerRocket::Words().groundAttribute = 44;
            Frame();
            EXPECT_EQ(PlayerRocket::Words().lastHopFlag, 0) << "row 2";
            PlayerRocket::Words().groundAttribute = 45;
            Frame();
            EXPECT_EQ(PlayerRocket::Words().lastHopFlag, 1) << "row 3";
            // The rocket was placed at the origin, so the height is the offset of 18 alone.
            EXPECT_FLOAT_EQ(PlayerRocket::Words().hopCameraPoint.y, 18.0f) << "18 above gm0502's bone 45";
        }
        // The last row ends the stage.
        if (difficulty == 0) {
            PlayerRocket::Words().groundAttribute = 1;
            // The last row is told by the ground's owner: attribute 1 was row 0 on gm0502 and ends
            // the stage on gm0503.
            PlayerRocket::Words().groundOwner = world.placed[std::make_pair(R5a0::kGm0503, 0)];
            Frames(3);
            EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_FALL_02_END), 1);
        }
        Restart();
    }
}

// The structures gm0502-gm0504 of their own classes on the fixture packs:
// the model services, the objects made from the packs and placed; each
// frame runs their phases, then the room.
struct cAscentStructures {
    // Declared first so that it is built before the objects and torn down after them.
    model_test::cModelEnvironment env;
    // Each object's own pack is set from these bytes, so they are kept as long as the objects are.
    std::vector<fixtures::Bytes> packs;
    // Owns the objects. The destructor releases them in its body, while the packs and the
    // environment still exist.
    std::vector<cObj*> made;
    // Initialised from env, which works because env is declared above it. Tests have to check it
    // before they make anything.
    bool ready = env.ready;

    // Has to run before the first Make, so that the factory builds the gimmicks' own classes.
    cAscentStructures() { InstallGimmickClassMakes(); }
    ~cAscentStructures()
    {
        for (cObj* o : made) {
            o->Release();
            o->Destroy(true);
        }
    }
    // Makes one structure from its fixture pack and returns null when either the factory or Init
    // fails. The returned object still belongs to this struct and is not put into the world; the
    // test does that itself.
    cGameObj* Make(std::uint32_t id)
    {
        packs.push_back(fixtures::RocketAscentPack(id));
        // An empty pack means that the rocket writer does not know this id, so the step block
        // writer is tried.
        if (packs.back().empty())
            packs.back() = fixtures::StepBlocksPack(id);
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        o->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        // Recorded before Init, so an object whose Init fails is still released by the destructor.
        made.push_back(o);
        return o->Init() == 1 ? static_cast<cGameObj*>(o) : nullptr;
    }
    // Runs the three phases object by object and passes over the retired ones. The tests call it
    // before the room's frame, so the room reads this frame's motion and signals.
    void Frame()
    {
        for (cObj* o : made)
            if (!o->IsRetired()) {
                o->PreUpdate();
                o->Update();
                o->PostUpdate();
            }
    }
};

// The blocks placed on the second rocket stand on its collision mesh.
TEST_F(RocketAscentRoomTest, TheSecondRocketsBlocksStandOnItsMesh)
{
    cAscentStructures structures;
    ASSERT_TRUE(structures.ready);
    auto* rocket = dynamic_cast<cRoomObj*>(structures.Make(R5a0::kGm0502));
    ASSERT_NE(rocket, nullptr);
    // The rocket's own mesh is remembered because the test swaps in one from the stack. It is put
    // back before that one goes out of scope and before the rocket is released.
    cHitScr* const own = rocket->GetHitMesh();
    cHitScr mesh;
    mesh.SetNumber(7);
    rocket->SetHitMesh(&mesh);
    world.placed[{R5a0::kGm0502, 0}] = rocket;
    // Both kinds of block share the rule: the callback finds the second rocket through the world
    // and stands the block on its current mesh.
    for (void (*spawn)(cObj*) : {R5a0::OnSpawnGm0510, R5a0::OnSpawnGm0511}) {
        cGameObj block;
        spawn(&block);
        EXPECT_EQ(block.IsOnObject(rocket), 1);
        EXPECT_EQ(block.groundMesh, &mesh);
        // The number is copied along with the mesh pointer; 7 is simply a value the test can
        // recognise.
        EXPECT_EQ(block.groundMeshNumber, 7);
        EXPECT_EQ(RocketAscentGimmicks::Words(&block).roomMark, 1);
    }
    rocket->SetHitMesh(own);
    world.placed.clear();
}

// The second and third fall stages on the structures' own motions: the room
// boosts gm0502 and waits for its signal past frame 600, slows time by
// gm0504's scale (1.0 then), and in the last stage boosts gm0504 until its
// signal past frame 1000 and takes its slow scale, 0.1.
TEST_F(RocketAscentRoomTest, TheFallStagesRunOnTheStructuresOwnMotions)
{
    cAscentStructures structures;
    ASSERT_TRUE(structures.ready);
    player.SetHp(100, 100);
    Areas({12, 13, 14, 15, 22});
    // The structures are taken as their own classes here, so the test can read their motion words
    // directly.
    gm0502* r2 = AsGm0502(structures.Make(R5a0::kGm0502));
    gm0503* r3 = AsGm0503(structures.Make(R5a0::kGm0503));
    gm0504* r4 = AsGm0504(structures.Make(R5a0::kGm0504));
    ASSERT_NE(r2, nullptr);
    ASSERT_NE(r3, nullptr);
    ASSERT_NE(r4, nullptr);
    world.placed[{R5a0::kGm0502, 0}] = r2;
    world.placed[{R5a0::kGm0503, 0}] = r3;
    world.placed[{R5a0::kGm0504, 0}] = r4;
    PlayerRocket::Words().groundOwner = r2;
    PlayerRocket::Words().groundAttribute = 1;
    FlagsUpTo(R5a0::SCE_FLAG_FALL_01);
    Hw::cDebugCapture log;
    MakeStarted({R5a0::SCE_FLAG_DB_BEGIN_EV_CK});
    // The structures go first. In the other order the room would see their signals one frame late.
    auto step = [&] {
        structures.Frame();
        Frame();
    };
    At(12);
    step();
    ASSERT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_FALL_02), 1);
    step();
    EXPECT_EQ(r2->boost, 1) << "the room's second control word";
    int frames = 0;
    while (IsProgressFlagSet(R5a0::SCE_FLAG_FALL_02_SLOW) == 0 && frames < 700) {
        step();
        ++frames;
    }
    EXPECT_GT(frames, 250);
    // The signal comes past motion frame 600. At plain speed that would take about 600 steps, so
    // the window from 250 to 320 also proves that the boost is applied.
    EXPECT_LT(frames, 320) << "boosted, gm0502 passes frame 600 in about 300 frames";
    EXPECT_NE(log.Text().find("[gm0502] #0 action 3"), std::string::npos);
    EXPECT_NE(log.Text().find("[gm0504] #0 action 3"), std::string::npos);
    // The channel takes up a requested scale only in this update, so it has to run before the
    // value is read.
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(TimeScaleManager::GetRawChannelValue(SlowMotionManager::kPrimaryChannel), 1.0f);
    // The hops end on gm0503's row.
    PlayerRocket::Words().groundOwner = r3;
    step();
    step();
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_FALL_02_END), 1);
    EXPECT_EQ(r2->freezeMotion, 0) << "the run word cleared at the end";
    // The last stage.
    At(14);
    step();
    step();
    ASSERT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_FALL_03), 1);
    EXPECT_EQ(r4->action, gm0504::kActionFinal);
    // Outside all areas, so area 15 cannot be what starts the slow motion; it has to come from
    // gm0504's own signal.
    Away();
    frames = 0;
    while (IsProgressFlagSet(R5a0::SCE_FLAG_FALL_03_ON_SLOW) == 0 && frames < 400) {
        step();
        ++frames;
    }
    EXPECT_EQ(r4->boost, 1) << "the room's start word";
    EXPECT_LT(frames, 300) << "boosted by 3, gm0504 reaches frame 1000";
    EXPECT_EQ(r4->holdMotion, 1);
    // The room's request on channel 7 taken by the time-scale frame.
    TimeScaleManager::Update();
    EXPECT_FLOAT_EQ(TimeScaleManager::GetRawChannelValue(SlowMotionManager::kPrimaryChannel), gm0504::kSlowScale);
    EXPECT_NE(log.Text().find("[gm0504] #0 action 5"), std::string::npos);
    // The slow scale is global state. Left at 0.1 it would slow the tests that run after this one.
    SlowMotionManager::Stop(1);
    TimeScaleManager::ResetChannelValue(SlowMotionManager::kPrimaryChannel);
}

TEST_F(RocketAscentRoomTest, OnDifficulty0TheBikeJumpGoesByItselfAfter60FramesInArea22)
{
    // Difficulty 0 jumps without an answer; difficulty 1 stands for those that wait for the
    // button.
    for (int difficulty : {0, 1}) {
        cGameProgress::Clear();
        gGameProgress.difficulty = difficulty;
        PlayerRocket::Reset();
        Areas({14, 15, 22});
        world.Place(R5a0::kGm0503, 0);
        world.Place(R5a0::kGm0504, 0);
        world.Place(R5a0::kGm0605, 0, D3DXVECTOR4(0, 10, 0, 1));
        FlagsUpTo(R5a0::SCE_FLAG_FALL_02_END);
        MakeStarted({R5a0::SCE_FLAG_DB_BEGIN_EV_CK});
        At(14);
        // Three frames let the row for area 14 fire and its task get going before the player moves
        // on to area 15.
        Frames(3);
        ASSERT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_FALL_03), 1);
        At(15);
        Frames(2);
        EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_FALL_03_ON_SLOW), 1);
        At(22);
        // 59 frames is one short of the limit, so no jump yet on either difficulty. The three that
        // follow carry it over 60 with a little room.
        Frames(59);
        EXPECT_EQ(PlayerRocket::Words().jumpedOff, 0);
        EXPECT_FLOAT_EQ(gCourseServiceLog.pickupScale[0], 2.0f) << "the bike stage's scale";
        Frames(3);
        EXPECT_EQ(PlayerRocket::Words().jumpedOff, difficulty == 0 ? 1 : 0) << difficulty;
        if (difficulty != 0) {
            // This bit of word 18 is the answer to the prompt. It is cleared again below so that
            // it does not answer the next test's prompt.
            GameFlags::SetBits(18, 0x10000);
            Frames(2);
            EXPECT_EQ(PlayerRocket::Words().jumpedOff, 1) << "the prompt's answer";
            GameFlags::ClearBits(18, 0x10000);
        }
        // The flag is set at the jump, and the change of pickup scale goes with it.
        EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_DELETE_BIKE), 1);
        EXPECT_FLOAT_EQ(gCourseServiceLog.pickupScale[0], 1.0f) << "back to the plain scale";
        EXPECT_FLOAT_EQ(gCourseServiceLog.pickupScale[1], -1.0f);
        Restart();
    }
}

// After the bike jump, standing above gm0605's bone 19 counts as the
// platform whatever the mesh attribute: the landing ends there.
TEST_F(RocketAscentRoomTest, AboveTheFloatersBone19TheLandingIsOnThePlatform)
{
    model_test::cModelEnvironment env;
    ASSERT_TRUE(env.ready);
    // A model with bone 19 is the point of this case, because a plain placed object has no bone to
    // stand above.
    const fixtures::WmbImage wmb = fixtures::WriteWmb(model_test::BoneChainModel({19}, 1));
    const fixtures::WtbWriter bank = model_test::TextureBank({0});
    InstallGimmickClassMakes();
    cObj* o = ObjFactoryCreate(ObjManager::Heap(), R5a0::kGm0605);
    ASSERT_NE(o, nullptr);
    o->objId = R5a0::kGm0605;
    o->buildContext = &ObjManager::BuildContext();
    auto* floater = dynamic_cast<cGameObj*>(o);
    ASSERT_NE(floater, nullptr);
    ASSERT_EQ(floater->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size()), 1);
    floater->Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
    // Brings the bone to the object's new height of 10 before the room looks at it.
    floater->UpdateMatrices();
    cGameProgress::Clear();
    // On difficulty 0 the jump needs no button, so waiting in area 22 is enough to get off the
    // bike.
    gGameProgress.difficulty = 0;
    PlayerRocket::Reset();
    Areas({14, 15, 22});
    world.Place(R5a0::kGm0503, 0);
    world.Place(R5a0::kGm0504, 0);
    world.placed[{R5a0::kGm0605, 0}] = floater;
    FlagsUpTo(R5a0::SCE_FLAG_FALL_02_END);
    MakeStarted({R5a0::SCE_FLAG_DB_BEGIN_EV_CK});
    At(14);
    Frames(3);
    At(15);
    Frames(2);
    At(22);
    // The 60 frames of the automatic jump and two more.
    Frames(62);
    ASSERT_EQ(PlayerRocket::Words().jumpedOff, 1);
    // 40 above the floater and in line with its bone, with no mesh attribute given for the
    // landing.
    player.Position() = D3DXVECTOR4(0.0f, 50.0f, 0.0f, 1.0f);
    Frames(20);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_FALL_03_END), 1);
    EXPECT_EQ(PlayerRocket::Words().left, 1) << "off the bike onto the platform";
    // The floater was made by this test, so the world forgets it and the room is dropped before it
    // is released.
    world.placed.clear();
    Restart();
    o->Release();
    o->Destroy(true);
}

// The bike jump's prompt: button prompt 102 at the rocket, none while the
// script holds control.
TEST_F(RocketAscentRoomTest, TheBikeJumpPromptIsTheJumpButtonAtTheRocket)
{
    // The prompt is shown with a real player class in place of the arena test player, so the
    // global player is swapped and restored at the end, before the rider goes out of scope.
    pl0000 rider;
    rider.timeScale = 1.0f;
    rider.SetHp(100, 100);
    cGameObj* const before = gPlayer;
    gPlayer = &rider;
    // The prompt side asks for the player through these hooks; here they report one that exists
    // and has hit points.
    cInputGameHooks hooks{};
    hooks.playerExists = [] { return 1; };
    hooks.playerHitPoints = [] { return 100; };
    SetInputGameHooks(hooks);
    cGameObj rocket4;
    // The blocked case runs first and the plain one second, with the prompts cleared in between,
    // so a prompt left over cannot pass for a new one.
    for (const bool control : {true, false}) {
        SCOPED_TRACE(control);
        gActionPromptManager.Clear();
        GameFlags::Store(2, control ? 0x80000000u : 0u);
        R5a0::ShowObjectPrompt(&rocket4);
        bool shown = false;
        // The prompt may take any slot, so all of them are searched for kind 102.
        for (const ActionPromptManager::cSlot& s : gActionPromptManager.slots)
            shown = shown || s.promptKind == 102;
        EXPECT_EQ(shown, !control);
    }
    GameFlags::Store(2, 0);
    gActionPromptManager.Clear();
    SetInputGameHooks(cInputGameHooks{});
    gPlayer = before;
}

TEST_F(RocketAscentRoomTest, TheAtmosphereCountdownStartsAtTheDifficultysLimitAndSwitchesFiltersAtHalfAndThreeQuarters)
{
    // The longest and the shortest limit, 7200 and 3000 frames.
    for (int difficulty : {0, 4}) {
        cGameProgress::Clear();
        gGameProgress.difficulty = difficulty;
        Areas({});
        world.Place(R5a0::kEm0603, 0);
        world.Place(R5a0::kGm0563, 0);
        world.Place(R5a0::kPl004f, 10);
        FlagsUpTo(R5a0::SCE_FLAG_PLANET_SERIES_END);
        MakeStarted();
        const int total = R5a0::AtmosphereFrames();
        EXPECT_EQ(total, difficulty == 0 ? 7200 : 3000);
        Frame(); // row 11 fires
        ASSERT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_ATMOSPHERE_START), 1);
        // The countdown is the task's alone: the frames run it without the
        // room's watchers. Count c of the countdown shows total - c.
        std::map<int, int> switchAt;
        // The counts on both sides of each switch. With 3000 frames these are 1, 1499, 1500, 2249,
        // 2250 and 2999. The -1 marks a count that was never seen.
        for (int f : {1, total / 2 - 1, total / 2, total * 3 / 4 - 1, total * 3 / 4, total - 1})
            switchAt[f] = -1;
        int first = -1;
        // The task needs some frames before it starts the timer, which stays negative until then.
        for (int f = 0; f < 10 && first < 0; ++f) {
            TaskFrame();
            first = HudTimerValue();
        }
        switchAt[1] = FilterSwitchOn();
        EXPECT_EQ(first, total - 1) << "the first frame counts down from the limit";
        if (difficulty == 0) {
            // The switches' rule is the same at every limit; the run to the
            // end is difficulty 4's.
            Restart();
            continue;
        }
        // Ten frames beyond the limit are allowed for the time-out flag to appear; then the loop
        // gives up.
        for (int f = 0; f < total + 10 && !IsProgressFlagSet(R5a0::kFlagTimeOut); ++f) {
            TaskFrame();
            // Turns the value shown into frames passed: with 1500 left of 3000 the count is 1500,
            // the first one with switch 16. The check on the timer keeps its reset value of -1 out
            // of the samples.
            const int count = total - HudTimerValue();
            if (HudTimerValue() >= 0 && switchAt.count(count) != 0)
                switchAt[count] = FilterSwitchOn();
        }
        // Three stretches with one switch each: 15 up to 1499, 16 from 1500 to 2249, and 17 from
        // 2250 to the end.
        EXPECT_EQ(switchAt[1], 15);
        EXPECT_EQ(switchAt[total / 2 - 1], 15) << difficulty;
        EXPECT_EQ(switchAt[total / 2], 16) << difficulty;
        EXPECT_EQ(switchAt[total * 3 / 4 - 1], 16) << difficulty;
        EXPECT_EQ(switchAt[total * 3 / 4], 17) << difficulty;
        EXPECT_EQ(switchAt[total - 1], 17);
        EXPECT_EQ(HudTimerValue(), -1) << "reset at the time-out";
        EXPECT_EQ(IsProgressFlagSet(R5a0::kFlagTimeOut), 1);
        Restart();
    }
}

TEST_F(RocketAscentRoomTest, TheBossPhasesSetTheirFlagsAndAmbienceAndTheBattleIsReadAfter60Frames)
{
    Areas({});
    // A plain object with full hit points, so the battle does not end during the test.
    world.Place(R5a0::kEm0600, 0);
    FlagsUpTo(R5a0::SCE_FLAG_CHANGE_PLAYER_END);
    R5a0* r = MakeStarted();
    Frame(); // row 9
    ASSERT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BOSS_BATTLE_BEGIN), 1);
    Frames(5);
    EXPECT_EQ(r->ambienceMode, 1);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BOSS_BATTLE_READ), 0);
    cEm0600Phases& w = RocketAscentEnemies::Em0600Phases();
    // Names the phase word by a member pointer, so one loop can drive all three phases.
    struct cPhase {
        std::int32_t cEm0600Phases::*word;
        int flag, mode;
    };
    const cPhase phases[] = {{&cEm0600Phases::water, R5a0::SCE_FLAG_BOSS_BATTLE_WATER, 3},
                             {&cEm0600Phases::wind, R5a0::SCE_FLAG_BOSS_BATTLE_WIND, 4},
                             {&cEm0600Phases::fire, R5a0::SCE_FLAG_BOSS_BATTLE_FIRE, 2}};
    for (const cPhase& p : phases) {
        // One word at a time is raised and lowered again, so the mode seen after the frame belongs
        // to this phase. The progress flags, unlike the mode, stay set.
        w.*p.word = 1;
        Frame();
        EXPECT_EQ(IsProgressFlagSet(p.flag), 1) << p.flag;
        EXPECT_EQ(r->ambienceMode, p.mode) << p.flag;
        EXPECT_FLOAT_EQ(CameraManager::MainCamera().GetFar(), 6600.0f);
        w.*p.word = 0;
    }
    Frame();
    EXPECT_EQ(r->ambienceMode, 1) << "no phase: the base set";
    // Together with the frames already run this is past the 60 after which the battle counts as
    // read; after five frames it did not yet.
    Frames(60);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BOSS_BATTLE_READ), 1);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BOSS_BATTLE_END), 0) << "the boss stands";
}

TEST_F(RocketAscentRoomTest, TheDebugCheckFlagsStopTheOpeningAndTheMeteorTaskBeforeTheirEvents)
{
    Areas({24});
    Hw::cDebugCapture log;
    MakeStarted({R5a0::SCE_FLAG_DB_BEGIN_EV_CK});
    Frames(100);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BEGIN_EV), 1);
    // 238 is 0xee in decimal, the opening event of the preload list above; 72 further down is
    // 0x48.
    EXPECT_FALSE(log.Contains("[cR5a0] event (0, 238)"));
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_BEGIN_EV_END), 0) << "never ends";
    // The task has not ended: it stays in the pool as the only one, waiting at the check.
    EXPECT_EQ(Pool::GetTaskCount(), 1);
    Restart(true);

    cGameProgress::Clear();
    // The meteor run holds several gm0605 and one gm0606, so all of them are placed for it.
    for (int n = 0; n < 6; ++n)
        world.Place(R5a0::kGm0605, n);
    world.Place(R5a0::kGm0606, 0);
    FlagsUpTo(R5a0::SCE_FLAG_FALL_03_END);
    SetProgressFlag(R5a0::SCE_FLAG_DB_BREAK_MOON_EV_CK);
    MakeStarted();
    At(24);
    Frames(100);
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_METEOR_START), 1);
    EXPECT_FALSE(log.Contains("[cR5a0] event (0, 72)"));
    EXPECT_EQ(IsProgressFlagSet(R5a0::SCE_FLAG_METEOR_EV_END), 0);
    // The hold was given for kAnyNumber, and the test map keeps it under that key.
    EXPECT_EQ(world.HoldOf(R5a0::kEm0600, ObjSetRule::kAnyNumber), 1) << "the boss held";
    // Without the check flag the event plays.
    Restart(true);
    ClearProgressFlag(R5a0::SCE_FLAG_DB_BREAK_MOON_EV_CK);
    // The start flag was set by the first run; unless it is cleared, the row would not fire again.
    // The player's place in area 24 has not changed, so no new call of At is needed.
    ClearProgressFlag(R5a0::SCE_FLAG_METEOR_START);
    MakeStarted();
    Frames(5);
    EXPECT_TRUE(log.Contains("[cR5a0] event (0, 72)")) << log.Text();
}

// The room run of the flyers and the step blocks of their own classes:
// the meteor's start holds the blocks by its first and second control
// words; let go, a scripted player over block 14 of a gm0605 placed with
// parameter 0 sets only that block falling, and a gm0512 behind the player
// swoops and leaves by its quiet death.
TEST_F(RocketAscentRoomTest, TheMeteorStartHoldsTheStepBlocksAndTheFlyerAndBlocksRunWithThePlayer)
{
    cAscentStructures structures;
    ASSERT_TRUE(structures.ready);
    fixtures::Bytes flyerPack = fixtures::Gm0512Pack();
    // Create answers 1 if this test set the registry up. Only then may the test destroy it at the
    // end; otherwise it takes out just its own file.
    const bool ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
    ASSERT_EQ(FileRegistry::Add(flyerPack.data(), static_cast<std::uint32_t>(flyerPack.size()), "gm0512.dat"), 1);
    // The same rule for the default heap: it is lent only if there was none, and taken away only
    // if it was lent here.
    const bool ownsHeap = Hw::GetDefaultHeap() == nullptr;
    if (ownsHeap)
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
    gm0605* blocks = AsGm0605(structures.Make(R5a0::kGm0605));
    gm0606* base = AsGm0606(structures.Make(R5a0::kGm0606));
    ASSERT_NE(blocks, nullptr);
    ASSERT_NE(base, nullptr);
    world.placed[{R5a0::kGm0605, 0}] = blocks;
    world.placed[{R5a0::kGm0606, 0}] = base;
    Areas({24});
    FlagsUpTo(R5a0::SCE_FLAG_FALL_03_END);
    SetProgressFlag(R5a0::SCE_FLAG_DB_BREAK_MOON_EV_CK);
    Hw::cDebugCapture log;
    MakeStarted();
    At(24);
    // The player far below every block.
    player.Position() = player.centre = D3DXVECTOR4(0.0f, -100.0f, 0.0f, 1.0f);
    // Brings the matrices in line with the position just written, which was set from outside and
    // not by a move.
    player.UpdateMatrices();
    auto step = [&] {
        structures.Frame();
        Frame();
    };
    // Waits for the task to write the control words, for 100 frames at most. The check flag set
    // above stops the task there, before its event.
    for (int f = 0; f < 100 && blocks->Stopped == 0; ++f)
        step();
    EXPECT_EQ(blocks->Stopped, 1u) << "the first control word";
    EXPECT_EQ(blocks->Halted, 1u) << "the second";
    EXPECT_EQ(base->Halted, 1u);
    // The base gets the second control word alone, so it is halted but not stopped, while the
    // blocks get both.
    EXPECT_EQ(base->Stopped, 0u);
    // Let go as the event's end does; the player rises over block 14.
    RocketAscentGimmicks::Words(blocks).control[0] = 0;
    RocketAscentGimmicks::Words(blocks).control[1] = 0;
    RocketAscentGimmicks::Words(base).control[1] = 0;
    // The index counts from 0, so 13 is block 14.
    const cModelNode* b14 = blocks->BlockBone(13);
    ASSERT_NE(b14, nullptr);
    // Elements _41 to _43 of the bone's world matrix are its position, and the player is put one
    // unit above it.
    player.Position() = player.centre = D3DXVECTOR4(b14->world._41, b14->world._42 + 1.0f, b14->world._43, 1.0f);
    // Without this the player would seem to have moved all the way up from -100 within one frame.
    player.previousPosition = player.Position();
    player.UpdateMatrices();
    // The flyer is made after the player has been moved, so its first frame already sees the final
    // position.
    gm0512* flyer = static_cast<gm0512*>(structures.Make(gm0512::kId));
    ASSERT_NE(flyer, nullptr);
    flyer->CreateChildren();
    // Runs until the flyer has left by itself. Block 14 has its time to fall within the same
    // frames.
    for (int f = 0; f < 400 && !flyer->IsRetired(); ++f)
        step();
    EXPECT_TRUE(log.Contains("[gm0605] block 14 falls")) << log.Text();
    EXPECT_FALSE(log.Contains("[gm0605] block 1 falls")) << "placed with parameter 0";
    EXPECT_TRUE(log.Contains("[gm0512] #" + std::to_string(flyer->serial) + " action 2")) << log.Text();
    EXPECT_TRUE(flyer->IsRetired());
    if (ownsHeap)
        Hw::ClearDefaultHeap();
    // Taken out of the registry while the bytes still exist, as they are a local of this test.
    FileRegistry::Remove(flyerPack.data());
    if (ownsRegistry)
        FileRegistry::Destroy();
}

} // namespace
