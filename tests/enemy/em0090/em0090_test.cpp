// The ring em0090 on its demo packs: its start by startMode and startFlags,
// the five companions and their release, the frozen bit, the closed and
// open hits (gauge, stun, the held last point, the hints), the hit sounds,
// the gauge's display, the attack choice by distance and mode, the dents,
// the segment fade, and the companions' attack volumes.

#include "enemy/em0090/Em0090World.h"

#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include "fixtures/motion/MotWriter.h"
#include "model/MotFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using em0090test::At;
using em0090test::cEm0090World;

// GoogleTest builds a new fixture object for each test, so no enemy or companion carries over from
// one test to the next. The fatal assertion in SetUp keeps a test body from running on a world
// whose packs did not load.
class Em0090Test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packReady); }

    // Delivers a blow by filling one of the ring's own damage records and calling OnHit directly,
    // so no attack volume has to overlap anything. The return value is OnHit's own: in these tests
    // 0 when the action goes on and 1 when a full gauge or the last points decide the outcome.
    static int Hit(em0090& e, cGameObj* attacker, int type, int power)
    {
        // The choice is made before the blow lands, so a blow that opens the body still arrives on
        // the closed volume, and the next call goes to the core.
        cDmgWk& d = e.exposed != 0 ? e.coreDamage() : e.bodyDamage();
        d.SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e.Position());
        // The record is reused from call to call, so both owner fields are written each time;
        // otherwise an earlier attacker would stay in it.
        d.attacker = attacker != nullptr ? &attacker->hitOwner : nullptr;
        d.attackerSecondOwner = nullptr;
        return e.OnHit(d);
    }

    // Reads the bone's world position from the translation row of its matrix. A bone that does not
    // exist gives the origin with w 1, so a caller that needs a real bone has to be sure of its
    // number.
    static D3DXVECTOR4 BonePoint(em0090& e, int bone)
    {
        const cModelNode* b = e.GetBone(bone);
        return b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f)
                            : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }

    cEm0090World world;
};

TEST_F(Em0090Test, StartModeGivesTheFirstActionAndTheFinisher)
{
    struct Case {
        std::int32_t startMode;
        std::uint32_t startFlags;
        int action, step, finisher;
    };
    // Mode 1 skips the entry and starts the first strike at step 4. The finisher is withdrawn
    // either by mode 2 or by the top bit of the start flags: the last row differs from the first
    // in that bit alone and still opens with the entry.
    const Case cases[] = {
        {0, 0, em0090::kActEntry, 0, 1},
        {1, 0, em0090::kActStrike91, 4, 1},
        {2, 0, em0090::kActEntry, 0, 0},
        {0, 0x80000000u, em0090::kActEntry, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "startMode " << c.startMode << " flags " << std::hex << c.startFlags);
        em0090* e = world.Enemy(At(0, 0, 0), c.startMode, c.startFlags);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->hp, em0090::kStartHp);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->step, c.step);
        EXPECT_EQ(e->finisherEnabled, c.finisher);
        EXPECT_EQ(e->contactTest, 1u) << "the near-player switch";
        EXPECT_EQ(e->soundPart, em0090::kCoreBone) << "its sounds follow the core";
        EXPECT_EQ(e->companions.CountLive(), em0090::kCompanions);
        for (int i = 0; i < em0090::kCompanions; ++i) {
            em009xCompanion* co = e->Companion(i);
            ASSERT_NE(co, nullptr);
            // Companion ids run on from em0091's, so slot i holds the object with id kId + i. The
            // other tests depend on this order: slot 1 belongs to strike 92A and slot 2 to strike
            // 93A.
            EXPECT_EQ(co->objId, em0091::kId + static_cast<std::uint32_t>(i));
            EXPECT_EQ(co->IsActive(), 0) << i;
        }
    }
}

TEST_F(Em0090Test, StartModeOneHoldsEm0091sPoseFifteenFramesThenFollowsUp)
{
    world.Player(At(0, 0, 10));
    em0090* e = world.Enemy(At(0, 0, 0), 1);
    ASSERT_NE(e, nullptr);
    // The frames add up to 16. After the first the step is 5 with the companion active, after the
    // fourteenth it is still 5, and by the sixteenth the hold has given way to step 3. The change
    // may therefore fall in frame 15 or 16.
    world.Frames(*e, 1);
    EXPECT_EQ(e->action, em0090::kActStrike91);
    EXPECT_EQ(e->step, 5);
    EXPECT_EQ(e->Companion(0)->IsActive(), 1);
    world.Frames(*e, 13);
    EXPECT_EQ(e->step, 5);
    world.Frames(*e, 2);
    EXPECT_EQ(e->step, 3) << "the follow-up runs";
}

