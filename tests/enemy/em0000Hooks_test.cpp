// The em0000 answers to the player's catch, fling, paired and command
// entries, the script entries, and the held bodies that follow the
// player's paired-hold record: the dead enemy's silence, the grade-5
// catch rule, the command's weapon reset, the carrier, the high grab's
// pull to the ground, the far grab, the thrown hung body's last hit point,
// the carried body's drift, the swung body's rumble at the hand by its
// bone 0, the held bodies' move flag, push and hit-stop words, and the hung
// body's hold bone.

#include "enemy/PairedWorld.h"

#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjManager.h"
#include "obj/cLookAtCtrl.h"
#include "obj/TargetManager.h"
#include "obj/SlowMotionManager.h"
#include "weapon/EnemyWeaponCalls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using enemytest::At;
using enemytest::cSoldierWorld;

constexpr std::uint32_t kPlainWp0101 = 0x30101, kPlainWp0103 = 0x30103, kPlainWp010a = 0x3010a;

// The base fixture's constructor gets the three weapon ids that the tests below pass to
// ObjManager::Create and Plain.
class Em0000HooksTest : public enemytest::cPairedFixture {
protected:
    Em0000HooksTest() : cPairedFixture({kPlainWp0101, kPlainWp0103, kPlainWp010a}) {}
    // The slow motion word is static, so it outlives the test that sets it. GoogleTest runs this
    // even after a failed ASSERT ends a body early, so the next test starts with the word at 0.
    void TearDown() override
    {
        SlowMotionManager::primaryRunning.store(0);
        cPairedFixture::TearDown();
    }
    // Steps first and looks afterwards, so an action that ends on the first step gives 1. A result
    // of limit + 1 means the action was still running, which is why the callers compare the result
    // with the same limit they pass in.
    int FramesIn(int action, int limit)
    {
        for (int f = 1; f <= limit; ++f) {
            cSoldierWorld::Step(*e);
            if (e->action != action)
                return f;
        }
        return limit + 1;
    }
};

TEST_F(Em0000HooksTest, ADeadEnemyAnswersNothing)
{
    // The down flag, a part bit and an aura time are all set here, so the zeros below come from
    // the missing hit points and not from an otherwise empty enemy. The second half of the test
    // changes nothing but hp and gets the opposite answers.
    e->hp = 0;
    e->downFlag = 1;
    e->partBits = em0000::PartBit(31);
    e->auraTime = 10.0f;
    EXPECT_EQ(e->IsTargetable(), 0);
    EXPECT_EQ(e->CanBeCaught(), 0);
    EXPECT_EQ(e->IsCaughtFromAfar(), 0);
    EXPECT_EQ(e->CanBeFlung(), 0);
    EXPECT_EQ(e->IsDownAlive(), 0);
    EXPECT_EQ(e->GetDownPartBit(), 0);
    // Step 3 is a marker. Had OnCatchMissed or ForceDeath restarted even this same action at step
    // 0, the check on action, step and parameter together would notice it, where a check on the
    // action alone would not.
    e->SetAction(cObj::kModeNormal, eActCombatWait, 3, 0);
    e->OnCatchMissed();
    e->ForceDeath(1);
    EXPECT_TRUE(e->IsActionStepParam(cObj::kModeNormal, eActCombatWait, 3, 0)) << e->action;
    EXPECT_EQ(e->hp, 0);

    // The counterpart: with 50 hit points and the other words untouched, the same calls answer,
    // and the missed catch leads to the parry counter.
    e->hp = 50;
    EXPECT_EQ(e->IsDownAlive(), 1);
    EXPECT_NE(e->GetDownPartBit(), 0);
    EXPECT_EQ(e->CanBeCaught(), 1);
    e->OnCatchMissed();
    EXPECT_EQ(e->action, eActParryCounter);
}

