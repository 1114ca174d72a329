// The player's holds on em0400: the mount (334) loops the paired motions
// (34-37); the ride (336 -> 65) runs the body forward while the player
// steers it, strikes at the player's prop, and closes on one of its
// branches, the outcome (1-3) queued into the player's paired hold.

#include "enemy/em0400.h"

#include "esp/EspCallEffect.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/PropCommands.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "player/PlayerOffers.h"
#include "player/pl0000.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "ui/hud/HudFacade.h"

#include <algorithm>
#include <cmath>

namespace em0400Ride {

constexpr std::uint32_t kPlayerProp = 0x60065, kRideProp = 0x60062, kRidePropTwin = 0x60072;
// Counted down by timeScale, so these are frames at normal speed.
constexpr float kRideFrames = 600.0f, kExposedLock = 180.0f, kLock = 300.0f;
// kYawPerSteer is half a degree in radians, the turn per call at full steer. kSteer is larger than
// kDrift, so a held stick overcomes the drift.
constexpr float kDrift = 0.01f, kSteer = 0.015f, kYawPerSteer = 0.008726646f;
// kStickPushed is compared with a squared magnitude, which means a push beyond 300. kPromptAngle
// is three degrees.
constexpr float kStickPushed = 90000.0f, kPromptAngle = 0.05235988f;
// The pad bit pressed this frame that doubles the steering, and for how long.
constexpr std::uint32_t kBoostButton = 0x40u;
constexpr float kBoostFrames = 10.0f;
constexpr float kQuarterPi = 0.7853982f, kHalfPi = 1.5707964f;
// A squared distance: the ride ends within 60 units of the player's prop.
constexpr float kNearPropSq = 3600.0f, kSeInterval = 130.0f;
constexpr int kRideCue = 156, kRideSeCue = 178;
constexpr std::int32_t kExposedRefill = 10000;
constexpr ObjSeqRumble kRideRumble[] = {{30, 0.7f}, {31, 1.0f}, {20, 0.2f}, {21, 0.5f}};
// The player's paired-hold outcome.
enum : int { kOutcomeEnd = 1, kOutcomeBroken = 2, kOutcomeThird = 3 };

// The buttons pressed this frame on the record the player reads (the
// mapper's first page, or the merged pad while nothing feeds the mapper):
// both are written between frames, never while the objects run.
std::uint32_t PadPressedThisFrame()
{
    return (gInputMapper.sourcePad != nullptr ? gInputMapper.recordA : gPadCombined).pressed;
}

} // namespace em0400Ride

namespace rd = em0400Ride;

void em0400::OnPlayerMount()
{
    playerPaired = 1;
    // The yaw is zeroed before SpawnPlayerProp, which copies it into the prop's spawn record.
    Angles().y = 0.0f;
    StartAction(kActPaired);
    SpawnPlayerProp();
}

void em0400::OnPlayerRide()
{
    // The prop is made before the ride action starts, so its spawn word reads rodeBefore as
    // earlier rides left it, before step 0 of ActRidden sets it.
    SpawnPlayerProp();
    categoryZero = 1;
    StartAction(kActRidden);
}

// Returns null for an empty reference, a retired object or one without the game object flag. The
// flag check is what makes the static_cast valid, so callers should come through here and not cast
// the reference themselves.
cGameObj* em0400::PropOf(const cObjRef& ref)
{
    cObj* o = ref.Get();
    return o != nullptr && !o->IsRetired() && (o->flags.load() & kFlagGameObj) != 0 ? static_cast<cGameObj*>(o)
                                                                                      : nullptr;
}

void em0400::SpawnPlayerProp()
{
    // The previous prop is let go first, even when there is no player and no new one follows.
    FanOut(playerProp).Release();
    if (gPlayer == nullptr)
        return;
    cPlayerView* view = MainPlayerView();
    ObjSpawnInfo record;
    record.position = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    record.angles[1] = Angles().y;
    record.rotation = RotationMatrix();
    record.spawnWordA = rodeBefore != 0 ? 1u : 0u;
    if (cObj* o = ObjManager::Create(view != nullptr ? view->MapPropObjectId(rd::kPlayerProp) : rd::kPlayerProp, &record,
                                     -1))
        playerProp.Set(o);
}