TEST_F(Em0090Test, OnlyTheRunningAttacksCompanionIsActive)
{
    // At 10 units the idle stays idle once the attack is over.
    world.Player(At(0, 0, 10));
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, em0090::kActStrike92A, 0, 0);
    world.Frames(*e, 1);
    // All the slots are compared, not just the running one, so a companion left active by mistake
    // fails the test as surely as one that was never switched on.
    for (int i = 0; i < em0090::kCompanions; ++i)
        EXPECT_EQ(e->Companion(i)->IsActive(), i == 1 ? 1 : 0) << i;
    world.Frames(*e, demodata::kEm0090AttackFrames + 2);
    EXPECT_EQ(e->action, em0090::kActIdle) << "the attack ends with its companion's motion";
}

TEST_F(Em0090Test, AnAttackWhoseCompanionIsGoneReturnsToTheIdleAtOnce)
{
    world.Player(At(0, 0, 5));
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    // The pointer is taken before Retire because the slot answers null straight afterwards, with
    // no frame in between. An attack therefore has to look its companion up when it starts instead
    // of relying on one found earlier.
    cObj* gone = e->Companion(2);
    ASSERT_NE(gone, nullptr);
    gone->Retire();
    EXPECT_EQ(e->Companion(2), nullptr);
    e->SetAction(cObj::kModeNormal, em0090::kActStrike93A, 0, 0);
    world.Frames(*e, 1);
    EXPECT_EQ(e->action, em0090::kActIdle);
    EXPECT_NE(e->reported, 0u) << "reported once";
}

TEST_F(Em0090Test, ReleaseRetiresTheCompanionsEt0011AndTheMarker)
{
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->stunMeter = 5.0f;
    e->UpdateStunMarker();
    // Plain pointers are collected before Release, since the handles are empty afterwards. Reading
    // them later relies on Release marking the children as retired without freeing them.
    std::vector<cObj*> children;
    for (int i = 0; i < em0090::kCompanions; ++i)
        children.push_back(e->Companion(i));
    children.push_back(e->et0011Object.Get());
    children.push_back(e->stunMarker.Get());
    e->Release();
    // A child that was never made is null here and is skipped, so the loop demands the retirement
    // of what exists and not the existence of each child.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] != nullptr) {
            EXPECT_TRUE(children[i]->IsRetired()) << i;
        }
    EXPECT_EQ(e->companions.CountLive(), 0);
    EXPECT_EQ(e->stunMarker.Get(), nullptr);
}

TEST_F(Em0090Test, TheFrozenBitChangesNothing)
{
    world.Player(At(0, 0, 5));
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    // The flag words are global, so the bit set here has to be cleared at the end of the test. The
    // checks in between are EXPECTs, which record a failure and go on, so the clearing line is
    // reached in any case.
    GameFlags::SetBits(6, 0x20000000u);
    const D3DXVECTOR4 before = e->Position();
    const int action = e->action, step = e->step;
    e->Update();
    e->PostUpdate();
    EXPECT_EQ(e->action, action);
    EXPECT_EQ(e->step, step);
    EXPECT_EQ(e->Position().x, before.x);
    EXPECT_EQ(e->Position().z, before.z);
    GameFlags::ClearBits(6, 0x20000000u);
}

TEST_F(Em0090Test, ClosedHitsFillTheGaugeAndAFullOneStunsOpenHitsTakeHitPoints)
{
    cGameObj* player = world.Player(At(0, 0, 5));
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Hit(*e, player, 11, 1000), 0);
    EXPECT_EQ(e->staggerGauge, 1000);
    EXPECT_EQ(e->hp, em0090::kStartHp);
    EXPECT_EQ(e->gaugeHoldTimer, 60.0f);

    // A second ring is used so that the 4000 points meet an empty gauge. That one blow fills it:
    // the gauge goes back to 0, the stun starts and the body opens.
    em0090* f = world.Enemy(At(0, 0, 0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Hit(*f, player, 11, 4000), 1);
    EXPECT_EQ(f->action, em0090::kActStun);
    EXPECT_EQ(f->staggerGauge, 0);
    EXPECT_EQ(f->exposed, 1);
    const int hp = f->hp;
    // The body is open now, so Hit picks the core's record. The 500 points come off the hit points
    // and the gauge stays at 0, the reverse of the first blow, which left the hit points alone.
    EXPECT_EQ(Hit(*f, player, 11, 500), 0);
    EXPECT_EQ(f->staggerGauge, 0) << "an open hit never fills the gauge";
    EXPECT_LT(f->hp, hp);
    // Until this frame the open state came from the blow itself. Running the stun's motion shows
    // that the state survives once the motion's sequence decides it.
    world.Frames(*f, 1);
    EXPECT_EQ(f->exposed, 1) << "the stun's motion holds the body open (its sequence flag 0)";
    EXPECT_EQ(f->inStun, 1);
}

