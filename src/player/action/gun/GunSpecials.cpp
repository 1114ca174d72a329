// The hand specials of weapon codes 7 and 15: the rush punch (167), the
// back shot (168), the side fire on the ground, in the air and its foot
// twin (170, 171, 172), and the third blow of H F H (174).

#include "player/action/gun/GunSet.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjMath.h"
#include "player/CostumePartHooks.h"
#include "player/action/wset/WsetFrame.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace gun7 {

namespace {

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

constexpr float kAirRise = 0.12f;
constexpr float kQuarter = 1.5707964f;
// The rush's steepest angle, 45 degrees, up or down.
constexpr float kPitchLimit45 = 0.7853982f;
// Turns an angle into a blend weight: 45 degrees, 0.7853982, times this gives 1.
constexpr float kFourOverPi = 1.2732396f;
constexpr float kSideLimit = 0.17453292f;  // 10 degrees
constexpr float kBackPitch = -1.3962634f;  // -80 degrees
constexpr std::uint32_t kRushFlags = 0x40;

// 167's work: rush speed, target-keeping time.
constexpr int kRushSpeed = 1;
constexpr int kKeepTime = 5;
// The rush starts at this speed and drops to kRushSlow on the first hit. Step 3 doesn't raise it
// again.
constexpr float kRushFast = 0.5f;
constexpr float kRushSlow = 0.2f;
// Counted from step 0, not from the start of the rush, so it runs out 15 frames into the action at
// scale 1.
constexpr float kKeepFrames = 15.0f;
// 174's work: loop length, firing time.
constexpr int kLoopTime = 0;
constexpr int kFireTime = 2;

// Fills in a blow that stays a hand blow: the defaults already name the hand pack and bank and
// leave the foot flag off. The caller still has to clear tell if the hand objects should not be
// told.
cBlow HandBlow(int motion, int effect, int types, float blend = 6.0f)
{
    cBlow b;
    b.motion = static_cast<std::int16_t>(motion);
    b.effect = static_cast<std::int16_t>(effect);
    b.types = static_cast<std::int16_t>(types);
    b.blend = blend;
    return b;
}

// The rush direction toward the target and the aim weight; without a
// target, or with one on the player's own point, straight ahead at 0.
struct cRushAim {
    D3DXVECTOR3 dir{0.0f, 0.0f, 1.0f};
    float weight = 0.0f;
};

cRushAim AimRush(pl0000& p)
{
    cRushAim r;
    // A null target stays null through the cast and an object of another class becomes null, so
    // one test covers both cases.
    auto* t = dynamic_cast<cGameObj*>(p.mAttackTarget);
    if (t == nullptr)
        return r;
    // Starts from the object's own position, which GetTargetPos is then given to refine.
    D3DXVECTOR4 aim = t->Position();
    t->GetTargetPos(&aim);
    // One unit below the lock-on point and one back along the facing.
    const D3DXMATRIX& rot = p.RotationMatrix();
    const D3DXVECTOR3 back(-rot._31, -rot._32, -rot._33);
    const D3DXVECTOR4 point(aim.x + back.x, aim.y - 1.0f + back.y, aim.z + back.z, 1.0f);
    // The inverse rotation brings both points into the player's own axes, where y is height and z
    // is depth. The sideways part is left out on purpose of the result: the rush only pitches, and
    // turning toward the target is done by the facing code.
    const D3DXMATRIX& inverse = p.InverseRotationMatrix();
    const D3DXVECTOR3 self = ObjMath::Through(p.Position(), inverse);
    const D3DXVECTOR3 q = ObjMath::Through(point, inverse);
    const float y = q.y - self.y;
    const float z = q.z - self.z;
    const float len = std::sqrt(y * y + z * z);
    // Stops a division by zero when the two points coincide in height and depth. Written as a
    // negated test, it also catches a length that is not a number.
    if (!(len > 0.0f))
        return r;
    // The input is height over distance, not over depth, so it lies between -1 and 1 and the angle
    // within 45 degrees. A target at 30 degrees up gives 0.5, so a is about -0.464, the direction
    // about (0, 0.447, 0.894) and the weight about -0.59. Up is therefore negative. Since only the
    // length uses depth, a target behind still gives a forward direction.
    const float a = std::clamp(-std::atan2(y / len, 1.0f), -kPitchLimit45, kPitchLimit45);
    // (0, 0, 1) turned about the x axis by a.
    r.dir = D3DXVECTOR3(0.0f, -std::sin(a), std::cos(a));
    r.weight = std::clamp(a * kFourOverPi, -1.0f, 1.0f);
    return r;
}

// Stores a direction in actVec with a fourth word of 1, as SetVec does, so that step 3 can read it
// back on later frames.
void SetVecXyz(pl0000& p, const D3DXVECTOR3& v)
{
    p.actionWork.SetFloat(actVec + 0, v.x);
    p.actionWork.SetFloat(actVec + 1, v.y);
    p.actionWork.SetFloat(actVec + 2, v.z);
    p.actionWork.SetFloat(actVec + 3, 1.0f);
}

void CountMove(pl0000& p, int index)
{
    p.mLastMoveIndex = index;
    cGameProgress::CountMoveUse(index);
}

} // namespace

