// Room 0x210 on a fixture room pack (scene flag areas by key, restart
// points) with placed stand-in objects: chapter starts at phases 3, 14 and
// 15, the sub-room set-up, the snakes after a skipped event, the poison
// fall, the mirror gates on their plates, the arch fight without its carrier, the debris replay, the spirit
// holding the child, the boss restart marks with their continue snapshot,
// the finish chain with a skip, and the child search without the child.

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "gimmick/gm02/gm0211.h"
#include "gimmick/gm02/gm0212.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "RoomGimmickObjects.h"
#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomEm0070Bodies.h"
#include "RoomParamValue.h"
#include "RoomScriptRig.h"
#include "TowerRegistry.h"
#include "enemy/em0020.h"
#include "enemy/em0070.h"
#include "enemy/em0200.h"
#include "enemy/em1010/Em1010Names.h"
#include "event/EventHookTables.h"
#include "event/EventPlayer.h"
#include "event/Module.h"
#include "camera/CameraManager.h"
#include "camera/CameraTrackSet.h"
#include "hw/app/GameFlags.h"
#include "render/FadeManager.h"
#include "file/FileRegistry.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm01/gm011e.h"
#include "gimmick/gm02/gm0228.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "model/MotFile.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjTestSupport.h"
#include "obj/PlayerRecord.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/ObjSetTables.h"
#include "obj/RoomContext.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR210.h"
#include "save/CheckpointRequests.h"
#include "scene/BattleControl.h"
#include "scene/Checkpoint.h"
#include "state/GameProgress.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomPhases.h"
#include "scene/SceneFlagStore.h"
#include "hit/ColGroupSets.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace fixtures;
namespace Pool = ScenarioManager;
using R = cR210;

using roomtest::FlagsSet;
using roomtest::Occurrences;

// Shared ground for the room's tests: a test sets progress flags and places objects, loads the
// flag areas, makes and starts the room, then runs frames and reads back flags, fields and the
// debug log. The order matters, because Start sees only the flags set before it.
struct ChapterFiveRoomTest : roomtest::RoomScriptTest {
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        // The boss words, the skip chain and the last-skipped mark outlive a single test. A stage,
        // an end word or a skip left by an earlier test would steer the next room, so each test
        // begins from known values.
        em0200Names::Words() = em0200Names::cStageWords();
        EventPlayer::Instance().EndSkipChain();
        EventPlayer::Instance().SetLastSkipped(0);
    }
    void TearDown() override
    {
        // The room goes before the spirits, so the objects it can look up still exist while it is
        // being released. A test may already have dropped its room, so DropRoom has to stand being
        // called with none left.
        DropRoom();
        spirits.clear();
        RoomScriptTest::TearDown();
    }
    // Scene flag areas of the room: (flag, key) spheres of radius 2 on the
    // x axis at x = 10 * index; restart point 16 of the room.
    void Areas(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& areas)
    {
        // Neighbouring centres lie 10 apart with a radius of 2, which leaves a gap of 6, so a
        // player stands in one area at a time. An empty list is useful too: it gives a room in
        // which no area row can fire.
        LoadAreas(R::kRoom, roomtest::AreasOnLine(areas));
        AttachPoints(R::kRoom, {{R::kBossRestartPoint, R::kRoom, {-1237, 55, -746}, {0, 0, 0}}});
    }
    // The cast holds because the room asked for is kRoom, whose class is cR210. The room is made
    // but not started, which suits tests that call its hooks and watchers directly.
    cR210* Make() { return static_cast<cR210*>(MakeRoom(R::kRoom, "cR210")); }
    cR210* MakeStarted(std::initializer_list<int> flags)
    {
        // The flags go in before the room is made, so both its making and Start see them. They are
        // added to what is already set: after FlagsUpTo, an empty list starts the room with all of
        // those flags still on.
        for (int f : flags)
            SetProgressFlag(f);
        cR210* r = Make();
        r->Start();
        return r;
    }
    // Every flag of the room up to and including last.
    static void FlagsUpTo(int last)
    {
        // Walks the plain numbers, so a number in the range is set whether or not it has a name.
        // The order of the flag constants is therefore part of what the tests rely on.
        for (int n = R::SCE_FLAG_MISSION_START; n <= last; ++n)
            SetProgressFlag(n);
    }

    // A real em1010 placed as the spirit (entry 16), in a block of its own
    // (the room's world has no object heap): the room calls its members; no
    // Init (no costume in these tests).
    struct cSpirit {
        static constexpr std::align_val_t kAlign{Hw::kObjectAlignment};
        // Owns the memory; object below points to its start and must not be deleted by itself.
        void* block = nullptr;
        em1010* object = nullptr;
        cSpirit()
        {
            // The class's member bytes follow the object in the same block and need the same
            // alignment, so the object's size is rounded up first. With an alignment of 16, for
            // example, an object of 100 bytes would put the members at offset 112.
            const std::size_t head = ObjCatalogueDetail::AlignUp(sizeof(em1010), Hw::kObjectAlignment);
            const std::size_t size = head + ObjClassMemberBytes(ObjClasses::em1010.MemberSource());
            block = ::operator new(size, kAlign);
            // The member bytes behind the object start as zero, since no Init runs here to fill
            // them.
            std::memset(block, 0, size);
            // Placement new builds the object at the head of the block and hands it the address of
            // its member bytes, head bytes further on.
            object = ::new (block) em1010(ObjClasses::em1010, static_cast<std::byte*>(block) + head);
            object->objId = em1010::kId;
        }
        ~cSpirit()
        {
            // An object built by placement new needs its destructor called by hand. Only then may
            // the block go, and with the same alignment it was allocated with.
            object->~em1010();
            ::operator delete(block, kAlign);
        }
        // A copy would release the same block twice.
        cSpirit(const cSpirit&) = delete;
        cSpirit& operator=(const cSpirit&) = delete;
    };
    // The result stays owned by the spirits list and lives until TearDown. Call it before the
    // room's rows look for the spirit, as a room that finds no entry 16 takes its path without
    // one.
    cGameObj* PlaceSpirit()
    {
        // A list never moves its elements, so the pointers kept in world stay good when another
        // spirit is added; it also suits a type that cannot be copied.
        em1010* e = spirits.emplace_back().object;
        e->SetHp(100, 100);
        world.placed[{R::kEm1010, 16}] = e;
        return e;
    }

    // Maps an object id and entry number to a bare pointer. Tests that place local doors or
    // columns clear the map while those objects still exist, so that the later teardown meets no
    // dead pointer.
    roomtest::cPlacements world;
    std::list<cSpirit> spirits;
};

// ---- the flag list and the phase starts

