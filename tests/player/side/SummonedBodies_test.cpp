// The summoned bodies on the demo's body packs: the guards of their action
// tables, pl0001's turn blend, attack cooldown, hidden clean-up and sounds
// without a player; pl0002's aim sectors and retract; pl0003's start
// frames, homing, contact sphere and stand-still; pl0035's rest fallback
// and the 0x10023 orb.

#include "SummonedBodies.h"

#include "effectobj/et0015.h"
#include "esp/EspBankTable.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "player/side/pl0001/pl0001.h"
#include "player/side/pl0002/pl0002.h"
#include "player/side/pl0003/pl0003.h"
#include "player/side/pl0003/pl0010.h"
#include "player/side/pl0035/pl0035.h"
#include "prop/PartnerPropState.h"
#include "obj/ObjectSoundTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegree = kPi / 180.0f;

struct SummonedBodiesTest : ::testing::Test {
    body_test::cBodyWorld w;
    void SetUp() override { ASSERT_TRUE(w.ready); }
};

TEST_F(SummonedBodiesTest, ActionsOutsideTheTablesRunActionZero)
{
    pl0001* body = w.Make<pl0001>(pl0001::kPl0001);
    pl0002* flight = w.Make<pl0002>(pl0002::kPl0002);
    pl0035* partner = w.Make<pl0035>(pl0035::kPl0035);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(flight, nullptr);
    ASSERT_NE(partner, nullptr);
    // Each class's first action outside and the largest unsigned one (the
    // body shown: hidden, its standby rests).
    body->Activate();
    for (std::int32_t outside : {11, -1}) {
        body->SetAction(0, outside, 0, 0);
        body->Step();
        EXPECT_TRUE(body->IsActionStep(0, 0, 1)) << outside;
    }
    for (std::int32_t outside : {7, -1}) {
        flight->SetAction(0, outside, 0, 0);
        flight->Update();
        EXPECT_TRUE(flight->IsActionStep(0, 0, 1)) << outside;
    }
    // The partner is active here: action 0 stays.
    partner->Activate();
    for (std::int32_t outside : {6, -1}) {
        partner->SetAction(0, outside, 0, 0);
        partner->Dispatch();
        EXPECT_TRUE(partner->IsActionStep(0, 0, 1)) << outside;
    }
}

TEST_F(SummonedBodiesTest, TheBodyCommandsSetTheirActionAndScale)
{
    pl0001* body = w.Make<pl0001>(pl0001::kPl0001);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsAction(0, 10)) << "created in the rest";
    EXPECT_EQ(body->IsActive(), 0);
    EXPECT_EQ(body->baseAlpha, 0.0f);
    struct cCase {
        void (*command)(pl0001&);
        int action, step, parameter;
        float scale;
    };
    const cCase cases[] = {
        {[](pl0001& b) { b.SetCarryTurn(); }, 1, 0, 0, 1.6f},
        {[](pl0001& b) { b.SetCarryTurnLoop(); }, 1, 2, 0, 1.6f},
        {[](pl0001& b) { b.SetCarryTurnEnd(); }, 1, 4, 0, 1.6f},
        {[](pl0001& b) { b.SetEmerge(5); }, 2, 0, 1, 1.6f},
        {[](pl0001& b) { b.SetSwing(1); }, 3, 0, 1, 1.6f},
        {[](pl0001& b) { b.SetSwing(2); }, 3, 2, 0, 1.6f},
        {[](pl0001& b) { b.SetSwing(3); }, 3, 0, 2, 1.6f},
        {[](pl0001& b) { b.SetSwing(7); }, 3, 0, 0, 1.6f},
        {[](pl0001& b) { b.SetHold(0x1234); }, 5, 0, 0x34, 1.2f},
        {[](pl0001& b) { b.SetContinueA(); }, 7, 0, 0, 1.6f},
        {[](pl0001& b) { b.SetContinueB(); }, 8, 0, 0, 1.6f},
    };
    for (const cCase& c : cases) {
        body->Scale() = D3DXVECTOR4(3.0f, 3.0f, 3.0f, 1.0f);
        c.command(*body);
        EXPECT_TRUE(body->IsActionStepParam(0, c.action, c.step, c.parameter)) << c.action << " " << c.step;
        // Set, not grown: a second command keeps the same scale.
        c.command(*body);
        EXPECT_FLOAT_EQ(body->Scale().x, c.scale);
        EXPECT_FLOAT_EQ(body->Scale().z, c.scale);
    }
}

