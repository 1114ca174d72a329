// em0300's face down, ride, flip and destruction, the crush and its answer,
// the finale and the death, the catch of a fallen player and the linked
// moves' entries, on the demo packs with a stand-in player: what the body
// asks of the player is read back from the player's command queue.

#include "enemy/em0300/Em0300World.h"

#include "enemy/em0300Names.h"

#include "demodata/DemoEm0300.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm03/gm0370.h"
#include "hit/cColliderSet.h"
#include "hit/cObjHit.h"
#include "obj/ObjFactoryTable.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "camera/cCamera.h"
#include "obj/PropCommands.h"
#include "obj/PlayerCore.h"
#include "hw/thread/HwThreadSlot.h"
#include "scene/BossCheckpoint.h"
#include "scene/cButtonMash.h"

#include <string>
#include "state/StateFlags.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace {

using em0300test::cEm0300World;

// The boss requests queued for the player (the queue drained).
std::vector<std::int32_t> TakeRequests(cGameObj& player)
{
    std::vector<std::int32_t> out;
    ObjCommandQueue::Drain(
        player,
        [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
            if (c.command == kPlayerBossRequest)
                static_cast<std::vector<std::int32_t>*>(context)->push_back(c.value);
        },
        &out);
    return out;
}

// Drains the player's queue: the slow-world frames asked.
std::vector<std::int32_t> TakeSlowWorlds(cGameObj& player)
{
    std::vector<std::int32_t> out;
    ObjCommandQueue::Drain(
        player,
        [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
            if (c.command == kPlayerSlowWorld)
                static_cast<std::vector<std::int32_t>*>(context)->push_back(c.value);
        },
        &out);
    return out;
}

int CountKind(const std::vector<std::int32_t>& requests, int kind)
{
    int n = 0;
    for (std::int32_t v : requests)
        n += PlayerBossRequest::KindOf(v) == kind ? 1 : 0;
    return n;
}

// One world, its boss and its stand-in player (a test's table makes one a
// case).
struct cScene {
    cEm0300World world;
    em0300* boss = nullptr;
    explicit cScene(int variant = 0)
    {
        if (!world.packReady)
            return;
        boss = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), variant);
        world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
    }
    ~cScene()
    {
        gFirstDownScene = 0;
        BossCheckpoint::Word() = 0;
    }
};

class Em0300Down : public ::testing::Test {
protected:
    void SetUp() override
    {
        gFirstDownScene = 0;
        BossCheckpoint::Word() = 0;
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        ASSERT_NE(player, nullptr);
        cEm0300World::Frame(*boss);
    }
    void TearDown() override
    {
        gFirstDownScene = 0;
        BossCheckpoint::Word() = 0;
    }
    // Frames until the condition holds (true) or the cap.
    bool RunUntil(const std::function<bool()>& done, int cap = 2000)
    {
        for (int f = 0; f < cap; ++f) {
            if (done())
                return true;
            cEm0300World::Frame(*boss);
        }
        return done();
    }
    void Start(int action, int step = 0, int parameter = 0)
    {
        boss->SetAction(cObj::kModeNormal, action, step, parameter);
    }
    cEm0300World world;
    em0300* boss = nullptr;
    cGameObj* player = nullptr;
};

TEST_F(Em0300Down, ARideWithoutThePlayerOnTheFaceFlipsOnItsFirstFrame)
{
    boss->faceIndex = 1;
    boss->SetFaceLayout(1);
    Start(em0300::kActFaceRide);
    cEm0300World::Frame(*boss);
    EXPECT_EQ(boss->action, em0300::kActFaceFlip);
    EXPECT_EQ(boss->parameter, 1) << "the flip's parameter is the face";

    // On the face and away from the grab bone the ride goes on.
    Start(em0300::kActFaceRide);
    player->groundObject = boss->FrontFace();
    player->centre = player->Position() = D3DXVECTOR4(0.0f, 0.0f, 300.0f, 1.0f);
    for (int f = 0; f < 10; ++f)
        cEm0300World::Frame(*boss);
    EXPECT_EQ(boss->action, em0300::kActFaceRide);
    EXPECT_EQ(boss->faceLinked, 1);
}

TEST_F(Em0300Down, TheCrawlerGoesOutAtTheFirstBoneWhoseCylinderHoldsThePlayer)
{
    em0302* face = boss->FrontFace();
    ASSERT_NE(face, nullptr);
    const cModelNode* b8 = face->GetBone(8);
    const cModelNode* b9 = face->GetBone(9);
    ASSERT_NE(b8, nullptr);
    ASSERT_NE(b9, nullptr);
    const auto at = [](const cModelNode* b, float x, float y, float z) {
        D3DXVECTOR3 local(x, y, z), w;
        D3DXVec3TransformCoord(&w, &local, &b->world);
        return D3DXVECTOR4(w.x, w.y, w.z, 1.0f);
    };
    struct cCase {
        const cModelNode* bone;
        float x, y, z;
        int expected;
    };
    const cCase cases[] = {
        {b8, 0.0f, 0.0f, 5.0f, 8},     {b8, 10.0f, 0.0f, 0.0f, 8},  {b8, 6.0f, 8.0f, 10.0f, 8},
        {b9, 0.0f, 0.0f, 5.0f, 9},     {b8, 0.0f, 0.0f, -0.5f, 45}, {b8, 0.0f, 0.0f, 10.5f, 45},
        {b8, 10.1f, 0.0f, 5.0f, 45},   {b8, 0.0f, -12.0f, 5.0f, 45},
    };
    for (const cCase& c : cases) {
        player->centre = at(c.bone, c.x, c.y, c.z);
        const int before = ObjManager::CountById(em0300::kEm0308, 1);
        EXPECT_EQ(boss->SpawnFaceCrawler(), c.expected) << c.x << " " << c.y << " " << c.z;
        EXPECT_LE(ObjManager::CountById(em0300::kEm0308, 1) - before, c.expected == 45 ? 0 : 1);
    }
}

