// The move set of hand weapon code 18 on scripted pads: the fixture player
// with the set's motions ("wp0034.dat") and a recording holder in the hand
// slot plays the strings, the hold follow-up, the air dive's landing, the
// shots and the barrage, the rings and the drift; the handler rows, the
// move table and the weapon selection rule.

#include "Code18Fixture.h"
#include "SetTestSteps.h"

#include "esp/EspCallEffect.h"
#include "player/PlayerMoveTable.h"
#include "state/GameProgress.h"
#include "ui/WeaponSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The loop checks both directions at once: comparing the equality with !own demands CheckCode18
// for an ordinary action and forbids it for the two that bring their own Check. A new action
// inside kFirst..kLast with a Check of its own has to be added to `own`, or this test fails.
TEST_F(Code18Test, EveryActionOfTheSetHasItsPairAndTheNeighboursKeepTheirs)
{
    const auto& check = pl0000::ActionCheckTable();
    const auto& exec = pl0000::ActionExecTable();
    for (int a = code18::kFirst; a <= code18::kLast; ++a) {
        SCOPED_TRACE("action " + std::to_string(a));
        const bool own = a == code18::Code18SpinMove || a == code18::Code18HeldRelease;
        EXPECT_EQ(check[static_cast<std::size_t>(a)] == &pl0000::CheckCode18, !own);
        // The Exec side only asks that a handler was registered; which one is left to the tests
        // that play the actions.
        EXPECT_NE(exec[static_cast<std::size_t>(a)], &pl0000::DefaultExec);
    }
    EXPECT_EQ(check[code18::Code18SpinMove], &pl0000::CheckCode18Spin);
    EXPECT_EQ(check[code18::Code18HeldRelease], &pl0000::CheckCode18HeldRelease);
    // One action on each side of the range catches a registration loop that runs one too far in
    // either direction.
    for (int a : {code18::kFirst - 1, code18::kLast + 1}) {
        SCOPED_TRACE("neighbour " + std::to_string(a));
        EXPECT_NE(check[static_cast<std::size_t>(a)], &pl0000::CheckCode18);
        EXPECT_NE(check[static_cast<std::size_t>(a)], &pl0000::CheckCode18HeldRelease);
        EXPECT_NE(check[static_cast<std::size_t>(a)], &pl0000::CheckCode18Spin);
    }
}

// Each row gives an input code and the action, step and parameter it must start, first on the
// ground and then in the air. The step matters for codes 42 and 46: they start the same action 231
// as code 10, but enter it at step 2 and step 4.
TEST_F(Code18Test, TheMoveTableEntriesOfHandCode18)
{
    struct cCase {
        int code;
        int ground, groundStep, groundParameter;
        int air, airStep, airParameter;
    };
    const cCase cases[] = {
        {0, 215, 0, 0, 216, 0, 0},  {4, 215, 0, 1, 216, 0, 1},  {8, 215, 0, 2, 216, 0, 2},
        {2, 243, 0, 0, 244, 0, 0},  {26, 243, 0, 1, 244, 0, 1}, {30, 243, 0, 2, 244, 0, 2},
        {5, 225, 0, 0, 226, 0, 0},  {6, 227, 0, 0, 228, 0, 0},  {9, 222, 0, 0, 223, 0, 0},
        {56, 222, 0, 1, 223, 0, 1}, {60, 222, 0, 2, 223, 0, 2}, {10, 231, 0, 0, 231, 0, 0},
        {42, 231, 2, 0, 231, 2, 0}, {46, 231, 4, 0, 231, 4, 0}, {14, 233, 0, 0, 234, 0, 0},
        {36, 238, 0, 0, 238, 0, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        // The air entries lie 64 after the ground entries. Code 4 is read at 5124 for the ground
        // (215, parameter 1) and at 5188 for the air (216, parameter 1). The codes listed stay
        // below 64, so a ground index never runs into the air block.
        const cPlayerMove& g = PlayerMoveTable::At(5120 + c.code);
        EXPECT_EQ(g.action, c.ground);
        EXPECT_EQ(g.step, c.groundStep);
        EXPECT_EQ(g.parameter, c.groundParameter);
        const cPlayerMove& a = PlayerMoveTable::At(5184 + c.code);
        EXPECT_EQ(a.action, c.air);
        EXPECT_EQ(a.step, c.airStep);
        EXPECT_EQ(a.parameter, c.airParameter);
    }
}

// 217, 218, 219, 221, 230 and 232 have no input of their own: no move of
// the table starts them (the borrowed sets run some of their steps).
TEST_F(Code18Test, NoMoveStartsTheSetsActionsWithoutAnInput)
{
    // The whole table is scanned, not just the entries from 5120 on, because a move of another set
    // that started one of these actions would break the rule as well.
    for (int i = 0; i < PlayerMoveTable::kIndices; ++i) {
        const int action = PlayerMoveTable::At(i).action;
        for (int unreached : {217, 218, 219, 221, 230, 232}) {
            EXPECT_NE(action, unreached) << "move " << i;
        }
    }
}

TEST_F(Code18Test, TheWeaponSelectionFillsBothSlotsWith18AndClearsBesideIt)
{
    struct cCase {
        int hand, foot;  // before
        int slot, code;
        int handAfter, footAfter;
    };
    // Code 18 occupies both slots or neither. Choosing it for either slot fills the pair, and
    // putting 3 in the hand slot of a pair clears the foot slot to 0. Without an 18 the other slot
    // is kept: hand 2, foot 1 with 3 chosen for the hand gives 3 and 1. Code 19 over a pair of 18
    // changes nothing.
    const cCase cases[] = {
        {0, 1, 0, 18, 18, 18}, {0, 1, 1, 18, 18, 18}, {18, 18, 0, 3, 3, 0},
        {18, 18, 1, 8, 0, 8},  {2, 1, 0, 3, 3, 1},    {18, 18, 0, 19, 18, 18},
    };
    WeaponSetState& s = gGameProgress.weaponSets;
    for (const cCase& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + " code " + std::to_string(c.code));
        // Both slots are written before each selection, so no row depends on what the row above it
        // left behind.
        s.SetWeapon(1, 0, c.hand);
        s.SetWeapon(1, 1, c.foot);
        ApplyWeaponSelection(1, c.slot, c.code);
        EXPECT_EQ(s.GetWeapon(1, 0), c.handAfter);
        EXPECT_EQ(s.GetWeapon(1, 1), c.footAfter);
    }
    // Out of range sets and slots change nothing.
    ApplyWeaponSelection(3, 0, 18);
    ApplyWeaponSelection(1, 2, 18);
    EXPECT_EQ(s.GetWeapon(1, 0), 18);
}

