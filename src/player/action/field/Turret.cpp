// The gun turret gm0580 manned (404) and the death at it (405): the
// sticks aim it (a dead zone of 300, up to a degree a frame), a press fires
// at once, a held button every 12 frames, never two shots within 6.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "gimmick/gm05/gm0580.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "scene/InputMode.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace {

constexpr int kTurretCamera = 0x43;
constexpr int kTurretIdle = 0x000;
constexpr float kTurretBlend = 2.0f;
constexpr float kTurretDeadZone = 300.0f;
constexpr float kTurretDeadZoneSq = kTurretDeadZone * kTurretDeadZone;
// (|u| - 300) / 700 of a degree: one degree a frame at full tilt.
constexpr float kTurretTurnScale = 0.0014285714f * 0.017453292f;
constexpr std::uint32_t kTurretFireButtons = 0x20 | 0x40 | 0x80;
constexpr float kTurretHoldRepeat = 12.0f, kTurretCooldown = 6.0f;
constexpr std::uint32_t kInvertA29 = 1u << 29, kInvertB28 = 1u << 28, kInvertB29 = 1u << 29;
constexpr int kTurretDeathEffect = 1, kTurretDeathCue = 0;
constexpr float kTurretDeathFrames = 20.0f;
constexpr int kTurretLeaveAction = 417;

float TurretStep(float input)
{
    return std::copysign((std::fabs(input) - kTurretDeadZone) * kTurretTurnScale, input);
}

} // namespace

// pl0000::TurretAim. In: the left stick (the right one while the left
// rests), the inversion options, the input mode. Out: the turret turned,
// the player on its seat facing it.
void pl0000::TurretAim(cGameObj* turret)
{
    const std::uint32_t aimOptionsA = gGameProgress.optionsA;
    const std::uint32_t aimOptionsB = gGameProgress.optionsB;
    const float rawAxes[4] = {mPadInput.leftX, mPadInput.leftY, mPadInput.rightX, mPadInput.rightY};
    float u = -rawAxes[0];
    float w = (aimOptionsA & kInvertA29) != 0 ? -rawAxes[1] : rawAxes[1];
    if (rawAxes[0] * rawAxes[0] + rawAxes[1] * rawAxes[1] < kTurretDeadZoneSq) {
        if (gInputModeWord.load(std::memory_order_relaxed) == 0) {
            u = -rawAxes[2];
            w = (aimOptionsA & kInvertA29) != 0 ? -rawAxes[3] : rawAxes[3];
        } else {
            u = (aimOptionsB & kInvertB28) != 0 ? -rawAxes[2] : rawAxes[2];
            w = (aimOptionsB & kInvertB29) != 0 ? rawAxes[3] : -rawAxes[3];
        }
    }
    gm0580* cannon = gm0580::Of(turret);
    if (cannon != nullptr && u * u > kTurretDeadZoneSq)
        cannon->TurnYaw(TurretStep(u));
    if (cannon != nullptr && w * w > kTurretDeadZoneSq)
        cannon->TurnPitch(TurretStep(w));
    turret->UpdateMatrices();
    if (cannon != nullptr)
        cannon->GetSeatPosition(&Position());
    Angles().y = targetAngle = GetAngleToPos(turret->Position());
}

// pl0000::TurretFire. State: the hold timer actFloat[0] and the cooldown
// actFloat[1]. A press asks a shot; a held button asks one each time the
// hold timer runs out; an asked shot fires once the cooldown is over.
void pl0000::TurretFire(cGameObj* turret)
{
    float* f = actionWork.actFloat;
    bool asked = (padTriggered & kTurretFireButtons) != 0;
    if ((padDown & kTurretFireButtons) == 0) {
        f[0] = kTurretHoldRepeat;
    } else {
        f[0] -= timeScale;
        if (f[0] <= 0.0f) {
            asked = true;
            f[0] = kTurretHoldRepeat;
        }
    }
    if (f[1] > 0.0f)
        f[1] -= timeScale;
    if (asked && f[1] <= 0.0f) {
        f[1] = kTurretCooldown;
        if (gm0580* cannon = gm0580::Of(turret))
            cannon->Fire();
    }
}

void pl0000::CheckTurretUse()
{
    if (CheckJumpEvadeInput() != 0)
        return;
    const gm0580* cannon = gm0580::Of(turretObject);
    if (turretObject != nullptr && (turretObject->IsRetired() || (cannon != nullptr && cannon->Destroyed != 0)))
        turretObject = nullptr;
    if (turretObject == nullptr)
        SetAction(kModeNormal, kTurretLeaveAction, 0, 0);
}

// The words of 404 and 405 in every frame; the idle in their first.
void pl0000::TurretStand()
{
    turretActive = 1;
    frame.costumePartRequest = 1;
    frame.handPoseA = frame.handPoseB = 2;
    CameraManager::MainCamera().RequestMode(kTurretCamera);
    if (step == 0)
        PlayActionMotion("pl0010.dat", kTurretIdle, kMotionNone, kTurretBlend, 0.0f, 0);
}

void pl0000::TurretUse()
{
    TurretStand();
    if (step == 0) {
        step = 1;
        actionWork.actFloat[0] = actionWork.actFloat[1] = 0.0f;
    }
    UpdateActionMotion();
    if (cGameObj* turret = FieldPartner(turretObject)) {
        TurretAim(turret);
        TurretFire(turret);
    }
    motion.seq.SetFlagA(7);
}

// pl0000::TurretDeath. The death at the turret: its effect and sound once,
// the game over after 20 frames.
void pl0000::TurretDeath()
{
    TurretStand();
    if (step == 0) {
        actionWork.actFloat[0] = kTurretDeathFrames;
        if (cGameObj* turret = FieldPartner(turretObject)) {
            EspManager::CallEffectOnObject(gm0580::kBank, kTurretDeathEffect, nullptr, turret, 0, nullptr, 0);
            SoundPlaySeOnObject("gm0580", kTurretDeathCue, this, -1);
        }
        step = 1;
    } else {
        UpdateActionMotion();
        actionWork.actFloat[0] -= timeScale;
        if (actionWork.actFloat[0] <= 0.0f)
            StartGameOver(0);
    }
    motion.seq.SetFlagA(7);
}
