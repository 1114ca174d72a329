// Room 0x310 on a fixture room pack of scene flag areas: the surface
// direction by table A and table B, area 61's one-time switch, the long
// fall's reset by the warp marker, the treasure boxes' battles in any
// order, the ship foes' links, and the saved balls through a save and a
// continue (a non-finite slot keeps the placed pose).

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomGimmickObjects.h"
#include "RoomParamValue.h"
#include "RoomScriptRig.h"
#include "TowerRegistry.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "event/EventHookTables.h"
#include "fixtures/RoomPackWriter.h"
#include "gimmick/Chapter9Gimmicks.h"
#include "gimmick/RuinsGimmicks.h"
#include "gimmick/gm02/gm0210.h"
#include "hit/ColGroupSets.h"
#include "hit/cColliderSet.h"
#include "hw/debug/HwDebug.h"
#include "obj/RoomContext.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "prop/break/cBreakObj.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR310.h"
#include "scene/BattleControl.h"
#include "scene/BattleServices.h"
#include "scene/Checkpoint.h"
#include "save/CheckpointRequests.h"
#include "scene/ComboManager.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/RoomObjectParams.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "ui/HintManager.h"

#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace fixtures;
namespace Pool = ScenarioManager;

// The room's placements by (id, entry).
struct cFlagArea9 {
    // The scene flag an area answers to, then its centre on the x axis. The tests place the player
    // by x alone, so one float is enough to put it inside or outside an area.
    std::uint16_t flag;
    float x;
    // The second number of the area record. It stays 0 except where a test looks for a particular
    // key, such as 52 at the end of the snake path or 56 at the stairs gate.
    std::uint16_t key = 0;
};

// A player that carries what the test gives it and counts its drops.
class cCarryPlayer9 : public cArenaTestPlayer {
public:
    cObj* CarriedObject() const override { return carried; }
    void DropCarriedObject() override
    {
        ++drops;
        // Emptied as well as counted, so CarriedObject answers null after a drop, as it does for a
        // player with free hands.
        carried = nullptr;
    }
    cObj* carried = nullptr;
    int drops = 0;
};

// Fixture for the room's script tests. A test lays out areas, places objects in world, sets
// progress flags through Make and then steps frames. The room's code is observed through progress
// flags, camera track parameters, object actions and the debug log.
struct ChapterNineRoomTest : roomtest::RoomScriptTestOf<cCarryPlayer9> {
    ChapterNineRoomTest()
    {
        playerHp = 0;
        world.placedHp = 0;
        world.anyEntry = false;
    }
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        // The room keeps some state in statics, such as hintCounter and brokenFootholds, and the
        // gimmick words and collider set are shared too. These outlive a room, so they are put
        // back before each test, or one test's values would leak into the next.
        cR310::ResetStatics();
        Chapter9Gimmicks::ClearWords();
        RuinsGimmickWords() = cRuinsGimmickWords();
        cColliderSet::Reset();
        ComboManager::Restore();
        player.vitality = 1000;
        player.timeScale = 1.0f;
    }
    void TearDown() override
    {
        // The room goes first, while the tables it works with still hold their entries. Several
        // tests have already dropped their room by this point, so DropRoom has to accept a second
        // call with no room left.
        DropRoom();
        Chapter9Gimmicks::ClearWords();
        RegisteredEnemyList::UnregisterAll();
        ComboManager::Shutdown();
        cColliderSet::Reset();
        RoomScriptTest::TearDown();
    }
    void Areas(const std::vector<cFlagArea9>& areas)
    {
        std::vector<ScaArea> sca;
        // A radius of 2 keeps areas that are 10 apart on the x axis from overlapping: a player at
        // x 10 is inside the area at 10 and outside those at 0 and 20. Areas given the same x are
        // entered together.
        for (const cFlagArea9& a : areas)
            sca.push_back({a.flag, a.key, 0, TriggerSphere(D3DXVECTOR3(a.x, 0, 0), 2.0f)});
        LoadAreas(cR310::kRoom, sca);
    }
    void At(float x)
    {
        where = x;
        // The rig's own position and the player's are moved together, so both give the same answer
        // about which area has been entered.
        player.Position() = D3DXVECTOR4(x, 0.0f, 0.0f, 1.0f);
    }
    // Past the opening event.
    cR310* Make(std::initializer_list<int> flags)
    {
        // The flags are set before the room is made, so that the constructor and Start both see
        // them. Make only adds flags and never clears any: a test that loops over cases calls
        // cGameProgress::Clear first, and a second Make in one test keeps the flags of the first.
        SetProgressFlag(cR310::SCE_FLAG_STARTUP_EVENT);
        for (int f : flags)
            SetProgressFlag(f);
        if (MakeRoom(cR310::kRoom, "cR310") != nullptr)
            room->Start();
        return static_cast<cR310*>(room);
    }
    // Reads back the switch of one camera area: 1 is on, 0 is off.
    static int CameraArea(int key) { return RoomParamValue(RoomObjectParams::kCameraTrack, key); }

    // In this mode the world only finds what was placed. Tests that count the objects a script
    // makes install kHooks as well and then ask Made.
    roomtest::cPlacements world{&roomtest::cPlacements::kFindOnly};
};

// The placement hook of gm023a 32 stands the door held open at 90 degrees
// (the door's entry; an object of another class is only logged).
TEST(ChapterNineRoomHooks, TheTiltedDoorStandsHeldOpen)
{
    roomtest::cRoomGimmicks<gm0210> doors;
    gm0210* door = doors.Make(ObjClasses::gm012f, 0x5023a);
    cR310::OnTiltedStairs(door);
    EXPECT_EQ(door->action, cSwingDoorObj::kActionSwing);
    EXPECT_EQ(door->step, cSwingDoorObj::kStepOpen);
    EXPECT_EQ(door->holdOpen, 1u);
    EXPECT_EQ(door->kickBlock, 0u);
    // A null door must simply be passed over. The call has no result to compare, so returning at
    // all is the check.
    cR310::OnTiltedStairs(nullptr);
}

