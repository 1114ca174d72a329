// em0600's capture, hold and throw: the captive the player's 338 asks for,
// the start (19), the hold (20) with its two sweeps (22, 23) and the slam
// (24), the release once the captive is gone (21), the throw with the
// thrown pair (25) and its recoil (29); the prompts for the capture's throw
// and the captive's expiry.

#include "enemy/em0600.h"
#include "enemy/em0600/ArenaSphere.h"
#include "enemy/em0600/Em0600Shared.h"
#include "enemy/em0600/em0604.h"
#include "enemy/em0600/em0605.h"
#include "enemy/em0600/em0607.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cLinkedPartnerOps.h"
#include "player/PlayerOffers.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace em0600Capture {

// With kPi as the step limit, TurnTowardPlayer can close the whole angle in one call;
// kThirtyDegrees limits it to 30 degrees per call at timeScale 1.
constexpr float kPi = 3.1415927f;
constexpr float kThirtyDegrees = 0.5235988f;
constexpr float kHoldFrames = 180.0f;

cGameObj* Live(const cObjRef& ref)
{
    return cLinkedPartnerOps::LiveObject(ref);
}

} // namespace em0600Capture

namespace cp = em0600Capture;

// Takes the offset from the body's position to the player's centre and dots it with the three
// rotation rows. The rows are the body's axes in world space, so this undoes the rotation without
// an inverse matrix. With no player it returns the origin, which HoldSweepFor reads as out of
// range because 0 is not above 196.
D3DXVECTOR4 em0600::PlayerInBodyFrame() const
{
    if (gPlayer == nullptr)
        return D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    const D3DXVECTOR4& c = gPlayer->centre;
    const D3DXVECTOR4& p = const_cast<em0600*>(this)->Position();
    const D3DXMATRIX& r = RotationMatrix();
    const float dx = c.x - p.x, dy = c.y - p.y, dz = c.z - p.z;
    return D3DXVECTOR4(dx * r._11 + dy * r._12 + dz * r._13, dx * r._21 + dy * r._22 + dz * r._23,
                       dx * r._31 + dy * r._32 + dz * r._33, 1.0f);
}

// ---- the captive

cGameObj* em0600::SpawnCaptive()
{
    if (gPlayer == nullptr)
        return nullptr;
    const D3DXVECTOR4 ahead = em0600Shared::Local(*gPlayer, 0.0f, 2.0f, 6.0f);
    // The point is taken in the player's own frame, 2 up and 6 ahead, then moved onto the arena
    // sphere, so the captive lands on the surface whatever way the player faces.
    const D3DXVECTOR4 at = ArenaSphere::Project(ahead, ArenaSphere::kRadius);
    const D3DXVECTOR4& c = ArenaSphere::ArenaCentre();
    ObjSpawnInfo spawn;
    spawn.position = at;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    spawn.rotation = ArenaSphere::UpTowardCentre(identity, at);
    // The yaw is the bearing of the spawn point from the arena centre: a point straight along +z
    // gives 0, one along +x gives a quarter turn.
    spawn.angles[1] = std::atan2(at.x - c.x, at.z - c.z);
    const std::uint32_t id = gGameProgress.variantClass == 1 ? kEm060f : kEm0604;
    auto* made = dynamic_cast<cGameObj*>(ObjManager::Create(id, &spawn, ObjManager::kCategoryAsTable));
    // The slot takes the result even when it is null, so a failed creation does not leave the
    // earlier captive in place. The counter rises just for a captive that was made.
    captive.Set(made);
    if (made != nullptr)
        ++captivesMade;
    HwDebugPrint("[em0600] captive %05x%s\n", id, made != nullptr ? "" : " not made");
    return made;
}

// The course answers for itself (em0604 and em060f): finished once its
// overtime passes 180 frames, the player at its goal point until then. Any
// other object in the slot is no course: expired, never in reach.
int em0600::CaptiveExpired()
{
    em0604* course = AsEm0604(cp::Live(captive));
    return course == nullptr || course->IsFinished() != 0 ? 1 : 0;
}

int em0600::IsPlayerInCaptiveReach()
{
    em0604* course = AsEm0604(cp::Live(captive));
    return course != nullptr ? course->IsPlayerAtGoal() : 0;
}

