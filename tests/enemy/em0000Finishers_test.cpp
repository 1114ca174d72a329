// The em0000 sides of the paired finishers on the demo's packs: the
// strike's flag-2 hit that never kills, the slam's restart, the disarm's
// weapon kind, the struggle's large set, the hold's growing slam, the
// lift's held damage, the pin's motions, the knock-down finisher's scale
// rule, the prop finisher's retired prop, the damage without a player and
// the lift's drop that finds no ground, the paired bodies' move flag, push
// and hit-stop words, their effects, the late slam's down hit, the lift's
// slide off a slope and the struggle's item pickups.

#include "enemy/PairedWorld.h"

#include "esp/EspCallEffect.h"
#include "obj/ObjManager.h"
#include "scene/BattleNoteFinisher.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

namespace {

using enemytest::At;
using enemytest::cSoldierWorld;

constexpr std::uint32_t kPlainA = 0x30103, kPlainB = 0x30107, kPlainProp = 0x30200;

class Em0000FinishersTest : public enemytest::cPairedFixture {
protected:
    Em0000FinishersTest() : cPairedFixture({kPlainA, kPlainB, kPlainProp}) {}
    void SetUp() override
    {
        cPairedFixture::SetUp();
        ASSERT_NE(e, nullptr);
        BattleFinishers::Reset();
        e->flags.fetch_and(~cObj::kFlagAlwaysLockable);
        e->maxHp = 100000;
        hold.Begin(e);
    }
    // The action set and its bodies run from the pose where it stands.
    void Enter(int action, int step, int parameter = 0)
    {
        e->BeginTransformBlend(e->RotationMatrix(), e->Position(), e->Angles(), 1.0f, 1.0f);
        cPairedFixture::Enter(action, step, parameter);
    }
};

TEST_F(Em0000FinishersTest, TheStrikesFlagTwoHitNeverKills)
{
    e->hp = 50;
    Enter(eActPairedStrike, 0);
    Run(20);
    EXPECT_EQ(e->hp, 1);
    EXPECT_EQ(e->action, eActPairedStrike);
    EXPECT_EQ(e->finisherKill, 0);
}

TEST_F(Em0000FinishersTest, TheSlamRestartedByAHitGoesTo044ThenBackTo043)
{
    Enter(eActPairedSlam, 0);
    EXPECT_EQ(e->pairedHitRestart, 1) << "a hit in steps 0-5 restarts it";
    Enter(eActPairedSlam, 4);
    EXPECT_TRUE(Playing(0x044));
    EXPECT_EQ(e->step, 5);
    int frames = 0;
    while (e->step != 3 && frames++ < 100)
        e->RunAction();
    EXPECT_TRUE(Playing(0x043));
    EXPECT_EQ(e->action, eActPairedSlam);
}

TEST_F(Em0000FinishersTest, TheDisarmTakesTheLastWeaponKindThatHolds)
{
    EXPECT_EQ(e->DisarmWeaponKind(), 0);
    e->childWp0103.Set(Plain(kPlainA));
    EXPECT_EQ(e->DisarmWeaponKind(), 4);
    e->childWp0107.Set(Plain(kPlainB));
    EXPECT_EQ(e->DisarmWeaponKind(), 5) << "wp0107 is tested after wp0103";
    Enter(eActPairedDisarm, 4);
    EXPECT_TRUE(Playing(0x094));
}

TEST_F(Em0000FinishersTest, FinishersChooseTheirMotionsBySizeAndPose)
{
    struct Case {
        int action;
        float scale;
        int downPose, motion;
    };
    const Case cases[] = {
        {eActPairedB, 1.2f, 0, 0x400},   {eActPairedB, 1.0f, 0, 0x121},   {eActPairedD, 1.0f, 0, 0x12b},
        {eActPairedD, 1.5f, 0, 0x12b},   {eActPairedD, 0.99f, 0, 0x126},  {eActPairedDown, 1.0f, 1, 0x043},
        {eActPairedDown, 1.0f, 0, 0x046}, {eActPairedC, 1.0f, 1, 0x127},  {eActPairedC, 1.0f, 0, 0x12a},
    };
    for (const Case& c : cases) {
        e->Scale() = D3DXVECTOR4(c.scale, c.scale, c.scale, 1.0f);
        e->downPose = c.downPose;
        Enter(c.action, 0);
        EXPECT_TRUE(Playing(c.motion)) << c.action << " scale " << c.scale;
    }
    // The pin's hit: 044 with a lying pose, else 047.
    for (int pose : {1, 0}) {
        e->downPose = pose;
        Enter(eActPairedDown, 2);
        EXPECT_TRUE(Playing(pose != 0 ? 0x044 : 0x047)) << pose;
        EXPECT_EQ(e->inPairedDown, 1);
    }
}

TEST_F(Em0000FinishersTest, HeldSixtyFramesTheHoldSlamsForEleventHundred)
{
    e->hp = 5000;
    hold.linkState = 1;
    Enter(eActPairedHold, 2);
    EXPECT_EQ(e->workInt0, 500);
    e->step = 4;
    e->RunAction();
    ASSERT_EQ(e->step, 5);
    Run(60);
    EXPECT_EQ(e->workInt0, 1100);
    hold.linkState = 2;
    e->RunAction();
    EXPECT_EQ(e->hp, 3900);
    EXPECT_EQ(e->step, 7);
}

TEST_F(Em0000FinishersTest, TheLiftsHeldDamageLeavesOneHitPointTillTheSlam)
{
    e->hp = 300;
    hold.linkState = 1;
    Enter(eActPairedLift, 2);
    Run(60);
    EXPECT_EQ(e->step, 3);
    EXPECT_EQ(e->hp, 1);
    e->step = 8;
    e->RunAction();
    EXPECT_LE(e->hp, 0) << "the slam's 500";
}

TEST_F(Em0000FinishersTest, KillingInThePropFinisherRetiresTheHeldPropAtFlagSeven)
{
    cGameObj* prop = Plain(kPlainProp);
    ASSERT_NE(prop, nullptr);
    e->childWp0200.Set(prop);
    e->hp = 100;
    Enter(eActPairedC, 0);
    int frames = 0;
    while (!e->motion.seq.TestFlagA(7) && frames++ < 60)
        e->RunAction();
    EXPECT_LE(e->hp, 0);
    EXPECT_EQ(e->childWp0200.Get(), nullptr);
    EXPECT_TRUE(prop->IsRetired());
    EXPECT_EQ(BattleFinishers::Count(5), 1);
}

TEST_F(Em0000FinishersTest, WithoutAPlayerTheFinishingDamageIs2000)
{
    gPlayer = nullptr;
    e->hp = 2500;
    Enter(eActPairedD, 0);
    int frames = 0;
    while (!e->motion.seq.TestFlagA(6) && frames++ < 60)
        e->RunAction();
    EXPECT_EQ(e->hp, 500);
}

TEST_F(Em0000FinishersTest, ALiftDropWithoutGroundEndsAtTheAirLimit)
{
    // Far off the floor: nothing below.
    e->Position() = At(500.0f, 0.0f, 500.0f);
    e->UpdateMatrices();
    e->hp = 300;
    Enter(eActPairedLift, 6);
    int frames = 0;
    while (e->action == eActPairedLift && frames++ < 400) {
        e->UpdateMatrices();
        e->RunAction();
    }
    EXPECT_EQ(e->action, eActDeath);
    EXPECT_NEAR(frames, 180, 2);
    EXPECT_EQ(e->hp, 0);
}

// The paired bodies' words as one frame leaves them: no velocity step, no
// push, and the hit stop (the slam's only in its steps 1, 2 and 7, so a hit
// stop the intake set at the restart stays).
TEST_F(Em0000FinishersTest, ThePairedBodiesStopTheVelocityStepAndHoldOffPushesAndHits)
{
    struct cCase {
        int action, step;
        float hitStop;
        int carry;
    };
    const std::uint32_t push = cObj::kFlagBodyPush;
    // The strike's step 5 leaves the words after the hit stop; the disarm
    // sets them only in its steps 1 and 3.
    for (const cCase& c : {cCase{eActPairedStrike, 1, 2.0f, 0}, cCase{eActPairedStrike, 5, 2.0f, 1},
                           cCase{eActPairedSlam, 1, 2.0f, 0}, cCase{eActPairedSlam, 2, 0.0f, 0},
                           cCase{eActPairedSlam, 4, 9.0f, 0}, cCase{eActPairedSlam, 7, 2.0f, 0},
                           cCase{eActPairedDisarm, 4, 9.0f, 1}, cCase{eActPairedB, 1, 2.0f, 0},
                           cCase{eActPairedDown, 1, 9.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.action << " step " << c.step);
        hold.Begin(e);
        e->hp = 1000;
        e->noDamageTimer = 9.0f;
        e->move.carryPosition = 1;
        e->flags.fetch_or(push);
        Enter(c.action, c.step);
        EXPECT_EQ(e->move.carryPosition, c.carry);
        EXPECT_EQ(e->flags.load() & push, 0u);
        EXPECT_FLOAT_EQ(e->noDamageTimer, c.hitStop);
    }
    // The hold's waiting steps leave the background flag cleared.
    e->flags.fetch_or(cObj::kFlagBackground);
    Enter(eActPairedHold, 1);
    EXPECT_EQ(e->flags.load() & cObj::kFlagBackground, 0u);
    // The strike let go: pushed again and open to hits.
    hold.Begin(e);
    e->noDamageTimer = 9.0f;
    e->flags.fetch_and(~push);
    e->SetAction(cObj::kModeNormal, eActPairedStrike, 1, 0);
    hold.End();
    e->RunAction();
    EXPECT_EQ(e->action, eActGetUp);
    EXPECT_NE(e->flags.load() & push, 0u);
    EXPECT_FLOAT_EQ(e->noDamageTimer, 0.0f);
}

// An effect of the family's bank seen among the calls of a frame run.
bool FamilyEffectSeen(em0000& e, int effect)
{
    const int before = EspManager::EffectCallCount();
    e.RunAction();
    const EspManager::cEffectCall call = EspManager::LastEffectCall();
    return EspManager::EffectCallCount() > before && call.effect == effect &&
           call.owner == static_cast<int>(em0000::kFamilyOwner);
}

TEST_F(Em0000FinishersTest, TheLateSlamLeavesALivingEnemyInTheDownHit)
{
    e->hp = 100000;
    Enter(eActPairedSlam, 6);
    int frames = 0;
    bool slamEffect = false;
    while (e->action == eActPairedSlam && frames++ < 400)
        slamEffect = FamilyEffectSeen(*e, 7) || slamEffect;
    EXPECT_EQ(e->action, eActDownHit);
    EXPECT_EQ(e->downPose, 1);
    EXPECT_TRUE(slamEffect) << "effect 7 on the root at flag 7";
}

TEST_F(Em0000FinishersTest, TheSlamInWaterSplashes)
{
    e->hp = 100000;
    e->inWater = 1;
    Enter(eActPairedSlam, 0);
    int frames = 0;
    bool splash = false;
    while (e->step == 1 && frames++ < 400)
        splash = FamilyEffectSeen(*e, 110) || splash;
    EXPECT_TRUE(splash);
}

TEST_F(Em0000FinishersTest, TheDisarmOfTheSubWeaponMarksBodyAndWeapon)
{
    cGameObj* sub = Plain(kPlainA);
    ASSERT_NE(sub, nullptr);
    e->childWp0101.Set(sub);
    e->hp = 100000;
    const int before = EspManager::EffectCallCount();
    Enter(eActPairedDisarm, 4);
    EXPECT_EQ(e->workInt2, 1);
    EXPECT_GE(EspManager::EffectCallCount() - before, 2);
    const EspManager::cEffectCall call = EspManager::LastEffectCall();
    EXPECT_EQ(call.effect, 117);
    EXPECT_EQ(call.subVariant, 4);
    EXPECT_EQ(call.parent, sub);
}

// The effects the paired bodies start: by the action, its step and the
// frames run, the last one called, its owner, sub-variant and handle.
TEST_F(Em0000FinishersTest, ThePairedBodiesStartTheirEffects)
{
    struct cCase {
        int action, step;
        std::uint32_t owner;
        int effect, subVariant;
        const EspHandle* handle;
    };
    for (const cCase& c : {cCase{eActPairedStrike, 0, 0x10000u, 165, -1, &e->effHandleA},
                           cCase{eActPairedDisarm, 0, 0x60024u, 0, 3, &e->effHandleA},
                           cCase{eActPairedB, 4, em0000::kFamilyOwner, 103, -1, nullptr},
                           cCase{eActPairedC, 0, em0000::kFamilyOwner, 104, -1, nullptr},
                           cCase{eActPairedD, 0, em0000::kFamilyOwner, 105, -1, nullptr},
                           cCase{eActPairedLift, 8, em0000::kFamilyOwner, 57, -1, nullptr},
                           cCase{eActPairedHold, 6, em0000::kFamilyOwner, 57, -1, nullptr}}) {
        SCOPED_TRACE(c.action);
        hold.Begin(e);
        e->hp = 100000;
        const int before = EspManager::EffectCallCount();
        Enter(c.action, c.step);
        ASSERT_GT(EspManager::EffectCallCount(), before);
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.owner, static_cast<int>(c.owner));
        EXPECT_EQ(call.effect, c.effect);
        if (c.subVariant >= 0) {
            EXPECT_EQ(call.subVariant, c.subVariant);
        }
        if (c.handle != nullptr) {
            EXPECT_EQ(call.handle, c.handle);
        }
    }
}

// Each hit of the strike starts effects 22 and 23 on the root matrix, in
// the world's time.
TEST_F(Em0000FinishersTest, EachHitOfTheStrikeStartsItsTwoEffectsInTheWorldsTime)
{
    e->hp = 50;
    Enter(eActPairedStrike, 0);
    bool hit = false;
    for (int f = 0; f < 20 && !hit; ++f) {
        const int hp = e->hp;
        const int before = EspManager::EffectCallCount();
        e->RunAction();
        if (e->hp == hp)
            continue;
        hit = true;
        EXPECT_GE(EspManager::EffectCallCount() - before, 2);
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.effect, 23);
        EXPECT_EQ(call.timeScale, &GlobalTimeScaleHandles[0]);
    }
    EXPECT_TRUE(hit);
}

