// The drones placed as set pieces: the intro drone's flinch, collapse and
// death in its formation in front of the player, and the giants that sweep
// across the scene (start mode 5) or fly a figure-of-eight firing homing
// shots (start mode 6). The giants leave without the death's rewards.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm00/gm004f.h"
#include "hw/debug/HwDebug.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "sound/SoundApi.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

using namespace em0010Shared;

namespace {

constexpr float kSweepFrames = 480.0f, kCircleFrames = 1080.0f, kLeaveFrames = 60.0f;
constexpr float kBurstLimit = 20.0f;
// The rider's boarding motion is kept in the carrier's pack.
const MotionNames kCarrierMotions{"gm004f.dat", "em0010", "em0010"};
constexpr float kRideSpeed = 1.4f;
// Without a carrier nothing ends the ride: it gives up after this.
constexpr float kNoCarrierFrames = 360.0f;

// The carrier's motion type of a start mode (7-14).
int CarrierType(std::uint32_t startMode)
{
    return startMode >= 8 && startMode <= 14 ? static_cast<int>(startMode) - 6 : 1;
}

} // namespace

// Every intro set piece: the flags, the reaction word, then the anchor.
void em0010::IntroSetPieceFrame()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    inReaction = 1;
}

void em0010::IntroFlinch()
{
    IntroSetPieceFrame();
    if (step == 0) {
        EspManager::CallEffectOnObject(bankId, meshFlags != 0 ? 35 : 6, nullptr, this, kNoKey, nullptr, 0);
        ++restCounter;
        PlayMotion(0x008, 2.0f, -1, 0.0f, kReactionPlay);
        step = 1;
    } else {
        FacePlayer(1.0f, kPi);
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0)
            SetAction(kModeNormal, kActIntroHold, 0, 0);
    }
    AnchorIntro(true);
}

void em0010::IntroCollapse()
{
    IntroSetPieceFrame();
    defeated = 1;
    if (step == 0) {
        PlayMotion(0x008, 2.0f, -1, 0.0f, kReactionPlay);
        actionTimer = 0.0f;
        step = 1;
    } else {
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0 || actionTimer > 20.0f)
            SetAction(kModeNormal, kActIntroDeath, 0, parameter);
    }
    AnchorIntro(true);
}

// Falls in its place, bursts when it meets ground (or 20 frames after the
// fall began) and is retired 121 frames of the world's time later.
void em0010::IntroDeath()
{
    IntroSetPieceFrame();
    defeated = 1;
    DropDefaultCurrency();
    if (objId == kLargeId)
        DropItem(0);
    switch (step) {
    case 0:
        introInertia = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        workTimer2 = kBurstLimit;
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        motionEffects.effectA.KillAll(0);
        hp = 0;
        if (SlowMotionManager::IsRunning() != 0)
            TargetManager::QueueKillTally(1, 0, 0);
        PlaySe(10, static_cast<int>(em0013::kId), 1, 0);
        EspManager::CallEffectOnObject(bankId, 3, &timeScaleHandle, this, kKeyDeath, this, 0);
        step = 1;
        break;
    case 1:
        moveDelta.y -= 0.01f * timeScale;
        if (HasGroundBelow() != 0)
            workTimer2 = 0.0f;
        brightness += parameter != 0 ? 1.0f : 0.5f;
        if (brightness >= kBurstLimit) {
            brightness = kBurstLimit;
            workTimer2 = 0.0f;
        }
        workTimer2 -= timeScale;
        if (workTimer2 <= 0.0f) {
            EspManager::CallEffectOnObject(bankId, parameter != 0 ? 5 : 0, nullptr, this, kNoKey, nullptr, 0);
            HwDebugPrint("[em0010] burst\n");
            step = 2;
        }
        break;
    case 2:
        EspManager::KillByKey(kKeyDeath, this, 0);
        workTimer = RetireAfter::kFrames;
        step = 3;
        [[fallthrough]];
    default:
        Deactivate();
        brightness = 0.0f;
        if (RetireWhenDone())
            return;
        break;
    }
    if (gPlayer != nullptr)
        introInertia = introInertia + (gPlayer->Position() - gPlayer->previousPosition) * 0.03f;
    introOffset = introOffset + introInertia;
    AnchorIntro(true);
}