TEST_F(SummonedBodiesTest, TheTurnBlendDecaysBelowATenthDegreeAndStepsFullFromOneAndAHalf)
{
    pl0001* body = w.Make<pl0001>(pl0001::kPl0001);
    ASSERT_NE(body, nullptr);
    body->SetCarryTurnLoop();
    body->Step();
    ASSERT_TRUE(body->IsActionStep(0, 1, 3));
    struct cCase {
        float blend, turn, expected;
    };
    const cCase cases[] = {
        {0.5f, 0.0f, 0.45f},
        {-0.5f, 0.05f * kDegree, -0.45f},
        {0.0f, 1.5f * kDegree, 0.1f},
        {0.0f, 10.0f * kDegree, 0.1f},
        {0.0f, -3.0f * kDegree, -0.1f},
        {0.2f, 0.75f * kDegree, 0.18f + 0.05f},
    };
    for (const cCase& c : cases) {
        body->turnBlend = c.blend;
        body->previousRotation.y = 1.0f;
        body->Angles().y = 1.0f + c.turn;
        body->Step();
        EXPECT_NEAR(body->turnBlend, c.expected, 1e-4f) << c.blend << " " << c.turn;
        EXPECT_EQ(body->previousRotation.y, body->Angles().y);
        ASSERT_NE(body->turnLayer[0], nullptr);
        ASSERT_NE(body->turnLayer[1], nullptr);
        EXPECT_NEAR(body->turnLayer[0]->weight, c.expected > 0.0f ? 0.0f : -c.expected, 1e-4f);
        EXPECT_NEAR(body->turnLayer[1]->weight, c.expected > 0.0f ? c.expected : 0.0f, 1e-4f);
    }
    EXPECT_EQ(body->forceUpdate, 1) << "the turn runs its post-update while hidden";
}

TEST_F(SummonedBodiesTest, AHitInTheAttackCarryRestartsTheCooldownEveryStep)
{
    pl0001* body = w.Make<pl0001>(pl0001::kPl0001);
    ASSERT_NE(body, nullptr);
    body->SetCarryAttack();
    body->Step();
    ASSERT_TRUE(body->IsActionStep(0, 6, 1));
    EXPECT_EQ(body->attackSeen, 0);
    EXPECT_EQ(body->attackCooldown, 0.0f);
    body->Volume(2)->hit.store(1);
    body->Step();
    EXPECT_EQ(body->HasHit(), 1);
    EXPECT_EQ(body->attackSeen, 1);
    EXPECT_EQ(body->attackCooldown, 2.0f);
    // The hit is gone with the volumes; the cooldown still restarts.
    body->Volume(2)->Reset();
    for (int f = 0; f < 5; ++f) {
        body->Step();
        EXPECT_EQ(body->attackCooldown, 2.0f) << f;
    }
    body->Activate();
    body->PostUpdate();
    for (int i = 0; i < pl0001::kVolumes; ++i)
        EXPECT_EQ(body->Volume(i)->active, 0) << i;
    // Another action lets the cooldown run out.
    body->SetContinueA();
    body->Step();
    body->Step();
    EXPECT_LE(body->attackCooldown, 0.0f);
}

TEST_F(SummonedBodiesTest, TheRunWindowBuildsVolumesOnlyAboveAStandStill)
{
    pl0001* body = w.Make<pl0001>(pl0001::kPl0001);
    ASSERT_NE(body, nullptr);
    body->Activate();
    body->SetCarryTurnLoop();
    body->Step();
    body->Step();
    for (float scale : {1.0f, 0.011f, 0.01f, 0.0f}) {
        body->timeScale = scale;
        body->PostUpdate();
        EXPECT_EQ(body->Volume(0)->active, scale > 0.01f ? 1 : 0) << scale;
        if (scale > 0.01f) {
            EXPECT_EQ(body->Volume(0)->attackType, pl0001::kVolumeType);
        }
        EXPECT_EQ(body->Volume(1)->active, 0);
    }
}