// The same spot is tried airborne and then grounded. Airborne, the room leaves the direction alone
// for the start and three more frames; the first grounded frame sets it to straight down. The
// count surfaceSets tells "never set" apart from "set to the same value again".
TEST_F(ChapterNineRoomTest, AreaFiftySelectsDownOnlyThroughTableB)
{
    Areas({{50, 0.0f}});
    At(0.0f);
    player.longFall = 1; // airborne: IsGrounded answers 0
    cR310* r = Make({});
    EXPECT_EQ(r->surfaceSets, 0) << "table A ignores area 50";
    Frames(3);
    EXPECT_EQ(r->surfaceSets, 0);
    player.longFall = 0;
    Frame();
    ASSERT_GT(r->surfaceSets, 0);
    EXPECT_FLOAT_EQ(r->lastDirection.y, -1.0f);
    EXPECT_EQ(r->lastSmoothed, 0) << "table B never smooths";
    // The room's own record is not enough. The direction also has to arrive in the collider set,
    // which is shared by everything that reads the field direction.
    EXPECT_FLOAT_EQ(cColliderSet::GetFieldDirection().y, -1.0f);
}

// Smoothing needs two things at once: the player off the ground and the settle timer run out. The
// test changes one at a time, first waiting out the timer in the air and then landing with the
// timer already spent.
TEST_F(ChapterNineRoomTest, TableASmoothsOnlyAirborneAfterTheSettleTimer)
{
    Areas({{54, 0.0f}});
    At(0.0f);
    player.longFall = 1;
    cR310* r = Make({});
    Frame();
    EXPECT_FLOAT_EQ(r->lastDirection.x, -0.325f);
    EXPECT_EQ(r->lastSmoothed, 0) << "the settle timer still runs";
    // With the frame above this makes 126 frames, enough for the timer to run out. The exact
    // length is not pinned down here, only that smoothing is off on the first frame and on by the
    // last.
    Frames(125);
    EXPECT_EQ(r->lastSmoothed, 1);
    player.longFall = 0;
    Frame();
    EXPECT_EQ(r->lastSmoothed, 0) << "grounded: no smoothing";
}

TEST_F(ChapterNineRoomTest, AreaSixtyOneSetsItsFlagAndTurnsCameraAreasOffOnce)
{
    Areas({{61, 0.0f}});
    At(0.0f);
    Make({});
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR310::kArea61Reached), 1);
    EXPECT_EQ(CameraArea(10), 0);
    EXPECT_EQ(CameraArea(11), 0);
    // Both camera areas are switched back on by hand while the player is still inside area 61. If
    // the script acted on the area alone instead of checking its progress flag, the next frame
    // would turn them off again.
    SetRoomCameraTrackParam(1, 10, -1);
    SetRoomCameraTrackParam(1, 11, -1);
    Frames(3);
    EXPECT_EQ(CameraArea(10), 1) << "not turned off again";
    EXPECT_EQ(CameraArea(11), 1);
}

TEST_F(ChapterNineRoomTest, OnlyMarkerTwelveResetsTheLongFall)
{
    Areas({});
    cR310* r = Make({cR310::SCE_FLAG_LONG_FALL_BEGIN, cR310::SCE_FLAG_FOOTHOLD_BATTLE_BEGIN});
    player.longFall = 1;
    // Markers 11 and 13 are the neighbours of 12, so a range test in place of an equality test
    // would show up here. The message kind varies as well, to prove that no kind makes a wrong
    // marker count.
    for (int marker : {0, 5, 11, 13})
        for (int kind : {0, 1, 7}) {
            r->OnMessage(kind, marker);
            EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_LONG_FALL_BEGIN), 1) << marker;
            EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_FOOTHOLD_BATTLE_BEGIN), 1) << marker;
            EXPECT_EQ(player.longFall, 1);
        }
    // Kind 3 was not among the kinds tried above, and the reset still happens: the marker number
    // decides. One message clears both progress flags and the player's own long fall state.
    r->OnMessage(3, 12);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_LONG_FALL_BEGIN), 0);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_FOOTHOLD_BATTLE_BEGIN), 0);
    EXPECT_EQ(player.longFall, 0);
}

// The place in the order decides whether a box brings a battle or a reward, but the battle set is
// not fixed by that place alone. The second box opened starts set 10 when it is box 21 and set 11
// when it is box 20.
TEST_F(ChapterNineRoomTest, TreasureBoxesInAnyOrderStartTheSecondFourthAndFifthBattles)
{
    struct cCase {
        std::vector<int> order;
        std::vector<std::string> battles;
    } cases[] = {
        {{20, 21, 22, 23, 24}, {"box 21 opened 2: battle of set 10", "box 23 opened 4: battle of set 13",
                                "box 24 opened 5: battle of set 19"}},
        {{24, 20, 22, 21, 23}, {"box 20 opened 2: battle of set 11", "box 21 opened 4: battle of set 15",
                                "box 23 opened 5: battle of set 20"}},
    };
    Areas({});
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        std::map<int, cGameObj*> boxes;
        for (int e = 20; e <= 24; ++e)
            boxes[e] = world.Place(cR310::kGm0091, e);
        Make({});
        Hw::cDebugCapture log;
        int rewards = 0;
        for (int e : c.order) {
            // Action 2 is what the room takes for an opened box. One box is opened per frame, so
            // the script sees a clear order; two opened in the same frame would leave the order to
            // the script's own scan.
            boxes[e]->action = 2;
            const std::string before = log.Text();
            Frame();
            // The search starts where the log ended before this frame, so an earlier reward is not
            // counted twice. Five boxes split into three battles and two rewards: in the second
            // order the rewards belong to boxes 24 and 22.
            if (log.Text().find("[gm0091] reward", before.size()) != std::string::npos)
                ++rewards;
        }
        for (const std::string& b : c.battles)
            EXPECT_TRUE(log.Contains(b)) << b << "\n" << log.Text();
        EXPECT_EQ(rewards, 2) << "the first and third give rewards";
        EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_BAZAAR_TREASURE_OPEN), 1);
        DropRoom();
    }
}

