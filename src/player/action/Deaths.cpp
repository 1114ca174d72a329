// The death actions: each holds the player lifeless and decides when the
// game over starts; the held ones wait for their holder.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "gimmick/GimmickRiderHooks.h"
#include "hw/app/GameFlags.h"
#include "player/PlayerDamageCommon.h"
#include "obj/ObjManager.h"
#include "scene/GameOver.h"
#include "scene/ScenarioManager.h"
#include "state/GameProgress.h"

#include <algorithm>

namespace {

using namespace player_damage;

// Drives each death from an Exec method that sets its markers again on every call and does its
// one-time set-up while step is 0. After that a motion, a timer or the loss of the holder leads to
// the game over, though Exec457 and Exec461 have no such end of their own. The Start methods for
// 456, 457 and 459 empty hp before they set the action; HolderGone later reads hp to choose
// between the game over and a normal exit.
constexpr std::uint32_t kPl0045 = 0x10045;
constexpr std::uint32_t kGm022a = 0x5022a;
constexpr int kSeqHoldFlag = 7;
constexpr int kCarriedFall = 6;
constexpr int kDeathCameraMode = 10;
constexpr std::uint32_t kForcedDeathControl = 0x90000000u;
constexpr std::uint32_t kGimmickKind = 0x50000;
constexpr std::uint32_t kEffectKind = 0x60000;

} // namespace