// The body's Update leaves its matrices: the shown post-update builds them
// at the place it was given, so its run volume strikes where it stands,
// not where it was made.
TEST_F(SummonedBodiesTest, TheRunVolumeStandsWhereTheBodyIsMoved)
{
    pl0001* body = w.Make<pl0001>(pl0001::kPl0001);
    ASSERT_NE(body, nullptr);
    body->Activate();
    body->SetCarryTurnLoop();
    body->Step();
    body->timeScale = 1.0f;
    body->PostUpdate();
    ASSERT_EQ(body->Volume(0)->active, 1);
    // Within a unit of its place (its bone 0 follows the motion).
    const auto reach = [body] {
        body->Volume(0)->UpdateWorld();
        const D3DXVECTOR4 d = body->Volume(0)->worldA - body->Position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    };
    EXPECT_LT(reach(), 1.0f);
    for (float z : {5.0f, 12.0f}) {
        body->Position() = D3DXVECTOR4(3.0f, 0.0f, z, 1.0f);
        body->Step();
        body->PostUpdate();
        ASSERT_EQ(body->Volume(0)->active, 1);
        EXPECT_LT(reach(), 1.0f) << z;
    }
}

TEST_F(SummonedBodiesTest, TheFirstHiddenPostUpdateCleansUpOnce)
{
    pl0001* body = w.Make<pl0001>(pl0001::kPl0001);
    ASSERT_NE(body, nullptr);
    body->Activate();
    body->PostUpdate();
    EXPECT_EQ(body->wasVisible, 1);
    EXPECT_EQ(body->clothResetDone, 1);
    body->smoothedPitch = 0.2f;
    body->Deactivate();
    body->PostUpdate();
    EXPECT_EQ(body->wasVisible, 0);
    EXPECT_EQ(body->clothResetDone, 0);
    EXPECT_EQ(body->smoothedPitch, 0.0f);
    // Forced by the turn, the hidden body runs as if shown.
    body->SetCarryTurn();
    body->Step();
    body->PostUpdate();
    EXPECT_EQ(body->wasVisible, 1);
    EXPECT_EQ(body->forceUpdate, 0);
}

TEST_F(SummonedBodiesTest, WithoutAPlayerEverySoundIndexIsKept)
{
    pl0001* body = w.Make<pl0001>(pl0001::kPl0001);
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(gPlayer, nullptr);
    const ObjectSoundTable tables[] = {{0, "", nullptr, 0}, {0x10000, "", nullptr, 0}, {0x10010, "", nullptr, 0}};
    for (const ObjectSoundTable& t : tables)
        for (int index = -1; index < 160; ++index)
            ASSERT_EQ(body->MapSoundIndex(&t, index), index) << t.ownerId;
    // The ground pitch follows without the grounded test: flat ground, 0.
    body->Activate();
    body->Angles().x = 0.0f;
    body->PostUpdate();
    EXPECT_NEAR(body->smoothedPitch, 0.0f, 1e-6f);
}

TEST_F(SummonedBodiesTest, TheAimPicksItsSectorAndWeight)
{
    struct cCase {
        float pitch;
        int sector;
        float weight;
    };
    const cCase cases[] = {
        {kPi / 4.0f, 1, 0.0f},  {0.0f, 2, 0.0f},        {-kPi / 4.0f, 3, 0.0f}, {kPi / 8.0f, 0, 0.5f},
        {-kPi / 8.0f, 2, 0.5f}, {kPi / 2.0f, 1, 1.0f},   {2.0f, 1, 1.0f},        {-2.0f, 3, 1.0f},
    };
    for (const cCase& c : cases) {
        const pl0002::cAimChoice a = pl0002::ChooseAim(c.pitch);
        EXPECT_EQ(a.sector, c.sector) << c.pitch;
        EXPECT_NEAR(a.weight, c.weight, 1e-5f) << c.pitch;
    }
    pl0002* flight = w.Make<pl0002>(pl0002::kPl0002);
    ASSERT_NE(flight, nullptr);
    flight->SetAim(2.0f);
    flight->Update();
    EXPECT_TRUE(flight->IsActionStepParam(0, 5, 1, 1));
    EXPECT_EQ(flight->aimWeight, 1.0f);
    ASSERT_NE(flight->aimLayer, nullptr);
    EXPECT_EQ(flight->aimLayer->weight, 1.0f);
}

