// em0400 under the floor: the dive (29), the emerge beside the player
// (30), the chase under the ground (31) and the turn-and-sink (32), and the
// loop sound of the travel. Every burrowing action freezes the combo score;
// the dive takes no hits.

#include "enemy/em0400.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "scene/ComboManager.h"

#include <algorithm>
#include <cmath>

namespace em0400Burrow {

constexpr float kBlend = 20.0f;
constexpr float kDegree = 0.017453292f, kTurnGain = 0.0008726646f, kTurnMax = 0.06981317f;
constexpr float kPi = 3.1415927f;
constexpr float kUnder = -50.0f, kSink = 0.5f;
constexpr float kChaseTime = 360.0f, kFleeTime = 180.0f, kRetryTime = 60.0f;
constexpr float kStartSpeed = 0.5f, kFleeTop = 4.0f, kChaseFloor = 2.0f;
constexpr float kFleeEndSq = 40000.0f, kFleeAgainSq = 900.0f, kBurstNearSq = 22500.0f, kBurstFarSq = 28900.0f;
constexpr float kAheadLimit = 0.2617994f, kLongBurrow = 1200.0f;
constexpr float kTurnFrames = 30.0f, kSinkTurnStep = 0.17453292f;
constexpr float kEmergeReach = 100.0f;
constexpr float kEmergeDiveCooldown = 3600.0f, kEmergeBackOff = 900.0f;
constexpr int kLoopCue = 31;
constexpr float kLoopFade = 3.0f;

} // namespace em0400Burrow

namespace bu = em0400Burrow;

namespace {

int EffectOnC(em0400& e, int effect)
{
    return EspManager::CallEffectOnHandle(&e.motionEffects.effectC, em0400::kOwner, effect, &e.timeScaleHandle, &e,
                                          static_cast<int>(0x80000000u), nullptr, 0);
}

// Moves the body along its own +z by `speed` a frame of scaled time.
void MoveForward(em0400& e, float speed)
{
    const D3DXMATRIX& w = e.Root().world;
    const float s = speed * e.timeScale;
    D3DXVECTOR4& p = e.Position();
    p.x += s * w._31;
    p.y += s * w._32;
    p.z += s * w._33;
}

} // namespace

