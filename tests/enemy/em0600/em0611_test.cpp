// em0611: the knock-down once at half its hit points, the types that never
// kill, the kill bit's one head a wait-C period, the damage stages, the
// hit cues, the thrown head's three contacts or 180 frames, the catch from
// its queue, the hold's let-go and the removal; two heads as near the
// player, both in view, take one bite between them (the wait-B claim).

#include "enemy/em0600/Em0600World.h"

#include "enemy/em0600/em0611.h"
#include "hit/cAtHit.h"
#include "hw/math/cCameraView.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjManager.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/place/PlaceAreaManager.h"
#include "obj/cLinkedPartnerOps.h"
#include "model/node/cModelNode.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using em0600test::cEm0600World;

Hw::cCameraView gView;

struct Em0611Test : ::testing::Test {
    cEm0600World world;
    em0611* Head(const D3DXVECTOR4& at = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f))
    {
        em0611* h = AsEm0611(world.Make(em0611::kId, ObjSpawnInfo{}, false));
        if (h != nullptr) {
            h->Position() = at;
            h->hitStopLength = 0.0f;
            h->UpdateMatrices();
        }
        return h;
    }
    // No area force from an earlier test.
    static void NoForce()
    {
        AreaForceClear();
        PlaceAreaManager::Update();
    }
    void SetUp() override
    {
        NoForce();
        ASSERT_TRUE(world.packReady);
    }
    void TearDown() override
    {
        NoForce();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
};

TEST_F(Em0611Test, TheFirstHitToHalfKnocksDownTheNextOnlyFlinches)
{
    em0611* h = Head();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->hp, em0611::kMaxHp);
    EXPECT_FLOAT_EQ(h->lastHitExtra[0], 1.0f);
    EXPECT_FLOAT_EQ(h->lastHitExtra[1], 1.0f);
    EXPECT_EQ(h->OnHit(cEm0600World::Hit(11, 1500)), 1);
    EXPECT_EQ(h->hp, 1500);
    // The hit's direction after its x and y.
    EXPECT_FLOAT_EQ(h->lastHitExtra[0], 1.0f);
    EXPECT_FLOAT_EQ(h->lastHitExtra[1], 0.0f);
    EXPECT_TRUE(h->IsAction(0, em0611::kActKnockdown));
    EXPECT_EQ(h->knockedOnce, 1);
    h->SetAction(cObj::kModeNormal, em0611::kActHover, 0, 0);
    h->knockGuard = 0.0f;
    h->stunned = 0;
    EXPECT_EQ(h->OnHit(cEm0600World::Hit(11, 100)), 1);
    EXPECT_TRUE(h->IsAction(0, em0611::kActFlinch));
    // While stunned a hit only shakes it.
    h->SetAction(cObj::kModeNormal, em0611::kActHover, 0, 0);
    h->stunned = 1;
    EXPECT_EQ(h->OnHit(cEm0600World::Hit(11, 100)), 0);
    EXPECT_TRUE(h->IsAction(0, em0611::kActHover));
    EXPECT_GT(h->shakeTimer, 0.0f);
    // Two thirds passed (one effect); a third at exactly 1000.
    EXPECT_EQ(h->hp, 1300);
    EXPECT_EQ(h->damageStage, 0x80000000u);
    EXPECT_EQ(h->stageEffects, 1);
    h->OnHit(cEm0600World::Hit(11, 300));
    EXPECT_EQ(h->damageStage, 0xc0000000u);
    EXPECT_EQ(h->stageEffects, 2);
}

// A current found under the head in its PostUpdate carries it along in its
// next Update (the first only arms the drift); with no current it stays.
TEST_F(Em0611Test, ACurrentCarriesTheHeadFromItsNextUpdate)
{
    // Far apart: the hover keeps heads from one another.
    em0611* still = Head(D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f));
    em0611* carried = Head(D3DXVECTOR4(0.0f, 10.0f, 300.0f, 1.0f));
    ASSERT_NE(still, nullptr);
    ASSERT_NE(carried, nullptr);
    // A push of 0.5 a frame along +x from a centre far along -x.
    AreaForceSetCenter(D3DXVECTOR4(-1000.0f, 10.0f, 300.0f, 1.0f), 0.5f);
    PlaceAreaManager::Update();
    carried->PostUpdate();
    EXPECT_EQ(carried->areaKind, cGameObj::kAreaCurrent);
    NoForce();
    still->PostUpdate();
    EXPECT_EQ(still->areaKind, cGameObj::kAreaNone);
    for (int f = 0; f < 3; ++f) {
        still->Update();
        carried->Update();
    }
    // Two frames carried at 0.5 by the head's time scale.
    EXPECT_GT(carried->timeScale, 0.0f);
    EXPECT_NEAR(carried->Position().x - still->Position().x, 2.0f * 0.5f * carried->timeScale, 0.01f);
}

