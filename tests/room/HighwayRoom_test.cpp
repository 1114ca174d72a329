// Room 0x300 on a fixture room pack of scene flag areas: the restart mount
// of a reload in the second lap, the laps over scene flag 0, the route bits
// by difficulty, the crash rule by vitality and distance, the wind level,
// the services (the last battle, the weapon word of room 0x310) and the
// collision sweeps' special scene.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "RoomParamValue.h"
#include "fixtures/IddWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "event/EventHookTables.h"
#include "event/Module.h"
#include "gimmick/HighwayManager.h"
#include "hit/cColck.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "obj/ObjSet.h"
#include "obj/RoomContext.h"
#include "room/OpeningRooms.h"
#include "room/R300PhaseFlags.h"
#include "room/RoomFactoryTable.h"
#include "room/cR300.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/PlayerGuide.h"
#include "state/GameProgress.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/SceneFlagStore.h"
#include "obj/SlowMotionManager.h"
#include "scene/StageScriptWords.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"
#include "sound/SoundSituation.h"
#include "sound/bgm/SoundState.h"
#include "ui/RoomHudRequests.h"
#include "ui/layout/IdDataManager.h"

#include <list>
#include <string>
#include <vector>

namespace {

using namespace fixtures;
namespace Pool = ScenarioManager;

// The tests of the room services raise this bit in flag word 2 before they write
// checkpoint.areaRoom, which then names the room the services answer for.
constexpr std::uint32_t kInRoomBit = 0x1000;

// A player that keeps its vitality and lands at once when thrown.
class cRidePlayer : public cArenaTestPlayer {
public:
    // Takes the damage off without a clamp and returns what is left, so the crash cases can expect
    // exact sums: 401 - 400 leaves 1, and 400 - 400 leaves 0.
    std::int32_t ApplyDamage(std::int32_t damage, int) override
    {
        vitality -= damage;
        return vitality;
    }
    // Runs the base throw first and then overwrites its result: no ground object and already
    // landed. The room therefore sees a finished fall at its next look at the player, and throws
    // counts how often it asked for one.
    void ThrowOffCar(const D3DXVECTOR4& d) override
    {
        cPlayerView::ThrowOffCar(d);
        ++throws;
        groundObject = nullptr;
        carLanded = 1;
    }
    int throws = 0;
};

// One scene flag and the x of its area. Areas() makes it a sphere of radius 2 on the x axis, so a
// test enters or leaves it by moving the fixture's x position alone.
struct cFlagArea {
    std::uint16_t flag;
    float x;
};

struct HighwayRoomTest : RoomDataTest {
    // The heap has to exist before SceneFlagStore::Init takes it. The statics of cR300 and
    // HighwayManager outlive a room, so they are reset here; otherwise a lap count or a route bit
    // of one test would reach the next.
    void SetUp() override
    {
        RoomDataTest::SetUp();
        ASSERT_EQ(BattleSceneInit(), 1);
        ASSERT_EQ(heap.Create(4u << 20), 1);
        SceneFlagStore::Init(&heap);
        InstallRoomFactory();
        HighwayManager::Reset();
        cR300::ResetStatics();
        // Kept by the room's release for room 310.
        cR300::weaponLost310 = 0;
        RoomHudRequests::Reset();
        gPlayer = &player;
        player.vitality = 1000;
    }
    // The room goes first, while the player, the scene flag store and the heap still exist. A test
    // that deletes its room itself must set room to null, or the room would be released and
    // deleted a second time here. The store lets go of its data before its heap is destroyed.
    void TearDown() override
    {
        if (room != nullptr) {
            room->Release();
            Hw::Delete(room);
        }
        RegisteredEnemyList::UnregisterAll();
        HighwayManager::Reset();
        // The last battle's slow motion and its channel.
        SlowMotionManager::Stop(0, 0x7FFFFFFF, 0);
        SlowMotionManager::Init();
        TimeScaleManager::SetChannelScale(7, 1.0f);
        ColckList::SetSpecialSceneQuery(nullptr);
        cR300::SetSoundAreaQuery(nullptr);
        gPlayer = nullptr;
        SceneFlagStore::ReleaseAll();
        heap.Destroy();
        Pool::SetRoomFactory(nullptr);
        BattleSceneEnd();
        RoomDataTest::TearDown();
    }
    // Builds a pack whose one member is the scene flag file and loads it into the store. The bytes
    // stay in the fixture's own member, so a pointer into them stays good after the return, until
    // the next call replaces them. An empty list gives a room with no areas.
    void Areas(const std::vector<cFlagArea>& areas)
    {
        std::vector<ScaArea> sca;
        for (const cFlagArea& a : areas)
            sca.push_back({a.flag, 0, 0, TriggerSphere(D3DXVECTOR3(a.x, 0, 0), 2.0f)});
        RoomPackSpec spec;
        spec.room = cR300::kRoom;
        spec.others = {RoomMember(cR300::kRoom, "sca", BuildSca(sca))};
        pack = BuildRoomPack(spec);
        cRoomContext context;
        context.roomId = cR300::kRoom;
        context.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
        SceneFlagStore::LoadRoom(context);
    }
    // The flags are set before the script is made, because Start derives the room's state from
    // them: the lap counters, for example, are already right when Make returns. The room is also
    // kept in the fixture for TearDown, so a test that makes several must release, delete and null
    // each before the next.
    cR300* Make(std::initializer_list<int> flags)
    {
        for (int f : flags)
            SetProgressFlag(f);
        room = Pool::CreateRoomScript(cR300::kRoom);
        EXPECT_NE(room, nullptr);
        EXPECT_STREQ(room->ClassName(), "cR300");
        room->roomId = cR300::kRoom;
        room->Start();
        return static_cast<cR300*>(room);
    }
    // The order matters. The store first works out which areas the position is in, the room then
    // reacts to them, and the pool runs the tasks last. What a task does is therefore seen by the
    // room's own update one frame later.
    void Frame()
    {
        SceneFlagStore::UpdateAt(D3DXVECTOR3(where, 0, 0));
        room->Update();
        Pool::Update();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // The road past the road battle, the help shown: the ride.
    static std::vector<int> RideFlags()
    {
        return {cR300::kStartupEvent,   cR300::kStartEventEnd,   cR300::kFirstBattleBegin, cR300::kFirstBattleEnd,
                cR300::kCarChaseBegin,  cR300::kCarChaseEnd,     cR300::kRoadBattleBegin,  cR300::kRoadBattleEnd,
                cR300::kBikeRideAction, cR300::kBikeStart,       cR300::kBikeHelp};
    }
    // Adds the ride's flags to whatever is set already, so a test can set kBikeLoop2nd or
    // kBikeCanEnd beforehand and still start in the ride.
    cR300* MakeRiding()
    {
        for (int f : RideFlags())
            SetProgressFlag(f);
        return Make({});
    }

    Hw::cHeapSystem heap;
    Bytes pack;
    // Far outside the areas the tests place at x 0 and x 100, so a first frame counts as outside
    // and the move to an area is a real entry.
    float where = -1000.0f;
    cRidePlayer player;
    cRoom* room = nullptr;
};

TEST(HighwayPhaseNames, TheChapterKeysPhasesInOrder)
{
    // The names are checked at fixed places because they are looked up by index. The entry at 0
    // carries the prefix of cR210 although the table belongs to cR300, and the last battle's name
    // has a constant of its own.
    EXPECT_STREQ(cR300::kPhaseNames[0], "cR210::ePhaseChapter5BossFinishEvent");
    EXPECT_STREQ(cR300::kPhaseNames[3], "cR300::ePhaseBikeRideActionEvent");
    EXPECT_STREQ(cR300::kPhaseNames[cR300::kPhases - 1], "cR300::ePhaseActionEvent");
    EXPECT_STREQ(cR300::kLastBattlePhaseName, "cR300::ePhaseLastBattle");
}

TEST_F(HighwayRoomTest, AReloadInTheSecondLapAtTheFirstTunnelSetsBothLapCounters)
{
    // The mount needs only kRestartTunnel1, but a lap count of 1 needs both flags. The second-lap
    // flag alone gives count 0 and no mount.
    struct cCase {
        std::vector<int> flags;
        int laps;
        bool mounted;
    } cases[] = {
        {{cR300::kRestartTunnel1, cR300::kBikeLoop2nd}, 1, true},
        {{cR300::kRestartTunnel1}, 0, true},
        {{cR300::kBikeLoop2nd}, 0, false},
    };
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        player.rideId = 0;
        // 7 is a value no case expects, so a 0 afterwards proves that the start wrote both
        // counters. The ride id is cleared as well, because the player is shared by the cases and
        // would stay mounted from the one before.
        cR300::lapCount = cR300::lapCopy = 7;
        for (int f : c.flags)
            SetProgressFlag(f);
        cR300* r = Make({});
        EXPECT_EQ(cR300::lapCount, c.laps);
        EXPECT_EQ(cR300::lapCopy, c.laps);
        EXPECT_EQ(player.rideId == cR300::kEs009d, c.mounted);
        r->Release();
        Hw::Delete(room);
        room = nullptr;
    }
}

TEST_F(HighwayRoomTest, TheRideServicesFollowTheirFlags)
{
    // A service answers 1 from its begin flag until its end flag is set. In the third row the road
    // battle has both flags and is over, while kBikeStart has no kBikeEnd yet, so the bike ride
    // alone is running.
    struct cCase {
        std::vector<int> flags;
        int road, bike, last;
    } cases[] = {
        {{}, 0, 0, 0},
        {{cR300::kRoadBattleBegin}, 1, 0, 0},
        {{cR300::kRoadBattleBegin, cR300::kRoadBattleEnd, cR300::kBikeStart}, 0, 1, 0},
        {{cR300::kBikeStart, cR300::kBikeEnd, cR300::kLastBattle}, 0, 0, 1},
        {{cR300::kLastBattle, cR300::kLastBattleEnd}, 0, 0, 0},
    };
    GameFlags::SetBits(2, kInRoomBit);
    gGameProgress.checkpoint.areaRoom = cR300::kRoom;
    cR300::InstallServices();
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        // The room id lives in the same progress object that Clear empties, so it is written again
        // before the services are asked.
        gGameProgress.checkpoint.areaRoom = cR300::kRoom;
        for (int f : c.flags)
            SetProgressFlag(f);
        EXPECT_EQ(cR300::IsRoadBattleRunning(), c.road);
        EXPECT_EQ(cR300::IsBikeRideRunning(), c.bike);
        EXPECT_EQ(cR300::IsLastBattleRunning(), c.last);
        // The bike ride is left out on purpose: the road battle and the last battle count as
        // special scenes, the ride does not.
        const int special = c.road != 0 || c.last != 0 ? 1 : 0;
        EXPECT_EQ(cR300::IsSpecialScene(), special);
        if (special != 0) {
            EXPECT_EQ(ColckList::SweepWorkerCount(), 1) << "the sweeps on one worker";
        }
    }
    // Elsewhere the battle flags give no special scene.
    SetProgressFlag(cR300::kRoadBattleBegin);
    // The last case left the road battle's end flag unset, so with its begin flag the scene would
    // be special in room 0x300. The 0 comes from the room id alone.
    gGameProgress.checkpoint.areaRoom = 0x210;
    EXPECT_EQ(cR300::IsSpecialScene(), 0);
}

