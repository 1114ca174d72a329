// The drones on the ground: the downed cycle (fall, lie, roll over, lie,
// rise), the pin under the player and the roll. Losing the ground at any
// lying step restarts the fall; every body raises inReaction each frame.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"

using namespace em0010Shared;

namespace {

constexpr int kDownedSeq = 9;
constexpr int kDownedArmour = 0xe001, kRiseArmour = 0x8001;
constexpr float kGravity = 0.02f, kFallCap = 0.3f;
// Lying steps: the frames in a row without ground that restart the fall.
constexpr int kGroundlessFrames = 4;

} // namespace

void em0010::EnterPinned()
{
    SetAction(kModeNormal, kActPinned, 0, 0);
}

void em0010::ReleasePin()
{
    if (action != kActPinned)
        return;
    SetAction(kModeNormal, kActDowned, kBreakStep, 0);
    ++rideHitEffects;
    HwDebugPrint("[em0010] ride broken\n");
}

void em0010::ThrowFromPin(int level)
{
    if (action != kActPinned)
        return;
    SetAction(kModeNormal, kActHurled, 0, level);
    HwDebugPrint("[em0010] ride released at level %d\n", level);
}

// Ten steps: 0-1 the knock-down (gravity from frame 30), 2-3 the fall (48
// frames of it end in death), 4-5 lying, 6-7 lying turned over for 300
// frames, 8-9 the rise back to the hover.
void em0010::Downed()
{
    inReaction = 1;
    D3DXVECTOR4 at;
    switch (step) {
    case 0:
        SetGuard(1, kUnlimitedGuard, kDownedArmour);
        PlayMotion(0x020, 4.0f, kDownedSeq, 0.0f, kReactionPlay);
        moveDelta = Still(moveDelta);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        if (actionTimer >= 30.0f)
            AddFall(kGravity, kFallCap);
        if (SweepOntoSurface() != 0) {
            moveDelta = Still(moveDelta);
            step = 4;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 2:
        PlayMotion(0x021, 4.0f, -1, 0.0f, kReactionPlay);
        actionTimer = 0.0f;
        workFlag = 0;
        workTimer2 = workTimer3 = 0.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        motion.Update();
        AddFall(kGravity, kFallCap);
        if (SweepMove(0.0f, &at) != 0) {
            driftTarget = at;
            if (collider(1).Result().MatchSurface(2) != 0)
                RaiseDust(at);
            moveDelta = Still(moveDelta);
            step = 4;
        }
        if (actionTimer > 48.0f)
            Die();
        break;
    case 4:
        Position() = D3DXVECTOR4(driftTarget.x, driftTarget.y, driftTarget.z, 1.0f);
        PlayMotion(0x022, 4.0f, kDownedSeq, 0.0f, kReactionPlay);
        actionTimer = 0.0f;
        workFlag = 0;
        moveDelta = Still(moveDelta);
        step = 5;
        [[fallthrough]];
    case 5:
        downed = 1;
        if (motion.Update() != 0)
            step = 6;
        workFlag = SweepMove(0.4f, &at) != 0 ? 0 : workFlag + 1;
        if (workFlag > kGroundlessFrames)
            SetAction(kModeNormal, kActDowned, 2, 0);
        break;
    case 6:
        ClearGuard();
        PlayMotion(0x023, 4.0f, -1, 0.0f, kReactionPlay);
        actionTimer = 0.0f;
        moveDelta = Still(moveDelta);
        step = 7;
        [[fallthrough]];
    case 7:
        downed = 1;
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (SweepMove(0.4f) == 0)
            SetAction(kModeNormal, kActDowned, 2, 0);
        if (actionTimer >= 300.0f)
            step = 8;
        break;
    case 8:
        SetGuard(1, kUnlimitedGuard, kRiseArmour);
        downed = 0;
        PlayMotion(0x024, 4.0f, kDownedSeq, 0.0f, kReactionPlay);
        actionTimer = 0.0f;
        workTimer2 = gRandom.RangeFloat(0.002f, 0.006f);
        moveDelta = Still(moveDelta);
        step = 9;
        [[fallthrough]];
    default:
        if (actionTimer > 8.0f && actionTimer < 32.0f)
            moveDelta = moveDelta + FromBody(D3DXVECTOR4(0.0f, workTimer2, 0.0f, 0.0f)) * timeScale;
        if (motion.Update() != 0)
            SetAction(kModeNormal, kActHover, 0, 0);
        break;
    }
    DriftStep();
}

// Held down by the player and frozen by the hit stop; 600 frames let it
// up.
void em0010::Pinned()
{
    flags.fetch_and(~kFlagTargetable);
    inReaction = 1;
    useChannel1 = 1;
    hitStopLength = 2.0f;
    if (step == 0) {
        ClearGuard();
        PlayMotion(0x023, 10.0f, -1, 0.0f, kReactionPlay);
        actionTimer = 0.0f;
        moveDelta = Still(moveDelta);
        step = 1;
    }
    motion.SetSpeed(timeScale);
    downed = 1;
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (SweepMove(0.4f) == 0)
        SetAction(kModeNormal, kActDowned, 2, 0);
    if (actionTimer >= 600.0f)
        SetAction(kModeNormal, kActDowned, 8, 0);
    DriftStep();
}

void em0010::Rolled()
{
    inReaction = 1;
    if (step == 0) {
        ClearGuard();
        PlayMotion(0x025, 2.0f, -1, 0.0f, kReactionPlay);
        actionTimer = 0.0f;
        moveDelta = Still(moveDelta);
        step = 1;
    }
    motion.SetSpeed(timeScale);
    downed = 1;
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        SetAction(kModeNormal, kActDowned, 6, 0);
    DriftStep();
}