// The giants' armour: damage without a reaction.
void em0010::GiantGuard()
{
    guardMode = 1;
    guardHits = 0;
    guardHitLimit = kUnlimitedGuard;
    guardBreakMask = 0;
}

// Two passes of its motion, then 0.5 a frame sideways toward the side the
// player stood on, bobbing, for 480 frames; gone 60 frames later.
void em0010::GiantSweep()
{
    ResetWeaponTrail();
    switch (step) {
    case 0:
        workTimer = 0.0f;
        PlayMotion(0x000, 0.0f, 9);
        GiantGuard();
        driftTarget = Still(driftTarget);
        step = 1;
        break;
    case 1:
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0)
            step = 2;
        workTimer += timeScale;
        break;
    case 2:
        if (gPlayer != nullptr)
            workFlag = gPlayer->Position().x > Position().x ? 0 : 1;
        driftTarget = Still(driftTarget);
        workTimer = 0.0f;
        PlayMotion(0x000, 0.0f, 9);
        step = 3;
        GiantGuard();
        motion.Update();
        break;
    case 3:
        motion.Update();
        driftTarget = D3DXVECTOR4(workFlag == 0 ? 0.5f : -0.5f, std::sin(workTimer / 180.0f * kTwoPi), 0.0f,
                                  driftTarget.w);
        if (workTimer >= kSweepFrames)
            step = 4;
        workTimer += timeScale;
        break;
    case 4:
        workTimer = 0.0f;
        step = 5;
        break;
    default:
        workTimer += timeScale;
        if (workTimer >= kLeaveFrames) {
            Deactivate();
            Retire();
            return;
        }
        break;
    }
    Position() = Position() + driftTarget * timeScale;
}

// A figure-of-eight of 1080 frames of circling, its homing shots on the
// volley motion's flag; gone 60 frames later.
void em0010::GiantFigureEight()
{
    ResetWeaponTrail();
    switch (step) {
    case 0:
        workFlag = 0;
        workTimer = 0.0f;
        workTimer2 = 0.0f;
        PlayMotion(0x002, 0.0f, SeqNumber());
        GiantGuard();
        driftTarget = Still(driftTarget);
        step = 1;
        break;
    case 1:
        motion.SetSpeed(1.5f * timeScale);
        if (motion.Update() != 0)
            step = 2;
        if (Passes(motion, 58.0f))
            workFlag = 1;
        break;
    case 2:
        workFlag = 1;
        workTimer = 0.0f;
        PlayMotion(0x000, 0.0f, 9);
        GiantGuard();
        step = 3;
        break;
    case 3:
        motion.SetSpeed(1.5f * timeScale);
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        workTimer = 0.0f;
        PlayMotion(0x004, 2.0f, 8);
        EspManager::CallEffectOnHandle(&motionEffects.effectB, bankId, 1, nullptr, this, kNoKey, nullptr, 0);
        step = 5;
        GiantGuard();
        break;
    case 5:
        motion.SetSpeed(1.5f * timeScale);
        if (motion.Update() != 0)
            step = 2;
        if (Passes(motion, 132.0f))
            PlaySeEm0011(14);
        if (motion.seq.TestFlagA(2) != 0)
            ShootHoming();
        break;
    case 6:
        workTimer = 0.0f;
        workTimer2 = 0.0f;
        step = 7;
        break;
    default:
        workTimer += timeScale;
        if (workTimer >= kLeaveFrames) {
            Deactivate();
            Retire();
            return;
        }
        break;
    }
    if (step <= 5)
        workTimer += timeScale;
    if (workFlag != 0) {
        const float u = workTimer2 / 180.0f;
        driftTarget = D3DXVECTOR4(2.0f * std::cos(kPi * u), 2.0f * std::cos(kTwoPi * u + kPi), 0.0f, driftTarget.w);
        workTimer2 += timeScale;
        if (workTimer2 >= kCircleFrames) {
            step = 6;
            workFlag = 0;
            driftTarget = Still(driftTarget);
        }
    }
    Position() = Position() + driftTarget * timeScale;
}