// The rush's aim for the tests and the benchmark.
float RushWeight(pl0000& p) { return AimRush(p).weight; }

// Runs the rush punch. Steps 0 and 1 wind up, 2 and 3 carry the player toward the target, 4 and 5
// strike, 6 and 7 are the shot loop, and 8 and 9 recover. AimRush fixes the direction and blend
// weight once, at step 2. The parameter, set in step 0, keeps the ground or air choice for the
// rest of the action.
void ExecRush(pl0000& p)
{
    Prologue(p);
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        // Read from the stored parameter and not from the ground state, so a rush that starts in
        // the air keeps its air motions even after landing. Step 0 needs its own flag, because the
        // parameter is written there after this line.
        const bool inAir = p.parameter == 1;
        switch (p.step) {
        case 0: {
            p.mPauseWindowAlt = 1;
            p.CountChallengeA();
            p.TurnForAttack(0);
            p.mAttackTarget = p.mLockTarget;  // autoTarget
            p.parameter = p.IsGrounded() != 0 ? 0 : 1;
            const bool up = p.parameter == 1;
            SetVec(p);
            Play(p, kHandPack, up ? 0x384 : 0x379, 6.0f);
            // The wind-up effect goes to handle 2, while the strike in step 4 uses the default
            // handle 0, so the two don't share one.
            EffectTriple(p, kHandBank, up ? 28 : 18, 2);
            p.ResetCombo(0);
            CountMove(p, up ? 5534 : 5508);
            HandTypes(p, 25);
            p.attackFaceTimer = 45.0f;
            SetFloat(p, kKeepTime, kKeepFrames);
            wset::DischargeAndFlash(p);
            if (up)
                p.mVelocity.y = kAirRise;
            // The hold time and the hold flag are cleared together, here and again at the strike,
            // so that a button held during the rush doesn't bring an old count into step 5.
            SetFloat(p, 4, 0.0f);
            p.attackHold = 0;
            p.ClearSlotAims();
            // Other hand codes leave the slot aims cleared, so they have nothing to aim during the
            // wind-up.
            if (IsGunCode(p.HandCode())) {
                Aim(p, 0, 0.0f);
                Aim(p, 1, 0.0f);
            }
            p.mAutoRangeAsked = 0;
            go(1);
            return eFrame::kOn;
        }
        case 1: {
            p.frame.attackMotionFrame = 1;
            const bool ended = p.UpdateActionMotion() != 0;
            DampHover(p);
            if (ended)
                p.step = 2;
            else if (A(p, 6))
                p.UpdateSlotAims(4, 0, 1.0f);
            return eFrame::kOn;
        }
        case 2: {
            SetFloat(p, kRushSpeed, kRushFast);
            // The aim is taken once. Later frames keep this pitch in the player's own axes, and
            // only the player's turning still bends the path.
            const cRushAim aim = AimRush(p);
            SetVecXyz(p, aim.dir);
            p.blendLayerWeight = aim.weight;
            Play(p, kHandPack, inAir ? 0x385 : 0x37a, 3.0f, 0, kRushFlags);
            // The two layers share one weight by its sign: layer A takes the upward part and layer
            // B the downward part. A weight of -0.59 gives A 0.59 and B 0, and a weight of 0.3
            // gives A 0 and B 0.3. Each layer pointer is tested, since it may be null.
            p.blendLayerA = p.AddActionLayer(kHandPack, inAir ? 0x386 : 0x383);
            p.blendLayerB = p.AddActionLayer(kHandPack, inAir ? 0x387 : 0x37a);
            p.blendLayerPlay = p.motion.PlayCount();
            if (p.blendLayerA != nullptr)
                p.blendLayerA->weight = aim.weight > 0.0f ? 0.0f : -aim.weight;
            if (p.blendLayerB != nullptr)
                p.blendLayerB->weight = aim.weight > 0.0f ? aim.weight : 0.0f;
            HandTypes(p, 26);
            go(3);
            return eFrame::kOn;
        }
        case 3: {
            // The rush carries the player itself, held as in a link.
            p.frame.moveFrameWord = 0;
            p.pairedHold.linkedFrame = 1;
            // The speed word is lowered before the vector is rebuilt, so a hit slows the player in
            // the same frame.
            if (p.AnyAttackHit() != 0)
                SetFloat(p, kRushSpeed, kRushSlow);
            D3DXVECTOR3 v(p.actionWork.Float(actVec), p.actionWork.Float(actVec + 1),
                          p.actionWork.Float(actVec + 2));
            const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            const float speed = Float(p, kRushSpeed);
            // actVec comes back with the length of the last speed, so it is normalised before
            // scaling. After a hit, a vector of length 0.5 becomes one of 0.2 in the same
            // direction. A vector of zero length falls back to straight ahead.
            v = len > 0.0f ? D3DXVECTOR3(v.x / len * speed, v.y / len * speed, v.z / len * speed)
                           : D3DXVECTOR3(0.0f, 0.0f, speed);
            SetVecXyz(p, v);
            const D3DXMATRIX& rot = p.RotationMatrix();
            D3DXVECTOR4& at = p.Position();
            // The vector is in the player's axes, so the rotation matrix takes it to the world
            // first. The position is written directly here, which is why the tail must not lunge
            // with the same vector.
            at.x += v.x * rot._11 + v.y * rot._21 + v.z * rot._31;
            at.y += v.x * rot._12 + v.y * rot._22 + v.z * rot._32;
            at.z += v.x * rot._13 + v.y * rot._23 + v.z * rot._33;
            if (p.UpdateActionMotion() != 0)
                p.step = 4;
            return eFrame::kOn;
        }
        case 4:
            Play(p, kHandPack, inAir ? 0x388 : 0x37b, 3.0f);
            EffectTriple(p, kHandBank, inAir ? 29 : 19);
            HandTypes(p, 27);
            // Removes the rush direction from actVec before the strike.
            SetVec(p);
            SetFloat(p, 4, 0.0f);
            p.attackHold = 0;
            if (p.PropConditionMet())
                p.SpawnSpecialProp(21);
            p.mAutoRangeAsked = 0;
            go(5);
            return eFrame::kOn;
        case 5: {
            DampGround(p);
            const bool ended = p.UpdateActionMotion() != 0;
            DetectHold(p, own_moves::kHandButton);
            // The first frame of window 4 or 6, or the motion's end, decides at once between loop
            // and recovery. This differs from the back shot, which keeps asking until its motion
            // ends.
            if (ended || A(p, 4) || A(p, 6))
                go(LoopDue(p, own_moves::kHandButton) ? 6 : 8);
            return eFrame::kOn;
        }
        case 6:
            NoteLoop(p);
            Play(p, kHandPack, 0x378, kLoopBlend);
            HandTypes(p, 28);
            if (IsGunCode(p.HandCode())) {
                // Stale aims go first, then the hands start 5 frames apart, at 1 and 6.
                p.ClearSlotAims();
                Aim(p, 0, 1.0f);
                Aim(p, 1, 6.0f);
            }
            p.attackHold = 1;
            p.FindTargetBehind();
            go(7);
            return eFrame::kOn;
        case 7:
            // Tested before the targets and the shot, so the frame that ends the loop doesn't
            // fire.
            if (p.UpdateActionMotion() != 0) {
                go(8);
                return eFrame::kOn;
            }
            Targets(p, 0x3);
            Fire(p, 0);
            DampGround(p);
            return eFrame::kOn;
        case 8:
            Play(p, kHandPack, inAir ? 0x389 : 0x37c, kRecoveryBlend);
            go(9);
            return eFrame::kOn;
        case 9:
            // The last argument turns off the recoveryFrame mark that the other recoveries in
            // these moves set.
            return RecoveryEnd(p, false, false);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    if (Float(p, kKeepTime) > 0.0f)
        CountDown(p, kKeepTime);
    else
        p.AngleToLockTarget(kSideLimit);
    // Facing lasts through the wind-up and the rush even if the 45-frame face timer has run out.
    // After that only the timer keeps it going.
    if (p.attackFaceTimer > 0.0f || p.step <= 3)
        own_moves::FaceAttackTarget(p);
    // Facing was handled above, and actVec holds a direction that step 3 applies itself, so the
    // tail must neither lunge with it nor let it decay.
    cTail t;
    t.face = false;
    t.lungeVec = false;
    t.decay = false;
    Tail(p, t);
    if (p.step == 1)
        BlendFrames(p, 0, 6.0f);
}

// Runs the back shot: steps 0 and 1 play the blow, 2 and 3 the shot loop, and 4 and 5 the
// recovery. The blow goes to the loop as soon as the hold test allows it in its window, or to the
// recovery at the end of its motion.
void ExecBackShot(pl0000& p)
{
    Prologue(p);
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        // Taken afresh on each run of the steps, unlike the rush, so a player who lands during the
        // blow gets the ground motion for the loop or recovery that starts next.
        const bool ground = p.IsGrounded() != 0;
        switch (p.step) {
        case 0: {
            cBlow b = HandBlow(ground ? 0x37d : 0x3c3, ground ? 39 : 49, kNone);
            b.tell = false;
            AttackStart(p, b);
            // With an air jump used, the old vertical speed is dropped so that the move starts
            // from a known value: 0 on the ground, or a rise of 0.12 in the air. Without one, the
            // speed is left as it was.
            if (p.airJumpCount != 0) {
                p.mVelocity.y = 0.0f;
                if (!ground)
                    p.mVelocity.y = kAirRise;
            }
            go(1);
            return eFrame::kOn;
        }
        case 1: {
            const bool ended = p.UpdateActionMotion() != 0;
            DampGround(p);
            DetectHold(p, own_moves::kHandButton);
            if (ended || A(p, 4) || A(p, 6)) {
                if (LoopDue(p, own_moves::kHandButton)) {
                    go(2);
                    return eFrame::kOn;
                }
                // The loop was refused and the motion is over, so the recovery starts. Before the
                // end, the same refusal just waits for the next frame.
                if (ended) {
                    go(4);
                    return eFrame::kOn;
                }
            }
            if (p.attackHold != 0) {
                p.UpdateSlotAims(4, 0, 1.0f);
                p.HoldGunTimer();
            }
            return eFrame::kOn;
        }
        case 2:
            NoteLoop(p);
            Play(p, kHandPack, ground ? 0x37f : 0x3c4, kLoopBlend);
            HandTypes(p, 29);
            if (IsGunCode(p.HandCode())) {
                // Only the first hand gets an aim, after 4 frames and pitched by -80 degrees.
                // Other hand codes play the loop motion without starting one.
                p.ClearSlotAims();
                Aim(p, 0, 4.0f, 0.0f, kBackPitch);
            }
            p.attackHold = 1;
            go(3);
            return eFrame::kOn;
        case 3:
            p.frame.recoveryFrame = 1;
            if (p.UpdateActionMotion() != 0) {
                go(4);
                return eFrame::kOn;
            }
            Targets(p, 0x3);
            Fire(p, 0);
            DampGround(p);
            return eFrame::kOn;
        case 4:
            Play(p, kHandPack, ground ? 0x37e : 0x3c5, kRecoveryBlend);
            go(5);
            return eFrame::kOn;
        case 5:
            return RecoveryEnd(p);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    if (A(p, 19))
        p.frame.markedWindowFrame = 1;
    // Starting from step 0 makes the tail face the target throughout the move. Lunge and decay are
    // off, so actVec takes no part in moving the player.
    cTail t;
    t.faceFromStep = 0;
    t.lungeVec = false;
    t.decay = false;
    Tail(p, t);
    PropWindow(p, 25, 52);
}

// Runs the side fire for three actions that differ in limb and damping: hands on the ground, hands
// in the air, and feet. Step 1 plays the blow, 2 and 3 the loop with one slot to each side, and 4
// and 5 the recovery. The flags computed at the top pick the button, slots, packs and motions.
void ExecSideFire(pl0000& p)
{
    Prologue(p);
    const bool kick = p.action == GunSideFireKick;
    const bool hover = p.action == AirGunSideFire;
    const int button = kick ? own_moves::kFootButton : own_moves::kHandButton;
    // The first slot of the pair in use, 0 for the hands or 2 for the feet. The second is always
    // this plus one, here and in the target masks.
    const int first = kick ? 2 : 0;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0: {
            if (p.action == GunSideFire) {
                p.ResetCombo(0);
                CountMove(p, 5514);
            }
            const bool ground = p.IsGrounded() != 0;
            cBlow b;
            if (kick) {
                b.pack = kFootPack;
                b.motion = 0x3c0;
                b.bank = kFootBank;
                b.effect = 27;
                b.types = 43;
                // The foot flag selects foot types and skips the hand call, while countA has the
                // blow counted as a hand one all the same.
                b.foot = true;
                b.countA = true;
            } else {
                b = HandBlow(hover ? 0x38d : 0x38a, ground ? 38 : 48, 41);
                b.tell = false;
            }
            AttackStart(p, b);
            // Done after AttackStart. For 170 this is the second move recorded in the step, so
            // mLastMoveIndex ends at 5512 and not at 5514.
            p.ResetCombo(0);
            CountMove(p, kick ? 5513 : hover ? 5538 : 5512);
            go(1);
            return eFrame::kOn;
        }
        case 1: {
            const bool ended = p.UpdateActionMotion() != 0;
            Damp(p, hover);
            DetectHold(p, button);
            if (ended || A(p, 4) || A(p, 6))
                go(LoopDue(p, button) ? 2 : 4);
            else
                SetInt(p, 1, 0);
            return eFrame::kOn;
        }
        case 2:
            NoteLoop(p);
            Play(p, kick ? kFootPack : kHandPack, kick ? 0x3c1 : hover ? 0x38e : 0x38b, kLoopBlend, kNoSeq);
            if (kick)
                FootTypes(p, 44);
            else
                HandTypes(p, 42);
            if (IsGunCode(kick ? p.FootCode() : p.HandCode())) {
                p.ClearSlotAims();
                // The slots open to opposite sides, a quarter turn each. The set's limit of 70
                // degrees therefore applies around the side direction, not around the front.
                Aim(p, first, 4.0f, -kQuarter);
                Aim(p, first + 1, 4.0f, kQuarter);
            }
            p.attackHold = 1;
            p.FindTargetBehind();
            go(3);
            return eFrame::kOn;
        case 3:
            p.frame.recoveryFrame = 1;
            // The second slot follows the attack target and the first the rear one. For the feet
            // that makes the masks 0x8 and 0x4, for the hands 0x2 and 0x1.
            Targets(p, 1u << (first + 1), 1u << first);
            // Only keeps the hold state up to date. Its answer is not used, because this loop ends
            // with its motion and not on a release.
            DetectLoopHold(p, button);
            if (p.UpdateActionMotion() != 0) {
                go(4);
                return eFrame::kOn;
            }
            Fire(p, 0);
            Damp(p, hover);
            return eFrame::kOn;
        case 4:
            Play(p, kick ? kFootPack : kHandPack, kick ? 0x3c2 : hover ? 0x38f : 0x38c, kRecoveryBlend);
            if (kick)
                FootTypes(p, 45);
            go(5);
            return eFrame::kOn;
        case 5:
            return RecoveryEnd(p);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    // Side-on to the target: its angle turned a quarter away.
    if (A(p, 3) && p.mAttackTarget != nullptr) {
        p.FaceObject(p.mAttackTarget, 0);
        // FaceObject has to come first, as the quarter turn is taken off the target angle it
        // leaves. The subtraction can pass the end of the angle range, so the result is wrapped
        // before the player turns to it.
        p.targetAngle = WrapAngle(p.targetAngle - kQuarter);
        p.TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    // The tail's facing would turn the player back to the front and undo the side-on stance, so it
    // is off. Lunge and decay keep their defaults.
    cTail t;
    t.face = false;
    Tail(p, t);
}

// Runs the punch that closes the hand and kick string, with the same steps as the kick loop: blow,
// timed shot loop, recovery. The loop motion's end is ignored and two timers decide how long it
// lasts and how long it fires.
void ExecHandKickPunch(pl0000& p)
{
    Prologue(p);
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0: {
            // Effect and types stay at kNone, so AttackStart brings neither. The effect is played
            // separately below, in the player-then-pair form.
            cBlow b;
            b.pack = kOwnPack;
            b.motion = 0x10d;
            b.seq = 1;
            AttackStart(p, b);
            EffectPlayerThenPair(p, kHandBank, 51);
            // Only the offset needs the companion part. The effect and the near-target note that
            // follow happen without one too.
            if (p.mCompanionPart != nullptr)
                SetFollowOffset(p.mCompanionPart, 60.0f, 0);
            EspManager::CallEffectOnHandle(&p.espHandle[0], kOwnBank, 180, &p.timeScaleHandle, &p, -1, nullptr, 0);
            p.NoteNearTarget();
            go(1);
            return eFrame::kOn;
        }
        case 1: {
            p.frame.companionJoin = 1;  // companionAttackRequest
            const bool ended = p.UpdateActionMotion() != 0;
            DampGround(p);
            DetectHold(p, own_moves::kHandButton);
            // Decided on the first frame of a window or at the motion's end. A hold that becomes
            // due later in the blow no longer leads to the loop.
            if (ended || A(p, 4) || A(p, 6))
                go(LoopDue(p, own_moves::kHandButton) ? 2 : 4);
            else if (p.attackHold != 0)
                p.UpdateSlotAims(4, 0, 1.0f);
            return eFrame::kOn;
        }
        case 2:
            NoteLoop(p);
            Play(p, kHandPack, 0x3b3, kLoopBlend, kNoSeq);
            HandTypes(p, 49);
            // Both timers start at 60. The loop time can be cut or held by the gun timer in step
            // 3, while the fire time simply runs down.
            SetFloat(p, kLoopTime, kHoldWindow);
            SetFloat(p, kFireTime, kHoldWindow);
            if (IsGunCode(p.HandCode())) {
                p.ClearSlotAims();
                Aim(p, 0, 4.0f);
                Aim(p, 1, 8.0f);
            }
            p.attackHold = 1;
            p.mPauseWindowAlt = 0;
            p.FindTargetBehind();
            go(3);
            return eFrame::kOn;
        case 3:
            p.frame.recoveryFrame = 1;
            p.UpdateActionMotion();
            // A release clears only the hold flag. The loop time keeps running, so unlike the kick
            // loop this one isn't cut short by letting go.
            if (p.IsButtonDownUnlessPressed(own_moves::kHandButton, own_moves::kFootButton) == 0)
                p.attackHold = 0;
            // While the gun timer runs, the remaining loop time is replaced by 1 on each frame. If
            // 56 frames are left when a shot starts that timer, the loop no longer waits for them
            // and ends just after the timer does.
            if (p.mGunHoldTimer > 0.0f)
                SetFloat(p, kLoopTime, 1.0f);
            if (Float(p, kLoopTime) > 0.0f)
                SetFloat(p, kLoopTime, Float(p, kLoopTime) - p.timeScale);
            else
                p.step = 4;
            Targets(p, 0x3);
            // After 60 frames at scale 1, shots through Fire stop and the slot aims are updated
            // with type 2 instead. Without Fire its shots no longer renew the gun timer, so the
            // loop can run out.
            if (Float(p, kFireTime) > 0.0f) {
                SetFloat(p, kFireTime, Float(p, kFireTime) - p.timeScale);
                Fire(p, 0);
            } else {
                p.UpdateSlotAims(2, 0, 1.0f);
            }
            if (p.IsSlotAimPending() != 0)
                p.frame.frameAimPending = 1;  // slotShotPendingFrame
            DampGround(p);
            return eFrame::kOn;
        case 4:
            Play(p, kHandPack, 0x3b4, kRecoveryBlend);
            p.motion.seq.SetFlagB(26);
            p.motion.seq.SetFlagB(17);
            go(5);
            return eFrame::kOn;
        case 5:
            return RecoveryEnd(p);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    // Set after the steps so that their SetVec can't clear it, and before Tail, which uses it. The
    // push is 0.15, well below the 0.5 of the kicks.
    if (B(p, 0))
        p.actionWork.SetFloat(actVec + 2, 0.15f);
    Tail(p, cTail{});
    if (A(p, 25))
        p.TrySpecialPropAttack(1);
}

} // namespace gun7
