// The rides on an em0000 (319) and the jump down from one (320): the
// ride's speed and steering, what ends it, and the jump's fall, against a
// recording partner whose blend target moves with the player's.

#include "PartnerDouble.h"
#include "FixturePlayerTest.h"

#include "file/FileRegistry.h"
#include "fixtures/ColWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using player_test::cPartnerDouble;

// Radians in one degree, so the steering cases can state angles in degrees: 20 becomes about
// 0.349.
constexpr float kRideDegree = 0.017453292f;

// Starts each test with the player at the origin facing +z and the partner 2 units ahead. The
// fixtures further down derive from this one and rely on that layout.
struct PlayerEnemyRidesTest : player_test::cFixturePlayerTest {
    cPartnerDouble* e = nullptr;

    void SetUp() override
    {
        cFixturePlayerTest::SetUp();
        e = cPartnerDouble::Place(0x20000, {0.0f, 0.0f, 2.0f, 1.0f});
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    // The player in the ride's step, riding the partner (or nobody) from
    // a blend target at the player, facing yaw 0.
    void Ride(int action, int step, cGameObj* partner)
    {
        // The entry runs first for its setup, then the action and step are overwritten, so a 320
        // case also begins through 319's entry. Everything assigned below has to come after it or
        // the entry could replace it.
        p->EnterAction319(e);
        p->SetAction(0, action, step, 0);
        // Both links are written by hand because the entry was given e even when the case wants a
        // ride without a partner.
        p->linkPartner = partner;
        p->partner = partner;
        D3DXMatrixIdentity(&p->baseMatrix);
        D3DXMatrixIdentity(&e->baseMatrix);
        // With identity bases and anchors equal to the positions, the player's anchor starts at
        // zero and later reads directly as distance travelled.
        p->anchorPosition = p->Position();
        p->anchorAngles = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        e->anchorPosition = e->Position();
        e->anchorAngles = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->targetAngle = 0.0f;
        // The z part is the ride's forward speed and the y part the jump's vertical speed.
        // Starting at 0.05, the ride gains 0.35 over 70 frames, 0.005 a frame on average.
        p->mActionWorkVec = D3DXVECTOR4(0.0f, 0.0f, 0.05f, 1.0f);
    }
};

TEST_F(PlayerEnemyRidesTest, TheEntriesStartTheRideAndTheJumpWithTheSoldiersLiftAndHold)
{
    p->EnterAction319(e);
    EXPECT_TRUE(p->IsAction(0, 319));
    EXPECT_EQ(e->action, 84);
    EXPECT_EQ(p->pairedHold.linkedFrame, 1);
    // A second partner shows that entering 320 replaces the link left by 319 instead of keeping e.
    cPartnerDouble* other = cPartnerDouble::Place(0x20000, {1.0f, 0.0f, 0.0f, 1.0f});
    p->EnterAction320(other);
    EXPECT_TRUE(p->IsAction(0, 320));
    EXPECT_EQ(other->action, 85);
    EXPECT_EQ(p->linkPartner, other);
}

TEST_F(PlayerEnemyRidesTest, BothRidesHoldTheLinkWordsSoThatNoPromptIsOffered)
{
    struct Case {
        int action, step, collisionOff;
    } const cases[] = {{319, 3, 0}, {320, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Ride(c.action, c.step, e);
        // The frame words are reset after Ride, so the values below come from the single handler
        // call. The 7 makes the later zero proof that the handler cleared the word.
        p->frame = {};
        p->frame.moveFrameWord = 7;
        c.action == 319 ? p->em0000Ride() : p->em0000JumpOff();
        EXPECT_EQ(p->frame.forcedActionFrame, 1);
        EXPECT_EQ(p->frame.mActionBusy, 1) << "upkeepSuspended";
        EXPECT_EQ(p->frame.keepAttackTarget, 1);
        EXPECT_EQ(p->frame.costumePartRequest, 1);
        EXPECT_EQ(p->frame.handPoseA, 2);
        EXPECT_EQ(p->frame.handPoseB, 2);
        EXPECT_EQ(p->frame.moveFrameWord, 0);
        EXPECT_EQ(p->frame.freezeComboScore, 1) << "comboFreezeFrame";
        EXPECT_EQ(p->frame.collisionResponseOff, c.collisionOff);
        EXPECT_EQ(p->CanStartInteraction(1), 0);
    }
}

TEST_F(PlayerEnemyRidesTest, TheRideReachesItsTopSpeedAfterSeventyFramesAndCarriesThePartner)
{
    Ride(319, 3, e);
    const D3DXVECTOR4 partnerStart = e->anchorPosition;
    float travelled = 0.0f;
    for (int f = 0; f < 70; ++f) {
        // The speed is added before the call because the handler moves by the speed it starts with
        // and raises it afterwards. Adding it after the call would overshoot by 0.35 in total.
        travelled += p->mActionWorkVec.z;
        // Checked before each call, so the top speed must not be reached after 69 calls but must
        // be there after the 70th.
        EXPECT_LT(p->mActionWorkVec.z, 0.4f - 1e-4f) << f;
        p->em0000Ride();
    }
    EXPECT_NEAR(p->mActionWorkVec.z, 0.4f, 1e-4f);
    p->em0000Ride();
    EXPECT_NEAR(p->mActionWorkVec.z, 0.4f, 1e-6f) << "held at the top";
    EXPECT_EQ(p->frame.rideFrame, 1);
    EXPECT_EQ(p->frame.rideBlendFrame, 1);
    // Accounts for the extra 71st call, which moved at the full 0.4.
    travelled += 0.4f;
    // Straight ahead along yaw 0 (+z); the partner's target moved alike.
    EXPECT_NEAR(p->anchorPosition.z, travelled, 1e-3f);
    EXPECT_NEAR(p->anchorPosition.x, 0.0f, 1e-4f);
    // The partner began at z 2, so its displacement is compared, not its position.
    EXPECT_NEAR(e->anchorPosition.z - partnerStart.z, travelled, 1e-3f);
}

TEST_F(PlayerEnemyRidesTest, TheSteeredRideTurnsItsTargetTwoDegreesAFrameTowardTheStick)
{
    // Squared stick magnitudes of 640000 and 80000 are lengths of 800 and about 283; only the
    // first steers. Ten frames at two degrees give 20, still short of the stick's yaw of 1.0, so
    // the turn is not cut off early.
    struct cCase {
        float stickYaw, magSq, degrees;
    };
    const cCase cases[] = {{1.0f, 640000.0f, 20.0f}, {-1.0f, 640000.0f, -20.0f}, {1.0f, 80000.0f, 0.0f}};
    for (const cCase& c : cases) {
        Ride(319, 5, e);
        p->stick.mStickYaw = c.stickYaw;
        p->stick.mStickMag2 = c.magSq;
        for (int f = 0; f < 10; ++f)
            p->em0000Ride();
        EXPECT_NEAR(p->targetAngle, c.degrees * kRideDegree, 1e-4f) << c.stickYaw << " " << c.magSq;
    }
}

TEST_F(PlayerEnemyRidesTest, TheSteeredRideDismountsWithoutAPartnerOnceItFacesItsTarget)
{
    struct cCase {
        bool partner;
        float targetOff;
        int step, stage;
    };
    const cCase cases[] = {{false, 0.0f, 6, 3}, {false, 0.5f, 5, 1}, {true, 0.0f, 5, 1}};
    for (const cCase& c : cases) {
        Ride(319, 5, c.partner ? e : nullptr);
        // Beginning at 1 separates an untouched link state from the 3 written by the dismount.
        p->pairedHold.linkState = 1;
        // The player faces yaw 0, so the target angle is also how far off it he is. At 0.5 he
        // stays in step 5 even without a partner.
        p->targetAngle = c.targetOff;
        p->em0000RideCheck();
        EXPECT_EQ(p->step, c.step) << c.partner << " " << c.targetOff;
        EXPECT_EQ(p->pairedHold.linkState, c.stage) << c.partner << " " << c.targetOff;
    }
}

TEST_F(PlayerEnemyRidesTest, TheJumpsFallSettlesAtFiftyTimesTheGravityAndLandsOnTheGround)
{
    Ride(320, 4, e);
    p->EnterAction320(e);
    // The step is set again because the entry has just restarted the action; the next call must
    // run step 4, which passes on to 5.
    p->SetAction(0, 320, 4, 0);
    p->groundFlag = 0;
    p->em0000JumpOff();
    ASSERT_EQ(p->step, 5);
    const float g = p->mGravity;
    // The call above plus these 19 make 20 falling frames. The speed is still short of the limit
    // before each of them and reaches it with the last.
    for (int f = 1; f < 20; ++f) {
        EXPECT_GT(p->mActionWorkVec.y, -50.0f * g + 1e-6f) << f;
        p->em0000JumpOff();
    }
    EXPECT_NEAR(p->mActionWorkVec.y, -50.0f * g, 1e-6f);
    p->em0000JumpOff();
    EXPECT_NEAR(p->mActionWorkVec.y, -50.0f * g, 1e-6f);
    p->em0000JumpOffCheck();
    EXPECT_EQ(p->step, 5) << "airborne";
    // Only the ground flag changes between the two checks, so the landing depends on it and not on
    // the speed having settled.
    p->groundFlag = 1;
    p->em0000JumpOffCheck();
    EXPECT_EQ(p->step, 6);
    EXPECT_EQ(p->pairedHold.linkState, 2);
}

TEST_F(PlayerEnemyRidesTest, StandingUprightKeepsTheHeadingOfATiltedPlayer)
{
    // Pitched forward 0.6 and rolled 0.3 while heading 1.0.
    D3DXMATRIX tilted;
    // This function takes yaw, pitch, roll, while Angles holds pitch, yaw, roll in x, y, z. Matrix
    // and angles must describe the same pose, as both are checked afterwards.
    D3DXMatrixRotationYawPitchRoll(&tilted, 1.0f, 0.6f, 0.3f);
    p->SetRotationMatrix(tilted);
    p->Angles() = D3DXVECTOR4(0.6f, 1.0f, 0.3f, 1.0f);
    p->StandUpright();
    EXPECT_NEAR(p->Angles().x, 0.0f, 1e-6f);
    EXPECT_NEAR(p->Angles().y, 1.0f, 1e-5f);
    EXPECT_NEAR(p->Angles().z, 0.0f, 1e-6f);
    const D3DXMATRIX& m = p->RotationMatrix();
    EXPECT_NEAR(m._22, 1.0f, 1e-5f) << "up is up";
    // With row vectors the third row is the forward axis. For a pure yaw it holds the sine in _31
    // and the cosine in _33, so atan2 gives the heading back.
    EXPECT_NEAR(std::atan2(m._31, m._33), 1.0f, 1e-5f) << "forward keeps its heading";
}

TEST_F(PlayerEnemyRidesTest, ARetiredPartnerIsDroppedFromTheBlendAndNoLongerMoved)
{
    Ride(319, 3, e);
    const D3DXVECTOR4 before = e->anchorPosition;
    e->Retire();
    // The partner is dropped during this call, before its target would be moved, while the
    // player's own target still takes the full step of 1.
    p->AddToBlendTarget(D3DXVECTOR4(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(p->partner, nullptr);
    EXPECT_FLOAT_EQ(e->anchorPosition.x, before.x);
    EXPECT_FLOAT_EQ(p->anchorPosition.x, 1.0f);
    EXPECT_EQ(p->RidePartner(), nullptr);
}

TEST_F(PlayerEnemyRidesTest, TurningTheBlendTargetTurnsThePartnersTargetAboutThePlayers)
{
    Ride(319, 3, e);
    // These arguments let the whole quarter turn finish in one call. The partner's offset (0, 0,
    // 2) then becomes (2, 0, 0).
    p->TurnBlendTargetToAngle(1.5707964f, 1.0f, 3.1415927f);
    EXPECT_NEAR(p->anchorAngles.y, 1.5707964f, 1e-5f);
    // The partner 2 ahead (+z) is now 2 along +x, turned alike.
    EXPECT_NEAR(e->anchorPosition.x, 2.0f, 1e-4f);
    EXPECT_NEAR(e->anchorPosition.z, 0.0f, 1e-4f);
    EXPECT_NEAR(e->anchorAngles.y, 1.5707964f, 1e-5f);
}

} // namespace

namespace {

// The shooting at a knocked-up soldier (294) on a motion of 60 frames in
// the family's pack whose sequence holds flag n of word B throughout (the
// words count their flags from the top bit).
struct PlayerAirShootingTest : PlayerEnemyRidesTest {
    // Kept as a member because the registry is handed a pointer into these bytes, which must last
    // beyond UsePack.
    fixtures::Bytes pack;

    void UsePack(int flagB)
    {
        fixtures::SeqSpec seq;
        // Flag 0 is the top bit, so flag 4 gives 0x08000000 and flag 16 gives 0x00008000. The
        // window spans frames 0 to 59, so the flag is up whichever frame the handler looks at.
        seq.flagWindows.push_back({0.0f, 59.0f, 0u, 0x80000000u >> flagB});
        pack = fixtures::BuildDat({{"pl0010_510.mot", "mot", fixtures::WriteMot(player_test::IdleMotion())},
                                   {"pl0010_510_0.seq", "seq", fixtures::WriteSeq(seq)}});
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "em000e.dat"), 1);
    }
    // Enters 294 and runs the first step, leaving the player in step 1, ready for the call under
    // test. A failed ASSERT here ends only this helper, not the test that called it.
    void Shoot()
    {
        p->EnterAction294(e);
        ASSERT_TRUE(p->IsAction(0, 294));
        p->em0000AirShooting();
        ASSERT_EQ(p->step, 1);
        // Forgets pairings recorded during the entry, so a test sees only those of its own call.
        e->paired.clear();
    }
};

TEST_F(PlayerAirShootingTest, TheLastFlagWithoutTheAnsweredPressDropsThePlayer)
{
    UsePack(16);
    for (int answered : {0, 1}) {
        Shoot();
        // Written after Shoot, so that neither the entry nor the first step can overwrite it.
        // Shoot also restarts 294 after the unanswered pass has left the player in action 11.
        p->actionWork.actInt[3] = answered;
        p->em0000AirShooting();
        if (answered == 0) {
            EXPECT_TRUE(p->IsAction(0, 11));
            EXPECT_EQ(p->parameter, 1);
            EXPECT_EQ(p->pairedHold.linkState, 1);
        } else {
            EXPECT_TRUE(p->IsAction(0, 294)) << "answered";
        }
    }
}

// The flag is up in all three cases, so only the count decides. From 1 it reaches 0 and the gun
// fires in that same frame; from 5 it drops to 4 and nothing is fired.
TEST_F(PlayerAirShootingTest, GunsFireOnTheirFlagsOnlyOnceTheCoolDownHasRunOut)
{
    struct cCase {
        int coolDown;
        int after;
    };
    // The word counts down first; a shot sets it back to 15.
    const cCase cases[] = {{1, 15}, {0, 15}, {5, 4}};
    UsePack(4);
    for (const cCase& c : cases) {
        Shoot();
        p->actionWork.actInt[0] = c.coolDown;
        p->em0000AirShooting();
        EXPECT_EQ(p->actionWork.actInt[0], c.after) << c.coolDown;
    }
}

TEST_F(PlayerAirShootingTest, EachShootingFrameAimsTheSecondGunBankAndHoldsTheCombo)
{
    UsePack(4);
    Shoot();
    // Shoot has already run the handler once, so these words are put to other values first.
    // Otherwise the checks could pass on what that earlier call left behind.
    p->slotAimBank = 0;
    p->frame.freezeComboScore = p->frame.frameSlotAimA = 0;
    p->frame.moveFrameWord = 7;
    p->em0000AirShooting();
    EXPECT_EQ(p->slotAimBank, 1);
    EXPECT_EQ(p->frame.freezeComboScore, 1);
    EXPECT_EQ(p->frame.frameSlotAimA, 1) << "the shots count as melee";
    EXPECT_EQ(p->frame.moveFrameWord, 0);
}

TEST_F(PlayerAirShootingTest, TheKnockFlagSendsASoldierBackIntoItsSlamAtStepSix)
{
    UsePack(2);
    for (std::uint32_t id : {0x20000u, 0x20010u}) {
        // The same partner takes both ids, and the id must be in place before Shoot enters the
        // action with it.
        e->objId = id;
        Shoot();
        p->em0000AirShooting();
        if (id == 0x20000u) {
            // Fatal on purpose: the next line indexes the first entry, which must exist.
            ASSERT_EQ(e->paired.size(), 1u);
            EXPECT_EQ(e->paired[0], std::make_pair(79, 6));
            EXPECT_FLOAT_EQ(p->actionWork.actFloat[0], 19.0f);
        } else {
            EXPECT_TRUE(e->paired.empty()) << "not a soldier";
        }
    }
}

} // namespace

namespace {

// The ride's probes against a floor round the player, with a drop or a
// wall 2 ahead.
struct PlayerRideProbesTest : PlayerEnemyRidesTest {
    // Backs the collision meshes with 16 MiB, so it has to be created before the mesh manager
    // starts and destroyed after it shuts down.
    Hw::cHeapSystem colHeap;
    fixtures::Bytes mesh;