TEST_F(ChapterNineRoomTest, AShipFoeLinksToItsBallOnce)
{
    Areas({});
    // The reference foeA is still used after the second emplace_back, so the container in world
    // must keep its elements at fixed addresses.
    cGameObj& foeA = world.objects.emplace_back();
    cGameObj& foeB = world.objects.emplace_back();
    foeA.objId = foeB.objId = cR310::kEm00a0;
    // Only the first foe is registered and only ball 80 is placed. The second object exists
    // already but is in neither list, so its link has to wait until both halves are there.
    ASSERT_EQ(RegisteredEnemyList::Register(&foeA, nullptr), 1);
    world.Place(cR310::kGm0055, 80);
    Make({cR310::SCE_FLAG_SHIP_BATTLE_BEGIN});
    Hw::cDebugCapture log;
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(cR310::kShipFoeLinked1), 1);
    EXPECT_EQ(IsProgressFlagSet(cR310::kShipFoeLinked2), 0) << "no second foe or ball yet";
    ASSERT_EQ(RegisteredEnemyList::Register(&foeB, nullptr), 1);
    world.Place(cR310::kGm0055, 81);
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(cR310::kShipFoeLinked2), 1);
    const std::string& t = log.Text();
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n') >= 2, true);
    // Six frames have run in all, with each pair present for at least three of them. Exactly two
    // "linked" texts mean that each pair was joined once; a link repeated every frame would give
    // many more.
    std::size_t links = 0;
    for (std::size_t p = t.find("linked"); p != std::string::npos; p = t.find("linked", p + 1))
        ++links;
    EXPECT_EQ(links, 2u);
}

TEST_F(ChapterNineRoomTest, TheSavedBallsSurviveASaveAndAContinue)
{
    Areas({});
    player.SetHp(100, 100); // the ship end takes control only from a living player
    cGameObj* ball80 = world.Place(cR310::kGm0055, 80);
    cGameObj* ball81 = world.Place(cR310::kGm0055, 81);
    // The two balls get different angles and positions, so mixed up slots or a lost rotation
    // cannot pass unnoticed.
    D3DXMatrixRotationY(&ball80->baseMatrix, 0.5f);
    D3DXMatrixRotationY(&ball81->baseMatrix, 1.5f);
    ball80->Position() = D3DXVECTOR4(10.0f, 20.0f, 30.0f, 1.0f);
    ball81->Position() = D3DXVECTOR4(-4.0f, 5.0f, -6.0f, 1.0f);
    Make({cR310::SCE_FLAG_SHIP_BATTLE_BEGIN});
    Hw::cDebugCapture log;
    // No foe is registered here, and the battle comes to its end within these 40 frames. That end
    // is what stores the balls and the restart point.
    Frames(40);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_SHIP_BATTLE_END), 1);
    EXPECT_TRUE(log.Contains("ball 80 stored")) << log.Text();
    EXPECT_TRUE(log.Contains("ball 81 stored"));
    EXPECT_TRUE(log.Contains("restart point 12"));
    DropRoom();

    // The save, a new run, and the continue.
    auto saved = std::make_unique<cGameProgress>();
    // Progress is copied out and back as raw bytes, so cGameProgress must stay trivially copyable:
    // a member that owns memory would break this. Whatever the continue needs has to lie within
    // these bytes, since Clear wipes the rest of the struct in between.
    std::memcpy(saved.get(), &gGameProgress, sizeof(cGameProgress));
    cGameProgress::Clear();
    std::memcpy(&gGameProgress, saved.get(), sizeof(cGameProgress));
    Make({});
    cGameObj fresh80, fresh81;
    fresh80.objId = fresh81.objId = cR310::kGm0055;
    // The value 5 is a marker. A restore sets the action to 0, while a slot that is turned down
    // leaves it at 5, which the next two tests rely on.
    fresh80.action = fresh81.action = 5;
    cR310::OnBall80(&fresh80);
    cR310::OnBall81(&fresh81);
    EXPECT_EQ(fresh80.action, 0);
    EXPECT_FLOAT_EQ(fresh80.Position().z, 30.0f);
    EXPECT_FLOAT_EQ(fresh81.Position().x, -4.0f);
    // The placed balls belong to world and not to the room, so they are still there to compare
    // with. For a turn about y, _11 is the cosine, about 0.071 at 1.5, and _13 is minus the sine,
    // about -0.479 at 0.5.
    EXPECT_FLOAT_EQ(fresh81.baseMatrix._11, ball81->baseMatrix._11);
    EXPECT_FLOAT_EQ(fresh80.baseMatrix._13, ball80->baseMatrix._13);
    EXPECT_TRUE(log.Contains("ball 80 restored"));
}

TEST_F(ChapterNineRoomTest, ASavedBallWithANaNKeepsItsPlacedPose)
{
    Areas({});
    Make({cR310::SCE_FLAG_SHIP_BATTLE_END});
    std::uint8_t* block = cR310::BallBlock();
    ASSERT_NE(block, nullptr);
    std::memset(block, 0, cR310::kBallSlots * cR310::kBallSlotBytes);
    // Both slots get a valid tag, so that only the bad number can be the reason for turning them
    // down. Without the tag the slot would count as never stored, and this test would prove
    // nothing about the values.
    for (int slot = 0; slot < 2; ++slot)
        std::memcpy(block + cR310::kBallTagsAt + 4 * slot, &cR310::kBallTag, sizeof cR310::kBallTag);
    const float nan = std::nanf("");
    // A slot begins with its matrix, 16 floats or 64 bytes, and the position follows; 4 bytes
    // further on is y.
    std::memcpy(block + 64 + 4, &nan, sizeof nan); // slot 0 position y
    const float inf = INFINITY;
    // Byte 20 is the sixth float of the matrix, _22. One slot is bad in its position and the other
    // in its matrix, with NaN in one and infinity in the other, so both parts and both kinds of
    // value are covered.
    std::memcpy(block + cR310::kBallSlotBytes + 20, &inf, sizeof inf); // slot 1 matrix
    Hw::cDebugCapture log;
    for (int slot = 0; slot < 2; ++slot) {
        cGameObj ball;
        ball.objId = cR310::kGm0055;
        ball.action = 5;
        ball.Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
        cR310::RestoreBall(&ball, slot);
        EXPECT_EQ(ball.action, 5) << slot;
        EXPECT_FLOAT_EQ(ball.Position().y, 2.0f) << slot;
    }
    const std::string& t = log.Text();
    std::size_t refused = 0;
    for (std::size_t p = t.find("refused"); p != std::string::npos; p = t.find("refused", p + 1))
        ++refused;
    // Both slots are turned down, but the message is written only for the first.
    EXPECT_EQ(refused, 1u) << "logged once";
}

