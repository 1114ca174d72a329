// Room 0x110, the station area: the phase start, the trap door of twenty
// breakables, the water plane's effect gap, the message-6 bonus and the
// area title, the stair enemy's health, the stair cut-ins under slow
// motion, the weapon helps, the failed bridge and stair battles and their
// continues, and the rules that wait for their objects.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomGimmickObjects.h"
#include "RoomScriptRig.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "event/EventHookTables.h"
#include "fixtures/RestartPointWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "gimmick/StationGimmicks.h"
#include "gimmick/gm01/gm0170.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjSetTables.h"
#include "obj/RoomContext.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "player/PlayerStationWords.h"
#include "prop/break/cBreakObj.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR110.h"
#include "save/CheckpointRequests.h"
#include "scene/BattleControl.h"
#include "scene/Checkpoint.h"
#include "scene/ComboManager.h"
#include "scene/Currency.h"
#include "scene/MessageAreaManager.h"
#include "scene/RestartPoints.h"
#include "scene/RoomPhases.h"
#include "scene/SceneFlagStore.h"
#include "ui/HintManager.h"

#include <list>
#include <map>
#include <vector>

namespace {

namespace Pool = ScenarioManager;
namespace Gm = StationGimmicks;
using namespace fixtures;

struct cStationBreakable : cBreakObjN<1> {};

// The placements, what the room made, and the breakables placed.
struct cStationWorld : roomtest::cPlacements {
    // A list, because placed keeps raw pointers to its elements. Adding to a std::list never moves
    // the existing ones, whereas a growing vector would leave those pointers dangling.
    std::list<cStationBreakable> breakables;
    int spawnHp = 1000;

    // The hooks are plain static functions without an object to work on, so they reach the current
    // world through this pointer. The constructor sets it and the destructor clears it, which
    // means one such world at a time.
    static inline cStationWorld* station = nullptr;

    // Registers the breakable under id and entry, the pair that world lookups use. The caller gets
    // the pointer to break its part by hand, but the list keeps ownership.
    cStationBreakable* PlaceBreakable(std::uint32_t id, int entry)
    {
        cStationBreakable* b = &breakables.emplace_back();
        b->objId = id;
        placed[{id, entry}] = b;
        return b;
    }
    // Ignores where and how the room asks for the enemy and always makes a kEm0071 with spawnHp as
    // both health and maximum. It goes to the end of made, so tests find the latest enemy with
    // made.back().
    static cGameObj* Spawn(int, const D3DXVECTOR4&, const D3DXVECTOR4&, const D3DXMATRIX*, int)
    {
        cGameObj* o = station->New(cR110::kEm0071);
        o->SetHp(station->spawnHp, station->spawnHp);
        station->made.push_back(o);
        return o;
    }
    // The event actors, by id.
    std::map<std::uint32_t, cGameObj*> actors;
    // Returns null for an id that the test has not listed, so event code can also run without its
    // actors. Only the blend event test fills the map.
    static cGameObj* Actor(int, int, int id, int)
    {
        const auto at = station->actors.find(static_cast<std::uint32_t>(id));
        return at != station->actors.end() ? at->second : nullptr;
    }
    static constexpr OpeningRooms::cHooks kStationHooks = {Find, Create, Spawn, Actor, nullptr};

    cStationWorld() : cPlacementsOf(&kStationHooks)
    {
        placedHp = 0;
        createdHp = 100;
        anyEntry = false;
        station = this;
    }
    ~cStationWorld() { station = nullptr; }
};

// The room's scene flag areas: flag f round x = 10 f.
constexpr int kStationSceneFlags[] = {1, 11, 13, 28, 29, 42, 43, 45, 52, 57, 62, 79, 81, 82, 86};

struct StationRoomTest : roomtest::RoomScriptTest {
    // Much of what the room uses is static and survives from test to test: combo, hints, gimmick
    // states and the room's own statics. All of it is reset before any room is made. The start
    // counts are zeroed in a loop of their own, and every Starts check relies on that.
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        ComboManager::Restore();
        ProcessCheckpointRequest(); // one an earlier test left
        player.timeScale = 1.0f;
        PlayerStationWords() = cPlayerStationWords{};
        HintManager::Reset();
        Gm::Reset();
        cR110::ClearStatics();
        for (int& n : cR110::statics.taskStarts)
            n = 0;

