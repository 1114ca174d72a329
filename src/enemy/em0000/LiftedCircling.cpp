// The em0000 off the ground: the circling round its target (45) and what
// it does from there, the lunge (46), putting wp0106's part away (47), the
// aimed shot (48), the drawn strike (49), the lift-off or leave (50) and
// the dodge (51). Every one of them holds the lifted flag each frame.

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "weapon/EnemyWeaponCalls.h"

#include <cmath>

namespace {

constexpr float kLiftHalfPi = 1.5707964f;
constexpr int kNoStunWord = 10;
constexpr std::uint32_t kNoStunBit = 0x4000000;
constexpr int kStunAction = eActAirborne, kRepelledAction = eActAirHit;

constexpr int kCircleMotion = 0x007, kLungeMotion = 0x05f, kLungeMotionWp010d = 0x06d;
constexpr int kStowMotion = 0x078, kDrawStrikeMotion = 0x05d, kLiftMotion = 0x079, kDodgeMotion = 0x07a;

// 45.
constexpr float kLiftOffCooldown = 1800.0f;
// Squared, as the other Sq values: 50 units.
constexpr float kWaitReachSq = 2500.0f;
constexpr float kCrowdNearSq = 36.0f;
// The count must exceed this, so it takes three flagged enemies to send one down.
constexpr int kMostLifted = 2;
constexpr float kCrowdRetry = 30.0f;
constexpr float kHeightBand = 3.0f, kClimb = 0.05f;
constexpr float kGroundProbe = 1.5f;
constexpr float kFarSq = 100.0f, kApproach = 0.2f;
constexpr float kInViewFrames = 45.0f;
constexpr float kCircleCueFirst = 10.0f, kCircleCueEvery = 300.0f;
constexpr int kCircleCue = 133;
// 46.
constexpr float kLungeReachSq = 6.25f, kLungeDrive = 15.0f, kLungeWindUp = 30.0f, kLungeHold = 90.0f;
// The second value is the square of the third, so the speed limit can be tested without a root;
// change both together.
constexpr float kLungeGain = 0.1f, kLungeSpeedSq = 0.010000001f, kLungeSpeed = 0.1f;
constexpr float kArmourFrames = 100.0f, kDrawStrikeArmour = 120.0f;
constexpr float kMarkerFrames = 120.0f;
constexpr int kLungeEffect = 76, kLungeEffectHard = 135, kLungeEffect010d = 85, kLungeEffect010dHard = 146;
constexpr int kWeaponSub = 4;
constexpr int kSubLunge = 2;
// 47-49.
constexpr int kTurnFlag = 3, kFireFlag = 6;
constexpr int kStowState = 4, kStrikeState = 5;
constexpr int kShotEffect = 54, kShotEffectHard = 143, kStrikeEffect = 65, kStrikeEffectHard = 144;
// 50, 51.
constexpr float kLeaveRise = 0.1f, kLeaveFrames = 120.0f;
constexpr int kLiftArmourState = 7, kDodgeArmourState = 8;
constexpr int kLiftCue = 4;
constexpr float kHoldHits = 2.0f, kDodgeHold = 15.0f;

// Called at the top of each body, before any early return, so a frame that ends the action has set
// the flag too. Relaxed order is enough for the flag's own value; it does not order other memory.
void Lifted(em0000& e)
{
    e.weaponStance.store(1, std::memory_order_relaxed);
    e.move.carryPosition = 0;
}

// workVec is a world-space velocity per frame, scaled here by the time scale. Its w takes no part
// in the move.
void MoveByActionVelocity(em0000& e)
{
    e.Position().x += e.workVec.x * e.timeScale;
    e.Position().y += e.workVec.y * e.timeScale;
    e.Position().z += e.workVec.z * e.timeScale;
}

D3DXVECTOR4 Normalised(const D3DXVECTOR4& d)
{
    // A zero offset, with the target exactly at the enemy's position, returns zero instead of
    // dividing by zero. The length leaves out w.
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return length > 0.0f ? d * (1.0f / length) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

// The effect of the enemy through the second handle, and sub-variant 4
// of it on each of the hand weapons.
void LungeEffects(em0000& e, int effect)
{
    EspManager::CallEffectOnHandleSub(&e.effHandleB, em0000::kFamilyOwner, effect, 0, &e.timeScaleHandle, &e, -1, &e,
                                      0);
    // Weapons that are not held are skipped; the others share the enemy's effHandleB.
    for (cObjRef* slot : {&e.childWp0101, &e.childWp0105, &e.childWp0109, &e.childWp0128})
        if (cGameObj* w = em0000::Child(*slot))
            EspManager::CallEffectOnHandleSub(&e.effHandleB, em0000::kFamilyOwner, effect, kWeaponSub,
                                              &e.timeScaleHandle, w, -1, &e, 0);
}

} // namespace

int em0000::StunSwitch()
{
    // The game flag turns the stun off for the lifted enemy even while stunTimer runs. A return of
    // 1 means the action has changed and the caller has to stop.
    if (stunTimer <= 0.0f || GameFlags::Test(kNoStunWord, kNoStunBit))
        return 0;
    SetAction(kModeNormal, kStunAction, 0, 0);
    return 1;
}

D3DXVECTOR4 em0000::TargetOffsetLocal() const
{
    // No target gives the zero vector, the same answer as a target at the very same spot, so
    // ActCircle and ActLunge test Target() before they use it.
    cGameObj* t = Target();
    if (t == nullptr)
        return D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    auto& self = const_cast<em0000&>(*this);
    const D3DXVECTOR4 d = t->Position() - self.Position();
    D3DXVECTOR3 local;
    const D3DXVECTOR3 v(d.x, d.y, d.z);
    // The inverse rotation brings the world offset into the enemy's own axes, so y is its own up
    // even when it is tilted. The normal transform ignores translation, as a direction needs.
    D3DXVec3TransformNormal(&local, &v, &self.InverseRotationMatrix());
    return D3DXVECTOR4(local.x, local.y, local.z, 0.0f);
}

// ---- checks

void em0000::CheckCircle()
{
    weaponStance.store(1, std::memory_order_relaxed);
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    // Parameter 1 is a waiting state. A hit, or the player's centre coming within 50 units, clears
    // it, and the normal checks start on the next frame. An offset of (30, 0, 40) is exactly 2500
    // and does not clear it yet.
    if (parameter == 1) {
        if (hitThisFrame != 0)
            parameter = 0;
        const D3DXVECTOR4 d = player->centre - Position();
        if (d.x * d.x + d.y * d.y + d.z * d.z < kWaitReachSq)
            parameter = 0;
        return;
    }
    if (StunSwitch() != 0)
        return;
    if (CheckHoldFlag() != 0 || CheckGiveUp() != 0)
        return;
    if (cGameObj* t = Target(); t != nullptr && t->hp <= 0)
        return;
    if (DecideNextAction() != 0)
        return;
    // A way down for an enemy without wp0106 that found no attack within 6 units. With three or
    // more flagged it falls; otherwise workFloat0 holds the next count off for 30 frames, and
    // ActCircle runs that timer down.
    if (childWp0106.Get() == nullptr && armourImmune == 0 && entry25Word == 0 && workFloat0 <= 0.0f &&
        targetDistSqXZ < kCrowdNearSq) {
        if (TargetManager::CountEm0000Flagged() > kMostLifted)
            SetAction(kModeNormal, eActFall, 0, 0);
        else
            workFloat0 = kCrowdRetry;
    }
}

void em0000::CheckLunge()
{
    weaponStance.store(1, std::memory_order_relaxed);
    // The lunge shares the parry and stun rules of the drawn strike; only the flag above is its
    // own.
    CheckDrawStrike();
}

void em0000::CheckDrawStrike()
{
    // The parry is tested before the stun, so it decides when both happen in one frame.
    if (parried != 0) {
        SetAction(kModeNormal, kRepelledAction, 0, 0);
        return;
    }
    StunSwitch();
}

void em0000::CheckLiftedStun()
{
    weaponStance.store(1, std::memory_order_relaxed);
    StunSwitch();
}

void em0000::CheckAimedShotLifted()
{
    // The lifted flag is not set here; ActAimedShot sets it through Lifted.
    StunSwitch();
}

// ---- 45: circling

// em0000::ActCircle. In: the target and the player, the engage range, the
// hold timer, the player's keep-away word. State: the action velocity
// (workVec), the crowd retry (workFloat0), the cue timer (workFloat1).
// Out: the enemy steered round its target at up to 0.1 a frame and, at
// the end of each loop of 007, the next attack chosen.
void em0000::ActCircle()
{
    // Refilled on each frame of circling, so the full 1800 is still there when the circling ends.
    chargeTimer = kLiftOffCooldown;
    Lifted(*this);
    if (step == 0) {
        PlayMotion(kCircleMotion, 20.0f, 0);
        // Starts from rest. The w of 1 is not a speed.
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workFloat0 = 0.0f;
        workFloat1 = kCircleCueFirst;
        step = 1;
    }
    if (step == 1) {
        cGameObj* t = Target();
        if (t != nullptr && parameter == 0) {
            const D3DXVECTOR4 d = TargetOffsetLocal();
            const float r2 = d.x * d.x + d.y * d.y + d.z * d.z;
            D3DXVECTOR4 desired(0.0f, 0.0f, 0.0f, 1.0f);
            // Heights within 3 units either way are left alone: a target 4 above adds 0.05 of
            // climb, one 2 below changes nothing.
            if (d.y > kHeightBand)
                desired.y += kClimb;
            else if (d.y < -kHeightBand)
                desired.y -= kClimb;
            // A holder of both weapons also looks 1.5 units below its root, along its own down
            // axis, and climbs when something is there.
            if (childWp0106.Get() != nullptr && childWp0103.Get() != nullptr) {
                const D3DXMATRIX& root = Root().world;
                const D3DXVECTOR3 below(0.0f, -kGroundProbe, 0.0f);
                D3DXVECTOR3 end;
                D3DXVec3TransformCoord(&end, &below, &root);
                if (ColQueryThreadTestSegment(D3DXVECTOR4(root._41, root._42, root._43, 1.0f),
                                              D3DXVECTOR4(end.x, end.y, end.z, 1.0f), 0, 0, nullptr) != 0)
                    desired.y += kClimb;
            }
            // Must come before the two distance tests, since both read the hold timer.
            if (armourImmune != 0)
                circleHoldTimer = 0.0f;
            const D3DXVECTOR4 n = Normalised(d);
            // The pulls add up. At 12 units with no hold the enemy is drawn in by 0.2, and a
            // player keeping away takes 0.2 off again, leaving it level. Inside the kept distance,
            // or during the hold a lunge leaves behind, it is pushed out by 0.2, or 0.4 with a
            // player keeping away.
            if (circleHoldTimer <= 0.0f && r2 > kFarSq)
                desired = desired + n * kApproach;
            if (r2 < keepDistSq || circleHoldTimer > 0.0f)
                desired = desired + n * -kApproach;
            if (em0000Player::IsKeepingAway() != 0)
                desired = desired + n * -kApproach;
            desired = desired * timeScale;
            SteerActionVelocity(desired);
        } else {
            // While waiting, or with no target, the enemy drifts on at the velocity it has,
            // without steering.
            MoveByActionVelocity(*this);
        }
        const bool ended = motion.Update() != 0;
        // Tried only on the frame the loop ends, for a holder of wp0106, and half of the rolls
        // pass. If drawnWord is set the charged fire follows. If not, the target must have been in
        // view for 45 frames, and a second roll splits evenly, so each shot follows about a
        // quarter of the loops.
        if (strikesHeld == 0 && ended && parameter != 1 && childWp0106.Get() != nullptr &&
            gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) {
            if (drawnWord != 0)
                SetAction(kModeNormal, eActChargedFire, 0, 0);
            else if (inViewTime >= kInViewFrames)
                SetAction(kModeNormal, gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? eActSpreadShot : eActChargedShot, 0, 0);
        }
        // Root motion is left out on just one frame, where the loop ends in the waiting state.
        if (!(ended && parameter == 1))
            motion.ApplyRootMotion(1.0f, 1.0f);
    }
    TurnToTarget(0.05f, kLiftHalfPi);
    if (parameter == 0)
        AlignUpToTarget();
    if (workFloat0 > 0.0f)
        workFloat0 -= timeScale;
    // At a time scale of 1 the first cue comes on the 10th frame, the later ones 300 frames apart.
    workFloat1 -= timeScale;
    if (workFloat1 <= 0.0f) {
        workFloat1 = kCircleCueEvery;
        PlaySe(kCircleCue, static_cast<int>(kFamilyOwner), 1, 0);
    }
}

// ---- 46: lunge

void em0000::ActLunge()
{
    Lifted(*this);
    lungeFlag = 1;
    if (step == 0) {
        const bool hard = HardSequence() != 0;
        // With wp010d the lunge has its own motion and effects: one on the enemy through
        // effHandleB, one on the weapon through effHandleA. The other weapons go through
        // LungeEffects.
        if (cGameObj* flail = Child(childWp010d)) {
            PlayMotion(kLungeMotionWp010d, 20.0f, 0, hard ? 1 : 0);
            const int effect = hard ? kLungeEffect010dHard : kLungeEffect010d;
            EspManager::CallEffectOnHandleSub(&effHandleB, kFamilyOwner, effect, 0, &timeScaleHandle, this, -1, this,
                                              0);
            EspManager::CallEffectOnHandleSub(&effHandleA, kFamilyOwner, effect, kWeaponSub, &timeScaleHandle, flail,
                                              -1, this, 0);
        } else {
            PlayMotion(kLungeMotion, 20.0f, 0, hard ? 1 : 0);
            LungeEffects(*this, hard ? kLungeEffectHard : kLungeEffect);
        }
        wp0101::SetState(Child(childWp0101), kSubLunge);
        // The armour is given only when the partner check allows it, as in the aimed shot and the
        // drawn strike.
        if (IsClearOfPartner() != 0)
            armourTimer = kArmourFrames;
        // Three timers: 30 frames of wind-up, then 15 of drive, while the 90 of circleHoldTimer is
        // read by ActCircle, which keeps the enemy away from the target until it has run out.
        workFloat0 = kLungeDrive;
        workFloat1 = kLungeWindUp;
        circleHoldTimer = kLungeHold;
        StartPositionEvent(kMarkerFrames, D3DXVECTOR4(0.0f, 3.0f, 0.0f, 1.0f));
        step = 1;
    }
    if (step == 1) {
        if (motion.Update() != 0) {
            SetAction(kModeNormal, eActReadyStance, 0, 0);
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    // The wind-up first, then the drive.
    if (Target() != nullptr && workFloat1 > 0.0f) {
        // The drive timer does not run during the wind-up, so it is still full when the drive
        // starts. Any speed brought in is damped meanwhile.
        workFloat1 -= timeScale;
        DampActionVelocity();
    } else if (Target() != nullptr) {
        const D3DXVECTOR4 d = TargetOffsetLocal();
        const float l2 = d.x * d.x + d.y * d.y + d.z * d.z;
        workFloat0 -= timeScale;
        // Speed is added only while the target is more than 2.5 units away and the drive lasts;
        // after that the enemy slows down instead of pushing into the target.
        if (l2 > kLungeReachSq && workFloat0 > 0.0f) {
            // The direction is worked out in the enemy's axes and turned back into the world by
            // the rotation. A gain of 0.1 times 0.01 adds at most 0.001 to the speed in a frame.
            const D3DXVECTOR4 desired = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f) + Normalised(d) * kLungeGain;
            const D3DXVECTOR3 local(desired.x, desired.y, desired.z);
            D3DXVECTOR3 w;
            D3DXVec3TransformCoord(&w, &local, &RotationMatrix());
            workVec = workVec + D3DXVECTOR4(w.x, w.y, w.z, desired.w) * 0.01f;
        } else {
            DampActionVelocity();
        }
        const float speedSq = workVec.x * workVec.x + workVec.y * workVec.y + workVec.z * workVec.z;
        // Scales the whole vector, so the direction stays: a speed of 0.2 is multiplied by 0.5. A
        // zero speed does not reach the division.
        if (speedSq > kLungeSpeedSq)
            workVec = workVec * (kLungeSpeed / std::sqrt(speedSq));
    }
    MoveByActionVelocity(*this);
    // workFloat0 is still full in the wind-up, so the enemy turns to its target through wind-up
    // and drive and keeps its heading after that.
    if (workFloat0 > 0.0f)
        TurnToTarget(0.05f, kLiftHalfPi);
}

// ---- 47: the drawn part put away

void em0000::ActStow()
{
    Lifted(*this);
    if (step == 0) {
        PlayMotion(kStowMotion, 20.0f, 0, 0);
        wp0106::SetState(Child(childWp0106), kStowState);
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
    }
    // The flag is read before Update, so it belongs to the frame reached in the last call. The
    // weapon is checked again here because it may have gone since the motion started.
    if (motion.seq.TestFlagA(kFireFlag) != 0 && childWp0106.Get() != nullptr)
        ReturnSecondPart();
    if (motion.Update() != 0) {
        SetAction(kModeNormal, eActReadyStance, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 48: aimed shot

void em0000::ActAimedShot()
{
    attackingFlag = 1;
    Lifted(*this);
    if (step == 0) {
        const bool hard = HardSequence() != 0;
        StartAimMotion(5.0f, hard ? 1 : 0);
        pendingAngles = Angles();
        if (cGameObj* weapon = Child(childWp0106))
            EspManager::CallEffectOnHandle(&effHandleB, kFamilyOwner, hard ? kShotEffectHard : kShotEffect,
                                           &timeScaleHandle, weapon, -1, this, 0);
        if (IsClearOfPartner() != 0)
            armourTimer = kArmourFrames;
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
    }
    UpdateAimLayers(Target());
    // The motion's own flag opens the stretches in which the enemy may turn; outside them the
    // heading is left to the root motion.
    if (motion.seq.TestFlagA(kTurnFlag) != 0)
        TurnToTarget(0.05f, kLiftHalfPi);
    // workInt0 stands for a shot still to be fired. It is cleared before firing, so a flag that
    // stays up for several frames gives one shot.
    if (motion.seq.TestFlagA(kFireFlag) != 0 && workInt0 != 0) {
        workInt0 = 0;
        ShootSpread();
    }
    // Tested after the shot, so attackTurnFlag is no longer set from the frame of firing on.
    if (workInt0 != 0)
        attackTurnFlag = 1;
    if (motion.Update() != 0) {
        SetAction(kModeNormal, eActReadyStance, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 49: drawn strike

void em0000::ActDrawStrike()
{
    attackingFlag = 1;
    Lifted(*this);
    if (step == 0) {
        const bool hard = HardSequence() != 0;
        PlayMotion(kDrawStrikeMotion, 5.0f, 0, hard ? 1 : 0);
        wp0106::SetState(Child(childWp0106), kStrikeState);
        EspManager::CallEffectOnHandle(&effHandleA, kFamilyOwner, hard ? kStrikeEffectHard : kStrikeEffect,
                                       &timeScaleHandle, this, -1, this, 0);
        pendingAngles = Angles();
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        if (IsClearOfPartner() != 0)
            armourTimer = kDrawStrikeArmour;
        StartPositionEvent(kMarkerFrames, D3DXVECTOR4(0.0f, 3.0f, 0.0f, 1.0f));
        step = 1;
    }
    if (motion.seq.TestFlagA(kTurnFlag) != 0)
        TurnToTarget(0.05f, kLiftHalfPi);
    // No latch here, unlike the aimed shot: DrawSecondPart is called on each frame that has the
    // flag while wp0106 is held.
    if (motion.seq.TestFlagA(kFireFlag) != 0 && childWp0106.Get() != nullptr)
        DrawSecondPart();
    if (motion.Update() != 0) {
        SetAction(kModeNormal, eActReadyStance, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 50: lift-off, or (parameter set) the leave

void em0000::ActLiftOff()
{
    Lifted(*this);
    // Set again on every frame of the leave, so the 2 frames do not run out before the enemy is
    // gone.
    if (parameter != 0)
        noDamageTimer = kHoldHits;
    switch (step) {
    case 0:
        // The lift-off blends in over 15 frames; the leave starts its motion without a blend.
        PlayMotion(kLiftMotion, parameter == 0 ? 15.0f : 0.0f, 0, 0);
        // In the leave the health is gone from the first frame, while the steps below still carry
        // the enemy upward until Deactivate.
        if (parameter != 0)
            hp = 0;
        wp0100::SetState(Child(childWp0100), kLiftArmourState);
        PlaySe(kLiftCue, static_cast<int>(kFamilyOwner), 1, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0) {
            if (parameter == 0) {
                SetAction(kModeNormal, eActReadyStance, 0, 0);
                return;
            }
            // Returns before the root motion, so the climb of step 2 starts on the next frame.
            step = 2;
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 2:
        PlayMotion(kCircleMotion, 20.0f, 0);
        workFloat0 = kLeaveFrames;
        step = 3;
        [[fallthrough]];
    case 3:
        if (workFloat0 > 0.0f) {
            workFloat0 -= timeScale;
            // Rises along the model's own up axis, not the world's. At 0.1 a frame for 120 frames
            // that is about 12 units with an unscaled root matrix.
            const D3DXVECTOR3 up(0.0f, kLeaveRise, 0.0f);
            D3DXVECTOR3 w;
            D3DXVec3TransformNormal(&w, &up, &Root().world);
            Position().x += w.x * timeScale;
            Position().y += w.y * timeScale;
            Position().z += w.z * timeScale;
        } else {
            step = 4;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 4:
        // Leaves one frame between the end of the climb and Deactivate.
        step = 5;
        break;
    case 5:
        Deactivate();
        break;
    default:
        break;
    }
}

// ---- 51: dodge

void em0000::ActDodge()
{
    Lifted(*this);
    if (step == 0) {
        PlayMotion(kDodgeMotion, 3.0f, 0, 0);
        wp0100::SetState(Child(childWp0100), kDodgeArmourState);
        // Set once, unlike in the leave, so the protection covers the first 15 frames and not the
        // whole dodge.
        noDamageTimer = kDodgeHold;
        PlaySe(kLiftCue, static_cast<int>(kFamilyOwner), 1, 0);
        step = 1;
    }
    // Also reached in the frame of step 0, so the motion advances at once. The root motion is not
    // applied on the frame it ends.
    if (motion.Update() != 0) {
        SetAction(kModeNormal, eActReadyStance, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
