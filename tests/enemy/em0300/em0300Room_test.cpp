// Room 0x320's airport fight on the real boss with the real player in the
// process: the fight task places the boss; for each of its three faces the
// player's answers take it through the links to a face down, the player
// rides the face to its grab bone (326) and the core held at one hit point
// breaks it (327, the ring snap and the destruction); the watcher stores
// the layouts the first two destructions saved; with no face left the
// boss starts its crush, whose answer (333) runs the finale to the defeat,
// which ends the fight and the chapter. The boss's parts run on one worker and on
// five: the frames come out the same.

#include "enemy/em0300/Em0300World.h"

#include "enemy/ObjWorkerPool.h"
#include "room/RoomScriptRig.h"
#include "room/TowerRegistry.h"
#include "camera/CameraObjectRequests.h"
#include "demodata/DemoEm0300.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm03/gm0370.h"
#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "obj/ObjFactoryTable.h"
#include "obj/PlayerCore.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/SlowMotionManager.h"
#include "obj/cObjList.h"
#include "player/PlayerFixture.h"
#include "player/pl0000.h"
#include "room/cR320.h"
#include "scene/BossCheckpoint.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using em0300test::cEm0300World;
using enemytest::cWorkerPool;
using enemytest::ePhase;

constexpr int kBossEntry = cR320::kBossEntry;
constexpr int kFirstLinkPrompt = 37;
using em0300test::PromptAsked;
constexpr int kRingEntry = 0;