TEST_F(Code18Test, APressStartsTheFirstHitWithItsCodeAndMarks)
{
    // A single frame both starts 215 and runs its step 0, so the step already reads 1 and the
    // motion, the weapon code and the window marks are in place when the frame returns.
    Frame(H);
    ASSERT_EQ(p->action, 215) << Where();
    EXPECT_EQ(p->parameter, 0);
    EXPECT_EQ(p->step, 1);
    EXPECT_TRUE(Playing(0x820));
    // back() on an empty vector is undefined, so the test has to stop here if the hit sent no
    // code.
    ASSERT_FALSE(Holder()->codes.empty());
    EXPECT_EQ(Holder()->codes.back(), 0);
    EXPECT_EQ(p->accessoryActionWindow, 5.0f);
    EXPECT_EQ(p->mPauseWindowAlt, 1);
    EXPECT_EQ(p->frame.frameAttacking, 1);
    EXPECT_EQ(gPlayerRecord.code18AttackFrame.load(), 1u);
    EXPECT_EQ(p->windows.length[0], 15);
}

TEST_F(Code18Test, TheHitsRowsPlayTheirMotionsAndSendTheirCodes)
{
    struct cCase {
        int action, parameter, motion, code;
    };
    // The later hits of the two strings, started directly by parameter. The codes run on within a
    // string (1 and 2 for 215, 14 to 16 for 222), so a row shifted by one shows up as a wrong code
    // even when its motion looks right.
    const cCase cases[] = {{215, 1, 0x821, 1}, {215, 2, 0x822, 2}, {222, 0, 0x850, 14},
                           {222, 1, 0x851, 15}, {222, 2, 0x852, 16}};
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " p" + std::to_string(c.parameter));
        Start(c.action, 0, c.parameter);
        Frame();
        EXPECT_TRUE(Playing(c.motion)) << Where();
        EXPECT_EQ(Holder()->codes.back(), c.code);
        // The row is also read straight from the string table, which ties the motion seen on the
        // player to the table entry and not only to the action.
        EXPECT_EQ(code18::StringRow(c.action, c.parameter).motion, c.motion);
        // Ending the action and running an idle frame keeps the next row from starting on top of
        // this one.
        p->EndAction(0);
        Frame();
    }
}

// The frame after the press in which 237 starts (-1: never) and the hit
// it followed, with the hand button up for `up` frames after the press.
struct cChain {
    int frame = -1;
    int hit = -1;
};
// Presses the hand button once, keeps it up for frames 1 to `up`, then holds it until 237 starts.
// With `up` 0 the button is never released after the press. The default result, -1 for both
// fields, means the string left 215 for something else or 60 frames passed.
cChain ChainToChargedShot(Code18Test& t, int up)
{
    t.Frame(t.H);
    EXPECT_EQ(t.p->action, 215);
    for (int f = 1; f < 60; ++f) {
        // The hit is read before the frame runs, because the frame that starts 237 may already
        // have replaced the parameter.
        const int hit = t.p->parameter;
        t.Frame(f <= up ? 0 : t.H);
        if (t.p->action == code18::Code18ChargedShot)
            return {f, hit};
        if (t.p->action != 215)
            return {};
    }
    return {};
}

// Ends the action, drops the combo position and runs two frames with no button. ChainToChargedShot
// returns with the hand button still down, so without these frames the next press would be no new
// press, and without the combo reset it might not begin at the first hit.
void Rest(Code18Test& t)
{
    t.p->EndAction(0);
    t.p->ResetCombo(0);
    t.Frame();
    t.Frame();
}

TEST_F(Code18Test, TheHoldFromTheChoosingPressChainsAndANewHoldNeedsTenFrames)
{
    const cChain kept = ChainToChargedShot(*this, 0);
    ASSERT_GT(kept.frame, 0);
    EXPECT_EQ(kept.hit, 0);
    // The follow-up starts in the first frame of A6.
    EXPECT_LE(kept.frame, static_cast<int>(demodata::kCode18FollowFrom) + 1);
    // One more frame lets 237 play its own motion, since ChainToChargedShot returns as soon as the
    // action number changes.
    Frame(H);
    EXPECT_TRUE(Playing(0x831));
    Rest(*this);
    // Up for one frame, then held again: 10 frames of the new hold, which
    // still fall in A6 of the first hit.
    const cChain renewed = ChainToChargedShot(*this, 1);
    EXPECT_EQ(renewed.hit, 0);
    // The button is up in frame 1 and down from frame 2, so the tenth frame of the new hold is
    // frame 2 + 9 = 11. An earlier start would mean that the hold from before the release was
    // still being counted.
    EXPECT_GE(renewed.frame, 2 + 9);
    Rest(*this);
    // Up for four frames: A6 closes before the tenth frame of the new hold;
    // the new press is the second hit, held from its start.
    const cChain late = ChainToChargedShot(*this, 4);
    EXPECT_EQ(late.hit, 1);
}

