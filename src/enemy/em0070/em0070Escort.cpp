// The em0070's room set pieces: it works a stage device (51) in a loop that
// 500 damage breaks off, and plays an escort scene with the companion
// (61-67): stands by, holds her, walks her between two marks, repels the
// player's hits unhurt, fires strikes from a pose on the room's word, and
// ends in a scripted finish. Its words to the device and to the companion
// go through the command queue; it reads the companion's published record.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/MotQuery.h"
#include "model/cMotion.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/PlayerSideCharacters.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace sh = em0070Shared;

namespace em0070Escort {

constexpr int kPackC = 0xc, kPackD = 0xd;
constexpr std::int32_t kActWalk = 62, kActHold = 63, kActArrive = 64;
constexpr int kDeviceBone = 15, kBackHandBone = 16;
// The bone of 80d whose start places the beaten partner.
constexpr int kPartnerBone = 1024;
constexpr std::int32_t kStopDamage = 500;
constexpr float kKickWait = 120.0f;
constexpr float kMark1Z = -238.0f, kMark2Z = -318.0f;
// These limits are squared distances: 16 is 4 units, 64 is 8, 100 is 10 and 625 is 25. They must
// be compared with GroundDistSq, not with a plain length.
constexpr float kNearMarkSq = 16.0f, kFarFromMark2Sq = 64.0f, kHoldReachSq = 100.0f, kFastSq = 625.0f;
constexpr float kArriveFarSq = 400.0f;
constexpr int kStandByCue = 730;
constexpr int kFireSound = 76;
constexpr float kFireFrames = 600.0f, kStrikeGap = 15.0f;
constexpr std::uint32_t kFinishSceneBit = 0x2000000u;

// Height is left out, so a slope or a step between the two points does not count.
float GroundDistSq(const D3DXVECTOR4& a, float x, float z)
{
    const float dx = a.x - x, dz = a.z - z;
    return dx * dx + dz * dz;
}

} // namespace em0070Escort

namespace ee = em0070Escort;

// ---- 51: the device

void em0070::DeviceAction(int deviceAction)
{
    lastDeviceAction = deviceAction;
    if (cObj* device = LiveObject(linkedObj))
        ObjCommandQueue::Push(device, kCommandDeviceAction, deviceAction);
}