// Two destructions in turn: the first saves the face destroyed (1-3), the
// second the face left (4-6); the third leaves the crush (or, lying, the
// death).
TEST(Em0300Destroyed, TheSavedLayoutNamesTheFaceDestroyedThenTheFaceLeft)
{
    struct cCase {
        int first, second, layout1, layout2;
    };
    const cCase cases[] = {{0, 1, 1, 6}, {1, 2, 2, 4}, {2, 0, 3, 5}};
    for (const cCase& c : cases) {
        cScene scene;
        em0300* e = scene.boss;
        ASSERT_NE(e, nullptr);
        int expected[2] = {c.layout1, c.layout2};
        int faces[2] = {c.first, c.second};
        for (int k = 0; k < 2; ++k) {
            e->faceIndex = e->chosenFace = faces[k];
            e->SetFaceLayout(faces[k]);
            e->SetAction(cObj::kModeNormal, em0300::kActFaceDestroyed, 0, 0);
            for (int f = 0; f < 200 && e->action == em0300::kActFaceDestroyed; ++f)
                cEm0300World::Frame(*e);
            EXPECT_EQ(e->action, em0300::kActSpinToFace) << c.first << " " << k;
            EXPECT_EQ(e->phase, k + 1);
            EXPECT_EQ(BossCheckpoint::Word(), static_cast<std::uint32_t>(expected[k])) << c.first << " " << k;
        }
        const int last = 3 - c.first - c.second;
        e->faceIndex = e->chosenFace = last;
        e->SetFaceLayout(last);
        e->SetAction(cObj::kModeNormal, em0300::kActFaceDestroyed, 0, 0);
        for (int f = 0; f < 200 && e->action == em0300::kActFaceDestroyed; ++f)
            cEm0300World::Frame(*e);
        EXPECT_EQ(e->action, em0300::kActCrush) << "no face left";
        EXPECT_EQ(e->FacesInPlay(), 0);
    }
}

// A face at 0 goes down; with the scene word 0 the first down never plays
// its scene, with it set it plays once and clears the word.
TEST(Em0300FirstDown, TheFirstDownSceneOnlyPlaysWhenTheWordIsSet)
{
    for (const int word : {0, 1}) {
        gFirstDownScene = word;
        cScene scene;
        em0300* e = scene.boss;
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, em0300::kActFaceDown, 0, 0);
        bool played = false;
        for (int f = 0; f < 200 && !(e->action == em0300::kActFaceDown && e->step >= 3); ++f) {
            cEm0300World::Frame(*e);
            played = played || e->action == em0300::kActFirstDownScene;
        }
        EXPECT_EQ(played, word != 0) << word;
        EXPECT_EQ(e->action, em0300::kActFaceDown) << word;
        EXPECT_EQ(e->step, 3) << word;
        EXPECT_EQ(gFirstDownScene, 0);
        EXPECT_GT(e->stunTimer, 0.0f) << "the stun holds while the face is down";
    }
}

TEST_F(Em0300Down, AFaceLeftDownRecoversAQuarterAfterSixHundredFramesAndTheBodyGoesBack)
{
    em0302* face = boss->FrontFace();
    ASSERT_NE(face, nullptr);
    ObjCommandQueue::Push(face, Em0300Commands::kSetHp, 0);
    Start(em0300::kActFaceDown, 2, 0);
    cEm0300World::Frame(*boss);
    ASSERT_EQ(boss->step, 3);
    for (int f = 0; f < 590; ++f)
        cEm0300World::Frame(*boss);
    EXPECT_EQ(boss->step, 3) << "still down before frame 600";
    ASSERT_TRUE(RunUntil([&] { return boss->action != em0300::kActFaceDown; }, 200));
    EXPECT_EQ(boss->action, em0300::kActIdle);
    EXPECT_EQ(face->hp, em0302::kHp / 4);
}

// The first 45 frames of a face down the game camera looks at the face
// (angle 50 degrees, its bone 50), asked one frame at a time.
TEST_F(Em0300Down, TheCameraLooksAtTheDownedFaceForFortyFiveFrames)
{
    CameraObjectRequests::Reset();
    em0302* face = boss->Face(boss->faceIndex);
    ASSERT_NE(face, nullptr);
    Start(em0300::kActFaceDown);
    int asked = 0, last = -1;
    for (int f = 0; f < 120; ++f) {
        cEm0300World::Frame(*boss);
        cGameObj* object = nullptr;
        float angle = 0.0f;
        int bone = 0;
        if (CameraObjectRequests::TakeLookAt(&object, &angle, &bone)) {
            ++asked;
            last = f;
            EXPECT_EQ(object, face);
            EXPECT_FLOAT_EQ(angle, 0.8726646f);
            EXPECT_EQ(bone, 50);
        }
    }
    EXPECT_GT(asked, 0);
    EXPECT_LE(asked, 45);
    EXPECT_LT(last, 45) << "none after the timer";
    EXPECT_EQ(asked, last + 1) << "every frame until it stops";
}

TEST_F(Em0300Down, TheCoreAtOneHitPointForThirtyFramesStartsTheFinishingMove)
{
    em0301* core = boss->Segment(boss->coreIndex);
    ASSERT_NE(core, nullptr);
    boss->coreExposed = 1;
    boss->Activate();
    core->hp = 2;
    EXPECT_EQ(boss->CheckCoreBroken(), 0);
    EXPECT_FLOAT_EQ(boss->coreBreakTime, 0.0f);
    core->hp = 1;
    int frames = 0;
    while (boss->CheckCoreBroken() == 0 && frames < 100)
        ++frames;
    EXPECT_EQ(frames, 30) << "the 31st frame at 1 hit point";
    EXPECT_NE(GameFlags::Word(6).load() & 0x4000000u, 0u);
    EXPECT_FLOAT_EQ(player->hitStopLength, 30.0f);
    boss->coreExposed = 0;
    EXPECT_EQ(boss->CheckCoreBroken(), 0) << "no exposed core, no check";
}

// The crush's counter prompt answered before its flag 4 leads to the
// finale and never to the crush's end; unanswered, flag 4 crushes the
// player (its request queued) and starts 27.
TEST_F(Em0300Down, AnAnswerBeforeFlagFourNeverReachesTheCrushEnd)
{
    for (const bool answer : {false, true}) {
        TakeRequests(*player);
        Start(em0300::kActCrush);
        bool reached27 = false;
        for (int f = 0; f < 120; ++f) {
            if (answer && f == 15)
                boss->EnterPairedAction(em0300::kActFinale, 0);
            cEm0300World::Frame(*boss);
            reached27 = reached27 || boss->action == em0300::kActCrushEnd;
        }
        EXPECT_EQ(reached27, !answer) << answer;
        EXPECT_EQ(CountKind(TakeRequests(*player), PlayerBossRequest::kCrushedDeath), answer ? 0 : 1) << answer;
    }
}