TEST_F(Code18Test, WithoutTheStickA2DoesNotEndTheGroundStringAPushedStickDoes)
{
    // Index 0 receives the length of the hit with the stick at rest, index 1 the length with it
    // pushed.
    int frames[2] = {};
    // A fatal assertion inside a helper only returns from the helper. The wrapper stops the test
    // as well, so the comparisons below never run on unfilled counts.
    ASSERT_NO_FATAL_FAILURE(player_test::FramesOfHitByStick(*this, 215, 60, H, frames));
    // At rest the hit plays to its end; pushed, A2 (frame 16) ends it.
    EXPECT_GE(frames[0], demodata::kCode18HitFrames - 2);
    EXPECT_LT(frames[1], frames[0]);
    EXPECT_LE(frames[1], 18);
}

TEST_F(Code18Test, TheAirDiveLandsOrFallsByItsAirTime)
{
    struct cCase {
        int action;
        float airTime;
        bool grounded;
        bool shortLimit;
        int action_after;
        int step_after;
    };
    // The limits are bracketed from both sides: 44 frames in the air keep the dive and 46 drop it
    // to action 11, while shortFallMode moves the limit to between 19 and 21. Ground contact
    // within the limit goes on to the landing, step 4. A step of -1 means that the step is not
    // compared.
    const cCase cases[] = {
        {216, 44.0f, true, false, 216, 4}, {216, 44.0f, false, false, 216, 3}, {216, 46.0f, false, false, 11, -1},
        {216, 19.0f, false, true, 216, 3}, {216, 21.0f, false, true, 11, -1},  {223, 46.0f, false, false, 11, -1},
        {223, 30.0f, true, false, 223, 4},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " air " + std::to_string(c.airTime));
        InAir();
        Start(c.action, 2, 2);
        code18::SetFloat(*p, 1, 0.0f);
        // This dispatch runs step 2, which plays the dive motion and moves on to step 3, the step
        // whose Check is under test.
        p->DispatchAction();
        ASSERT_EQ(p->step, 3) << Where();
        EXPECT_TRUE(Playing(c.action == 216 ? 0x826 : 0x856));
        // The air time is written after the dispatch, so that the Check sees exactly the value of
        // the row and not one that step 2 set or counted.
        code18::SetFloat(*p, 1, c.airTime);
        p->groundFlag = c.grounded ? 1 : 0;
        p->mSliding = 0;
        p->shortFallMode = c.shortLimit ? 1 : 0;
        // The Check is called alone. A full frame would also run the Exec and could change the air
        // time or the ground contact chosen above.
        p->CheckCode18();
        EXPECT_EQ(p->action, c.action_after);
        if (c.step_after >= 0) {
            EXPECT_EQ(p->step, c.step_after);
        }
        // The player is shared by the rows, so the short limit must be taken back before a row
        // that expects the long one.
        p->shortFallMode = 0;
        p->EndAction(0);
    }
}

TEST_F(Code18Test, TheDiveOf216FallsFastAndItsLandingShakes)
{
    InAir();
    Start(216, 2, 2);
    p->DispatchAction();
    // The speed follows the player's own gravity, so the expected value is built from mGravity and
    // holds if the fixture's gravity changes.
    EXPECT_FLOAT_EQ(p->mVelocity.y, p->mGravity * -60.0f);
    EXPECT_EQ(Holder()->codes.back(), 6);
    p->groundFlag = 1;
    p->mSliding = 0;
    // Check and Exec are called separately to make the step between them visible: the Check only
    // moves to step 4, and the Exec of step 4 then plays the landing, sends code 7 and moves to
    // step 5.
    p->CheckCode18();
    ASSERT_EQ(p->step, 4);
    p->ExecCode18String();
    EXPECT_TRUE(Playing(0x827));
    EXPECT_EQ(Holder()->codes.back(), 7);
    EXPECT_EQ(p->step, 5);
    EXPECT_FLOAT_EQ(code18::Float(*p, 3), 9.0f);
}

TEST_F(Code18Test, ASequenceWithoutA30DropsTheFormTheFrameAfterTheCode)
{
    for (int parameter : {0, 2}) {
        SCOPED_TRACE("parameter " + std::to_string(parameter));
        Start(222, 0, parameter);
        // Starting the action may already have left entries in the list; index 0 below has to be
        // the first frame of this sequence.
        Holder()->holds.clear();
        for (int f = 0; f < 4; ++f) {
            Frame();
            // PostUpdate is called by hand, and the size check confirms that it records one hold
            // value per frame.
            Holder()->PostUpdate();
        }
        ASSERT_EQ(Holder()->holds.size(), 4u);
        // The first entry is 1 for both parameters, because the frame that sends the code holds
        // the form by itself. Only from the second frame does the sequence decide.
        EXPECT_EQ(Holder()->holds[0], 1);
        // 850 keeps A30 open; 852 has none.
        EXPECT_EQ(Holder()->holds[1], parameter == 0 ? 1 : 0);
        p->EndAction(0);
        Frame();
    }
}