TEST_F(Em0000HooksTest, AGradeFiveEnemyIsCaughtOnlyInSlowMotionOrWithoutItsFirstPart)
{
    // Grade 5 with no part bits is refused. After that each permission is tried alone: slow motion
    // without the part, then part bit 0 without slow motion. Bit 1 shows that not just any part
    // will do.
    e->weaponClass = 5;
    e->partBits = 0;
    EXPECT_EQ(e->CanBeCaught(), 0);
    SlowMotionManager::primaryRunning.store(1);
    EXPECT_EQ(e->CanBeCaught(), 1);
    SlowMotionManager::primaryRunning.store(0);
    e->partBits = em0000::PartBit(0);
    EXPECT_EQ(e->CanBeCaught(), 1);
    e->partBits = em0000::PartBit(1);
    EXPECT_EQ(e->CanBeCaught(), 0);
    // Part bit 1 is still set from the line before, so the changed answer comes from the grade
    // alone. The catch block and the mesh mark are then tried one after the other on this enemy
    // that can otherwise be caught.
    e->weaponClass = 1;
    EXPECT_EQ(e->CanBeCaught(), 1);
    e->catchBlock = 1;
    EXPECT_EQ(e->CanBeCaught(), 0);
    e->catchBlock = 0;
    e->meshMarkWord = 1;
    EXPECT_EQ(e->CanBeCaught(), 0) << "a marked enemy needs the player's em0006 word";
    words.em0006Targetable = 1;
    EXPECT_EQ(e->CanBeCaught(), 1);
}

TEST_F(Em0000HooksTest, OtherCommandsKeepTheActionButRestTheThreeWeapons)
{
    e->childWp0101.Set(ObjManager::Create(kPlainWp0101, nullptr, -1));
    e->childWp0103.Set(ObjManager::Create(kPlainWp0103, nullptr, -1));
    e->childWp010a.Set(ObjManager::Create(kPlainWp010a, nullptr, -1));
    ASSERT_NE(e->childWp010a.Get(), nullptr);
    // Step 2 tells an action left alone from one that was entered again, since a new entry would
    // start at another step.
    e->SetAction(cObj::kModeNormal, eActWalkAround, 2, 0);
    // Creating the weapons and setting the action come before this reset, so the count of three
    // below belongs to OnCommand(2) alone: one state call for each of the three weapons held.
    EnemyWeaponCalls::Reset();
    e->OnCommand(2);
    EXPECT_TRUE(e->IsActionStepParam(cObj::kModeNormal, eActWalkAround, 2, 0));
    EXPECT_EQ(EnemyWeaponCalls::Count(eEnemyWeaponOp::SetState), 3);
    // This fixes the order as well: childWp010a is the last one served. Its argument is 0, the
    // rest state.
    EXPECT_EQ(EnemyWeaponCalls::Last().weapon, e->childWp010a.Get());
    EXPECT_EQ(EnemyWeaponCalls::Last().argument, 0);
    // Command 0 goes first and leaves the ground flag at 1, so the 0 after command 1 must have
    // been written by that command.
    e->OnCommand(0);
    EXPECT_EQ(e->action, eActCombatWait);
    EXPECT_EQ(e->groundFlag, 1);
    e->OnCommand(1);
    EXPECT_EQ(e->action, eActReadyStance);
    EXPECT_EQ(e->groundFlag, 0);
}

TEST_F(Em0000HooksTest, TheCarrierIsHeldOnlyWhenItLives)
{
    e->SetAction(cObj::kModeNormal, eActCombatWait, 1, 0);
    e->SetCarrier(nullptr);
    EXPECT_EQ(e->carrier.Get(), nullptr);
    // Read before a carrier has been accepted, this gives the loop at the end its meaning: reject
    // type 393 is not there from the start but comes with a living carrier.
    EXPECT_EQ(e->bodyDmg(0).IsRejectType(393), 0);
    EXPECT_TRUE(e->IsActionStepParam(cObj::kModeNormal, eActCombatWait, 1, 0));
    cObj* gone = ObjManager::Create(kPlainWp0101, nullptr, -1);
    ASSERT_NE(gone, nullptr);
    // The pointer is still not null after Retire, so this is a separate case from the nullptr
    // above: SetCarrier has to leave the handle empty for an object that no longer lives.
    gone->Retire();
    e->SetCarrier(gone);
    EXPECT_EQ(e->carrier.Get(), nullptr);
    cObj* ride = ObjManager::Create(kPlainWp0103, nullptr, -1);
    e->SetCarrier(ride);
    EXPECT_EQ(e->carrier.Get(), ride);
    // The rejection has to reach every body volume, because a single volume left out could still
    // take that type of hit.
    for (int i = 0; i < em0000::kBodyVolumes; ++i)
        EXPECT_NE(e->bodyDmg(i).IsRejectType(393), 0) << i;
}

