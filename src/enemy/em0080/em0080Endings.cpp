// The em0080's set pieces (47, 48: it stands and strikes a pose once the
// player comes into range ahead), the two halves of a cut body (49
// sinking, 50 sliding), its death (51) and forced death (52). The deaths'
// retire countdowns run on the world's channel, so slow motion does not
// hold a dead body back.

#include "enemy/em0080.h"
#include "enemy/em0080/em0080Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "model/cMotionSoundList.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "weapon/cHeldWeapon.h"

#include <cmath>

namespace em0080Endings {

constexpr std::uint32_t kNoBlend = 0x20;
constexpr float kWatchNear = 40.0f, kWatchFar47 = 150.0f, kWatchFar48 = 200.0f;
constexpr int kWaveFlag = 6;
constexpr std::uint32_t kRoomIntro = 0x100000u;
constexpr float kDegree = 0.017453292f, kQuarterTurn = 1.5707964f;
constexpr float kDeathFrames = 242.0f, kVanishFrames = 30.0f, kThirdHandleFade = 10.0f;
constexpr int kDeathEffect = 43, kVanishEffect = 0, kVanishSound = 120, kGlowSound = 43;

float WorldScale()
{
    return GlobalTimeScaleHandles[2].GetScale();
}

} // namespace em0080Endings

namespace en = em0080Endings;
namespace sh = em0080Shared;

float em0080::PlayerAhead()
{
    if (gPlayer == nullptr)
        return 0.0f;
    D3DXMATRIX euler, frame, back;
    MatrixRotationEuler(&euler, D3DXVECTOR3(0.0f, Angles().y, 0.0f), 5);
    D3DXMatrixMultiply(&frame, &euler, &RotationMatrix());
    frame._41 = Position().x;
    frame._42 = Position().y;
    frame._43 = Position().z;
    D3DXMatrixInverse(&back, nullptr, &frame);
    const D3DXVECTOR4& c = gPlayer->centre;
    return c.x * back._13 + c.y * back._23 + c.z * back._33 + back._43;
}

// em0080::Check47, Check48: the player strictly between 40 and 150 (47)
// or 200 (48) ahead starts the pose (step 2).
void em0080::CheckWatch()
{
    if (gPlayer == nullptr || step >= 2)
        return;
    const float z = PlayerAhead();
    const float far = action == kActScriptedA ? en::kWatchFar47 : en::kWatchFar48;
    if (z > en::kWatchNear && z < far)
        SetAction(kModeNormal, action, 2, parameter);
}

void em0080::Exec47()
{
    Exec48();
}

// em0080::Exec48 (and 47): no gauge; stands, then the pose; 48 fires its
// line waves in each flag-6 frame with the player more than 40 ahead.
void em0080::Exec48()
{
    gaugeEnabled = 0;
    cHeldWeapon::SetMoving(LiveObject(wp0202Obj), 1);
    if (action == kActScriptedA) {
        flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
        applyVelocity = 0;
    }
    if (step == 0) {
        PlayMotion(0, 0x000, 20.0f);
        actionPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, action, 1, parameter);
        motion.Update();
    } else if (step == 1) {
        motion.Update();
    } else if (step == 2) {
        PlayOwnMotion(0, 0x001, 10.0f, 1);
        SetAction(kModeNormal, action, 3, parameter);
    }
    if (step == 3) {
        motion.Update();
        if (motion.GetEnded() != 0)
            SetAction(kModeNormal, action, 0, parameter);
        else if (action == kActScriptedB && motion.seq.TestFlagA(en::kWaveFlag) != 0 && PlayerAhead() > en::kWatchNear)
            FireWaveLines(1, 1);
    }
}

void em0080::HalfFrame()
{
    defeated = 1;
    usePlayerTime = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    flags.fetch_and(~kFlagBodyPush);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
}

// The halves' step 2: the sinking starts (60 frames), the sweep stops.
void em0080::BeginSink()
{
    actionTimer2 = 0.0f;
    actionTimer = 60.0f;
    sweepQuery().StopAttackSweep();
    SetAction(kModeNormal, action, 3, parameter);
}