TEST_F(Code18Test, ATargetlessSideShotFliesTurnedToItsSide)
{
    struct cCase {
        int mode;
        float yaw;
        D3DXVECTOR3 direction;
    };
    // The side shots start from (0.3, 0, 1) for mode 3 and (-0.3, 0, 1) for mode 4 and are then
    // turned by the yaw. At a yaw of a quarter turn, forward becomes +x and the side part moves to
    // z, so mode 3 gives (1, 0, -0.3). Mode 2 has no side part and serves as the comparison.
    const cCase cases[] = {
        {3, 0.0f, {0.3f, 0.0f, 1.0f}},
        {4, 0.0f, {-0.3f, 0.0f, 1.0f}},
        {3, Hw::kPi / 2.0f, {1.0f, 0.0f, -0.3f}},
        {4, Hw::kPi / 2.0f, {1.0f, 0.0f, 0.3f}},
        {2, Hw::kPi / 2.0f, {1.0f, 0.0f, 0.0f}},
    };
    p->mAttackTarget = nullptr;
    for (const cCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        gShotsMade.clear();
        p->Angles().y = c.yaw;
        p->FireCode18Shot(c.mode);
        Frame();
        ASSERT_EQ(gShotsMade.size(), 1u);
        const cShotProbe& s = *gShotsMade[0];
        const D3DXVECTOR4& v = s.shot.velocity;
        EXPECT_NEAR(s.shot.direction.x, c.direction.x, 1e-4f);
        EXPECT_NEAR(s.shot.direction.y, c.direction.y, 1e-4f);
        EXPECT_NEAR(s.shot.direction.z, c.direction.z, 1e-4f);
        EXPECT_EQ(s.shot.attackType, 221);
        EXPECT_EQ(s.shot.power, 2000.0f);
        EXPECT_EQ(s.shot.radius, 0.5f);
        EXPECT_EQ(s.impactSounds, 0);
        // Speed 90 along the normalised direction.
        const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // The stored direction is not of unit length: (0.3, 0, 1) measures about 1.044.
        // Multiplying it by 90 directly would give a speed near 94, so this catches a missing
        // normalisation.
        EXPECT_NEAR(speed, 90.0f, 1e-3f);
    }
}

TEST_F(Code18Test, AShotWithAZeroDirectionFliesAlongItsOwnersFacing)
{
    // With a quarter turn of yaw the owner faces +x, which tells the facing apart from a default
    // along z.
    p->Angles().y = Hw::kPi / 2.0f;
    auto* shot = AsEt0004(ObjManager::Create(et0004::kId, nullptr, ObjManager::kCategoryAsTable));
    ASSERT_NE(shot, nullptr);
    ShotRecord r;
    r.owner.Set(p);
    shot->Fire(r, 90.0f, p->Position());
    EXPECT_NEAR(shot->shot.velocity.x, 90.0f, 1e-3f);
    EXPECT_NEAR(shot->shot.velocity.z, 0.0f, 1e-3f);
    // A division by the length of a zero vector would leave a value that is not finite, and it
    // could sit in y, which the two checks above do not cover.
    EXPECT_TRUE(std::isfinite(shot->shot.velocity.y));
}

// The code-18 shots start their type's fire effect on the shot (key 0 of
// the shot, its time scale): 221 effect 20 of wp004c, 222 and 223 effects 0
// and 3 of wp004a; other types none here.
TEST_F(Code18Test, EachCode18ShotShowsItsTypesLaunchEffect)
{
    struct cCase {
        int type;
        int owner, effect; // owner 0: no effect
    };
    // Type 124 is in the list as well and must start one effect from its own owner, 0x300a2, so
    // the choice of effect is not limited to the three types 221 to 223.
    const cCase cases[] = {{221, 0x3004c, 20}, {222, 0x3004a, 0}, {223, 0x3004a, 3}, {124, 0x300a2, 24}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        auto* shot = AsEt0004(ObjManager::Create(et0004::kId, nullptr, ObjManager::kCategoryAsTable));
        ASSERT_NE(shot, nullptr);
        ShotRecord r;
        r.owner.Set(p);
        r.attackType = c.type;
        // The counter is compared before and after, since it also holds the calls of earlier rows.
        const int before = EspManager::EffectCallCount();
        shot->Fire(r, 90.0f, p->Position());
        ASSERT_EQ(EspManager::EffectCallCount() - before, c.owner != 0 ? 1 : 0);
        if (c.owner == 0)
            continue;
        const EspManager::cEffectCall call = EspManager::LastEffectCall();
        EXPECT_EQ(call.owner, c.owner);
        EXPECT_EQ(call.effect, c.effect);
        EXPECT_EQ(call.parent, shot) << "it follows the shot";
        EXPECT_EQ(call.keyOwner, shot);
        EXPECT_EQ(call.key, 0);
        // The address is compared, not the value: the effect must follow later changes of this
        // shot's time scale.
        EXPECT_EQ(call.timeScale, &shot->timeScaleHandle);
    }
}

TEST_F(Code18Test, TheChargedShotFiresOncePerFrameOfA6)
{
    p->mAttackTarget = nullptr;
    Start(237);
    int a6 = 0;
    for (int f = 0; f < 40 && p->action == 237; ++f) {
        Frame();
        // The flag is read after the frame, when the sequence stands where that frame left it.
        // Counting the open frames separately from the shots is what proves one shot per frame: 3
        // open frames, 3 shots of type 222.
        a6 += p->motion.seq.TestFlagA(code18::kFollowWindow) != 0 ? 1 : 0;
    }
    Frame();
    EXPECT_EQ(a6, 3);
    EXPECT_EQ(ShotsOfType(222), 3);
    // The shot must end by itself within the 40 frames, or the counts above would cover only part
    // of the action.
    EXPECT_NE(p->action, 237);
}

