// Room 0x130, the chapter 3 city: the lava balls' stop and range, the surf
// battle's wait, the tower rules that go on, the urban breaks once per
// record and after a reload, the catch size by difficulty and the fall
// deaths once per record.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomScriptRig.h"
#include "event/EventHookTables.h"
#include "event/EventPlayer.h"
#include "event/Module.h"
#include "fixtures/EtbWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "gimmick/CityGimmicks.h"
#include "gimmick/StationGimmicks.h"
#include "hit/ColGroupSets.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/RoomContext.h"
#include "render/FadeManager.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR130.h"
#include "scene/BattleControl.h"
#include "scene/BattleEntries.h"
#include "scene/EnemySet.h"
#include "scene/EnemySetTable.h"
#include "scene/RestartPoints.h"
#include "scene/SceneFlagStore.h"

#include <list>
#include <string>
#include <vector>

namespace {

namespace Pool = ScenarioManager;
using namespace fixtures;

// Scene flag f round x = 10 f (key f); area 11 is wide enough to hold
// area 7's point.
constexpr int kCityFlags[] = {3, 5, 6, 7, 8, 9, 10, 17, 18};

struct CityRoomTest : roomtest::RoomScriptTest {
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        player.timeScale = 1.0f;
        StationGimmicks::Reset();
        for (int& n : cR130::taskStarts)
            n = 0;
        std::vector<ScaArea> areas;
        for (int f : kCityFlags)
            areas.push_back({static_cast<std::uint16_t>(f), static_cast<std::uint16_t>(f), 0,
                             TriggerCylinder(D3DXVECTOR3(10.0f * f, 0, 0), 2, -10, 10)});
        areas.push_back({11, 11, 0, TriggerCylinder(D3DXVECTOR3(100.0f, 0, 0), 35, -10, 10)});
        LoadAreas(cR130::kRoom, areas);
        At(-500.0f);
    }
    static void At(float x) { SceneFlagStore::UpdateAt(D3DXVECTOR3(x, 0, 0)); }
    static void SceneAt(int f) { At(10.0f * f); }
    cR130* Make()
    {
        MakeRoom(cR130::kRoom, "cR130");
        room->Start();
        return static_cast<cR130*>(room);
    }
    void Frames(int n) { Steps(n); }
    // The record past the bazaar battle: the chain waits for areas.
    static void PastBazaar() { Flags({513, 514, 515, 516, 548}); }
    void PlayerAt(const D3DXVECTOR4& p)
    {
        player.Position() = p;
        player.centre = p;
    }

    roomtest::cPlacements world{&roomtest::cPlacements::kCreateOnly};
};

// A restart past the catch scene fades in from black over 60 frames and
// ends clear (a fade whose level waits for SetProgress would stay black).
TEST_F(CityRoomTest, ARestartPastTheCatchFadesInFromBlackAndEndsClear)
{
    ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
    struct cShutdown {
        ~cShutdown() { cFadeManager::Shutdown(); }
    } shutdown;
    PastBazaar();
    Flags({517, 518});
    Make();
    EXPECT_EQ(cFadeManager::Count(), 0) << "one frame first";
    Frames(1);
    ASSERT_EQ(cFadeManager::Count(), 1);
    const int id = cFadeManager::GetIdAt(0);
    std::uint32_t argb = 0;
    cFadeManager::Update();
    ASSERT_EQ(cFadeManager::GetColour(id, &argb), 1);
    EXPECT_GE(argb >> 24, 0xf0u) << "black at first";
    for (int i = 0; i < 61; ++i)
        cFadeManager::Update();
    EXPECT_EQ(cFadeManager::GetColour(id, &argb), 0) << std::hex << argb;
}

// Entered between the opening event and the bazaar battle, the room puts
// switch 0 on in every collision group set again.
TEST_F(CityRoomTest, AnEntryBeforeTheBazaarBattleSwitchesCollisionSwitch0OnEverywhere)
{
    ColGroupSets::Startup();
    struct cShutdown {
        ~cShutdown() { ColGroupSets::Shutdown(); }
    } shutdown;
    for (bool before : {true, false}) {
        ColGroupSet set;
        set.Init();
        set.room = 0x131;
        ColGroupSets::Add(&set);
        Flags({513, 514});
        if (!before)
            SetProgressFlag(515);
        Make();
        EXPECT_EQ(set.OwnEnabled(SwitchGroup(0)), before) << before;
        DropRoom();
        ColGroupSets::Remove(&set);
        ClearProgressFlag(515);
    }
}