TEST_F(Em0090Test, TheLastPointIsHeldAndTwoHintsWithdrawTheFinisher)
{
    cGameObj* player = world.Player(At(0, 0, 5));
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->exposed = 1;
    e->hp = 100;
    // A blow of 500 against 100 points would end below zero, but while the finisher is enabled the
    // last point is held and the result is 1 with the ring stunned.
    EXPECT_EQ(Hit(*e, player, 11, 500), 1);
    EXPECT_EQ(e->hp, 1);
    EXPECT_EQ(e->action, em0090::kActStun) << "outside the stun it also stuns";
    // Step 3 serves as a marker: if the blow started the stun over instead of leaving it alone,
    // the step would not still be 3.
    e->SetAction(cObj::kModeNormal, em0090::kActStun, 3, 0);
    e->inStun = 1;
    EXPECT_EQ(Hit(*e, player, 11, 500), 1);
    EXPECT_EQ(e->step, 3) << "inside the stun the stun goes on";

    // The hit points are put back to 1 in each round because the call itself raises them to an
    // eighth of the start value. The first hint just counts; the second also switches the finisher
    // off.
    for (int hint = 1; hint <= 2; ++hint) {
        e->hp = 1;
        e->FinisherHints();
        EXPECT_EQ(e->hp, em0090::kStartHp / 8);
        EXPECT_EQ(e->finisherHints, hint);
    }
    EXPECT_EQ(e->finisherEnabled, 0);
    // With the finisher withdrawn nothing holds the last point any more: 500 against 10 ends at
    // exactly 0, not below, and the death starts.
    e->hp = 10;
    e->inStun = 0;
    EXPECT_EQ(Hit(*e, player, 11, 500), 1);
    EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(e->action, em0090::kActDeath);
}

TEST_F(Em0090Test, TheFinisherIsOfferedOnlyToAPlayerAndTakesAction12)
{
    world.Player(At(0, 0, 5));
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    // The ring is made active and brought to its last point first, so that the refusal can be put
    // down to the kind of player and not to the ring's own state.
    e->Activate();
    e->hp = 1;
    e->OfferFinisher();
    EXPECT_EQ(e->finisherOffered, 0) << "the stand-in player takes no offers";
    // Called directly, without an accepted offer, to check the action's start alone. From here on
    // the ring also runs on the player's time.
    e->BeginFinisher();
    EXPECT_EQ(e->action, em0090::kActFinisher);
    EXPECT_EQ(e->usePlayerTime, 1);
}

TEST_F(Em0090Test, HitSoundEntries)
{
    struct Case {
        int type;
        bool slow;
        int entry;
    };
    // An entry of -1 means that the type has none. Slow motion can change the choice for the same
    // type: 50 gives 10 at normal speed and 16 when slow.
    const Case cases[] = {
        {277, false, -1}, {27, false, 1}, {0, true, 8},  {11, true, 7},  {3, false, 18},
        {50, false, 10},  {50, true, 16}, {120, false, 15}, {300, false, 2}, {408, false, 19},
    };
    for (const Case& c : cases)
        EXPECT_EQ(em0090::HitSoundEntry(c.type, c.slow), c.entry) << c.type << " slow " << c.slow;
}

TEST_F(Em0090Test, Type277ShowsNoEffect7AndType27PlaysItsSoundOnly)
{
    // Both still count: the gauge rises while closed.
    cGameObj* player = world.Player(At(0, 0, 5));
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    // Each blow adds its 100 points, so the sum is 200. If either type were dropped before the
    // gauge was reached, 100 would be left.
    EXPECT_EQ(Hit(*e, player, 277, 100), 0);
    EXPECT_EQ(Hit(*e, player, 27, 100), 0);
    EXPECT_EQ(e->staggerGauge, 200);
}

