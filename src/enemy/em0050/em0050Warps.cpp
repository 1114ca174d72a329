// The em0050's jump, fall and landing (8, 9, 10), the warp out (17), the
// strike after warping in (20) and the silent removal (50).

#include "enemy/em0050.h"
#include "enemy/em0050/em0050Roles.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "obj/RetireAfter.h"
#include "state/TimeScale.h"

namespace {

// Counted down by timeScale, not by updates: at a time scale of 0.5 the 180 last 360 updates.
constexpr float kFallFrames = 180.0f;
constexpr float kLeaveFrames = 121.0f;
constexpr int kWarpEffect = 70;

} // namespace

// ---- 8, 9, 10: jump, fall, landing (no routine starts the jump)

void em0050::CheckJump()
{
    // Step 1 of ActJump goes straight to 3, so this test opens only once the first motion has
    // ended. Ground contact during the take-off therefore cannot end the jump.
    if (step >= 2 && motion.seq.TestFlagA(14) == 0 && groundFlag != 0)
        SetAction(kModeNormal, kActLand, 0, 0);
}

void em0050::ActJump()
{
    gravityOn = 0;
    if (step == 0) {
        HwDebugPrint("[em0050] the jump (8) started\n");
        PlayMotion(0x050, 10.0f);
        KeptEffect(19, 19);
        step = 1;
    }
    // The else keeps the second motion from being updated in the same call that starts it; its
    // first update comes a frame later.
    if (step == 1) {
        if (motion.Update() != 0) {
            PlayMotion(0x051, 3.0f);
            KeptEffect(26, 26);
            step = 3;
        }
    } else if (step == 3 && motion.Update() != 0) {
        SetAction(kModeNormal, kActFall, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0050::CheckFall()
{
    if (groundFlag != 0)
        SetAction(kModeNormal, kActLand, 0, 0);
}

// Has two ways out: CheckFall sends it to the landing on ground contact, and the timer here sends
// it to kActLeave when no ground is met in time.
void em0050::ActFall()
{
    if (step == 0) {
        PlayMotionNoSeq("053", 20.0f);
        workTimer = kFallFrames;
        step = 1;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    workTimer -= timeScale;
    if (workTimer <= 0.0f)
        SetAction(kModeNormal, kActLeave, 0, 1);
}

void em0050::ActLand()
{
    if (step == 0) {
        PlayMotion(0x052, 3.0f);
        KeptEffect(20, 20);
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 17, the warp out: away for good when the battle let it go

void em0050::ActWarpOut()
{
    useChannel1 = 1;
    activeLook = 1;
    if (step == 0) {
        PlayMotion(0x204, 10.0f);
        // Taken as a copy on entry, so the effect is given the place where the body stood when the
        // warp began.
        const D3DXMATRIX at = Root().world;
        EspManager::CallEffectMatrix(nullptr, kOwner, kWarpEffect, &timeScaleHandle, nullptr, &at, nullptr,
                                     static_cast<int>(kEffectKey), nullptr, 0);
        workCount = 0;
        step = 1;
    }
    // With mayReappear at 0 the warp ends in the removal. Otherwise the parameter is handed on
    // unchanged, because ActWarpStrike reads it to set noSeqAttacks.
    if (motion.Update() != 0) {
        if (mayReappear == 0)
            SetAction(kModeNormal, kActVanish, 0, 0);
        else
            SetAction(kModeNormal, kActWarpStrike, 0, parameter);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 20, the strike after warping in before the player

void em0050::CheckWarpStrike()
{
    // Step 0 of ActWarpStrike clears attackCountered. Without the step test, a value left from an
    // earlier attack could end this strike before it starts.
    if (step >= 1 && attackCountered != 0)
        SetAction(kModeNormal, kActCountered, 0, 0);
}

void em0050::ActWarpStrike()
{
    attackFlag = activeLook = attackActive = 1;
    if (step == 0) {
        PlayMotion(0x303, 10.0f);
        KeptEffect(23, 23);
        // Has to come before the matrix below is built, which takes its translation from the new
        // Position().
        PlaceInFrontOfPlayer();
        // The world matrix still holds the place it vanished from.
        D3DXMATRIX euler, at;
        MatrixRotationEuler(&euler, Hw::Xyz(Angles()), 5);
        // The Euler turn is applied first and the body's rotation after it; the translation row is
        // then overwritten with the position.
        D3DXMatrixMultiply(&at, &euler, &RotationMatrix());
        at._41 = Position().x;
        at._42 = Position().y;
        at._43 = Position().z;
        EspManager::CallEffectMatrix(nullptr, kOwner, kWarpEffect, &timeScaleHandle, nullptr, &at, nullptr,
                                     static_cast<int>(kEffectKey), nullptr, 0);
        attackCountered = 0;
        workCount = 0;
        step = 1;
    }
    // The result is kept so that the turn and the root motion still run on the motion's last
    // frame, before the action changes.
    const int ended = motion.Update();
    TurnToPlayer(0.05f, kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended != 0) {
        // workCount was zeroed at step 0, so only a count made during this strike leads to the
        // taunt.
        if (workCount != 0)
            SetAction(kModeNormal, kActTaunt, 0, 0);
        else
            ReturnToIdle();
        return;
    }
    if (parameter != 0)
        noSeqAttacks = 1;
    CountSeqHits();
    if (motion.seq.TestFlagA(7) != 0)
        Deactivate();
}

// ---- 50, the silent removal: nothing dropped, no death counted

void em0050::ActVanish()
{
    flags.fetch_and(~kFlagBodyPush);
    // Repeated each frame, so a slowdown set elsewhere does not stretch the removal.
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    noDamageTimer = 2.0f;
    downFlag = 1;
    gravityOn = 0;
    useChannel1 = 1;
    if (step == 0) {
        markerWord = 0;
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motionEffects.effectC.EndAll(10.0f, 0);
        motion.sounds.StopAll();
        motion.seq.Reset();
        HideHealthGauge();
        this->*em0050Roles::gaugeShown = 0;
        workTimer5 = kLeaveFrames;
        step = 1;
    }
    Deactivate();
    // The wait runs on global time channel 2, not on the object's own scale. ReturnTrue is asked
    // only after Tick reports true, and Finish needs both.
    if (RetireAfter::Tick(workTimer5, GlobalTimeScaleHandles[2].GetScale()) && ReturnTrue() != 0)
        RetireAfter::Finish(*this);
}