void em0400::SpawnRideProp(int second)
{
    FanOut(rideProp).Release();
    ObjSpawnInfo record;
    record.position = Position();
    record.angles[1] = Angles().y;
    record.rotation = RotationMatrix();
    // The second costume group rides its own prop.
    const bool costume = gGameProgress.variantClass == 1;
    // The twin prop takes its variant from the argument, the other from rodeBefore: 11 on the
    // first ride, 12 on later ones. ActRidden must therefore call this before it sets rodeBefore.
    record.variant = (costume ? second : rodeBefore) != 0 ? 12 : 11;
    if (cObj* o = ObjManager::Create(costume ? rd::kRidePropTwin : rd::kRideProp, &record, -1))
        rideProp.Set(o);
}

// Does nothing once the prop is gone or its reference has been cleared.
void em0400::PropStep(cObjRef& prop, int k)
{
    if (cGameObj* p = PropOf(prop))
        ObjCommandQueue::Push(p, PropCommands::kSetStep, k);
}

void em0400::PropPose(cObjRef& prop)
{
    if (cGameObj* p = PropOf(prop)) {
        ObjCommandQueue::Push(p, PropCommands::kPlaceX, PlayerCommandFloat(Position().x));
        ObjCommandQueue::Push(p, PropCommands::kPlaceY, PlayerCommandFloat(Position().y));
        ObjCommandQueue::Push(p, PropCommands::kPlaceZ, PlayerCommandFloat(Position().z));
        ObjCommandQueue::Push(p, PropCommands::kYaw, PlayerCommandFloat(Angles().y));
    }
}

void em0400::QueueRideOutcome(int outcome)
{
    // Recorded even when there is no player to receive the signal.
    rideOutcome = outcome;
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerLinkSignal, outcome);
}

// Actions 34-37: the paired loop; 001 branches on flags A4 and A2.
void em0400::ActPaired()
{
    if (step == 0) {
        const MotFile m = Motions().FindMotion(0x001);
        std::uint32_t size = 0;
        const void* seq = Motions().FindSequence(0x001, 0, &size);
        // ActPairedBranch passes 1 after motions 003 and 004, so the loop resumes at frame 120;
        // after 002 it starts from 0.
        const float start = parameter == 1 ? 120.0f : 0.0f;
        if (m && seq != nullptr)
            motion.PlaySeq(m, seq, size, 3.0f, start, timeScale, 0, 0);
        else if (m)
            motion.Play(m, 3.0f, start, timeScale, 0, 0);
        BodyEffect(1);
        step = 1;
    }
    motion.Update();
    // The odds are rolled on each update that finds the flag set: a quarter for 002, a quarter for
    // 004, otherwise the loop goes on and flag 2 is still tested.
    if (motion.seq.TestFlagA(4) != 0 && random.RangeFloat(0.0f, 1.0f) < 0.5f) {
        StartAction(random.RangeFloat(0.0f, 1.0f) < 0.5f ? kActPaired002 : kActPaired004);
        return;
    }
    if (motion.seq.TestFlagA(2) != 0 && random.RangeFloat(0.0f, 1.0f) < 0.5f)
        StartAction(kActPaired003);
}

void em0400::ActPairedBranch()
{
    const int number = action == kActPaired002 ? 0x002 : action == kActPaired003 ? 0x003 : 0x004;
    if (step == 0) {
        PlayBody(number, 0, 20.0f);
        step = 1;
    }
    if (motion.Update() != 0)
        StartAction(kActPaired, action == kActPaired002 ? 0 : 1);
}

// Turns the input noted by RideInputCallback into the success step, but only while step 5 is
// waiting for it.
void em0400::CheckRidden()
{
    if (step == 5 && rideInputDone != 0)
        step = 6;
}

void em0400::RideInputCallback(em0400* e)
{
    // The object may have retired by the time the callback comes, so this is tested before it is
    // written to.
    if (e == nullptr || e->IsRetired())
        return;
    e->rideInputDone = 1;
    for (int c : {1, 2, 3})
        TimeScaleManager::SetChannelScale(c, 1.0f);
}

// From 0 with drift to the right, stick left and dt 1, the steer becomes 0.01 - 0.015 = -0.005, or
// -0.02 with the boost. The clamp to -1..1 also bounds the layer weights and the yaw taken from
// it.
float em0400::RideSteerStep(float steer, bool driftRight, int stick, bool boost, float dt)
{
    steer += (driftRight ? rd::kDrift : -rd::kDrift) * dt;
    const float s = rd::kSteer * dt * (boost ? 2.0f : 1.0f);
    if (stick < 0)
        steer -= s;
    else if (stick > 0)
        steer += s;
    return std::clamp(steer, -1.0f, 1.0f);
}

