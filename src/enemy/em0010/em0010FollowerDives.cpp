// The formation followers' orders away from the ring: the flight to a
// storm slot beside the player, the swoop, the dive, the held dive and the
// spin. Each dive hurts once: the first touch of its sequence volumes
// turns them off for the rest of the dive.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"

#include <atomic>

using namespace em0010Shared;

namespace {

constexpr float kLaunchFrames = 18.0f;

} // namespace

void em0010::CapMoveDelta(float cap)
{
    float n = 0.0f;
    const D3DXVECTOR4 u = Unit(moveDelta, &n);
    if (n > cap)
        moveDelta = u * cap;
}

void em0010::DriftStepWith(float damping)
{
    Position() = Position() + moveDelta * timeScale;
    Position().w = 1.0f;
    const float keep = 1.0f - damping * timeScale;
    moveDelta = D3DXVECTOR4(moveDelta.x * keep, moveDelta.y * keep, moveDelta.z * keep, 0.0f);
}

bool em0010::PlayerAimDirection(D3DXVECTOR4& out)
{
    if (gPlayer == nullptr || gPlayer->GetBone(kPlayerAimBone) == nullptr)
        return false;
    out = Unit(BoneOrPosition(*gPlayer, kPlayerAimBone) - Position());
    return true;
}

void em0010::FollowerToSlot()
{
    inFormation = 0;
    fxState = 0;
    if (step == 0) {
        actionTimer = 0.0f;
        workFactor = gRandom.RangeFloat(2.0f, 3.0f);
        PlayMotionSeq(0x000, 6.0f);
        step = 1;
    }
    if (step == 1) {
        float d = 0.0f;
        if (gPlayer != nullptr) {
            driftTarget = chainTarget + gPlayer->Position();
            driftTarget.w = 1.0f;
            moveDelta = (driftTarget - Position()) * 0.4f;
            moveDelta.w = 0.0f;
            Unit(driftTarget - Position(), &d);
        }
        CapMoveDelta(0.48f);
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(driftTarget);
            TurnToTargetAngle(0.1f, kPi);
        }
        if (actionTimer > 60.0f) {
            SetAction(kModeNormal, kActFollowerChain, 0, 0);
            return;
        }
        if (d < 0.3f)
            step = 2;
    } else if (step == 2) {
        actionTimer = 0.0f;
        workFactor = gRandom.RangeFloat(2.0f, 3.0f);
        PlayMotionSeq(0x000, 6.0f);
        step = 3;
    } else {
        moveDelta = moveDelta * (1.0f - 0.3f * timeScale);
        FacePlayer(0.1f, kPi);
        if (actionTimer > 80.0f) {
            SetAction(kModeNormal, kActFollowerChain, 0, 0);
            return;
        }
    }
    if (step == 1 || step == 3) {
        motion.SetSpeed(workFactor * timeScale);
        motion.Update();
    }
    KeepHeightBand(2.0f, -3.0f, 0.001f);
    ProbeGround(-0.6f, 0.003f);
    UpdateBob();
    AlignToPlayerUp();
    DriftStep();
}

// After the motion step of a dive: a touch of any sequence volume marks
// the dive as landed, which keeps the volumes off; at the motion end the
// trail ends and the body goes back to the chain (or spins again).
bool em0010::DiveAfterMotion(bool ended, std::int32_t again)
{
    for (int i = 0; i < kSeqVolumes; ++i)
        if (seqAttackVolume(i).hit.load(std::memory_order_relaxed) != 0)
            hitLanded = 1;
    if (hitLanded != 0)
        seqAttackOff = 1;
    if (!ended)
        return false;
    if (again == kActFollowerSpin) {
        SetAction(kModeNormal, kActFollowerSpin, 0, 0);
        return true;
    }
    EspManager::KillByKey(kKeyTrail, this, 0);
    SetAction(kModeNormal, kActFollowerChain, 0, 0);
    return true;
}

// The dive's launch on flag 4: toward the player's bone 2, climbing at
// most 0.05, 0.08 a frame for 18 frames.
void em0010::DiveLaunch()
{
    D3DXVECTOR4 u;
    if (motion.seq.TestFlagA(kLaunchFlag) != 0 && PlayerAimDirection(u)) {
        if (u.y > 0.05f) {
            u.y = 0.05f;
            u = Unit(u);
        }
        launchVector = u * (0.08f * timeScale);
        launchTimer = kLaunchFrames;
        launched = 1;
    }
    if (launchTimer >= 0.0f) {
        launchTimer -= timeScale;
        moveDelta = moveDelta + launchVector;
    }
}