// Action 29: the dive; at its motion's end the lunge (33) from under the
// floor.
void em0400::ActDive()
{
    noDamageTimer = 2.0f;
    timeSinceDive = 0.0f;
    if (step == 0) {
        PlayBody(0x005, 0, bu::kBlend);
        BodyEffect(11);
        step = 1;
        burrowed = 1;
    }
    if (motion.Update() != 0) {
        StartAction(kActBurrowLunge);
        Position().y = bu::kUnder;
        ComboManager::Freeze();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    ComboManager::Freeze();
}

D3DXVECTOR4 em0400::EmergePoint(const D3DXVECTOR4& centre, const D3DXVECTOR4& eye, const D3DXVECTOR4& target)
{
    const float c = std::atan2(target.x - eye.x, target.z - eye.z);
    return D3DXVECTOR4(centre.x + bu::kEmergeReach * std::sin(c), 0.0f, centre.z + bu::kEmergeReach * std::cos(c),
                       1.0f);
}

// Action 30: up beyond the player as the camera sees it, facing the
// player; then action 23's surfacing steps.
void em0400::ActEmerge()
{
    timeSinceDive = 0.0f;
    if (step == 0) {
        PlayBody(0x007, 0, 0.0f);
        BodyEffect(13);
        burrowed = 0;
        if (gPlayer != nullptr) {
            // Without a camera the view runs along the body's own heading.
            D3DXVECTOR4 eye = Position(), target = gPlayer->centre;
            if (const cCameraBase* camera = CameraManager::GetCurrentCamera()) {
                eye = camera->View().GetEye();
                target = camera->View().GetTarget();
            }
            Position() = EmergePoint(gPlayer->centre, eye, target);
            Angles().y = GetAngleToPos(gPlayer->centre);
            UpdateMatrices();
        }
        diveCooldown = bu::kEmergeDiveCooldown;
        backOffCooldown = bu::kEmergeBackOff;
        step = 1;
    }
    if (motion.Update() != 0) {
        SetAction(kModeNormal, kActAttack10a, 2, 0);
        ComboManager::Freeze();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    ComboManager::Freeze();
}

// Action 31: the chase under the floor. It flees first (speeding up) until
// 200 away, then closes (slowing to 2) with a growing turn; a place 150-170
// away nearly ahead bursts, a long burrow sinks and emerges, and its timer
// draws an exit now and then.
void em0400::ActBurrowChase()
{
    loopSeRequest = 1;
    timeSinceDive = 0.0f;
    ComboManager::Freeze();
    if (step == 0) {
        PlayBody(0x006, 0, bu::kBlend);
        EffectOnC(*this, 12);
        step = 1;
        chaseTimer = bu::kChaseTime;
        fleeTimer = bu::kFleeTime;
        burrowSpeed = bu::kStartSpeed;
        burrowTurnRate = bu::kDegree;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    const float dt = timeScale;
    if (gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->centre);
        if (fleeTimer > 0.0f) {
            fleeTimer -= dt;
            targetAngle = WrapAngle(targetAngle + bu::kPi);
            burrowSpeed = std::min(burrowSpeed + 0.1f * dt, bu::kFleeTop);
            burrowTurnRate = bu::kDegree;
            if (playerDistSq > bu::kFleeEndSq)
                fleeTimer = 0.0f;
        } else {
            burrowSpeed = std::max(burrowSpeed - dt, bu::kChaseFloor);
            if (playerDistSq < bu::kFleeAgainSq)
                fleeTimer = bu::kFleeTime;
            burrowTurnRate = std::min(burrowTurnRate + bu::kTurnGain, bu::kTurnMax);
        }
        TurnToTargetAngle(0.1f, burrowTurnRate);
    }
    MoveForward(*this, burrowSpeed);
    D3DXVECTOR4& p = Position();
    if (burrowTime > bu::kLongBurrow) {
        p.y -= bu::kSink;
        if (p.y < bu::kUnder)
            StartAction(kActEmerge);
        return;
    }
    if (p.y < 0.0f)
        p.y += std::min(-p.y * 0.1f, bu::kSink) * dt;
    // The heading test is signed: any angle to the negative side passes.
    if (gPlayer != nullptr && fleeTimer <= 0.0f && playerDistSq > bu::kBurstNearSq && playerDistSq < bu::kBurstFarSq &&
        WrapAngle(GetAngleToPos(gPlayer->centre) - Angles().y) < bu::kAheadLimit) {
        if (parameter == 0)
            StartAction(kActBurrowTurn, 1);
        else
            StartAction(kActBurrowLunge);
        return;
    }
    chaseTimer -= dt;
    if (chaseTimer <= 0.0f) {
        if (random.RangeFloat(0.0f, 1.0f) < 0.5f)
            StartAction(kActBurrowLunge);
        else if (random.RangeFloat(0.0f, 1.0f) < 0.5f)
            StartAction(kActBurrowTurn, 0);
        else
            chaseTimer = bu::kRetryTime;
    }
}

// Action 32: a turn (toward the player for 30 frames with parameter 1),
// then the travel motion while it sinks; below -50 the emerge.
void em0400::ActBurrowTurn()
{
    timeSinceDive = 0.0f;
    if (step == 0) {
        PlayBody(0x008, 0, bu::kBlend);
        BodyEffect(14);
        turnTimer = parameter != 0 ? bu::kTurnFrames : 0.0f;
        step = 1;
    }
    if (step == 1) {
        if (motion.Update() != 0)
            step = 2;
    } else if (step == 2) {
        PlayBody(0x006, 0, bu::kBlend);
        EffectOnC(*this, 12);
        step = 3;
    } else if (step == 3) {
        motion.Update();
        Position().y -= bu::kSink;
        if (Position().y < bu::kUnder) {
            StartAction(kActEmerge);
            ComboManager::Freeze();
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (turnTimer > 0.0f && gPlayer != nullptr) {
        turnTimer -= timeScale;
        SetTargetAngleToPos(gPlayer->centre);
        TurnToTargetAngle(0.1f, bu::kSinkTurnStep);
    }
    ComboManager::Freeze();
}

void em0400::UpdateLoopSe()
{
    if (loopSeRequest != 0) {
        if (loopSe == 0)
            loopSe = static_cast<std::uint32_t>(PlaySe(bu::kLoopCue, static_cast<int>(kOwner), 1, 0));
    } else if (loopSe != 0) {
        ObjSoundStop(loopSe, bu::kLoopFade);
        loopSe = 0;
    }
    loopSeRequest = 0;
}