// The room's switch doors on their class, from their placement hooks: the
// child's door gm0211 27 reset, then shut and locked once the search began
// (the child-switch check reads its lock); the street gate gm0210 28 shut
// and locked but between the child found and the tornado; the spirit gate
// gm0210 25 held open at 90 degrees until the spirit came, then shut.
TEST_F(ChapterFiveRoomTest, TheSwitchDoorsHooksLockOrOpenTheRealDoorsAndTheChildCheckReadsTheLock)
{
    roomtest::cRoomGimmicks<gm0211> switchDoors;
    roomtest::cRoomGimmicks<gm0210> gates;
    cR210* r = Make();
    ASSERT_NE(r, nullptr);
    gm0211* child = switchDoors.Make(ObjClasses::gm0211, R::kGm0211);
    world.placed[{R::kGm0211, 27}] = child;
    // Locked beforehand, so that the zero expected after the hook proves a reset and not merely an
    // untouched field.
    child->SetLock(1);
    R::OnSwitchSpawn(child);
    EXPECT_EQ(child->scriptLock, 0u) << "reset";
    EXPECT_EQ(r->ChildSwitchOn(), 0);
    // An action alone must not count: the check reads the lock, which is still 0 here.
    child->SetAction(cObj::kModeNormal, 1, 0, 0);
    EXPECT_EQ(r->ChildSwitchOn(), 0) << "an action is no switch";
    SetProgressFlag(R::SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END);
    // The same hook on the same door takes its other branch now that the flag is set, and this
    // lock is what turns the child check to 1.
    R::OnSwitchSpawn(child);
    EXPECT_EQ(child->scriptLock, 1u);
    EXPECT_EQ(child->kickBlock, 1u);
    EXPECT_EQ(child->swingStep, R::kShutAtOnce210);
    EXPECT_EQ(r->ChildSwitchOn(), 1);

    gm0210* street = gates.Make(ObjClasses::gm012f, R::kGm0210);
    struct Case {
        int flag;
        std::uint32_t locked;
    };
    // The flags pile up, as none is cleared between the cases. The last case therefore has both
    // the child found and the tornado set, and the later flag wins: locked, open, locked.
    for (const Case& c : {Case{0, 1}, Case{R::SCE_FLAG_R211_FIND_RIZIZO_CLEAR, 0}, Case{R::SCE_FLAG_R212_SHOW_TOMADO, 1}}) {
        if (c.flag != 0)
            SetProgressFlag(c.flag);
        R::OnStreetGateSpawn(street);
        EXPECT_EQ(street->scriptLock, c.locked) << c.flag;
        EXPECT_EQ(street->kickBlock, c.locked) << c.flag;
    }

    // A fresh gate is used because the street gate has already been shut and locked by its own
    // hook.
    gm0210* spiritGate = gates.Make(ObjClasses::gm012f, R::kGm0210);
    R::OnSpiritGateSpawn(spiritGate);
    EXPECT_EQ(spiritGate->action, cSwingDoorObj::kActionSwing);
    EXPECT_EQ(spiritGate->step, cSwingDoorObj::kStepOpen);
    EXPECT_EQ(spiritGate->holdOpen, 1u) << "held open";
    EXPECT_EQ(spiritGate->Angles().x, 0.0f) << "the object is not turned";
    SetProgressFlag(R::SCE_FLAG_R213_REITAI);
    R::OnSpiritGateSpawn(spiritGate);
    EXPECT_EQ(spiritGate->step, cSwingDoorObj::kStepCloseStart) << "it closes";
    EXPECT_EQ(spiritGate->scriptLock, 1u);
    EXPECT_EQ(spiritGate->holdOpen, 0u);
    // The doors belong to the two local holders, which are destroyed before the fixture's teardown
    // runs.
    world.placed.clear();
}

TEST_F(ChapterFiveRoomTest, APhase15StartSetsGroupsZeroToFourteenAndTheFinishRowFiresFirstWithoutAChapterEnd)
{
    EnterRoomAtPhase(R::kRoom, 15);
    // The boss restart marks are among the flags a phase 15 start sets, as are the boss's
    // beginning and its finish flag. Together they put the room straight at the finish chain.
    for (int f : {R::SCE_FLAG_R214_BOSS_BEGIN, R::SCE_FLAG_BOSS_RESTART_A, R::SCE_FLAG_BOSS_RESTART_B,
                  R::SCE_FLAG_R214_BOSS_FINISH_EVENT, R::SCE_FLAG_MISSION_START, R::SCE_FLAG_R214_ZUVE_EV_END})
        EXPECT_EQ(IsProgressFlagSet(f), 1) << f;
    for (int f : {R::SCE_FLAG_R214_BOSS_FINISH_EVENT00, R::SCE_FLAG_R214_BOSS_FINISH_EVENT01,
                  R::SCE_FLAG_R214_BOSS_FINISH_EVENT02, R::SCE_FLAG_MISSION_END})
        EXPECT_EQ(IsProgressFlagSet(f), 0) << f;
    // EnterRoomAtPhase goes by a list of flags, unlike FlagsUpTo, which sets each number in its
    // range.
    EXPECT_EQ(IsProgressFlagSet(1554), 0) << "unnamed flags are not in the list";
    Areas({});
    Hw::cDebugCapture log;
    cR210* r = MakeStarted({});
    // Taken at the start from the boss-begin flag. It later decides how the finish ends: 1 means a
    // continued battle without a chapter end, 0 requests the chapter end.
    EXPECT_EQ(r->bossBeganAtStart, 1);
    // With control held the finish row has its flags but must wait. Three quiet frames show this
    // before control is given back and the row is allowed to fire.
    Pool::BeginScriptControl(0);
    Frames(3);
    EXPECT_FALSE(log.Contains("[cR210] event")) << "nothing fires while a script holds control";
    Pool::EndScriptControl(0);
    Frames(2);
    EXPECT_TRUE(log.Contains("[cR210] event (0, 47)")) << log.Text();
    EXPECT_EQ(r->finishStarted, 1);
    // Long enough for the whole finish chain to run, so its three flags and its closing message
    // can be checked together.
    Frames(400);
    EXPECT_EQ(FlagsSet(R::SCE_FLAG_R214_BOSS_FINISH_EVENT00, R::SCE_FLAG_R214_BOSS_FINISH_EVENT02),
              (std::vector<int>{1593, 1594, 1595}));
    EXPECT_TRUE(log.Contains("continued battle, no chapter end"));
    EXPECT_FALSE(log.Contains("boss finish: chapter end requested"));
    EXPECT_FALSE(ScriptControl()) << "given back";
    EXPECT_EQ(Occurrences(log.Text(), "[cR210] event (0, 47)"), 1) << "row 31 once per room start";
}

TEST_F(ChapterFiveRoomTest, APhase14StartFiresTheBossEntryOrTheBossAreaRowOneFrameEarlier)
{
    // The first pass leaves the player outside the area, the second puts the player in it. Both
    // start at the same phase, so the area alone makes the difference.
    for (int inside = 0; inside < 2; ++inside) {
        EnterRoomAtPhase(R::kRoom, 14);
        EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R214_ZUVE_EV_END), 1);
        EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R214_IN), 0);
        Areas({{31, 31}});
        Hw::cDebugCapture log;
        Make()->Start();
        if (inside != 0)
            At(0);
        // One frame decides the order. Outside the area the boss entry fires at once; inside, the
        // area row takes this frame and the boss entry comes in the next one.
        Frame();
        if (inside != 0) {
            EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R214_IN), 1);
            EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R214_BOSS_ENTRY), 0) << "the area row first";
            Frame();
        }
        EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R214_BOSS_ENTRY), 1) << inside;
        Frames(5);
        EXPECT_TRUE(log.Contains("[cR210] event (0, 46)"));
        EXPECT_TRUE(log.Contains("[cR210] boss entry"));
        // The room and the tables it used are put back by hand, because the second pass needs the
        // state a new test would have. The room pointer is cleared so that teardown does not meet
        // a deleted room.
        room->Release();
        Hw::Delete(room);
        room = nullptr;
        SceneFlagStore::ReleaseAll();
        RestartPoints::Reset();
        Pool::Reset();
        // The script pool has to be running again before the next room starts.
        ASSERT_EQ(Pool::Init(), 1);
        GameFlags::Store(2, 0);
    }
}

TEST_F(ChapterFiveRoomTest, OnlyAPhase3StartSetsFlag1604)
{
    for (int phase : {2, 3, 4, 15}) {
        // Set before each start, so a 0 afterwards shows that the other phases clear the flag and
        // do not merely leave it alone.
        SetProgressFlag(R::kPhase3);
        EnterRoomAtPhase(R::kRoom, phase);
        EXPECT_EQ(IsProgressFlagSet(R::kPhase3), phase == 3 ? 1 : 0) << phase;
    }
}

TEST_F(ChapterFiveRoomTest, TheSubRoomSetUpNeedsOneOfSceneFlags60To63)
{
    Areas({{60, 0}});
    MakeStarted({});
    // Param gives -1 when nothing was recorded for the object, which tells no set-up apart from a
    // display that was switched off, recorded as 0.
    EXPECT_EQ(Param(RoomObjectParams::kObjectDisplay, 50, R::kRoom), -1) << "none of 60-63: no set-up";
    At(0);
    Frame();
    EXPECT_EQ(Param(RoomObjectParams::kObjectDisplay, 50, R::kRoom), 1);
    EXPECT_EQ(Param(RoomObjectParams::kObjectDisplay, 51, R::kRoom), 1);
    // This entry belongs to another room and is switched off, while entries 50 and 51 of this room
    // are switched on by the same set-up.
    EXPECT_EQ(Param(RoomObjectParams::kObjectDisplay, 52, R::kAirportRoom), 0);
}