TEST_F(ChapterNineRoomTest, ASlotNeverStoredKeepsThePlacedPose)
{
    // A phase start zeroes the area; another room's script leaves its words.
    Areas({});
    Make({cR310::SCE_FLAG_SHIP_BATTLE_END});
    std::uint8_t* block = cR310::BallBlock();
    ASSERT_NE(block, nullptr);
    // Zero and 0x11 bytes both make finite floats: 0x11111111 is a tiny positive number. A check
    // for NaN and infinity would let them through, so it is the missing tag that has to stop the
    // restore.
    for (int fill : {0, 0x11}) {
        std::memset(block, fill, 256);
        for (int slot = 0; slot < 2; ++slot) {
            cGameObj ball;
            ball.objId = cR310::kGm0055;
            ball.action = 5;
            D3DXMatrixRotationY(&ball.baseMatrix, 0.5f);
            ball.Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
            cR310::RestoreBall(&ball, slot);
            EXPECT_EQ(ball.action, 5) << fill << " " << slot;
            EXPECT_FLOAT_EQ(ball.Position().w, 1.0f);
            // The cosine of 0.5 is about 0.878. Had the zeroed block been copied in, _11 would be
            // 0 and the ball would collapse to a point.
            EXPECT_FLOAT_EQ(ball.baseMatrix._11, std::cos(0.5f)) << "not a zero matrix";
        }
    }
}

// No room is made here: these functions are static and answer from the progress flags alone. One
// flag hands over from trigger 1 to trigger 2, so exactly one of the two is live at each step.
TEST_F(ChapterNineRoomTest, TheFallGatesAndRespawnRemapsFollowTheFlags)
{
    EXPECT_EQ(cR310::IsFallTriggerLive(1), 1);
    EXPECT_EQ(cR310::IsFallTriggerLive(2), 0);
    SetProgressFlag(cR310::SCE_FLAG_DISAPPEAR_ON_FOUNTAIN);
    EXPECT_EQ(cR310::IsFallTriggerLive(1), 0);
    EXPECT_EQ(cR310::IsFallTriggerLive(2), 1);
    // None of the flags for this remap is set yet, so the answer is the 2 that was passed in.
    // After that it becomes 7 and then 9. Both flags are set at the last step, so the order of the
    // rows matters.
    EXPECT_EQ(cR310::RespawnPointFor(4, 2), 2);
    SetProgressFlag(cR310::SCE_FLAG_BAZAAR_BALL_FALL);
    EXPECT_EQ(cR310::RespawnPointFor(4, 2), 7);
    SetProgressFlag(cR310::SCE_FLAG_BAZAAR_KEY_APPEAR);
    EXPECT_EQ(cR310::RespawnPointFor(4, 2), 9) << "the later row wins";
}

// Each case plays the gimmick's part by writing the word it would report, openWord for a gate and
// brokenWord for the monolith. The room's script then has to set the flags, play the event and
// give control back.
TEST_F(ChapterNineRoomTest, TheGatesAndBreaksStartTheirTasks)
{
    struct cCase {
        const char* name;
        std::uint32_t id;
        int entry;
        void (*report)(cChapter9Words&);
        std::vector<int> flags;
        std::vector<std::string> log;
    } cases[] = {
        {"rainbow", cR310::kGm0092, 61, [](cChapter9Words& w) { w.openWord = 1; },
         {cR310::SCE_FLAG_FOUNTAIN_RAINBOW_APPEAR, cR310::SCE_FLAG_FOUNTAIN_RAINBOW_CONTROL},
         {"event (1, 2)", "restart point 1"}},
        {"ball key", cR310::kGm0092, 52, [](cChapter9Words& w) { w.openWord = 1; },
         {cR310::SCE_FLAG_FOUNTAIN_BALL_KEY_SET}, {"[5030b] finish", "event (1, 4)", "restart point 22"}},
        {"treasure room", cR310::kGm0092, 50, [](cChapter9Words& w) { w.openWord = 1; }, {cR310::kTreasureRoom},
         {"event (1, 50)", "restart point 9"}},
        {"monolith", Chapter9Gimmicks::kGm01bc, 18, [](cChapter9Words& w) { w.brokenWord = 1; },
         {cR310::SCE_FLAG_TRANSFORM_MONOLITH_BREAK}, {}},
    };
    Areas({});
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        Chapter9Gimmicks::ClearWords();
        world.placed.clear();
        // Ball 10 stands in the world for each case, as the ball key case expects the ball's
        // finish in the log.
        world.Place(cR310::kGm030b, 10);
        cGameObj* gimmick = world.Place(c.id, c.entry);
        Make({});
        Hw::cDebugCapture log;
        // Five frames without a report show that the gimmick's presence alone starts nothing.
        Frames(5);
        for (int f : c.flags)
            EXPECT_EQ(IsProgressFlagSet(f), 0) << c.name << ": nothing before the report";
        c.report(*Chapter9Gimmicks::Words(gimmick));
        // Long enough for the task to run to its end, since the check that control was given back
        // holds only once the event is over.
        Frames(400);
        for (int f : c.flags)
            EXPECT_EQ(IsProgressFlagSet(f), 1) << c.name << " " << f;
        for (const std::string& l : c.log)
            EXPECT_TRUE(log.Contains(l)) << c.name << ": " << l << "\n" << log.Text();
        EXPECT_EQ(GameFlags::Test(cR310::kControlWord, cR310::kScriptBit), 0) << c.name << ": control given back";
        DropRoom();
    }
}