struct Em0300Room : roomtest::RoomScriptTest {
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        BossCheckpoint::Word() = 0;
        gFirstDownScene = 0;
        cR320::ResetStatics();
        TimeScaleManager::Init();
        CameraObjectRequests::Reset();
        cInputGameHooks hooks{};
        hooks.playerExists = [] { return 1; };
        hooks.playerHitPoints = [] { return 100; };
        SetInputGameHooks(hooks);
        gActionPromptManager.Clear();
    }
    void TearDown() override
    {
        SetInputGameHooks(cInputGameHooks{});
        gActionPromptManager.Clear();
        PlayerCore().grounded = 0;
        PlayerCore().groundOwner = nullptr;
        Drop();
        BossCheckpoint::Word() = 0;
        gFirstDownScene = 0;
        SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
        TimeScaleManager::Init();
        CameraObjectRequests::Reset();
        RoomScriptTest::TearDown();
    }
    // The room, the placements and the world, in the order they went.
    void Drop()
    {
        DropRoom();
        registry.reset();
        if (world != nullptr) {
            HwLockGuard hold(ObjManager::Lock());
            for (cObjListBase::cNode* n : listed)
                static_cast<cObjList&>(ObjManager::List(kObjListMain)).Unlink(n);
        }
        listed.clear();
        gPlayer = nullptr;
        if (p != nullptr) {
            p->Release();
            p->Destroy(true);
            p = nullptr;
        }
        world.reset();
        packs.reset();
        boss = nullptr;
        ring = nullptr;
    }
    void List(cObj* o)
    {
        HwLockGuard hold(ObjManager::Lock());
        listed.push_back(ObjManager::List(kObjListMain).Insert(o, false));
    }

    // The boss with its parts, a ring, the real player, and the room's
    // placements of the boss (entry 50) and the ring, past the boss's
    // entry event.
    void Place()
    {
        packs = std::make_unique<player_test::cPlayerPacks>();
        world = std::make_unique<cEm0300World>();
        ASSERT_TRUE(world->packReady);
        ASSERT_TRUE(world->AddPack(packs->costume, "pl0000.dat"));
        ASSERT_TRUE(world->AddPack(packs->motions, "pl0010.dat"));
        ASSERT_TRUE(world->AddPack(demodata::Gm0370Pack(), "gm0370.dat"));
        const fixtures::Bytes& ringPack = *world->extraPacks.back();
        boss = world->Boss();
        ASSERT_NE(boss, nullptr);
        boss->serial = 0x0fff0300u;
        List(boss);
        InstallGimmickClassMakes();
        ring = dynamic_cast<gm0370*>(ObjFactoryCreate(ObjManager::Heap(), gm0370::kIdA));
        ASSERT_NE(ring, nullptr);
        ring->objId = gm0370::kIdA;
        ring->ownPack.Set(ringPack.data(), static_cast<std::uint32_t>(ringPack.size()));
        ring->buildContext = &ObjManager::BuildContext();
        ring->Position() = D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f);
        ASSERT_EQ(ring->Init(), 1);
        world->made.push_back(ring);
        ring->Activate();
        List(ring);

        p = cEm0300World::InProcessPlayer(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        ASSERT_NE(p, nullptr);

        registry = std::make_unique<roomtest::cTowerRegistry>(
            std::initializer_list<std::pair<std::uint32_t, int>>{{cR320::kEm0300, kBossEntry},
                                                                 {cR320::kGm0370, kRingEntry}},
            cR320::kRoom);
        ASSERT_TRUE(registry->started);
        roomtest::cTowerRegistry::Bind(cR320::kEm0300, kBossEntry, boss);
        roomtest::cTowerRegistry::Bind(cR320::kGm0370, kRingEntry, ring);
        LoadAreas(cR320::kRoom, {});
        SetFlags(cR320::SCE_FLAG_MISSION_START, cR320::kAirportBossFight - 1);
    }

    // One frame: the room's script, the boss's phases on this thread, its
    // segments' and then its faces' and striking parts' Update on the
    // pool's workers, the boss's PostUpdate, and the player taking its
    // queue as its Update starts. With a trace, the frame's line: the
    // room's fight flags, the boss's action, step, phase, hit points and
    // position, the player's action and position, each segment's bone 0
    // (to the millimetre), and each face's and striking part's action, step
    // and hit points.
    void Tick()
    {
        Frame();
        if (boss == nullptr || boss->IsRetired())
            return;
        std::vector<cObj*> segments, riders;
        for (int i = 0; i < em0300::kSegments; ++i)
            segments.push_back(boss->Segment(i));
        for (int i = 0; i < em0300::kFaces; ++i)
            riders.push_back(boss->Face(i));
        for (int i = 0; i < em0300::kSides; ++i)
            riders.push_back(boss->Side(i));
        boss->PreUpdate();
        boss->Update();
        pool->Run(segments, ePhase::Update);
        pool->Run(riders, ePhase::Update);
        boss->PostUpdate();
        ObjCommandQueue::Drain(*p, &pl0000::ApplyCommand, nullptr);
        if (trace == nullptr)
            return;
        char line[200];
        std::snprintf(line, sizeof line, "%d%d%d %d/%d p%d hp%d %.3f,%.3f,%.3f pl%d %.3f,%.3f,%.3f",
                      IsProgressFlagSet(cR320::kAirportBossFight), IsProgressFlagSet(cR320::SCE_FLAG_R32A_BOSS_END),
                      IsProgressFlagSet(cR320::SCE_FLAG_R32A_BOSS_END_EV), boss->action, boss->step, boss->phase,
                      boss->hp, static_cast<double>(boss->Position().x), static_cast<double>(boss->Position().y),
                      static_cast<double>(boss->Position().z), p->action, static_cast<double>(p->Position().x),
                      static_cast<double>(p->Position().y), static_cast<double>(p->Position().z));
        std::string text = line;
        for (cObj* o : segments) {
            auto* g = dynamic_cast<cGameObj*>(o);
            const cModelNode* bone = g != nullptr && !g->IsRetired() ? g->GetBone(0) : nullptr;
            char at[48] = " -";
            if (bone != nullptr)
                std::snprintf(at, sizeof at, " %.3f,%.3f,%.3f", static_cast<double>(bone->world._41),
                              static_cast<double>(bone->world._42), static_cast<double>(bone->world._43));
            text += at;
        }
        for (cObj* o : riders) {
            auto* g = dynamic_cast<cGameObj*>(o);
            char at[48] = " -";
            if (g != nullptr && !g->IsRetired())
                std::snprintf(at, sizeof at, " %d/%d/%d", g->action, g->step, g->hp);
            text += at;
        }
        trace->push_back(text);
    }
    // Frames until the test holds (at most n); whether it held.
    template <class F>
    bool Until(F done, int n)
    {
        for (int f = 0; f < n; ++f) {
            if (done())
                return true;
            Tick();
        }
        return done();
    }
    bool UntilAction(int action, int n)
    {
        return Until([&] { return boss->action == action; }, n);
    }
    D3DXVECTOR4 Near(float x, float y, float z) const
    {
        const D3DXVECTOR4 at = boss->Position();
        return D3DXVECTOR4(at.x + x, at.y + y, at.z + z, 1.0f);
    }
    void PutPlayer(const D3DXVECTOR4& at) { p->Position() = p->centre = at; }

    // The course of the fight (below), with the parts on the workers given.
    void Course(int count, std::vector<std::string>* lines);
    // One face's round of the course (0-2).
    void FaceCycle(const Hw::cDebugCapture& log, int round);

    cWorkerPool* pool = nullptr;
    std::vector<std::string>* trace = nullptr;
    std::unique_ptr<player_test::cPlayerPacks> packs;
    std::unique_ptr<cEm0300World> world;
    std::unique_ptr<roomtest::cTowerRegistry> registry;
    std::vector<cObjListBase::cNode*> listed;
    em0300* boss = nullptr;
    gm0370* ring = nullptr;
    pl0000* p = nullptr;
};