    void SetUp() override
    {
        PlayerEnemyRidesTest::SetUp();
        ASSERT_EQ(colHeap.Create(16 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
    }
    void TearDown() override
    {
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        colHeap.Destroy();
        PlayerEnemyRidesTest::TearDown();
    }
    // A floor from 10 behind to `ahead` in front of the player, and a wall
    // across at z 2 facing it.
    void Ground(float ahead, bool wall)
    {
        fixtures::ColBlockSpec spec;
        // The quad starts at z -10, so a depth of 10 + ahead ends it at z = ahead. With 1 the
        // floor stops short of the probed distance; with 10 it runs well past it.
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-10.0f, 0.0f, -10.0f), 20.0f, 10.0f + ahead);
        if (wall)
            fixtures::AddColWallQuad(spec, D3DXVECTOR3(-5.0f, 0.0f, 2.0f), D3DXVECTOR3(10.0f, 0.0f, 0.0f), 4.0f);
        // The block is held in the member because its address is registered on the next line.
        mesh = fixtures::BuildColBlock(spec);
        ASSERT_NE(ColMeshManager::Register(mesh.data(), mesh.size(), nullptr, 0), nullptr);
    }
};

TEST_F(PlayerRideProbesTest, AWallSpringsTheStraightRideOffAndDismountsTheSteeredOneADropDismountsBoth)
{
    struct cCase {
        const char* name;
        int step;
        float ahead;
        bool wall;
        int action, afterStep;
    };
    const cCase cases[] = {
        {"straight on open ground", 3, 10.0f, false, 319, 3},
        {"straight before a drop", 3, 1.0f, false, 319, 6},
        {"straight at a wall", 3, 10.0f, true, 25, -1},
        {"steered at a wall", 5, 10.0f, true, 319, 6},
        {"steered on open ground", 5, 10.0f, false, 319, 5},
    };
    for (const cCase& c : cases) {
        // Restarting the manager drops the previous case's mesh, so floors and walls do not pile
        // up. It also comes before Ground replaces the bytes that mesh was registered from.
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
        Ground(c.ahead, c.wall);
        Ride(319, c.step, e);
        p->pairedHold.linkState = 1;
        p->em0000RideCheck();
        EXPECT_EQ(p->action, c.action) << c.name;
        if (c.action == 25) {
            EXPECT_EQ(p->parameter, 1) << c.name;
            // The spring-off leaves the ride for action 25 with a vertical speed of twenty times
            // the gravity. The step is not compared here, so that row's -1 is unused.
            EXPECT_FLOAT_EQ(p->mVelocity.y, p->mGravity * 20.0f) << c.name;
        } else {
            EXPECT_EQ(p->step, c.afterStep) << c.name;
            // A dismount shows as step 6 together with link state 3; a ride that goes on keeps the
            // 1 set above.
            EXPECT_EQ(p->pairedHold.linkState, c.afterStep == 6 ? 3 : 1) << c.name;
        }
    }
}

} // namespace