TEST_F(ChapterNineRoomTest, TheSnakePathRollsItsBallRetriesOffThePathAndEnds)
{
    // Scene flag 0 starts the path at x 0, flag 1 rolls the ball at x 10,
    // key 52 at x 20 is its end (flags 90-92 the path there); x 30 is off
    // the path.
    Areas({{0, 0.0f}, {90, 0.0f}, {1, 10.0f}, {91, 10.0f}, {5, 20.0f, 52}, {92, 20.0f}});
    // Each retry makes an object, so the making hooks are needed here for Made to count them.
    OpeningRooms::SetHooks(&roomtest::cPlacements::kHooks);
    cGameObj* ball = world.Place(cR310::kGm030b, 10);
    // On this setting a retry raises the hint counter. The test after this one uses difficulty 2,
    // where it must stay at 0.
    gGameProgress.difficulty = 0;
    At(0.0f);
    Make({cR310::SCE_FLAG_LEACH_SNAKE_AREA});
    Hw::cDebugCapture log;
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_SNAKE_BALL_FALL), 1);
    EXPECT_TRUE(log.Contains("restart point 5"));
    At(10.0f);
    Frames(130);
    ASSERT_EQ(IsProgressFlagSet(cR310::kSnakeBallRolling), 1) << log.Text();
    EXPECT_EQ(Chapter9Gimmicks::WordsIf(ball)->startWord, 1);
    EXPECT_EQ(world.Made(cR310::kEm0020), 0) << "on the path: no retry";

    At(30.0f);
    Frame();
    for (int retry = 1; retry <= 3; ++retry) {
        EXPECT_EQ(world.Made(cR310::kEm0020), retry);
        EXPECT_EQ(cR310::hintCounter, std::min(retry, 2)) << "at most 2";
        // The wait is bracketed from both sides: 290 frames are too few for the next retry, and 15
        // more make 305, just past 300. Each pass therefore uses up five frames of margin. The
        // third check comes 2 * 305 + 290 = 900 frames after the first retry, so adding passes
        // calls for other counts.
        Frames(290);
        EXPECT_EQ(world.Made(cR310::kEm0020), retry) << "the retry waits 300 frames";
        Frames(15);
    }
    At(20.0f);
    // The last retry's wait may still be running when the player reaches the end, so up to 300
    // frames go to that and 70 to the ending itself.
    Frames(300 + 70);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_SNAKE_BALL_END), 1);
    EXPECT_EQ(cR310::hintCounter, 0);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_TRANSFORM_GEAR_BEGIN), 1);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_SNAKE_BALL_READ_END), 0) << "300 frames later";
    Frames(310);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_SNAKE_BALL_READ_END), 1);
    EXPECT_TRUE(log.Contains("restart point 6"));
}

TEST_F(ChapterNineRoomTest, ARetryOnTheHarderSettingsLeavesTheHintCounter)
{
    Areas({});
    OpeningRooms::SetHooks(&roomtest::cPlacements::kHooks);
    gGameProgress.difficulty = 2;
    Make({cR310::SCE_FLAG_LEACH_SNAKE_AREA, cR310::SCE_FLAG_SNAKE_BALL_FALL});
    // With no areas the player is off the path from the start, so the retry comes by itself. 250
    // frames are fewer than the wait between two retries, which keeps the count at one.
    Frames(250);
    EXPECT_EQ(world.Made(cR310::kEm0020), 1);
    EXPECT_EQ(cR310::hintCounter, 0);
}

// The gears go through two stages, each started by words that the gimmicks would report. All
// switch words set to 1 lock the gear; the stopped word then ends it, and the room answers with
// turnedWord and the lock's action.
TEST_F(ChapterNineRoomTest, TheGearsLockTurnAndEndWithTheirCameraAreas)
{
    Areas({});
    world.Place(Chapter9Gimmicks::kGm01bc, 18);
    world.Place(Chapter9Gimmicks::kGm01bd, 0);
    world.Place(cR310::kGm0323, 21);
    cGameObj* lock = world.Place(Chapter9Gimmicks::kGm0333, 24);
    Make({cR310::SCE_FLAG_TRANSFORM_GEAR_BEGIN});
    Hw::cDebugCapture log;
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_TRANSFORM_GEAR_LOCK), 0) << "not all parts ready";
    EXPECT_EQ(CameraArea(30), 1);
    EXPECT_EQ(CameraArea(31), 0);
    for (std::int32_t& w : RuinsGimmickWords().switchWord)
        w = 1;
    Frames(2);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_TRANSFORM_GEAR_LOCK), 1);
    EXPECT_EQ(Chapter9Gimmicks::WordsIf(lock)->lockState, 1);
    const std::string& t = log.Text();
    std::size_t requests = 0;
    for (std::size_t p = t.find("it0128 pack requested"); p != std::string::npos;
         p = t.find("it0128 pack requested", p + 1))
        ++requests;
    // The lock condition held over two frames, so a request tied to the condition instead of to
    // the flag would appear twice.
    EXPECT_EQ(requests, 1u) << "the pack once";

    RuinsGimmickWords().stoppedWord = 1;
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_TRANSFORM_GEAR_END), 1);
    EXPECT_EQ(RuinsGimmickWords().turnedWord, 1);
    EXPECT_EQ(lock->action, 1);
    EXPECT_EQ(CameraArea(30), 0);
    EXPECT_EQ(CameraArea(31), 0) << "off once the gear has ended";
    // The barrier and the event follow the gear's end through a task of their own, so they need
    // these frames and are not expected at once.
    Frames(130);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_TRANSFORM_GEAR_BARRIER_OFF), 1);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_GM01BC_READ_END), 1);
    EXPECT_TRUE(log.Contains("event (1, 66)"));
}

TEST_F(ChapterNineRoomTest, TheStairsBallMovesByItsFlagsAndBreaksTheFootholdItReaches)
{
    Areas({{7, 0.0f}, {8, 10.0f}});
    cGameObj* ball = world.Place(cR310::kGm030b, 31);
    cGameObj* footholds[] = {world.Place(cR310::kGm0354, 36), world.Place(cR310::kGm0338, 37),
                             world.Place(cR310::kGm0338, 38), world.Place(cR310::kGm0355, 39)};
    Make({cR310::SCE_FLAG_STAIRS_BALL_FALL});
    cR310::OnStairsBall(ball);
    EXPECT_EQ(ball->action, Chapter9Gimmicks::kBallPlaced);
    // Nothing runs the ball's own behaviour here, so it is moved on from placed to waiting by
    // hand. MoveToPosition starts a ball only from waiting, and the shift below would otherwise
    // leave it where it is.
    ball->action = Chapter9Gimmicks::kBallWaiting;
    Frame();
    EXPECT_EQ(footholds[0]->action, 0) << "position 0 not reached yet";
    At(0.0f);
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_STAIRS_BALL_SHIFT_1), 1);
    EXPECT_EQ(ball->action, Chapter9Gimmicks::kBallMoving);
    EXPECT_EQ(CameraArea(37), 1);
    EXPECT_EQ(CameraArea(36), 0);
    // The ball's own roll reports its positions.
    Chapter9Gimmicks::Words(ball)->positionCount = 1;
    Frame();
    EXPECT_EQ(footholds[0]->action, Chapter9Gimmicks::kBroken);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_36), 1);
    EXPECT_EQ(footholds[1]->action, 0);
    At(10.0f);
    // A count of 3 means that positions 0, 1 and 2 are reached. Two footholds therefore break in
    // the same frame, at positions 1 and 2, while the one at position 3 stays whole.
    Chapter9Gimmicks::Words(ball)->positionCount = 3;
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_STAIRS_BALL_SHIFT_2), 1);
    EXPECT_EQ(CameraArea(38), 1);
    EXPECT_EQ(CameraArea(37), 0);
    EXPECT_EQ(footholds[1]->action, Chapter9Gimmicks::kBroken);
    EXPECT_EQ(footholds[2]->action, Chapter9Gimmicks::kBroken);
    EXPECT_EQ(footholds[3]->action, 0) << "position 3 not reached";
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_STAIRS_FOOTHOLD_BROKEN_39), 0);
}