TEST_F(SummonedBodiesTest, TheFlightBodyIsStowedAfterItsHoldButTheRetractEndsInPresent)
{
    pl0002* flight = w.Make<pl0002>(pl0002::kPl0002);
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->IsAction(0, 6));
    flight->Appear();
    EXPECT_EQ(flight->IsActive(), 1);
    flight->timeScale = 1.0f;
    flight->Update();
    flight->Deactivate();
    int frames = 0;
    while (flight->action != 6 && frames < 30) {
        flight->Update();
        ++frames;
    }
    EXPECT_TRUE(flight->IsAction(0, 6));
    EXPECT_EQ(frames, 9) << "ten frames of hold in all";
    // Retracting while hidden: the motion plays out, then action 0.
    flight->SetRetract();
    for (frames = 0; flight->action == 1 && frames < 60; ++frames)
        flight->Update();
    EXPECT_TRUE(flight->IsAction(0, 0));
}

// pl0010 holds the player's motion pack's cues: made on the core pack's
// placeholder, hidden, it registers no effect bank and stays put through
// its phases.
TEST_F(SummonedBodiesTest, TheMotionPackHolderStandsHiddenWithoutAnEffectBank)
{
    pl0010* holder = w.Make<pl0010>(pl0010::kId);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->IsActive(), 0);
    EXPECT_EQ(holder->bankRegistered, 0);
    EXPECT_EQ(EspManager::HasBank(pl0010::kId), 0);
    holder->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    holder->PreUpdate();
    holder->Update();
    holder->PostUpdate();
    EXPECT_FLOAT_EQ(holder->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(holder->Position().z, 3.0f);
    EXPECT_EQ(holder->IsActive(), 0);
}

TEST_F(SummonedBodiesTest, SerialsStartTheFlightMotionFourFramesApart)
{
    for (std::uint32_t k : {0u, 3u, 101u})
        for (std::uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(pl0003::StartFrame(4 * k + i), 4.0f * static_cast<float>(i)) << k << " " << i;
    pl0003* body = w.Make<pl0003>(0x10004);
    ASSERT_NE(body, nullptr);
    body->Launch(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), D3DXVECTOR4(0.1f, 0.0f, 0.0f, 0.0f),
                 D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f));
    body->Update();
    EXPECT_EQ(body->motion.GetFrame(), pl0003::StartFrame(body->serial));
    EXPECT_EQ(body->IsActive(), 1);
}