// A ride's start in lap section 3: the culling's far distance, filter pair
// 0 on beside the section's pair 3 and 4; the release turns the guide off.
TEST_F(HighwayRoomTest, TheLapFiltersKeepPairZeroBesideTheSectionsPair)
{
    // The lap section is a 32-bit word inside the checkpoint's scratch bytes. It must be there
    // before the room is made, because the start picks the filters by it.
    reinterpret_cast<std::int32_t*>(gGameProgress.checkpoint.scratch)[cR300::kSectionWord] = 3;
    PlayerGuide::SetMode(1);
    // The guide mode and the far distance start at values the test does not expect later, so 50000
    // can come only from the room's start and mode 0 only from its release.
    CameraManager::MainCamera().cCameraFrustum::SetFar(100.0f);
    cR300* r = MakeRiding();
    EXPECT_FLOAT_EQ(CameraManager::MainCamera().Frustum().GetFar(), 50000.0f) << "the culling reaches the far road";
    // The loop runs over the whole range 0 to 8 so that a filter left on from another section
    // fails too. With section 3 the expected row is 1 0 0 1 1 0 0 0 0, the same for both filter
    // kinds.
    for (int i = 0; i <= 8; ++i) {
        const int on = i == 0 || i == 3 || i == 4 ? 1 : 0;
        EXPECT_EQ(RoomParamValue(RoomObjectParams::kFilter, i), on) << i;
        EXPECT_EQ(RoomParamValue(RoomObjectParams::kFilter2, i), on) << i;
    }
    r->Release();
    Hw::Delete(room);
    room = nullptr;
    EXPECT_EQ(PlayerGuide::Mode(), 0);
}

TEST_F(HighwayRoomTest, TheWeaponWordIsMarkedOnlyInRoom310)
{
    // The call returns the current room's id in either case. Only in room 0x310 does it also set
    // the word, which the first half shows by leaving it at 0 in room 0x210.
    GameFlags::SetBits(2, kInRoomBit);
    gGameProgress.checkpoint.areaRoom = 0x210;
    EXPECT_EQ(cR300::MarkWeaponLostInRoom310(), 0x210);
    EXPECT_EQ(cR300::weaponLost310, 0);
    gGameProgress.checkpoint.areaRoom = 0x310;
    EXPECT_EQ(cR300::MarkWeaponLostInRoom310(), 0x310);
    EXPECT_EQ(cR300::weaponLost310, 1);
}