        std::vector<ScaArea> areas;
        for (int f : kStationSceneFlags)
            areas.push_back({static_cast<std::uint16_t>(f), static_cast<std::uint16_t>(f), 0,
                             TriggerCylinder(D3DXVECTOR3(10.0f * f, 0, 0), 2, -10, 10)});
        LoadAreas(cR110::kRoom, areas);
        // Restart points 4 and 5 are the ones saved at the start of the bridge and the stair
        // battle. The continue test needs them attached to be able to return to them.
        AttachPoints(cR110::kRoom, {{4, cR110::kRoom, {-173, -9, 30}, {0, 0, 0}},
                                    {5, cR110::kRoom, {-185, -16, -3}, {0, 0, 0}}});
        SceneAt(-1);
    }
    // The room goes first, while the managers and the world that its tasks may still use are
    // there. Only then are the combo manager and the base fixture taken down.
    void TearDown() override
    {
        DropRoom();
        ComboManager::Shutdown();
        RoomScriptTest::TearDown();
    }
    // Only scene flag f on (-1: none).
    static void SceneAt(int f) { SceneFlagStore::UpdateAt(D3DXVECTOR3(f < 0 ? -500.0f : 10.0f * f, 0, 0)); }
    // Makes the room and starts it. The fixture's room member refers to the same object, which
    // DropRoom removes in TearDown, so the caller must not delete the returned pointer.
    cR110* Make()
    {
        auto* r = static_cast<cR110*>(MakeRoom(cR110::kRoom, "cR110"));
        r->Start();
        return r;
    }
    void Frames(int n) { Steps(n); }
    static int Starts(int task) { return cR110::statics.taskStarts[task]; }
    static int AllStarts()
    {
        int n = 0;
        for (int s : cR110::statics.taskStarts)
            n += s;
        return n;
    }
    // The progress record of a scene entered at the phase.
    static void EnterAtPhase(int phase)
    {
        EnterRoomAtPhase(cR110::kRoom, phase);
    }

    cStationWorld world;
};

// The flags of the ten phase groups.
const std::vector<std::vector<int>> kStationGroups = {
    {257, 260},
    {264, 265, 268, 269},
    {270, 271, 272},
    {273, 274, 302},
    {275, 276, 277},
    {278, 303, 300},
    {279, 281, 285, 301, 280, 304, 305},
    {286, 288, 290, 291, 292, 293},
    {294, 295},
    {298},
};

TEST_F(StationRoomTest, APhaseSevenStartSetsGroupsZeroToSixAndStartEnablesSetTwenty)
{
    // A start at phase n sets the groups before n. Here groups 0 to 6 are set and 7 to 9 must stay
    // clear, so both halves of the table are checked. It has to come before Make, since Start
    // reads the record.
    EnterAtPhase(7);
    for (std::size_t g = 0; g < kStationGroups.size(); ++g)
        for (int f : kStationGroups[g])
            EXPECT_EQ(IsProgressFlagSet(f), g < 7 ? 1 : 0) << "group " << g << " flag " << f;
    EXPECT_TRUE(GameFlags::Test(3, 0x40000000)) << "285 raises word 3 bit 0x40000000";
    Hw::cDebugCapture capture;
    Make();
    EXPECT_TRUE(capture.Contains("[cR110] enemy set 20 enabled")) << capture.Text();
    Frames(3);
    EXPECT_EQ(Starts(cR110::kTaskIntro), 0);
}

TEST_F(StationRoomTest, APhaseStartMendsTheFlagsThatGoTogether)
{
    // Three broken pairs at once, mended in different directions: 270 lacks 271 and is taken back,
    // while 273 and 258 are completed with 274 and 259. Flag 285 is absent, so the word 3 bit has
    // to stay down.
    Flags({270, 273, 258});
    cR110::OnStartPhase();
    EXPECT_EQ(IsProgressFlagSet(270), 0) << "270 without 271";
    EXPECT_EQ(IsProgressFlagSet(274), 1);
    EXPECT_EQ(IsProgressFlagSet(259), 1);
    EXPECT_FALSE(GameFlags::Test(3, 0x40000000));
}

TEST_F(StationRoomTest, PhaseZeroOnAFreshRecordStartsOnlyTheRoomStart)
{
    EnterAtPhase(0);
    for (int f = 257; f <= 310; ++f)
        EXPECT_EQ(IsProgressFlagSet(f), 0) << f;
    Make();
    Frames(5);
    EXPECT_EQ(Starts(cR110::kTaskIntro), 1);
    EXPECT_EQ(IsProgressFlagSet(cR110::kStart), 1);
    // The two escort tasks are left out of the sum because they may start by themselves. What
    // remains must be exactly one start, the intro checked above.
    EXPECT_EQ(AllStarts() - Starts(cR110::kTaskEscortA) - Starts(cR110::kTaskEscortB), 1);
}