TEST_F(Em0300Down, TheSlowWorldLengthsByDifficulty)
{
    for (int d = 0; d <= 4; ++d) {
        gGameProgress.difficulty = d;
        const bool hard = d == 3 || d == 4;
        EXPECT_EQ(SlowWorldFrames(false), hard ? 40 : 80) << d;
        EXPECT_EQ(SlowWorldFrames(true), hard ? 80 : 40) << d;
    }
    // The catch asks for its slow world on its part's flag 6.
    for (const int d : {1, 3}) {
        gGameProgress.difficulty = d;
        TakeRequests(*player);
        Start(em0300::kActCatch);
        std::vector<std::int32_t> slows;
        for (int f = 0; f < 40; ++f) {
            cEm0300World::Frame(*boss);
            for (std::int32_t v : TakeSlowWorlds(*player))
                slows.push_back(v);
        }
        ASSERT_FALSE(slows.empty()) << d;
        EXPECT_EQ(slows.front(), d == 3 ? 80 : 40) << d;
    }
}

// The fall below y -50 starts the catch (the player's entry queued, not
// called); on difficulty 0 the catch starts by itself as the prompt
// closes, on others it waits; the player's answer (39 at step 2) ends in
// the idle.
TEST_F(Em0300Down, AFallenPlayerIsCaughtAndDifficultyZeroCatchesWithoutInput)
{
    for (const int d : {0, 2}) {
        gGameProgress.difficulty = d;
        Start(em0300::kActIdle);
        cEm0300World::Frame(*boss);
        TakeRequests(*player);
        player->centre.y = -60.0f;
        EXPECT_EQ(boss->CheckPlayerFall(), 1) << d;
        EXPECT_EQ(boss->action, em0300::kActCatch);
        std::vector<std::int32_t> requests = TakeRequests(*player);
        ASSERT_EQ(CountKind(requests, PlayerBossRequest::kFall), 1);
        EXPECT_EQ(PlayerBossRequest::LowOf(requests.front()), boss->serial);
        player->centre.y = 0.0f;
        int catches = 0;
        for (int f = 0; f < 40; ++f) {
            cEm0300World::Frame(*boss);
            catches += CountKind(TakeRequests(*player), PlayerBossRequest::kCatch);
        }
        EXPECT_EQ(catches, d == 0 ? 1 : 0) << d;
        boss->EnterPairedAction(em0300::kActCatch, 2);
        EXPECT_EQ(boss->step, 2);
        ASSERT_TRUE(RunUntil([&] { return boss->action != em0300::kActCatch; }, 200)) << d;
        EXPECT_EQ(boss->action, em0300::kActIdle);
    }
}

// The fall catch only for a living player below y -50 with a living boss
// and neither game-state flag 0 nor 1 raised.
TEST_F(Em0300Down, TheFallCatchOnlyForALivingPlayerBelowFiftyOutsideEvents)
{
    struct cCase {
        float y;
        int playerHp, bossHp;
        std::uint32_t stateWord;
        int caught;
    };
    const cCase cases[] = {
        {-60.0f, 100, 1, 0u, 1},          {-50.0f, 100, 1, 0u, 1}, {-49.0f, 100, 1, 0u, 0},
        {-60.0f, 0, 1, 0u, 0},            {-60.0f, 100, 0, 0u, 0}, {-60.0f, 100, 1, 0x80000000u, 0},
        {-60.0f, 100, 1, 0x40000000u, 0}, {-60.0f, 100, 1, 0x20000000u, 1},
    };
    for (const cCase& c : cases) {
        Start(em0300::kActIdle);
        SetStateFlagWord(0, c.stateWord);
        player->centre.y = c.y;
        player->hp = c.playerHp;
        boss->hp = c.bossHp;
        EXPECT_EQ(boss->CheckPlayerFall(), c.caught) << c.y << " " << c.playerHp << " " << c.bossHp << " " << c.stateWord;
        EXPECT_EQ(boss->action == em0300::kActCatch, c.caught == 1);
        SetStateFlagWord(0, 0u);
        boss->hp = 1;
    }
}

TEST_F(Em0300Down, ThePlayersLinkedMovesReachTheirEntries)
{
    struct cCase {
        int action, step, expectedAction, expectedStep;
    };
    const cCase cases[] = {
        {37, 0, em0300::kActLinkA, 1},   {38, 0, em0300::kActLinkB, 1}, {39, 2, em0300::kActCatch, 3},
        {40, 0, em0300::kActFinale, 1},  {35, 0, em0300::kActFaceDestroyed, 1},
    };
    for (const cCase& c : cases) {
        Start(em0300::kActIdle);
        boss->EnterPairedAction(c.action, c.step);
        cEm0300World::Frame(*boss);
        EXPECT_EQ(boss->action, c.expectedAction) << c.action;
        EXPECT_EQ(boss->step, c.expectedStep) << c.action;
    }
    // The player's 328 reaches SnapToRing through the partner's action 35.
    Start(em0300::kActIdle);
    boss->StartAction35();
    EXPECT_EQ(boss->action, em0300::kActFaceDestroyed);
}

// Link B waits in step 3 for the result 1; link A goes to step 4 on 1 and
// to step 6 on 2. Without a player's result both wait.
TEST_F(Em0300Down, TheLinksWaitInStepThreeForTheirResult)
{
    for (const int action : {em0300::kActLinkA, em0300::kActLinkB}) {
        Start(action);
        ASSERT_TRUE(RunUntil([&] { return boss->step == 3; }, 200)) << action;
        for (int f = 0; f < 60; ++f)
            cEm0300World::Frame(*boss);
        EXPECT_EQ(boss->action, action);
        EXPECT_EQ(boss->step, 3) << "no result: waits";
    }
}