TEST_F(Em0000HooksTest, PairedEntriesSetTheirActions)
{
    // Pointers to members let one loop call each entry on the same soldier. The step is part of
    // the case because two entries can share an action: the slam begins at step 0 and its late
    // form at step 6.
    struct Case {
        void (em0000::*entry)();
        int action, step;
    };
    const Case cases[] = {
        {&em0000::EnterPairedSlam, eActPairedSlam, 0},   {&em0000::EnterPairedSlamLate, eActPairedSlam, 6},
        {&em0000::EnterPairedLift, eActPairedLift, 0},   {&em0000::EnterPairedHold, eActPairedHold, 0},
        {&em0000::EnterPairedDisarm, eActPairedDisarm, 0}, {&em0000::EnterPairedB, eActPairedB, 0},
        {&em0000::EnterPairedC, eActPairedC, 0},         {&em0000::EnterPairedD, eActPairedD, 0},
        {&em0000::EnterPairedThrow, eActPairedThrow, 0}, {&em0000::StartScriptAction113, eActScriptPoseB, 0},
        {&em0000::StartScriptAction114, eActScriptPoseC, 0},
    };
    for (const Case& c : cases) {
        // The throw entry sets this word to 1 and two more rows follow it. Without the reset those
        // rows would find the throw's 1 and fail.
        e->inPairedThrow = 0;
        (e->*c.entry)();
        EXPECT_TRUE(e->IsActionStepParam(cObj::kModeNormal, c.action, c.step, 0)) << c.action;
        EXPECT_EQ(e->inPairedThrow, c.action == eActPairedThrow ? 1 : 0) << c.action;
    }
    // The grade picks the size: grade 2 stands up at 1.2 and grade 4 at 0.7. The first is read
    // from the scale in use, the second from the base scale.
    e->weaponClass = 2;
    e->StandUpScaled();
    EXPECT_EQ(e->action, eActFall);
    EXPECT_FLOAT_EQ(e->Scale().x, 1.2f);
    e->weaponClass = 4;
    e->StandUpScaled();
    EXPECT_FLOAT_EQ(e->baseScale.y, 0.7f);
}

TEST_F(Em0000HooksTest, AHighGrabAboveAGroundedPlayerPullsDownAndLandsInTheFall)
{
    // Position and previous position are written together, so the placement leaves no difference
    // between them that could pass for a frame's movement. The matrices are rebuilt afterwards
    // because they still describe the old place.
    e->Position() = e->previousPosition = At(0, 3.0f, -2.6f);
    e->groundFlag = 0;
    e->UpdateMatrices();
    ASSERT_EQ(e->OnCaught(), 1);
    // The catch sets the action, and its first frame makes the choice: from a height of 3 workInt1
    // becomes 1, the pull to the ground. The soldier must then leave the grab for the fall within
    // 120 frames.
    e->RunAction();
    EXPECT_EQ(e->workInt1, 1);
    EXPECT_EQ(e->action, eActGrabbed);
    EXPECT_LE(FramesIn(eActGrabbed, 120), 120);
    EXPECT_EQ(e->action, eActFallDown);

    // A low grab in front keeps (0, 0.5, 1.2): no landing rule.
    e->Position() = e->previousPosition = At(0, 0.0f, -1.0f);
    // The same soldier is used again, so the ground flag cleared for the high grab has to be set
    // back by hand.
    e->groundFlag = 1;
    e->UpdateMatrices();
    e->OnCaught();
    e->RunAction();
    EXPECT_EQ(e->workInt1, 0);
}