TEST_F(StationRoomTest, TheTrapDoorOpensOnceWhenTheTwentiethBreakableBreaks)
{
    Flags({257});
    std::vector<cStationBreakable*> pots;
    for (int i = 0; i < 20; ++i)
        pots.push_back(world.PlaceBreakable(cR110::kBm003d, i));
    cGameObj* trap = world.Place(cR110::kGm01b0, 38);
    Make();
    // Breaks 19 of the 20 by setting the flag directly, without going through damage. Five frames
    // then show that the rule wants all of them, not most.
    for (int i = 0; i < 19; ++i)
        pots[i]->parts[0].flags |= BreakObjData::kBroken;
    Frames(5);
    EXPECT_EQ(IsProgressFlagSet(258), 0);
    EXPECT_NE(trap->action, 1);
    pots[19]->parts[0].flags |= BreakObjData::kBroken;
    Frames(1);
    EXPECT_EQ(IsProgressFlagSet(258), 1);
    EXPECT_EQ(trap->action, 1);
    // The action is put back by hand, so a rule that fired every frame would write 1 again and be
    // caught. Progress flag 258 is already set at this point.
    trap->action = 0;
    Frames(3);
    EXPECT_EQ(trap->action, 0) << "opened once";
    EXPECT_EQ(IsProgressFlagSet(259), 0);
    // Action 2 stands for the door having finished its fall. The rule only reads it, and sets 259
    // one frame later.
    trap->action = 2;
    Frames(1);
    EXPECT_EQ(IsProgressFlagSet(259), 1) << "its fall done";
}

TEST_F(StationRoomTest, TheWaterPlaneEffectNeverFiresTwiceWithinSixtyFrames)
{
    Flags({257});
    Make();
    Hw::cDebugCapture capture;
    // last starts far in the past so the first firing, at whatever frame, gives a gap of at least
    // 1000 and leaves minimumGap as it is. Only the distance between two real firings can lower
    // it.
    int fired = 0, last = -1000, minimumGap = 1000;
    for (int frame = 0; frame < 400; ++frame) {
        // Crossing every 7 frames, and sitting on the plane for a while.
        const float y = frame < 300 ? ((frame / 7) % 2 == 0 ? -48.0f : -49.8f) : -48.86f;
        CameraManager::MainCamera().View().SetEye(D3DXVECTOR4(80.0f, y, -100.0f, 1.0f));
        // Emptied before each frame so that a message found afterwards belongs to this frame.
        // Without it the first message would count as a firing in every later frame.
        capture.Clear();
        Frames(1);
        if (capture.Contains("water plane effect")) {
            ++fired;
            minimumGap = std::min(minimumGap, frame - last);
            last = frame;
        }
    }
    // Guards the check after it: with no firing at all minimumGap would still be 1000 and pass. A
    // crossing every 7 frames offers far more chances than the gap allows.
    EXPECT_GE(fired, 3);
    EXPECT_GT(minimumGap, 60);
}

TEST_F(StationRoomTest, MessageSixPaysOnceAndAreaTitleOneShowsOnce)
{
    Flags({257});
    Make();
    const int before = gGameProgress.currency;
    // Message 6 is sent twice and message 5 once, yet the currency rises by a single 10000. Flag
    // 306 records the payment, so the bonus is tied to the saved progress.
    room->OnMessage(6, 0);
    room->OnMessage(6, 0);
    room->OnMessage(5, 0);
    EXPECT_EQ(gGameProgress.currency - before, 10000);
    EXPECT_EQ(IsProgressFlagSet(306), 1);
    Hw::cDebugCapture capture;
    SceneAt(57);
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(309), 1);
}

TEST_F(StationRoomTest, TheStairEnemyStartsWithTheBridgeEnemysHealthButNeverBelowHalf)
{
    struct Case {
        int saved, maximum, expected;
    };
    // The saved value is held between half the maximum and the maximum. With 1000 that turns 0,
    // 200 and -3 into 500, leaves 700 alone and cuts 5000 to 1000. Zero and negative values, as
    // from a record that never saved any health, need no case of their own.
    for (const Case& c : {Case{0, 1000, 500}, Case{200, 1000, 500}, Case{700, 1000, 700}, Case{5000, 1000, 1000},
                          Case{-3, 1000, 500}})
        EXPECT_EQ(cR110::StairEnemyHealth(c.saved, c.maximum), c.expected) << c.saved;

    Flags({257, 265, 275, 285, 293, 295});
    auto* r = Make();
    *r->savedHealth = 0;
    world.placed.clear();
    world.Place(cR110::kGm017d, 32);
    // The battle starts from the scene flag together with the progress flags set above. The
    // spawned enemy has spawnHp 1000, so the saved 0 becomes 500, the same rule as in the table
    // but now through the whole task.
    SceneAt(13);
    Frames(2);
    ASSERT_EQ(Starts(cR110::kTaskStairBattle), 1);
    ASSERT_FALSE(world.made.empty());
    EXPECT_EQ(world.made.back()->hp, 500) << "a saved 0 gives half";
    EXPECT_EQ(IsProgressFlagSet(297), 1);
}