TEST_F(HighwayRoomTest, TwoPassesOverSceneFlagZeroEndTheRide)
{
    Areas({{0, 0.0f}});
    MakeRiding();
    EXPECT_TRUE(GameFlags::TestBit(149)) << "the ride bit";
    // A frame outside comes first, so that the next one is an entry into the area. A pass is
    // counted on entering, not for each frame inside.
    Frame();
    where = 0.0f;
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR300::kBikeLoop2nd), 1);
    EXPECT_EQ(IsProgressFlagSet(cR300::kBikeCanEnd), 0);
    EXPECT_EQ(cR300::lapCount, 1);
    // Three more frames at x 0 leave the count at 1. The player has to go out to -1000 and come
    // back before the second pass counts, and that pass sets kBikeCanEnd.
    Frames(3);
    EXPECT_EQ(cR300::lapCount, 1) << "inside the area: no second pass";
    where = -1000.0f;
    Frame();
    where = 0.0f;
    Frame();
    EXPECT_EQ(cR300::lapCount, 2);
    EXPECT_EQ(IsProgressFlagSet(cR300::kBikeCanEnd), 1);
    // kBikeCanEnd was set in the frame before; the ride's end follows from it one frame later and
    // takes the ride bit down.
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR300::kBikeEnd), 1) << "the ride end task runs";
    EXPECT_FALSE(GameFlags::TestBit(149));
}

TEST_F(HighwayRoomTest, TheRouteBitsShiftOnTheHardDifficulties)
{
    // On difficulties 3 and 4 the last bit moves up by one. Flag 30 on difficulty 0 gives bits 5,
    // 0 and 1, which is 35; on difficulty 3 bit 1 becomes bit 2, which is 37. Flag 34 goes from
    // bit 2 to bit 3 in the same way. In the second lap flag 30 has a larger set, and flag 35
    // leaves no bit at all.
    struct cCase {
        int difficulty;
        bool secondLap;
        std::uint16_t flag;
        std::uint32_t bits;
    } cases[] = {
        {0, false, 30, (1u << 5) | 1u | (1u << 1)}, {3, false, 30, (1u << 5) | 1u | (1u << 2)},
        {4, false, 34, (1u << 5) | 1u | (1u << 3)}, {2, false, 34, (1u << 5) | 1u | (1u << 2)},
        {3, true, 30, (1u << 6) | (1u << 5) | (1u << 3) | 1u | (1u << 4)},
        {0, true, 35, 0u},
    };
    for (const cCase& c : cases) {
        // The store is emptied and set up anew for each case, so the area of the case before
        // cannot set its flag as well.
        SceneFlagStore::ReleaseAll();
        SceneFlagStore::Init(&heap);
        Areas({{c.flag, 0.0f}});
        cGameProgress::Clear();
        gGameProgress.difficulty = c.difficulty;
        if (c.secondLap)
            SetProgressFlag(cR300::kBikeLoop2nd);
        MakeRiding();
        // A stray bit 9, which no case expects. It must be gone after the pass, so the area has to
        // replace the whole route word and not add to it.
        HighwayManager::SetRouteBit(9);
        where = -1000.0f;
        Frame();
        where = 0.0f;
        Frame();
        EXPECT_EQ(HighwayManager::RouteBits(), c.bits) << c.difficulty << " " << c.flag;
        room->Release();
        Hw::Delete(room);
        room = nullptr;
    }
}

TEST_F(HighwayRoomTest, ACrashCostsFourHundredOrThePlayerFallsOff)
{
    // Without another object underfoot the player stays in the car only if he is far enough away
    // and outlives the 400: 401 leaves 1 and he is seated, 400 leaves 0 and he is not. At 150 he
    // falls off with his vitality untouched. On another object the distance does not matter: 1000
    // becomes 600, he is thrown once and ends up back in the seat.
    struct cCase {
        int vitality;
        float distance;
        bool onOtherObject;
        int vitalityAfter;
        bool inCar;
        int throws;
    } cases[] = {
        {401, 300.0f, false, 1, true, 0},
        {400, 300.0f, false, 0, false, 0},
        {1000, 150.0f, false, 1000, false, 0},
        {1000, 300.0f, true, 600, true, 1},
        {1000, 150.0f, true, 600, true, 1},
    };
    // A list, because its elements do not move as later cases add more. The enemy list and
    // HighwayManager are handed addresses of these objects, and a growing vector would leave them
    // dangling.
    std::list<cGameObj> objects;
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        GameFlags::Store(2, 0);
        R300PhaseFlags::Reset();
        RegisteredEnemyList::UnregisterAll();
        cGameObj& car = objects.emplace_back();
        cGameObj& enemy = objects.emplace_back();
        cGameObj& block = objects.emplace_back();
        block.objId = 0x50100;
        // A registered enemy keeps the first battle going. With none the battle counts as won and
        // the room would move on to the road battle before the crash is settled.
        ASSERT_EQ(RegisteredEnemyList::Register(&enemy, nullptr), 1);
        player.vitality = c.vitality;
        player.carSeat = 0;
        player.throws = 0;
        player.Position() = D3DXVECTOR4(c.distance, 0.0f, 0.0f, 1.0f);
        player.groundObject = c.onOtherObject ? &block : nullptr;
        for (int f : {cR300::kStartupEvent, cR300::kStartEventEnd, cR300::kFirstBattleBegin, cR300::kCarChaseBegin})
            SetProgressFlag(f);
        // The room starts inside the first battle, with the car chase begun and neither of them
        // ended. The car is set afterwards, so it is the test's car and not one from the start
        // that the crash is measured against.
        Make({});
        HighwayManager::SetCar(&car);
        // Long enough for the crash to begin and to settle, whichever way it ends, before the
        // results are read.
        Frames(130);
        EXPECT_EQ(player.vitality, c.vitalityAfter) << c.vitality << " at " << c.distance;
        EXPECT_EQ(player.carSeat == 1, c.inCar) << c.vitality << " at " << c.distance;
        EXPECT_EQ(player.throws, c.throws);
        player.groundObject = nullptr;
        room->Release();
        Hw::Delete(room);
        room = nullptr;
        // The pool is restarted so that no task of this case runs on into the next one, which has
        // a new room and other objects.
        Pool::Reset();
        ASSERT_EQ(Pool::Init(), 1);
    }
}

TEST_F(HighwayRoomTest, TheWindLevelDropsToZeroOnTheFirstFrameWithoutTheHold)
{
    // The last argument is the code. Code 0 sets the level and holds it, so an update leaves it
    // alone; code 1 drops the hold, and the next update puts the level to exactly 0 in one step,
    // with no fade.
    cR300::OnWindCode(0, 0.0f, 0);
    EXPECT_FLOAT_EQ(cR300::windLevel, 0.46296296f);
    cR300::UpdateWind();
    EXPECT_FLOAT_EQ(cR300::windLevel, 0.46296296f) << "held";
    cR300::OnWindCode(0, 0.0f, 1);
    cR300::UpdateWind();
    EXPECT_EQ(cR300::windLevel, 0.0f);
}