// One closing branch: the props forgotten (they stay), the outcome queued.
void em0400::CloseRide(int outcome)
{
    rideProp.Clear();
    playerProp.Clear();
    QueueRideOutcome(outcome);
}

// Action 65: the ride.
void em0400::ActRidden()
{
    categoryZero = 1;
    rideActive = 1;
    timeSinceDive = 0.0f;
    decisionDelay = 60.0f;
    // Steps 0-1 mount, 2-3 steer, 4-5 strike, 6-7 go back to steering after a successful strike,
    // 8-9 throw the ride off, 10-11 end it and expose the body, 12-13 close it with the third
    // outcome. Each play step starts a motion once and the next one waits for it.
    switch (step) {
    case 0:
        rideTimer = rd::kRideFrames;
        boostTimer = 0.0f;
        // A first ride gets one strike, later rides get two.
        if (rodeBefore != 0) {
            PlayBody(0x411, -1, 0.0f);
            EspManager::CallEffectOnObjectSub(kOwner, 91, 3, &timeScaleHandle, this, static_cast<int>(0x80000000u),
                                              nullptr, 0);
            SpawnRideProp(1);
            strikesLeft = 2;
        } else {
            PlayBody(0x410, -1, 0.0f);
            EspManager::CallEffectOnObjectSub(kOwner, 78, 3, &timeScaleHandle, this, static_cast<int>(0x80000000u),
                                              nullptr, 0);
            SpawnRideProp(0);
            strikesLeft = 1;
        }
        // Set only after SpawnRideProp, which reads it to choose the variant.
        rodeBefore = 1;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    // Also entered again from step 7, so steer, drift, layers and lock start afresh after each
    // successful strike. rideTimer is not reset, so the 600 frames cover the steering of the whole
    // ride.
    case 2:
        PlayBody(0x301, -1, 0.0f);
        steerLayerA = motion.AddLayer(Motions().FindMotion(0x309), 0.0f, 0);
        steerLayerB = motion.AddLayer(Motions().FindMotion(0x302), 0.0f, 0);
        rideSteer = 0.0f;
        PropStep(rideProp, 1);
        if (const int se = PlaySe(rd::kRideCue, static_cast<int>(kOwner), 1, 0); se != 0)
            motion.sounds.Add(se, 0.0f);
        driftRight = 0;
        driftTimer = 120.0f + 60.0f * random.RangeFloat(0.0f, 1.0f);
        // The shorter wait applies only before the first strike of a two-strike ride on an exposed
        // body.
        lockTimer = bodyExposed != 0 && strikesLeft == 2 ? rd::kExposedLock : rd::kLock;
        EspManager::CallEffectOnHandleSub(&motionEffects.effectC, kOwner, 72, 0, &timeScaleHandle, this,
                                          static_cast<int>(0x80000000u), nullptr, 0);
        // Two units per frame along the body's own z axis, turned into world space in
        // StepRideSteering.
        rideMove = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
        rideSeTimer = 44.0f;
        step = 3;
        break;
    case 3: StepRideSteering(); break;
    case 4:
        PlayBody(0x304, 0, 0.0f);
        EspManager::CallEffectOnObjectSub(kOwner, 75, 0, &timeScaleHandle, this, static_cast<int>(0x80000000u),
                                          nullptr, 0);
        PropStep(rideProp, 2);
        step = 5;
        // Clears an answer left from an earlier strike, which CheckRidden would otherwise accept
        // at once in step 5.
        rideInputDone = 0;
        break;
    case 5:
        // If the motion runs out without an accepted input, the strike is lost and the ride breaks
        // at step 8. The flags are tested in order, so the prompt of flag 2 takes precedence over
        // the deadline of flag 4.
        if (motion.Update() != 0) {
            step = 8;
        } else if (motion.seq.TestFlagA(2) != 0) {
            OfferPrompt44(this);
        } else if (motion.seq.TestFlagA(4) != 0) {
            // At difficulty 0 the deadline counts as a successful input by calling the callback
            // directly; at other levels it fails the strike.
            if (gGameProgress.difficulty == 0) {
                RideInputCallback(this);
            } else {
                step = 8;
                HudShowActionPrompt(0, 15);
            }
        } else if (motion.seq.TestFlagA(6) != 0 && gPlayer != nullptr) {
            ObjCommandQueue::Push(gPlayer, kPlayerRideSlow, 20);
        }
        break;
    case 6:
        PlayBody(0x305, 0, 0.0f);
        EspManager::CallEffectOnObjectSub(kOwner, 70, 0, &timeScaleHandle, this, static_cast<int>(0x80000000u),
                                          nullptr, 0);
        PropStep(rideProp, 3);
        step = 7;
        break;
    case 7:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 8:
        PlayBody(0x306, -1, 0.0f);
        EspManager::CallEffectOnObjectSub(kOwner, 76, 0, &timeScaleHandle, this, static_cast<int>(0x80000000u),
                                          nullptr, 0);
        // The props must get their last steps before CloseRide clears the references, since
        // PropStep does nothing on an empty one.
        PropStep(rideProp, 4);
        PropStep(playerProp, 3);
        CloseRide(rd::kOutcomeBroken);
        SetPadVibration(0, 0.5f, 0.5f, 30, 0);
        step = 9;
        break;
    case 9:
        if (motion.Update() != 0) {
            // Being thrown off gives the boss something back: 10000 hit points up to maxHp when
            // exposed, otherwise pod 0. Its broken bit is cleared with the revival so that
            // CheckPartsBroken can register a new break.
            if (bodyExposed != 0) {
                hp = std::min(hp + rd::kExposedRefill, maxHp);
            } else if (em0404* p = Part(0)) {
                ObjCommandQueue::Push(p, Em0400Commands::kRevive, 0);
                EspManager::EndByKey(30.0f, 4, this, 0);
                partFlags &= ~kPartBroken0;
            }
            StartAction(kActWait);
            return;
        }
        break;
    case 10:
        PlayBody(0x308, 0, 0.0f);
        EspManager::CallEffectOnObjectSub(kOwner, 52, 0, &timeScaleHandle, this, static_cast<int>(0x80000000u),
                                          nullptr, 0);
        PropStep(rideProp, 5);
        // The prop is moved to the body's pose before the step that starts its part of the ending.
        PropPose(playerProp);
        PropStep(playerProp, 1);
        CloseRide(rd::kOutcomeEnd);
        rideRoomState = 1;
        step = 11;
        // From here on PreUpdate sends body hits to TakeHit instead of OnShellHit and leaves the
        // pods out.
        bodyExposed = 1;
        break;
    case 11:
        if (motion.Update() != 0) {
            ReturnToBase();
            playerPaired = 0;
            return;
        }
        if (motion.seq.TestFlagA(6) != 0)
            partFlags |= 1u << 30;
        break;
    case 12:
        // No step leads here; kept for an outside caller that sets it.
        PlayBody(0x30a, -1, 0.0f);
        PropStep(rideProp, 6);
        PropPose(playerProp);
        partFlags |= 1u << 29;
        if (cObj* face = em0403Child.Get(); face != nullptr && !face->IsRetired())
            ObjCommandQueue::Push(face, Em0400Commands::kSwitchOff, 1);
        PropStep(playerProp, 2);
        CloseRide(rd::kOutcomeThird);
        step = 13;
        // Lifts the hit point floor, so TakeHit can now bring the body below 40000 and reach its
        // stagger and death branches.
        noHpFloor = 1;
        break;
    case 13:
        if (motion.Update() != 0) {
            ReturnToBase();
            rideFinished = 1;
            playerPaired = 0;
            return;
        }
        break;
    default: break;
    }
    // Reached by the steps that did not return above. After CloseRide the ride prop's reference is
    // empty, so the prop no longer follows the body.
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (cGameObj* prop = PropOf(rideProp)) {
        ObjCommandQueue::Push(prop, PropCommands::kSteer, PlayerCommandFloat(rideSteer));
        PropPose(rideProp);
    }
    ObjRumbleOnSeqFlags(*this, rd::kRideRumble);
}

