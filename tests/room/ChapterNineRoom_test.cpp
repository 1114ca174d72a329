// Room 0x310 on a fixture room pack of scene flag areas: the surface
// direction by table A and table B, area 61's one-time switch, the long
// fall's reset by the warp marker, the treasure boxes' battles in any
// order, the ship foes' links, and the saved balls through a save and a
// continue (a non-finite slot keeps the placed pose).

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomParamValue.h"
#include "RoomScriptRig.h"
#include "fixtures/RoomPackWriter.h"
#include "hit/cColliderSet.h"
#include "hw/debug/HwDebug.h"
#include "obj/RoomContext.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR310.h"
#include "scene/BattleControl.h"
#include "scene/ComboManager.h"
#include "scene/GameProgress.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/RoomObjectParams.h"
#include "scene/SceneFlagStore.h"

#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace fixtures;
namespace Pool = ScenarioManager;

// The room's placements by (id, entry).
struct cFlagArea9 {
    std::uint16_t flag;
    float x;
};

struct ChapterNineRoomTest : roomtest::RoomScriptTest {
    ChapterNineRoomTest()
    {
        playerHp = 0;
        world.placedHp = 0;
        world.anyEntry = false;
    }
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        cR310::ResetStatics();
        cColliderSet::Reset();
        ComboManager::Restore();
        player.vitality = 1000;
        player.timeScale = 1.0f;
    }
    void TearDown() override
    {
        DropRoom();
        RegisteredEnemyList::UnregisterAll();
        ComboManager::Shutdown();
        cColliderSet::Reset();
        RoomScriptTest::TearDown();
    }
    void Areas(const std::vector<cFlagArea9>& areas)
    {
        std::vector<ScaArea> sca;
        for (const cFlagArea9& a : areas)
            sca.push_back({a.flag, 0, 0, TriggerSphere(D3DXVECTOR3(a.x, 0, 0), 2.0f)});
        LoadAreas(cR310::kRoom, sca);
    }
    void At(float x)
    {
        where = x;
        player.Position() = D3DXVECTOR4(x, 0.0f, 0.0f, 1.0f);
    }
    // Past the opening event.
    cR310* Make(std::initializer_list<int> flags)
    {
        SetProgressFlag(cR310::kStartupEvent);
        for (int f : flags)
            SetProgressFlag(f);
        if (MakeRoom(cR310::kRoom, "cR310") != nullptr)
            room->Start();
        return static_cast<cR310*>(room);
    }
    static int CameraArea(int key) { return RoomParamValue(RoomObjectParams::kCameraTrack, key); }

    roomtest::cPlacements world{&roomtest::cPlacements::kFindOnly};
};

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
    EXPECT_FLOAT_EQ(cColliderSet::GetFieldDirection().y, -1.0f);
}

TEST_F(ChapterNineRoomTest, TableASmoothsOnlyAirborneAfterTheSettleTimer)
{
    Areas({{54, 0.0f}});
    At(0.0f);
    player.longFall = 1;
    cR310* r = Make({});
    Frame();
    EXPECT_FLOAT_EQ(r->lastDirection.x, -0.325f);
    EXPECT_EQ(r->lastSmoothed, 0) << "the settle timer still runs";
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
    SetRoomCameraTrackParam(1, 10, -1);
    SetRoomCameraTrackParam(1, 11, -1);
    Frames(3);
    EXPECT_EQ(CameraArea(10), 1) << "not turned off again";
    EXPECT_EQ(CameraArea(11), 1);
}

TEST_F(ChapterNineRoomTest, OnlyMarkerTwelveResetsTheLongFall)
{
    Areas({});
    cR310* r = Make({cR310::kLongFallBegin, cR310::kFootholdBattleBegin});
    player.longFall = 1;
    for (int marker : {0, 5, 11, 13})
        for (int kind : {0, 1, 7}) {
            r->OnMessage(kind, marker);
            EXPECT_EQ(IsProgressFlagSet(cR310::kLongFallBegin), 1) << marker;
            EXPECT_EQ(IsProgressFlagSet(cR310::kFootholdBattleBegin), 1) << marker;
            EXPECT_EQ(player.longFall, 1);
        }
    r->OnMessage(3, 12);
    EXPECT_EQ(IsProgressFlagSet(cR310::kLongFallBegin), 0);
    EXPECT_EQ(IsProgressFlagSet(cR310::kFootholdBattleBegin), 0);
    EXPECT_EQ(player.longFall, 0);
}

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
            boxes[e]->action = 2;
            const std::string before = log.Text();
            Frame();
            if (log.Text().find("[gm0091] reward", before.size()) != std::string::npos)
                ++rewards;
        }
        for (const std::string& b : c.battles)
            EXPECT_TRUE(log.Contains(b)) << b << "\n" << log.Text();
        EXPECT_EQ(rewards, 2) << "the first and third give rewards";
        EXPECT_EQ(IsProgressFlagSet(cR310::kTreasureOpen), 1);
        DropRoom();
    }
}