// The big set piece's side-course enemy, made by the room.
struct cSideEnemyMaker {
    // The room reaches the maker through a plain function pointer, which can carry no state, so
    // what it made and saw is kept in statics. The spawn data is copied, as the pointer need not
    // outlive the call.
    static inline cGameObj made;
    static inline ObjSpawnInfo seen;
    static inline int count = 0;
    // Refuses every object but the side-course enemy, and a call without spawn data, by returning
    // null. Refused calls are not counted, so count is the number of enemies really made.
    static cObj* Create(std::uint32_t id, const ObjSpawnInfo* spawn)
    {
        if (id != cR300::kEm0070 || spawn == nullptr)
            return nullptr;
        ++count;
        seen = *spawn;
        made.objId = id;
        return &made;
    }
    static constexpr OpeningRooms::cHooks kHooks = {nullptr, Create, nullptr, nullptr, nullptr};
};

TEST_F(HighwayRoomTest, TheBigSetPieceMakesTheSideCourseEnemy)
{
    // Scene flag 3 is the set piece's area. The room is put in the second lap before it starts.
    Areas({{3, 0.0f}});
    SetProgressFlag(cR300::kBikeLoop2nd);
    MakeRiding();
    // Installed after the room has started, so only what the frames make is counted.
    OpeningRooms::SetHooks(&cSideEnemyMaker::kHooks);
    cSideEnemyMaker::count = 0;
    where = 0.0f;
    Frame();
    // A second frame inside the area, to show that the enemy is not made again.
    Frame();
    // Taken out before the ASSERT lines, which return at once when they fail and would leave the
    // hooks installed for later tests.
    OpeningRooms::SetHooks(nullptr);
    EXPECT_EQ(IsProgressFlagSet(cR300::kBigVizud), 1);
    ASSERT_EQ(cSideEnemyMaker::count, 1) << "once";
    const ObjSpawnInfo& s = cSideEnemyMaker::seen;
    EXPECT_EQ(s.variant, 6);
    EXPECT_EQ(s.spawnWordA, 6u);
    EXPECT_EQ(s.spawnWordB, 12u);
    EXPECT_FLOAT_EQ(s.position.x, -763.23f);
    EXPECT_FLOAT_EQ(s.position.z, 3712.63f);
    // Half a turn about the y axis.
    EXPECT_FLOAT_EQ(s.angles[1], 3.1415927f);
    EXPECT_EQ(cR300::sideEnemy.Get(), &cSideEnemyMaker::made);
    // The handle is a static of the room class, so it is emptied here rather than left pointing at
    // this test's object.
    cR300::sideEnemy.Clear();
}

TEST_F(HighwayRoomTest, TheRoadBattleBeginsABattle)
{
    // The battle state is global. It is cleared first so that kBattleBegun can only come from this
    // room, and again at the end so that other tests do not find a battle running.
    BattleStateClear();
    Make({cR300::kStartupEvent, cR300::kStartEventEnd, cR300::kFirstBattleBegin, cR300::kFirstBattleEnd,
          cR300::kCarChaseBegin, cR300::kCarChaseEnd});
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR300::kRoadBattleBegin), 1);
    EXPECT_NE(BattleControlFlags() & kBattleBegun, 0u);
    BattleStateClear();
}

// After the road battle the jump task mounts the player, marks file bit
// 28 and starts the ride.
TEST_F(HighwayRoomTest, TheJumpTaskMarksItsFileBitAndStartsTheRide)
{
    Areas({});
    Make({cR300::kStartupEvent, cR300::kStartEventEnd, cR300::kFirstBattleBegin, cR300::kFirstBattleEnd,
          cR300::kCarChaseBegin, cR300::kCarChaseEnd, cR300::kRoadBattleBegin, cR300::kRoadBattleEnd});
    // The loop ends when the ride starts or after 10 frames, so a task that never finishes fails
    // the next line and does not hang the run.
    for (int i = 0; i < 10 && !IsProgressFlagSet(cR300::kBikeStart); ++i)
        Frame();
    ASSERT_EQ(IsProgressFlagSet(cR300::kBikeStart), 1);
    EXPECT_EQ(cGameProgress::TestFlagSet2(28), 1);
    EXPECT_EQ(player.rideId, cR300::kEs009d);
}

// The first battle's end begins the road battle's battle in its counted
// block, before it sets the road battle's flag itself.
TEST_F(HighwayRoomTest, TheFirstBattleEndBeginsTheRoadBattle)
{
    BattleStateClear();
    Areas({});
    // The first battle has begun but not ended, and no enemy is registered, so the room takes it
    // as won and carries on to the road battle without help.
    Make({cR300::kStartupEvent, cR300::kStartEventEnd, cR300::kFirstBattleBegin, cR300::kCarChaseBegin});
    for (int i = 0; i < 10 && !IsProgressFlagSet(cR300::kRoadBattleBegin); ++i)
        Frame();
    ASSERT_EQ(IsProgressFlagSet(cR300::kFirstBattleEnd), 1);
    ASSERT_EQ(IsProgressFlagSet(cR300::kRoadBattleBegin), 1);
    EXPECT_NE(BattleControlFlags() & kBattleBegun, 0u);
    BattleStateClear();
}

// Each frame outside a hooked event the near plane is 0.5, or 0.1 while
// the player's near-camera word is up.
TEST_F(HighwayRoomTest, TheNearPlaneFollowsThePlayersWordOutsideHookedEvents)
{
    Areas({});
    MakeRiding();
    cCamera& camera = CameraManager::MainCamera();
    // The third row has the player's word up as well, yet the near plane stays at 3.0: during a
    // hooked event the room does not touch it.
    const struct {
        int word;
        bool hooked;
        float near;
    } cases[] = {{0, false, 0.5f}, {1, false, 0.1f}, {1, true, 3.0f}};
    for (const auto& c : cases) {
        player.nearCamera = c.word;
        if (c.hooked) {
            // This bit of flag word 2 stands for the hooked event. It is cleared after each case.
            GameFlags::SetBits(2, 0x40000000u);
        }
        // 3.0 is neither of the room's two values, so 0.5 or 0.1 must have been written in this
        // frame, and a remaining 3.0 means that nothing was written.
        camera.SetNear(3.0f);
        Frame();
        EXPECT_FLOAT_EQ(camera.GetNear(), c.near) << c.word << " " << c.hooked;
        GameFlags::ClearBits(2, 0x40000000u);
    }
    player.nearCamera = 0;
}