// Before the snake foe the start puts collision switch 1 on in every group
// set.
TEST_F(ChapterFiveRoomTest, BeforeTheSnakeTheStartPutsCollisionSwitch1OnEverywhere)
{
    ColGroupSets::Startup();
    // A local guard, so the group sets are shut down on whichever path the test is left.
    struct cShutdown {
        ~cShutdown() { ColGroupSets::Shutdown(); }
    } shutdown;
    for (bool beforeSnake : {true, false}) {
        // The set lives for one pass only. It is registered before the start that is to reach it
        // and removed before it goes out of scope, after the room has been dropped.
        ColGroupSet set;
        set.Init();
        set.room = R::kApproachRoom;
        ColGroupSets::Add(&set);
        // The first pass starts without the snake flag and expects the switch on; the second
        // starts with it and expects the new set to stay as Init left it.
        MakeStarted(beforeSnake ? std::initializer_list<int>{} : std::initializer_list<int>{R::SCE_FLAG_R211_SNAKE});
        EXPECT_EQ(set.OwnEnabled(SwitchGroup(1)), beforeSnake) << beforeSnake;
        DropRoom();
        ColGroupSets::Remove(&set);
        // Progress flags outlast the room, so the snake flag set by the second pass is taken back
        // here.
        ClearProgressFlag(R::SCE_FLAG_R211_SNAKE);
    }
}

// ---- the approach

TEST_F(ChapterFiveRoomTest, SkippingEvent9LeavesBothSnakesAtTheirFightingStarts)
{
    cGameObj* a = world.Place(R::kEm0020, 17);
    cGameObj* b = world.Place(R::kEm0020, 18);
    // Both snakes start at the origin, so the coordinates checked below can only have come from
    // the room.
    a->Position() = b->Position() = D3DXVECTOR4(0, 0, 0, 1);
    Areas({});
    MakeStarted({R::SCE_FLAG_R211_SNAKE});
    // Marks the last event as skipped before the first frame runs, so the room's script finds the
    // mark when it asks after event 9.
    EventPlayer::Instance().SetLastSkipped(1);
    Frames(60);
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R211_SNAKE_EV_BEGIN), 1);
    // Each snake has its own action, so mixing up entries 17 and 18 would show here.
    EXPECT_TRUE(a->IsAction(cObj::kModeNormal, em0020::kSkipActionA));
    EXPECT_TRUE(b->IsAction(cObj::kModeNormal, em0020::kSkipActionB));
    EXPECT_FLOAT_EQ(a->Position().x, -16.698f);
    EXPECT_FLOAT_EQ(b->Position().z, -38.348f);
    EXPECT_EQ(a->hp, a->maxHp);
}

TEST_F(ChapterFiveRoomTest, WithoutTheSkipTheSnakesKeepTheirOwnPlaces)
{
    cGameObj* a = world.Place(R::kEm0020, 17);
    // A place of its own that differs from the fighting start, so that an unwanted move would be
    // seen.
    a->Position() = D3DXVECTOR4(1, 2, 3, 1);
    world.Place(R::kEm0020, 18);
    Areas({});
    MakeStarted({R::SCE_FLAG_R211_SNAKE});
    Frames(60);
    // Without the skip the room neither sets the action nor writes the position.
    EXPECT_FALSE(a->IsAction(cObj::kModeNormal, em0020::kSkipActionA));
    EXPECT_FLOAT_EQ(a->Position().x, 1.0f);
}

TEST_F(ChapterFiveRoomTest, ThePoisonFallFiresOncePerRoomStart)
{
    Areas({});
    Hw::cDebugCapture log;
    cR210* r = MakeStarted({R::SCE_FLAG_R211_BRIDGE_POISON});
    // With the poison flag set, this position counts as a fall: the room handles it and takes the
    // player's hp to 0.
    player.Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
    Frames(10);
    EXPECT_EQ(r->fallHandled, 1);
    EXPECT_EQ(player.hp, 0);
    // The player is revived but left in the same place. A second handling would log again and take
    // the hp once more, so fallHandled must be what holds it back.
    player.SetHp(100, 100);
    Frames(10);
    EXPECT_EQ(Occurrences(log.Text(), "[cR210] poison fall"), 1);
    EXPECT_FALSE(ScriptControl());
    room->Release();
    Hw::Delete(room);
    room = nullptr;
    // No flag is passed because the poison flag is still set, and the player has not moved either.
    // Only the new room object, with its own fallHandled, lets the fall fire again; the log then
    // holds two.
    MakeStarted({});
    Frames(5);
    EXPECT_EQ(Occurrences(log.Text(), "[cR210] poison fall"), 2) << "a new room start arms it again";
}

// The mirror gates 70 and 71 with their plates 72-74 and 75-77: objects of
// their classes without models, the plates' counts set by the test.
TEST_F(ChapterFiveRoomTest, AMirrorGateOpensOnlyWhileAllThreeOfItsPlatesCountAndLowersOnceOneStops)
{
    Areas({});
    InstallGimmickClassMakes();
    // Gives the gates and plates a heap of 1 MiB (1 << 20 bytes) taken from the fixture's heap.
    cObjHeap objHeap;
    ASSERT_EQ(objHeap.Create(1u << 20, &heap), 1);
    std::vector<cObj*> made;
    // Records each object in the order made, which the plate lookup below relies on. The id is
    // overwritten with the one the room searches for, since the lookup goes by id and entry and
    // not by class.
    auto place = [&](cObj* o, std::uint32_t id, int entry) {
        ASSERT_NE(o, nullptr);
        made.push_back(o);
        o->objId = id;
        world.placed[{id, entry}] = static_cast<cGameObj*>(o);
    };
    for (int entry : {70, 71})
        place(ObjClassCreate<ObjClasses::gm011f>(objHeap), R::kGm022b, entry);
    for (int entry = 72; entry <= 77; ++entry)
        place(ObjClassCreate<ObjClasses::gm011e>(objHeap), R::kGm011e, entry);
    // A failed ASSERT inside the lambda leaves only the lambda, so the count is checked again here
    // before any index is used. Two gates and six plates make 8.
    ASSERT_EQ(made.size(), 8u);
    // Declared after the heap and the list, so it runs before either goes, also when an assertion
    // ends the test early. The objects must be destroyed before the heap that holds them.
    struct Destroyed {
        std::vector<cObj*>& objects;
        cObjHeap& heap;
        ~Destroyed()
        {
            for (cObj* o : objects)
                o->Destroy(true);
            heap.Destroy();
        }
    } destroyed{made, objHeap};
    gm011f& gateA = *static_cast<gm011f*>(made[0]);
    gm011f& gateB = *static_cast<gm011f*>(made[1]);
    // The objects were made in entry order from 70 on, so the index is the entry less 70: plate 72
    // is made[2] and plate 77 is made[7]. The gates themselves are made[0] and made[1].
    auto plate = [&](int entry) -> gm011e& { return *static_cast<gm011e*>(made[static_cast<std::size_t>(entry - 70)]); };

    // Far from the gates, so the player's own position plays no part and the countdowns set here
    // decide alone. The centre is a separate field and has to be moved as well.
    player.Position() = D3DXVECTOR4(500.0f, 0.0f, 0.0f, 1.0f);
    player.centre = player.Position();

    Hw::cDebugCapture log;
    MakeStarted({R::SCE_FLAG_R211_START});
    // A countdown above 0 means that the plate counts. Two of gate A's three are set, one short of
    // what opens it.
    plate(72).countdown = plate(73).countdown = 45.0f;
    Steps(3);
    EXPECT_EQ(gateA.IsClosed(), 1) << "two of three plates count";
    EXPECT_EQ(FlagsSet(R::kMirrorA, R::kMirrorB), (std::vector<int>{R::kMirrorA, R::kMirrorB}));

    plate(74).countdown = 45.0f;
    // Gate B gets all three of its plates and must still stay shut, which shows that full plates
    // are not enough without its row.
    plate(75).countdown = plate(76).countdown = plate(77).countdown = 45.0f; // B's row is not on yet
    Steps(1);
    EXPECT_EQ(gateA.step, gm011f::kBegin);
    EXPECT_FLOAT_EQ(gateA.riseFrames, 15.0f);
    EXPECT_FLOAT_EQ(gateA.holdFrames, 120.0f);
    EXPECT_FLOAT_EQ(gateA.lowerFrames, 5.0f);
    EXPECT_EQ(gateB.IsClosed(), 1);
    EXPECT_EQ(Occurrences(log.Text(), "] open 15 120 5"), 1) << log.Text();
    // The mirror flag follows the gate's state one step later, so it is read after another step
    // and not together with the opening.
    Steps(1);
    EXPECT_EQ(IsProgressFlagSet(R::kMirrorA), 0) << "the open gate is no mirror";
    EXPECT_NE(IsProgressFlagSet(R::kMirrorB), 0);

    // One plate at 0 is enough to end the hold, although the other two still count and the 120
    // hold frames are far from over.
    plate(73).countdown = 0.0f;
    Steps(1);
    EXPECT_EQ(gateA.step, gm011f::kWaiting) << "one plate out lowers the gate";
    EXPECT_FLOAT_EQ(gateA.lowerFrames, 5.0f);
    // Eight updates cover the 5 lowering frames with a few to spare. The single lower message also
    // shows that the gate is not told to lower again on the way.
    for (int i = 0; i < 8; ++i)
        gateA.Update();
    EXPECT_EQ(Occurrences(log.Text(), "] lower"), 1) << log.Text();
    EXPECT_EQ(gateA.IsClosed(), 1) << "down within 5 frames of the player's leaving";
    // Closed again, the gate becomes a mirror once more at the next step. It must not reopen, as
    // plate 73 is still out.
    Steps(1);
    EXPECT_NE(IsProgressFlagSet(R::kMirrorA), 0);
    EXPECT_EQ(Occurrences(log.Text(), "] open 15 120 5"), 1);
}