void Em0300Room::FaceCycle(const Hw::cDebugCapture& log, int round)
{
    // The face crush with the player on the bound ring offers the first
    // link (prompt 37); its answer (329) and the two links, the second's
    // result 1 downs the front face (32).
    PutPlayer(Near(0.0f, 5.0f, 60.0f));
    boss->SetAction(cObj::kModeNormal, em0300::kActFaceCrush, 0, 0);
    boss->ring.Set(ring);
    PlayerCore().grounded = 1;
    PlayerCore().groundOwner = &ring->colOwner;
    bool offered = false;
    for (int f = 0; f < 60 && !offered && boss->action == em0300::kActFaceCrush; ++f) {
        gActionPromptManager.Clear();
        Tick();
        offered = PromptAsked(kFirstLinkPrompt);
    }
    gActionPromptManager.Clear();
    PlayerCore().grounded = 0;
    PlayerCore().groundOwner = nullptr;
    ASSERT_TRUE(offered) << "no prompt in the crush (action " << boss->action << ")";
    p->EnterAction329(boss);
    ASSERT_EQ(boss->action, em0300::kActLinkA);
    ASSERT_TRUE(Until([&] { return boss->step == 3; }, 400));
    // The player takes the result as its frame ends; the boss reads it at
    // the next.
    ObjCommandQueue::Push(p, kPlayerLinkSignal, 2);
    Tick();
    Tick();
    EXPECT_GE(boss->step, 6) << "result 2: the second link's steps";
    p->EnterAction330(boss);
    ASSERT_EQ(boss->action, em0300::kActLinkB);
    ASSERT_TRUE(Until([&] { return boss->step == 3; }, 400));
    ObjCommandQueue::Push(p, kPlayerLinkSignal, 1);
    ASSERT_TRUE(UntilAction(em0300::kActFaceDown, 400));
    em0302* face = boss->FrontFace();
    ASSERT_NE(face, nullptr);
    const int downedFace = boss->faceIndex;
    EXPECT_EQ(face->hp, 0);
    Tick();

    // The ride: the player on the downed face opens it (28), its open
    // motion's end starts the ride (29); at the grab bone the player takes
    // its ride on the node (326) and the face flips (34) to the core (30).
    p->groundObject = face;
    ASSERT_TRUE(UntilAction(em0300::kActFaceOpen, 60));
    ASSERT_TRUE(UntilAction(em0300::kActFaceRide, 2000));
    for (int f = 0; f < 20; ++f)
        Tick();
    EXPECT_EQ(boss->action, em0300::kActFaceRide) << "on the face away from the grab bone";
    const cModelNode* grab = boss->GetBone(1);
    ASSERT_NE(grab, nullptr);
    PutPlayer(D3DXVECTOR4(grab->world._41, grab->world._42, grab->world._43, 1.0f));
    Tick();
    EXPECT_EQ(boss->action, em0300::kActFaceFlip);
    EXPECT_TRUE(p->IsAction(0, 326));
    EXPECT_EQ(p->LinkedObject(), boss);
    p->groundObject = nullptr;
    ASSERT_TRUE(UntilAction(em0300::kActCoreExposed, 2000));

    // The core break: the core held at one hit point for 30 frames starts
    // the player's finishing move (327), which snaps the boss to its ring
    // and starts the destruction (35); its end saves the layout, which the
    // room's watcher stores with restart point 15.
    PutPlayer(Near(0.0f, 5.0f, 40.0f));
    em0301* core = boss->Segment(boss->coreIndex);
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(Until(
        [&] {
            if (boss->action == em0300::kActCoreExposed)
                core->hp = 1;
            return boss->action == em0300::kActFaceDestroyed;
        },
        200));
    EXPECT_TRUE(p->IsAction(0, 327));
    ASSERT_TRUE(Until([&] { return boss->action != em0300::kActFaceDestroyed; }, 4000));
    EXPECT_EQ(boss->phase, round + 1);
    EXPECT_TRUE(log.Contains("[em0300] core broken: face " + std::to_string(downedFace)));
    if (round == 2) {
        EXPECT_EQ(boss->action, em0300::kActCrush) << "no face left: the crush";
        return;
    }
    // The first destruction saves the layout naming the face destroyed
    // (1-3), the second the face left (4-6).
    const std::uint32_t layout = BossCheckpoint::Word();
    EXPECT_GE(layout, round == 0 ? 1u : 4u) << round;
    EXPECT_LE(layout, round == 0 ? 3u : 6u) << round;
    Tick();
    EXPECT_EQ(cR320::ResumeWord(1), static_cast<std::int32_t>(layout));
    EXPECT_EQ(IsProgressFlagSet(cR320::kCheckpointReached), 1);
    EXPECT_TRUE(log.Contains("[cR320] boss checkpoint " + std::to_string(layout) + " stored"));
    // The body turns its next face to the player.
    ASSERT_TRUE(Until([&] { return boss->action != em0300::kActSpinToFace; }, 2000));
}