// The finale runs to the idle with 0 hit points and defeated; each plate
// breaks once; lying, it ends in the death and the body retires.
TEST_F(Em0300Down, TheFinaleEndsDefeatedAndEachPlateBreaksOnce)
{
    boss->EnterPairedAction(em0300::kActFinale, 0);
    ASSERT_TRUE(RunUntil([&] { return boss->action != em0300::kActFinale; }, 3000));
    EXPECT_EQ(boss->action, em0300::kActIdle);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_EQ(boss->IsDefeated(), 1);
    EXPECT_EQ(boss->plateBreaks, 12);
    EXPECT_EQ(boss->platesBroken, 0x1ffeu);
    EXPECT_EQ(boss->finaleStage, 2);
    boss->BreakPlates();
    EXPECT_EQ(boss->plateBreaks, 12) << "a plate breaks once";
    EXPECT_EQ(boss->Face(0), nullptr) << "the defeat look took the faces";
}

// A plate already hidden when its frame comes breaks without its effect.
TEST_F(Em0300Down, AHiddenPlateBreaksWithoutItsEffect)
{
    boss->EnterPairedAction(em0300::kActFinale, 0);
    ASSERT_TRUE(RunUntil([&] { return boss->step == 5; }, 3000));
    ASSERT_NE(boss->GetMesh(3), nullptr);
    boss->HideMesh(3);
    ASSERT_TRUE(RunUntil([&] { return boss->action != em0300::kActFinale; }, 3000));
    EXPECT_EQ(boss->plateBreaks, 11);
    EXPECT_EQ(boss->platesBroken, 0x1ffeu & ~(1u << 3));
}

// The finale's struggle: 0x400's flag 4 starts one button-mash slot (gauge
// word 13) however long it holds; step 7 resets the player's gauge once,
// steps it every frame on the player's worker and weights the 402 layer.
TEST_F(Em0300Down, TheFinalesButtonMashStartsOnceAndStepsThePlayersGauge)
{
    cButtonMash::Reset();
    boss->EnterPairedAction(em0300::kActFinale, 0);
    int modes = 0, steps = 0, stepFrames = 0, slotsSeen = 0;
    std::int32_t slot = -1;
    bool layered = false;
    std::pair<int*, int*> counts(&modes, &steps);
    for (int f = 0; f < 3000 && boss->action == em0300::kActFinale; ++f) {
        cEm0300World::Frame(*boss);
        if (boss->step == 7) {
            ++stepFrames;
            layered = layered || boss->finaleLayer != nullptr;
        }
        if (boss->step >= 5 && boss->step <= 7 && boss->onceFlag >= 0 && boss->onceFlag != slot) {
            slot = boss->onceFlag;
            ++slotsSeen;
        }
        ObjCommandQueue::Drain(
            *player,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
                auto* n = static_cast<std::pair<int*, int*>*>(context);
                if (c.command == kPlayerMashMode)
                    ++*n->first;
                else if (c.command == kPlayerMashStep && c.value == 64)
                    ++*n->second;
            },
            &counts);
    }
    EXPECT_EQ(boss->action, em0300::kActIdle);
    ASSERT_EQ(slotsSeen, 1) << "one slot for the whole flag";
    ASSERT_GE(slot, 0);
    EXPECT_EQ(cButtonMash::Slot(slot).gaugeMax, 13);
    int active = 0;
    for (int i = 0; i < cButtonMash::kSlots; ++i)
        active += cButtonMash::Slot(i).active != 0 ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_EQ(modes, 1);
    EXPECT_GT(stepFrames, 0);
    EXPECT_EQ(steps, stepFrames) << "one gauge step a frame of step 7";
    EXPECT_TRUE(layered);
    EXPECT_EQ(boss->finaleLayer, nullptr) << "the layer is dropped with its motion";
    cButtonMash::Reset();
}

TEST(Em0300Lying, TheLyingFinaleEndsInTheDeathAndTheBodyRetires)
{
    cScene scene(1);
    em0300* e = scene.boss;
    ASSERT_NE(e, nullptr);
    e->EnterPairedAction(em0300::kActFinale, 0);
    for (int f = 0; f < 3000 && e->action == em0300::kActFinale; ++f)
        cEm0300World::Frame(*e);
    EXPECT_EQ(e->action, em0300::kActDeath);
    for (int f = 0; f < 130 && !e->IsRetired(); ++f)
        cEm0300World::Frame(*e);
    EXPECT_TRUE(e->IsRetired());
    EXPECT_EQ(e->IsDefeated(), 1);
}

// A ring made from the demo ring pack, as the object manager would bind it
// (the world's object manager loads no packs): the world deletes it.
gm0370* MakeRing(cEm0300World& world, const fixtures::Bytes& pack, const D3DXVECTOR4& at)
{
    InstallGimmickClassMakes();
    auto* ring = dynamic_cast<gm0370*>(ObjFactoryCreate(ObjManager::Heap(), gm0370::kIdA));
    if (ring == nullptr)
        return nullptr;
    ring->objId = gm0370::kIdA;
    ring->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
    ring->buildContext = &ObjManager::BuildContext();
    ring->Position() = at;
    if (ring->Init() == 0) {
        ring->Destroy(true);
        return nullptr;
    }
    world.made.push_back(ring);
    return ring;
}

// A bound ring that has sunk (its lowered word) gives the body nothing to
// attack from.
TEST_F(Em0300Down, NoAttackFromASunkRing)
{
    ASSERT_TRUE(world.AddPack(demodata::Gm0370Pack(), "gm0370.dat"));
    gm0370* ring = MakeRing(world, *world.extraPacks.back(), player->Position());
    ASSERT_NE(ring, nullptr);
    boss->ring.Set(ring);
    boss->startDelay = 0.0f;
    boss->ringSlamTimer = 1800.0f;
    for (const std::int32_t sunk : {0, 1}) {
        ring->sinking = sunk;
        int started = 0;
        for (int i = 0; i < 40; ++i) {
            Start(em0300::kActIdle, 1);
            started += boss->ChooseAttack();
        }
        EXPECT_EQ(started > 0, sunk == 0) << sunk;
    }
}