TEST_F(Em0611Test, TheTypesThatNeverKillLeaveOneHitPoint)
{
    struct cCase {
        int type;
        bool survives;
    };
    for (const cCase c : {cCase{66, true}, cCase{18, true}, cCase{67, true}, cCase{78, true}, cCase{264, true},
                          cCase{11, false}, cCase{65, false}}) {
        em0611* h = Head();
        ASSERT_NE(h, nullptr);
        h->hp = 200;
        h->OnHit(cEm0600World::Hit(c.type, 5000));
        if (c.survives) {
            EXPECT_EQ(h->hp, 1) << c.type;
            EXPECT_TRUE(h->IsAction(0, em0611::kActFlinch) || h->IsAction(0, em0611::kActKnockdown)) << c.type;
        } else {
            EXPECT_EQ(h->hp, 0) << c.type;
            EXPECT_TRUE(h->IsAction(0, em0611::kActDeath)) << c.type;
        }
    }
}

TEST_F(Em0611Test, TheHitCuesFollowTheTable)
{
    struct cCase {
        int type, cue, slowCue;
    };
    for (const cCase c : {cCase{0, 8, 8}, cCase{3, 18, 18}, cCase{11, 1, 7}, cCase{60, 10, 16}, cCase{277, -1, -1},
                          cCase{300, 2, 7}, cCase{408, 19, 19}})
    {
        EXPECT_EQ(em0611::HitCueOf(c.type, false), c.cue) << c.type;
        EXPECT_EQ(em0611::HitCueOf(c.type, true), c.slowCue) << c.type;
    }
}

TEST_F(Em0611Test, TheKillBitTakesOneHeadEveryThirtyFrames)
{
    std::vector<em0611*> heads;
    for (int i = 0; i < 5; ++i) {
        heads.push_back(Head(D3DXVECTOR4(static_cast<float>(i) * 5.0f, 10.0f, 0.0f, 1.0f)));
        ASSERT_NE(heads.back(), nullptr);
    }
    GameFlags::SetBits(10, 0x10000000u);
    std::vector<int> deaths;
    for (int frame = 0; frame < 65; ++frame) {
        for (em0611* h : heads) {
            const bool alive = h->hp > 0;
            h->PreUpdate();
            if (alive && h->hp <= 0)
                deaths.push_back(frame);
        }
        ObjManager::TickWaitC();
    }
    EXPECT_EQ(deaths, (std::vector<int>{0, 30, 60}));
}