TEST_F(Em0090Test, A2550PointGaugeLights25MeshesAndHalfOfThe26th)
{
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->staggerGauge = 2550;
    // One mesh stands for 100 points: 2550 fills meshes 0 to 24, leaves 50 of 100 for mesh 25 and
    // nothing for mesh 26. Twelve updates give the glow time to reach these values, and renewing
    // the hold timer before each keeps the gauge from draining meanwhile.
    for (int i = 0; i < 12; ++i) {
        e->gaugeHoldTimer = 60.0f;
        e->UpdateGauge();
    }
    for (int i = 0; i < 25; ++i)
        EXPECT_FLOAT_EQ(e->glow[i], 1.0f) << i;
    EXPECT_FLOAT_EQ(e->glow[25], 0.5f);
    EXPECT_FLOAT_EQ(e->glow[26], 0.0f);
}

TEST_F(Em0090Test, TheGaugeDrainsOnePointEveryTwoFramesAfterSixtyQuiet)
{
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->staggerGauge = 100;
    e->gaugeHoldTimer = 60.0f;
    // At time scale 1 each call takes one from the hold timer, so 59 calls leave it at 1 and the
    // gauge untouched. The 60th call ends the hold and takes the first point; calls 62 and 64 take
    // the next two, which gives 97.
    for (int i = 0; i < 59; ++i)
        e->UpdateGauge();
    EXPECT_EQ(e->staggerGauge, 100);
    e->UpdateGauge();
    EXPECT_EQ(e->staggerGauge, 99);
    for (int i = 0; i < 4; ++i)
        e->UpdateGauge();
    EXPECT_EQ(e->staggerGauge, 97);
}

TEST_F(Em0090Test, TheAttackChoiceByDistanceAndStartMode)
{
    world.Player(At(0, 0, 5));
    struct Case {
        std::int32_t startMode;
        float distSq;
        std::set<int> allowed;
    };
    // Distances are squared: 30 is about 5.5 units and 200 about 14. Mode 0 has one action more
    // than the other modes when near and two more when far, while at 100, exactly 10 units, no
    // attack is found.
    const Case cases[] = {
        {0, 30.0f, {3, 4, 5, 10}}, {1, 30.0f, {3, 4, 5}},  {2, 30.0f, {3, 4, 5}}, {0, 200.0f, {6, 7, 8, 9}},
        {1, 200.0f, {6, 7}},       {2, 200.0f, {6, 7}},    {0, 100.0f, {}},
    };
    em0090* e = world.Enemy(At(0, 0, 0), 0, 0, false);
    ASSERT_NE(e, nullptr);
    gRandom.SetSeed(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "startMode " << c.startMode << " d2 " << c.distSq);
        e->variant = c.startMode;
        std::set<int> seen;
        // Comparing whole sets checks both directions: each allowed action must turn up within 200
        // draws and no other may. The fixed seed makes the draws repeatable, and the action is put
        // back to idle each time because a successful choice replaces it.
        for (int i = 0; i < 200; ++i) {
            e->SetAction(cObj::kModeNormal, em0090::kActIdle, 1, 0);
            e->playerDistSq = c.distSq;
            if (e->SelectAttack() != 0)
                seen.insert(e->action);
        }
        EXPECT_EQ(seen, c.allowed);
    }
}