// Both areas lie at x 0, so two rows of the script are due at once. Starting the ship battle's
// task must not end the walk through the rows, or the stairs ball would fall one frame late.
TEST_F(ChapterNineRoomTest, RowTwentyTwoStartsItsTaskAndLetsTheChainGoOn)
{
    Areas({{2, 0.0f}, {6, 0.0f}});
    At(0.0f);
    Make({});
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_SHIP_BATTLE_BEGIN), 1);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_STAIRS_BALL_FALL), 1) << "row 30 in the same frame";
}

TEST_F(ChapterNineRoomTest, TheOpeningLetsGoOfTheLayoutItRequested)
{
    Areas({});
    // Make is not used, since it sets the startup flag and would skip the opening. BeginLoad comes
    // before Start because that is where the layout is requested.
    ASSERT_NE(MakeRoom(cR310::kRoom, "cR310"), nullptr);
    cR310* r = static_cast<cR310*>(room);
    r->BeginLoad();
    EXPECT_EQ(r->layoutRequested, 1);
    r->Start();
    Hw::cDebugCapture log;
    Frames(100);
    EXPECT_EQ(r->layoutRequested, 1) << "held through the opening";
    Frames(330);
    EXPECT_EQ(r->layoutRequested, 0);
    EXPECT_TRUE(log.Contains("layout released"));
}

TEST_F(ChapterNineRoomTest, EventFiftyFourGivesTheFootholdsOnlyValuesZeroAndOne)
{
    Areas({});
    Make({});
    EventHookEntry* entry = nullptr;
    // The table ends with a room of -1. The entry found in it is read again after the room has
    // been dropped, so the table itself outlives the room.
    for (const RoomEventHookList* l = CurrentRoomEventHookTable(); l->room != -1; ++l)
        if (l->room == cR310::kRoom)
            entry = FindEventHookEntry(l->list, 54);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->param, nullptr);
    Hw::cDebugCapture log;
    entry->param(0, 0.0f, 2);
    EXPECT_FALSE(log.Contains("placements: value"));
    entry->param(0, 0.0f, 1);
    EXPECT_TRUE(log.Contains("gm0353 and bg005a placements: value 1"));
    DropRoom();
    // Because the table stays, a callback left in it could still be called with no room behind it.
    EXPECT_EQ(entry->param, nullptr) << "gone at Release";
}

// Event 54's values and the start's choice hold (1) or release (0) the
// long fall's gm0353 and bg005a placements in the registry.
TEST_F(ChapterNineRoomTest, TheLongFallFootholdPlacementsTakeTheirHoldFromEventFiftyFourAndTheStart)
{
    roomtest::cTowerRegistry registry({{cR310::kGm0353, 0}, {cR310::kBg005a, 1}}, cR310::kRoom);
    ASSERT_TRUE(registry.started);
    // Called before any room exists: the command is static and works on the registry alone.
    cR310::OnFootholdCommand(0, 0.0f, 1);
    EXPECT_TRUE(registry.Held(cR310::kGm0353, 0));
    EXPECT_TRUE(registry.Held(cR310::kBg005a, 1));
    cR310::OnFootholdCommand(0, 0.0f, 2);
    // A value outside 0 and 1 is ignored, not taken as "hold" or "release". The placement was held
    // before the call and is held after it.
    EXPECT_TRUE(registry.Held(cR310::kGm0353, 0)) << "only 0 and 1";
    cR310::OnFootholdCommand(0, 0.0f, 0);
    EXPECT_FALSE(registry.Held(cR310::kGm0353, 0));
    EXPECT_FALSE(registry.Held(cR310::kBg005a, 1));
    Areas({});
    Make({});
    EXPECT_TRUE(registry.Held(cR310::kGm0353, 0)) << "before the ship battle's end";
    DropRoom();
    // The flag is read at the start, so the second room makes the opposite choice from the first
    // and releases the footholds.
    Make({cR310::SCE_FLAG_SHIP_BATTLE_END});
    EXPECT_FALSE(registry.Held(cR310::kBg005a, 1));
    DropRoom();
}

// Marker 12 holds the fall's switches and the footholds, then lets the
// footholds go once the gear is out.
TEST_F(ChapterNineRoomTest, MarkerTwelveHoldsTheFallsSwitchesAndLetsTheFootholdsGoTwoFramesLater)
{
    roomtest::cTowerRegistry registry({{cR310::kGm0302, 7}, {cR310::kBm0009, 0}, {cR310::kGm0353, 0}},
                                      cR310::kRoom);
    ASSERT_TRUE(registry.started);
    Areas({});
    cR310* r = Make({cR310::SCE_FLAG_LONG_FALL_BEGIN, cR310::SCE_FLAG_SHIP_BATTLE_END});
    // With the ship battle over, the start leaves the footholds released. The hold seen after the
    // message can then only come from marker 12.
    ASSERT_FALSE(registry.Held(cR310::kGm0353, 0));
    r->OnMessage(0, 12);
    EXPECT_TRUE(registry.Held(cR310::kGm0302, 7));
    EXPECT_TRUE(registry.Held(cR310::kBm0009, 0));
    EXPECT_TRUE(registry.Held(cR310::kGm0353, 0));
    Frames(5);
    EXPECT_FALSE(registry.Held(cR310::kGm0353, 0)) << "released after the wait";
    EXPECT_TRUE(registry.Held(cR310::kGm0302, 7));
    DropRoom();
}