TEST_F(ChapterFiveRoomTest, WithTheChildMissingTheChildSearchGivesControlBack)
{
    // Entry 8 is there but the child, entry 6, is not. The search has to notice this after it has
    // already started and set its first flag.
    world.Place(R::kPl0046, 8);
    Areas({});
    Hw::cDebugCapture log;
    MakeStarted({R::SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END});
    Frame();
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R211_FIND_RIZIZO), 1);
    Frames(3);
    EXPECT_TRUE(log.Contains("child or guard missing"));
    // The early way out must release script control, or the player would stay without control and
    // no other row could fire.
    EXPECT_FALSE(ScriptControl()) << "control is not left held";
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R211_FIND_RIZIZO_CLEAR), 0);
    EXPECT_FLOAT_EQ(gPlayer->Position().y, 47.99f) << "outside the special mode the player drops in from above";
}

// After the snake fight, entering the area of scene flag 70 ends the
// player's slow state and marks it ended.
TEST_F(ChapterFiveRoomTest, TheSnakeAreaExitEndsThePlayersSlowState)
{
    Areas({{70, 0}});
    FlagsUpTo(R::SCE_FLAG_R211_SNAKE_END);
    MakeStarted({});
    // The counter belongs to a global record that other tests also touch, so the test compares it
    // with its value before instead of with a fixed number.
    const int before = gPlayerRecord.slowStateEnds.load();
    Frame();
    EXPECT_EQ(gPlayerRecord.slowStateEnds.load(), before) << "outside the area";
    At(0);
    Frame();
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R211_SNAKE_SLOW_END), 1);
    EXPECT_GT(gPlayerRecord.slowStateEnds.load(), before);
}

// From the gate camera to the monkey fight the camera pitches 15 degrees
// down while the player is 2 or more below the ground.
TEST_F(ChapterFiveRoomTest, TheLowCameraPitchesDownWhileThePlayerIsInThePit)
{
    Areas({});
    FlagsUpTo(R::SCE_FLAG_R211_CAMERA_START);
    MakeStarted({});
    for (float y : {0.0f, -2.0f}) {
        // Cleared in each pass, so the pitch switch that is read afterwards was written by that
        // pass's frame alone.
        CameraManager::MainCamera().overrides = {};
        player.Position() = D3DXVECTOR4(0.0f, y, 0.0f, 1.0f);
        Frame();
        // The limit is inclusive: a height of exactly -2 already pitches the camera, a height of 0
        // does not.
        EXPECT_EQ(CameraManager::MainCamera().overrides.pitchOn, y <= -2.0f ? 1 : 0) << y;
    }
    // 15 degrees in radians: 15 * 3.1415927 / 180 = 0.2617994.
    EXPECT_NEAR(CameraManager::MainCamera().overrides.pitch, 0.2617994f, 1e-6f);
}

// Between the second switch's camera and the monkey fight collision group
// 10 stands exactly while the player holds the lock-on.
TEST_F(ChapterFiveRoomTest, CollisionGroup10FollowsThePlayersLockOn)
{
    Areas({});
    FlagsUpTo(R::SCE_FLAG_R211_SWITCH_2);
    MakeStarted({});
    // Down and up again, so the group must follow the lock-on each frame and not just be switched
    // once.
    for (int held : {1, 0, 1}) {
        player.lockOn = held;
        Frame();
        EXPECT_EQ(Param(RoomObjectParams::kCollision, 10, -1), held) << held;
    }
    player.lockOn = 0;
}

// Event 14's camera: fixed eye and target, the eye 10 higher at the start
// of cut 0 and down to its place after 20 frames; the player sinks in cut 0.
TEST_F(ChapterFiveRoomTest, TheFindChildEventHoldsItsCameraAndLowersTheEye)
{
    // The hook is called directly with a hand-filled module, so cut and frame can be chosen freely
    // without playing the event.
    Module module;
    const EventHookContext context{&module};
    const struct {
        int cut;
        float frame;
        float eyeY;
        // The eye's extra height is 10 * (1 - frame / 20) and does not go below 0. Frame 0 gives
        // 19.91 + 10 = 29.91, frame 10 gives 19.91 + 5 = 24.91, and frame 40 is past the end and
        // stays at 19.91. Cut 2 has neither the extra height nor the sinking.
        float sink;
    } cases[] = {{0, 0.0f, 29.91f, 0.005f}, {0, 10.0f, 24.91f, 0.005f}, {0, 40.0f, 19.91f, 0.005f}, {2, 5.0f, 19.91f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cut << " " << c.frame);
        module.Env().cut = c.cut;
        module.Env().frame = c.frame;
        // Put back for each case, because the hook lowers the player by 0.005 from wherever the
        // player stands at each call in cut 0.
        player.Position() = D3DXVECTOR4(0.0f, 20.0f, 0.0f, 1.0f);
        R::OnEvent14Frame(context);
        const D3DXVECTOR4 eye = CameraManager::MainCamera().View().GetEye();
        const D3DXVECTOR4 target = CameraManager::MainCamera().View().GetTarget();
        EXPECT_NEAR(eye.x, -1.29f, 1e-3f);
        EXPECT_NEAR(eye.y, c.eyeY, 1e-3f);
        EXPECT_NEAR(target.z, -24.18f, 1e-3f);
        EXPECT_NEAR(player.Position().y, 20.0f - c.sink, 1e-5f);
    }
}

// While the child fight runs collision switch 2 is on everywhere; it goes
// off again once the fight is over.
TEST_F(ChapterFiveRoomTest, TheChildFightHoldsCollisionSwitch2OnWhileItRuns)
{
    ColGroupSets::Startup();
    struct cShutdown {
        ~cShutdown() { ColGroupSets::Shutdown(); }
    } shutdown;
    ColGroupSet set;
    set.Init();
    set.room = R::kApproachRoom;
    ColGroupSets::Add(&set);
    world.Place(R::kPl0045, 6);
    world.Place(R::kPl0046, 8);
    Areas({});
    MakeStarted({R::SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END});
    // The battle is marked as running before the search starts, so the fight waits and the switch
    // can be observed while it is held on.
    GameFlags::SetBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    Frame();
    Frames(3);
    EXPECT_TRUE(set.OwnEnabled(SwitchGroup(2))) << "the fight waits for its end";
    // Clearing the bit is how the fight learns that it is over. The frames after it leave room for
    // the script to finish and switch the group off.
    GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    Frames(200);
    EXPECT_FALSE(set.OwnEnabled(SwitchGroup(2)));
    // The set is local to this test, so the room is dropped and the set taken out before it goes.
    DropRoom();
    ColGroupSets::Remove(&set);
}