TEST_F(Code18Test, TheAimLayersGoWithTheirMotionAndTheSmoothingFollowsTheAngle)
{
    Start(238);
    Frame();
    ASSERT_TRUE(Playing(0x832));
    ASSERT_NE(p->blendLayerA, nullptr);
    ASSERT_NE(p->blendLayerB, nullptr);
    // A positive weight goes to layer B and leaves layer A at 0, so only one of the two aim poses
    // is mixed in.
    p->blendLayerWeight = 0.5f;
    code18::ApplyLayerWeights(*p);
    EXPECT_EQ(p->blendLayerB->weight, 0.5f);
    EXPECT_EQ(p->blendLayerA->weight, 0.0f);
    // Another motion starts: a later weight write writes nothing.
    p->PlayActionMotion(code18::kPack, 0x820, 1, 0.0f, 0.0f, 0);
    // The layers belong to the motion they were started with. Once another motion runs, the call
    // must drop both pointers instead of writing through them.
    code18::ApplyLayerWeights(*p);
    EXPECT_EQ(p->blendLayerA, nullptr);
    EXPECT_EQ(p->blendLayerB, nullptr);
    // The smoothing: 0.9 of the old weight plus 0.1 of min(|a| 3/pi, 1).
    struct cCase {
        float before, angle, after;
    };
    // The sign of the angle carries over: -pi/6 gives a half share and the weight -0.05. An angle
    // of pi is capped at 1, so 0.5 becomes 0.45 + 0.1 = 0.55. The 0.001 row expects a plain 0.9;
    // its share by the formula, about 0.0000955, exceeds the tolerance of 1e-5, so an angle this
    // small has to count as zero.
    const cCase cases[] = {{0.0f, 0.0f, 0.0f},          {1.0f, 0.001f, 0.9f},
                           {0.0f, Hw::kPi / 3.0f, 0.1f}, {0.0f, -Hw::kPi / 6.0f, -0.05f},
                           {0.5f, Hw::kPi, 0.55f}};
    for (const cCase& c : cases) {
        p->blendLayerWeight = c.before;
        code18::SmoothAim(*p, c.angle);
        EXPECT_NEAR(p->blendLayerWeight, c.after, 1e-5f) << c.angle;
    }
}

// 224 with the foot button held while `held` says so, the foot buffer set
// at each release when `buffered`; the shots of each release.
std::vector<int> RunBarrage(Code18Test& t, int heldLoopFrames, bool buffered)
{
    // One entry per frame in which the shot list grew, so shots fired together count as one
    // release. gShotsMade must be empty on entry: `seen` starts at 0, and older shots would be
    // reported as a first release.
    std::vector<int> shotsPerRelease;
    t.Start(code18::Code18ShotBarrage);
    int loop = 0;
    std::size_t seen = 0;
    for (int f = 0; f < 600 && t.p->action == code18::Code18ShotBarrage; ++f) {
        const bool inLoop = t.p->step == 5;
        // The count restarts whenever the barrage leaves step 5, so each cycle gets its own
        // `heldLoopFrames` frames of holding.
        loop = inLoop ? loop + 1 : 0;
        // The button stays down through the steps before the loop; letting go there would test a
        // different release.
        const bool down = t.p->step <= 4 || (inLoop && loop <= heldLoopFrames);
        // The buffer is filled before the frame runs, so the step that decides about another cycle
        // finds the press waiting.
        if (buffered && t.p->step == 7)
            t.p->windows.Window(1) = 5;
        t.Frame(down ? t.F : 0);
        if (gShotsMade.size() != seen) {
            shotsPerRelease.push_back(static_cast<int>(gShotsMade.size() - seen));
            seen = gShotsMade.size();
        }
    }
    return shotsPerRelease;
}

TEST_F(Code18Test, AHeldBarrageFiresThreeShotsAndAnEarlyReleaseOne)
{
    p->mAttackTarget = nullptr;
    // 1000 loop frames exceed the 600 frames of the run, so the button is never let go in the loop
    // and the release comes from the barrage itself.
    const std::vector<int> full = RunBarrage(*this, 1000, false);
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full[0], 3);
    // The total equals the first release, so a full hold ends after one release of three.
    EXPECT_EQ(ShotsOfType(221), 3);
    p->EndAction(0);
    Frame();
    // RunBarrage counts from an empty list, so the three shots of the first run have to go first.
    gShotsMade.clear();
    const std::vector<int> early = RunBarrage(*this, 20, false);
    ASSERT_FALSE(early.empty());
    EXPECT_EQ(early[0], 1);
    // The button up at the end of the release: the barrage closes.
    EXPECT_EQ(early.size(), 1u);
}

TEST_F(Code18Test, ABufferedFootPressStartsTheNextCycleAndTheThirdCloses)
{
    p->mAttackTarget = nullptr;
    const std::vector<int> cycles = RunBarrage(*this, 20, true);
    // RunBarrage refills the buffer at every release, the third one included, so the string ends
    // because of its cycle limit and not for lack of a press.
    EXPECT_EQ(cycles.size(), 3u);
    for (int n : cycles)
        EXPECT_EQ(n, 1);
    EXPECT_NE(p->action, code18::Code18ShotBarrage);
    EXPECT_EQ(Holder()->codes.back(), 26);
}

// 233 with the foot button held until the loop has run `loopFrames`.
void RunRing(Code18Test& t, int loopFrames, int* ringFrames)
{
    // Counts the frames in which rings appeared, not the rings; together with the size of
    // gRingsSeen this gives the rings per burst.
    t.Start(code18::Code18RingGround);
    int loop = 0;
    *ringFrames = 0;
    for (int f = 0; f < 200 && t.p->action == code18::Code18RingGround; ++f) {
        // Unlike the barrage's counter, this one keeps its value after step 3, so the hold is
        // measured over the whole action.
        loop = t.p->step == 3 ? loop + 1 : loop;
        const bool down = t.p->step <= 2 || (t.p->step == 3 && loop <= loopFrames);
        // The size is taken afresh before each frame, so rings left from an earlier run do not
        // disturb the frame count.
        const std::size_t before = gRingsSeen.size();
        t.Frame(down ? t.F : 0);
        *ringFrames += gRingsSeen.size() != before ? 1 : 0;
    }
}

TEST_F(Code18Test, AFullHoldBurstsEightRingsAndARelease4)
{
    int frames = 0;
    RunRing(*this, 1000, &frames);
    // Two frames with rings and 16 rings make two bursts of eight. Released after 10 loop frames
    // there are still two bursts, but of four rings each, 8 in all.
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(gRingsSeen.size(), 16u);
    for (const cRingSeen& r : gRingsSeen)
        EXPECT_EQ(r.variant, 4);
    gRingsSeen.clear();
    p->EndAction(0);
    Frame();
    RunRing(*this, 10, &frames);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(gRingsSeen.size(), 8u);
}