struct SummonedWithPlayerTest : SummonedBodiesTest {
    void SetUp() override
    {
        SummonedBodiesTest::SetUp();
        ASSERT_TRUE(w.MakePlayer());
        w.p->timeScale = 1.0f;
        w.p->frameMoveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    // A leader (pl0003) in slot 0 and a follower (pl0004) in `second`, the
    // other slots empty; false when either is not made.
    bool TwoBodies(int second, pl0003** leader, pl0003** follower)
    {
        *leader = w.Make<pl0003>(0x10003);
        *follower = w.Make<pl0003>(0x10004);
        if (*leader == nullptr || *follower == nullptr)
            return false;
        for (cObj*& o : w.p->summoned)
            o = nullptr;
        w.p->summoned[0] = *leader;
        w.p->summoned[second] = *follower;
        return true;
    }
};

// The creature's run volumes have the player as second owner: they pass
// over the summoner's own hurt volumes.
TEST_F(SummonedWithPlayerTest, TheBodysRunVolumesNeverStrikeThePlayer)
{
    pl0001* body = w.Make<pl0001>(pl0001::kPl0001);
    ASSERT_NE(body, nullptr);
    body->Activate();
    body->SetCarryTurnLoop();
    body->Step();
    body->Step();
    body->timeScale = 1.0f;
    body->PostUpdate();
    ASSERT_EQ(body->Volume(0)->active, 1);
    EXPECT_EQ(body->Volume(0)->secondOwner, &w.p->hitOwner);
}

// With a player of spawn variant 2 the body's own index 11 and its steps
// on the ground play the core table's entries and nothing of the player's;
// any other player gets them forwarded.
TEST_F(SummonedWithPlayerTest, ASecondVariantPlayersBodyStepsAndIndexElevenPlayTheCoresEntries)
{
    pl0001* body = w.Make<pl0001>(pl0001::kPl0001);
    ASSERT_NE(body, nullptr);
    const ObjectSoundTable own{0, "", nullptr, 0};
    w.p->groundFlag = 1;
    const std::int32_t variant = w.p->variant;
    struct Case {
        std::int32_t variant;
        int index;
        bool own;
    };
    for (const Case& k : {Case{2, 11, true}, Case{2, 6, true}, Case{2, 7, true}, Case{0, 11, false}}) {
        SCOPED_TRACE(testing::Message() << "variant " << k.variant << " index " << k.index);
        w.p->variant = k.variant;
        ASSERT_EQ(w.p->IsGrounded(), 1);
        const int mapped = body->MapSoundIndex(&own, k.index);
        if (k.own) {
            EXPECT_EQ(mapped, -1);
        } else {
            EXPECT_EQ(mapped, w.p->MapSoundIndex(nullptr, k.index));
        }
    }
    w.p->variant = variant;
}

// On dust ground (the probe's surface matches mask 2) the body's steps
// play entry 64 themselves, ahead of the wall run and the second variant's
// cues; other ground goes on to them.
TEST_F(SummonedWithPlayerTest, TheBodysStepsOnDustGroundPlayEntrySixtyFour)
{
    pl0001* body = w.Make<pl0001>(pl0001::kPl0001);
    ASSERT_NE(body, nullptr);
    const ObjectSoundTable own{0, "", nullptr, 0};
    w.p->groundFlag = 1;
    const std::int32_t variant = w.p->variant;
    w.p->variant = 2;
    struct Case {
        std::uint32_t surface;
        int index;
        int mapped;
    };
    for (const Case& k : {Case{1u << 24, 6, 64}, Case{1u << 24, 7, 64}, Case{2u << 24, 6, -1}, Case{0, 7, -1}}) {
        SCOPED_TRACE(testing::Message() << "surface " << k.surface << " index " << k.index);
        body->groundResult.surfaceFlags = k.surface;
        ASSERT_EQ(w.p->IsGrounded(), 1);
        EXPECT_EQ(body->MapSoundIndex(&own, k.index), k.mapped);
    }
    body->groundResult.Init();
    w.p->variant = variant;
}

// On a wall run (the player tilted to 0.7 or less in a wall-walk area)
// the body's steps always reach the player's step, even for a second
// variant's player, whose steps on level ground stay the core's.
TEST_F(SummonedWithPlayerTest, TheBodysStepsOnAWallRunReachThePlayersStep)
{
    pl0001* body = w.Make<pl0001>(pl0001::kPl0001);
    ASSERT_NE(body, nullptr);
    const ObjectSoundTable own{0, "", nullptr, 0};
    w.p->groundFlag = 1;
    const std::int32_t variant = w.p->variant;
    D3DXMATRIX upright;
    D3DXMatrixIdentity(&upright);
    D3DXMATRIX tilted = upright;
    tilted._22 = 0.7f;
    struct Case {
        std::uint32_t app;
        float up;
        int index;
        bool forwarded;
    };
    const Case kCases[] = {{0x100000, 0.7f, 6, true},   {0x100000, 0.7f, 7, true}, {0x180000, 0.7f, 6, false},
                           {0x100000, 1.0f, 7, false}, {0, 0.7f, 6, false}};
    w.p->variant = 2;
    for (const Case& k : kCases) {
        SCOPED_TRACE(testing::Message() << "app " << k.app << " up " << k.up << " index " << k.index);
        GameFlags::Store(2, k.app);
        w.p->SetRotationMatrix(k.up < 1.0f ? tilted : upright);
        ASSERT_EQ(w.p->IsGrounded(), 1);
        const int mapped = body->MapSoundIndex(&own, k.index);
        EXPECT_EQ(mapped, k.forwarded ? w.p->MapSoundIndex(nullptr, k.index) : -1);
    }
    GameFlags::Store(2, 0);
    w.p->SetRotationMatrix(upright);
    w.p->variant = variant;
}

TEST_F(SummonedWithPlayerTest, AFollowerHomesWithABlendBelowOneAndArmsItsSphere)
{
    pl0003* body = w.Make<pl0003>(0x10004);
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->Leader());
    body->Launch(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), D3DXVECTOR4(0.3f, 0.0f, 0.0f, 0.0f),
                 D3DXVECTOR4(0.0f, 1.0f, 2.0f, 1.0f));
    int frames = 0;
    bool sphere = false;
    while (body->action == 1 && frames < 60) {
        body->Update();
        const float blend = body->followBlend;
        EXPECT_LE(blend, pl0003::kBlendMax);
        body->PostUpdate();
        if (body->step == 5 && blend > 0.0f) {
            EXPECT_EQ(body->hitArmed, 1);
            sphere = sphere || body->Volume()->active != 0;
            EXPECT_EQ(body->Volume()->attackType, pl0003::kVolumeType);
            EXPECT_EQ(body->Volume()->radius, pl0003::kVolumeRadius);
            EXPECT_EQ(body->Volume()->secondOwner, &w.p->hitOwner);
            // Never exactly on the target in one frame.
            const D3DXVECTOR4 target(w.p->Position().x, w.p->Position().y + 1.0f, w.p->Position().z + 2.0f, 1.0f);
            EXPECT_GT(std::fabs(body->Position().x - target.x) + std::fabs(body->Position().z - target.z), 0.0f);
        }
        ++frames;
    }
    EXPECT_TRUE(sphere);
    // 15 + 5 + 15 frames of flight, each count after a frame that sets it.
    EXPECT_EQ(frames, 38);
    EXPECT_TRUE(body->IsAction(0, 0));
    body->Update();
    EXPECT_EQ(body->IsActive(), 0);
}