TEST_F(HighwayRoomTest, TheRoadHudLayoutIsHeldOnceAndALayoutNotRequestedHoldsNoRoom)
{
    // The layout cache not running: the request takes no reference, so the
    // room does not wait for a layout that never comes.
    SetProgressFlag(cR300::kRoadBattleBegin);
    // Made by hand and not through Make, because Start must not run: the test drives the load step
    // alone. It is still stored in the fixture, so TearDown deletes it.
    room = Pool::CreateRoomScript(cR300::kRoom);
    ASSERT_NE(room, nullptr);
    cR300* r = static_cast<cR300*>(room);
    r->BeginLoad();
    EXPECT_EQ(r->mRoadHud, 0);
    EXPECT_EQ(RoomHudRequests::LayoutReferences(), 0);
    EXPECT_EQ(r->IsReady(), 1);
    // Releasing a room that holds no reference must not give one back, or the count would fall
    // below 0.
    r->Release();
    EXPECT_EQ(RoomHudRequests::LayoutReferences(), 0);

    // Running: one reference while the road battle runs, let go at Release.
    Hw::cHeapSystem layoutHeap;
    // The layout cache gets a heap of its own. At the end the order is reversed: the data is
    // released, the cache shut down, and only then the heap destroyed.
    ASSERT_EQ(layoutHeap.Create(1 << 20), 1);
    ASSERT_EQ(IdDataManager::Startup(&layoutHeap), 1);
    fixtures::IddSpec spec;
    spec.scenes = {{1, {}, {}}};
    const fixtures::Bytes layout = fixtures::WriteIdd(spec).bytes;
    // Registered directly, so the layout is already there when the room asks and IsReady answers 1
    // without any loading.
    ASSERT_EQ(IdDataManager::RegisterData(RoomHudRequests::kLayoutKind, RoomHudRequests::kLayoutNumber, layout.data(),
                                          layout.size()),
              1);
    r->BeginLoad();
    // The second call finds mRoadHud set and takes no further reference; a count of 2 would leave
    // one behind after the single release.
    r->BeginLoad();
    EXPECT_EQ(r->mRoadHud, 1);
    EXPECT_EQ(RoomHudRequests::LayoutReferences(), 1) << "requested once";
    EXPECT_EQ(r->IsReady(), 1);
    // The same room is released for the second time, and TearDown does it once more, so Release
    // has to bear repeated calls. Clearing mRoadHud keeps the reference from being given back
    // twice.
    r->Release();
    EXPECT_EQ(r->mRoadHud, 0);
    EXPECT_EQ(RoomHudRequests::LayoutReferences(), 0);
    EXPECT_EQ(HudLayoutIsReady(), 1) << "nothing requested";
    IdDataManager::Release(RoomHudRequests::kLayoutKind, RoomHudRequests::kLayoutNumber);
    IdDataManager::Shutdown();
    layoutHeap.Destroy();
}

TEST_F(HighwayRoomTest, TheHelpShowsTheOverlayAndTheRideEndClosesIt)
{
    Areas({});
    // All the ride's flags except kBikeHelp, so the help has not been shown yet and the room has
    // to bring it up itself.
    cR300* r = Make({cR300::kStartupEvent, cR300::kStartEventEnd, cR300::kFirstBattleBegin, cR300::kFirstBattleEnd,
                     cR300::kCarChaseBegin, cR300::kCarChaseEnd, cR300::kRoadBattleBegin, cR300::kRoadBattleEnd,
                     cR300::kBikeRideAction, cR300::kBikeStart});
    static_cast<void>(r);
    // -1 means that no overlay is open. The word goes to 1 with the help and back to -1 when the
    // ride ends.
    EXPECT_EQ(RoomHudRequests::OverlayWord(), -1);
    Frames(125);
    EXPECT_EQ(IsProgressFlagSet(cR300::kBikeHelp), 1);
    EXPECT_EQ(RoomHudRequests::OverlayWord(), 1);
    EXPECT_EQ(RoomHudRequests::LastFlowRequest(), 6);
    SetProgressFlag(cR300::kBikeCanEnd);
    Frames(5);
    EXPECT_EQ(IsProgressFlagSet(cR300::kBikeEnd), 1);
    EXPECT_EQ(RoomHudRequests::OverlayWord(), -1);
}

// The sound area the camera eye is in, as the test sets it.
int gEyeArea300 = -1;

TEST_F(HighwayRoomTest, TheSectionAudioFollowsTheSoundAreaUnderTheEyeOncePerMatch)
{
    // In section 3, for example, the eye must be in area 4; then effect 3 goes on, sound area 1
    // gets command 2 and sound area 2 gets command 1. Section 7 has an effect but sends no
    // commands, and section 0 turns both areas off and has no effect.
    struct cCase {
        std::int32_t section;
        int area;        // the expected area of the section
        int effect;      // its effect, 0 none
        int area1, area2; // the two sound areas' commands (2 off, -1 none)
    } cases[] = {
        {1, 2, 2, 1, 2},
        {3, 4, 3, 2, 1},
        {5, 6, 2, 1, 2},
        {7, 0, 1, -1, -1},
        {0, 1, 0, 2, 2},
    };
    Areas({});
    // The lambda captures nothing and reads a global, so that the test can move the eye to another
    // area between frames without installing a new query.
    cR300::SetSoundAreaQuery([](const D3DXVECTOR3&) { return gEyeArea300; });
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        cR300* r = MakeRiding();
        // Written after the start, straight into the room's road state, so the section changes
        // under a running ride.
        r->RoadState()[cR300::kSectionWord] = c.section;
        gEyeArea300 = -1;
        Frame();
        EXPECT_EQ(r->mAreaApplied, 1) << "no area: nothing changes";
        // One more than the expected area is always a wrong one. It has to drop mAreaApplied to 0,
        // which makes the following match apply the settings afresh.
        gEyeArea300 = c.area + 1;
        Frame();
        EXPECT_EQ(r->mAreaApplied, 0) << c.section << ": a mismatch";
        gEyeArea300 = c.area;
        // The capture opens only now, so commands sent by the start or during the mismatch do not
        // count. Three matching frames must then log a single set.
        Hw::cDebugCapture log;
        Frames(3);
        EXPECT_EQ(r->mAreaApplied, 1);
        if (c.area1 >= 0) {
            EXPECT_TRUE(log.Contains("sound area 1 command " + std::to_string(c.area1))) << c.section << log.Text();
            EXPECT_TRUE(log.Contains("sound area 2 command " + std::to_string(c.area2))) << c.section;
        }
        const std::string& t = log.Text();
        std::size_t commands = 0;
        // Each search resumes one character after the last hit, so every occurrence is counted
        // once and the loop ends when none is left.
        for (std::size_t p = t.find("sound area 1 command"); p != std::string::npos;
             p = t.find("sound area 1 command", p + 1))
            ++commands;
        EXPECT_EQ(commands, c.area1 >= 0 ? 1u : 0u) << c.section << ": applied once";
        for (int e : {1, 2, 3}) {
            EXPECT_EQ(RoomParamValue(RoomObjectParams::kEffect, e, cR300::kRoom), e == c.effect ? 1 : 0)
                << c.section << " effect " << e;
        }
        // Effect 10 accompanies whichever of the effects 1 to 3 is on, and is off in section 0,
        // which has none.
        EXPECT_EQ(RoomParamValue(RoomObjectParams::kEffect, 10, cR300::kRoom), c.effect != 0 ? 1 : 0) << c.section;
        room->Release();
        Hw::Delete(room);
        room = nullptr;
    }
}