// The sinking of a half: along its own up axis (straight down during the
// room's intro), faster each frame; the drift fades; 2 and 3 topple.
void em0080::HalfSink(bool topple)
{
    if (GameFlags::Test(sh::kAppWord, en::kRoomIntro)) {
        Position().y += actionTimer2 * timeScale;
    } else {
        const D3DXVECTOR4 up = sh::Through(D3DXVECTOR4(0.0f, actionTimer2, 0.0f, 0.0f), RotationMatrix());
        Position().x += up.x * timeScale;
        Position().y += up.y * timeScale;
        Position().z += up.z * timeScale;
    }
    actionTimer2 -= gravity * timeScale;
    driftVector.x *= 0.95f;
    driftVector.y *= 0.95f;
    driftVector.z *= 0.95f;
    if (!topple)
        return;
    if (parameter == 2 && Angles().z > -en::kQuarterTurn)
        Angles().z = std::fmax(-en::kQuarterTurn, Angles().z - en::kDegree);
    else if (parameter == 3 && Angles().z < en::kQuarterTurn)
        Angles().z = std::fmin(en::kQuarterTurn, Angles().z + en::kDegree);
}

// The drift of a half (already in world axes), then root motion, no
// velocity.
static void DriftHalf(em0080& e)
{
    const D3DXVECTOR4& d = e.driftVector;
    e.Position().x += d.x * e.timeScale;
    e.Position().y += d.y * e.timeScale;
    e.Position().z += d.z * e.timeScale;
    e.motion.ApplyRootMotion(1.0f, 1.0f);
    e.applyVelocity = 0;
}

// em0080::Exec49: the half sinking (parameter: which half, 0-3); at its
// motion's end 51 with parameter 1.
void em0080::Exec49()
{
    HalfFrame();
    if (step == 0) {
        EspManager::KillByKey(0, this, 0);
        struct cHalf {
            int number, effect, sub;
        };
        static constexpr cHalf kHalves[4] = {{0x302, 58, 0}, {0x303, 58, 1}, {0x300, 57, 0}, {0x301, 57, 1}};
        const cHalf& h = kHalves[parameter >= 0 && parameter <= 3 ? parameter : 0];
        PlayOwnMotion(1, h.number, 3.0f, -1, en::kNoBlend);
        EspManager::CallEffectOnObjectSub(kOwner, h.effect, h.sub, &timeScaleHandle, this, 0, this, 0);
        sh::CopyMotion(wp0182Obj, 0);
        driftVector = velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        actionTimer = 30.0f;
        SetAction(kModeNormal, action, 1, parameter);
    }
    if (step == 1) {
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            SetAction(kModeNormal, action, 2, parameter);
    } else if (step == 2) {
        BeginSink();
    }
    if (step == 3) {
        motion.Update();
        HalfSink(true);
        if (motion.GetEnded() != 0) {
            SetAction(kModeNormal, kActDeath, 0, 1);
            return;
        }
    }
    DriftHalf(*this);
}

// em0080::Exec50: the half sliding by its parameter (1: not at all), then
// sinking; upright on the ground it ends early; then 51.
void em0080::Exec50()
{
    HalfFrame();
    timeBlend = 0.0f;
    evadeLock = 1;
    if (step == 0) {
        PlayMotion(0, 0x400, 3.0f, -1, en::kNoBlend);
        sh::CopyMotion(wp0182Obj, 0);
        actionTimer = 30.0f;
        D3DXVECTOR4 push(0.1f, 0.0f, 0.0f, 1.0f);
        if (parameter == 1)
            push = D3DXVECTOR4(-0.0f, 0.0f, 0.0f, 1.0f);
        else if (parameter == 2)
            push = D3DXVECTOR4(0.0f, 0.0f, -0.05f, 1.0f);
        else if (parameter == 3)
            push = D3DXVECTOR4(0.0f, 0.0f, 0.05f, 1.0f);
        driftVector = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // Turned once, by the world matrix's axes (its facing and scale,
        // not its translation); the drift then moves in world axes.
        const D3DXVECTOR4 turned = sh::Through(push, Root().world);
        actionPoint = D3DXVECTOR4(turned.x * 0.01f, turned.y * 0.01f, turned.z * 0.01f, 0.01f);
        SetAction(kModeNormal, action, 1, parameter);
    }
    if (step == 1) {
        driftVector.x += actionPoint.x * timeScale;
        driftVector.y += actionPoint.y * timeScale;
        driftVector.z += actionPoint.z * timeScale;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            SetAction(kModeNormal, action, 2, parameter);
    } else if (step == 2) {
        BeginSink();
    } else if (step == 3) {
        HalfSink(false);
        if (groundFlag != 0 && RotationMatrix()._22 > 0.7f)
            actionTimer = 0.0f;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f) {
            SetAction(kModeNormal, kActDeath, 0, 0);
            return;
        }
    }
    DriftHalf(*this);
}

