// The leader's arrival and drift, and the followers' wait, appearance and
// formation hovers (the ring the leader steers).

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/math/cRandom.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"

#include <cmath>

using namespace em0010Shared;

namespace {

constexpr int kLeaderSeq = 7;

} // namespace

void em0010::ActLeaderArrive()
{
    if (step == 0) {
        workTimer = gRandom.RangeFloat(80.0f, 120.0f);
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position());
            Angles().y = targetAngle;
        }
        actionTimer = 0.0f;
        formationPattern = 0;
        workFactor = gRandom.RangeFloat(1.0f, 1.8f);
        hitStopLength = 2.0f;
        PlayMotion(0x002, 0.0f, kLeaderSeq);
        step = 1;
    }
    motion.SetSpeed(timeScale);
    if (motion.Update() != 0 || actionTimer > workTimer) {
        NextMove();
        return;
    }
    FacePlayer(0.05f, kHalfPi);
    motion.ApplyRootMotion(workFactor, 1.0f);
    if (actionTimer > 30.0f) {
        workTimer -= timeScale;
        flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
        collider(0).RestartSweep();
        hitStopLength = 20.0f;
    }
    UpdateBob();
    DriftStep();
}

void em0010::ActLeaderDrift()
{
    if (step == 0) {
        formationPattern = 3;
        workFactor = gRandom.RangeFloat(0.9f, 1.4f);
        PlayMotion(0x000, 6.0f, kLeaderSeq);
        CommandFollowers(kActFollowerChain);
        step = 1;
    }
    KeepHeightBand(2.0f, -3.0f, 0.002f);
    ProbeGround(-0.6f, 0.003f);
    motion.SetSpeed(workFactor * timeScale);
    FacePlayer(0.1f, kPi);
    if (motion.Update() != 0) {
        NextMove();
        return;
    }
    AlignToPlayerUp();
    UpdateBob();
    DriftStep();
}

void em0010::ActFollowerAwait()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    inFormation = 1;
    if (step == 0) {
        actionTimer = 0.0f;
        workFactor = gRandom.RangeFloat(0.95f, 1.3f);
        workTimer = gRandom.RangeFloat(0.0f, 40.0f);
        PlayMotionSeq(0x002, 0.0f);
        step = 1;
    } else if (step == 1) {
        inFormation = 0;
        if (actionTimer > workTimer)
            step = 2;
    } else {
        motion.SetSpeed(workFactor * timeScale);
        FacePlayer(0.1f, kPi);
        if (motion.Update() != 0)
            SetAction(kModeNormal, kActFollowerHover, 0, 0);
    }
    moveDelta = moveDelta * 0.06f;
    DriftStep();
}

void em0010::ActFollowerAppear()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    inFormation = 0;
    if (step == 0) {
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        EspManager::CallEffectOnObject(kLeaderId, 18, nullptr, this, static_cast<int>(0x80000000u), this, 0);
        actionTimer = 0.0f;
        PlayMotion(0x002, 0.0f);
        PlaySe(40, static_cast<int>(kLeaderId), 1, 0);
        PlaySe(49, static_cast<int>(kLeaderId), 1, 0);
        step = 1;
    } else {
        motion.SetSpeed(timeScale);
        const bool ended = motion.Update() != 0;
        if (actionTimer < 77.0f)
            Deactivate();
        FacePlayer(0.1f, kPi);
        if (ended || actionTimer > 90.0f)
            SetAction(kModeNormal, kActFollowerHover, 0, 0);
    }
    DriftStep();
}

void em0010::ActFollowerHover()
{
    inFormation = leaderLost != 0 ? 0 : 1;
    fxState = 0;
    moveDelta = moveDelta * 0.12f;
    bool ended = false;
    if (step == 0) {
        workFactor = gRandom.RangeFloat(0.9f, 1.4f);
        PlayMotion(0x000, 6.0f);
        step = 1;
    } else {
        moveDelta = moveDelta * (1.0f - 0.1f * timeScale);
        float n = 0.0f;
        const D3DXVECTOR4 u = Unit(moveDelta, &n);
        if (n > 0.5f)
            moveDelta = u * 0.5f;
        motion.SetSpeed(workFactor * timeScale);
        ended = motion.Update() != 0;
    }
    FacePlayer(0.08f, kPi);
    KeepHeightBand(2.0f, -3.0f, 0.001f);
    ProbeGround(-0.6f, 0.003f);
    UpdateBob();
    if (ended)
        SetAction(kModeNormal, kActFollowerHover, 0, 0);
    AlignToPlayerUp();
    DriftStep();
}

void em0010::ActFollowerChain()
{
    inFormation = leaderLost != 0 ? 0 : 1;
    fxState = 0;
    moveDelta = moveDelta * 0.4f;
    bool ended = false;
    if (step == 0) {
        workFactor = gRandom.RangeFloat(2.0f, 3.0f);
        PlayMotion(0x01a, 6.0f);
        step = 1;
    } else {
        moveDelta = moveDelta * (1.0f - 0.1f * timeScale);
        float n = 0.0f;
        const D3DXVECTOR4 u = Unit(moveDelta, &n);
        if (n > 0.6f)
            moveDelta = u * 0.7f;
        motion.SetSpeed(workFactor * timeScale);
        ended = motion.Update() != 0;
    }
    if (gPlayer != nullptr) {
        SetTargetAngleToPos(chainTarget);
        TurnToTargetAngle(0.1f, kPi);
    }
    KeepHeightBand(2.0f, -3.0f, 0.001f);
    ProbeGround(-0.6f, 0.003f);
    UpdateBob();
    if (ended)
        SetAction(kModeNormal, kActFollowerChain, 0, 0);
    AlignToPlayerUp();
    DriftStep();
}

// The rows whose bodies are still to come: said once an action for the
// object, then back to the idle drift.
void em0010::ActPending()
{
    if (ObjMarkFirstEntry(pendingSaid, action))
        HwDebugPrint("[em0010] action %d has no body yet: back to 0\n", static_cast<int>(action));
    SetAction(kModeNormal, kActIdleDrift, 0, 0);
}