TEST_F(Em0000HooksTest, AGrabFromAfarPlaysItsMotionAndReturnsUnpulled)
{
    ASSERT_EQ(e->OnCaughtFromAfar(), 1);
    e->RunAction();
    // Either of two motions is accepted, as the test does not fix which one is chosen.
    EXPECT_TRUE(Playing(0x030) || Playing(0x031));
    // Taken after the first frame of the grab, so the two distance checks cover the rest of it.
    // Height is not compared, just x and z, each to half a unit.
    const D3DXVECTOR4 start = e->Position();
    EXPECT_LE(FramesIn(eActGrabbed, 200), 200);
    EXPECT_TRUE(e->action == eActCombatWait || e->action == eActWalkAround) << e->action;
    EXPECT_NEAR(e->Position().x, start.x, 0.5f);
    EXPECT_NEAR(e->Position().z, start.z, 0.5f);
}

TEST_F(Em0000HooksTest, AHungBodyThrownAtStageTwoKeepsOneHitPoint)
{
    e->hp = 900;
    // The hold record must be running before the entry, since the action reads its link each
    // frame. The last part of this test shows what happens when the link is gone: the body goes to
    // the airborne action.
    hold.Begin(e);
    e->OnFlungDown();
    // Four frames with the link in place change nothing, so the change that follows is due to the
    // link state.
    for (int f = 0; f < 4; ++f)
        cSoldierWorld::Step(*e);
    EXPECT_EQ(e->action, eActFlungDown);
    // State 2 is seen on the very next step: the 900 hit points drop to 1, not to 0, so the thrown
    // body is still alive when it enters the hurled action.
    hold.linkState = 2;
    cSoldierWorld::Step(*e);
    EXPECT_EQ(e->hp, 1);
    EXPECT_EQ(e->action, eActHurled);

    e->OnFlungDown();
    hold.End();
    cSoldierWorld::Step(*e);
    EXPECT_EQ(e->action, eActAirborne) << "the link dropped";
}

TEST_F(Em0000HooksTest, ACarriedBodyLetGoDriftsAtMostATenthSlowingTillItFalls)
{
    hold.Begin(e);
    hold.carryPoint = At(0.0f, 3.0f, -3.0f);
    Enter(eActCarried, 0, 0);
    // A big jump of the carry point: the drift is held to 0.1 a frame.
    hold.carryPoint = At(5.0f, 3.0f, -3.0f);
    // Starting from equal positions, the next frame holds nothing but the answer to the carry
    // point's jump of 5 units. That frame must run before the hold ends, because the drift after
    // release continues from it.
    e->previousPosition = e->Position();
    e->RunAction();
    hold.End();
    e->RunAction(); // the check lets go
    D3DXVECTOR4 last = e->Position();
    // The first limit is the cap of 0.1 with a little room for rounding. From then on it is the
    // distance measured on the frame before, so the body may never speed up.
    float lastStep = 0.1f + 1e-4f;
    int frames = 0;
    while (e->action == eActCarried && frames < 200) {
        e->RunAction();
        const float dx = e->Position().x - last.x, dy = e->Position().y - last.y, dz = e->Position().z - last.z;
        const float moved = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The frame that leaves the action is not measured, as the airborne action has taken over
        // by then.
        if (e->action == eActCarried) {
            EXPECT_LE(moved, lastStep) << frames;
            // On frame 0 the previous distance is still the cap and not a measured one, so the
            // ratio of 0.95 is checked from the second frame on.
            if (frames > 0) {
                EXPECT_NEAR(moved, lastStep * 0.95f, 1e-3f) << frames;
            }
        }
        lastStep = moved;
        last = e->Position();
        ++frames;
    }
    EXPECT_EQ(e->action, eActAirborne);
    // 0.1 x 0.95^31 is about 0.0204 and 0.1 x 0.95^32 about 0.0194, so the drift passes below 0.02
    // at the 32nd frame.
    EXPECT_NEAR(frames, 32, 2) << "0.1 x 0.95^n below 0.02";
}