// Inside scene flag 30 the camera pitch is held at 25 degrees.
TEST_F(ChapterNineRoomTest, SceneFlagThirtyHoldsTheCameraPitch)
{
    Areas({{30, 0.0f}});
    Make({});
    cCamera& camera = CameraManager::MainCamera();
    // The main camera is shared, so overrides left by other code are cleared before the check and
    // again at the end.
    camera.ClearOverrides();
    At(50.0f);
    Frame();
    EXPECT_EQ(camera.overrides.pitchOn, 0) << "outside the area";
    At(0.0f);
    Frame();
    EXPECT_EQ(camera.overrides.pitchOn, 1);
    // 25 degrees in radians: 25 * pi / 180 = 0.43633.
    EXPECT_NEAR(camera.overrides.pitch, 0.43633232f, 1e-6f);
    camera.ClearOverrides();
    DropRoom();
}

// The ship foe's restart point is saved before 1826 is set: a continue
// from it runs the ship foe again.
TEST_F(ChapterNineRoomTest, TheShipFoesRestartPointKeepsItsStartFlagClearForAContinue)
{
    Areas({{2, 0.0f}});
    AttachPoints(cR310::kRoom, {{11, cR310::kRoom, {0, 0, 0}, {0, 0, 0}}});
    At(0.0f);
    Make({});
    Frame();
    ASSERT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_SHIP_BATTLE_BEGIN), 1);
    // The flag is 1 in the running game at this point. The restore brings back the copy kept with
    // the restart point, and reading 0 from it proves that the copy was taken before the flag was
    // set.
    RequestContinueRestore();
    ProcessCheckpointRequest();
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_SHIP_BATTLE_BEGIN), 0);
    DropRoom();
}

// The long fall's start holds the fall's switches and blocks.
TEST_F(ChapterNineRoomTest, TheLongFallsStartHoldsTheFallsSwitchesAndBlocks)
{
    roomtest::cTowerRegistry registry({{cR310::kGm0335, 3}, {cR310::kGm0339, 0}, {cR310::kBm0009, 0}},
                                      cR310::kRoom);
    ASSERT_TRUE(registry.started);
    Areas({{20, 0.0f}});
    At(100.0f);
    Make({cR310::SCE_FLAG_SHIP_BATTLE_END});
    // A frame outside the area first, to show that the start of the room does not hold these
    // placements by itself.
    Frame();
    EXPECT_FALSE(registry.Held(cR310::kGm0335, 3));
    At(0.0f);
    Frame();
    ASSERT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_LONG_FALL_BEGIN), 1);
    EXPECT_TRUE(registry.Held(cR310::kGm0335, 3));
    EXPECT_TRUE(registry.Held(cR310::kGm0339, 0));
    EXPECT_TRUE(registry.Held(cR310::kBm0009, 0));
    DropRoom();
}

TEST_F(ChapterNineRoomTest, TheWalkToTheTrainingGroundEndsTheChapterOnceGrounded)
{
    Areas({{23, 0.0f}});
    At(0.0f);
    SceneManager::ClearChapterEnded();
    player.longFall = 1; // airborne
    Make({cR310::SCE_FLAG_TRANSFORM_BATTLE_BEGIN, cR310::SCE_FLAG_TRANSFORM_BATTLE_END});
    // Being in the area is enough to set the chapter flag, but the task then waits for as long as
    // the player is in the air, here for 200 frames.
    Frames(200);
    EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_CHAPTER_END), 1);
    EXPECT_EQ(SceneManager::IsChapterEnded(), 0) << "waits for the ground";
    player.longFall = 0;
    {
        Hw::cDebugCapture log;
        // Counted from the landing: no fade after 15 frames, but one by 25, which puts the 20
        // frame shot between the two checks. The log is opened only now, so earlier text cannot
        // satisfy the search.
        Frames(15);
        EXPECT_FALSE(log.Contains("fading out"));
        Frames(10);
        EXPECT_TRUE(log.Contains("fading out")) << "20 frames on the player";
    }
    // The chapter counts as ended before the script lets go of the controls. The 65 frames that
    // follow cover the last 60 and a few to spare.
    Frames(120);
    EXPECT_EQ(SceneManager::IsChapterEnded(), 1);
    EXPECT_NE(GameFlags::Test(cR310::kControlWord, cR310::kScriptBit), 0) << "60 more frames on the player";
    Frames(65);
    EXPECT_EQ(GameFlags::Test(cR310::kControlWord, cR310::kScriptBit), 0);
    SceneManager::ClearChapterEnded();
}

TEST_F(ChapterNineRoomTest, TheStairsGateDropsOnlyACarriedWp0128)
{
    struct cCase {
        std::uint32_t carried; // 0: nothing carried
        int drops;
    } cases[] = {{cR310::kWp0128, 1}, {0x30129, 0}, {0, 0}};
    Areas({{40, 0.0f, 56}});
    At(0.0f);
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        cGameObj carried;
        carried.objId = c.carried;
        player.carried = c.carried != 0 ? &carried : nullptr;
        player.drops = 0;
        // The group mask is global, so it is zeroed before each room. Finding the expected word
        // afterwards then means that this start wrote it.
        ColGroupSets::SetMaskWord(0);
        Make({});
        EXPECT_EQ(ColGroupSets::QueryMask(), cR310::kGroupMaskWord) << "the start's group mask word";
        Frame();
        EXPECT_EQ(IsProgressFlagSet(cR310::SCE_FLAG_BAZAAR_HALO_FOOTHOLD_ERASE), 1);
        EXPECT_EQ(player.drops, c.drops) << std::hex << c.carried;
        Frame();
        EXPECT_EQ(player.drops, c.drops) << "the gate acts once";
        // The carried object is local to this pass of the loop, so the player must not keep a
        // pointer to it.
        player.carried = nullptr;
        DropRoom();
    }
    ColGroupSets::SetMaskWord(0);
}