TEST_F(Em0611Test, TwoHeadsAsNearThePlayerTakeOneBiteBetweenThem)
{
    world.Player(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    ObjCameraPort port;
    port.currentView = [] { return static_cast<const Hw::cCameraView*>(&gView); };
    SetObjCameraPort(port);
    gView.SetEye(D3DXVECTOR4(0.0f, 2.0f, -20.0f, 1.0f));
    gView.SetTarget(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    em0611* a = Head(D3DXVECTOR4(-2.0f, 1.0f, 0.0f, 1.0f));
    em0611* b = Head(D3DXVECTOR4(2.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->IsInCameraCone(), 1);
    ASSERT_EQ(b->IsInCameraCone(), 1);
    for (int frame = 0; frame < 300; ++frame)
        for (em0611* h : {a, b}) {
            h->PreUpdate();
            h->Update();
            h->PostUpdate();
        }
    SetObjCameraPort(ObjCameraPort{});
    // The wait is not run down here: the one claim stands all along, and
    // the other head, as ready to bite, was refused.
    EXPECT_EQ(a->bites + b->bites, 1) << a->bites << " and " << b->bites;
    em0611* other = a->bites == 0 ? a : b;
    EXPECT_GE(other->approach, 30.0f);
    EXPECT_TRUE(other->IsAction(0, em0611::kActHover));
}

TEST_F(Em0611Test, AThrownHeadDiesOnItsThirdContactOrAfter180Frames)
{
    em0611* h = Head();
    ASSERT_NE(h, nullptr);
    h->SetAction(cObj::kModeNormal, em0611::kActThrown, 0, 0);
    int contacts = 0;
    for (int frame = 0; frame < 40 && !h->IsAction(0, em0611::kActDeath); ++frame) {
        h->Update();
        h->PostUpdate();
        if (frame % 10 == 9 && h->step > 0) {
            h->ThrowVolume()->hit.store(1);
            ++contacts;
        }
    }
    EXPECT_EQ(contacts, 3);
    EXPECT_TRUE(h->IsAction(0, em0611::kActDeath));

    em0611* far = Head(D3DXVECTOR4(0.0f, 20.0f, 0.0f, 1.0f));
    ASSERT_NE(far, nullptr);
    far->SetAction(cObj::kModeNormal, em0611::kActThrown, 0, 0);
    int frames = 0;
    while (!far->IsAction(0, em0611::kActDeath) && frames < 400) {
        far->Update();
        far->PostUpdate();
        ++frames;
    }
    EXPECT_EQ(frames, 180);
    EXPECT_EQ(far->hp, 0);
}

TEST_F(Em0611Test, ACaughtHeadIsHeldThenLetGoGetsUp)
{
    em0611* h = Head();
    ASSERT_NE(h, nullptr);
    ObjCommandQueue::Push(h, kPartnerCaught, 0);
    h->PreUpdate();
    EXPECT_EQ(h->held, 1);
    EXPECT_TRUE(h->IsAction(0, em0611::kActHeld));
    // No player holds it: let go, it gets up (action 5 from step 4).
    h->Update();
    EXPECT_TRUE(h->IsAction(0, em0611::kActKnockdown));
    EXPECT_EQ(h->step, 5);
}

// A death while slow motion runs counts one slow-motion kill; the removal
// and a death in normal time count none.
TEST_F(Em0611Test, ADeathInSlowMotionCountsOneSlowMotionKill)
{
    struct cCase {
        int action, slow, counted;
    };
    for (const cCase c : {cCase{em0611::kActDeath, 1, 1}, cCase{em0611::kActDeath, 0, 0},
                          cCase{em0611::kActRemoved, 1, 0}}) {
        em0611* h = Head();
        ASSERT_NE(h, nullptr);
        TargetManager::Update();
        const int before = gSlowMotionKillCount;
        SlowMotionManager::primaryRunning.store(c.slow);
        h->SetAction(cObj::kModeNormal, c.action, 0, 0);
        h->Update();
        SlowMotionManager::primaryRunning.store(0);
        TargetManager::Update();
        EXPECT_EQ(gSlowMotionKillCount, before + c.counted) << c.action << " slow " << c.slow;
    }
}

TEST_F(Em0611Test, ForceDeathRemovesItAfter121FramesAndItIsFinished)
{
    em0611* h = Head();
    ASSERT_NE(h, nullptr);
    h->ForceDeath(0);
    int frames = 0;
    while (!h->IsRetired() && frames < 400) {
        h->Update();
        ++frames;
    }
    EXPECT_EQ(frames, 121);
    EXPECT_EQ(h->hp, 0);
    EXPECT_EQ(h->IsTargetable(), 0);
}

// Caught from afar while it lives; it drops the default 10 of currency.
TEST_F(Em0611Test, ItIsCaughtFromAfarWhileItLivesAndDropsTen)
{
    em0611* h = Head();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->currencyAmount, em0611::kCurrency);
    EXPECT_EQ(h->currencyAmount, 10);
    EXPECT_EQ(h->IsCaughtFromAfar(), 1);
    h->hp = 0;
    EXPECT_EQ(h->IsCaughtFromAfar(), 0);
}

// The hit shake moves bone 0 about its pose, never onto the origin.
TEST_F(Em0611Test, TheShakeMovesBoneZeroAboutItsPose)
{
    em0611* h = Head();
    ASSERT_NE(h, nullptr);
    cModelNode* bone = h->GetBone(0);
    ASSERT_NE(bone, nullptr);
    h->Update();
    bone->translation.x += 3.0f;
    bone->translation.z -= 3.0f;
    const float x = bone->translation.x, z = bone->translation.z;
    h->shakeTimer = 10.0f;
    h->Update();
    // At most 9 x 0.04 either way.
    EXPECT_NEAR(bone->translation.x, x, 0.37f);
    EXPECT_NEAR(bone->translation.z, z, 0.37f);
}

} // namespace