// The stun marker stands at (0, 4, 2) of the front face's bone 50, twice
// its size, while the stun lasts.
TEST_F(Em0300Down, TheStunMarkerStandsBeforeTheFrontFaceTwiceItsSize)
{
    em0302* face = boss->FrontFace();
    ASSERT_NE(face, nullptr);
    boss->stunTimer = 5.0f;
    boss->UpdateStunMarker();
    cObj* marker = boss->stunMarker.Get();
    ASSERT_NE(marker, nullptr);
    const cModelNode* bone = face->GetBone(em0302::kShotBone);
    ASSERT_NE(bone, nullptr);
    D3DXVECTOR3 local(0.0f, 4.0f, 2.0f), at;
    D3DXVec3TransformCoord(&at, &local, &bone->world);
    EXPECT_NEAR(marker->Position().x, at.x, 1e-4f);
    EXPECT_NEAR(marker->Position().y, at.y, 1e-4f);
    EXPECT_NEAR(marker->Position().z, at.z, 1e-4f);
    EXPECT_FLOAT_EQ(marker->Scale().x, 2.0f);
    boss->stunTimer = 0.0f;
    boss->UpdateStunMarker();
    EXPECT_EQ(boss->stunMarker.Get(), nullptr);
}

// The exposed core's body shows the face in the body push, from either
// of its motions.
TEST_F(Em0300Down, TheExposedCoresFaceTakesPartInTheBodyPush)
{
    em0302* face = boss->FrontFace();
    ASSERT_NE(face, nullptr);
    for (const int step : {0, 2}) {
        face->flags.fetch_and(~cObj::kFlagBodyPush);
        Start(em0300::kActCoreExposed, step);
        boss->Update();
        cEm0300World::StepParts(*boss);
        EXPECT_NE(face->flags.load() & cObj::kFlagBodyPush, 0u) << step;
    }
}

// The rings of the linked moves: their own rings play their steps'
// motions and the bound ring 4 every frame; the catch's answer and the
// reset settle the bound ring (1); the finale sets it to the body's pose
// with its motion 2.
TEST_F(Em0300Down, TheLinkedMovesPlayTheirRingsMotions)
{
    ASSERT_TRUE(world.AddPack(demodata::Gm0370Pack(), "gm0370.dat"));
    const fixtures::Bytes& pack = *world.extraPacks.back();
    gm0370* bound = MakeRing(world, pack, player->Position());
    gm0370* ownA = MakeRing(world, pack, boss->Position());
    gm0370* ownB = MakeRing(world, pack, boss->Position());
    ASSERT_NE(bound, nullptr);
    ASSERT_NE(ownA, nullptr);
    ASSERT_NE(ownB, nullptr);
    const auto motionOf = [](gm0370* r) {
        cEm0300World::Step(*r);
        return static_cast<int>(r->motionNumber);
    };
    struct cCase {
        int action, step;
        int ringA, ringB, bound;
    };
    const cCase cases[] = {
        {em0300::kActLinkA, 0, 9, 0, 4}, {em0300::kActLinkA, 2, 10, 0, 4}, {em0300::kActLinkA, 6, 11, 16, 4},
        {em0300::kActLinkB, 2, 0, 14, 4}, {em0300::kActCatch, 2, 0, 0, 1},  {em0300::kActResetPose, 0, 0, 0, 1},
        {em0300::kActFinale, 0, 0, 0, 2},
    };
    for (const cCase& c : cases) {
        for (gm0370* r : {bound, ownA, ownB})
            r->PlayMotion(0);
        bound->Position() = player->Position();
        boss->ring.Set(bound);
        boss->ringA.Set(ownA);
        boss->ringB.Set(ownB);
        Start(c.action, c.step);
        boss->Update();
        EXPECT_EQ(motionOf(ownA), c.ringA) << c.action << " " << c.step;
        EXPECT_EQ(motionOf(ownB), c.ringB) << c.action << " " << c.step;
        EXPECT_EQ(motionOf(bound), c.bound) << c.action << " " << c.step;
    }
    EXPECT_FLOAT_EQ(bound->Position().z, boss->Position().z) << "the finale poses the ring";
    boss->ringA.Clear();
    boss->ringB.Clear();
}

// The scripted actions hold the body's hit stop at 2 each frame: no face
// takes a hit while a face is down, flips, breaks or a linked move runs.
TEST_F(Em0300Down, TheScriptedActionsHoldTheHitStop)
{
    for (const int action : {em0300::kActFaceDown, em0300::kActFirstDownScene, em0300::kActFaceFlip,
                             em0300::kActFaceDestroyed, em0300::kActResetPose, em0300::kActLinkA,
                             em0300::kActLinkB, em0300::kActCatch, em0300::kActFinale}) {
        boss->noDamageTimer = 0.0f;
        Start(action);
        boss->Update();
        EXPECT_FLOAT_EQ(boss->noDamageTimer, 2.0f) << action;
    }
}

// The ring under the attacks takes its motions: 7 with the ring slam and
// the sweep, 5 with the ring wave 120 frames in, 1 with the first down's
// scene and the destruction.
TEST_F(Em0300Down, TheRingPlaysTheAttacksMotions)
{
    ASSERT_TRUE(world.AddPack(demodata::Gm0370Pack(), "gm0370.dat"));
    gm0370* ring = MakeRing(world, *world.extraPacks.back(), player->Position());
    ASSERT_NE(ring, nullptr);
    struct cCase {
        int action, frames, motion;
    };
    for (const cCase c : {cCase{em0300::kActFaceRingSlam, 1, 7}, cCase{em0300::kActFaceSweep, 1, 7},
                          cCase{em0300::kActRingWave, 121, 5}, cCase{em0300::kActFirstDownScene, 1, 1},
                          cCase{em0300::kActFaceDestroyed, 1, 1}}) {
        ring->PlayMotion(0);
        boss->ring.Set(ring);
        Start(c.action);
        for (int f = 0; f < c.frames; ++f) {
            boss->ring.Set(ring);
            boss->Update();
        }
        cEm0300World::Step(*ring);
        EXPECT_EQ(ring->motionNumber, c.motion) << c.action;
    }
}