TEST_F(Code18Test, TheRingStandsAtThePositionPlusTheTurnedOffsetFarFromTheOrigin)
{
    p->Position() = D3DXVECTOR4(1000.0f, 50.0f, -2000.0f, 1.0f);
    p->Angles().y = 0.25f;
    // A rotation carrying the position in its translation row adds nothing.
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    // The translation row repeats the player's position on purpose. If the spawn transformed its
    // offset as a point, the position would be added twice and the ring would stand near x 2000
    // instead of 1000.
    m._41 = 1000.0f;
    m._42 = 50.0f;
    m._43 = -2000.0f;
    p->SetRotationMatrix(m);
    p->SpawnCode18Ring(1);
    ASSERT_EQ(gRingsSeen.size(), 8u);
    for (std::size_t i = 0; i < gRingsSeen.size(); ++i) {
        const cRingSeen& r = gRingsSeen[i];
        EXPECT_FLOAT_EQ(r.position.x, 1000.0f);
        // The offset is 0.3 straight up, so turning it by the yaw leaves x and z where the player
        // stands.
        EXPECT_FLOAT_EQ(r.position.y, 50.3f);
        EXPECT_FLOAT_EQ(r.position.z, -2000.0f);
        EXPECT_FLOAT_EQ(r.position.w, 1.0f);
        // The eight rings share one position and differ by an eighth of a turn each. The expected
        // yaw is wrapped because the later ones pass a half turn: for i = 7 the sum is about 5.75.
        EXPECT_NEAR(r.yaw, WrapAngle(0.25f + static_cast<float>(i) * Hw::kPi / 4.0f), 1e-5f);
    }
    gRingsSeen.clear();
    p->SpawnCode18Ring(0);
    EXPECT_EQ(gRingsSeen.size(), 4u);
    // Puts the player's rotation back to identity after the matrix with the translation.
    D3DXMatrixIdentity(&m);
    p->SetRotationMatrix(m);
}

TEST_F(Code18Test, TheDriftGainsUpToItsSpeedAndSlowsByATenthAFrame)
{
    for (int i = 0; i < 4; ++i)
        p->actionWork.SetFloat(code18::actVec + i, i == 3 ? 1.0f : 0.0f);
    // The field holds the squared magnitude, so 1000000 stands for a stick length of 1000.
    p->stick.mStickMag2 = 1000000.0f;
    p->stick.mStickYaw = 0.0f;
    // The drift gains 0.05 a frame up to 0.2, which it reaches in the fourth call; the two further
    // calls show that it stays there. With the stick released it keeps nine tenths a frame: 0.2,
    // 0.18, 0.162.
    const float expected[] = {0.05f, 0.1f, 0.15f, 0.2f, 0.2f, 0.2f};
    for (float e : expected) {
        code18::Drift(*p);
        EXPECT_NEAR(p->actionWork.Float(code18::actVec + 2), e, 1e-5f);
    }
    p->stick.mStickMag2 = 0.0f;
    code18::Drift(*p);
    EXPECT_NEAR(p->actionWork.Float(code18::actVec + 2), 0.18f, 1e-5f);
    code18::Drift(*p);
    EXPECT_NEAR(p->actionWork.Float(code18::actVec + 2), 0.162f, 1e-5f);
}

// The second guard burst and the air technique while they open, and the
// spin while it spins, hold moveFrameWord at 0; the first burst leaves it.
TEST_F(Code18Test, TheHangingStepsHoldMoveFrameWordAtZero)
{
    struct Case {
        int action, step;
        bool zero;
    };
    const Case cases[] = {{229, 0, false}, {230, 0, true}, {240, 0, true}, {217, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        InAir();
        Start(c.action, c.step, 0);
        // The first dispatch may set up the step; the second, with the word put back to 1, is the
        // one measured. Comparing the step around it makes sure that the same step ran both times.
        p->DispatchAction();
        const int step = p->step;
        p->frame.moveFrameWord = 1;
        p->DispatchAction();
        ASSERT_EQ(p->action, c.action);
        EXPECT_EQ(p->step, step);
        EXPECT_EQ(p->frame.moveFrameWord, c.zero ? 0 : 1);
        p->EndAction(0);
    }
}

TEST_F(Code18Test, TheGroundFootTechniqueHoldsThePlayerUpAndTheAirOneDoesNot)
{
    for (int action : {235, 236, 233, 234}) {
        SCOPED_TRACE("action " + std::to_string(action));
        // The ground actions are put in the air too, because a player standing on the floor would
        // not show whether the action holds it up.
        InAir();
        Start(action);
        p->DispatchAction();
        p->mVelocity.y = -0.5f;
        p->frame.moveFrameWord = 1;
        p->DispatchAction();
        EXPECT_EQ(p->step, 1);
        // One action of each pair hangs: 235 but not 236, and 234 but not 233. For the others the
        // test only asks that some vertical speed remains, since the fall may change the -0.5.
        const bool hangs = action == 235 || action == 234;
        if (hangs) {
            EXPECT_EQ(p->mVelocity.y, 0.0f);
        } else {
            EXPECT_NE(p->mVelocity.y, 0.0f);
        }
        EXPECT_EQ(p->frame.moveFrameWord, hangs ? 0 : 1);
        p->EndAction(0);
    }
}

} // namespace