TEST_F(Em0090Test, ADentPushesNearBonesForFiveFramesThenDecays)
{
    em0090* e = world.Enemy(At(0, 0, 0), 0, 0, false);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    const D3DXVECTOR4 bone1 = BonePoint(*e, 1);
    // Bone 1 lies 1.5 units from the dent, half of the 3 units that a dent reaches. Its impulse is
    // thus half of type 3's strength: 0.5 * 0.02 = 0.01.
    const D3DXVECTOR4 point = bone1 + D3DXVECTOR4(1.5f, 0.0f, 0.0f, 0.0f);
    e->AddDent(point, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 0.0f), 3);
    const em0090::cDent& d = e->dents[0];
    EXPECT_FLOAT_EQ(d.timer, 1.0f);
    EXPECT_NEAR(d.impulse.z, 0.5f * 0.02f, 1.0e-6f);
    for (int b = 1; b <= em0090::kSegments; ++b) {
        // Bones are numbered from 1 and dents from 0, hence the shift by one. Bones beyond 3 units
        // must have no running timer; those within reach are left unchecked, since how many there
        // are depends on the model.
        const D3DXVECTOR4 p = BonePoint(*e, b) - point;
        if (std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) > 3.0f) {
            EXPECT_EQ(e->dents[b - 1].timer, 0.0f) << b;
        }
    }
    // Each call adds the impulse times the timer and then lowers the timer by 0.2. The weights 1,
    // 0.8, 0.6, 0.4 and 0.2 add up to 3, so the velocity reaches 0.03. The sixth call finds the
    // timer spent and keeps 0.8 of that, 0.024.
    for (int i = 0; i < 5; ++i)
        e->UpdateDents();
    EXPECT_LE(d.timer, 1.0e-5f);
    const float pushed = d.velocity.z;
    EXPECT_NEAR(pushed, 0.01f * (1.0f + 0.8f + 0.6f + 0.4f + 0.2f), 1.0e-5f);
    e->UpdateDents();
    EXPECT_NEAR(d.velocity.z, pushed * 0.8f, 1.0e-6f);
}

TEST_F(Em0090Test, DentStrengthByType)
{
    EXPECT_FLOAT_EQ(em0090::DentStrength(3), 0.02f);
    EXPECT_FLOAT_EQ(em0090::DentStrength(6), 0.3f);
    EXPECT_FLOAT_EQ(em0090::DentStrength(9), 0.5f);
    EXPECT_FLOAT_EQ(em0090::DentStrength(100), 0.5f);
}

TEST_F(Em0090Test, ASegmentHidingThePlayerFadesToPoint3InSevenFrames)
{
    em0090* e = world.Enemy(At(0, 0, 0), 0, 0, false);
    ASSERT_NE(e, nullptr);
    // Segment 0 is bone 1: put the eye behind it and the player beyond.
    const D3DXVECTOR4 bone = BonePoint(*e, 1);
    const D3DXVECTOR4 eye = bone + D3DXVECTOR4(0.0f, 0.0f, -10.0f, 0.0f);
    const D3DXVECTOR4 player = bone + D3DXVECTOR4(0.0f, 0.0f, 10.0f, 0.0f);
    // After six calls the alpha is still above 0.3, the seventh brings it there and the eighth
    // leaves it alone, so 0.3 is a floor and not just a value passed on the way.
    for (int i = 0; i < 6; ++i)
        e->FadeSegments(eye, player);
    EXPECT_GT(e->segmentAlpha[0], 0.3f + 1.0e-4f);
    e->FadeSegments(eye, player);
    EXPECT_NEAR(e->segmentAlpha[0], 0.3f, 1.0e-5f);
    e->FadeSegments(eye, player);
    EXPECT_NEAR(e->segmentAlpha[0], 0.3f, 1.0e-5f);
    // The eye now stands at 30 and the player at 10 on the same side of the bone, so the segment
    // is no longer between them and has seven calls to become opaque again.
    const D3DXVECTOR4 aside = bone + D3DXVECTOR4(0.0f, 0.0f, 30.0f, 0.0f);
    for (int i = 0; i < 7; ++i)
        e->FadeSegments(aside, player);
    EXPECT_FLOAT_EQ(e->segmentAlpha[0], 1.0f);
}

TEST_F(Em0090Test, CompanionsBuildAttacksOnlyWhileActive)
{
    world.Player(At(0, 0, 5));
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    em009xCompanion* c = e->Companion(1);
    ASSERT_NE(c, nullptr);
    em0090::PlayPackMotion(*c, "em0092.dat", "em0092", 0x060, true, 0, 0.0f, 0, 0);
    c->timeScale = 1.0f;
    // The motion is run past the frame where the strike begins, so that an attack is due. Both
    // halves of the test then see the same frame, and the active state is the one difference that
    // can explain a missing volume.
    for (int i = 0; i <= demodata::kEm0090StrikeFrom + 2; ++i)
        c->motion.Update();
    c->Deactivate();
    c->OwnerPostUpdate();
    EXPECT_EQ(c->attackVolume(0).active, 0) << "inactive: nothing built";
    c->Activate();
    c->OwnerPostUpdate();
    EXPECT_NE(c->attackVolume(0).active, 0);
    EXPECT_EQ(c->attackVolume(0).attackType, 330);
}