TEST_F(Em0000HooksTest, TheSwungBodyFollowsTheHandAndRumblesOnEachHit)
{
    hold.Begin(e);
    hold.handPoint = At(0.0f, 1.5f, -2.0f);
    e->OnFlung();
    EXPECT_EQ(e->action, eActHeldSwung);
    for (int f = 0; f < 20; ++f)
        e->RunAction();
    // The bone's world matrix is read next, so it has to be rebuilt from the body's last position.
    // Its elements _41, _42 and _43 are the translation.
    e->UpdateMatrices();
    const cModelNode* hips = e->GetBone(0);
    ASSERT_NE(hips, nullptr);
    EXPECT_NEAR(hips->world._42, 1.5f, 0.05f) << "bone 0 at the hand after 18 frames";
    EXPECT_NEAR(hips->world._41, 0.0f, 0.05f);
    EXPECT_NEAR(hips->world._43, -2.0f, 0.05f);
    // Update takes any rumble that is already pending, so the request read below comes from the
    // hit alone.
    TargetManager::Update();
    // The hit is set by hand in place of a real contact. The action's frame must clear the word,
    // or one contact would rumble again on the following frames, and it asks for strength 1 over 5
    // frames.
    e->AtHitB().hit.store(1);
    e->RunAction();
    EXPECT_EQ(e->AtHitB().hit.load(), 0);
    int frames = 0;
    EXPECT_FLOAT_EQ(TargetManager::PendingPadRumble(&frames), 1.0f);
    EXPECT_EQ(frames, 5);
    TargetManager::Update();
    EXPECT_FLOAT_EQ(TargetManager::PendingPadRumble(&frames), 0.0f) << "started at the serial point";
    // With link state 1 the swung body is let go into the hurled action, and the pose word is set
    // to 1 on the way.
    hold.linkState = 1;
    e->RunAction();
    EXPECT_EQ(e->action, eActHurled);
    EXPECT_EQ(e->downPose, 1);
}

TEST_F(Em0000HooksTest, TheFlingAndPairedEntriesHoldOffHitsForTwoFrames)
{
    struct cCase {
        const char* what;
        void (em0000::*entry)();
        float frames;
    };
    const cCase cases[] = {{"flung", &em0000::OnFlung, 2.0f},
                           {"flung down", &em0000::OnFlungDown, 2.0f},
                           {"paired strike", &em0000::OnPairedStrike, 2.0f},
                           {"paired down", &em0000::OnPairedDown, 2.0f}};
    for (const cCase& c : cases) {
        // Each entry leaves 2 frames in the timer, so without this reset a row that set nothing
        // would pass on the value of the row before.
        e->noDamageTimer = 0.0f;
        (e->*c.entry)();
        EXPECT_FLOAT_EQ(e->noDamageTimer, c.frames) << c.what;
    }
    e->noDamageTimer = 0.0f;
    e->OnCaughtFromAfar();
    EXPECT_FLOAT_EQ(e->noDamageTimer, 0.0f) << "a catch is no hit stop";
}

// Counts the calls besides keeping the force, so a call with a zero force can be told from no call
// at all.
struct cWindRecorder : enemytest::cPlainObj {
    D3DXVECTOR4 wind{0.0f, 0.0f, 0.0f, 0.0f};
    int winds = 0;
    void ApplyWindForce(const D3DXVECTOR4& force) override
    {
        wind = force;
        ++winds;
    }
};