TEST_F(SummonedWithPlayerTest, TheInteractionBlockHoldsTheSphereAndAHitRumblesOnce)
{
    pl0003* body = w.Make<pl0003>(0x10004);
    ASSERT_NE(body, nullptr);
    body->SetAction(0, 1, 5, 0);
    body->timer = 10.0f;
    w.p->formFrame.interactionBlock = 1;
    body->Update();
    body->Volume()->Reset();
    body->PostUpdate();
    EXPECT_EQ(body->Volume()->active, 0);
    w.p->formFrame.interactionBlock = 0;
    body->Update();
    body->PostUpdate();
    EXPECT_EQ(body->Volume()->active, 1);
    // The hit phase records a hit; the next frame takes it once.
    body->Volume()->hit.store(1);
    body->Update();
    EXPECT_EQ(body->Volume()->hit.load(), 0);
}

// The last homing frame, which parks the body, still takes a recorded hit
// and carries the player's own move.
TEST_F(SummonedWithPlayerTest, TheLastHomingFrameTakesTheHitAndThePlayersMove)
{
    pl0003* body = w.Make<pl0003>(0x10004);
    ASSERT_NE(body, nullptr);
    body->SetAction(0, 1, 5, 0);
    body->timer = 0.5f;
    body->Volume()->hit.store(1);
    const D3DXVECTOR4 move = w.p->frameMoveDelta;
    w.p->frameMoveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    body->Update();
    EXPECT_TRUE(body->IsAction(0, 0));
    EXPECT_EQ(body->Volume()->hit.load(), 0);
    const D3DXVECTOR4 homed = body->Position();
    body->SetAction(0, 1, 5, 0);
    body->timer = 0.5f;
    body->Position() = homed;
    w.p->frameMoveDelta = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 0.0f);
    body->Update();
    EXPECT_GT(body->Position().z, homed.z + 1.0f);
    w.p->frameMoveDelta = move;
}