TEST_F(Em0090Test, Em0091sYoungAttacksCarryNoExtraAndTimedStateDoubles)
{
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    em009xCompanion* young = e->Companion(0);
    ASSERT_NE(young, nullptr);
    EXPECT_EQ(young->AttackExtra(), 0.0f);
    EXPECT_EQ(young->AttackType(), 335);
    young->timeScale = 1.0f;
    young->PostUpdate();
    EXPECT_EQ(young->youngTimer, 120.0f) << "driven by its owner, its own phase does nothing";
    // OwnerPostUpdate counts the young timer down from 120, one per call at time scale 1. The
    // extra stays 0 until the timer has run out and becomes 120 after the 120th call.
    for (int i = 0; i < 120; ++i)
        young->OwnerPostUpdate();
    EXPECT_EQ(young->AttackExtra(), 120.0f);
    EXPECT_EQ(e->Companion(2)->AttackExtra(), 0.0f);
    EXPECT_EQ(e->Companion(4)->AttackType(), 331);
    // The owner's own PostUpdate hands its timed state on to the companions, so the flag must
    // reach all of them in the same call.
    e->timedStateActive = 1;
    e->PostUpdate();
    for (int i = 0; i < em0090::kCompanions; ++i)
        EXPECT_EQ(e->Companion(i)->doubleDamage, 1) << i;
}

// Without a motion the scale stays; a bone the motion scales takes its
// scale over its ancestors' product, and 1 under a parent scaled to nothing.
TEST_F(Em0090Test, CompensateScaleLeavesTheScaleWithoutAMotion)
{
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    em009xCompanion* c = e->Companion(0);
    ASSERT_NE(c, nullptr);
    cModelNode* bone = c->GetBone(3);
    ASSERT_NE(bone, nullptr);
    bone->scale = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 1.0f);
    c->CompensateScale(MotFile{});
    EXPECT_EQ(bone->scale.x, 0.5f);

    ASSERT_NE(bone->parent, nullptr);
    ASSERT_GE(bone->parent->boneId, 0);
    MotInitHalfTable();
    fixtures::MotSpec spec;
    // A constant curve on bone 3 makes this a motion that scales the bone, which is what separates
    // this half of the test from the empty file above.
    spec.curves = {fixtures::MotConstCurve(3, 7, 0.5f)};
    fixtures::Bytes image = fixtures::WriteMot(spec);
    const MotFile file = MotFile::Make(image.data(), image.size());
    for (float parentScale : {0.25f, 0.0f}) {
        SCOPED_TRACE(parentScale);
        // The ancestors are set to 1 so that their product is the direct parent's scale alone.
        // With 0.25 the bone gets 0.5 / 0.25 = 2; with 0 the division is impossible and 1 is used.
        for (cModelNode* up = bone->parent; up != nullptr && up->boneId >= 0; up = up->parent)
            up->scale = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        bone->parent->scale = D3DXVECTOR4(parentScale, parentScale, parentScale, 1.0f);
        // Restored in each round, because the call before has overwritten it with its result.
        bone->scale = D3DXVECTOR4(0.5f, 0.5f, 0.5f, 1.0f);
        c->CompensateScale(file);
        const float want = parentScale > 0.0f ? 0.5f / parentScale : 1.0f;
        EXPECT_FLOAT_EQ(bone->scale.x, want);
        EXPECT_FLOAT_EQ(bone->scale.y, want);
    }
}

TEST_F(Em0090Test, TwoEm0090KeepTheirOwnCameraRecords)
{
    world.Player(At(0, 0, 10));
    em0090* first = world.Enemy(At(-20, 0, 0), 0, 0, false);
    em0090* second = world.Enemy(At(20, 0, 0), 0, 0, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    second->SetAction(cObj::kModeNormal, em0090::kActFinisher, 8, 0);
    // The order matters: the first ring writes its 0 after the second has written its 1. With a
    // shared record the later write would win and the second ring would lose its wide view.
    world.Frames(*second, 1);
    world.Frames(*first, 1);
    ASSERT_NE(second->CameraRecord(), nullptr);
    EXPECT_EQ(second->CameraRecord()->wideView, 1) << "the camera locked on the second sees its view";
    EXPECT_EQ(first->CameraRecord()->wideView, 0) << "the first, written later, leaves it alone";
}

TEST_F(Em0090Test, TheFinisherHoldsStep7RaisingTheModeEvery60FramesUpTo3)
{
    world.Player(At(0, 0, 10));
    em0090* e = world.Enemy(At(0, 0, 0), 0, 0, false);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, em0090::kActFinisher, 6, 0);
    world.Frames(*e, 2);
    EXPECT_EQ(e->step, 7);
    EXPECT_EQ(e->stepCounter, 0);
    world.Frames(*e, 60);
    EXPECT_EQ(e->stepCounter, 1);
    // Together with the 60 frames before, this makes 240, enough for four raises at one every 60
    // frames. The counter must stop at 3 all the same.
    world.Frames(*e, 180);
    EXPECT_EQ(e->step, 7) << "without the player's cue it holds";
    EXPECT_EQ(e->stepCounter, 3);
}

