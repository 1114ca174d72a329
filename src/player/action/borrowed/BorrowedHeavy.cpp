// The heavy two-handed weapons (wp0126, wp0160, wp0163, wp0165; motions in
// "wp0162.dat"): the three-hit string whose held button lifts the weapon
// (268), and the lift, carry and throw (269), whose carry word sends every
// neutral return back to the carry until the throw clears it.

#include "player/action/borrowed/Borrowed.h"

#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/ObjMath.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/code18/Code18Set.h"
#include "player/action/wset/WsetFrame.h"

#include <cmath>

namespace borrowed {

namespace {

constexpr char kHeavyPack[] = "wp0162.dat";
constexpr int kHoldTimer = 4;      // actFloat[4] of 268
constexpr int kThrown = 0;         // actInt[0] of 269
constexpr int kCarryCue = 0;       // actFloat[0] of 269
constexpr float kCarryCueFrames = 45.0f;
constexpr int kCarryCueEntry = 3;
constexpr std::uint32_t kHeavyCues = 0x30126;
constexpr float kHeavyFace = 10.0f;
constexpr float kHeavyThrowSearch = 12.0f;
constexpr int kAimBone = 2;
constexpr float kPitchLimit = 0.7853982f;      // pi/4
// The reciprocal of kPitchLimit, so a pitch at the limit gives a layer weight of 1 and pi/8 gives
// 0.5. Change the two together.
constexpr float kWeightPerPitch = 1.2732395f;  // 4/pi
constexpr float kThrowTurnLimit = 1.0471976f;  // 60 degrees
constexpr float kAimRaise = 1.5f;
constexpr int kCarryWindow = 16;               // B16 of the first hit
constexpr int kCarryStep = 2, kCarryParameter = 3;

void HeavyPlay(pl0000& p, int motion, int seq, float blend, std::uint32_t flags = 0)
{
    p.PlayActionMotion(kHeavyPack, motion, seq, blend, 0.0f, flags);
}

// Effect n of the object's bank on the player, the object and a wp0165's
// second piece.
void HeavyEffect(pl0000& p, int number, int handle)
{
    StartEffect(p, OwnBank(p), Sub(number, handle));
    HeavyCopies(p, Sub(number, handle));
}

// 268's damping: toward the target while A4 is closed.
void HeavyDamp(pl0000& p)
{
    // The damping factor is the same in both branches; only the target passed along differs, and
    // it is dropped once the window opens.
    if (p.mAttackTarget != nullptr && !own_moves::A(p, kCommonWindow))
        p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
    else
        p.AirDampVelocity(nullptr, -0.1f, 0);
}

// A null lock target leaves the attack target as it was, so losing the lock does not clear the
// aim.
void TakeAutoTarget(pl0000& p)
{
    if (p.mLockTarget != nullptr)
        p.mAttackTarget = p.mLockTarget;
}

// The direction of the throw: toward the target's lock-on point raised by
// 1.5 from the object's root, turned from the facing by at most 60
// degrees; the facing without a target.
D3DXVECTOR4 ThrowDirection(pl0000& p, cEnemyWeapon& w)
{
    const float yaw = p.Angles().y;
    const D3DXVECTOR3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
    // The cast gives null for a missing target and also for one that is not a cGameObj; both fall
    // back to the facing, as does a retired target.
    auto* t = dynamic_cast<cGameObj*>(p.mAttackTarget);
    if (t == nullptr || t->IsRetired())
        return D3DXVECTOR4(forward.x, forward.y, forward.z, 0.0f);
    D3DXVECTOR4 at;
    t->GetTargetPos(&at);
    // The object's position is only the fallback; when bone 0 exists, the translation row of its
    // world matrix is the starting point.
    D3DXVECTOR4 from = w.Position();
    if (const cModelNode* root = w.GetBone(0))
        from = D3DXVECTOR4(root->world._41, root->world._42, root->world._43, 1.0f);
    D3DXVECTOR3 to(at.x - from.x, at.y + kAimRaise - from.y, at.z - from.z);
    const float length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    // A target point exactly at the start gives no direction, and the division below would be by
    // zero.
    if (length <= 0.0f)
        return D3DXVECTOR4(forward.x, forward.y, forward.z, 0.0f);
    to = D3DXVECTOR3(to.x / length, to.y / length, to.z / length);
    D3DXMATRIX turn;
    // The turn starts from the facing, so a target 90 degrees to the side yields a direction 60
    // degrees to that side, not one straight at it.
    MatrixTurnToward(&turn, forward, to, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f, kThrowTurnLimit);
    const D3DXVECTOR3 d = ObjMath::Turned(forward, turn);
    return D3DXVECTOR4(d.x, d.y, d.z, 0.0f);
}

} // namespace

// ---- 268

int CheckHeavyString(pl0000& p)
{
    // Being repelled comes before everything else, whatever the step or the weapon.
    if (p.repelledFlag != 0) {
        p.SetPlayerAction(pl0000::kModeNormal, own_moves::kRepelAction, 0, 0);
        return 1;
    }
    cEnemyWeapon* w = p.HeldWeapon();
    // With no weapon or a broken one, neither the next hit nor the lift can start; only the end
    // rules below apply.
    if (w != nullptr && w->IsBroken() == 0) {
        const bool chain = own_moves::A(p, kChainWindow);
        const bool press = p.handPressBuffer != 0;
        if (p.step == 1) {
            // The press is tested before the hold, because a fresh press usually leaves the button
            // held as well. Clearing the buffer makes one press worth one hit.
            if (chain && press) {
                p.handPressBuffer = 0;
                p.step = 2;
            } else if (chain && p.attackHold != 0) {
                p.SetPlayerAction(pl0000::kModeNormal, HeavyCarry, 0, 0);
                return 1;
            } else if (own_moves::B(p, kCarryWindow) && p.attackHold != 0) {
                p.SetPlayerAction(pl0000::kModeNormal, HeavyCarry, kCarryStep, kCarryParameter);
                return 1;
            }
        } else if (p.step == 3 && chain) {
            if (press) {
                p.handPressBuffer = 0;
                p.step = 4;
            } else if (p.attackHold != 0) {
                // The last argument picks the lift that follows the hit just made: 0 after the
                // first, 1 after the second, 2 after the third.
                p.SetPlayerAction(pl0000::kModeNormal, HeavyCarry, 0, 1);
                return 1;
            }
        } else if (p.step == 5 && chain && p.attackHold != 0) {
            p.SetPlayerAction(pl0000::kModeNormal, HeavyCarry, 0, 2);
            return 1;
        }
    }
    // At step 0 the first hit has not been started yet, so there is nothing to end.
    if (p.step < 1)
        return 0;
    return EndBlock(p, true);
}

void ExecHeavyString(pl0000& p)
{
    Prologue(p, false);
    // Rows are the hits in order; the columns are ground and air, indexed by air below.
    static constexpr std::int16_t kHits[3][2] = {{0x800, 0x8a0}, {0x801, 0x8a1}, {0x802, 0x8a2}};
    static constexpr std::int16_t kFollowHit[2] = {0x806, 0x8a6};
    const int air = p.IsGrounded() != 0 ? 0 : 1;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
        case 2:
        case 4: {
            // Steps 0, 2 and 4 give hits 0, 1 and 2. Parameter 1, which CheckHeavyCarry passes
            // when a press follows the throw, swaps the first hit for kFollowHit with effect 5;
            // the normal hits use effects 1 to 3.
            const int hit = p.step / 2;
            const bool follow = hit == 0 && p.parameter == 1;
            StartMotion(p, kHeavyPack, follow ? kFollowHit[air] : kHits[hit][air]);
            HeavyEffect(p, follow ? 5 : hit + 1, 0);
            // Cleared after follow has been worked out, since the parameter only describes how the
            // string was entered.
            p.parameter = 0;
            SetFloat(p, kHoldTimer, 0.0f);
            go(p.step + 1);
            return eFrame::kOn;
        }
        case 1:
        case 3:
        case 5: {
            code18::TrackHold(p, own_moves::kHandButton);
            // Set again every frame so that a change in either factor acts in mid-swing: 1.2 at
            // half time plays at 0.6.
            p.motion.SetSpeed(p.weaponSpeedFactor * p.timeScale);
            const bool end = p.UpdateActionMotion() != 0;
            HeavyDamp(p);
            return EndIf(p, end);
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    MovementTail(p);
    CountUses(p);
    BreakRule(p);
}

// ---- 269

namespace {

// The thrown weapon while it lives; a retired one is let go at once.
cEnemyWeapon* LiveThrown(pl0000& p)
{
    cObj* o = p.heavyThrown.Get();
    if (o != nullptr && o->IsRetired()) {
        p.heavyThrown.Set(nullptr);
        return nullptr;
    }
    return AsEnemyWeapon(o);
}

} // namespace

// Steps 0 to 3, the lift and the carry, can be left only by a jump or an evade. Steps 4 to 6
// accept nothing, so a throw once begun runs to its follow-through, and from step 7 the windows
// decide.
void CheckHeavyCarry(pl0000& p)
{
    if (p.step <= 3) {
        p.CheckJumpEvadeInput();
        return;
    }
    if (p.step < 7)
        return;
    if (own_moves::A(p, kCommonWindow) && p.CheckCommonTransitions(0) != 0)
        return;
    if (own_moves::A(p, kChainWindow)) {
        if (p.handPressBuffer != 0) {
            p.handPressBuffer = 0;
            // Parameter 1 makes ExecHeavyString open with its follow-up hit instead of the first
            // one.
            p.SetPlayerAction(pl0000::kModeNormal, HeavyString, 0, 1);
            return;
        }
        if (p.CheckCommonTransitions(2) != 0)
            return;
    }
    if (!own_moves::A(p, kCommonWindow))
        p.transitionWindowFlag = 0;
    // After a throw the hand is empty, so this holds without waiting for the end window: in the
    // air the player falls at once, on the ground a pushed stick ends the action.
    if (own_moves::A(p, kEndWindow) || p.HeldObject() == nullptr) {
        if (p.IsGrounded() == 0)
            p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
        else if (p.stick.mStickMag2 > own_moves::kPushed)
            p.EndAction(1);
    }
}

// Steps 0 and 1 lift, 2 and 3 carry, 4 and 5 throw, 6 and 7 follow through. The action may also be
// entered at step 2, so what the carry needs cannot rely on step 0 having run.
void ExecHeavyCarry(pl0000& p)
{
    Prologue(p, false);
    const int air = p.IsGrounded() != 0 ? 0 : 1;
    // Read once before the steps, so step 5 still has the weapon after it empties the hand.
    cEnemyWeapon* w = p.HeldWeapon();
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0: {
            static constexpr std::int16_t kLifts[3][2] = {{0x807, 0x8a7}, {0x808, 0x8a8}, {0x809, 0x8a9}};
            p.mPauseWindowAlt = 1;
            // Only three lifts exist; a parameter outside 0 to 2 falls back to the first and never
            // indexes past the table.
            const int lift = p.parameter >= 0 && p.parameter < 3 ? p.parameter : 0;
            HeavyPlay(p, kLifts[lift][air], 0, 6.0f);
            HeavyEffect(p, 4, 2);
            p.TurnForAttack(0);
            wset::DischargeAndFlash(p);
            SetInt(p, kThrown, 0);
            // Zero lets the cue sound in the first frame of the carry, where the countdown is
            // already at or below zero.
            SetFloat(p, kCarryCue, 0.0f);
            go(1);
            return eFrame::kOn;
        }
        case 1: {
            const bool end = p.UpdateActionMotion() != 0;
            // Kept above zero every frame so that the turn at the end of this function runs in
            // step 1, which is below its step limit.
            p.attackFaceTimer = kHeavyFace;
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            TakeAutoTarget(p);
            if (end)
                go(2);
            return eFrame::kOn;
        }
        case 2:
            HeavyPlay(p, air != 0 ? 0x8a3 : 0x803, 0, 10.0f);
            if (p.parameter == kCarryParameter)
                HeavyEffect(p, 4, 2);
            p.heavyCarry = 1;
            // Repeated from step 0 because the string can enter here directly.
            SetInt(p, kThrown, 0);
            go(3);
            return eFrame::kOn;
        case 3:
            p.attackFaceTimer = kHeavyFace;
            p.UpdateActionMotion();
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            TakeAutoTarget(p);
            // Counts in scaled time: at a timeScale of 0.5 the 45 units last 90 frames between
            // cues.
            SetFloat(p, kCarryCue, Float(p, kCarryCue) - p.timeScale);
            if (Float(p, kCarryCue) <= 0.0f) {
                SetFloat(p, kCarryCue, kCarryCueFrames);
                p.PlaySe(kCarryCueEntry, static_cast<int>(kHeavyCues), 1, 0);
            }
            // This reads the button's state, not its release, so a carry that begins with the
            // button already up goes on to the throw after one frame of step 3.
            if (p.IsButtonDown(own_moves::kHandButton) == 0)
                go(4);
            return eFrame::kOn;
        case 4: {
            const int seq = w != nullptr && (w->objId == kWp0160 || w->objId == kWp0165) ? 0 : 1;
            HeavyPlay(p, air != 0 ? 0x8a4 : 0x804, seq, 3.0f);
            p.blendLayerA = p.AddActionLayer(kHeavyPack, air != 0 ? 0x8aa : 0x80a);
            p.blendLayerB = p.AddActionLayer(kHeavyPack, air != 0 ? 0x8ac : 0x80c);
            p.blendLayerPlay = p.motion.PlayCount();
            p.heavyCarry = 0;
            p.blendLayerWeight = 0.0f;
            // The search runs only without a lock target. The attack target is then read back from
            // mLockTarget, and if that is still null the layers keep weight 0 and the throw
            // follows the facing.
            if (p.mLockTarget == nullptr)
                p.FindAutoTarget(p.Angles().y, kHeavyThrowSearch, nullptr, Hw::kPi);
            p.mAttackTarget = p.mLockTarget;
            // Forgets the weapon of an earlier throw, whose hit would otherwise end step 5 early.
            p.heavyThrown.Set(nullptr);
            // The weight is set once for the whole throw; step 5 does not aim again.
            if (p.mAttackTarget != nullptr)
                p.blendLayerWeight = code18::AimPitch(p, p.mAttackTarget, kAimBone, kPitchLimit) * kWeightPerPitch;
            code18::ApplyLayerWeights(p);
            go(5);
            return eFrame::kOn;
        }
        case 5: {
            const bool end = p.UpdateActionMotion() != 0;
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            // The flag can stay on for several frames; the latch allows a single release per
            // throw.
            if (own_moves::B(p, kBreakFlag) && Int(p, kThrown) == 0) {
                SetInt(p, kThrown, 1);
                if (w != nullptr && IsHeavyId(w->objId)) {
                    const D3DXVECTOR4 d = ThrowDirection(p, *w);
                    w->ThrowHeavy(d);
                    // From here HeldObject returns null, and heavyThrown is the only link left for
                    // watching the weapon's hit.
                    p.mPartner = nullptr;
                    p.heldObjectInHands = 0;
                    p.heavyThrown.Set(w);
                }
            }
            // The motion's end moves on in the throw's frame too; the thrown
            // weapon's hit goes straight to the follow-through.
            cEnemyWeapon* thrown = LiveThrown(p);
            if (end || (thrown != nullptr && thrown->ThrownHit() != 0))
                go(6);
            return eFrame::kOn;
        }
        case 6:
            // The hit has served its purpose, so the follow-through no longer watches the weapon.
            p.heavyThrown.Set(nullptr);
            HeavyPlay(p, air != 0 ? 0x8a5 : 0x805, 0, 3.0f);
            // A new motion has started, so the layers are added afresh and the play count is read
            // again; the weight chosen in step 4 carries over.
            p.blendLayerA = p.AddActionLayer(kHeavyPack, air != 0 ? 0x8ab : 0x80b);
            p.blendLayerB = p.AddActionLayer(kHeavyPack, air != 0 ? 0x8ad : 0x80d);
            p.blendLayerPlay = p.motion.PlayCount();
            code18::ApplyLayerWeights(p);
            go(7);
            return eFrame::kOn;
        case 7:
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            return own_moves::EndAtMotionEnd(p);
        default:
            return eFrame::kOn;
        }
    });
    // Stands before the early return so that the flag is also raised in the frame that leaves the
    // action.
    if (Int(p, kThrown) != 0)
        p.frame.heldObjectFree = 1;
    if (f == eFrame::kLeft)
        return;
    code18::RootMotionUnlessNear(p);
    // While carrying without lock-on held, the stick steers the body; in every other case it turns
    // to the target.
    if ((p.step == 2 || p.step == 3) && p.mLockOnHeld == 0)
        p.FaceStickDirection();
    else
        p.FaceObject(p.mAttackTarget, 0);
    if (p.attackFaceTimer > 0.0f || p.step >= 2)
        p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    // Drops whatever part of the turn was not completed, so that a leftover angle does not keep
    // turning the player later.
    p.targetAngle = p.Angles().y;
}

} // namespace borrowed

void pl0000::CheckBorrowedHeavyString() { borrowed::CheckHeavyString(*this); }
void pl0000::ExecBorrowedHeavyString() { borrowed::ExecHeavyString(*this); }
void pl0000::CheckBorrowedCarry() { borrowed::CheckHeavyCarry(*this); }
void pl0000::ExecBorrowedCarry() { borrowed::ExecHeavyCarry(*this); }