// The tower events start and end with the player upright again: identity
// orientation with its history copies, zero angles, its place kept (the
// start also takes its ground away).
TEST_F(CityRoomTest, TheTowerEventsPutTheTiltedPlayerUprightAgain)
{
    Make();
    for (bool start : {true, false}) {
        D3DXMATRIX tilted;
        D3DXMatrixRotationZ(&tilted, 1.5707964f);
        player.SetRotationMatrix(tilted);
        player.Angles() = D3DXVECTOR4(-2.44346f, 0.0f, 1.5707964f, 0.0f);
        player.groundFlag = 1;
        player.snapshots = 0;
        PlayerAt(D3DXVECTOR4(-300.0f, -50.0f, -380.0f, 1.0f));
        if (start)
            cR130::EventResetCamera(EventHookContext{});
        else
            cR130::TowerEventEnd(EventHookContext{});
        EXPECT_FLOAT_EQ(player.RotationMatrix()._11, 1.0f) << start;
        EXPECT_FLOAT_EQ(player.RotationMatrix()._12, 0.0f) << start;
        EXPECT_FLOAT_EQ(player.Angles().z, 0.0f) << start;
        EXPECT_EQ(player.snapshots, 1) << start;
        if (start) {
            EXPECT_EQ(player.groundFlag, 0);
            EXPECT_FLOAT_EQ(player.Position().x, -300.0f) << "its place kept";
        }
    }
}

TEST_F(CityRoomTest, LavaBallsStopAsSoonAs525IsSetAndNeverSpawnFarFromThePlayer)
{
    PastBazaar();
    Flags({524});
    Make();
    PlayerAt(D3DXVECTOR4(-274.0f, -40.0f, -300.0f, 1.0f)); // 93 from spawner A, 140 from B
    Frames(1);
    ASSERT_EQ(world.Made(cR130::kEt001e), 1) << "a countdown of 0 spawns at once";
    Frames(5);
    ASSERT_EQ(world.Made(cR130::kEt001e), 1) << "the next waits 10 to 60 frames";
    SetProgressFlag(525);
    Frames(300);
    EXPECT_EQ(world.Made(cR130::kEt001e), 1) << "stopped mid-countdown";

    ClearProgressFlag(525);
    Frames(300);
    EXPECT_GE(world.Made(cR130::kEt001e), 5);
    for (cGameObj* m : world.made) {
        if (m->objId == cR130::kEt001e) {
            EXPECT_FLOAT_EQ(m->Position().x, -274.0f) << "only spawner A is near";
        }
    }

    const int before = world.Made(cR130::kEt001e);
    PlayerAt(D3DXVECTOR4(-274.0f, -40.0f, -292.9f, 1.0f)); // 100.1 away
    Frames(300);
    EXPECT_EQ(world.Made(cR130::kEt001e), before);
}

// The surf intro (event 48) starts the player's secondary-layer motion at
// cut 0 frame 0, and at no other frame.
TEST_F(CityRoomTest, TheSurfIntroStartsThePlayersSecondaryMotionAtItsFirstFrameAlone)
{
    Module module;
    const EventHookContext context{&module};
    for (const auto& [cut, frame] : {std::pair{0, 0.0f}, std::pair{0, 1.0f}, std::pair{0, 30.0f}, std::pair{1, 0.0f}}) {
        module.Env().cut = cut;
        module.Env().frame = frame;
        cR130::SurfIntroFrame(context);
    }
    EXPECT_EQ(player.subMotions, (std::vector<std::string>{"r137.dat\\pl0010_c0c.mot"}));
}

TEST_F(CityRoomTest, TheSurfBattleWaitsForItsDamageUnlessSceneFlagFiveForcesIt)
{
    PastBazaar();
    Flags({522, 524});
    Make();
    SceneAt(3);
    Frames(1);
    EXPECT_EQ(IsProgressFlagSet(526), 1) << "rule 9 arms the battle";
    Frames(30);
    EXPECT_EQ(cR130::SurfSetDamage(), 0);
    EXPECT_EQ(cR130::taskStarts[cR130::kTaskLavaSurfing], 0);
    SceneAt(5);
    Frames(1);
    EXPECT_EQ(cR130::taskStarts[cR130::kTaskLavaSurfing], 1);
    EXPECT_EQ(IsProgressFlagSet(527), 1);
}