EventHookEntry* RoomHookEntry(int room, int event)
{
    // The table ends at an entry with room -1. The first list of the room decides the answer; a
    // room without a list gives null.
    for (const RoomEventHookList* l = CurrentRoomEventHookTable(); l->room != -1; ++l)
        if (l->room == room)
            return FindEventHookEntry(l->list, event);
    return nullptr;
}

TEST_F(HighwayRoomTest, TheAbandonSceneRetiresTheSideEnemyAndItsHooksGoAtRelease)
{
    Areas({});
    MakeRiding();
    EventHookEntry* abandon = RoomHookEntry(cR300::kRoom, 5);
    ASSERT_NE(abandon, nullptr);
    ASSERT_NE(abandon->param, nullptr);
    ASSERT_NE(abandon->end, nullptr);
    cGameObj enemy;
    enemy.objId = cR300::kEm0070;
    cR300::sideEnemy.Set(&enemy);
    // The last argument is the code again. Code 1 must leave the enemy alone; code 0 retires it
    // and also empties the static handle, so nothing points at this local object after the test.
    abandon->param(0, 0.0f, 1);
    EXPECT_FALSE(enemy.IsRetired()) << "only code 0";
    abandon->param(0, 0.0f, 0);
    EXPECT_TRUE(enemy.IsRetired());
    EXPECT_EQ(cR300::sideEnemy.Get(), nullptr);
    for (int e : {0, 4, 32, 33})
        EXPECT_NE(RoomHookEntry(cR300::kRoom, e)->start, nullptr) << e;
    room->Release();
    Hw::Delete(room);
    room = nullptr;
    // The entry itself belongs to the table and stays; Release only takes the room's functions out
    // of it, so the pointer found earlier can still be read.
    EXPECT_EQ(abandon->param, nullptr);
    EXPECT_EQ(RoomHookEntry(cR300::kRoom, 33)->start, nullptr);
}

// The chapter list's entry of the event that has the hook kind, or null.
EventHookEntry* ChapterHookEntry(int event)
{
    // Several lists can have an entry for the same event, so all of them are searched and the last
    // one with a start, frame or param function wins. An entry whose three are empty is passed
    // over, which is why the lookup gives null once the room has removed its hooks.
    EventHookEntry* found = nullptr;
    for (EventHookEntry* const* l = CurrentGlobalEventHookTable(); *l != nullptr; ++l)
        if (EventHookEntry* e = FindEventHookEntry(*l, event))
            if (e->start != nullptr || e->frame != nullptr || e->param != nullptr)
                found = e;
    return found;
}

// The free placement request points (filled with a key of its own, then
// cancelled again).
int FreeRequestPoints()
{
    // Adds requests until the set answers with its end, which means no point is free. The requests
    // carry key 77, so cancelling that key gives back exactly these and leaves those of the room
    // in place.
    int n = 0;
    while (ObjSetAddRequest(D3DXVECTOR4(0, 0, 0, 1), 77, 0) != ObjSetRequestEnd())
        ++n;
    ObjSetCancelRequests(77, -1);
    return n;
}

int Display300(int group)
{
    return RoomParamValue(RoomObjectParams::kObjectDisplay, group, cR300::kRoom);
}

// The chase (event 49), the ride (event 3) and the last battle (event 173)
// choose their tracks by the buttons held as the music starts: the left
// shoulder (0x400) and the left trigger (0x800).
TEST_F(HighwayRoomTest, EachEventsTrackFollowsTheButtonsHeldWhenItsMusicStarts)
{
    // The chase and the last battle look at the left trigger alone: 131 becomes 90 and 132 becomes
    // 104. The ride tells all four combinations apart: 94 with nothing, 85 with the shoulder, 93
    // with the trigger, 285 with both. The last row holds two other buttons and must give the same
    // tracks as none.
    struct cCase {
        std::uint32_t held;
        int chase, ride, last;
    } cases[] = {
        {0u, 131, 94, 132},
        {0x400u, 131, 85, 132},
        {0x800u, 90, 93, 104},
        {0xC00u, 90, 285, 104},
        {0x10u | 0x2000u, 131, 94, 132},
    };
    SoundResetSituation();
    Areas({});
    Make({});
    EventHookEntry* chase = ChapterHookEntry(49);
    EventHookEntry* ride = ChapterHookEntry(3);
    EventHookEntry* last = ChapterHookEntry(173);
    ASSERT_NE(chase, nullptr);
    ASSERT_NE(ride, nullptr);
    ASSERT_NE(last, nullptr);
    for (const cCase& c : cases) {
        SoundState::Clear(); // no battle state left by another room's test
        gPadState[0].down = c.held;
        Hw::cDebugCapture log;
        // Each start hook puts bgmStarted back to 0. Without it the param hook would take the
        // music as already playing from the previous case and request nothing.
        chase->start({nullptr});
        chase->param(0, 0.0f, 0);
        ride->start({nullptr});
        ride->param(0, 0.0f, 0);
        last->start({nullptr});
        last->param(0, 0.0f, 0);
        gPadState[0].down = 0;
        // The line break closes the number, so that a longer track number beginning with the same
        // digits does not match.
        EXPECT_TRUE(log.Contains("music track " + std::to_string(c.chase) + "\n")) << c.held << log.Text();
        EXPECT_TRUE(log.Contains("music track " + std::to_string(c.ride) + "\n")) << c.held << log.Text();
        EXPECT_TRUE(log.Contains("last battle music: track " + std::to_string(c.last))) << c.held << log.Text();
        std::int32_t bank = -1, track = -1;
        SoundGetBgmSituation(&bank, &track);
        EXPECT_EQ(track, c.last) << "the last battle's track is the situation";
    }
    EXPECT_EQ(cR300::TrackB(), 94) << "nothing held";
    SoundResume(1);
    SoundResetSituation();
}

