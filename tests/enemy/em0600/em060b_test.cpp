// em060b: a wall contact explodes the rolling bomb at once; an ambush
// bomb's burning sphere touched with fuse to spare cuts it to 30; the
// ambush waits for the player near, below 40 over it and in view; the
// speed by difficulty; an action outside the table rolls.

#include "enemy/em0600/Em0600World.h"

#include "enemy/em0600/Em0600Shared.h"
#include "enemy/em0600/em060b.h"
#include "hit/cAtHit.h"
#include "model/node/cModelNode.h"
#include "hw/math/cCameraView.h"
#include "obj/ObjCameraPort.h"

#include <gtest/gtest.h>

namespace {

using em0600test::cEm0600World;

// A camera whose view the ambush reads.
struct cCameraFixture {
    static inline Hw::cCameraView view;
    ObjCameraPort previous = GetObjCameraPort();
    cCameraFixture()
    {
        ObjCameraPort port = previous;
        port.currentView = [] { return static_cast<const Hw::cCameraView*>(&view); };
        SetObjCameraPort(port);
    }
    ~cCameraFixture() { SetObjCameraPort(previous); }
    static void Look(const D3DXVECTOR4& eye, const D3DXVECTOR4& target)
    {
        view.Set(eye, target, D3DXVECTOR4(0, 1, 0, 0));
    }
};

struct Em060bTest : ::testing::Test {
    cEm0600World world;
    cCameraFixture camera;
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em0600CompanionPack("em060b"), "em060b.dat"));
    }
    em060b* Bomb(const D3DXVECTOR4& at, float yaw, std::uint32_t ambush = 0)
    {
        ObjSpawnInfo spawn;
        spawn.spawnWordA = ambush;
        em060b* b = AsEm060b(world.Make(em060b::kId, spawn, false));
        if (b != nullptr) {
            b->Position() = at;
            b->Angles().y = yaw;
            b->UpdateMatrices();
            b->placement.position = at;
        }
        return b;
    }
};

TEST_F(Em060bTest, AWallContactExplodesTheRollingBombAtOnce)
{
    // 15 from the wall at x 30, rolling toward it.
    em060b* b = Bomb(D3DXVECTOR4(15.0f, 0.0f, -15.0f, 1.0f), 3.1415927f * 0.5f);
    ASSERT_NE(b, nullptr);
    int frames = 0;
    while (b->explosions == 0 && frames < 400) {
        b->Update();
        b->PostUpdate();
        ++frames;
    }
    EXPECT_EQ(b->explosions, 1);
    EXPECT_TRUE(b->IsAction(0, em060b::kActVanish));
    // Grown, then rolled to within the ball's reach of the wall: long before its fuse.
    EXPECT_LT(frames, 200);
    EXPECT_GT(b->Position().x, 25.0f);
    EXPECT_LT(b->Position().x, 30.0f);
}

TEST_F(Em060bTest, SpeedByDifficultyAndOutsideActionsRoll)
{
    struct cCase {
        int difficulty;
        float speed;
    };
    for (const cCase c : {cCase{0, 0.5f}, cCase{2, 0.5f}, cCase{3, 0.75f}, cCase{4, 0.75f}}) {
        gGameProgress.difficulty = c.difficulty;
        EXPECT_EQ(em060b::Speed(), c.speed) << c.difficulty;
    }
    gGameProgress.difficulty = 2;
    em060b* b = Bomb(D3DXVECTOR4(0.0f, 0.0f, -15.0f, 1.0f), 0.0f);
    ASSERT_NE(b, nullptr);
    b->SetAction(cObj::kModeNormal, 5, 0, 0);
    b->Update();
    EXPECT_TRUE(b->IsAction(0, em060b::kActRoll));
    EXPECT_EQ(b->step, 1);
}

TEST_F(Em060bTest, AnAmbushBombTouchedWithFuseToSpareExplodes30Later)
{
    GameFlags::SetBits(em0600Shared::kFightWord, em060b::kRingBit);
    world.Player(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    em060b* b = Bomb(D3DXVECTOR4(0.0f, 0.0f, -15.0f, 1.0f), 0.0f, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsAction(0, em060b::kActAmbush));
    b->SetAction(cObj::kModeNormal, em060b::kActAmbush, 5, 0);
    b->growth = 1.0f;
    b->Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    b->GetBone(0)->translation = D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f);
    b->UpdateMatrices();
    b->fuse = 200.0f;
    b->BodyVolume()->hit.store(1);
    int frames = 0;
    while (b->explosions == 0 && frames < 400) {
        b->Update();
        ++frames;
    }
    EXPECT_EQ(b->explosions, 1);
    EXPECT_EQ(frames, 31);
    EXPECT_TRUE(b->IsAction(0, em060b::kActAmbush));
    EXPECT_EQ(b->step, 7);
    // It waits 120 frames hidden, then hides and waits again.
    for (int f = 0; f < 120; ++f)
        b->Update();
    EXPECT_LE(b->step, 1);
    // The ring's word gone: the bomb vanishes once it shows.
    GameFlags::ClearBits(em0600Shared::kFightWord, em060b::kRingBit);
    b->SetAction(cObj::kModeNormal, em060b::kActAmbush, 2, 0);
    b->Update();
    EXPECT_TRUE(b->IsAction(0, em060b::kActVanish));
}

TEST_F(Em060bTest, TheAmbushWaitsForThePlayerNearBelowFortyAndInView)
{
    GameFlags::SetBits(em0600Shared::kFightWord, em060b::kRingBit);
    struct cCase {
        const char* what;
        D3DXVECTOR4 player;
        bool looking, hideBit, shows;
    };
    const cCase cases[] = {
        {"near, level, in view", D3DXVECTOR4(0.0f, 0.0f, -5.0f, 1.0f), true, false, true},
        {"40 above", D3DXVECTOR4(0.0f, 40.0f, -15.0f, 1.0f), true, false, false},
        {"39 above", D3DXVECTOR4(0.0f, 39.0f, -15.0f, 1.0f), true, false, true},
        {"out of view", D3DXVECTOR4(0.0f, 0.0f, -5.0f, 1.0f), false, false, false},
        {"30 away", D3DXVECTOR4(0.0f, 0.0f, 15.0f, 1.0f), true, false, false},
        {"hide bit", D3DXVECTOR4(0.0f, 0.0f, -5.0f, 1.0f), true, true, false},
    };
    for (const cCase& c : cases) {
        cGameObj* p = world.Player(c.player);
        p->centre = c.player;
        em060b* b = Bomb(D3DXVECTOR4(0.0f, 0.0f, -15.0f, 1.0f), 0.0f, 1);
        ASSERT_NE(b, nullptr);
        // The eye behind the player, looking at the bomb or away.
        cCameraFixture::Look(D3DXVECTOR4(0.0f, 2.0f, 20.0f, 1.0f),
                             c.looking ? D3DXVECTOR4(0.0f, 0.0f, -15.0f, 1.0f) : D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        if (c.hideBit)
            GameFlags::SetBits(em0600Shared::kFightWord, em060b::kHideBit);
        else
            GameFlags::ClearBits(em0600Shared::kFightWord, em060b::kHideBit);
        for (int f = 0; f < 3; ++f)
            b->Update();
        EXPECT_EQ(b->step >= 2, c.shows) << c.what;
        EXPECT_EQ(b->IsAction(0, em060b::kActAmbush), true) << c.what;
    }
}

} // namespace