// Start modes 7 to 14: it rides the carrier gm004f along the carrier's
// motion (the type by the start mode), steps the carrier itself, fires on
// the carrier's signal and fades out with it; retired 120 frames after the
// carrier's motion ends. The carrier itself is never retired here.
void em0010::CarrierRide()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    ResetWeaponTrail();
    gm004f* carrier = AsGm004f(carrierObj.Get());
    const int type = CarrierType(spawnWordB);
    switch (step) {
    case 0: {
        Deactivate();
        workTimer = 0.0f;
        const MotFile boarding = kCarrierMotions.FindMotion(0x003);
        motion.Play(boarding, 0.0f, 0.0f, timeScale, 0, 0);
        if (carrier != nullptr) {
            carrier->PlayMotion(type, kRideSpeed);
            carrier->selfStep = 0;
            carrier->StepNow();
        }
        EspManager::CallEffectOnObject(bankId, 50, &timeScaleHandle, this, kNoKey, nullptr, 0);
        GiantGuard();
        step = 1;
        break;
    }
    case 1:
        motion.SetSpeed(kRideSpeed * timeScale);
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        Deactivate();
        workTimer = 0.0f;
        PlayMotion(0x000, 0.0f, SeqNumber());
        if (carrier != nullptr)
            carrier->PlayMotion(type, kRideSpeed);
        GiantGuard();
        step = 3;
        break;
    case 3:
        motion.SetSpeed(1.8f * timeScale);
        motion.Update();
        workTimer += timeScale;
        if (carrier != nullptr) {
            carrier->StepNow();
            const float f = carrier->GetEndFade();
            SetBodyFade(f);
            SetFadeAlpha(f);
            if (auto* weapon = dynamic_cast<cGameObj*>(weaponObj.Get()))
                weapon->SetFadeAlpha(f);
            if (carrier->IsMotionDone() != 0)
                step = 4;
        } else if (workTimer >= kNoCarrierFrames) {
            if (ObjMarkFirstEntry(giveUpSaid, action))
                HwDebugPrint("[em0010] action 43 without a carrier: back to 3\n");
            SetAction(kModeNormal, kActScriptHover, 0, 0);
            return;
        }
        break;
    case 4:
        Deactivate();
        if (cObj* weapon = weaponObj.Get()) {
            weapon->Deactivate();
            weapon->Retire();
        }
        weaponObj.Set(nullptr);
        step = 5;
        workTimer = 0.0f;
        break;
    default:
        defeated = 1;
        Deactivate();
        if (workTimer >= 120.0f) {
            Retire();
            return;
        }
        workTimer += timeScale;
        break;
    }
    if (carrier != nullptr && carrier->IsFireTime() != 0)
        ShootHoming();
    const D3DXVECTOR4 before = Position();
    if (carrier != nullptr) {
        D3DXVECTOR4 at;
        if (carrier->GetCarryPos(&at) != nullptr)
            Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    }
    const D3DXVECTOR4 travel = Position() - before;
    const D3DXVECTOR4 ahead = Length3(travel) >= 0.01f ? Position() + travel
                                                       : Position() + D3DXVECTOR4(0.0f, 0.0f, 100.0f, 0.0f);
    SetTargetAngleToPos(ahead);
    TurnToTargetAngle(0.08f, kPi);
}