TEST_F(StationRoomTest, AWonBridgeSceneKeepsTheEnemysHealthInTheScratchWordForTheStairs)
{
    // 291 without 293 is the middle of the boss battle, which bit 4 from word 18 mirrors. Adding
    // 293 below ends that state, and the bit must be down a frame later.
    Flags({257, 265, 275, 285, 291});
    auto* r = Make();
    SceneAt(43);
    Frames(1);
    EXPECT_TRUE(GameFlags::TestBitFromWord18(4)) << "the first boss battle runs";
    Flags({293});
    Frames(1);
    EXPECT_FALSE(GameFlags::TestBitFromWord18(4));
    cGameObj* bridge = world.Place(cR110::kGm0140, 33);
    Frames(2);
    ASSERT_EQ(Starts(cR110::kTaskBridge), 1);
    // The test plays the bridge's part by hand. Action 1 lets the scene go on to where the enemy
    // is made; action 3 with kHoldEnded later reports a won hold. Action 4 is the lost one, used
    // in the continue test.
    bridge->action = 1;
    Frames(70);
    ASSERT_FALSE(world.made.empty());
    cGameObj* enemy = world.made.back();
    EXPECT_EQ(enemy->objId, cR110::kEm0071);
    // Kind 2 (its head piece) in em0070's start mode 2, whose action 51
    // works the bridge; any other start mode never touches it.
    EXPECT_EQ(enemy->variant, 2);
    EXPECT_EQ(enemy->spawnWordB, 2u) << "start mode 2";
    // Any value between half and full would do. At 640 of 1000 it differs from both bounds of
    // StairEnemyHealth, so a clamped or default value could not be mistaken for it.
    enemy->hp = 640;
    bridge->action = 3;
    Gm::Raise(bridge, Gm::kHoldEnded);
    Frames(40);
    EXPECT_EQ(IsProgressFlagSet(295), 1);
    EXPECT_EQ(*r->savedHealth, 640);
    // The saved health lies in the checkpoint's scratch area, not in the room object. That is how
    // it outlasts the bridge scene and remains there for the stairs.
    EXPECT_EQ(reinterpret_cast<std::int32_t*>(gGameProgress.checkpoint.scratch), r->savedHealth);
    EXPECT_TRUE(enemy->IsRetired());
    EXPECT_FALSE(GameOverRunning());
}

// Event 176 starts with the player reset at the bridge (identity
// orientation and its history copies, its previous place its place) and
// holds it in every frame: no ground, its body-push and background bits
// dropped; event 161's end takes the history copies again.
TEST_F(StationRoomTest, TheBridgeEventResetsThePlayerAndHoldsItWithoutGroundOrMovementBits)
{
    Make();
    D3DXMATRIX turned;
    // Rotation, previous place and snapshot count are all made wrong first. A reset that skipped
    // one of them would otherwise pass, as a new player already has the expected values.
    D3DXMatrixRotationY(&turned, 1.0f);
    player.SetRotationMatrix(turned);
    player.previousPosition = D3DXVECTOR4(9.0f, 9.0f, 9.0f, 1.0f);
    player.snapshots = 0;
    cR110::BridgeStart(EventHookContext{});
    EXPECT_EQ(player.snapshots, 1) << "its history copies of the identity";
    EXPECT_FLOAT_EQ(player.RotationMatrix()._11, 1.0f);
    EXPECT_FLOAT_EQ(player.RotationMatrix()._13, 0.0f);
    EXPECT_FLOAT_EQ(player.InverseRotationMatrix()._31, 0.0f);
    EXPECT_FLOAT_EQ(player.Position().x, -168.33f);
    EXPECT_FLOAT_EQ(player.previousPosition.x, -168.33f);
    EXPECT_FLOAT_EQ(player.previousPosition.z, 38.34f);

    // kFlagActive is raised as a control: the frame hook must clear the other two bits alone, so
    // storing zero into the flags would fail.
    player.flags.fetch_or(cObj::kFlagBodyPush | cObj::kFlagBackground | cObj::kFlagActive);
    cR110::BridgeFrame(EventHookContext{});
    EXPECT_EQ(player.flags.load() & (cObj::kFlagBodyPush | cObj::kFlagBackground), 0u);
    EXPECT_NE(player.flags.load() & cObj::kFlagActive, 0u) << "only the two bits";

    // Event 161's end copies the blended orientation into the history slots.
    cR110::BridgeBlendEnd(EventHookContext{});
    EXPECT_EQ(player.snapshots, 2);
    EXPECT_FLOAT_EQ(PlayerStationWords().blend, 1.0f);
}