// Step 3: drift, the stick, the layers, the yaw, the move; the strike, the
// turn away and the ride's end.
void em0400::StepRideSteering()
{
    const float dt = timeScale;
    driftTimer -= dt;
    if (driftTimer <= 0.0f) {
        // Each drift lasts 120 to 180 frames before it changes sides.
        driftTimer = 120.0f + 60.0f * random.RangeFloat(0.0f, 1.0f);
        driftRight = driftRight != 0 ? 0 : 1;
        ++driftFlips;
    }
    cGameObj* prop = PropOf(playerProp);
    // The side to steer toward the player's prop.
    if (prop != nullptr) {
        // A positive difference means the yaw must grow, which is what a stick push to the right
        // does. Within three degrees either way no prompt is shown.
        const float a = WrapAngle(GetAngleToPos(prop->Position()) - Angles().y);
        if (a > rd::kPromptAngle)
            ShowActionPrompt107();
        else if (a < -rd::kPromptAngle)
            ShowActionPrompt106();
    }
    int stick = 0;
    // If the player is not a pl0000 or the stick is barely pushed, stick stays 0 and drift alone
    // changes the steer.
    if (const auto* p = dynamic_cast<const pl0000*>(gPlayer); p != nullptr && p->stick.mStickMag2 > rd::kStickPushed) {
        const float a = p->stick.mStickRawYaw;
        // Only the side sectors from 45 to 135 degrees count, so pushes mostly forward or back do
        // not steer.
        if (a > -2.3561945f && a < -rd::kQuarterPi)
            stick = -1;
        else if (a > rd::kQuarterPi && a < 2.3561945f)
            stick = 1;
    }
    // Counted down before the button is read, so a new press gets its full ten frames.
    if (boostTimer > 0.0f)
        boostTimer -= dt;
    if ((rd::PadPressedThisFrame() & rd::kBoostButton) != 0)
        boostTimer = rd::kBoostFrames;
    rideSteer = RideSteerStep(rideSteer, driftRight != 0, stick, boostTimer > 0.0f, dt);
    // The two layers share the steer by sign: -0.4 gives layer A a weight of 0.4 and layer B 0.
    // Either may be null if it could not be added.
    if (steerLayerA != nullptr)
        steerLayerA->weight = rideSteer > 0.0f ? 0.0f : -rideSteer;
    if (steerLayerB != nullptr)
        steerLayerB->weight = rideSteer > 0.0f ? rideSteer : 0.0f;
    Angles().y = WrapAngle(Angles().y + rideSteer * rd::kYawPerSteer);
    // rideMove is multiplied as a row vector by the rotation part only; the matrix's translation
    // is left out because this is a displacement.
    const D3DXMATRIX& w = Root().world;
    Position().x += dt * (rideMove.x * w._11 + rideMove.y * w._21 + rideMove.z * w._31);
    Position().y += dt * (rideMove.x * w._12 + rideMove.y * w._22 + rideMove.z * w._32);
    Position().z += dt * (rideMove.x * w._13 + rideMove.y * w._23 + rideMove.z * w._33);
    motion.Update();
    rideTimer -= dt;
    bool end = rideTimer <= 0.0f;
    if (!end) {
        if (prop != nullptr && strikesLeft >= 1) {
            lockTimer -= dt;
            // The lock keeps counting below zero, so once it has run out the strike starts in the
            // first frame the prop is within 45 degrees of straight ahead.
            if (lockTimer <= 0.0f && std::fabs(WrapAngle(GetAngleToPos(prop->Position()) - Angles().y)) < rd::kQuarterPi) {
                --strikesLeft;
                step = 4;
                return;
            }
        }
        if (prop != nullptr) {
            // With the prop more than 90 degrees off, the body has turned away from it and the
            // ride breaks.
            if (std::fabs(WrapAngle(GetAngleToPos(prop->Position()) - Angles().y)) > rd::kHalfPi) {
                step = 8;
                return;
            }
            // The distance includes height, so a prop far above or below does not count as
            // reached.
            const D3DXVECTOR4 d = prop->Position() - Position();
            end = d.x * d.x + d.y * d.y + d.z * d.z < rd::kNearPropSq;
        }
        if (!end) {
            rideSeTimer -= dt;
            if (rideSeTimer <= 0.0f) {
                rideSeTimer = rd::kSeInterval;
                PlaySe(rd::kRideSeCue, static_cast<int>(kOwner), 1, 0);
                SetPadVibration(0, 0.2f, 0.2f, 2, 0);
            }
            return;
        }
    }
    // Reached when time runs out or the prop is near. A closed body goes on to step 10, which
    // exposes it; an already exposed one keeps its step and only has the ride marked finished and
    // the pairing dropped.
    if (bodyExposed != 0) {
        rideFinished = 1;
        playerPaired = 0;
    } else {
        step = 10;
    }
}