void Em0300Room::Course(int count, std::vector<std::string>* lines)
{
    cWorkerPool workers(count);
    pool = &workers;
    trace = lines;
    ASSERT_NO_FATAL_FAILURE(Place());
    Hw::cDebugCapture log;
    const fixtures::Bytes points = fixtures::BuildRestartPoints({{15, cR320::kRoom}});
    ASSERT_EQ(RestartPoints::Attach(cR320::kRoom, points.data(), points.size()), 1);
    ASSERT_NE(MakeRoom(cR320::kRoom, "cR320"), nullptr);
    room->BeginLoad();
    room->Start();

    // The fight task: the boss placed at the airport.
    ASSERT_TRUE(Until([] { return IsProgressFlagSet(cR320::kAirportBossFight) != 0; }, 10));
    Tick();
    EXPECT_TRUE(log.Contains("[cR320] event bit block word 47"));
    EXPECT_NEAR(boss->Position().x, -3480.0f, 1e-3f);
    EXPECT_NEAR(boss->Position().z, -109.0f, 1e-3f);
    ring->Position() = Near(0.0f, 5.0f, 60.0f);
    PutPlayer(Near(0.0f, 5.0f, 60.0f));

    // The three faces in turn: each downed, ridden and broken.
    for (int round = 0; round < 3; ++round)
        ASSERT_NO_FATAL_FAILURE(FaceCycle(log, round)) << "face " << round;

    // The finale: the crush answered (333) starts 40, which ends with the
    // boss beaten in its idle; the room ends the fight and the chapter.
    ASSERT_EQ(boss->action, em0300::kActCrush);
    Tick();
    p->EnterAction333(boss);
    EXPECT_TRUE(p->IsAction(0, 333));
    ASSERT_EQ(boss->action, em0300::kActFinale);
    ASSERT_TRUE(Until([&] { return boss->action != em0300::kActFinale; }, 4000));
    EXPECT_EQ(boss->action, em0300::kActIdle);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_EQ(boss->IsDefeated(), 1);
    ASSERT_TRUE(Until([] { return IsProgressFlagSet(cR320::SCE_FLAG_R32A_BOSS_END) != 0; }, 10));
    ASSERT_TRUE(Until([&] { return log.Contains("[cR320] airport: chapter end requested"); }, 20));

    for (int a : {em0300::kActFaceCrush, em0300::kActLinkA, em0300::kActLinkB, em0300::kActFaceDown,
                  em0300::kActFaceOpen, em0300::kActFaceRide, em0300::kActFaceFlip, em0300::kActCoreExposed,
                  em0300::kActFaceDestroyed, em0300::kActCrush, em0300::kActFinale}) {
        const std::string text = "[em0300] #" + std::to_string(static_cast<int>(boss->serial)) + " action " +
                                 std::to_string(a) + "\n";
        EXPECT_TRUE(log.Contains(text)) << text;
    }
    for (int a : {326, 327, 333}) {
        EXPECT_TRUE(std::any_of(lines->begin(), lines->end(),
                                [a](const std::string& l) { return l.find(" pl" + std::to_string(a) + " ") != std::string::npos; }))
            << "the player's " << a << " in the trace";
    }
    RestartPoints::Reset();
    trace = nullptr;
    pool = nullptr;
}

// The fight on one worker, then (the room's world made again) with the
// parts on five: one trace.
TEST_F(Em0300Room, TheRoomsScriptTakesTheBossThroughAFaceDownTheRideTheCoreBreakAndTheFinale)
{
    std::vector<std::string> one, five;
    ASSERT_NO_FATAL_FAILURE(Course(1, &one));
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(Course(5, &five));
    ASSERT_GT(one.size(), 100u);
    ASSERT_EQ(five.size(), one.size());
    for (std::size_t f = 0; f < one.size(); ++f)
        ASSERT_EQ(five[f], one[f]) << "frame " << f;
}

} // namespace