// Steps 0 and 1 play the approach, 2 and 3 the working loop. From there 4 and 5 are the broken-off
// ending and 6 and 7 the completed one. Both endings run DeviceCountdown, which is the way out to
// the default action.
void em0070::ActOperateDevice()
{
    flags.fetch_and(~kFlagBackground);
    applyVelocity = 0;
    powerMode = keepAlive = moveMode = 1;
    stunMeter = 0.0f;
    switch (step) {
    case 0:
        PlayMotion(ee::kPackD, 0x700, 0.0f, 0, 0);
        EspManager::CallEffectOnObject(kOwner, 30, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        else if (motion.seq.TestFlagA(0) != 0)
            flags.fetch_and(~kFlagBodyPush);
        break;
    case 2:
        PlayMotion(ee::kPackD, 0x701, 5.0f, 0, 0);
        DeviceAction(3);
        // Cleared as the loop starts, so damage taken during the approach does not count towards
        // breaking it off.
        damageSum = 0;
        heavyDamage = 0;
        actionWord = 5;
        heavyArmour = 1;
        step = 3;
        break;
    case 3:
        if (motion.Update() != 0) {
            // Judged when a pass of the motion ends. actionWord goes 5, 4, 3, 2, 1, so the damage
            // sum is looked at after the fifth pass: 500 or more breaks off, less completes the
            // work. An hp of 2 or below breaks off after any pass.
            if ((actionWord <= 1 && damageSum >= ee::kStopDamage) || hp <= 2) {
                step = 4;
            } else if (--actionWord <= 0) {
                step = 6;
            } else {
                PlayMotion(ee::kPackD, 0x701, 5.0f, 0, 0);
            }
        }
        break;
    case 4:
        PlayMotion(ee::kPackD, 0x702, 5.0f, 0, 0);
        DeviceAction(5);
        actionTimer2 = 170.0f;
        actionWord = 0;
        step = 5;
        break;
    case 5:
        // actionWord is now a small state: 0 while 0x702 plays, 1 once it has ended, 2 after 0x705
        // has been started. The change to 0x705 thus comes one call after the end of 0x702, and
        // happens once.
        if (actionWord == 1) {
            actionWord = 2;
            PlayMotion(ee::kPackD, 0x705, 5.0f, 0, 0);
        }
        if (motion.Update() != 0 && actionWord == 0)
            actionWord = 1;
        DeviceCountdown();
        break;
    case 6:
        PlayMotion(ee::kPackD, 0x703, 5.0f, 0, 0);
        EspManager::CallEffectOnObject(kOwner, 107, &timeScaleHandle, this, -1, nullptr, 0);
        DeviceAction(4);
        actionTimer2 = 140.0f;
        step = 7;
        break;
    default:
        DeviceCountdown();
        motion.Update();
        break;
    }
    // Tested after the switch, so the cue works from whichever motion carries the flag. The
    // lock-on moves to the device bone along with the command.
    if (motion.seq.TestFlagA(2) != 0) {
        DeviceAction(1);
        lockOnBone = subLockOnBone = ee::kDeviceBone;
    }
    if (motion.seq.TestFlagA(6) != 0) {
        if (cObj* device = LiveObject(linkedObj))
            ObjCommandQueue::Push(device, kCommandDeviceBreak, 1);
        lockOnBone = subLockOnBone = ee::kDeviceBone;
    }
}

// Steps 5 and 7: the link dropped when the countdown runs out; with the
// link gone (a script may drop it too) nothing holds it there: idle.
void em0070::DeviceCountdown()
{
    if (actionTimer2 > 0.0f) {
        actionTimer2 -= timeScale;
        if (actionTimer2 <= 0.0f) {
            linkedObj.Clear();
            return;
        }
    }
    if (actionTimer2 <= 0.0f && LiveObject(linkedObj) == nullptr) {
        if (ObjMarkFirstEntry(strandedReported, 2))
            HwDebugPrint("[em0070] #%d device step %d without its device: idle\n", static_cast<int>(serial),
                         static_cast<int>(step));
        SetAction(kModeNormal, kDefaultAction, 0, 0);
    }
}

// ---- 61-67: the escort

void em0070::HideWeaponThisFrame()
{
    weaponHidden = 1;
    if (cObj* w = weapon.Get())
        w->HideAllMeshes();
}

// Repeated on every call of the escort actions that use it. An action that needs another value, as
// the arrival does for moveMode, has to set it after this.
void em0070::EscortFrame()
{
    flags.fetch_and(~kFlagTargetable);
    scriptMode = keepAlive = moveMode = 1;
    stunMeter = 0.0f;
}

void em0070::ActStandBy()
{
    EscortFrame();
    // The motion advances here for steps 0 to 3, before the switch. In steps 0 and 2 the new
    // motion has not been started yet, so an end reported there belongs to the previous one and is
    // ignored. The hold is entered at step 2, past its opening motion 0x80b.
    if (step <= 3 && motion.Update() != 0 && step != 0 && step != 2) {
        SetAction(kModeNormal, ee::kActHold, 2, 0);
        return;
    }
    switch (step) {
    case 0:
        PlayMotion(ee::kPackC, 0x802, 0.0f, 0x10, 0);
        actionTimer = 120.0f;
        actionTimer2 = 2.0f;
        step = 1;
        break;
    case 1:
        if (actionTimer > 0.0f) {
            // guardTime is topped up to 2 on each call for the first 120 counts, then left to run
            // out.
            actionTimer -= timeScale;
            guardTime = 2.0f;
        }
        if (actionTimer2 > 0.0f) {
            actionTimer2 -= timeScale;
            if (actionTimer2 <= 0.0f)
                SoundPlaySeOnObject("room", ee::kStandByCue, this, -1);
        }
        break;
    // Entry used by BeginAction61. It starts 0x802 with its own play arguments and does not set
    // the timer for the stand-by cue, so the cue is not played on this way in.
    case 2: {
        const MotionNames& names = Motions(ee::kPackC);
        std::uint32_t seqSize = 0;
        const void* seq = names.FindSequence(0x802, 0, &seqSize);
        if (seq != nullptr)
            motion.PlaySeq(names.FindMotion(0x802), seq, seqSize, 0.0f, 12.0f, timeScale, 0, 0);
        else
            motion.Play(names.FindMotion(0x802), 0.0f, 12.0f, timeScale, 0, 0);
        actionTimer = 120.0f;
        step = 3;
        break;
    }
    case 3:
        if (actionTimer > 0.0f) {
            actionTimer -= timeScale;
            guardTime = 2.0f;
        }
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The order decides: first mark, second mark, then the hold. A hold needs a live partner within 10
// units and permission in her record, and is refused within 8 units of the second mark. At x 0, z
// -312 the body is 6 units from that mark: too close to start a hold, too far to arrive.
void em0070::CheckEscortWalk()
{
    const D3DXVECTOR4& at = Position();
    // markReached makes the first arrival happen once. Without it the walk that follows would
    // start inside the 4 unit radius and arrive again straight away.
    if (markReached == 0 && ee::GroundDistSq(at, 0.0f, ee::kMark1Z) < ee::kNearMarkSq) {
        markReached = 1;
        SetAction(kModeNormal, ee::kActArrive, 0, 0);
        return;
    }
    if (ee::GroundDistSq(at, 0.0f, ee::kMark2Z) < ee::kNearMarkSq) {
        SetAction(kModeNormal, ee::kActArrive, 0, 1);
        return;
    }
    if (LiveObject(partnerActor) == nullptr || ee::GroundDistSq(at, 0.0f, ee::kMark2Z) < ee::kFarFromMark2Sq)
        return;
    const cCompanionRecord r = Pl0045Record();
    if (r.holdAllowed != 0 && ee::GroundDistSq(at, r.x, r.z) < ee::kHoldReachSq)
        SetAction(kModeNormal, ee::kActHold, 0, 0);
}

void em0070::ActEscortWalk()
{
    EscortFrame();
    if (step == 0) {
        PlayMotion(ee::kPackC, 0x80f, 10.0f, 0, 0);
        // actionTimer is the speed factor of the walk, not a time. Parameter 1, given after a
        // repelled hit, raises it to 1.5 when the partner is more than 25 units away.
        actionTimer = 1.0f;
        if (parameter == 1 && LiveObject(partnerActor) != nullptr) {
            const cCompanionRecord r = Pl0045Record();
            if (ee::GroundDistSq(Position(), r.x, r.z) > ee::kFastSq)
                actionTimer = 1.5f;
        }
        step = 1;
    }
    motion.SetSpeed(actionTimer * timeScale);
    // Going back to step 0 restarts the motion on the next call and measures the distance again,
    // so the faster walk can end or begin between passes.
    if (motion.Update() != 0)
        step = 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    // A kick of the walk that found the player holds the next one off.
    if (gPlayer != nullptr)
        for (int i = 0; i < kSeqVolumes; ++i)
            if (seqAttack(i).active != 0 && seqAttack(i).firstVictim.load() == &gPlayer->hitOwner) {
                kickWait = ee::kKickWait;
                break;
            }
}

void em0070::CheckEscortHold()
{
    if (LiveObject(partnerActor) == nullptr || step > 3)
        return;
    const cCompanionRecord r = Pl0045Record();
    // Tested before the release, so a partner with no hp left leads to the ending even if holding
    // is no longer allowed. The release itself waits for step 3, after the grab has played.
    if (r.hp <= 0)
        step = 4;
    else if (step == 3 && r.holdAllowed == 0)
        SetAction(kModeNormal, ee::kActWalk, 0, 0);
}

void em0070::ActEscortHold()
{
    EscortFrame();
    // Refilled on every call, so damage taken during the hold does not add up.
    hp = maxHp;
    cObj* partner = LiveObject(partnerActor);
    switch (step) {
    case 0:
        PlayMotion(ee::kPackC, 0x80b, 10.0f, 0, 0);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(ee::kPackC, 0x80c, 10.0f, 0, 0);
        step = 3;
        break;
    case 3:
        if (partner != nullptr)
            CompanionHeldByEnemy(partner);
        // Update stands first so that the motion advances even without a partner. At the end of a
        // pass 1 hp is already enough for the ending, while CheckEscortHold waits for 0 but acts
        // at once.
        if (motion.Update() != 0 && partner != nullptr && Pl0045Record().hp <= 1)
            step = 4;
        break;
    case 4:
        // The motion, the camera reset and the partner's placement belong to the same call, since
        // the placement is computed from the start pose of this very motion. Step 5 has no exit of
        // its own.
        PlayMotion(ee::kPackC, 0x80d, 0.0f, 0, 0);
        CameraManager::MainCamera().Reset(0.0f, 1);
        if (partner != nullptr)
            CompanionPlace(partner, BeatenPartnerPlacement());
        step = 5;
        break;
    default:
        motion.Update();
        break;
    }
    if (motion.seq.TestFlagA(6) != 0 && partner != nullptr)
        CompanionEnemyStrike(partner);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The beaten partner's pose at 80d: the start of its bone 1024 on this body.
cCompanionPlacement em0070::BeatenPartnerPlacement()
{
    // These stay zero if the motion is not found, which puts the partner at this body's own
    // position and angles.
    D3DXVECTOR3 t(0.0f, 0.0f, 0.0f), r(0.0f, 0.0f, 0.0f);
    if (const MotFile m = Motions(ee::kPackC).FindMotion(0x80d))
        MotGetBoneStartPose(m, &t, &r, ee::kPartnerBone);
    cCompanionPlacement p;
    p.position = Position() + em0070Shared::Through(D3DXVECTOR4(t.x, t.y, t.z, 0.0f), Root().world);
    p.position.w = 1.0f;
    p.angles = D3DXVECTOR4(WrapAngle(Angles().x + r.x), WrapAngle(Angles().y + r.y), WrapAngle(Angles().z + r.z), 0.0f);
    p.rotation = RotationMatrix();
    return p;
}

void em0070::ActArrive()
{
    EscortFrame();
    // The arrival is no move: no timed state may start in it.
    moveMode = 0;
    guardTime = 2.0f;
    switch (step) {
    case 0:
        PlayMotion(ee::kPackC, 0x805, 10.0f, 0, 0);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0) {
            // A nonzero parameter means the second mark and leads to the offer in step 4. At the
            // first mark, a live partner more than 20 units away cuts the stop short and the walk
            // resumes; otherwise 0x806 is played first.
            if (parameter != 0) {
                step = 4;
            } else {
                const cCompanionRecord r = Pl0045Record();
                if (LiveObject(partnerActor) != nullptr && ee::GroundDistSq(Position(), r.x, r.z) > ee::kArriveFarSq) {
                    scriptReady = 1;
                    SetAction(kModeNormal, ee::kActWalk, 0, 0);
                    return;
                }
                step = 2;
            }
        }
        break;
    case 2:
        PlayMotion(ee::kPackC, 0x806, 10.0f, 0, 0);
        step = 3;
        break;
    case 3:
        // The flag can report ready before the motion is over; the end of the motion sets it too,
        // so the room gets its signal even if the flag does not come.
        if (motion.seq.TestFlagA(6) != 0)
            scriptReady = 1;
        if (motion.Update() != 0) {
            scriptReady = 1;
            SetAction(kModeNormal, ee::kActWalk, 0, 0);
            return;
        }
        break;
    case 4:
        PlayMotion(ee::kPackC, 0x809, 10.0f, 0, 0);
        targetCounted = 0;
        offerPosted = 1;
        step = 5;
        break;
    default:
        flags.fetch_and(~kFlagTargetable);
        motion.Update();
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0070::ActRepelHit()
{
    EscortFrame();
    hp = maxHp;
    inReaction = 1;
    if (step == 0) {
        PlayMotion(ee::kPackC, 0x804, 10.0f, 0, 0);
        guardTime = 60.0f;
        step = 1;
    } else if (motion.Update() != 0) {
        // Parameter 1 lets the walk use its faster speed to catch up with the partner.
        SetAction(kModeNormal, ee::kActWalk, 0, 1);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0070::CheckFiringPose()
{
    // Steps 2 and up ignore the word, so it may stay set without starting 0x810 again.
    if (scriptGo != 0 && step <= 1)
        step = 2;
}

// The pose and the strikes run side by side: the switch drives the motions, while the part below
// it fires as long as fireOn is set, whatever the step.
void em0070::ActFiringPose()
{
    flags.fetch_and(~(kFlagBackground | kFlagTargetable));
    guardTime = 2.0f;
    // Raises the timer to at least 2 without shortening a longer one.
    noDamageTimer = std::max(noDamageTimer, 2.0f);
    applyVelocity = 0;
    // Script mode is held until 0x810 has ended; scriptDone then keeps it from being set again.
    if (step < 3 || scriptDone == 0)
        scriptMode = keepAlive = 1;
    stunMeter = 0.0f;
    switch (step) {
    case 0:
        PlayMotion(ee::kPackC, 0x80e, 10.0f, 0, 0);
        actionTimer = ee::kFireFrames;
        actionTimer2 = 0.0f;
        actionWord = 0;
        actionDone = 1;
        step = 1;
        break;
    case 1:
        motion.Update();
        HideWeaponThisFrame();
        break;
    case 2:
        PlayMotion(ee::kPackC, 0x810, 10.0f, 0, 0);
        EspManager::CallEffectOnObject(kOwner, 108, &timeScaleHandle, this, -1, nullptr, 0);
        bodyHits(kBodyHits - 1).Deactivate();
        step = 3;
        break;
    default:
        HideWeaponThisFrame();
        if (motion.Update() != 0 && scriptDone == 0) {
            scriptDone = 1;
            scriptMode = keepAlive = 0;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (fireOn == 0)
        return;
    // actionDone marks a sound still to be started, so it begins with the first firing call and
    // not again.
    if (actionDone != 0) {
        actionDone = 0;
        const int sound = PlaySe(ee::kFireSound, static_cast<int>(kOwner), 1, 0);
        if (sound != 0)
            motion.sounds.Add(sound, 120.0f);
    }
    // While fireOn is clear this count stands still. At timeScale 1 the strikes fall on firing
    // calls 1, 16, 31 and so on up to 586, which makes 40, and the first of every three is called
    // with 1.
    if (actionTimer > 0.0f) {
        actionTimer -= timeScale;
        actionTimer2 -= timeScale;
        if (actionTimer2 <= 0.0f) {
            actionTimer2 = ee::kStrikeGap;
            CallSkyStrike(actionWord % 3 == 0 ? 1 : 0);
            ++actionWord;
        }
    }
    if (actionTimer <= 0.0f)
        motion.sounds.StopAll();
}

// Holds the player's combo frozen by pushing the word again on each call, and lifts it when the
// motion ends.
void em0070::ActScriptedFinish()
{
    GameFlags::SetBits(sh::kAppWord, ee::kFinishSceneBit);
    flags.fetch_and(~kFlagTargetable);
    guardTime = 2.0f;
    noDamageTimer = std::max(noDamageTimer, 2.0f);
    stunMeter = 0.0f;
    usePlayerTime = 1;
    SetMeshFlag8(0);
    fadeLock = 1;
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerEndSlowState, 0);
    if (step == 0) {
        PlayMotion(ee::kPackC, parameter != 0 ? 0x821 : 0x820, 0.0f, 0, 0);
        WeaponCode(26, ee::kBackHandBone);
        EspManager::CallEffectOnObject(kOwner, 70, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
    } else if (motion.Update() != 0) {
        finishDone = 1;
        WeaponCode(1, sh::kHandBone);
        if (gPlayer != nullptr)
            ObjCommandQueue::Push(gPlayer, kPlayerComboFreeze, 0);
        // The return matters: going on would push the freeze once more after the release just
        // sent.
        SetAction(kModeNormal, kDefaultAction, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerComboFreeze, 1);
}

// The room's calls of the escort scene.
void em0070::PlaceForScene()
{
    // This is about 4.2 units short of the second mark, just outside its 4 unit radius, so the
    // arrival is started directly with parameter 1.
    Position() = D3DXVECTOR4(0.0f, 43.0f, -313.81f, 1.0f);
    SetAction(kModeNormal, ee::kActArrive, 0, 1);
    SetMeshFlag(0x4, 1);
}

void em0070::BeginAction61()
{
    SetAction(kModeNormal, 61, 2, 0);
}