TEST_F(ChapterNineRoomTest, AShipFoeLinksToItsBallOnce)
{
    Areas({});
    cGameObj& foeA = world.objects.emplace_back();
    cGameObj& foeB = world.objects.emplace_back();
    foeA.objId = foeB.objId = cR310::kEm00a0;
    ASSERT_EQ(RegisteredEnemyList::Register(&foeA, nullptr), 1);
    world.Place(cR310::kGm0055, 80);
    Make({cR310::kShipBattleBegin});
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
    std::size_t links = 0;
    for (std::size_t p = t.find("linked"); p != std::string::npos; p = t.find("linked", p + 1))
        ++links;
    EXPECT_EQ(links, 2u);
}

TEST_F(ChapterNineRoomTest, TheSavedBallsSurviveASaveAndAContinue)
{
    Areas({});
    cGameObj* ball80 = world.Place(cR310::kGm0055, 80);
    cGameObj* ball81 = world.Place(cR310::kGm0055, 81);
    D3DXMatrixRotationY(&ball80->baseMatrix, 0.5f);
    D3DXMatrixRotationY(&ball81->baseMatrix, 1.5f);
    ball80->Position() = D3DXVECTOR4(10.0f, 20.0f, 30.0f, 1.0f);
    ball81->Position() = D3DXVECTOR4(-4.0f, 5.0f, -6.0f, 1.0f);
    Make({cR310::kShipBattleBegin});
    Hw::cDebugCapture log;
    Frames(40);
    EXPECT_EQ(IsProgressFlagSet(cR310::kShipBattleEnd), 1);
    EXPECT_TRUE(log.Contains("ball 80 stored")) << log.Text();
    EXPECT_TRUE(log.Contains("ball 81 stored"));
    EXPECT_TRUE(log.Contains("restart point 12"));
    DropRoom();

    // The save, a new run, and the continue.
    auto saved = std::make_unique<cGameProgress>();
    std::memcpy(saved.get(), &gGameProgress, sizeof(cGameProgress));
    cGameProgress::Clear();
    std::memcpy(&gGameProgress, saved.get(), sizeof(cGameProgress));
    Make({});
    cGameObj fresh80, fresh81;
    fresh80.objId = fresh81.objId = cR310::kGm0055;
    fresh80.action = fresh81.action = 5;
    cR310::OnBall80(&fresh80);
    cR310::OnBall81(&fresh81);
    EXPECT_EQ(fresh80.action, 0);
    EXPECT_FLOAT_EQ(fresh80.Position().z, 30.0f);
    EXPECT_FLOAT_EQ(fresh81.Position().x, -4.0f);
    EXPECT_FLOAT_EQ(fresh81.baseMatrix._11, ball81->baseMatrix._11);
    EXPECT_FLOAT_EQ(fresh80.baseMatrix._13, ball80->baseMatrix._13);
    EXPECT_TRUE(log.Contains("ball 80 restored"));
}

TEST_F(ChapterNineRoomTest, ASavedBallWithANaNKeepsItsPlacedPose)
{
    Areas({});
    Make({cR310::kShipBattleEnd});
    std::uint8_t* block = cR310::BallBlock();
    ASSERT_NE(block, nullptr);
    std::memset(block, 0, cR310::kBallSlots * cR310::kBallSlotBytes);
    const float nan = std::nanf("");
    std::memcpy(block + 64 + 4, &nan, sizeof nan); // slot 0 position y
    const float inf = INFINITY;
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
    EXPECT_EQ(refused, 1u) << "logged once";
}

TEST_F(ChapterNineRoomTest, TheFallGatesAndRespawnRemapsFollowTheFlags)
{
    EXPECT_EQ(cR310::IsFallTriggerLive(1), 1);
    EXPECT_EQ(cR310::IsFallTriggerLive(2), 0);
    SetProgressFlag(cR310::kDisappearOnFountain);
    EXPECT_EQ(cR310::IsFallTriggerLive(1), 0);
    EXPECT_EQ(cR310::IsFallTriggerLive(2), 1);
    EXPECT_EQ(cR310::RespawnPointFor(4, 2), 2);
    SetProgressFlag(cR310::kBazaarBallFall);
    EXPECT_EQ(cR310::RespawnPointFor(4, 2), 7);
    SetProgressFlag(cR310::kBazaarKeyAppear);
    EXPECT_EQ(cR310::RespawnPointFor(4, 2), 9) << "the later row wins";
}

} // namespace