// Event 161: its two marks start on the player, unturned; from frame 60
// (a 5-frame camera reset there) the player goes toward et0053, which the
// event moves, by 1 / (count + 1) a frame.
TEST_F(StationRoomTest, TheBlendEventStartsItsMarksOnThePlayerAndBlendsTowardEt0053FromFrame60)
{
    Make();
    cGameObj* a = world.New(cR110::kEt0052);
    cGameObj* b = world.New(cR110::kEt0053);
    // The Actor hook looks the marks up here by id. Both were placed away from the player and
    // turned, so the start of the event visibly moves them onto it.
    world.actors = {{cR110::kEt0052, a}, {cR110::kEt0053, b}};
    for (cGameObj* mark : {a, b}) {
        mark->Position() = D3DXVECTOR4(100.0f, 5.0f, 0.0f, 1.0f);
        mark->Angles() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 0.0f);
    }
    player.Position() = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
    cR110::BridgeBlendStart(EventHookContext{});
    for (cGameObj* mark : {a, b}) {
        EXPECT_FLOAT_EQ(mark->Position().x, 10.0f);
        EXPECT_FLOAT_EQ(mark->Position().y, 0.0f);
        EXPECT_FLOAT_EQ(mark->Angles().y, 0.0f);
    }
    // The player is at x = 10 and the target at 71, 61 units off. Frame 60 covers 1 / (60 + 1) of
    // the way, exactly one unit, which gives the 11 expected below.
    b->Position() = D3DXVECTOR4(71.0f, 0.0f, 0.0f, 1.0f);
    cR110::BridgeBlendAt(0, 0.0f);
    cR110::BridgeBlendAt(0, 59.0f);
    EXPECT_FLOAT_EQ(player.Position().x, 10.0f) << "held before frame 60";
    cCamera& camera = CameraManager::MainCamera();
    // Zeroed so that the 5 read after frame 60 can only have been written by that call.
    camera.BlendFrames = 0.0f;
    cR110::BridgeBlendAt(0, 60.0f);
    EXPECT_FLOAT_EQ(camera.BlendFrames, 5.0f);
    EXPECT_FLOAT_EQ(player.Position().x, 11.0f) << "a 61st of the way";
}

// The boss battle ends when the boss reports finished; after the player's
// death it waits for ever (the scene reset ends it).
TEST_F(StationRoomTest, TheBossBattleEndsOnTheBossReportAndWaitsForEverAfterADeath)
{
    // Both endings run in one test, so the second pass has to drop the first room and clear
    // progress, word 2 and the script pool. The start counts are not cleared, which is why the
    // second pass expects 2 starts of the battle.
    for (const bool dies : {false, true}) {
        if (room != nullptr) {
            room->Release();
            Hw::Delete(room);
        }
        cGameProgress::Clear();
        GameFlags::Store(2, 0);
        Pool::Reset();
        ASSERT_EQ(Pool::Init(), 1);
        world.placed.clear();
        player.SetHp(100, 100);
        Flags({257, 265, 275, 285});
        Make();
        cGameObj* boss = world.Place(cR110::kGm0180, 30);
        cGameObj* bridge = world.Place(cR110::kGm0185, 34);
        boss->SetHp(5000, 5000);
        SceneAt(28);
        Frames(2);
        SceneAt(-1);
        ASSERT_EQ(Starts(cR110::kTaskBossBattle), dies ? 2 : 1);
        // A minute's patience in small: sixty frames pass with the battle running and nothing is
        // thrown. The throw depends on scene flag 43 and not on elapsed time.
        Frames(60);
        EXPECT_FALSE(Gm::Has(bridge, Gm::kThrown));
        SceneAt(43);
        Frames(2);
        SceneAt(-1);
        EXPECT_TRUE(Gm::Has(bridge, Gm::kThrown)) << "flag 43 with both partners gone";
        EXPECT_EQ(IsProgressFlagSet(291), 1);
        EXPECT_TRUE(GameFlags::Test(18, cR110::kBossRunBit));
        EXPECT_FLOAT_EQ(boss->Scale().x, 2.5f) << "while the boss lives";
        if (dies)
            player.hp = 0;
        else
            Gm::Raise(boss, Gm::kBossFinished);
        // Long enough for the winning branch to run to its end. In the other pass the same 300
        // frames show the task still waiting: 292 and 293 stay clear and the run bit stays up.
        Frames(300);
        EXPECT_EQ(IsProgressFlagSet(293), dies ? 0 : 1);
        EXPECT_EQ(IsProgressFlagSet(292), dies ? 0 : 1);
        EXPECT_EQ(GameFlags::Test(18, cR110::kBossRunBit), dies) << "cleared when the battle ends";
    }
}