class Em0000PickupsTest : public enemytest::cPairedFixture {
protected:
    Em0000PickupsTest() : cPairedFixture({0x90005, 0x90006, 0x90007}) {}
};

TEST_F(Em0000PickupsTest, TheStrugglesKillDropsTheThreePickupsAboveTheBody)
{
    e->SpawnDropPickups();
    for (std::uint32_t id : {0x90005u, 0x90006u, 0x90007u}) {
        SCOPED_TRACE(id);
        cObj* pickup = ObjManager::FindByIdIndex(id, 0);
        ASSERT_NE(pickup, nullptr);
        EXPECT_NEAR(pickup->Position().y, e->Position().y + 0.5f, 1e-4f);
    }
}

// Settled on a sliding slope, the slammed body of the lift slides off.
TEST_F(Em0000FinishersTest, ASlopeTakesTheLiftsSlammedBody)
{
    e->hp = 100000;
    hold.Begin(e);
    Enter(eActPairedLift, 8);
    ASSERT_EQ(e->step, 9);
    D3DXMATRIX tilted;
    D3DXMatrixRotationX(&tilted, 1.0f);
    e->SetRotationMatrix(tilted);
    e->groundFlag = 1;
    e->ownerQuery().Result().surfaceFlags = 0x1000;
    int frames = 0;
    while (e->action == eActPairedLift && frames++ < 40) {
        e->groundFlag = 1;
        e->RunAction();
    }
    EXPECT_EQ(e->action, eActAirborne);
    EXPECT_LE(frames, 31);
}

} // namespace