// Every update: a finished course is retired.
void em0600::UpdateCaptive()
{
    // An object that is no longer live leaves the slot here, before CaptiveExpired is asked,
    // because that query also answers 1 for an empty slot. CheckIdle and ChooseAction test
    // captive.Get(), so the cleared slot is what lets the boss decide again.
    if (cp::Live(captive) == nullptr) {
        captive.Clear();
        return;
    }
    if (CaptiveExpired() != 0) {
        RetireChild(captive);
        HwDebugPrint("[em0600] the captive expired\n");
    }
}

// Every post-update: the throw's prompt while the player can reach the
// captive.
void em0600::RequestPrompts()
{
    if (cp::Live(captive) != nullptr && IsPlayerInCaptiveReach() != 0) {
        OfferAction340(this);
        ++prompts[1];
    }
}

// ---- action 19: the capture starts

void em0600::ActCaptureStart()
{
    // Zeroed on each update, not just at the start, so damage taken during the capture does not
    // add up towards a later action. The other actions of the hold and throw do the same.
    damageSinceStagger = 0;
    if (step == 0) {
        PlayBody(0x213, -1, 0.0f);
        PlayLimbMotion(39);
        SoundBgmStopTrack(0, 130, 30.0f);
        SoundBgmPlay(0, 312, 0);
        musicSwitched = 1;
        step = 1;
    }
    // The turn has full rate and a limit of half a circle, so the body snaps round instead of
    // easing. It depends on a live captive, since TurnTowardPlayer then aims by the captive.
    if (cp::Live(captive) != nullptr)
        TurnTowardPlayer(1.0f, cp::kPi);
    if (motion.Update() != 0)
        StartAction(kActHold);
}

// ---- action 20: the hold

int em0600::HoldSweepFor(const D3DXVECTOR4& local)
{
    // Squared level distance, so the limits are 14 and 30 units. All bounds are exclusive. A
    // player at local (0, -5, 20) gives 400 and height -5, hence kActHoldSweepLow; at height -12
    // the same spot gives kActHoldSweepHigh. The band lower down on the body's y axis is the one
    // that picks the "High" action.
    const float out = local.x * local.x + local.z * local.z;
    if (!(out > 196.0f && out < 900.0f))
        return 0;
    if (local.y > -10.0f && local.y < 2.0f)
        return kActHoldSweepLow;
    if (local.y > -17.0f && local.y < -10.0f)
        return kActHoldSweepHigh;
    return 0;
}

// Loops its motion until the captive is gone or the player steps into a sweep band. Both sweeps
// and the slam come back here, and each return through step 0 refills holdTimer, so the shot comes
// just after an unbroken stay.
void em0600::ActHold()
{
    damageSinceStagger = 0;
    if (step == 0) {
        PlayBody(0x209, -1, 0.0f);
        PlayLimbMotion(40);
        holdTimer = cp::kHoldFrames;
        step = 1;
    }
    motion.Update();
    // A lost captive is tested first and outranks a sweep. StartAction does not end the method:
    // the turn and the timer below still run on the update that changes the action.
    if (cp::Live(captive) == nullptr) {
        StartAction(kActRelease);
    } else if (gPlayer != nullptr) {
        if (const int next = HoldSweepFor(PlayerInBodyFrame()))
            StartAction(next);
    }
    TurnTowardPlayer(0.3f, cp::kThirtyDegrees);
    // Counts in scaled frames: 180 updates at timeScale 1, 360 at 0.5. The timer is refilled to
    // the full value, so any overshoot below zero is dropped.
    holdTimer -= timeScale;
    if (holdTimer <= 0.0f) {
        holdTimer = cp::kHoldFrames;
        FireHomingShot(0, 2);
    }
}

// ---- action 21: the release

void em0600::ActRelease()
{
    damageSinceStagger = 0;
    if (step == 0) {
        PlayBody(0x20d, -1, 0.0f);
        PlayLimbMotion(41);
        step = 1;
    }
    motion.Update();
    // ActHold comes here with the captive already gone, so the change to idle normally falls on
    // the first update. A captive that is live again holds the action in this motion.
    if (cp::Live(captive) == nullptr)
        StartAction(kActIdle);
}

// ---- actions 22 and 23: the sweeps