TEST_F(StationRoomTest, TheStairCutInsPlayOnceEachAndSlowMotionDelaysBoth)
{
    Flags({257, 265, 275, 285, 293, 295});
    Make();
    cGameObj* gate = world.Place(cR110::kGm017d, 32);
    SceneAt(13);
    Frames(2);
    ASSERT_EQ(Starts(cR110::kTaskStairBattle), 1);
    SceneAt(-1);
    GameFlags::SetBits(2, 0x8000000); // control not allowed: no failure
    // At half speed 30 frames of scaled time take 60 real ones. Frames are counted from 0, so the
    // earliest possible index is 59. A delay counted in real frames would finish at about half
    // that.
    player.timeScale = 0.5f;
    Gm::SetHitCount(gate, 1);
    Hw::cDebugCapture capture;
    int firstAt = -1;
    for (int frame = 0; frame < 200 && firstAt < 0; ++frame) {
        Frames(1);
        if (capture.Contains("stair cut-in 1"))
            firstAt = frame;
    }
    EXPECT_GE(firstAt, 59) << "30 frames of scaled time at half speed";
    Frames(100);
    // A hit count of 5 asks for the second cut-in. Its wait is again 60 real frames, and the 14 +
    // 50 frames after it are not scaled, so the bound is 59 + 64 = 123.
    Gm::SetHitCount(gate, 5);
    int secondAt = -1;
    for (int frame = 0; frame < 300 && secondAt < 0; ++frame) {
        Frames(1);
        if (capture.Contains("stair cut-in 2"))
            secondAt = frame;
    }
    EXPECT_GE(secondAt, 59 + 64) << "the second waits for its own scaled time too, then 14 + 50 frames";
    // One more hit must not bring either cut-in back. The capture is never cleared in this test,
    // so the two loops below count every occurrence from the start.
    Gm::SetHitCount(gate, 6);
    Frames(200);
    std::size_t ones = 0, twos = 0;
    for (std::size_t at = 0; (at = capture.Text().find("stair cut-in 1", at)) != std::string::npos; ++at)
        ++ones;
    for (std::size_t at = 0; (at = capture.Text().find("stair cut-in 2", at)) != std::string::npos; ++at)
        ++twos;
    EXPECT_EQ(ones, 1u);
    EXPECT_EQ(twos, 1u);
    GameFlags::SetBits(18, cR110::kStairEndBit);
    Frames(3);
}

TEST_F(StationRoomTest, TheWeaponHelpsRunAtMostThreeTimesEachAndNeverTogether)
{
    Flags({257, 265, 275});
    auto* r = Make();
    int together = 0;
    for (int frame = 0; frame < 4000; ++frame) {
        // The bit is raised again every frame, so the first help is always being asked for.
        // weaponChange flips every 50 frames, 0 up to frame 49 and 1 up to 99. Over 4000 frames
        // both helps get many more occasions than the three they may use.
        GameFlags::SetBits(18, cR110::kHelp1Bit);
        PlayerStationWords().weaponChange = (frame / 50) % 2;
        Frames(1);
        together += r->helpRunning[0] != 0 && r->helpRunning[1] != 0 ? 1 : 0;
    }
    EXPECT_EQ(together, 0);
    EXPECT_EQ(Starts(cR110::kTaskHelp1), 3);
    EXPECT_EQ(Starts(cR110::kTaskHelp2), 3);
    EXPECT_EQ(IsProgressFlagSet(261), 1);
    EXPECT_EQ(IsProgressFlagSet(263), 1);
}

// A failed battle ends in the game over; the continue from its restart
// point finds its start flag clear and the rule starts it again.
TEST_F(StationRoomTest, AFailedBridgeOrStairBattleEndsInTheGameOverAndTheContinueStartsItAgain)
{
    struct Case {
        int point, startFlag, sceneFlag, task;
        std::vector<int> flags;
    };
    // Each row pairs a restart point with the battle's start flag, the scene flag that triggers
    // it, its task and the progress needed beforehand. The bridge row lacks 295; the stair row has
    // it, as the bridge must be won first.
    const Case cases[] = {
        {4, 294, 43, cR110::kTaskBridge, {257, 265, 275, 285, 293}},
        {5, 297, 13, cR110::kTaskStairBattle, {257, 265, 275, 285, 293, 295}},
    };
    for (const Case& c : cases) {
        cGameProgress::Clear();
        GameOverReset();
        for (int w : {2, 18})
            GameFlags::Store(w, 0);
        // Counts are zeroed for each case here, unlike in the boss test, so 1 means the first try
        // and 2 the one after the continue.
        for (int& n : cR110::statics.taskStarts)
            n = 0;
        for (int f : c.flags)
            SetProgressFlag(f);
        if (room != nullptr) {
            room->Release();
            Hw::Delete(room);
        }
        Make();
        world.placed.clear();
        cGameObj* bridge = world.Place(cR110::kGm0140, 33);
        world.Place(cR110::kGm017d, 32);
        SceneAt(c.sceneFlag);
        Hw::cDebugCapture capture;
        Frames(2);
        ASSERT_EQ(Starts(c.task), 1) << c.point;
        EXPECT_TRUE(capture.Contains("restart point " + std::to_string(c.point) + " saved")) << capture.Text();
        EXPECT_EQ(IsProgressFlagSet(c.startFlag), 1);
        // The two battles are lost differently. The bridge needs action 4 and then the end of the
        // hold, and action 4 alone must not bring the game over. The stair battle is lost when
        // scene flag 29 comes on.
        if (c.point == 4) {
            bridge->action = 1;
            Frames(70);
            bridge->action = 4;
            Frames(2);
            EXPECT_FALSE(GameOverRunning()) << "the hold has not ended";
            Gm::Raise(bridge, Gm::kHoldEnded);
        } else {
            SceneAt(29);
        }
        FramesUntil([&] { room->Update(); }, [] { return GameOverRunning(); }, 400);
        EXPECT_TRUE(GameOverRunning()) << c.point;
        EXPECT_TRUE(ScriptControl()) << "under script control";
        // The order is essential: the save is carried out first, and only then is the restore
        // asked for and processed. The restored record is the one made at the restart point, in
        // which the start flag was still clear.
        ProcessCheckpointRequest(); // the continue save the restart point asked for
        RequestContinueRestore();
        ProcessCheckpointRequest();
        EXPECT_EQ(IsProgressFlagSet(c.startFlag), 0) << "saved before " << c.startFlag;
        for (int f : c.flags)
            EXPECT_EQ(IsProgressFlagSet(f), 1) << "the record of restart point " << c.point;
        // Script control and the tasks of the lost battle are removed by hand, as a scene reset
        // would do. After that the same room and scene flag are enough for the rule to fire again.
        GameFlags::Store(2, 0);
        Pool::Reset();
        ASSERT_EQ(Pool::Init(), 1);
        SceneAt(c.sceneFlag);
        Frames(2);
        EXPECT_EQ(Starts(c.task), 2) << "the rule starts it again";
    }
}