TEST_F(SummonedWithPlayerTest, AtTimeScaleZeroTheFollowerNeitherMovesNorSlows)
{
    pl0003* body = w.Make<pl0003>(0x10004);
    ASSERT_NE(body, nullptr);
    const D3DXVECTOR4 start(1.0f, 1.0f, 1.0f, 1.0f);
    body->Launch(start, D3DXVECTOR4(0.2f, 0.1f, 0.3f, 0.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    w.p->timeScale = 0.0f;
    for (int f = 0; f < 4; ++f)
        body->Update();
    EXPECT_TRUE(body->IsActionStep(0, 1, 1));
    EXPECT_EQ(body->Position().x, start.x);
    EXPECT_EQ(body->Position().z, start.z);
    EXPECT_NEAR(body->worldVelocity.x, 0.2f, 1e-6f);
    EXPECT_NEAR(body->worldVelocity.z, 0.3f, 1e-6f);
    w.p->timeScale = 1.0f;
    body->Update();
    EXPECT_NEAR(body->Position().x, 1.2f, 1e-5f);
    EXPECT_NEAR(body->worldVelocity.x, 0.18f, 1e-5f);
}

TEST_F(SummonedWithPlayerTest, TheScatterLaunchesEveryBodyAndSkipsEmptySlots)
{
    pl0003 *leader = nullptr, *follower = nullptr;
    ASSERT_TRUE(TwoBodies(7, &leader, &follower));
    w.p->ScatterPieces();
    for (pl0003* b : {leader, follower}) {
        EXPECT_TRUE(b->IsActionStep(0, 1, 0));
        EXPECT_GE(b->targetOffset.y, 0.0f);
        EXPECT_LE(b->targetOffset.y, 2.0f);
        EXPECT_NEAR(b->Angles().y, std::atan2(b->worldVelocity.x, b->worldVelocity.z), 1e-5f);
    }
}

// The swarm evade's first frame scatters the player into its bodies; they
// fly out and home back, and park themselves at the player again.
TEST_F(SummonedWithPlayerTest, TheSwarmEvadeLaunchesTheBodiesWhichParkAgain)
{
    pl0003 *leader = nullptr, *follower = nullptr;
    ASSERT_TRUE(TwoBodies(1, &leader, &follower));
    w.p->SetAction(0, 39, 0, 0);
    w.p->ExecSwarmEvade();
    EXPECT_TRUE(w.p->IsActionStep(0, 39, 1));
    int frames = 0;
    for (pl0003* b : {leader, follower}) {
        EXPECT_TRUE(b->IsActionStep(0, 1, 0));
        for (frames = 0; b->action == 1 && frames < 60; ++frames)
            b->Update();
        EXPECT_TRUE(b->IsAction(0, 0));
        // A frame to start, 15 out, 5 turning and 15 homing, with a frame
        // before the turn and one before the homing.
        EXPECT_EQ(frames, 38);
        b->Update();
        EXPECT_EQ(b->IsActive(), 0);
        EXPECT_EQ(b->Position().x, w.p->Position().x);
        EXPECT_EQ(b->Position().z, w.p->Position().z);
    }
}

TEST_F(SummonedWithPlayerTest, AnInactivePartnerInIdleRestsInTheSameFrame)
{
    pl0035* partner = w.Make<pl0035>(pl0035::kPl0035);
    ASSERT_NE(partner, nullptr);
    EXPECT_TRUE(partner->IsAction(0, 5));
    EXPECT_EQ(partner->holder, nullptr);
    partner->prop = w.MakeBare<cGameObj>(0x10004);
    ASSERT_NE(partner->prop, nullptr);
    partner->StartIdle();
    partner->Deactivate();
    partner->Dispatch();
    EXPECT_TRUE(partner->IsActionStep(0, 5, 0));
    EXPECT_EQ(partner_prop::State().state, 0);
    // A move keeps it in sync while hidden and carries the player.
    partner->StartMove1();
    partner->Dispatch();
    EXPECT_TRUE(partner->IsActionStep(0, 1, 1));
    EXPECT_EQ(partner_prop::State().state, 1);
    EXPECT_EQ(partner->keepSynced, 1);
    partner->PostUpdate();
    EXPECT_EQ(partner->effectsLive, 1);
    EXPECT_EQ(partner->keepSynced, 0);
    partner->PostUpdate();
    EXPECT_EQ(partner->effectsLive, 0);
    partner->prop = nullptr;
}

TEST_F(SummonedWithPlayerTest, ThePlayer10023GivesThePartnerAnOrbAndItsOwnSounds)
{
    w.p->objId = pl0035::kHolderPlayer;
    pl0035* partner = w.Make<pl0035>(pl0035::kPl0035);
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->prop, nullptr);
    partner->holder = w.MakeBare<et0015>(0x60016);
    et0015* orb = partner->Holder();
    ASSERT_NE(orb, nullptr);
    partner->Activate();
    partner->PostUpdate();
    EXPECT_EQ(orb->carrierHidden, 0);
    for (int n = 0; n < partner->GetMeshCount(); ++n)
        EXPECT_EQ(partner->GetMesh(n)->GetFlags() & cModelMesh::kShown, 0u) << n;
    partner->Deactivate();
    partner->PostUpdate();
    EXPECT_EQ(orb->carrierHidden, 1);
    const ObjectSoundTable own{pl0035::kPl0035, "pl0035", nullptr, 0};
    const ObjectSoundTable other{0x10000, "pl0000", nullptr, 0};
    for (int index = 0; index < 10; ++index) {
        EXPECT_EQ(partner->MapSoundIndex(&own, index), index >= 4 && index <= 7 ? -1 : index) << index;
        EXPECT_EQ(partner->MapSoundIndex(&other, index), index);
    }
    w.p->objId = 0x10000;
    EXPECT_EQ(partner->MapSoundIndex(&own, 5), 5);
    partner->holder = nullptr;
}

} // namespace