TEST_F(HighwayRoomTest, TheChapterEventsPlayTheMusicOnceAndTheStartTaskOnlyWithoutIt)
{
    SoundResetSituation();
    Areas({});
    Make({});
    EventHookEntry* chase = ChapterHookEntry(49);
    EventHookEntry* last = ChapterHookEntry(173);
    ASSERT_NE(chase, nullptr);
    ASSERT_NE(last, nullptr);
    ASSERT_NE(chase->param, nullptr);
    {
        Hw::cDebugCapture log;
        // The start hook plays nothing; it only clears bgmStarted. The music comes with code 0 of
        // the param hook, which sets the word to 1.
        chase->start({nullptr});
        EXPECT_EQ(cR300::bgmStarted, 0);
        chase->param(0, 0.0f, 3);
        EXPECT_FALSE(log.Contains("music track")) << "only code 0";
        chase->param(0, 0.0f, 0);
        EXPECT_TRUE(log.Contains("music track 131"));
        EXPECT_EQ(cR300::bgmStarted, 1);
    }
    {
        // The start task after the event played it: no second request.
        Hw::cDebugCapture log;
        // Set by hand, as though the event had just played the music. The start task still ends
        // the event but must not request the track again.
        cR300::bgmStarted = 1;
        Frames(3);
        EXPECT_EQ(IsProgressFlagSet(cR300::kStartEventEnd), 1);
        EXPECT_FALSE(log.Contains("music track")) << log.Text();
    }
    {
        // The last battle's music: the situation's first entry, none without
        // a situation.
        Hw::cDebugCapture log;
        last->start({nullptr});
        EXPECT_EQ(cR300::bgmStarted, 0);
        SoundState::Clear();
        last->param(0, 0.0f, 0);
        EXPECT_TRUE(log.Contains("last battle music: track 132"));
        std::int32_t bank = -1, track = -1;
        SoundGetBgmSituation(&bank, &track);
        EXPECT_EQ(bank, 0);
        EXPECT_EQ(track, 132) << "the last battle's track is the situation";
    }
    room->Release();
    Hw::Delete(room);
    room = nullptr;
    // Event 48 is in the list too, so its hooks have to be gone after the release as well as those
    // used above.
    for (int e : {48, 49, 3, 105, 173})
        EXPECT_EQ(ChapterHookEntry(e), nullptr) << e << ": the hooks go at Release";
    SoundResetSituation();
}

TEST_F(HighwayRoomTest, TheJumpAndRideEndEventsSwitchTheRoadOnceAtTheirCuts)
{
    Areas({});
    MakeRiding();
    EventHookEntry* jump = ChapterHookEntry(3);
    EventHookEntry* rideEnd = ChapterHookEntry(105);
    ASSERT_NE(jump, nullptr);
    ASSERT_NE(rideEnd, nullptr);
    // The object set may be running already. It is started here only if needed, and shut down at
    // the end only in that case.
    const bool started = ObjSetIsStarted() != 0;
    if (!started) {
        ASSERT_EQ(ObjSetStart(&heap), 1);
    }
    // Counted before the event starts, as the measure for the two later counts: one less while the
    // event holds its reference point, and the same again after its end.
    const int free = FreeRequestPoints();
    ASSERT_GT(free, 0);
    Module event;
    jump->start({&event});
    EXPECT_EQ(FreeRequestPoints(), free - 1) << "the reference point under (1, 0)";
    EXPECT_EQ(Display300(2), 1);
    // The road switches only on frame 0 of certain cuts: cut 0 shows section 2, cut 5 section 3
    // and cut 9 section 2 again. Cut 4 switches nothing, and neither do the later frames of a cut.
    struct cStep {
        int cut;
        float frame;
        int shown; // the section shown after the frame, -1: nothing switched
    } steps[] = {
        {0, 0.0f, 2}, {0, 3.0f, -1}, {4, 0.0f, -1}, {5, 0.0f, 3}, {5, 1.0f, -1}, {9, 0.0f, 2}, {9, 2.0f, -1},
    };
    for (const cStep& st : steps) {
        // All seven groups are turned off before each step, so what is on afterwards was switched
        // by this one frame.
        for (int g = 0; g < 7; ++g)
            SetRoomObjectDisplayParam(0, g, cR300::kRoom);
        event.Env().cut = st.cut;
        event.Env().frame = st.frame;
        jump->frame({&event});
        for (int g = 0; g < 7; ++g)
            EXPECT_EQ(Display300(g), g == st.shown ? 1 : 0) << "cut " << st.cut << " frame " << st.frame;
    }
    // Slowed down by hand, so that the 1.0 after the end hook shows that the hook restores this
    // channel.
    TimeScaleManager::SetChannelScale(2, 0.5f);
    jump->end({&event});
    EXPECT_EQ(FreeRequestPoints(), free) << "cancelled at the end";
    EXPECT_FLOAT_EQ(TimeScaleManager::GetChannelScale(2), 1.0f);

    // The ride's end starts on section 5 and takes the ride bit down, which MakeRiding had put up.
    rideEnd->start({&event});
    EXPECT_EQ(Display300(5), 1);
    EXPECT_FALSE(GameFlags::TestBit(149));
    // Here section 6 comes on at cuts 2, 5 and 7 and section 5 at cuts 0 and 3, again on the cut's
    // first frame only.
    for (const cStep& st : {cStep{0, 0.0f, 5}, cStep{2, 0.0f, 6}, cStep{2, 9.0f, -1}, cStep{3, 0.0f, 5},
                            cStep{5, 0.0f, 6}, cStep{7, 0.0f, 6}}) {
        for (int g = 0; g < 7; ++g)
            SetRoomObjectDisplayParam(0, g, cR300::kRoom);
        event.Env().cut = st.cut;
        event.Env().frame = st.frame;
        rideEnd->frame({&event});
        for (int g = 0; g < 7; ++g)
            EXPECT_EQ(Display300(g), g == st.shown ? 1 : 0) << "event 105 cut " << st.cut;
    }
    if (!started)
        ObjSetShutdown();
}

// The car the maker hands out. It is a global because the maker is a lambda without captures;
// while it is null the maker makes nothing.
cGameObj* gCar300 = nullptr;

TEST_F(HighwayRoomTest, TheHandOverRetiresTheCarAtTheFirstCutsAndCarriesThePlayerInCutThree)
{
    Areas({});
    MakeRiding();
    EventHookEntry* handOver = RoomHookEntry(cR300::kRoom, 4);
    ASSERT_NE(handOver, nullptr);
    ASSERT_NE(handOver->frame, nullptr);
    // A list again, so that the cars given to HighwayManager keep their addresses while more are
    // added.
    std::list<cGameObj> cars;
    HighwayManager::SetCarMaker([](std::uint32_t, int, float) -> cObj* { return gCar300; });
    Module event;
    handOver->start({&event});
    for (int cut : {0, 1, 2}) {
        cGameObj& car = cars.emplace_back();
        HighwayManager::SetCar(&car);
        event.Env().cut = cut;
        event.Env().frame = 0.0f;
        handOver->frame({&event});
        EXPECT_TRUE(car.IsRetired()) << cut;
        // A second car is put in after the first was retired. At frame 1.0 of the same cut it must
        // survive, since the retiring belongs to the cut's first frame.
        cGameObj& again = cars.emplace_back();
        HighwayManager::SetCar(&again);
        event.Env().frame = 1.0f;
        handOver->frame({&event});
        EXPECT_FALSE(again.IsRetired()) << cut << ": once a cut";
    }
    cGameObj& car = cars.emplace_back();
    car.Position() = D3DXVECTOR4(10.0f, 20.0f, 30.0f, 1.0f);
    car.Angles() = D3DXVECTOR4(0.0f, 1.25f, 0.0f, 1.0f);
    // From here on the maker returns this car, so the room can find one when cut 3 opens.
    gCar300 = &car;
    event.Env().cut = 3;
    event.Env().frame = 0.0f;
    handOver->frame({&event});
    EXPECT_EQ(HighwayManager::Car(), &car) << "made at the cut's first frame";
    // The player is placed 5.2 above the car: 20 + 5.2 gives 25.2. He also takes over the car's
    // turn about y.
    EXPECT_FLOAT_EQ(player.Position().y, 25.2f);
    EXPECT_FLOAT_EQ(player.Angles().y, 1.25f);
    // Only the car is moved. The player's x can become 50 only if the room copies the position
    // again in a later frame of the cut.
    car.Position().x = 50.0f;
    event.Env().frame = 4.0f;
    handOver->frame({&event});
    EXPECT_FLOAT_EQ(player.Position().x, 50.0f) << "carried every frame of cut 3";
    EXPECT_FALSE(car.IsRetired());
    EXPECT_EQ(player.subMotions, (std::vector<std::string>{"r300.dat\\pl0010_c1d.mot"}))
        << "the hand-over motion once, at the cut's first frame";
    // The car, the maker and the global all lead to objects of this test, so they are cleared
    // before the list goes out of scope.
    gCar300 = nullptr;
    HighwayManager::SetCarMaker(nullptr);
    HighwayManager::SetCar(nullptr);
}

