// The em0040's idle, approach and step actions (3, 4, 5, 10, 11) with the
// main decision loop of 3 and 4, and the vanish and surface rules they
// call.

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "weapon/wp0126.h"

#include <cmath>

namespace sh = em0040Shared;

namespace {

// Turn rates for TurnToPlayer, and half pi (90 degrees) as the largest step. The actions here
// share that step and differ only in rate.
constexpr float kIdleTurn = 0.05f, kFlourishTurn = 0.2f, kQuarterTurn = 1.5707964f;
constexpr int kStepEffect = 24, kFlourishEffect = 12;
constexpr std::uint32_t kIdleTimedFrames = 600;

} // namespace

void em0040::TurnToPlayer(float rate, float maxStep)
{
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->Position());
    TurnToTargetAngle(rate, maxStep);
}

// ActApproach and ActStep call this just before choosing their motion, so the variant follows the
// difficulty or timed state of that moment.
int em0040::HardRule()
{
    const int d = Difficulty();
    hardVariant = d == 3 || d == 4 || GetTimedStateWord() != 0 ? 1 : 0;
    return hardVariant;
}

void em0040::BodyEffect(int effect, cObj* parent, int subVariant, EspHandle* handle)
{
    EspManager::CallEffect(handle, kOwner, effect, &timeScaleHandle, parent, nullptr, nullptr,
                           static_cast<int>(0x80000000u), nullptr, 0, EspManager::kAnyVariant, 0, nullptr, subVariant,
                           1.0f);
}

// A slot whose object is gone or is not a wp0126 is passed over, so one weapon can play without
// the other.
void em0040::PlayWeapons(int code)
{
    for (cObjRef* slot : {&weaponB, &weaponA})
        if (wp0126* w = AsWp0126(LiveObject(*slot)))
            w->PlayMotion(code);
}

// ---- the rules the decisions share

int em0040::CheckWallSurface(int fromWall)
{
    // The body must be alive and touching ground whose surface carries bit 0x1000; the top bit of
    // spawnWordB switches the rule off. A return of 1 means the action has changed, and callers
    // must not choose another.
    if (groundFlag == 0 || hp <= 0 || (spawnWordB & 0x80000000u) != 0 ||
        (groundQuery().Result().GetSurfaceFlags() & 0x1000u) == 0)
        return 0;
    // _22 is the height of the body's up axis: 1 when upright, 0 on a vertical wall. Only a caller
    // passing 1 can get the wall hit; the others here pass 0 and vanish.
    SetAction(kModeNormal, fromWall == 1 && RotationMatrix()._22 < sh::kWallUp ? kActWallHit : kActVanish, 0, 0);
    return 1;
}

int em0040::CheckVanish()
{
    const auto vanish = [this]() {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return 1;
    };
    if (returningHome != 0 || gPlayer == nullptr || !MainPlayerGrounded() || stayInBattle == 0 || hp <= 0)
        return 0;
    // Room 0x320: not while the player stands on its high ground.
    const D3DXVECTOR4 ledge(-17.58f, -137.48f, 18.65f, 1.0f);
    if (SceneManager::GetRoomId() == 0x320 && Hw::DistanceSq(gPlayer->centre, ledge) < 900.0f &&
        gPlayer->centre.y > -140.0f)
        return 0;
    const bool westRoom = (spawnWordB & 0x80000000u) != 0;
    // A sight blocked for more than 120 settles the matter at once. With the top bit of spawnWordB
    // set, a blocking surface that faces downward prevents the vanish.
    if (sightBlockedTime > 120.0f)
        return westRoom && sightNormal.y < -0.5f ? 0 : vanish();
    if (westRoom)
        return 0;
    // 1600 is 40 units squared.
    if (Hw::DistanceSq(gPlayer->Position(), Position()) > 1600.0f)
        return vanish();
    const D3DXMATRIX& a = gPlayer->RotationMatrix();
    const D3DXMATRIX& b = RotationMatrix();
    // The dot product of the two up axes is the cosine of the angle between them: 1 on the same
    // floor, 0 with one on a wall, -1 on opposite surfaces. The limit of 0.7 is about 45 degrees.
    const float d = a._21 * b._21 + a._22 * b._22 + a._23 * b._23;
    if (d < 0.7f) {
        upMismatchTime += timeScale;
        if (upMismatchTime > 120.0f) {
            // After 120 of mismatch the body vanishes if its sweep has a hit or the draw gives 0.
            // Otherwise the count restarts, so the next draw comes another 120 later.
            if (bodySweep().GetHitCount() > 0 || gRandom.RangeInt(0, 16) == 0)
                return vanish();
            upMismatchTime = 0.0f;
        }
    } else {
        upMismatchTime = 0.0f;
    }
    // Nearly opposite up axes vanish without waiting for the count.
    return d < -0.7f ? vanish() : 0;
}

