// The em0070's stun and hit reactions: the hand-over 36, the stun 37 with
// the finisher hold's pay-out at its recovery, the flinch 38 and the heavy
// hits into and during the stun (39, 43).

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwGeometry.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "state/StateFlags.h"
#include "ui/hud/HudFacade.h"

namespace em0070Reaction {

constexpr int kBackHandBone = 16, kLockOnHead = 6;
constexpr std::uint32_t kKillHandleA = 0x20;
constexpr float kStunHold = 240.0f;
// The finisher hold's pay-out: what a held enemy that was not finished gets
// back at its recovery.
constexpr std::int32_t kRecoveredHp = 5000;
constexpr float kRecoveredThreshold = 200.0f;
constexpr int kFinisherPrompt = 15;
constexpr std::int32_t kActDeath = 49;
constexpr float kDeg45 = 0.7853982f, kDeg135 = 2.3561945f;

} // namespace em0070Reaction

namespace er = em0070Reaction;

void em0070::CheckHandOver()
{
    const cPlayerView* view = MainPlayerView();
    if (view != nullptr && view->InForcedAction() == 0) {
        SetAction(kModeNormal, kDefaultAction, 0, 0);
        ActIdle();
    }
}

void em0070::ActHandOver()
{
    flags.fetch_and(~kFlagBodyPush);
    finishReady = 0;
    inReaction = noFade = usePlayerTime = 1;
    applyVelocity = 0;
    SetAction(kModeNormal, kDefaultAction, 0, 0);
}

// Leaves a heavy hit into the stun loop, or with 2 frames or less into the
// recovery.
void em0070::BackToStun()
{
    if (stunTimer <= 2.0f) {
        stunTimer = 0.0f;
        SetAction(kModeNormal, sh::kActStun, 4, 0);
    } else {
        SetAction(kModeNormal, sh::kActStun, 2, 0);
    }
}

void em0070::ActStun()
{
    inReaction = 1;
    switch (step) {
    case 0: {
        const int p = parameter;
        const int number = p == 1 ? 0x100 : p == 2 ? 0x101 : 0x102;
        PlayMotion(sh::kPackE, number, 10.0f, er::kKillHandleA, 0);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, p == 1 ? 72 : p == 2 ? 73 : 74,
                                       &timeScaleHandle, this, -1, nullptr, 0);
        WeaponCode(p == 1 ? 5 : p == 2 ? 6 : 7, er::kBackHandBone);
        step = 1;
        [[fallthrough]];
    }
    case 1:
        vulnerable = 1;
        stunTimer = std::max(stunTimer, er::kStunHold);
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(sh::kPackE, 0x103, 10.0f, er::kKillHandleA, 0);
        WeaponCode(8, er::kBackHandBone);
        lockOnBone = er::kLockOnHead;
        step = 3;
        [[fallthrough]];
    case 3:
        vulnerable = 1;
        motion.Update();
        if (stunTimer <= 0.0f) {
            lockOnBone = 0;
            step = 4;
        }
        break;
    case 4:
        PlayMotion(sh::kPackE, 0x119, 6.0f, 0, 0);
        WeaponCode(10);
        EspManager::CallEffectOnHandle(&motionEffects.effectC, kOwner, 109, &timeScaleHandle, this, -1, nullptr, 0);
        lockOnBone = 0;
        if (hp <= 1) {
            if (offerAllowed != 0 && IsStateFlag(0) == 0 && IsStateFlag(1) == 0)
                HudShowActionPrompt(0, er::kFinisherPrompt);
            ++stunCount;
            stunMeter = 0.0f;
            hp = er::kRecoveredHp;
            stunThreshold = er::kRecoveredThreshold;
            if (stunCount >= 2 && offerAgain != 0)
                offerAllowed = 0;
        }
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0) {
            WeaponCode(1, sh::kHandBone);
            SetAction(kModeNormal, kDefaultAction, 0, 0);
            return;
        }
        break;
    case 6:
        PlayMotion(sh::kPackE, 0x108, 6.0f, 0, 0);
        step = 7;
        [[fallthrough]];
    default:
        if (stunTimer > 0.0f)
            vulnerable = 1;
        if (motion.Update() != 0)
            step = stunTimer < 2.0f ? 4 : 2;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

int em0070::FlinchMotion(float yawAbs, float yawRel)
{
    if (yawAbs > er::kDeg135)
        return 0x114;
    if (yawRel > -er::kDeg135 && yawRel < -er::kDeg45)
        return 0x116;
    if (yawRel > er::kDeg45 && yawRel < er::kDeg135)
        return 0x115;
    return 0x113;
}

void em0070::ActFlinch()
{
    inReaction = 1;
    if (step == 0) {
        PlayMotion(sh::kPackE, FlinchMotion(hitYawAbs, hitYawRel), 3.0f, er::kKillHandleA, 0);
        WeaponCode(1, sh::kHandBone);
        actionWord = 8;
        actionTimer = 15.0f;
        step = 1;
    } else {
        if (actionWord > 0) {
            --actionWord;
            usePlayerTime = 1;
        }
        if (motion.Update() != 0) {
            SetAction(kModeNormal, hp <= 0 ? er::kActDeath : stunTimer > 0.0f ? sh::kActStun : kDefaultAction, 0, 0);
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    actionTimer -= 1.0f;
    if (actionTimer <= 0.0f && hp <= 0)
        SetAction(kModeNormal, er::kActDeath, 0, 0);
}

void em0070::ActHeavyIntoStun()
{
    inReaction = 1;
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x105, 3.0f, er::kKillHandleA, 0);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 25, &timeScaleHandle, this, -1, nullptr, 0);
        EspManager::CallEffectOnObject(kOwner, 23, &timeScaleHandle, this, -1, nullptr, 0);
        WeaponCode(8, er::kBackHandBone);
        step = 1;
    } else if (motion.Update() != 0) {
        BackToStun();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(2) != 0) {
        if (stunTimer > 0.0f)
            vulnerable = 1;
    } else {
        guardTime = 2.0f;
    }
}

void em0070::ActHeavyWhileStunned()
{
    inReaction = 1;
    actionPoint = Position();
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x117, 3.0f, er::kKillHandleA, 0);
        WeaponCode(13, er::kBackHandBone);
        step = 1;
    } else if (motion.Update() != 0) {
        BackToStun();
        return;
    }
    if (stunTimer > 0.0f)
        vulnerable = 1;
    motion.ApplyRootMotion(1.0f, 1.0f);
}
