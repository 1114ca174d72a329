// The em0000's attacks with its arm weapons: the arm shot (26), the aimed
// attack with its aiming blend (27), the wp0107 stream (28) and the
// eight-shot burst (29), and the check of 27.

#include "enemy/em0000.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "model/cMotion.h"
#include "weapon/EnemyWeaponCalls.h"

namespace {

// Runs four arm-weapon attacks as per-frame bodies of one shape: step 0 starts the motion, the
// weapon state and the effect, then falls through to step 1, which advances the motion until it
// ends and picks what follows. Sequence flags in the motion time the rest, so turning and firing
// are tested after the step switch on each call. The work words change meaning between attacks, so
// a body relies on step 0 having reset them. Root motion is applied last.
constexpr float kArmHalfPi = 1.5707964f;
constexpr float kTrackRate = 0.2f;
constexpr float kTrackFrames = 30.0f;
constexpr float kBlend = 20.0f;
constexpr int kArmTrackFlag = 3, kShotFlag = 4, kFireFlag = 6;
constexpr float kArmour = 100.0f;
constexpr int kArmShotEffect = 13, kArmShotEffectHard = 138;

constexpr int kArmShotMotion = 0x052;
constexpr int kAimedMotion = 0x06a, kAimedDown = 0x06b, kAimedUp = 0x06c;
// The gain is the reciprocal of the limit: 0.6981317 * 1.4323945 is 1.
constexpr float kAimedLimit = 0.6981317f, kAimedGain = 1.4323945f;
constexpr float kCarryDamping = 0.05f;
constexpr int kRepelledAction = 62, kAimedStunAction = 66;
constexpr int kNoStunWord = 10;
constexpr std::uint32_t kNoStunBit = 0x4000000;

constexpr int kStreamMotion = 0x066;
constexpr int kStreamEffect = 97, kStreamKey = 4;
constexpr float kStreamHold = 2.0f, kStreamTick = 1.0f;

constexpr int kBurstMotion = 0x061, kBurstDown = 0x062, kBurstUp = 0x063;
constexpr int kBurstEffect = 74;
constexpr int kBurstShots = 8;
constexpr float kBurstEvery = 15.0f;
constexpr int kShotCue = 76, kLastShotCue = 77;

} // namespace

// Tracking: with a target at sequence flag 3, turn toward it; 26-28 also
// hold the turn word for 30 frames.
namespace {

void Track(em0000& e, bool holdTurn)
{
    if (e.motion.seq.TestFlagA(kArmTrackFlag) != 0 && e.Target() != nullptr) {
        e.TurnToTarget(kTrackRate, e.timeScale * kArmHalfPi);
        if (holdTurn)
            e.workFloat2 = kTrackFrames;
    }
    // Refill and countdown run in the same call, so at a timeScale of 1 the word drops from 30 to
    // 29 at once, and attackTurnFlag is set for 30 calls counting the last one that refilled it.
    if (holdTurn && e.workFloat2 > 0.0f) {
        e.workFloat2 -= e.timeScale;
        e.attackTurnFlag = 1;
    }
}

void StartCommon(em0000& e, int motionNumber, int seq)
{
    e.PlayMotion(motionNumber, kBlend, 0, seq);
    // When this is 0 the attack still starts, and armourTimer keeps the value it had.
    if (e.IsClearOfPartner() != 0)
        e.armourTimer = kArmour;
    // workInt0 is the latch that 26 and 27 clear when they fire. Zeroing workFloat2 keeps a value
    // left by an earlier action from holding the turn.
    e.workInt0 = 1;
    e.workFloat2 = 0.0f;
}

void ArmShotWeapon(em0000& e, int hardState, int state)
{
    // Without the weapon neither its state nor the effect starts, but the caller's motion and shot
    // still run.
    cGameObj* gun = em0000::Child(e.childWp0103);
    if (gun == nullptr)
        return;
    const bool hard = em0000::HardSequence() != 0;
    wp0103::SetState(gun, hard ? hardState : state);
    EspManager::CallEffectOnHandle(&e.effHandleB, em0000::kFamilyOwner, hard ? kArmShotEffectHard : kArmShotEffect,
                                   &e.timeScaleHandle, gun, -1, &e, 0);
}

void AddAimLayers(em0000& e, int down, int up)
{
    e.motion.ResetLayers();
    e.aimDown = e.motion.AddLayer(em0000::FindMotion(down), 0.0f, 0);
    e.aimUp = e.motion.AddLayer(em0000::FindMotion(up), 0.0f, 0);
    e.aimWeight = 0.0f;
}

} // namespace

// ---- 26: the arm shot