namespace {

// An always-lockable object without bones, placed at an angle off the
// player's facing.
TEST_F(Code18TargetTest, ASideShotSearchesItsOwnSideAndATargetWithoutALockOnBoneKeepsTheFacing)
{
    p->Angles().y = 0.0f;
    p->mAttackTarget = nullptr;
    // 30 degrees to the right of the facing (the right search's middle).
    Place(0.5235988f, 10.0f);
    // The target stays registered for both modes, so the differing results come from the side each
    // mode searches.
    ASSERT_EQ(TargetManager::Add(target), 1);
    struct cCase {
        int mode;
        D3DXVECTOR3 direction;
    };
    // Mode 3 finds it, which has no lock-on bone: the facing stays; mode 4
    // looks the other way, finds none and turns to its side.
    const cCase cases[] = {{3, {0.0f, 0.0f, 1.0f}}, {4, {-0.3f, 0.0f, 1.0f}}};
    for (const cCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        gShotsMade.clear();
        p->FireCode18Shot(c.mode);
        ASSERT_EQ(gShotsMade.size(), 1u);
        // The side part tells the two outcomes apart: x is 0 when a target was found, even without
        // a bone to aim at, and -0.3 when the search came back empty.
        EXPECT_NEAR(gShotsMade[0]->shot.direction.x, c.direction.x, 1e-4f);
        EXPECT_NEAR(gShotsMade[0]->shot.direction.z, c.direction.z, 1e-4f);
    }
}

TEST_F(Code18TargetTest, AirHitsHangOnlyWithATarget)
{
    for (bool withTarget : {false, true}) {
        SCOPED_TRACE(withTarget ? "target" : "none");
        InAir();
        p->mVelocity = D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f);
        Place(0.0f, 1.5f);
        if (withTarget) {
            ASSERT_EQ(TargetManager::Add(target), 1);
        }
        // The lock-on button counts as held in both passes, so the target is the only difference
        // between them.
        p->mLockOnHeld = 1;
        p->mLockTarget = p->mAttackTarget = withTarget ? target : nullptr;
        Start(216, 0, 0);
        p->DispatchAction();
        ASSERT_EQ(p->action, 216);
        // The vertical speed after the action's first frame. It is compared with the same starting
        // speed put through AirDampVelocity alone: equal values mean that the hit added nothing to
        // the ordinary fall.
        const float hanging = p->mVelocity.y;
        Start(216, 0, 0);
        p->mLockTarget = p->mAttackTarget = nullptr;
        // The speed is set again because the dispatch above has already changed it; both
        // measurements must begin at -0.5.
        p->mVelocity = D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f);
        p->AirDampVelocity(nullptr, -0.1f, 0);
        const float falling = p->mVelocity.y;
        if (withTarget) {
            EXPECT_NE(hanging, falling);
        } else {
            EXPECT_EQ(hanging, falling);
        }
        TargetManager::Remove(target);
        p->EndAction(0);
    }
}

// The first two hits of 223 hang whatever the target; its third hit, as
// 216's, hangs only with one.
TEST_F(Code18Test, WithoutATargetOnlyThe223OpenersHang)
{
    struct Case {
        int action, parameter;
        bool hangs;
    };
    const Case cases[] = {{216, 2, false}, {223, 0, true}, {223, 1, true}, {223, 2, false}};
    InAir();
    p->mVelocity = D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f);
    p->AirDampVelocity(nullptr, -0.1f, 0);
    // The plain fall is worked out once, since each case starts from the same -0.5. The exact
    // comparison below is sound because an action that merely falls does the same arithmetic.
    const float falling = p->mVelocity.y;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + "/" + std::to_string(c.parameter));
        InAir();
        p->mLockTarget = p->mAttackTarget = nullptr;
        Start(c.action, 0, c.parameter);
        // Set after Start, so nothing done at the start of the action can affect the speed being
        // measured.
        p->mVelocity = D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f);
        p->DispatchAction();
        ASSERT_EQ(p->action, c.action);
        EXPECT_EQ(p->mVelocity.y != falling, c.hangs);
        p->EndAction(0);
    }
}

// While A4 is closed the string Checks clear the transition window; the
// singles and the air triple keep it.
TEST_F(Code18Test, TheStringChecksClearTheTransitionWindowBeforeA4)
{
    struct Case {
        int action, step;
        bool air, clears;
    };
    // The ground cases first: the air ones leave the player up.
    const Case cases[] = {{215, 0, false, true}, {222, 0, false, true}, {227, 0, false, false},
                          {232, 7, false, true}, {237, 0, false, false}, {238, 0, false, false},
                          {226, 0, true, false}, {228, 0, true, false},
                          {244, 0, true, true}};
    for (const auto& [action, step, air, clears] : cases) {
        SCOPED_TRACE(action);
        if (air)
            InAir();
        // Step 7 of 232 is entered directly and needs a running motion, so a 215 hit is started
        // and dispatched once to supply it.
        if (step != 0) {
            // The release drives the motion it finds: a string hit's.
            Start(215, 0, 0);
            p->DispatchAction();
        }
        Start(action, step, 0);
        for (int f = 0; f < 4; ++f) {
            // The flag is raised again before each dispatch, so its final value shows what the
            // last Check did and not a clear left from the first frame.
            p->transitionWindowFlag = 1;
            p->DispatchAction();
        }
        ASSERT_EQ(p->action, action);
        EXPECT_EQ(p->transitionWindowFlag, clears ? 0 : 1);
        p->EndAction(0);
    }
}

// The shots bend toward the target's own position (a target without a
// lock-on bone too: lower than the bone, a positive weight) and keep the
// root-motion rule near it.
TEST_F(Code18TargetTest, TheShotsAimAtTheTargetsPositionAndSkipTheRootMotionNearIt)
{
    ASSERT_NE(p->GetBone(3), nullptr);
    for (int action : {237, 238}) {
        SCOPED_TRACE(action);
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
        // The target is half a unit ahead and 3 units down. The drop gives the aim its positive
        // weight, while the root-motion rule must still treat the target as near.
        Place(0.0f, 0.5f, -3.0f);
        ASSERT_EQ(TargetManager::Add(target), 1);
        p->mLockOnHeld = 1;
        p->mLockTarget = p->mAttackTarget = target;
        Start(action, 0, 0);
        // A value other than 0 is needed here: the zero expected below then proves that the shot
        // cleared it.
        p->attackApproach = 5.0f;
        p->DispatchAction();
        p->DispatchAction();
        ASSERT_EQ(p->action, action);
        ASSERT_EQ(p->mAttackTarget, target);
        EXPECT_GT(p->blendLayerWeight, 0.0f);
        EXPECT_EQ(p->attackApproach, 0.0f);
        TargetManager::Remove(target);
        p->EndAction(0);
    }
}