TEST_F(HighwayRoomTest, EventThirtyThreeSinksAndTurnsThePlayerOnlyWhileThePushWordIsUp)
{
    Areas({});
    Make({});
    EventHookEntry* push = RoomHookEntry(cR300::kRoom, 33);
    ASSERT_NE(push, nullptr);
    ASSERT_NE(push->frame, nullptr);
    Module event;
    event.Env().cut = 0;
    player.Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
    // Just below pi, so that a single step of 0.0262 passes it: 3.13 + 0.0262 is 3.1562, which
    // wraps to about -3.1270.
    player.Angles() = D3DXVECTOR4(0.0f, 3.13f, 0.0f, 1.0f);
    push->start({&event});
    // The start hook alone does not raise the push word, so this frame must leave the player at
    // 10.
    push->frame({&event});
    EXPECT_FLOAT_EQ(player.Position().y, 10.0f) << "the push word is down";
    // Code 0 raises the push word. The next frame sinks the player by 0.4 to 9.6, turns him 1.5
    // degrees about y and tilts him by 1 degree about z.
    push->param(0, 0.0f, 0);
    event.Env().frame = 1.0f;
    push->frame({&event});
    EXPECT_FLOAT_EQ(player.Position().y, 10.0f - 0.4f);
    EXPECT_NEAR(player.Angles().y, 3.13f + 0.02617994f - 6.2831853f, 1e-5f) << "wrapped";
    EXPECT_NEAR(player.Angles().z, 0.017453292f, 1e-6f);
    // Code 5 takes the word down, so the height stays at 9.6 and does not go on to 9.2.
    push->param(0, 0.0f, 5);
    push->frame({&event});
    EXPECT_FLOAT_EQ(player.Position().y, 10.0f - 0.4f) << "code 5 ends the sinking";
}

TEST_F(HighwayRoomTest, TheRideSetsTheSpeedPairAndTheLastBattleTiltsTheGroundUntilItsEnd)
{
    Areas({});
    MakeRiding();
    EXPECT_EQ(ScriptSpeedWord(0), 2);
    EXPECT_EQ(ScriptSpeedWord(1), 4);
    SetProgressFlag(cR300::kBikeCanEnd);
    // With kBikeCanEnd set the ride ends and the last battle follows. No enemy is left registered,
    // so that battle can be won at once.
    RegisteredEnemyList::UnregisterAll();
    for (int i = 0; i < 4 && !IsProgressFlagSet(cR300::kLastBattle); ++i)
        Frame();
    ASSERT_EQ(IsProgressFlagSet(cR300::kLastBattle), 1);
    EXPECT_EQ(cGameProgress::TestFlagSet2(7), 1) << "the last battle's file bit";
    EXPECT_EQ(ScriptSpeedWord(0), 1);
    EXPECT_EQ(ScriptSpeedWord(1), 1) << "a second word of -1 repeats the first";
    // With no enemies the battle may be over in the very frame it began, and the ground is then
    // level again, so the tilt is checked only while the end flag is missing.
    if (IsProgressFlagSet(cR300::kLastBattleEnd) == 0) {
        EXPECT_EQ(cColliderSet::GetFieldMode(), cColliderSet::kFieldDirection);
        const D3DXVECTOR4 d = cColliderSet::GetFieldDirection();
        // The field points mostly downwards with a lean towards positive x, which is what tilts
        // the ground.
        EXPECT_GT(d.x, 0.2f);
        EXPECT_LT(d.y, -0.9f);
    }
    for (int i = 0; i < 4 && !IsProgressFlagSet(cR300::kLastBattleEnd); ++i)
        Frame();
    ASSERT_EQ(IsProgressFlagSet(cR300::kLastBattleEnd), 1) << "no enemies: the battle is won";
    EXPECT_EQ(cColliderSet::GetFieldMode(), cColliderSet::kFieldNone);
}

TEST_F(HighwayRoomTest, TheHintZoneBitFollowsTheZonesOnlyWhileRiding)
{
    // The zones are 100 apart with a radius of 2, so the player is never in both.
    Areas({{2, 0.0f}, {4, 100.0f}});
    // The side-course hint goes with the zone at 0 and the big set piece with the zone at 100;
    // either flag in the other's zone gives no bit. The last two rows take away the ride and then
    // both flags while the player stands in a zone, and the bit stays off.
    struct cCase {
        std::vector<int> flags;
        float where;
        bool riding;
        bool bit;
    } cases[] = {
        {{cR300::kSideCourseHint}, 0.0f, true, true},   {{cR300::kSideCourseHint}, 100.0f, true, false},
        {{cR300::kBigVizud}, 100.0f, true, true},       {{cR300::kBigVizud}, 0.0f, true, false},
        {{cR300::kSideCourseHint}, 0.0f, false, false}, {{}, 0.0f, true, false},
    };
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        for (int f : c.flags)
            SetProgressFlag(f);
        if (c.riding)
            MakeRiding();
        else
            Make({cR300::kStartupEvent, cR300::kFirstBattleBegin});
        // The bit is put up by hand before the frame, so a case that expects it off shows that the
        // room clears it and does not merely leave it unset.
        SetStageHintBits(cR300::kHintZoneBit);
        where = c.where;
        Frame();
        EXPECT_EQ((StageHintWord() & cR300::kHintZoneBit) != 0, c.bit) << c.where << " riding " << c.riding;
        room->Release();
        Hw::Delete(room);
        room = nullptr;
    }
}

} // namespace