void em0000::ExecThrowShot()
{
    attackingFlag = 1;
    switch (step) {
    case 0:
        StartCommon(*this, kArmShotMotion, HardSequence());
        ArmShotWeapon(*this, 2, 1);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            DecideWaitOrWalk();
        break;
    default:
        break;
    }
    Track(*this, true);
    // The flag may stay up for several calls, so the latch is cleared on the first and one shot
    // leaves per action.
    if (workInt0 == 1 && motion.seq.TestFlagA(kShotFlag) != 0) {
        workInt0 = 0;
        ShootAtPlayer(0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 27: the aimed attack

void em0000::CheckAimedShot()
{
    // Stored on each check, so that DecideNextAction and TryThrowAttack take their stance
    // branches.
    weaponStance.store(1, std::memory_order_relaxed);
    // A parry outranks a stun: the return keeps the second SetAction from replacing the first when
    // both hold.
    if (parried != 0) {
        SetAction(kModeNormal, kRepelledAction, 0, 0);
        return;
    }
    if (stunTimer > 0.0f && !GameFlags::Test(kNoStunWord, kNoStunBit))
        SetAction(kModeNormal, kAimedStunAction, 0, 0);
}

void em0000::ExecAimedShot()
{
    attackingFlag = 1;
    weaponStance.store(1, std::memory_order_relaxed);
    switch (step) {
    case 0:
        StartCommon(*this, kAimedMotion, HardSequence());
        AddAimLayers(*this, kAimedDown, kAimedUp);
        workVec = Angles();
        ArmShotWeapon(*this, 4, 3);
        step = 1;
        [[fallthrough]];
    case 1:
        UpdateAimLayers(Target(), kAimedLimit, kAimedGain);
        if (motion.Update() != 0)
            SetAction(kModeNormal, eActReadyStance, 0, 0);
        break;
    default:
        break;
    }
    Track(*this, true);
    if (workInt0 == 1 && motion.seq.TestFlagA(kShotFlag) != 0) {
        workInt0 = 0;
        ShootAtPlayer(0);
    }
    // Speed brought into the action decays by 5% a frame at a timeScale of 1: 10 becomes 9.5, and
    // the position then moves by 9.5. The product scales w as well, so w is put back to 1.
    velocity = velocity * (1.0f - kCarryDamping * timeScale);
    velocity.w = 1.0f;
    Position().x += velocity.x * timeScale;
    Position().y += velocity.y * timeScale;
    Position().z += velocity.z * timeScale;
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 28: the wp0107 stream

void em0000::ExecBeamShot()
{
    attackingFlag = 1;
    switch (step) {
    case 0:
        StartCommon(*this, kStreamMotion, 0);
        if (cGameObj* gun = Child(childWp0107)) {
            wp0107::SetState(gun, 6);
            EspManager::CallEffectOnHandle(&effHandleB, kFamilyOwner, kStreamEffect, &timeScaleHandle, gun,
                                           kStreamKey, this, 0);
        }
        // Starting at 0 makes the first flagged frame trace at once.
        workFloat1 = 0.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            DecideWaitOrWalk();
        break;
    default:
        break;
    }
    Track(*this, true);
    if (motion.seq.TestFlagA(kFireFlag) != 0) {
        beamTime = kStreamHold;
        SetBeamCapsule();
        // The tick counts scaled time. At a timeScale of 1 each flagged frame traces; at 0.5 the
        // word goes 1, 0.5, 0, so every second one does.
        workFloat1 -= timeScale;
        if (workFloat1 <= 0.0f) {
            workFloat1 = kStreamTick;
            TraceBeam();
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 29: the eight-shot burst

void em0000::ExecWeaponShot()
{
    attackingFlag = 1;
    switch (step) {
    case 0:
        StartCommon(*this, kBurstMotion, 0);
        AddAimLayers(*this, kBurstDown, kBurstUp);
        workVec = Angles();
        if (cGameObj* gun = Child(childWp0103)) {
            wp0103::SetState(gun, 5);
            EspManager::CallEffectOnHandle(&effHandleB, kFamilyOwner, kBurstEffect, &timeScaleHandle, gun, -1, this,
                                           0);
        }
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // Here workFloat2 is the gap between shots, not the turn hold, which is why Track gets
        // false below.
        workFloat2 = 0.0f;
        workInt1 = kBurstShots;
        step = 1;
        [[fallthrough]];
    case 1:
        UpdateAimLayers(Target(), kAimLimit, kAimGain);
        if (motion.Update() != 0)
            DecideWaitOrWalk();
        break;
    default:
        break;
    }
    Track(*this, false);
    // The gap runs down whether or not the fire flag is up.
    if (workFloat2 > 0.0f)
        workFloat2 -= timeScale;
    // With the flag held and a timeScale of 1, shots fall 15 frames apart, the eighth 105 frames
    // after the first.
    if (motion.seq.TestFlagA(kFireFlag) != 0 && workInt1 > 0) {
        attackTurnFlag = 1;
        if (workFloat2 <= 0.0f) {
            workFloat2 = kBurstEvery;
            --workInt1;
            // The count drops before the cue is chosen, so 0 marks the last shot.
            PlaySe(workInt1 == 0 ? kLastShotCue : kShotCue, static_cast<int>(kFamilyOwner), 1, 0);
            ShootFromWp0103();
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