TEST_F(Em0000HooksTest, WindOnTheSoldierReachesItsPrimaryWeapon)
{
    auto* weapon = ObjNew<cWindRecorder>(ObjManager::Heap().GetHeap());
    ASSERT_NE(weapon, nullptr);
    world.made.push_back(weapon);
    e->childWp0110.Set(weapon);
    cGameObj& body = *e;
    // A zero force must stop at the soldier, which the count of 0 shows. The second call has a
    // real force and brings the count to exactly 1.
    body.ApplyWindForce(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(weapon->winds, 0) << "no wind, nothing passed on";
    body.ApplyWindForce(D3DXVECTOR4(0.5f, 0.0f, -0.25f, 0.0f));
    EXPECT_EQ(weapon->winds, 1);
    EXPECT_FLOAT_EQ(weapon->wind.x, 0.5f);
}

TEST_F(Em0000HooksTest, TheMeshMarkSpreadsToTheWeaponsButNotToTheHeldProp)
{
    cGameObj* sub = Plain(kPlainWp0101);
    cGameObj* prop = Plain(kPlainWp0103);
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(prop, nullptr);
    // Both objects hang on the soldier in the same way and differ just by their slot, so the
    // different result below is the slot's doing.
    e->childWp0101.Set(sub);
    e->childWp0200.Set(prop); // a plain object in the held prop's slot
    // The plain objects have no meshes: their model flag tells.
    const auto marked = [](const cGameObj* o) { return (o->GetModelFlags() & cModel::kModelFlagForcedTranslucent) != 0; };
    e->SetMeshMark();
    EXPECT_EQ(e->GetMeshFlag40000(), 1);
    EXPECT_TRUE(marked(sub));
    EXPECT_FALSE(marked(prop)) << "the held prop keeps its look";
    // Clearing has to take the same path as setting: the weapon's flag must go as well, or it
    // would keep the marked look after the soldier has lost it.
    e->ClearMeshFlag40000();
    EXPECT_EQ(e->GetMeshFlag40000(), 0);
    EXPECT_FALSE(marked(sub));
}

struct cFreezeRecorder : enemytest::cPlainObj {
    // Starts at -1 so that an object never reached differs from one that was given a freeze of 0
    // frames.
    float frozen = -1.0f;
    void SetFreeze(float frames) override { frozen = frames; }
};

TEST_F(Em0000HooksTest, AFreezeReachesTheWeaponsButNotTheHeldProp)
{
    auto* armour = ObjNew<cFreezeRecorder>(ObjManager::Heap().GetHeap());
    auto* prop = ObjNew<cFreezeRecorder>(ObjManager::Heap().GetHeap());
    ASSERT_NE(armour, nullptr);
    ASSERT_NE(prop, nullptr);
    world.made.push_back(armour);
    world.made.push_back(prop);
    // The prop gets the game object flag just as the armour does, so being passed over cannot be
    // put down to a missing flag. The bit is added with fetch_or to keep the others.
    armour->flags.fetch_or(cObj::kFlagGameObj);
    prop->flags.fetch_or(cObj::kFlagGameObj);
    e->childWp0110.Set(armour);
    e->childWp0200.Set(prop);
    cGameObj& body = *e;
    body.SetFreeze(6.0f);
    EXPECT_FLOAT_EQ(armour->frozen, 6.0f);
    EXPECT_FLOAT_EQ(prop->frozen, -1.0f);
}

TEST_F(Em0000HooksTest, TheEventModesPhysicsMovesTheSoldierByItsVelocityAndMarksItsMove)
{
    e->Position() = e->previousPosition = At(0.0f, 5.0f, 0.0f);
    e->UpdateMatrices();
    // Off the ground and with an upward velocity, any gain in height must come from the velocity
    // step, which carryPosition at 1 lets run.
    e->groundFlag = 0;
    e->move.carryPosition = 1;
    e->velocity = D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f);
    const float y = e->Position().y;
    cGameObj& body = *e;
    body.EventPhysicsStep();
    EXPECT_GT(e->Position().y, y) << "the velocity step ran";
    EXPECT_EQ(e->move.IsMoved(), 1);
}