// The limit is tried on both sides, 24 and 23. The 30 broken footholds of the last two cases are
// well past it, yet raise nothing, because the fall is either already over or not begun.
TEST_F(ChapterNineRoomTest, MoreThanTwentyThreeBrokenFootholdsInTheLongFallRaiseMarkBitZero)
{
    struct cCase {
        int broken;
        std::vector<int> flags;
        bool marked;
    } cases[] = {
        {24, {cR310::SCE_FLAG_LONG_FALL_BEGIN}, true},
        {23, {cR310::SCE_FLAG_LONG_FALL_BEGIN}, false},
        {30, {cR310::SCE_FLAG_LONG_FALL_BEGIN, cR310::SCE_FLAG_LONG_FALL_END}, false},
        {30, {}, false},
    };
    Areas({});
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        for (int f : c.flags)
            SetProgressFlag(f);
        Make({});
        // Set after Make, so that the count does not depend on what the start does with it.
        cR310::brokenFootholds = c.broken;
        Frame();
        EXPECT_EQ(cGameProgress::TestMarkBit(0) == 1, c.marked) << c.broken;
        DropRoom();
    }
}

// Two pieces per breakable, so that one broken piece is a real halfway state.
struct cStairsBreakable9 : cBreakObjN<2> {};

TEST_F(ChapterNineRoomTest, AStairsBreakableStartsTheVerseOnlyWithEveryPieceBrokenAndBeforeItsEnd)
{
    struct cCase {
        int entry;
        int brokenPieces;
        bool verseEnded;
        bool started;
    } cases[] = {
        {90, 2, false, true}, {91, 2, false, true}, {92, 1, false, false}, {92, 2, true, false}, {91, 0, false, false},
    };
    Areas({});
    for (const cCase& c : cases) {
        cGameProgress::Clear();
        // A list, because raw pointers to its elements go into world.placed and must stay valid
        // while more are added.
        std::list<cStairsBreakable9> breakables;
        for (int e : {90, 91, 92}) {
            cStairsBreakable9& b = breakables.emplace_back();
            b.objId = cR310::kBm0043;
            // Only the breakable under test gets broken pieces; the other two stay whole. One
            // fully broken breakable is thus enough to start the verse.
            if (e == c.entry)
                for (int p = 0; p < c.brokenPieces; ++p)
                    b.parts[p].flags |= BreakObjData::kBroken;
            world.placed[{cR310::kBm0043, e}] = &b;
        }
        if (c.verseEnded)
            SetProgressFlag(cR310::kStairsVerseEnd);
        Make({});
        Frame();
        EXPECT_EQ(IsProgressFlagSet(cR310::kStairsVerseStart) == 1, c.started)
            << c.entry << " with " << c.brokenPieces << " pieces broken";
        DropRoom();
        // The breakables die at the end of this pass, so their pointers have to leave the world
        // after the room has gone and before the next case.
        for (int e : {90, 91, 92})
            world.placed.erase({cR310::kBm0043, e});
    }
}

// A position counts as reached when it lies below the count or has its own bit in the mask. With
// count 1 and mask 0x2, position 1 is reached by its bit; with count 2 and mask 0x3, position 2 is
// reached by neither. A negative position is never reached.
TEST(Chapter9Gimmicks, TheRollingBallReportsThePositionsItReached)
{
    struct cCase {
        int count;
        std::uint32_t mask;
        int n;
        int at;
    } cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 1, 0}, {1, 0x2, 1, 1}, {2, 0x3, 2, 0}, {3, 0, 1, 1}, {0, 0x1, 0, 1},
        {1, 0, -1, 0},
    };
    for (const cCase& c : cases) {
        cGameObj ball;
        ball.objId = Chapter9Gimmicks::kGm030b;
        cChapter9Words* w = Chapter9Gimmicks::Words(&ball);
        ASSERT_NE(w, nullptr);
        w->positionCount = c.count;
        w->reachedMask = c.mask;
        EXPECT_EQ(Chapter9Gimmicks::IsAtPosition(&ball, c.n), c.at) << c.count << " " << c.mask << " " << c.n;
        Chapter9Gimmicks::ClearWords();
    }
    cGameObj ball;
    ball.objId = Chapter9Gimmicks::kGm030b;
    Chapter9Gimmicks::SetPositions(&ball, 2);
    EXPECT_EQ(ball.action, Chapter9Gimmicks::kBallPlaced);
    EXPECT_EQ(Chapter9Gimmicks::IsAtPosition(&ball, 1), 1);
    EXPECT_EQ(Chapter9Gimmicks::IsAtPosition(&ball, 2), 0);
    // The ball is still placed, so the move is refused. Its target 1 is also below the highest
    // position of 2, which must not go down.
    Chapter9Gimmicks::MoveToPosition(&ball, 1);
    EXPECT_EQ(ball.action, Chapter9Gimmicks::kBallPlaced) << "moves only from waiting";
    EXPECT_EQ(Chapter9Gimmicks::WordsIf(&ball)->highestPosition, 2) << "only raised";
    // Minus one puts the ball in the waiting state, from which the move to 3 is accepted and
    // raises the highest position.
    Chapter9Gimmicks::SetPositions(&ball, -1);
    EXPECT_EQ(ball.action, Chapter9Gimmicks::kBallWaiting);
    Chapter9Gimmicks::MoveToPosition(&ball, 3);
    EXPECT_EQ(ball.action, Chapter9Gimmicks::kBallMoving);
    EXPECT_EQ(Chapter9Gimmicks::WordsIf(&ball)->highestPosition, 3);
    Chapter9Gimmicks::ClearWords();
}

TEST(Chapter9Gimmicks, TheWordsGoWithTheirObject)
{
    std::optional<cGameObj> ball;
    // An optional builds its value inside its own storage, so destroying and building again gives
    // a new object at the same address. Words looked up by address alone would wrongly pass from
    // the old ball to the new one.
    ball.emplace();
    Chapter9Gimmicks::Words(&*ball)->startWord = 1;
    EXPECT_EQ(Chapter9Gimmicks::WordsIf(&*ball)->startWord, 1);
    ball.reset();
    ball.emplace(); // a new object at the same address
    // WordsIf has to be asked before Words, because Words makes a record when there is none and
    // would hide the difference.
    EXPECT_EQ(Chapter9Gimmicks::WordsIf(&*ball), nullptr) << "the old object's words went with it";
    EXPECT_EQ(Chapter9Gimmicks::Words(&*ball)->startWord, 0) << "a fresh record";
    EXPECT_EQ(Chapter9Gimmicks::WordsIf(nullptr), nullptr);
    Chapter9Gimmicks::ClearWords();
}

} // namespace