void em0600::HoldSweep(int high)
{
    damageSinceStagger = 0;
    // Raised again on each update of the high sweep. That is the action whose check handler is
    // CheckHoldExit, which can turn it into the slam.
    if (high != 0)
        grabWindow = 1;
    const float offset = high != 0 ? 15.0f : 9.0f;
    if (step == 0) {
        PlayBody(high != 0 ? 0x134 : 0x133, 0, 0.0f);
        // Old layers go first and the handle is nulled, so if the layer motion is not found the
        // weight write below sees null and is skipped.
        motion.ResetLayers();
        layerHandle = nullptr;
        if (const MotFile layer = Motions().FindMotion(high != 0 ? 0x137 : 0x136))
            layerHandle = motion.AddLayer(layer, 0.0f, 0);
        PlayLimbMotion(high != 0 ? 43 : 42);
        EspManager::CallEffect(high != 0 ? &motionEffects.effectB : &motionEffects.effectA, kOwner,
                               high != 0 ? 34 : 33, &timeScaleHandle, this, nullptr, nullptr, em0600Shared::kNoKey,
                               nullptr, 0);
        layerWeight = 0.0f;
        step = 1;
    }
    if (motion.seq.TestFlagA(3) != 0 && gPlayer != nullptr) {
        // Maps a 6-unit band of height to a weight from 0 to 1. The low sweep runs from -9 (0) to
        // -3 (1), so -6 gives 0.5; the high sweep runs from -15 to -9, so -12 gives 0.5.
        const float t = std::clamp((PlayerInBodyFrame().y + offset) / 6.0f, 0.0f, 1.0f);
        // Closes a tenth of the gap per frame at timeScale 1: towards a target of 1 the weight
        // goes 0.1, 0.19, 0.271. It is written before motion.Update so that update already blends
        // with it.
        layerWeight += (t - layerWeight) * 0.1f * timeScale;
        if (layerHandle != nullptr)
            layerHandle->weight = layerWeight;
    }
    const int ended = motion.Update();
    if (motion.seq.TestFlagA(3) != 0)
        TurnTowardPlayer(0.3f, cp::kThirtyDegrees);
    if (ended != 0) {
        // The handle points into the layers just reset, so it is cleared with them before the hold
        // begins.
        motion.ResetLayers();
        layerHandle = nullptr;
        StartAction(kActHold);
    }
}

void em0600::ActHoldSweepLow() { HoldSweep(0); }
void em0600::ActHoldSweepHigh() { HoldSweep(1); }

// Cuts the high sweep short when the sequence has flag 6 up and a grab was requested. HoldSweep's
// own ending is bypassed on this path, so the layers and the handle must be dropped here too.
void em0600::CheckHoldExit()
{
    if (motion.seq.TestFlagA(6) != 0 && grabRequest != 0) {
        motion.ResetLayers();
        layerHandle = nullptr;
        StartAction(kActHoldSlam);
    }
}

// ---- action 24: the slam

void em0600::ActHoldSlam()
{
    damageSinceStagger = 0;
    if (step == 0) {
        PlayBody(0x135, 0, 0.0f);
        PlayLimbMotion(44);
        EspManager::CallEffect(&motionEffects.effectA, kOwner, 35, &timeScaleHandle, this, nullptr, nullptr,
                               em0600Shared::kNoKey, nullptr, 0);
        grabFlag = 1;
        step = 1;
    }
    const int ended = motion.Update();
    // grabFlag holds grabWindow open from the start until sequence flag 6 first shows. Nothing
    // later in the slam sets it again, so the window does not reopen if the flag drops.
    if (motion.seq.TestFlagA(6) != 0)
        grabFlag = 0;
    if (grabFlag != 0)
        grabWindow = 1;
    if (ended != 0)
        StartAction(kActHold);
}

// ---- action 25: the throw