// The search brings out the child's door gm0211 27 and shuts and locks it
// before it looks for the child.
TEST_F(ChapterFiveRoomTest, TheChildSearchShutsAndLocksTheChildsDoorFirst)
{
    roomtest::cRoomGimmicks<gm0211> switchDoors;
    gm0211* door = switchDoors.Make(ObjClasses::gm0211, R::kGm0211);
    world.placed[{R::kGm0211, 27}] = door;
    Areas({});
    MakeStarted({R::SCE_FLAG_R211_FIND_RIZIZO_BEGIN_EV_END});
    // Unlocked after the start, so the lock found later must come from the search itself and not
    // from the door's placement.
    door->SetLock(0);
    Frame();
    Frames(3);
    EXPECT_EQ(door->scriptLock, 1u);
    EXPECT_EQ(door->swingStep, R::kShutAtOnce210);
    // The door is already dealt with although the search gives up, which proves the order: door
    // first, child second.
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R211_FIND_RIZIZO_CLEAR), 0) << "no child: the search ends";
    world.placed.clear();
}

// ---- the street and the god world

TEST_F(ChapterFiveRoomTest, TheArchFightEndsAfterEffect40WithoutItsCarrier)
{
    world.Place(R::kPl0045, 6);
    // The area's flag and key are both 40, and its centre is at x = 0, where the player is put
    // after the start.
    Areas({{40, 40}});
    Hw::cDebugCapture log;
    MakeStarted({R::SCE_FLAG_R212_TUTORIAL});
    At(0);
    Frames(5);
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R212_ARCH_FIGHT), 1);
    EXPECT_TRUE(log.Contains("arch fight: em0072 missing"));
    // Time enough for anything that might still follow. Neither the replay nor the second fight
    // may begin from a fight that had no carrier.
    Frames(200);
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R212_ARCH_FIGHT_REPLAY), 0);
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R212_ARCH_FIGHT_2), 0);
}

TEST_F(ChapterFiveRoomTest, TheDebrisReplaySpawnsFiveThresholdObjectsThenOneEvery120Frames)
{
    world.Place(R::kPl0045, 6)->Position() = D3DXVECTOR4(0.0f, 43.0f, -390.0f, 1.0f);
    Areas({});
    cR210* r = MakeStarted({R::SCE_FLAG_R212_ARCH_FIGHT, R::SCE_FLAG_R212_ARCH_FIGHT_REPLAY});
    // The player is placed after the start and before the first frame, so the replay already finds
    // all five thresholds passed.
    player.Position() = D3DXVECTOR4(0.0f, 43.0f, -400.0f, 1.0f);
    Frames(100);
    EXPECT_EQ(world.Made(R::kGm018a), 5) << "one per threshold, all passed";
    EXPECT_EQ(r->replaySpawnCount, 5);
    // 100 + 19 = 119 frames, one short of the timer. The next frame is number 120 and brings the
    // sixth object; 120 more bring the seventh at frame 240.
    Frames(19);
    EXPECT_EQ(world.Made(R::kGm018a), 5);
    Frame();
    EXPECT_EQ(world.Made(R::kGm018a), 6) << "the timed one at frame 120";
    Frames(120);
    EXPECT_EQ(world.Made(R::kGm018a), 7);
    // Timed objects are not counted in this field, so it stays at 5 while the number made goes on
    // rising.
    EXPECT_EQ(r->replaySpawnCount, 5) << "never more than five threshold objects";
}

TEST_F(ChapterFiveRoomTest, TheSpiritAppearanceEndsEarlyWhileTheSpiritHoldsTheChild)
{
    cGameObj* spirit = PlaceSpirit();
    ASSERT_NE(spirit, nullptr);
    cGameObj* child = world.Place(R::kPl0045, 6);
    // The grab is made before the room starts, so the spirit already holds the child when the area
    // row fires.
    Em1010Names::Grab(spirit, child);
    Areas({{23, 23}});
    Hw::cDebugCapture log;
    MakeStarted({R::SCE_FLAG_R213_TAKE_RIZIZO});
    At(0);
    Frames(5);
    // The row still marks itself done, but the script stops before event 89: its end flag stays
    // clear and control is given back.
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R213_REITAI), 1);
    EXPECT_TRUE(log.Contains("spirit holds the child"));
    EXPECT_FALSE(log.Contains("[cR210] event (0, 89)"));
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R213_REITAI_BEGIN_EV_END), 0);
    EXPECT_FALSE(ScriptControl());
}

// ---- the boss

TEST_F(ChapterFiveRoomTest, StageWord4WithoutAnEarlierReportSetsBothMarksAndSavesTheBossRowForAContinue)
{
    struct cCase {
        int stage;
        std::vector<int> marks;
    };
    // Stage 1 gives mark A alone. Stage 4 gives both marks at once, though no stage 1 was seen in
    // that pass. Stage 0 gives none, and nothing is saved.
    const cCase cases[] = {{0, {}}, {1, {1601}}, {4, {1601, 1602}}};
    for (const cCase& c : cases) {
        // The marks would otherwise carry over: case 4 must not find mark A left by case 1.
        cGameProgress::Clear();
        em0200Names::Words().stage = c.stage;
        Areas({});
        FlagsUpTo(R::SCE_FLAG_R214_BOSS_BEGIN);
        Hw::cDebugCapture log;
        MakeStarted({});
        // Control is held so that the rows stay quiet, while the watcher that reads the stage word
        // still runs.
        Pool::BeginScriptControl(0);
        Frame();
        EXPECT_EQ(FlagsSet(R::SCE_FLAG_BOSS_RESTART_A, R::SCE_FLAG_BOSS_RESTART_B), c.marks) << c.stage;
        EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R214_BOSS_BEGIN), 1);
        EXPECT_EQ(log.Contains("restart point 16 saved"), c.stage != 0);
        if (c.stage != 0) {
            // The restore brings back what was saved, not the present flags. The boss-begin flag
            // is set now but clear in the snapshot, so after a continue the battle can begin
            // again, with the marks telling it where.
            RequestContinueRestore();
            ProcessCheckpointRequest();
            EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R214_BOSS_BEGIN), 0) << "clear in the snapshot";
            EXPECT_EQ(FlagsSet(R::SCE_FLAG_BOSS_RESTART_A, R::SCE_FLAG_BOSS_RESTART_B), c.marks);
        }
        // Emptied so that the check below sees only the second frame. The stage word is unchanged,
        // so the marks already stand and no save follows.
        log.Clear();
        Frame();
        EXPECT_FALSE(log.Contains("restart point")) << "no new mark, no new save";
        Pool::EndScriptControl(0);
        room->Release();
        Hw::Delete(room);
        // The pointer is cleared after the delete because the next pass makes its own room, and
        // the areas, restart points and script pool are reset for it as well.
        room = nullptr;
        SceneFlagStore::ReleaseAll();
        RestartPoints::Reset();
        Pool::Reset();
        ASSERT_EQ(Pool::Init(), 1);
    }
}

