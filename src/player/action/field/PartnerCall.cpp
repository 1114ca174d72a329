// The partner's calls: the short run toward pl0045 when it calls from afar
// (406) and the greeting close by (407). The player stands calm, its held
// object at rest and its head on the partner; it turns to the partner.

#include "player/pl0000.h"

#include "hw/math/HwGeometry.h"
#include "obj/PlayerSideCharacters.h"
#include "state/WeaponSetState.h"

#include <algorithm>

namespace {

constexpr float kCallIdleFrames = 15.0f;
constexpr float kCallIdleBlend = 20.0f, kCallRunBlend = 5.0f;
// The run lasts 15 frames a unit beyond 15 units, within 15 to 60 frames.
constexpr float kCallNear = 15.0f, kCallFramesPerUnit = 15.0f;
constexpr float kCallRunShortest = 15.0f, kCallRunLongest = 60.0f;
constexpr float kCallTurnRate = 0.3f, kCallTurnLimit = 0.5235988f;
constexpr int kCallSkateCode = 8;
constexpr int kCallRestType = 46;

bool CallUsesGunIdle(int handCode)
{
    return handCode == 2 || handCode == 16;
}

} // namespace

void pl0000::StartPartnerCallRun()
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    SetAction(kModeNormal, 406, 0, 0);
}

void pl0000::StartPartnerGreet()
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    SetAction(kModeNormal, 407, 0, 0);
}

// Step 0 of 406 and 407: the idle with the weapons at rest.
void pl0000::PartnerCallIdle()
{
    mAttackTarget = nullptr;
    if (CallUsesGunIdle(HandCode()))
        PlayActionMotion("wp00a9.dat", 0x030, kMotionNone, kCallIdleBlend, 0.0f, 0);
    else
        PlayActionMotion("pl0010.dat", 0x000, kMotionNone, kCallIdleBlend, 0.0f, 0);
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const int hand = HandCode(), foot = FootCode();
    if (hand == 6 || hand == 14)
        SendWeaponPose(0, 2, sets.GetActiveVariant(0) == 1 ? kCallRestType : 0);
    else if (hand == 9)
        SendWeaponPose(0, 1, 0);
    if (foot == 6 || foot == 14)
        SendWeaponPose(2, 2, sets.GetActiveVariant(1) == 1 ? kCallRestType : 0);
    actionWork.actFloat[0] = kCallIdleFrames;
    step = 1;
}

// Every frame of 406 and 407: the calm words, the turn to the partner and
// the root motion.
void pl0000::PartnerCallFacing()
{
    if (auto* partner = dynamic_cast<cGameObj*>(gPartnerCharacter.Get())) {
        D3DXVECTOR4 at;
        partner->GetTargetPos(&at);
        SetTargetAngleToPos(at);
        TurnToTargetAngle(kCallTurnRate, kCallTurnLimit);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// pl0000::PartnerCallRun. In: the partner (gPartnerCharacter), the weapon
// codes. State: the phase timer actFloat[0], parameter 1 on the second
// idle. Out: idle 15 frames, run 15-60 frames by the partner's distance,
// idle 15 frames, then the neutral action.
void pl0000::PartnerCallRun()
{
    eventReadyFlag = heldObjectRestPose = lookAtEnabled = 1;
    localVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    float& timer = actionWork.actFloat[0];
    if (step == 0)
        PartnerCallIdle();
    if (step == 1) {
        UpdateActionMotion();
        shotPatternStep = shotPatternCycles = 0;
        timer -= timeScale;
        if (timer <= 0.0f) {
            if (parameter == 0) {
                step = 2;
            } else {
                EndAction(0);
                return;
            }
        }
    } else if (step == 2) {
        mAttackTarget = nullptr;
        if (FootCode() == kCallSkateCode) {
            PlayActionMotion("wp00a5.dat", 0x071, 0, kCallRunBlend, 0.0f, 0);
            blendLayerA = AddActionLayer("wp00a5.dat", 0x073);
            blendLayerB = AddActionLayer("wp00a5.dat", 0x072);
        } else if (GetSlotWeaponKind(0) == 2 || GetSlotWeaponKind(0) == 3) {
            PlayActionMotion("wp00a9.dat", 0x032, 0, kCallRunBlend, 0.0f, 0);
            blendLayerA = AddActionLayer("wp00a9.dat", 0x032);
        } else {
            PlayActionMotion("pl0010.dat", 0x003, 0, kCallRunBlend, 0.0f, 0);
            blendLayerA = AddActionLayer("pl0010.dat", 0x706);
        }
        timer = kCallRunShortest;
        if (auto* partner = dynamic_cast<cGameObj*>(gPartnerCharacter.Get())) {
            const float d = Hw::Distance(Position(), partner->Position());
            timer = std::clamp((d - kCallNear) * kCallFramesPerUnit, kCallRunShortest, kCallRunLongest);
        }
        step = 3;
    }
    if (step == 3) {
        UpdateActionMotion();
        timer -= timeScale;
        if (timer <= 0.0f) {
            step = 0;
            parameter = 1;
        }
    }
    PartnerCallFacing();
}

// pl0000::PartnerGreet. The idle to its end, then the neutral action.
void pl0000::PartnerGreet()
{
    eventReadyFlag = heldObjectRestPose = lookAtEnabled = 1;
    localVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (step == 0)
        PartnerCallIdle();
    if (UpdateActionMotion() != 0) {
        EndAction(0);
        return;
    }
    shotPatternStep = shotPatternCycles = 0;
    PartnerCallFacing();
}