TEST_F(StationRoomTest, RulesSkipAFrameWithoutTheirObjectAndActWhenItAppears)
{
    Flags({257});
    Make();
    SceneAt(86);
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(260), 0) << "no shutter yet";
    // The shutter appears while the scene flag is still on. A single frame must then do both,
    // setting 260 and giving the shutter action 1, so the earlier empty frames may not have used
    // the rule up.
    cGameObj* shutter = world.Place(cR110::kGm01be, -1);
    Frames(1);
    EXPECT_EQ(IsProgressFlagSet(260), 1);
    EXPECT_EQ(shutter->action, 1);

    SceneAt(-1);
    Flags({270});
    Frames(1);
    Flags({264, 265, 269, 273, 275, 272});
    SceneAt(-1);
    Frames(2);
    EXPECT_EQ(IsProgressFlagSet(288), 0);
    Flags({285});
    Frames(2);
    EXPECT_EQ(IsProgressFlagSet(288), 0) << "no door yet";
    // A real gm0170 is needed because frozen is read from it; a plain placed object would not do.
    roomtest::cRoomGimmicks<gm0170> doors;
    gm0170* door = doors.Make(ObjClasses::gm0170, cR110::kGm0170);
    world.placed[{cR110::kGm0170, 1}] = door;
    Gm::DoorClose(door);
    Frames(1);
    EXPECT_EQ(IsProgressFlagSet(288), 1);
    EXPECT_EQ(door->frozen, 1u) << "the closed door is locked";
    // The door belongs to the test's local doors, while the world lives on in the fixture. Taking
    // the entry out keeps the room from finding a pointer to a vanished door during TearDown.
    world.placed.erase({cR110::kGm0170, 1});
}

// The door's placement hook on the one-way door: it always watches the
// player's side; with the door already shut (288) it is blocked and
// frozen as well. Any other object is left alone.
TEST_F(StationRoomTest, TheDoorHookSetsTheOneWayDoorWatchingAndShutOnceTheBattleClosedIt)
{
    roomtest::cRoomGimmicks<gm0170> doors;
    // The open case has to come first, since flag 288 stays set once the second pass has raised
    // it. Each pass uses a new door, so no state carries over from the first.
    for (int shut : {0, 1}) {
        if (shut != 0)
            SetProgressFlag(288);
        gm0170* door = doors.Make(ObjClasses::gm0170, cR110::kGm0170);
        cR110::DoorHook(door);
        EXPECT_EQ(door->sideWatch, 1u) << shut;
        EXPECT_EQ(door->IsBlocked(), shut);
        EXPECT_EQ(Gm::IsDoorClosed(door), shut);
        EXPECT_EQ(door->frozen, static_cast<std::uint32_t>(shut));
    }
    // Same id as the door but a plain game object. The hook therefore has to check what the object
    // is and may not rely on the id, or it would treat this one as a gm0170.
    cGameObj* plain = world.Place(cR110::kGm0170, 2);
    cR110::DoorHook(plain);
    EXPECT_EQ(Gm::IsDoorClosed(plain), 0);
    EXPECT_EQ(Gm::State(plain), 0u) << "no kept bits for another object";
}