TEST_F(ChapterFiveRoomTest, TheBossBattleRestartsAtTheMarkedStageAndWaitsForTheEndWord)
{
    cGameObj* boss = world.Place(R::kEm0200, 9);
    Areas({});
    FlagsUpTo(R::SCE_FLAG_R214_BOSS_ENTRY_EV_END);
    // With both marks set the battle takes the later restart, B. The boss then gets that stage's
    // action and the restart health, and its parts are reset.
    SetProgressFlag(R::SCE_FLAG_BOSS_RESTART_A);
    SetProgressFlag(R::SCE_FLAG_BOSS_RESTART_B);
    Hw::cDebugCapture log;
    MakeStarted({});
    Frames(5);
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R214_BOSS_BEGIN), 1);
    EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, em0200::kStageBAction));
    EXPECT_EQ(boss->hp, em0200::kRestartHealth);
    EXPECT_EQ(em0200Names::Words().partsReset, 1);
    EXPECT_TRUE(log.Contains("restart B"));
    // Nothing but the end word may end the battle, so a stretch of frames without it must leave
    // the finish flag clear.
    Frames(20);
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R214_BOSS_FINISH_EVENT), 0) << "waits for the end word";
    // Stands in for the boss reporting its end; the room polls this word.
    em0200Names::Words().endWord = 1;
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(R::SCE_FLAG_R214_BOSS_FINISH_EVENT), 1);
    Frames(3);
    EXPECT_TRUE(log.Contains("[cR210] event (0, 47)")) << "the finish follows";
}

TEST_F(ChapterFiveRoomTest, SkippingEvent47SkipsTheOtherTwoAndStillSetsTheirFlags)
{
    Areas({});
    FlagsUpTo(R::SCE_FLAG_R214_BOSS_ENTRY_EV_END);
    SetProgressFlag(R::SCE_FLAG_R214_BOSS_FINISH_EVENT);
    Hw::cDebugCapture log;
    cR210* r = MakeStarted({});
    // Forced to 0 to take the ending of a battle fought in this session, which requests the
    // chapter end. The phase 15 test covers the other ending.
    r->bossBeganAtStart = 0;
    // A skip chain already holding a skip: the first event counts skipped.
    EventPlayer::Instance().StartCounter();
    EventPlayer::Instance().SetLastSkipped(1);
    Frames(400);
    EXPECT_TRUE(log.Contains("[cR210] event (0, 47)"));
    EXPECT_FALSE(log.Contains("[cR210] event (0, 193)"));
    EXPECT_FALSE(log.Contains("[cR210] event (0, 194)"));
    // The flags of the two events that were not played are set all the same, so later progress
    // does not depend on whether the player skipped.
    EXPECT_EQ(FlagsSet(R::SCE_FLAG_R214_BOSS_FINISH_EVENT00, R::SCE_FLAG_R214_BOSS_FINISH_EVENT02),
              (std::vector<int>{1593, 1594, 1595}));
    EXPECT_TRUE(log.Contains("boss finish: chapter end requested"));
}

TEST_F(ChapterFiveRoomTest, TheTablesHoldTheirRowsAndTheServiceFollowsTheArchFlags)
{
    int triggers = 0;
    // Both tables are read up to their end marks, the key kEnd here and a null function below, so
    // the counts also show that each table is closed.
    for (const RoomTriggerRow* row = cR210::kTriggers; row->sceneKey != RoomTriggerRow::kEnd; ++row)
        ++triggers;
    int watchers = 0;
    for (const RoomWatcherRow* row = cR210::kWatchers; row->function != nullptr; ++row)
        ++watchers;
    EXPECT_EQ(triggers, 32);
    EXPECT_EQ(watchers, 28);
    // Index 31 is the last of the 32 rows. With no done flag in the progress data, it can fire
    // again in a later room start, but the phase 15 test shows it firing once within one start.
    EXPECT_EQ(cR210::kTriggers[31].doneFlag, RoomTriggerRow::kNoFlag) << "the finish row has no done flag";
    EXPECT_EQ(cR210::IsR212ArchFightRunning(), 0);
    SetProgressFlag(R::SCE_FLAG_R212_ARCH_FIGHT);
    // Running means that the fight's flag is set and its clear flag is not, so setting the second
    // ends it without taking back the first.
    EXPECT_EQ(cR210::IsR212ArchFightRunning(), 1);
    SetProgressFlag(R::SCE_FLAG_R212_ARCH_FIGHT_CLEAR);
    EXPECT_EQ(cR210::IsR212ArchFightRunning(), 0);
    const ObjSetArea* area = ObjSetTables::FindArea(R::kRoom);
    ASSERT_NE(area, nullptr);
    // Compares addresses: the area must refer to the class's own rule table and not to an equal
    // one.
    EXPECT_EQ(area->rules, cR210::kPlacementRules);
}

// ---- motions played by name

struct ChapterFiveMotionsTest : ChapterFiveRoomTest {
    void SetUp() override
    {
        ChapterFiveRoomTest::SetUp();
        MotInitHalfTable();
        // The registry has to exist before Pack can add a file to it.
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
    }
    void TearDown() override
    {
        // The room is dropped first, then the map that points to the bodies, then the bodies, and
        // the registry last, since motions may still refer to its packs. The base teardown drops
        // the room once more and finds none.
        DropRoom();
        world.placed.clear();
        bodies.Drop();
        FileRegistry::Destroy();
        ChapterFiveRoomTest::TearDown();
    }
    // A pack of motions of the given frame counts, registered by its name.
    void Pack(const char* name, std::initializer_list<std::pair<const char*, int>> motions)
    {
        // Builds one motion file for each name and frame count and binds them into a single pack.
        // The frame counts are chosen to differ, so a test can tell by the count which motion is
        // playing.
        std::vector<DatMember> members;
        for (const auto& [member, frames] : motions) {
            MotSpec spec;
            spec.frameCount = static_cast<std::uint16_t>(frames);
            members.push_back({member, "mot", WriteMot(spec), false});
        }
        // The registry is given the address of these bytes, so packs keeps them for the whole
        // test. A list leaves earlier buffers where they are when another pack is added.
        Bytes& kept = packs.emplace_back(BuildDat(members));
        ASSERT_EQ(FileRegistry::Add(kept.data(), static_cast<std::uint32_t>(kept.size()), name), 1);
    }
    std::list<Bytes> packs;
    roomtest::cEm0070Bodies bodies;
};

// Event 48 plays its actors' motions by cut: the player's in cut 0 at the
// cut's frame less 22 (from 0 before it) and in cut 6 from its own frame,
// the spirit's through its event motion (said once for each motion).
TEST_F(ChapterFiveMotionsTest, EventFortyEightPlaysThePlayersAndTheSpiritsMotionsByCut)
{
    Pack("et120b.dat", {{"pl0010_b01.mot", 100}});
    Pack("r213.dat", {{"pl0010_b05.mot", 60}});
    ASSERT_NE(PlaceSpirit(), nullptr);
    Module module;
    const EventHookContext context{&module};
    // In cut 0 the motion frame is the cut's frame less 22 and not below 0: frame 10 gives -12 and
    // so 0, frame 22 gives 0, and frame 30 gives 8. The frame counts 100 and 60 tell the two
    // motions apart.
    const struct {
        int cut;
        float frame;
        int frames; // of the motion playing
        float at;
    } cases[] = {{0, 10.0f, 100, 0.0f}, {0, 22.0f, 100, 0.0f}, {0, 30.0f, 100, 8.0f}, {6, 0.0f, 60, 8.0f}};
    for (const auto& c : cases) {
        module.Env().cut = c.cut;
        module.Env().frame = c.frame;
        R::OnEvent48Frame(context);
        ASSERT_TRUE(player.motion.GetMotion().IsValid()) << c.cut << " " << c.frame;
        EXPECT_EQ(player.motion.GetMotion().FrameCount(), c.frames) << c.cut << " " << c.frame;
        EXPECT_NEAR(player.motion.GetFrame(), c.at, 0.01f) << c.cut << " " << c.frame;
    }
    Hw::cDebugCapture log;
    // Cut 1 comes three times in a row, as it does when the hook runs each frame, yet its motion
    // may be logged only once. Cut 3 moves on to the next motion.
    for (int cut : {1, 1, 1, 3}) {
        module.Env().cut = cut;
        R::OnEvent48Frame(context);
    }
    EXPECT_EQ(Occurrences(log.Text(), "event motion r213.dat\\em1010_106.mot"), 1) << log.Text();
    EXPECT_EQ(Occurrences(log.Text(), "event motion r213.dat\\em1010_107.mot"), 1) << log.Text();
}