// The rings: the crush's ring A drops at the end of action 14 (the body
// lets it go; it falls and retires itself 180 frames later), and a fall
// makes the ring the body is bound to whole again.
TEST_F(Em0300Down, TheCrushDropsItsRingAndAFallResetsTheBoundRing)
{
    ASSERT_TRUE(world.AddPack(demodata::Gm0370Pack(), "gm0370.dat"));
    const fixtures::Bytes& pack = *world.extraPacks.back();
    gm0370* dropped = MakeRing(world, pack, D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
    ASSERT_NE(dropped, nullptr);
    boss->ringA.Set(dropped);
    Start(em0300::kActFaceCrush, 1);
    ASSERT_TRUE(RunUntil([&] { return boss->action != em0300::kActFaceCrush; }));
    EXPECT_EQ(boss->action, em0300::kActIdle);
    EXPECT_EQ(boss->ringA.Get(), nullptr);
    EXPECT_FALSE(dropped->IsRetired()) << "the body leaves the dropped ring to itself";
    cEm0300World::Step(*dropped);
    EXPECT_EQ(dropped->falling, 1);
    int frames = 1;
    while (!dropped->IsRetired() && frames < 400) {
        cEm0300World::Step(*dropped);
        ++frames;
    }
    EXPECT_GE(frames, 179);
    EXPECT_LE(frames, 181);

    gm0370* ring = MakeRing(world, pack, D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
    ASSERT_NE(ring, nullptr);
    gm0370::QueueBreak(ring);
    for (int f = 0; f < 5; ++f)
        cEm0300World::Step(*ring);
    ASSERT_EQ(ring->hp, 0);
    boss->ring.Set(ring);
    Start(em0300::kActIdle);
    cEm0300World::Frame(*boss);
    player->centre.y = -60.0f;
    ASSERT_EQ(boss->CheckPlayerFall(), 1);
    ASSERT_EQ(boss->ring.Get(), ring);
    EXPECT_EQ(ring->falling, 1) << "nothing before the ring's Update";
    cEm0300World::Step(*ring);
    EXPECT_EQ(ring->falling, 0);
    EXPECT_EQ(ring->hp, ring->maxHp);
    EXPECT_EQ(ring->motionNumber, 0);
    player->centre.y = 0.0f;
}

// The prop and the rings retired under the body at every step of 37, 39
// and 40: three frames each, nothing read after it went.
TEST_F(Em0300Down, ChildrenRetiredAtAnyStepOfTheLinkedMovesAreDropped)
{
    for (const int action : {em0300::kActLinkA, em0300::kActCatch, em0300::kActFinale}) {
        for (int step = 0; step <= 9; ++step) {
            Start(action, step, 0);
            cEm0300World::Frame(*boss);
            for (cObjRef* slot : {&boss->linkProp, &boss->ringA, &boss->ringB, &boss->ring})
                if (cObj* o = slot->Get())
                    o->Retire();
            for (int f = 0; f < 3; ++f)
                cEm0300World::Frame(*boss);
        }
    }
    SUCCEED();
}

// The face crush asks its side's motion, which the side takes at its own
// update: the end of the side's last motion does not end the crush on its
// first frame; the end of its own does.
TEST_F(Em0300Down, TheFaceCrushIsNotEndedByItsSidesLastMotion)
{
    em0303* side = boss->SideA();
    ASSERT_NE(side, nullptr);
    Start(em0300::kActFaceCrush);
    side->endWord = 1;
    boss->PreUpdate();
    boss->Update();
    EXPECT_EQ(boss->action, em0300::kActFaceCrush) << "the last motion's end";
    cEm0300World::StepParts(*boss);
    boss->PostUpdate();
    ASSERT_TRUE(RunUntil([&] { return boss->action != em0300::kActFaceCrush; }, 3000));
    EXPECT_EQ(boss->action, em0300::kActIdle);
}

// The partner retired under the body at every step of 37, 39 and 40: three
// frames with the retired player, three more once it is gone, nothing read
// after it went.
TEST_F(Em0300Down, APartnerRetiredAtAnyStepOfTheLinkedMovesIsDropped)
{
    for (const int action : {em0300::kActLinkA, em0300::kActCatch, em0300::kActFinale}) {
        for (int step = 0; step <= 9; ++step) {
            cGameObj* partner = world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
            ASSERT_NE(partner, nullptr);
            Start(action, step, 0);
            cEm0300World::Frame(*boss);
            partner->Retire();
            for (int f = 0; f < 3; ++f)
                cEm0300World::Frame(*boss);
            ObjCommandQueue::Clear();
            gPlayer = nullptr;
            for (int f = 0; f < 3; ++f)
                cEm0300World::Frame(*boss);
            EXPECT_TRUE((ObjActionTable<em0300, em0300::kActionCount>::InRange(boss->action))) << action << "/" << step;
        }
    }
}

// The body's phases, then its parts' Update on five workers by category
// (the segments, then the faces and striking parts on them), through the
// links, the catch and the finale with the prop and rings retired under it
// at some steps.
TEST_F(Em0300Down, TheLinkedMovesRunWithThePartsOnFiveWorkers)
{
    std::vector<cEnemyPart*> segments, riders;
    for (int i = 0; i < em0300::kSegments; ++i)
        segments.push_back(boss->Segment(i));
    for (int i = 0; i < em0300::kFaces; ++i)
        riders.push_back(boss->Face(i));
    for (int i = 0; i < em0300::kSides; ++i)
        riders.push_back(boss->Side(i));
    const auto onFive = [](const std::vector<cEnemyPart*>& parts) {
        std::vector<std::thread> workers;
        for (int w = 0; w < 5; ++w)
            workers.emplace_back([&parts, w] {
                Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w);
                for (std::size_t i = static_cast<std::size_t>(w); i < parts.size(); i += 5)
                    if (parts[i] != nullptr && !parts[i]->IsRetired())
                        parts[i]->Update();
            });
        for (std::thread& w : workers)
            w.join();
    };
    for (const int action : {em0300::kActLinkA, em0300::kActCatch, em0300::kActFinale}) {
        Start(action);
        for (int frame = 0; frame < 120; ++frame) {
            boss->PreUpdate();
            boss->Update();
            onFive(segments);
            onFive(riders);
            boss->PostUpdate();
            if (frame % 7 == 3)
                for (cObjRef* slot : {&boss->linkProp, &boss->ringA, &boss->ringB})
                    if (cObj* o = slot->Get())
                        o->Retire();
            TargetManager::Update();
        }
    }
    EXPECT_TRUE((ObjActionTable<em0300, em0300::kActionCount>::InRange(boss->action)));
}

} // namespace