// The held bodies stop their velocity step, the pulled and carried ones are
// not pushed, the swung one takes no hit and the facing one's head looks
// ahead: each word as the body's frame leaves it.
TEST_F(Em0000HooksTest, TheHeldBodiesStopTheVelocityStepAndHoldOffPushesAndHits)
{
    // The first three numbers choose where the action is entered, the last three are the words
    // expected after one frame: the carry word, whether the push flag is still set, and the frames
    // without damage.
    struct cCase {
        int action, step, parameter;
        int carry, pushable;
        float hitStop;
    };
    const std::uint32_t push = cObj::kFlagBodyPush;
    for (const cCase& c : {cCase{eActGrabbed, 1, 1, 0, 1, 0.0f}, cCase{eActGrabbed, 2, 0, 0, 0, 0.0f},
                           cCase{eActHeldSwung, 0, 0, 0, 1, 2.0f}, cCase{eActFlungDown, 3, 0, 0, 0, 0.0f},
                           cCase{eActCarried, 0, 0, 1, 0, 0.0f}, cCase{eActPulledIn, 0, 0, 1, 0, 0.0f},
                           cCase{eActHeldFacing, 1, 0, 0, 1, 0.0f}}) {
        SCOPED_TRACE(c.action);
        hold.Begin(e);
        e->hp = 1000;
        // The words get the opposite of what most rows expect, because a row can clear them for
        // the next one. A carry of 0 is then proof that this frame cleared it, and a carry of 1,
        // as for the carried body, that it was left alone.
        e->noDamageTimer = 0.0f;
        e->move.carryPosition = 1;
        e->flags.fetch_or(push);
        e->SetAction(cObj::kModeNormal, c.action, c.step, c.parameter);
        e->workInt0 = 1;
        e->RunAction();
        EXPECT_EQ(e->move.carryPosition, c.carry);
        EXPECT_EQ((e->flags.load() & push) != 0 ? 1 : 0, c.pushable);
        EXPECT_FLOAT_EQ(e->noDamageTimer, c.hitStop);
    }
    // The angles start away from zero, so the zeros after the frame show that the action wrote
    // them.
    e->LookAt().currentAngles = D3DXVECTOR4(0.3f, 0.2f, 0.0f, 1.0f);
    e->SetAction(cObj::kModeNormal, eActHeldFacing, 1, 0);
    e->RunAction();
    EXPECT_FLOAT_EQ(e->LookAt().currentAngles.x, 0.0f);
    EXPECT_FLOAT_EQ(e->LookAt().currentAngles.y, 0.0f);
}

// The hung body hangs from the player's bone 14 by its joint.
TEST_F(Em0000HooksTest, AHungBodyHangsFromThePlayersHoldBone)
{
    // A player of a boned model: another soldier in its place.
    em0000* holder = world.Soldier();
    ASSERT_NE(holder, nullptr);
    holder->Position() = At(0.0f, 0.0f, -3.0f);
    holder->UpdateMatrices();
    // The hung body looks for its bone on the global player, so the boned holder takes that place
    // for this test and the fixture's player is put back at the end.
    gPlayer = holder;
    hold.Begin(e);
    const cModelNode* hand = holder->GetBone(14);
    ASSERT_NE(hand, nullptr);
    const D3DXVECTOR4 s(hand->world._41, hand->world._42, hand->world._43, 1.0f);
    const D3DXVECTOR4 feet = holder->Position();
    // A condition for the test itself: if bone 14 lay at the holder's position, a joint hung from
    // the position by mistake would pass as well.
    ASSERT_GT(Hw::Distance(s, feet), 0.5f) << "the bone stands apart from the position";
    e->UpdateMatrices();
    const cModelNode* four = e->GetBone(4);
    ASSERT_NE(four, nullptr);
    const D3DXVECTOR4 anchor(four->world._41, four->world._42, four->world._43, 1.0f);
    e->OnFlungDown();
    // The first two frames lead to step 3, where the body hangs, and the joint is measured there.
    e->RunAction();
    e->RunAction();
    ASSERT_EQ(e->step, 3);
    EXPECT_NEAR(Hw::Distance(e->jointPosition, s), 1.0f, 1e-3f) << "the joint hangs one unit from the bone";
    // The joint starts at the body's bone 4 and is drawn straight to its length.
    const D3DXVECTOR4 toward = anchor - s, joint = e->jointPosition - s;
    // The dot product over both lengths is the cosine of the angle between the line to bone 4 and
    // the line to the joint. Above 0.99 they lie within about 8 degrees, so the joint was
    // shortened along its line and not swung aside.
    const float cosine = (toward.x * joint.x + toward.y * joint.y + toward.z * joint.z) /
                         (Hw::Distance(anchor, s) * Hw::Distance(e->jointPosition, s));
    EXPECT_GT(cosine, 0.99f);
    gPlayer = player;
}

} // namespace