// The old area's es0003 is placed unturned playing its motion from frame
// 0, which the old-area watcher advances a frame at a time.
TEST_F(ChapterFiveMotionsTest, TheOldAreasActorPlaysItsMotionWhichTheWatcherAdvances)
{
    Pack("r210.dat", {{"es0003_000.mot", 40}});
    cR210* r = Make();
    cGameObj* actor = world.Place(R::kEs0003, 0);
    // Turned on purpose, so that the 0 expected after the spawn hook shows that the hook undid it.
    actor->Angles() = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
    R::OnOldAreaActorSpawn(actor);
    ASSERT_TRUE(actor->motion.GetMotion().IsValid());
    EXPECT_FLOAT_EQ(actor->motion.GetFrame(), 0.0f);
    EXPECT_FLOAT_EQ(actor->Angles().y, 0.0f);
    // The watcher is called directly, five times for five frames, well short of the motion's 40,
    // so the end of the motion plays no part.
    for (int i = 0; i < 5; ++i)
        r->WatchOldArea();
    EXPECT_FLOAT_EQ(actor->motion.GetFrame(), 5.0f);
}

// After the arch event em0071 stands at the player's height in action 5
// and its rider plays em0070_000 from frame 0, enabled and active.
TEST_F(ChapterFiveMotionsTest, AfterTheArchEventTheFoeRisesToThePlayerAndItsRiderPlaysItsMotion)
{
    Pack("em007f.dat", {{"em0070_000.mot", 50}});
    em0070* foe = bodies.Place(world.placed, R::kEm0071, 7);
    ASSERT_NE(foe, nullptr);
    cGameObj* rider = world.Place(0x20070, 0);
    foe->SetRider(rider);
    // Disabled first, so that finding it enabled below is the work of ArchFoeRises.
    rider->Disable();
    foe->Position() = D3DXVECTOR4(3.0f, -40.0f, 4.0f, 1.0f);
    player.Position() = D3DXVECTOR4(0.0f, 12.0f, 0.0f, 1.0f);
    // A static method, so no room is made here; it finds the foe among the placed objects. Only
    // the height is taken from the player, from -40 to 12, while x and z stay the foe's own.
    R::ArchFoeRises();
    EXPECT_FLOAT_EQ(foe->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(foe->Position().y, 12.0f) << "the player's height";
    EXPECT_FLOAT_EQ(foe->Position().z, 4.0f);
    EXPECT_TRUE(foe->IsAction(cObj::kModeNormal, 5));
    ASSERT_TRUE(rider->motion.GetMotion().IsValid());
    EXPECT_EQ(rider->motion.GetMotion().FrameCount(), 50);
    EXPECT_FLOAT_EQ(rider->motion.GetFrame(), 0.0f);
    EXPECT_FLOAT_EQ(rider->motion.GetSpeed(), 1.0f);
    EXPECT_EQ(rider->flags.load() & cObj::kFlagDisabled, 0u) << "enabled";
    // The link is cut while both objects still exist, before teardown releases them.
    foe->SetRider(nullptr);
}

// ---- the street's columns

TEST_F(ChapterFiveRoomTest, TheEighteenthEventStopsColumns60To63)
{
    roomtest::cRoomGimmicks<gm0212> columns;
    gm0212* c[5];
    for (int i = 0; i < 5; ++i) {
        c[i] = columns.Make(ObjClasses::gm0212, gm0212::kId);
        // Activated first, since the test wants to see the event's code make the columns inactive.
        c[i]->Activate();
        world.placed[{gm0212::kId, 60 + i}] = c[i];
    }
    // The last argument is the event's code, and code 1 stops the columns. The fifth column, entry
    // 64, is placed to show that the range ends at 63.
    cR210::OnEvent18Code(0, 0.0f, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c[i]->stopFlag, 1u) << i;
        EXPECT_EQ(c[i]->stopCountdown, gm0212::kStopFrames) << i;
        EXPECT_EQ(c[i]->IsActive(), 0) << i;
    }
    EXPECT_EQ(c[4]->stopFlag, 0u) << "entry 64 is not one of the four";
    world.placed.clear();
}

// Event 6's code asks the broken pair object of entry 21 to restore through
// its one-word signal (code 1: the restore request).
TEST_F(ChapterFiveRoomTest, TheSpringsEventCodeAsksItsPairObjectToRestore)
{
    InstallGimmickClassMakes();
    cObjHeap objHeap;
    ASSERT_EQ(objHeap.Create(1u << 20, &heap), 1);
    cObj* o = ObjClassCreate<ObjClasses::gm0228>(objHeap);
    ASSERT_NE(o, nullptr);
    o->objId = R::kGm0228;
    auto* spring = dynamic_cast<gm0228*>(o);
    ASSERT_NE(spring, nullptr);
    world.placed[{R::kGm0228, 21}] = spring;
    // The event's code is the last argument. This event reacts to 0, so 1 must leave the request
    // alone, whereas event 18 reacts to 1.
    R::OnEvent6Code(0, 0.0f, 1);
    EXPECT_EQ(spring->restoreRequest, 0) << "another code";
    R::OnEvent6Code(0, 0.0f, 0);
    EXPECT_EQ(spring->restoreRequest, 1);
    // The order matters: the entry leaves the map, then the object is destroyed, then the heap it
    // came from.
    world.placed.erase({R::kGm0228, 21});
    o->Destroy(true);
    objHeap.Destroy();
}

// ---- the god world's camera, player holds and the gate fade

// Once em0071 falls to 60 percent the second stage holds the player until
// the foe stands ready (its finish done), then lets it go; the battle
// starts with the near plane at 0.5.
TEST_F(ChapterFiveMotionsTest, TheArchFoesSecondStageHoldsThePlayerUntilTheFoeStandsReady)
{
    em0070* foe = bodies.Place(world.placed, R::kEm0071, 7);
    ASSERT_NE(foe, nullptr);
    foe->SetHp(100, 100);
    Areas({});
    MakeStarted({R::SCE_FLAG_R213_ARCH_FIGHT_EV_END});
    Frames(3);
    ASSERT_EQ(IsProgressFlagSet(R::SCE_FLAG_R213_ARCH_FIGHT_BEGIN), 1);
    EXPECT_NEAR(CameraManager::MainCamera().GetNear(), 0.5f, 1e-6f);
    EXPECT_EQ(player.flags.load() & cObj::kFlagDisabled, 0u);
    // 60 of 100 is exactly the 60 percent limit, so the limit itself already starts the second
    // stage.
    foe->hp = 60;
    Frames(2);
    EXPECT_NE(player.flags.load() & cObj::kFlagDisabled, 0u) << "held while the foe gets up";
    // The hold has no time limit: thirty frames pass and the player is still held, until
    // finishDone is set by hand in place of the foe's own motion.
    Frames(30);
    EXPECT_NE(player.flags.load() & cObj::kFlagDisabled, 0u);
    foe->finishDone = 1;
    Frames(2);
    EXPECT_EQ(player.flags.load() & cObj::kFlagDisabled, 0u) << "free once it stands ready";
    world.placed.clear();
}

// The near plane: event 48 by its cut, the spirit's appearance at 0.05.
TEST_F(ChapterFiveRoomTest, TheEventFortyEightCutsAndTheSpiritsAppearanceSetTheNearPlane)
{
    Module module;
    const EventHookContext context{&module};
    // Cut 0 comes twice, so the plane must go back from 0.1 to 0.5 and not only change once.
    for (const auto& [cut, near] : {std::pair{0, 0.5f}, {3, 0.1f}, {0, 0.5f}, {6, 0.1f}}) {
        module.Env().cut = cut;
        R::OnEvent48Frame(context);
        EXPECT_NEAR(CameraManager::MainCamera().GetNear(), near, 1e-6f) << "cut " << cut;
    }
    Areas({{23, 23}});
    MakeStarted({R::SCE_FLAG_R213_TAKE_RIZIZO});
    At(0);
    // Stops in the very frame in which the appearance ends. With no spirit placed the fight runs
    // straight through and sets the plane to 0.1, so reading it a few frames later would miss the
    // 0.05.
    for (int n = 0; n < 5 && IsProgressFlagSet(R::SCE_FLAG_R213_REITAI_BEGIN_EV_END) == 0; ++n)
        Frame();
    ASSERT_EQ(IsProgressFlagSet(R::SCE_FLAG_R213_REITAI_BEGIN_EV_END), 1);
    EXPECT_NEAR(CameraManager::MainCamera().GetNear(), 0.05f, 1e-6f);
    Frames(10);
    ASSERT_EQ(IsProgressFlagSet(R::SCE_FLAG_R213_REITAI_END), 1) << "no spirit: the fight runs through";
    EXPECT_NEAR(CameraManager::MainCamera().GetNear(), 0.1f, 1e-6f) << "the fight's end";
}