namespace {

struct cQueued {
    std::vector<std::pair<std::int32_t, std::int32_t>> commands;
};

std::vector<std::pair<std::int32_t, std::int32_t>> DrainQueued(cObj& target)
{
    cQueued q;
    ObjCommandQueue::Drain(
        target,
        [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
            static_cast<cQueued*>(context)->commands.emplace_back(c.command, c.value);
        },
        &q);
    return q.commands;
}

// The ring in the main list, as the program keeps it (the rings are found
// by id there).
struct cListed {
    explicit cListed(cObj* o)
    {
        HwLockGuard hold(ObjManager::Lock());
        node = ObjManager::List(kObjListMain).Insert(o, false);
    }
    ~cListed()
    {
        HwLockGuard hold(ObjManager::Lock());
        static_cast<cObjList&>(ObjManager::List(kObjListMain)).Unlink(node);
    }
    cObjListBase::cNode* node = nullptr;
};

} // namespace

// A ring's camera word asks the camera's sway (8, half a degree) on the
// frame it is set and no more; the camera's request stops only the sway it
// started.
TEST_F(Em0300Down, TheRingsCameraWordAsksTheSwayForOneFrame)
{
    CameraObjectRequests::Reset();
    boss->cameraRequest = 1;
    boss->PostUpdate();
    float interval = 0.0f, amplitude = 0.0f;
    ASSERT_TRUE(CameraObjectRequests::TakeSway(&interval, &amplitude));
    EXPECT_EQ(interval, 8.0f);
    EXPECT_FLOAT_EQ(amplitude, 0.008726646f);
    EXPECT_EQ(boss->cameraRequest, 0);
    boss->PostUpdate();
    EXPECT_FALSE(CameraObjectRequests::TakeSway(nullptr, nullptr)) << "the word lasts a frame";

    // The player on a ring: each frame of the body asks it, unless the ring
    // is a parked one (variants 2-4).
    ASSERT_TRUE(world.AddPack(demodata::Gm0370Pack(), "gm0370.dat"));
    gm0370* ring = MakeRing(world, *world.extraPacks.back(), D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
    ASSERT_NE(ring, nullptr);
    ring->Activate();
    const cListed listed(ring);
    PlayerCore().grounded = 1;
    PlayerCore().groundOwner = &ring->colOwner;
    for (const std::uint32_t v : {0u, 1u, 2u, 3u, 4u, 5u}) {
        ring->spawnWordA = v;
        cEm0300World::Frame(*boss);
        EXPECT_EQ(CameraObjectRequests::TakeSway(nullptr, nullptr), v < 2 || v > 4) << v;
    }
    PlayerCore().groundOwner = nullptr;
    cEm0300World::Frame(*boss);
    EXPECT_FALSE(CameraObjectRequests::TakeSway(nullptr, nullptr)) << "off the ring";
    PlayerCore().grounded = 0;

    cCamera& camera = CameraManager::MainCamera();
    camera.StopSway();
    camera.SetRequest(8.0f, 0.008726646f);
    EXPECT_EQ(camera.IsSwayOn(), 1);
    EXPECT_EQ(camera.HasRequest(), 1);
    camera.ClearRequest();
    EXPECT_EQ(camera.IsSwayOn(), 0);
    camera.StartSway(4.0f, 0.1f);
    camera.ClearRequest();
    EXPECT_EQ(camera.IsSwayOn(), 1) << "another's sway is left running";
    camera.StopSway();
}

// Once the rings are away (the finale's step 4, the defeat), every ring
// there is hears it each frame: from the first it drops out of the world
// (falling, no hit point, inactive, far below) and stays there; the later
// words change nothing.
TEST_F(Em0300Down, RingsAwayDropsEveryRingOutOfTheWorldOnce)
{
    ASSERT_TRUE(world.AddPack(demodata::Gm0370Pack(), "gm0370.dat"));
    const fixtures::Bytes& pack = *world.extraPacks.back();
    gm0370* ring = MakeRing(world, pack, D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
    ASSERT_NE(ring, nullptr);
    const cListed listed(ring);
    cEm0300World::Frame(*boss);
    EXPECT_TRUE(DrainQueued(*ring).empty()) << "nothing while the rings stay";

    Hw::cDebugCapture log;
    boss->ringsAway = 1;
    for (int f = 0; f < 10; ++f) {
        cEm0300World::Frame(*boss);
        cEm0300World::Step(*ring);
        EXPECT_EQ(ring->ringsAway, 1);
        EXPECT_EQ(ring->falling, 1);
        EXPECT_EQ(ring->hp, 0);
        EXPECT_EQ(ring->IsActive(), 0);
        EXPECT_FLOAT_EQ(ring->Position().y, -999999.9f);
    }
    const std::string& text = log.Text();
    EXPECT_NE(text.find("[gm0370] dropped"), std::string::npos);
    EXPECT_EQ(text.find("[gm0370] dropped"), text.rfind("[gm0370] dropped")) << "once";
    EXPECT_FALSE(ring->IsRetired()) << "out of the world, not retired";
}

// The link prop's paired motions: the first link's 0-2 reach the prop as
// its steps through its queue; the second link's (3-5) are its own course.
TEST_F(Em0300Down, TheFirstLinksPropTakesItsPairedMotionsAsSteps)
{
    ASSERT_TRUE(world.AddPack(demodata::Gm0370Pack(), "gm0370.dat"));
    gm0370* prop = MakeRing(world, *world.extraPacks.back(), D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
    ASSERT_NE(prop, nullptr);
    DrainQueued(*prop);
    boss->linkProp.Set(prop);
    for (int n = 0; n <= 5; ++n)
        boss->PlayLinkPropMotion(n);
    const auto q = DrainQueued(*prop);
    ASSERT_EQ(q.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(q[static_cast<std::size_t>(n)].first, PropCommands::kSetStep);
        EXPECT_EQ(q[static_cast<std::size_t>(n)].second, n);
    }
    EXPECT_EQ(boss->linkStepProp, 5);
    boss->linkProp.Set(nullptr);
    boss->PlayLinkPropMotion(1);
    EXPECT_EQ(boss->linkStepProp, -1);
}

namespace {

// A face on bones 0-50 (the collider chain's), its idles and its open.
fixtures::Bytes FaceOnEveryBone()
{
    std::vector<demodata::cFigureBone> bones = {{0, -1, 0.0f, 0.0f, 0.0f}};
    for (int b = 1; b <= 50; ++b)
        bones.push_back({b, 0, 0.0f, 0.1f * static_cast<float>(b), 0.0f});
    const demodata::cThreeFacedPackSpec spec{"em0302", "em0302", demodata::kEm0300Argb, nullptr};
    return demodata::ThreeFacedPack(spec, bones, {{50, 0.0f, 2.0f, 4.0f, 4.0f, 4.0f, 2.0f}},
                                    {{0x000, 60, true}, {0x001, 60, true}, {0x003, 60, true}, {0x010, 60, true}});
}

int LinksOn(const cCollider* first, int* links)
{
    int on = 0, n = 0;
    for (const cCollider* c = first; c != nullptr; c = c->next, ++n)
        on += c->IsEnabled() ? 1 : 0;
    if (links != nullptr)
        *links = n;
    return on;
}

// Started once the world is (its heaps); shut down after the world has
// released its parts.
struct cColliderPool {
    bool up = false;
    bool Start() { return up = cColliderSet::Startup(nullptr) == 1; }
    ~cColliderPool()
    {
        if (up)
            cColliderSet::Shutdown();
    }
};

} // namespace

// A face carries its chain of 49 capsules along bones 1-50 (size 300) and
// sixteen body volumes, a segment its sphere on bone 0 (size 100), all off
// at start; the open switches the front face's on, the flip hands over to
// the core segment's, the catch switches every face's off.
TEST(Em0300Colliders, TheFacesChainAndTheSegmentsSphereFollowTheActions)
{
    cColliderPool pool;
    cEm0300World world(false);
    ASSERT_TRUE(pool.Start());
    ASSERT_TRUE(world.packReady);
    ASSERT_TRUE(world.AddPack(demodata::Em0301Pack(), "em0301.dat") && world.AddPack(FaceOnEveryBone(), "em0302.dat") &&
                world.AddPack(demodata::Em0303Pack(), "em0303.dat"));
    em0300* boss = world.Boss();
    ASSERT_NE(boss, nullptr);
    world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
    em0302* front = boss->Face(boss->faceIndex);
    em0301* core = boss->Segment(boss->coreIndex);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(core, nullptr);
    int links = 0;
    ASSERT_NE(front->colliders, nullptr);
    EXPECT_EQ(LinksOn(front->colliders, &links), 0);
    EXPECT_EQ(links, 49);
    EXPECT_FLOAT_EQ(front->colliders->radius, 300.0f);
    ASSERT_NE(core->colliders, nullptr);
    EXPECT_FALSE(core->colliders->IsEnabled());
    EXPECT_FLOAT_EQ(core->colliders->radius, 100.0f);
    for (int i = 0; i < em0302::kBodyVolumes; ++i) {
        ASSERT_NE(front->bodyVolume(i), nullptr);
        EXPECT_EQ(front->bodyVolume(i)->IsActive(), 1) << i;
        EXPECT_EQ(front->bodyVolume(i)->weight, 9999990.0f) << i;
    }
    EXPECT_FLOAT_EQ(front->bodyVolume(15)->bodyRadius, 5.0f);
    EXPECT_FLOAT_EQ(front->bodyVolume(11)->bodyRadius, 2.6f);

    boss->SetAction(cObj::kModeNormal, em0300::kActFaceOpen, 0, 0);
    cEm0300World::Frame(*boss);
    EXPECT_EQ(LinksOn(front->colliders, nullptr), 49) << "the open";
    EXPECT_FALSE(core->colliders->IsEnabled());

    boss->SetAction(cObj::kModeNormal, em0300::kActFaceFlip, 0, 0);
    cEm0300World::Frame(*boss);
    EXPECT_EQ(LinksOn(front->colliders, nullptr), 0) << "the flip";
    EXPECT_TRUE(core->colliders->IsEnabled());

    for (int i = 0; i < em0300::kFaces; ++i)
        if (em0302* f = boss->Face(i))
            f->EnableColliders();
    boss->SetAction(cObj::kModeNormal, em0300::kActCatch, 0, 0);
    cEm0300World::Frame(*boss);
    for (int i = 0; i < em0300::kFaces; ++i) {
        if (em0302* f = boss->Face(i)) {
            EXPECT_EQ(LinksOn(f->colliders, nullptr), 0) << "the catch, face " << i;
        }
    }
}

// The demo's face (bones 0, 8, 9, 49 and 50) has no chain, only the body
// volumes of its bones and its damage capsule; a scene double (es070a) has
// no sphere.
TEST(Em0300Colliders, AFaceWithoutTheChainsBonesAndASceneSegmentHaveNone)
{
    cColliderPool pool;
    cEm0300World world;
    ASSERT_TRUE(pool.Start());
    ASSERT_TRUE(world.packReady);
    em0300* boss = world.Boss();
    ASSERT_NE(boss, nullptr);
    em0302* face = boss->Face(0);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->colliders, nullptr);
    face->EnableColliders();
    int set = 0;
    for (int i = 0; i < em0302::kBodyVolumes; ++i)
        set += face->bodyVolume(i)->IsActive();
    EXPECT_EQ(set, 5) << "bones 49 (two) and 50 (three)";
    // Its damage capsule from bone 49 to bone 50, which the parts' own
    // attack types never pass.
    const cDmgWk* d = face->damageVolume(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, kDmgWkCapsule);
    EXPECT_FLOAT_EQ(d->radius, 3.0f);
    for (int t : {404, 401, 267})
        EXPECT_EQ(face->damageVolume(3)->IsRejectType(t), 1) << t;
    EXPECT_EQ(d->IsRejectType(403), 0);
    auto* scene = dynamic_cast<em0301*>(world.Make(em0301::kScene, ObjSpawnInfo{}, false));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->colliders, nullptr);
    scene->EnableColliders();
}