// The trail of a dive under key 2: on the body, or placed where it is.
void em0010::StartDiveTrail(int effect, bool attached)
{
    if (attached)
        EspManager::CallEffectOnObject(bankId, effect, &timeScaleHandle, this, kKeyTrail, this, 0);
    else
        EspManager::CallEffect(nullptr, bankId, effect, &timeScaleHandle, this, nullptr, nullptr, kKeyTrail, this,
                               0);
}

void em0010::FollowerSwoop()
{
    inFormation = 0;
    fxState = 1;
    attacking = 1;
    if (step == 0) {
        moveDelta = moveDelta * 0.08f;
        PickCameraPoint(driftTarget, 2.0f, 3.5f);
        actionTimer = 0.0f;
        PlayMotionSeq(0x001, 6.0f);
        step = 1;
    }
    if (step == 1) {
        FacePlayer(0.08f, kHalfPi);
        ClimbStep();
        KeepDistance(2.0f, 4.0f);
        SteerToDriftTarget(0.0018f);
        UpdateBob();
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0)
            step = 2;
    } else if (step == 2) {
        StartDiveTrail(DiveTrailEffect(), true);
        actionTimer = 0.0f;
        PlayMotionSeq(0x007, 0.0f);
        hitLanded = 0;
        step = 3;
    } else {
        if (motion.seq.TestFlagA(kFaceFlag) != 0)
            FacePlayer(0.1f, kHalfPi);
        D3DXVECTOR4 u;
        if (motion.seq.TestFlagA(kLaunchFlag) != 0 && PlayerAimDirection(u))
            moveDelta = u * (0.3f * timeScale);
        motion.SetSpeed(timeScale);
        if (DiveAfterMotion(motion.Update() != 0, kActFollowerChain))
            return;
    }
    AlignToPlayerUp();
    DriftStep();
}

void em0010::FollowerDive()
{
    RunDive(false);
}

void em0010::FollowerDiveHold()
{
    RunDive(true);
}

// The dive at the player on flag 4: the plain one leaves the ring, faces on
// flag 3 and damps harder; the held one stays in the ring, faces the player
// until launched, goes slower and makes no sound.
void em0010::RunDive(bool hold)
{
    inFormation = hold ? 1 : 0;
    fxState = 1;
    attacking = 1;
    if (step == 0) {
        if (hold)
            StartDiveTrail(14, false);
        else
            StartDiveTrail(DiveTrailEffect(), DiveTrailEffect() == 14);
        moveDelta = moveDelta * 0.08f;
        PlayMotionSeq(0x007, 6.0f);
        hitLanded = 0;
        launchTimer = 0.0f;
        launchVector = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        launched = 0;
        if (!hold)
            PlaySe(39, static_cast<int>(kLeaderId), 1, 0);
        step = 1;
    }
    if (hold && launched == 0)
        FacePlayer(0.1f, kPi);
    else if (!hold && motion.seq.TestFlagA(kFaceFlag) != 0)
        FacePlayer(0.1f, kHalfPi);
    DiveLaunch();
    CapMoveDelta(hold ? 0.25f : 0.4f);
    motion.SetSpeed(timeScale);
    if (DiveAfterMotion(motion.Update() != 0, kActFollowerChain))
        return;
    DriftStepWith(hold ? 0.03f : 0.054f);
}

void em0010::FollowerSpin()
{
    inFormation = 0;
    fxState = 1;
    attacking = 1;
    if (step == 0) {
        moveDelta = moveDelta * 0.16f;
        PlayMotionSeq(0x005, 6.0f);
        hitLanded = 0;
        step = 1;
    }
    if (motion.seq.TestFlagA(kFaceFlag) != 0)
        FacePlayer(0.1f, kHalfPi);
    CapMoveDelta(0.25f);
    motion.SetSpeed(timeScale);
    if (DiveAfterMotion(motion.Update() != 0, kActFollowerSpin))
        return;
    DriftStep();
}