void pl0000::Exec451()
{
    HurtMarkers(true, false, 5.0f);
    HoldMarkers();
    frame.mSkipHitCheck = 1;
    // Only the first frame looks at the carried object, so a later change to it cannot switch the
    // branch. Carrying 0x10045 leads to step 2, 0x5022a to step 4, and anything else stays on the
    // plain death.
    if (step == 0) {
        if (carrying != 0 && carriedObj != nullptr && carriedObj->objId == kPl0045)
            step = 2;
        if (carrying != 0 && carriedObj != nullptr && carriedObj->objId == kGm022a)
            step = 4;
    }
    switch (step) {
    case 0:
        mVitalityEvent = 2;
        PlayPlMotion("pl0010_421");
        ResetGaugeAndCombo();
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            StartGameOver(0);
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    case 2:
    case 4:
        PlayDamageMotion(step == 2 ? "pl0045.dat\\pl0010_765.mot" : "gm022a.dat\\pl0010_775.mot", true, 3.0f, 0x20);
        // The carried gimmick falls with the player.
        if (step == 4)
            Gm022aReact(carriedObj, kCarriedFall);
        // Here the game over starts together with the motion, while the plain death waits for its
        // motion to end.
        StartGameOver(0);
        actionWork.SetTimer(0, 30.0f);
        // Steps 2 and 4 become 3 and 5, which match no case, so this block runs once and the timer
        // below alone keeps the motion going, for 30 updates at time scale 1.
        ++step;
        break;
    default:
        break;
    }
    if (actionWork.Timer(0) > 0.0f) {
        actionWork.SetTimer(0, actionWork.Timer(0) - timeScale);
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
}

void pl0000::Exec452()
{
    // No motion is started in this action: the one already playing runs on until the 90-frame
    // timer ends.
    HurtMarkers(true, false, 5.0f);
    HoldMarkers();
    frame.mSkipHitCheck = 1;
    if (step == 0) {
        mVitalityEvent = 2;
        ResetGaugeAndCombo();
        actionWork.SetTimer(0, 90.0f);
        step = 1;
        return;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (TimerOut(0))
        StartGameOver(0);
}

void pl0000::Exec454()
{
    HurtMarkers(true, false, 5.0f);
    mDeathFadeOn = 1;
    mPhysicsOn = 0;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    HoldMarkers();
    frame.mSkipHitCheck = 1;
    if (parameter != 0)
        mFieldHitMode = 1;
    if (step == 0) {
        // The script takes the screen; gimmicks and effect objects stop.
        GameFlags::SetBits(2, 0x20000000u);
        ScenarioManager::BeginScriptControl(kForcedDeathControl);
        ObjManager::SetKindDisabled(kGimmickKind, 1);
        ObjManager::SetKindDisabled(kEffectKind, 1);
        GameFlags::SetBits(14, 0x10000000u);
        PlayPlMotion("pl0010_430", false, 0.0f, 0x20);
        actionWork.SetTimer(0, 150.0f);
        actionWork.SetTimer(1, 90.0f);
        mDeathFade = 1.0f;
        EspManager::CallEffectOnObject(kPlayerBank, parameter == 1 ? 127 : 85, &timeScaleHandle, this, 12, this, 0);
        ResetGaugeAndCombo();
        step = 1;
        return;
    }
    Vibrate(0.5f, 0.5f, 2);
    SetHidden(0);
    // The fade waits for the 90-frame timer. At time scale 1 it then drops by 0.01 over the last
    // 60 of the 150 frames, so mDeathFade is about 0.4 when the game over starts.
    if (actionWork.Timer(1) > 0.0f)
        actionWork.SetTimer(1, actionWork.Timer(1) - timeScale);
    else
        mDeathFade = std::max(0.0f, mDeathFade - 0.01f * timeScale);
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (TimerOut(0))
        StartGameOver(0);
}

void pl0000::Exec455()
{
    HurtMarkers(true, false, 5.0f);
    mPhysicsOn = 0;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    frame.mSkipHitCheck = 1;
    if (step == 0) {
        PlayPlMotion("pl0010_421");
        step = 1;
        return;
    }
    // The only way out of this action; the end of the motion is ignored.
    if (HolderGone("held by the partner"))
        return;
    SetHidden(0);
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// 456 and 457: held lifeless where the holder's bone is.
void pl0000::Exec456()
{
    // Shared with 457, so whatever belongs to the pinned death alone is guarded by the action
    // number: the camera, mForcedAction, the vibration and the holder test.
    if (action == 456)
        CameraManager::MainCamera().RequestMode(kDeathCameraMode);
    flags.fetch_and(~std::uint32_t(0x2 | 0x4));
    HurtMarkers(true, false, 2.0f);
    mAreaForceOn = 0;
    if (action == 456)
        mForcedAction = 1;
    mGripped = 1;
    mPhysicsOn = 0;
    groundSkipHold = 1;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    frame.mSkipHitCheck = 1;
    HoldMarkers();
    // Copies the translation row of the bone's world matrix every frame, so the player follows the
    // holder. Without a holder or bone the position stays as it was.
    if (linkPartner != nullptr)
        if (cModelNode* bone = linkPartner->GetBone(pinBone)) {
            Position().x = bone->world._41;
            Position().y = bone->world._42;
            Position().z = bone->world._43;
        }
    if (step == 0) {
        mVitalityEvent = 2;
        if (action == 456) {
            PlayPlMotion("pl0010_540", false, 0.0f, 0x20);
            Vibrate(0.7f, 0.7f, 30);
        } else {
            PlayPlMotion("pl0010_000", false, 0.0f, 0x20);
        }
        step = 1;
    } else if (action == 456 && HolderGone("pinned dead")) {
        return;
    }
    motion.Update();
    motion.seq.SetFlagA(kSeqHoldFlag);
}

void pl0000::Exec457()
{
    Exec456();
}

void pl0000::Exec459()
{
    CameraManager::MainCamera().RequestMode(kDeathCameraMode);
    flags.fetch_and(~std::uint32_t(0x2 | 0x4));
    HurtMarkers(true, false, 2.0f);
    mAreaForceOn = 0;
    frame.mSkipHitCheck = 1;
    mPhysicsOn = 0;
    groundSkipHold = 1;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (step == 0) {
        mVitalityEvent = 2;
        vitality = hp = 0;
        PlayPlMotion("pl0010_7f3", false, 0.0f, 0x20);
        actionWork.SetTimer(0, 120.0f);
        step = 1;
    }
    const float a = actionWork.Timer(0);
    if (a > 0.0f) {
        actionWork.SetTimer(0, a - timeScale);
        // The factor is 1/120, so the vibration starts at full strength, is at half with 60 frames
        // left and fades to nothing with the timer.
        Vibrate(0.008333334f * a, 0.008333334f * a, 2);
    }
    if (motion.Update() != 0)
        StartGameOver(0);
}

void pl0000::Exec460()
{
    // The -1 keeps the per-frame call off the protection timers; they are set to 10 once in step 0
    // and not renewed here.
    HurtMarkers(true, true, -1.0f);
    frame.mSkipHitCheck = 1;
    mShockGrace = 120.0f;
    if (step == 0) {
        mVitalityEvent = 1;
        PlayPlMotion("pl0010_41d", false, 0.0f, 0x20);
        ResetGaugeAndCombo();
        // The motion is advanced this once only; later frames just hold the shock flag and count
        // down.
        motion.Update();
        actionWork.SetTimer(0, 120.0f);
        noDamageTimer = mSpecialHurtTimer = 10.0f;
        step = 1;
        return;
    }
    mShocked = 1;
    if (TimerOut(0))
        StartGameOver(0);
}

// Holds the player still without a timer or an exit, so the action lasts until something else
// changes it.
void pl0000::Exec461()
{
    flags.fetch_and(~std::uint32_t(0x2 | 0x4));
    frame.mHurtFlag = 1;
    mPhysicsOn = 0;
    groundSkipHold = 1;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    frame.mSkipHitCheck = 1;
    if (step == 0) {
        PlayPlMotion("pl0010_000", false, 0.0f, 0x20);
        ResetGaugeAndCombo();
        step = 1;
    }
    motion.Update();
    motion.seq.SetFlagA(kSeqHoldFlag);
}

int pl0000::StartPinnedDeath456(cObj* holder, int bone)
{
    if (holder == nullptr)
        return 0;
    PrepareForcedAction(0);
    frame.mSkipHitCheck = 1;
    mForcedAction = 1;
    mHoldState = 0;
    // The link and the bone must be in place before the action runs, since Exec456 reads them from
    // its first frame.
    linkPartner = holder;
    pinBone = bone;
    vitality = hp = 0;
    // Covers the time until Exec456 first runs; from then on its HurtMarkers call sets both timers
    // to 2 each frame.
    noDamageTimer = mSpecialHurtTimer = 30.0f;
    SetPlayerAction(kModeNormal, 456, 0, 0);
    motion.seq.SetFlagA(kSeqHoldFlag);
    return 1;
}

void pl0000::StartDeath457()
{
    PrepareForcedAction(0);
    vitality = hp = 0;
    noDamageTimer = mSpecialHurtTimer = 30.0f;
    SetPlayerAction(kModeNormal, 457, 0, 0);
    motion.seq.SetFlagA(kSeqHoldFlag);
}

void pl0000::StartDeath459()
{
    // A player already dead is left alone, so a second call cannot restart the death.
    if (hp <= 0)
        return;
    PrepareForcedAction(0);
    vitality = hp = 0;
    noDamageTimer = mSpecialHurtTimer = 30.0f;
    frame.mSkipHitCheck = 1;
    SetPlayerAction(kModeNormal, 459, 0, 0);
}

// Unlike the death starters, this leaves hp and vitality as they are.
void pl0000::StartAction461()
{
    if (hp <= 0)
        return;
    frame.mHurtFlag = 1;
    mExternalBusy = 1;
    SetPlayerAction(kModeNormal, 461, 0, 0);
}