// Set 10 loaded from the room's table with three members after the nodes
// its entries hold for spawns to come: the battle starts at 1000 points of
// damage to them, not at 999; its em0000 members are made surf-ready as
// the damage is counted.
TEST_F(CityRoomTest, TheSurfBattleStartsAtAThousandPointsOfDamageToSetTen)
{
    std::vector<EtbSetSpec> sets = SampleEtbSets();
    sets[0].number = 10;
    std::vector<ScaArea> areas;
    for (int f : kCityFlags)
        areas.push_back({static_cast<std::uint16_t>(f), static_cast<std::uint16_t>(f), 0,
                         TriggerCylinder(D3DXVECTOR3(10.0f * f, 0, 0), 2, -10, 10)});
    LoadAreas(cR130::kRoom, areas, {RoomMember(cR130::kRoom, "etb", BuildEtb(sets))});
    gGameProgress.checkpoint.areaRoom = cR130::kRoom;
    GameFlags::SetBits(2, GameFlags::kInRoom);
    EnemySetTable::Load(cR130::kRoom, cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
    ASSERT_EQ(SetExists(10), 1);
    // The press's test of a set: in use while a battle runs.
    EnemySet* ten = FindSetInCurrentRoom(10);
    ASSERT_NE(ten, nullptr);
    const std::uint32_t tenFlags = ten->flags;
    ten->flags |= EnemySet::kInUse;
    EXPECT_EQ(IsEnemySetActive(10), 0) << "no battle";
    GameFlags::SetBits(10, 0x80000000u);
    EXPECT_EQ(IsEnemySetActive(10), 1);
    EXPECT_EQ(IsEnemySetActive(11), 0) << "no such set";
    ten->flags = tenFlags & ~EnemySet::kInUse;
    EXPECT_EQ(IsEnemySetActive(10), 0) << "not in use";
    GameFlags::ClearBits(10, 0x80000000u);
    ten->flags = tenFlags;
    cGameObj* members[3];
    const std::uint32_t ids[3] = {cR130::kEm0000, 0x20040, cR130::kEm0000};
    for (int i = 0; i < 3; ++i) {
        members[i] = world.New(ids[i]);
        members[i]->SetHp(500, 500);
        ASSERT_EQ(SetExists(10), 1);
        AddMemberToSet(10, members[i]);
    }
    // The set's own entries hold nodes for spawns still to come, before
    // the three members: the count passes over them.
    ASSERT_GT(GetSetMemberCount(10), 3);
    PastBazaar();
    Flags({522, 524, 526});
    Make();
    members[0]->hp = 1;   // 499
    members[1]->hp = 0;   // 500
    Frames(3);
    EXPECT_EQ(cR130::SurfSetDamage(), 999);
    EXPECT_EQ(cR130::taskStarts[cR130::kTaskLavaSurfing], 0) << "999 is not enough";
    EXPECT_EQ(CityGimmicks::Has(members[0], CityGimmicks::kSurfReady), 1);
    EXPECT_EQ(CityGimmicks::Has(members[1], CityGimmicks::kSurfReady), 0) << "only em0000 members";
    members[2]->hp = 499; // 1000
    Frames(1);
    EXPECT_EQ(cR130::taskStarts[cR130::kTaskLavaSurfing], 1);
    EXPECT_EQ(IsProgressFlagSet(527), 1);
    DropRoom();
    for (cGameObj* m : members)
        RemoveMemberFromSet(10, m);
    EnemySetTable::Release(cR130::kRoom);
    GameFlags::ClearBits(2, GameFlags::kInRoom);
}

// Event (1, 64) skipped: its cues never come, so the task readies the
// first two em0051 itself (command 7) and puts the player at the
// rotary's height; a third is left alone.
TEST_F(CityRoomTest, ASkippedRotaryEventReadiesTheFirstTwoEm0051Itself)
{
    struct cRotaryFoe : cGameObj {
        int command = -1;
        void OnCommand(int value) override { command = value; }
    };
    std::list<cRotaryFoe> foes(3);
    for (cRotaryFoe& f : foes) {
        f.objId = cR130::kEm0051;
        ASSERT_EQ(SendCommandAndRegister(&f, 0), 1);
    }
    struct cUnregister {
        std::list<cRotaryFoe>* foes;
        ~cUnregister()
        {
            for (cRotaryFoe& f : *foes)
                UnregisterEnemy(&f);
        }
    } unregister{&foes};
    PastBazaar();
    Flags({536});
    Make();
    EventPlayer::Instance().StartCounter();
    EventPlayer::Instance().SetLastSkipped(1);
    SceneAt(5);
    Frames(3);
    EventPlayer::Instance().SetLastSkipped(0);
    EventPlayer::Instance().EndSkipChain();
    ASSERT_EQ(cR130::taskStarts[cR130::kTaskRotaryBattle], 1);
    EXPECT_EQ(IsProgressFlagSet(537), 1);
    auto f = foes.begin();
    EXPECT_EQ((f++)->command, 7);
    EXPECT_EQ((f++)->command, 7);
    EXPECT_EQ(f->command, 0) << "only the first two";
    EXPECT_FLOAT_EQ(player.Position().y, -56.17f);
}

// While the tower stands climbed (530, not yet fallen), below its top the
// colliders lose the tower's direction field; so do they once the top
// camera is set (534).
TEST_F(CityRoomTest, BelowTheTowerTopOrWithTheTopCameraTheColliderFieldIsReset)
{
    const struct {
        std::initializer_list<int> flags;
        float height;
        int fieldAfter;
    } cases[] = {{{530}, -30.0f, 0}, {{534}, 0.0f, 0}, {{}, -30.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        DropRoom();
        cGameProgress::Clear();
        PastBazaar();
        for (int f : c.flags)
            SetProgressFlag(f);
        Make();
        PlayerAt(D3DXVECTOR4(-300.0f, c.height, -400.0f, 1.0f));
        cColliderSet::SetDirection(D3DXVECTOR3(1.0f, 0.0f, 0.0f));
        ASSERT_NE(cColliderSet::GetFieldMode(), 0);
        Frames(1);
        EXPECT_EQ(cColliderSet::GetFieldMode() != 0, c.fieldAfter != 0);
        cColliderSet::Reset();
    }
}

TEST_F(CityRoomTest, TheTowerRulesGoOnSoRulesElevenAndTwelveActInOneFrame)
{
    PastBazaar();
    Make();
    SceneAt(7);
    Frames(1);
    EXPECT_EQ(cR130::taskStarts[cR130::kTaskTowerIn], 1);
    EXPECT_EQ(IsProgressFlagSet(531), 1);
    EXPECT_EQ(IsProgressFlagSet(532), 1) << "rule 12 in the same frame";
}

TEST_F(CityRoomTest, ABuildingBreaksOncePerRecordAndStaysHiddenAfterAReload)
{
    PastBazaar();
    Make();
    SceneAt(8);
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(541), 1);
    EXPECT_EQ(IsProgressFlagSet(542), 0);
    EXPECT_EQ(cR130::taskStarts[cR130::kTaskUrbanBreak], 1);
    DropRoom();
    Hw::cDebugCapture capture;
    Make();
    EXPECT_TRUE(capture.Contains("[cR130] urban break 0 restored: display group 0 off")) << capture.Text();
    EXPECT_FALSE(capture.Contains("urban break 1 restored"));
    Frames(3);
    EXPECT_EQ(cR130::taskStarts[cR130::kTaskUrbanBreak], 1) << "once per record";
    SceneAt(9);
    Frames(1);
    EXPECT_EQ(IsProgressFlagSet(542), 1);
    EXPECT_EQ(cR130::taskStarts[cR130::kTaskUrbanBreak], 2);
}

TEST_F(CityRoomTest, TheCatchSizeIsLargerAboveDifficultyOne)
{
    const struct {
        int difficulty;
        float size;
    } cases[] = {{0, 0.026f}, {1, 0.026f}, {2, 0.13f}, {3, 0.13f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(cR130::CatchSize(c.difficulty), c.size) << c.difficulty;
}

TEST_F(CityRoomTest, AFallIntoSeventeenOrEighteenAfter536KillsOncePerRecord)
{
    const struct {
        int area;
        bool wallDone;
        int deaths;
    } cases[] = {{17, false, 1}, {18, false, 0}, {18, true, 1}, {17, true, 1}};
    for (const auto& c : cases) {
        DropRoom();
        cGameProgress::Clear();
        for (int& n : cR130::taskStarts)
            n = 0;
        PastBazaar();
        if (c.wallDone)
            Flags({536});
        Make();
        SceneAt(c.area);
        Frames(3);
        At(-500.0f);
        Frames(2);
        SceneAt(c.area);
        Frames(3);
        EXPECT_EQ(cR130::taskStarts[cR130::kTaskFallDeath], c.deaths) << c.area << " " << c.wallDone;
        EXPECT_EQ(IsProgressFlagSet(547), c.deaths);
    }
}

} // namespace