// While the spirit holds the child the player is held, but not in a frame
// where an event is starting.
TEST_F(ChapterFiveRoomTest, TheTakenChildHoldsThePlayerButNotWhileAnEventStarts)
{
    cGameObj* spirit = PlaceSpirit();
    cGameObj* child = world.Place(R::kPl0045, 6);
    Em1010Names::Grab(spirit, child);
    cR210* r = Make();
    // The first call must do nothing at all. The music mark stays 0 as well, so the fade is not
    // used up before the hold really begins.
    GameFlags::SetBits(BattleFlags::kSceneWord, BattleFlags::kGameOver);
    r->WatchTakeChild();
    EXPECT_EQ(player.flags.load() & cObj::kFlagDisabled, 0u) << "an event is starting";
    EXPECT_EQ(r->bgmFaded, 0);
    GameFlags::ClearBits(BattleFlags::kSceneWord, BattleFlags::kGameOver);
    r->WatchTakeChild();
    EXPECT_NE(player.flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(r->bgmFaded, 1);
    // The player was left disabled by the watcher and is given back enabled.
    player.Enable();
}

// The gate event fades the screen out, puts the camera back on the player
// and lets em0071 7 out of its spawn hold.
TEST_F(ChapterFiveRoomTest, TheGateEventFadesTheScreenAndPutsTheCameraOnThePlayer)
{
    ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    // Cleared first, so that the player found as tracked object at the end was put there by the
    // event.
    CameraTrackSet::SetTrackedObject(nullptr);
    roomtest::cTowerRegistry registry({{R::kEm0071, 7}}, R::kRoom);
    ASSERT_TRUE(registry.started);
    // Entry 7 is held back from spawning, and the event has to lift that hold.
    ObjSetHold(R::kEm0071, 7, 1, R::kRoom);
    Areas({{12, 12}});
    MakeStarted({});
    At(0);
    Frames(3);
    ASSERT_EQ(IsProgressFlagSet(R::SCE_FLAG_R212_GATE_EVENT), 1);
    EXPECT_EQ(cFadeManager::Count(), 1) << "the screen fades out";
    EXPECT_EQ(CameraTrackSet::TrackedObject(), nullptr);
    Frames(100);
    EXPECT_EQ(CameraTrackSet::TrackedObject(), &player) << "the camera back on the player";
    EXPECT_FALSE(registry.Held(R::kEm0071, 7)) << "the god world's foe let out";
    cFadeManager::Shutdown();
    // The tracked object is global, so it must not go on pointing to this test's player.
    CameraTrackSet::SetTrackedObject(nullptr);
}

// The debris replay's camera follows whichever of the player and the child
// is farther on.
TEST_F(ChapterFiveRoomTest, TheReplayCameraFollowsTheLeader)
{
    cGameObj* child = world.Place(R::kPl0045, 6);
    Areas({});
    cR210* r = MakeStarted({R::SCE_FLAG_R212_ARCH_FIGHT, R::SCE_FLAG_R212_ARCH_FIGHT_REPLAY});
    // Farther on means a smaller z. The child at -200 leads the player at -190; once the player is
    // at -210 the lead changes, and the camera goes with it.
    child->Position() = D3DXVECTOR4(0.0f, 43.0f, -200.0f, 1.0f);
    player.Position() = D3DXVECTOR4(0.0f, 43.0f, -190.0f, 1.0f);
    r->WatchArchReplay();
    EXPECT_EQ(CameraTrackSet::TrackedObject(), child);
    player.Position().z = -210.0f;
    r->WatchArchReplay();
    EXPECT_EQ(CameraTrackSet::TrackedObject(), &player);
    CameraTrackSet::SetTrackedObject(nullptr);
}

// The god-world gate fades out, warps and fades back in; a skipped event 53
// cuts the fade in short.
TEST_F(ChapterFiveRoomTest, TheGateWarpFadesOutAndBackAndASkipCutsTheFadeIn)
{
    Areas({{51, 51}});
    for (int skipped : {0, 1}) {
        ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        // The gate's row would not fire in the second pass with its flag still set from the first.
        ClearProgressFlag(R::SCE_FLAG_R213_GATE);
        MakeStarted({});
        At(0);
        Frames(3);
        ASSERT_EQ(IsProgressFlagSet(R::SCE_FLAG_R213_GATE), 1) << skipped;
        EXPECT_EQ(cFadeManager::Count(), 1) << skipped << ": the screen fades out";
        // The skip is reported after the fade out has begun, as it would be with the event playing
        // behind it.
        EventPlayer::Instance().StartCounter();
        EventPlayer::Instance().SetLastSkipped(skipped);
        Frames(95);
        // Lets the manager settle its list before it is counted: a normal fade in is still running
        // here, while a skipped one has already gone.
        cFadeManager::Update();
        EXPECT_EQ(cFadeManager::Count(), skipped != 0 ? 0 : 1) << skipped;
        EventPlayer::Instance().EndSkipChain();
        EventPlayer::Instance().SetLastSkipped(0);
        // The player leaves the area before the room is dropped, so the next pass starts from
        // outside and enters anew.
        At(5);
        Frame();
        DropRoom();
        cFadeManager::Shutdown();
    }
}

// The timed drop is skipped while an active gimmick lies within 3 (ground
// plane) of the point 8 beyond the child, and made once it has gone.
TEST_F(ChapterFiveRoomTest, TheTimedDebrisWaitsWhileAGimmickLiesAheadOfTheChild)
{
    objtest::cManagerEnv objects;
    ASSERT_TRUE(objects.ready);
    cObj* block = ObjManager::Create(objtest::kProbeBase, nullptr, ObjManager::kCategoryAsTable);
    ASSERT_NE(block, nullptr);
    // The probe takes on the id of a debris object, so the replay sees a gimmick of that kind
    // lying there.
    block->objId = R::kGm018a;
    cGameObj* child = world.Place(R::kPl0045, 6);
    Areas({});
    cR210* r = MakeStarted({R::SCE_FLAG_R212_ARCH_FIGHT, R::SCE_FLAG_R212_ARCH_FIGHT_REPLAY});
    // Marks all five threshold objects as already made, so that only the timer can add one.
    r->replaySpawnCount = 5;
    child->Position() = D3DXVECTOR4(0.0f, 43.0f, -200.0f, 1.0f);
    player.Position() = D3DXVECTOR4(0.0f, 43.0f, -190.0f, 1.0f);
    // The child is at z = -200, so the drop point is at z = -208. The block is 2 off in x and 1 in
    // z, a distance of sqrt(4 + 1), about 2.24, and so within 3.
    block->Position() = D3DXVECTOR4(2.0f, 43.0f, -207.0f, 1.0f);
    block->Activate();
    const int made = world.Made(R::kGm018a);
    // One short of 120, so the single call below is the one on which the timed drop falls due.
    r->replayTimer = 119;
    r->WatchArchReplay();
    EXPECT_EQ(world.Made(R::kGm018a), made) << "a gimmick lies there";
    // Now 6 off in x and 0 in z, so the point is free. The timer is set to 119 again to make the
    // drop due a second time.
    block->Position() = D3DXVECTOR4(6.0f, 43.0f, -208.0f, 1.0f);
    r->replayTimer = 119;
    r->WatchArchReplay();
    EXPECT_EQ(world.Made(R::kGm018a), made + 1) << "near, but beyond 3 in the ground plane";
    // The object manager is local and ends with this test, before the fixture's teardown, so the
    // room is dropped while it still exists.
    DropRoom();
}

} // namespace