// ---- 3, the idle and the main decision

void em0040::CheckIdle()
{
    // From here down the first rule that applies ends the decision, since a later SetAction would
    // override an earlier choice.
    if (GameFlags::Test(sh::kAppWord, sh::kCalm) || gPlayer == nullptr || gPlayer->hp <= 0)
        return;
    const auto to = [this](int a, int parameter = 0) { SetAction(kModeNormal, a, 0, parameter); };
    if (velocity.y < gravity * -60.0f) {
        to(kActVanish);
        return;
    }
    if (CheckWallSurface(0) != 0)
        return;
    const cPlayerView* player = MainPlayerView();
    // During the player's forced action the body makes no attack decision; it only evades when
    // closer than 4 units.
    if (player != nullptr && player->InForcedAction() != 0) {
        if (playerDistSq < 16.0f)
            to(kActEvade, 1);
        return;
    }
    if (CheckVanish() != 0 || Think(0) != 0)
        return;
    if (playerHeight > 3.0f && playerHeight < 5.0f) {
        to(6);
        return;
    }
    if (playerHeight > 5.0f && !MainPlayerGrounded()) {
        if (playerDistSq < 36.0f)
            to(kActEvade, 1);
        return;
    }
    // The body keeps a band of 2 units either side of r. With r = 5 it evades below 3, stays idle
    // from 3 to 7, evades again between 7 and 8, approaches beyond 8 and takes action 6 beyond 15.
    const float r = std::sqrt(spacingDistSq);
    if (spacingDistSq > playerDistSq) {
        if (playerDistSq < (r - 2.0f) * (r - 2.0f))
            to(kActEvade, 1);
        return;
    }
    if (playerDistSq <= (r + 2.0f) * (r + 2.0f))
        return;
    if (playerDistSq > 225.0f) {
        to(6);
    } else if (playerDistSq > 64.0f) {
        to(kActApproach);
    } else if (playerDistSq > 36.0f && playerDistSq < 64.0f) {
        const int roll = gRandom.RangeInt(0, 6);
        to(kActEvade, roll == 1 ? 2 : roll == 2 ? 3 : 0);
    }
}