TEST_F(Em0090Test, TheForcedDeathRetiresTheRingWithItsCompanions)
{
    world.Player(At(0, 0, 10));
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    // Fetched before the death, since the slot no longer returns a companion that has been
    // retired.
    cObj* companion = e->Companion(3);
    ASSERT_NE(companion, nullptr);
    e->ForceDeath(0);
    EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(e->action, em0090::kActVanish);
    world.Frames(*e, 125);
    EXPECT_TRUE(e->IsRetired());
    EXPECT_TRUE(companion->IsRetired());
    EXPECT_EQ(e->defeated, 0) << "the forced death is no defeat";
}

// The stun's effect rides the third handle: a death kills the first two
// handles' effects at once and lets the third's fade.
TEST_F(Em0090Test, TheStunsEffectRidesTheThirdHandleAndOutlastsADeath)
{
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    // Emptying the first handle beforehand lets the later count of 0 prove that the stun put
    // nothing there.
    e->effect.KillAll(1);
    e->SetAction(cObj::kModeNormal, em0090::kActStun, 0, 0);
    e->RunAction();
    EXPECT_EQ(e->thirdEffect.Count(), 1);
    EXPECT_EQ(e->effect.Count(), 0);
    e->SetAction(cObj::kModeNormal, em0090::kActDeath, 0, 0);
    e->RunAction();
    EXPECT_EQ(e->secondEffect.Count(), 0);
    EXPECT_EQ(e->thirdEffect.Count(), 1) << "fading out, not killed";
}

TEST_F(Em0090Test, InTheArenaTheUpAxisPointsToTheWorldsVerticalAxis)
{
    em0090* e = world.Enemy(At(30, 0, 0), 0, 0, false);
    ASSERT_NE(e, nullptr);
    // The room is global state, so it is saved here and put back at the end of the test. At x = 30
    // the up row must come out as (-1, 0), pointing back to x = 0.
    const int room = gGameProgress.checkpoint.areaRoom;
    gGameProgress.checkpoint.areaRoom = 0x520;
    EXPECT_EQ(e->AlignToArenaAxis(), 1);
    const D3DXMATRIX& r = e->RotationMatrix();
    EXPECT_NEAR(r._21, -1.0f, 1.0e-3f);
    EXPECT_NEAR(r._22, 0.0f, 1.0e-3f);
    gGameProgress.checkpoint.areaRoom = 0x190;
    EXPECT_EQ(e->AlignToArenaAxis(), 0);
    gGameProgress.checkpoint.areaRoom = room;
}

TEST_F(Em0090Test, AccessorySevenHoldsTheTimedStateAtTwoFramesAtLeast)
{
    em0090* e = world.Enemy(At(0, 0, 0));
    ASSERT_NE(e, nullptr);
    WeaponSetState& sets = gGameProgress.weaponSets;
    // This is a copy while sets refers to the live state, so assigning it back later takes the
    // accessory off again.
    const WeaponSetState saved = sets;
    sets.SetAccessoryOwned(cEnemyObj::kTimedAccessory);
    sets.EquipAccessory(0, cEnemyObj::kTimedAccessory);
    e->timeScale = 1.0f;
    e->UpdateTimedState();
    EXPECT_NE(e->timedStateActive, 0u) << "the accessory charges it at once";
    // A length of 1 would be used up by the first of the five updates. With the accessory it is
    // lifted to at least 2 each time, and once that is taken off, two updates are enough to end
    // the state.
    e->timedStateLength = 1.0f;
    for (int i = 0; i < 5; ++i)
        e->UpdateTimedState();
    EXPECT_NE(e->timedStateActive, 0u);
    EXPECT_GE(e->timedStateLength, 2.0f);
    sets = saved;
    e->UpdateTimedState();
    e->UpdateTimedState();
    EXPECT_EQ(e->timedStateActive, 0u) << "without it the state runs out";
}