TEST_F(StationRoomTest, TheGimmickRulesWaitForTheirObjectAndActTheFrameItAppears)
{
    struct Case {
        const char* name;
        std::vector<int> flags;
        std::uint32_t id;
        int entry;
        std::uint32_t state;
        int action;
        int expected;
    };
    // Every row names the flags that open the rule, the object it waits for with its entry, the
    // state bits or action that satisfy it, and the flag it sets. Rows judged by action have state
    // 0, and those judged by state have action 0.
    const Case cases[] = {
        {"gate used", {257}, cR110::kGm01ba, 0, Gm::kUsed, 0, 264},
        {"key set", {257}, cR110::kGm012d, 0, Gm::kKeySet, 0, 269},
        {"trap door fell", {257, 258}, cR110::kGm01b0, 38, 0, 2, 259},
        {"elevator ready", {257, 265, 273, 274}, cR110::kGm01b5, 0, 0, 2, 275},
    };
    for (const Case& c : cases) {
        if (room != nullptr) {
            room->Release();
            Hw::Delete(room);
        }
        cGameProgress::Clear();
        GameFlags::Store(2, 0);
        world.placed.clear();
        for (int f : c.flags)
            SetProgressFlag(f);
        Make();
        // Three frames without the object come first: a rule that took a lookup's null for success
        // would set its flag here. Afterwards one frame has to be enough.
        Frames(3);
        EXPECT_EQ(IsProgressFlagSet(c.expected), 0) << c.name;
        cGameObj* o = world.Place(c.id, c.entry);
        Gm::Raise(o, c.state);
        o->action = c.action;
        Frames(1);
        EXPECT_EQ(IsProgressFlagSet(c.expected), 1) << c.name;
    }
}

TEST_F(StationRoomTest, EachTaskStartsOnceOverSixHundredFrames)
{
    Flags({257});
    Make();
    // Seven stops of 40 frames make a lap of 280, so 600 frames pass every stop at least twice.
    // Flag 13 is on at frames 160 to 199 and again at 440 to 479; 295 arrives at 330, between the
    // two. Moving these numbers can leave a battle without its chance to start.
    const int walk[] = {86, 1, 28, 43, 13, 52, 82};
    for (int frame = 0; frame < 600; ++frame) {
        SceneAt(walk[(frame / 40) % 7]);
        if (frame == 40)
            Flags({265, 275});
        if (frame == 100)
            Flags({285, 293});
        if (frame == 330)
            Flags({295});
        Frames(1);
    }
    for (int t = 0; t < cR110::kTasks; ++t) {
        // The two weapon helps may run up to three times, and the ledge hint is left out as well.
        // All other tasks may start once at most, though their scene flags come round again.
        if (t != cR110::kTaskHelp1 && t != cR110::kTaskHelp2 && t != cR110::kTaskLedgeHint) {
            EXPECT_LE(Starts(t), 1) << "task " << t;
        }
    }
    // The upper bound alone would hold for tasks that never ran. These four must have started,
    // which shows that the walk really reaches them.
    for (int t : {cR110::kTaskStationBattle, cR110::kTaskBossBattle, cR110::kTaskBridge, cR110::kTaskStairBattle})
        EXPECT_EQ(Starts(t), 1) << "task " << t;
    for (int file : {2, 6})
        EXPECT_EQ(cGameProgress::TestFlagSet2(file), 1) << "the station battle's file " << file;
}

TEST_F(StationRoomTest, TheAreaRulesAndTalkPointsAreInstalled)
{
    const ObjSetArea* area = ObjSetTables::FindArea(cR110::kRoom);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->rules, cR110::PlacementRules());
    int bm003d = 0;
    // The rule list has no length; an entry with room -1 ends it. Twenty rules for kBm003d match
    // the twenty breakables that the trap door waits for, so the two numbers have to change
    // together.
    for (const ObjSetRule* r = area->rules; r->room != -1; ++r)
        bm003d += r->id == cR110::kBm003d ? 1 : 0;
    EXPECT_EQ(bm003d, 20);
    const MessageAreaManager::cCondition* talk = MessageAreaManager::FindRoomCondition(cR110::kRoom, 17);
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->mustBeClear, 271);
    EXPECT_EQ(talk->seen, 270);
    // The condition holds only while the gate exists and is unused: 0 without a gate, 1 once it is
    // placed, 0 again after SetUsed.
    EXPECT_EQ(cR110::GateNotTakenCondition(), 0) << "no gate";
    cGameObj* gate = world.Place(cR110::kGm01ba, 0);
    EXPECT_EQ(cR110::GateNotTakenCondition(), 1);
    Gm::SetUsed(gate);
    EXPECT_EQ(cR110::GateNotTakenCondition(), 0);
}

} // namespace