TEST_F(Code18TargetTest, CloserThanAUnitToTheTargetTheRootMotionIsSkipped)
{
    float moved[2] = {};
    for (int far = 0; far < 2; ++far) {
        SCOPED_TRACE(far != 0 ? "far" : "near");
        // Both positions are set together, so that no movement from the first pass carries over
        // into the second.
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->Angles().y = 0.0f;
        Place(0.0f, far != 0 ? 5.0f : 0.5f);
        ASSERT_EQ(TargetManager::Add(target), 1);
        p->mLockOnHeld = 1;
        p->mLockTarget = p->mAttackTarget = target;
        // The second hit of 222 is used because its motion carries root motion; with a motion that
        // stands still, `moved` would be 0 in both passes.
        Start(222, 0, 1);
        for (int f = 0; f < 6; ++f) {
            // Written before every dispatch, so the value checked afterwards belongs to the last
            // frame: 0 at half a unit from the target, still 5 at five units.
            p->attackApproach = 5.0f;
            p->DispatchAction();
        }
        ASSERT_TRUE(Playing(demodata::kCode18RootMotion));
        ASSERT_EQ(p->mAttackTarget, target);
        EXPECT_EQ(p->attackApproach, far != 0 ? 5.0f : 0.0f);
        const D3DXVECTOR4& at = p->Position();
        moved[far] = std::sqrt(at.x * at.x + at.z * at.z);
        TargetManager::Remove(target);
        p->EndAction(0);
    }
    // The near pass must not move at all, while the far pass shows that the motion would have
    // carried the player.
    EXPECT_EQ(moved[0], 0.0f);
    EXPECT_GT(moved[1], 0.0f);
}

TEST_F(Code18TargetTest, WithTheAutoInputTheChargedShotFollowsWithoutAHold)
{
    for (int accessory : {0, 12}) {
        SCOPED_TRACE("accessory " + std::to_string(accessory));
        gGameProgress.weaponSets.accessorySlots[0] = accessory;
        ASSERT_EQ(p->IsAutoInputAccessory() != 0, accessory == 12);
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        Frame();
        // Beyond the 8 units the hand rule of code 18 asks for.
        Place(0.0f, 12.0f);
        ASSERT_EQ(TargetManager::Add(target), 1);
        p->mLockOnHeld = 1;
        p->mLockTarget = p->mAttackTarget = target;
        // A range answer an earlier move asked for: the start clears it.
        p->mAutoRangeAsked = 215 + 1;
        Start(215, 0, 0);
        bool chained = false;
        for (int f = 0; f < 40 && p->action == 215; ++f) {
            // Only the action is dispatched and no button is passed, so a follow-up can come only
            // from the accessory.
            p->DispatchAction();
            // Latched inside the loop, because the loop ends as soon as 215 gives way to another
            // action.
            chained = chained || p->action == code18::Code18ChargedShot;
        }
        EXPECT_EQ(chained, accessory == 12);
        TargetManager::Remove(target);
        p->EndAction(0);
    }
    // gGameProgress is global and outlives the fixture's player, so the slot is emptied for the
    // tests that follow.
    gGameProgress.weaponSets.accessorySlots[0] = 0;
}

TEST_F(Code18Test, TheAutoInputAccessoryTakesTheFullHoldOfTheRingBurst)
{
    const int accessory = 12;
    gGameProgress.weaponSets.accessorySlots[0] = accessory;
    if (p->IsAutoInputAccessory() == 0) {
        GTEST_SKIP() << "the accessory cannot be equipped in this fixture";
    }
    Start(code18::Code18RingGround);
    for (int f = 0; f < 200 && p->action == code18::Code18RingGround; ++f)
        Frame();
    // No button at all, yet the hold runs the loop to its end: 8 rings.
    ASSERT_FALSE(gRingsSeen.empty());
    // The same 16 rings as a full hold with the button: two bursts of eight. A hold that was not
    // taken over would give bursts of four.
    EXPECT_EQ(gRingsSeen.size(), 16u);
    gGameProgress.weaponSets.accessorySlots[0] = 0;
}

} // namespace

namespace {

TEST_F(Code18Test, WithoutAHandWeaponTheMovesStillPlayTheirMotions)
{
    struct cCase {
        int action, parameter, motion;
    };
    const cCase cases[] = {{215, 0, 0x820}, {222, 1, 0x851}, {224, 0, 0x880}, {233, 0, 0x890},
                           {235, 0, 0x890}, {237, 0, 0x831}, {238, 0, 0x832}};
    // Empties the hand slot, so the actions run against a null weapon where they would otherwise
    // send their codes or fire.
    p->ReleaseWeaponObjects(0, 0);
    ASSERT_EQ(p->SlotWeapon(0), nullptr);
    for (const cCase& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action));
        gShotsMade.clear();
        p->Position() = p->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        Frame();
        Start(c.action, 0, c.parameter);
        // The foot button is held here and in the loop below, so the actions that wait on it are
        // not cut short by an early release.
        Frame(F);
        EXPECT_TRUE(Playing(c.motion)) << Where();
        // Playing on matters for the shot check: 237 fires only when its A6 opens, some frames
        // after the start, so one frame would prove nothing.
        for (int f = 0; f < 40 && p->action == c.action; ++f)
            Frame(F);
        // No weapon, no shot.
        EXPECT_TRUE(gShotsMade.empty());
        p->EndAction(0);
        Frame();
    }
}

} // namespace