void em0040::ActIdle()
{
    if (step == 0) {
        PlayMotion(0x000, 20.0f);
        workTimer = 0.0f;
        step = 1;
    }
    motion.Update();
    TurnToPlayer(kIdleTurn, kQuarterTurn);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 4, the approach

void em0040::CheckApproach()
{
    const auto to = [this](int a, int parameter = 0) { SetAction(kModeNormal, a, 0, parameter); };
    if (velocity.y < gravity * -60.0f) {
        to(kActVanish);
        return;
    }
    if (CheckWallSurface(0) != 0)
        return;
    if (stunTimer > 0.0f) {
        to(kActStunned);
        return;
    }
    if (gPlayer == nullptr)
        return;
    if (gPlayer->hp <= 0) {
        to(kActIdle);
        return;
    }
    // These choices wait for the motion's flag 4, so the approach is left only at such points. The
    // fall, wall, stun and player's death tests above do not wait.
    if (motion.seq.TestFlagA(4) == 0 || CheckVanish() != 0 || Think(0) != 0)
        return;
    if (playerDistSq > 225.0f || (playerHeight > 3.0f && playerHeight < 5.0f)) {
        to(6);
        return;
    }
    if (playerHeight > 5.0f && !MainPlayerGrounded()) {
        if (playerDistSq < 36.0f)
            to(kActEvade, 1);
        else
            to(kActIdle);
        return;
    }
    // The approach ends inside r, while CheckIdle starts one only beyond r + 2. The gap keeps the
    // two actions from alternating at the edge.
    if (spacingDistSq > playerDistSq)
        to(kActIdle);
}

void em0040::ActApproach()
{
    if (step == 0) {
        HardRule();
        PlayMotion(0x011, 10.0f, 0, true, hardVariant != 0 ? 1 : 0);
        step = 1;
        workTimer = 0.0f;
    }
    motion.Update();
    TurnToPlayer(kIdleTurn, kQuarterTurn);
    motion.ApplyRootMotion(1.0f, 1.0f);
    workTimer -= timeScale;
    // The timer starts at 0, so the first frame already makes an effect. After that one comes for
    // each unit of scaled time: each frame at a timeScale of 1, every second one at 0.5.
    if (workTimer <= 0.0f) {
        workTimer = 1.0f;
        BodyEffect(kStepEffect, this, 0);
    }
}

// ---- 5, the step

void em0040::CheckStep()
{
    CheckWallSurface(0);
}

void em0040::ActStep()
{
    if (step == 0) {
        // Started off the ground, the step becomes an air version: sideways speed stops, and
        // flinchLock lets OnHit absorb some hits. Parameter 4 replaces the caller's value so that
        // the end of the motion can tell the two apart.
        if (groundFlag != 0) {
            HardRule();
            const int number = parameter == 1 ? 0x021 : parameter == 2 ? 0x022 : parameter == 3 ? 0x023 : 0x020;
            PlayMotion(number, 3.0f, 0, true, hardVariant != 0 ? 1 : 0);
        } else {
            PlayMotion(0x024, 3.0f, 0, true);
            velocity.x = velocity.z = 0.0f;
            velocity.y = gravity * 10.0f;
            flinchLock = 120.0f;
            parameter = 4;
        }
        PlayWeapons(0);
        step = 1;
        workTimer = 0.0f;
    }
    // Still in the air leads to action 7, and an air version that has landed to action 8. A ground
    // step tries the stun, then Think, then idle.
    if (motion.Update() != 0) {
        const auto to = [this](int a) { SetAction(kModeNormal, a, 0, 0); };
        if (groundFlag == 0) {
            to(7);
            return;
        }
        if (parameter == 4) {
            to(8);
            return;
        }
        if (stunTimer > 0.0f) {
            to(kActStunned);
            return;
        }
        if (Think(0) != 0)
            return;
        to(kActIdle);
    }
    TurnToPlayer(kIdleTurn, kQuarterTurn);
    motion.ApplyRootMotion(1.0f, 1.0f);
    workTimer -= timeScale;
    if (workTimer <= 0.0f) {
        workTimer = 1.0f;
        if (groundFlag != 0)
            BodyEffect(kStepEffect, this, 0);
    }
}

// ---- 10 and 11, the flourish and the power-up

void em0040::CheckFlourish()
{
    // Think is asked only with the player within 6 units; farther away the flourish plays to its
    // end.
    if (CheckWallSurface(0) == 0 && gPlayer != nullptr && playerDistSq < 36.0f)
        Think(0);
}

void em0040::ActFlourish()
{
    if (step == 0) {
        // The motion must start before the effects below: they hang on its handle, and a motion
        // started after them would end them.
        PlayMotion(0x001, 20.0f, 0, true);
        for (cObjRef* slot : {&weaponA, &weaponB})
            if (wp0126* w = AsWp0126(LiveObject(*slot)))
                w->PlayMotion(1);
        // On the motion's handle: the next motion ends them.
        BodyEffect(kFlourishEffect, this, 0, &motionEffects.effectB);
        if (cObj* a = LiveObject(weaponA))
            BodyEffect(kFlourishEffect, a, 1, &motionEffects.effectB);
        if (cObj* b = LiveObject(weaponB))
            BodyEffect(kFlourishEffect, b, 2, &motionEffects.effectB);
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    TurnToPlayer(kFlourishTurn, kQuarterTurn);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0040::ActPowerUp()
{
    if (step == 0) {
        PlayMotion(0x001, 20.0f, 0, true);
        // The timed state begins with the motion, not at its end, so breaking off the action does
        // not prevent it. While it lasts, HardRule picks the hard variant at any difficulty.
        BeginTimedState(kIdleTimedFrames);
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    TurnToPlayer(kFlourishTurn, kQuarterTurn);
    motion.ApplyRootMotion(1.0f, 1.0f);
}