// em0080::Exec51: death (parameter 2 after the finisher, 1 after a half):
// the glow and effect 43 (not after the finisher), the drops and the
// vanish after 30 frames (at once and none after the finisher), retired
// 242 frames of the world's channel after it began.
void em0080::DeathFrame()
{
    flags.fetch_and(~kFlagBodyPush);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    hitStopTime = 2.0f;
    evadeLock = 1;
    applyVelocity = 0;
    usePlayerTime = 1;
}

void em0080::Exec51()
{
    DeathFrame();
    defeated = 1;
    if (step == 0) {
        setWords.counted = 0;
        effect.KillAll(0);
        secondEffect.KillAll(0);
        thirdEffect.EndAll(en::kThirdHandleFade, 0);
        hp = 0;
        motion.sounds.StopAll();
        motion.seq.Reset();
        sh::CopyMotion(wp0182Obj, 0);
        AddComboBonusOnce();
        if (SlowMotionManager::IsRunning() != 0 && killCounted == 0)
            TargetManager::QueueKillTally(1, 0, 0);
        killCounted = 1;
        actionTimer = 30.0f;
        actionTimer2 = 1.0f;
        if (parameter != 2) {
            EspManager::CallEffect(nullptr, kOwner, en::kDeathEffect, &timeScaleHandle, this, nullptr, nullptr, 0,
                                   this, 0);
            if (glowOn == 0) {
                glowOn = 1;
                brightness = 1.0f;
                PlaySe(en::kGlowSound, static_cast<int>(kOwner), 1, 0);
            }
        }
        actionTimer4 = en::kDeathFrames;
        actionTimer5 = parameter == 2 ? 0.0f : en::kVanishFrames;
        SetAction(kModeNormal, action, 1, parameter);
        if (actionTimer5 <= 0.0f)
            Deactivate();
    }
    if (actionTimer5 > 0.0f) {
        actionTimer5 -= 1.0f;
        if (actionTimer5 <= 0.0f) {
            DropDefaultCurrency();
            DropItem(0);
            EspManager::KillByKey(0, this, 0);
            EspManager::CallEffect(nullptr, kOwner, en::kVanishEffect, &GlobalTimeScaleHandles[2], this, nullptr,
                                   nullptr, 0, this, 0);
            PlaySe(en::kVanishSound, static_cast<int>(kOwner), 1, 0);
        }
    } else {
        Deactivate();
    }
    if (RetireAfter::Tick(actionTimer4, en::WorldScale()))
        RetireAfter::Finish(*this);
}

// em0080::Exec52: the forced death: hidden at once, its children released
// and retired 121 frames of the world's channel later.
void em0080::Exec52()
{
    DeathFrame();
    if (step == 0) {
        setWords.counted = 0;
        effect.KillAll(0);
        secondEffect.KillAll(0);
        motion.seq.Reset();
        actionTimer4 = RetireAfter::kFrames;
        gaugeEnabled = 0;
        SetAction(kModeNormal, action, 1, parameter);
    }
    Deactivate();
    if (RetireAfter::Tick(actionTimer4, en::WorldScale())) {
        ReleaseChildren();
        RetireAfter::Finish(*this);
    }
}