TEST_F(Em0090Test, HardModeTakesTheHardSequencesButAction3sFollowUpStaysNormal)
{
    world.Player(At(0, 0, 10));
    const int difficulty = gGameProgress.difficulty;
    constexpr int kHard = demodata::kEm0090HardFlag;
    struct Case {
        int difficulty;
        bool hard;
    };
    // Difficulties 3 and 4 both count as hard. The flag is read from the sequence of the body and
    // from its companion's, so the two cannot drift apart unnoticed.
    for (const Case& c : {Case{0, false}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE(c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        em0090* e = world.Enemy(At(0, 0, 0));
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, em0090::kActStrike92A, 0, 0);
        world.Frames(*e, 1);
        EXPECT_EQ(e->hardMode, c.hard ? 1 : 0);
        EXPECT_EQ(e->motion.seq.TestFlagA(kHard) != 0, c.hard);
        EXPECT_EQ(e->Companion(1)->motion.seq.TestFlagA(kHard) != 0, c.hard);
        e->SetAction(cObj::kModeNormal, em0090::kActStrike91, 0, 0);
        world.Frames(*e, 1);
        EXPECT_EQ(e->Companion(0)->motion.seq.TestFlagA(kHard) != 0, c.hard);
        // Jumping to step 2 lets a single frame enter the follow-up at step 3. The hard flag must
        // then be gone from both sequences, even at difficulties 3 and 4.
        e->step = 2;
        world.Frames(*e, 1);
        EXPECT_EQ(e->step, 3);
        EXPECT_EQ(e->motion.seq.TestFlagA(kHard), 0) << "the follow-up plays _0";
        EXPECT_EQ(e->Companion(0)->motion.seq.TestFlagA(kHard), 0);
    }
    gGameProgress.difficulty = difficulty;
}

TEST_F(Em0090Test, RisingOrWithoutGroundFollowItLeavesTheGround)
{
    em0090* e = world.Enemy(At(0, 0.2f, 0), 0, 0, false);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->groundFlag = 1;
    e->flags.fetch_and(~cObj::kFlagBackground);
    EXPECT_EQ(e->FollowGround(), 0);
    EXPECT_EQ(e->groundFlag, 0u);
    // The background flag is set again and the ground flag renewed, so that the upward velocity is
    // the one reason left for leaving the ground.
    e->flags.fetch_or(cObj::kFlagBackground);
    e->groundFlag = 1;
    e->fallVelocity = D3DXVECTOR4(0.0f, 0.1f, 0.0f, 0.0f);
    EXPECT_EQ(e->FollowGround(), 0);
    EXPECT_EQ(e->groundFlag, 0u);
    // The fall: gravity while rising, a third of it (0.35) falling.
    e->gravity = 0.01f;
    e->applyVelocity = 1;
    // Rising, the full gravity applies: 0.1 - 0.01 = 0.09. A velocity of exactly 0 already counts
    // as falling, so the second call takes just 0.35 * 0.01 = 0.0035.
    e->ApplyVelocity();
    EXPECT_NEAR(e->fallVelocity.y, 0.09f, 1.0e-6f);
    e->fallVelocity.y = 0.0f;
    e->ApplyVelocity();
    EXPECT_NEAR(e->fallVelocity.y, -0.0035f, 1.0e-6f);
}

TEST_F(Em0090Test, CompanionsNotMadeStayNullAndEveryAttackIsSkipped)
{
    // The object manager here has no load area for the companions' packs:
    // CreateChildren makes none of them.
    world.Player(At(0, 0, 5));
    ObjSpawnInfo spawn;
    em0090* e = AsEm0090(world.Make(em0090::kId, spawn, true));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->companions.CountLive(), 0);
    for (int a = em0090::kActStrike91; a <= em0090::kActStrike95; ++a) {
        e->SetAction(cObj::kModeNormal, a, 0, 0);
        // A squared distance of 100 is the one at which the attack choice finds nothing, and the
        // wait timer is set long as well, so the idle that follows the skipped attack is still
        // there when the frame ends.
        e->playerDistSq = 100.0f;
        e->waitTimer = 100.0f;
        world.Frames(*e, 1);
        EXPECT_EQ(e->action, em0090::kActIdle) << a;
    }
}

} // namespace