void em0600::ActThrow()
{
    damageSinceStagger = 0;
    int ended = 0;
    switch (step) {
    case 0:
        PlayBody(0x20a, 0, 0.0f);
        PlayLimbMotion(45);
        PlayOverlay(0x910);
        EspManager::CallEffectOnObject(kOwner, 39, &timeScaleHandle, this, em0600Shared::kNoKey, nullptr, 0);
        SpawnThrowPair();
        if (cGameObj* first = cp::Live(throwPair[0])) {
            first->Position() = Position();
            first->Angles() = Angles();
            D3DXMATRIX tilt;
            // The tilt is applied before the body's rotation. A quarter turn back about x lays the
            // object's z axis along the body's up axis and its y axis along the body's backward
            // direction.
            D3DXMatrixRotationX(&tilt, -cp::kPi / 2.0f);
            D3DXMATRIX turn;
            D3DXMatrixMultiply(&turn, &tilt, &RotationMatrix());
            first->SetRotationMatrix(turn);
            first->RebuildInverseRotation();
        }
        step = 1;
        [[fallthrough]];
    case 1:
        // Refilled on each update of the opening, so the 600 starts to run down just when step 2
        // is reached. This also replaces the 300 set by OnPlayerEnterAction340.
        throwTimer = 600.0f;
        throwWindow = 1;
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayBody(0x20b, -1, 0.0f);
        PlayLimbMotion(46);
        step = 3;
        [[fallthrough]];
    case 3:
        throwWindow = 1;
        motion.Update();
        if (throwTimer <= 0.0f)
            step = 4;
        break;
    case 4:
        PlayBody(0x20c, 0, 0.0f);
        PlayLimbMotion(47);
        ReleaseThrownPair();
        musicSwitched = 0;
        step = 5;
        [[fallthrough]];
    case 5: ended = motion.Update(); break;
    default: break;
    }
    // Tested after the switch, whatever the step, so the sequence's flag decides when the first
    // object goes.
    if (motion.seq.TestFlagA(6) != 0)
        RetireChild(throwPair[0]);
    em0600Shared::Rumble(*this);
    if (step == 5 && ended != 0)
        StartAction(kActIdle);
}

// ---- action 29: the throw's recoil

void em0600::ActThrowRecoil()
{
    damageSinceStagger = 0;
    throwWindow = 1;
    if (step == 0) {
        // Its own motion with the throw's sequence.
        if (const MotFile m = Motions().FindMotion(0x206)) {
            std::uint32_t size = 0;
            const void* seq = Motions().FindSequence(0x20a, 0, &size);
            if (seq != nullptr)
                motion.PlaySeq(m, seq, size, 0.0f, 0.0f, timeScale, 0, 0);
            else
                motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
        }
        PlayLimbMotion(50);
        PlayOverlay(0x907);
        step = 1;
    }
    // Returns to the throw at its loop, step 2, not step 0, so no second pair is spawned and the
    // time left on throwTimer still counts.
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActThrow, 2, 0);
}

// ---- the thrown pair

void em0600::RetireSetPiecePair()
{
    RetireChild(throwPair[0]);
    RetireChild(throwPair[1]);
}

void em0600::SpawnThrowPair()
{
    // Any earlier pair is retired before the slots are overwritten; otherwise its objects would
    // lose their owner.
    RetireSetPiecePair();
    ObjSpawnInfo spawn;
    spawn.position = Position();
    spawn.angles[1] = Angles().y;
    spawn.rotation = RotationMatrix();
    const std::uint32_t first = gGameProgress.variantClass == 1 ? kEm0610 : kEm0605;
    throwPair[0].Set(ObjManager::Create(first, &spawn, -1));
    throwPair[1].Set(ObjManager::Create(kEm0607, &spawn, -1));
    pairsMade += (throwPair[0].Get() != nullptr ? 1 : 0) + (throwPair[1].Get() != nullptr ? 1 : 0);
}

// Each thrown object present: deactivated, then its vanish (em0605 or
// em0610 first, em0607 second), and its slot cleared.
void em0600::ReleaseThrownPair()
{
    // An object of another type is just deactivated, since the cast gives null. The slots are
    // cleared afterwards so a later RetireSetPiecePair does not cut off a vanish in progress.
    if (cObj* o = throwPair[0].Get()) {
        o->Deactivate();
        if (em0605* piece = AsEm0605(o))
            piece->StartVanish();
    }
    if (cObj* o = throwPair[1].Get()) {
        o->Deactivate();
        if (em0607* piece = AsEm0607(o))
            piece->StartVanish();
    }
    throwPair[0].Clear();
    throwPair[1].Clear();
}
