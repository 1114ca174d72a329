// The em0060's arrival and ends: the drop-in and settling (17, 18), the
// halves of a split body (57), the falling corpse (58), the forced death
// (59), the shattering death (60), the death (61), the disappearing (62),
// and its two fixed postures: the turret (63) and the ride on the carrier
// (64).

#include "enemy/em0060.h"
#include "enemy/em0060/em0060Shared.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "gimmick/gm00/gm004f.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"

namespace em0060Deaths {

constexpr int kDeathCue = 61;
constexpr int kCoreCues = -1, kSystemCues = 7;
constexpr float kDropFrames = 360.0f;
constexpr int kAppWord = 2;
constexpr std::uint32_t kWorldUpFall = 0x100000u;
constexpr char kRideMotion[] = "gm004f.dat\\em0060_007.mot";

// The motion and effect of a half by its parameter.
struct cHalfRow {
    int motion, effect, sub;
};
// A parameter of 0 to 3 picks the row; each pair of rows shares one effect and differs in its sub
// number.
constexpr cHalfRow kHalves[4] = {{0x07a, 17, 0}, {0x07b, 17, 1}, {0x078, 16, 0}, {0x079, 16, 1}};

} // namespace em0060Deaths

namespace dt = em0060Deaths;
namespace sh = em0060Shared;

// ---- 17, 18: the drop-in and the settling

void em0060::CheckDropIn()
{
    // The drop-in is left here on landing; until then ActDropIn keeps counting toward its own end.
    if (groundFlag == 0)
        return;
    if (parameter != 0) {
        // This is a reference into setWords, so the assignment below stores the landing rotation
        // there, next to the landing point in homePoint. With parameter 0 the old home stays.
        D3DXMATRIX& homeRotation = setWords.homeMatrix;
        homePoint = Position();
        homeRotation = RotationMatrix();
    }
    SetAction(kModeNormal, kActSettle, 0, 0);
}

// A drop that never lands ends in death.
void em0060::ActDropIn()
{
    if (step == 0) {
        PlayMotion(0x000, 20.0f);
        workTimer = dt::kDropFrames;
        step = 1;
    }
    // The result is ignored, so the end of the motion does not end the drop; only landing or the
    // timer does.
    motion.Update();
    workTimer -= timeScale;
    if (workTimer <= 0.0f) {
        hp = 0;
        SetAction(kModeNormal, kActFallDeath, 0, 0);
    }
}

void em0060::ActSettle()
{
    if (step == 0) {
        PlayMotion(0x000, 3.0f);
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- the common frame of the deaths

void em0060::DeathFrame(bool fullSpeed)
{
    flags.fetch_and(~kFlagBodyPush);
    defeated = 1;
    ownTimeChannel = 1;
    gravityOn = 0;
    canFinish = 0;
    // ActDeath passes false because it forces full speed itself, and only in its first two steps.
    if (fullSpeed) {
        timeScale = 1.0f;
        motion.SetSpeed(1.0f);
    }
}

void em0060::ActSplitDeath()
{
    DeathFrame(true);
    if (step == 0) {
        // Any parameter outside 1 to 3 falls back to row 0, which keeps the index inside the
        // table.
        const dt::cHalfRow& row = dt::kHalves[parameter >= 1 && parameter <= 3 ? parameter : 0];
        ResetBoneScales();
        PlayMotion(row.motion, 3.0f);
        EspManager::CallEffectOnObjectSub(kOwner, row.effect, row.sub, &timeScaleHandle, this,
                                          static_cast<int>(0x80000000u), nullptr, 0);
        EspManager::KillByKey(2, this, 0);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workTimer = 30.0f;
        PlaySe(dt::kDeathCue, static_cast<int>(kOwner), 1, 0);
        step = 1;
    }
    // The else-if chain allows one step a frame, so step 2 is a frame of its own in which the
    // sweep is stopped and the motion does not advance.
    if (step == 1) {
        motion.Update();
        workTimer -= timeScale;
        if (workTimer <= 0.0f)
            step = 2;
    } else if (step == 2) {
        workTimer2 = 0.0f;
        workTimer = 60.0f;
        groundQuery().StopAttackSweep();
        step = 3;
    } else if (step == 3 && motion.Update() != 0) {
        SetAction(kModeNormal, kActFallDeath, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The corpse drifts for 30 frames, then falls along its own up axis (or
// world down while the scene asks) until it lies upright or 60 frames.
void em0060::ActFallingDeath()
{
    DeathFrame(true);
    downFlag = 1;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x000, 3.0f, 0, poseFlag != 0);
        workTimer = 30.0f;
        PlaySe(dt::kDeathCue, static_cast<int>(kOwner), 1, 0);
        // The push is given in the body's own axes and turned by the root. For parameter 0 it is
        // 0.1 * 0.01 = 0.001 a frame, which without model scale builds a drift of 0.03 over the 30
        // frames; parameter 1 gives no push.
        const D3DXVECTOR4 steps[4] = {{0.1f, 0.0f, 0.0f, 0.0f},
                                      {0.0f, 0.0f, 0.0f, 0.0f},
                                      {0.0f, 0.0f, -0.05f, 0.0f},
                                      {0.0f, 0.0f, 0.05f, 0.0f}};
        workVec = sh::Through(steps[parameter >= 1 && parameter <= 3 ? parameter : 0], Root().world) * 0.01f;
        // Drift left over from the action before would otherwise be added to the push.
        driftVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        step = 1;
    }
    if (step == 1) {
        driftVelocity = driftVelocity + workVec * timeScale;
        motion.Update();
        workTimer -= timeScale;
        if (workTimer <= 0.0f)
            step = 2;
    } else if (step == 2) {
        // workTimer2 is the fall speed from here on, not a timer, so it has to start at 0.
        workTimer2 = 0.0f;
        workTimer = 60.0f;
        groundQuery().StopAttackSweep();
        step = 3;
    } else if (step == 3) {
        // The move comes before the speed changes, so the first frame of the fall does not move;
        // after that a positive gravity makes the speed negative, which is down along the chosen
        // axis.
        if (GameFlags::Test(dt::kAppWord, dt::kWorldUpFall))
            Position().y += workTimer2 * timeScale;
        else
            Position() = Position() + sh::Through(D3DXVECTOR4(0.0f, workTimer2, 0.0f, 0.0f), RotationMatrix()) * timeScale;
        workTimer2 -= gravity * timeScale;
        // This factor takes no account of timeScale, which DeathFrame(true) holds at 1.
        driftVelocity = driftVelocity * 0.95f;
        // _22 is the upward part of the body's up axis, so without scale 0.7 allows a tilt of
        // about 45 degrees. Clearing the timer lets the test below end the fall in this same
        // frame; a corpse that lands more tilted waits out the 60 frames.
        if (groundFlag != 0 && RotationMatrix()._22 > 0.7f)
            workTimer = 0.0f;
        motion.Update();
        workTimer -= timeScale;
        if (workTimer <= 0.0f) {
            SetAction(kModeNormal, kActFallDeath, 0, 0);
            return;
        }
    }
    Position() = Position() + D3DXVECTOR4(driftVelocity.x, driftVelocity.y, driftVelocity.z, 0.0f) * timeScale;
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The length is set by the 60-frame timer, not by the motion. It hands over to ActDeath with
// parameter 1, which skips the glow and hides the body without the 5-frame delay.
void em0060::ActForcedDeath()
{
    DeathFrame(true);
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x054, 3.0f);
        workTimer = 60.0f;
        PlaySe(dt::kDeathCue, static_cast<int>(kOwner), 1, 0);
        step = 1;
    }
    motion.Update();
    workTimer -= timeScale;
    if (workTimer <= 0.0f) {
        SetAction(kModeNormal, kActFallDeath, 0, 1);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The end of the keep-alive flinches: four pieces take the body over.
void em0060::ActShatterDeath()
{
    DeathFrame(true);
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    downFlag = 1;
    if (step == 0) {
        ResetBoneScales();
        hp = 0;
        // Parameters 1 and 2 play the motion with its sequence and ask for shard kind 0, which
        // SpawnShards maps to its last command row, 7 to 10; the others ask for kind 2, the row
        // 13, 16, 19, 22.
        const bool seq = parameter == 1 || parameter == 2;
        PlayMotion(0x000, 3.0f, 0, seq);
        SpawnShards(seq ? 0 : 2);
        PlaySe(9, dt::kCoreCues, 1, 0);
        if (gPlayer != nullptr) {
            DropDefaultCurrency();
            DropItem(0);
            PrepareDropRecord();
        }
        HwDebugPrint("[em0060] shattered\n");
        step = 1;
    }
    if (step == 1) {
        // The body stays in place until its motion ends, while the pieces are already out from
        // step 0.
        if (motion.Update() != 0) {
            Deactivate();
            step = 2;
        } else {
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
    } else if (step == 2) {
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        hp = 0;
        // This death never passes through ActDeath, so the bonus and the tally have to be given
        // here.
        AddComboBonusOnce();
        if (SlowMotionManager::IsRunning() != 0)
            TargetManager::QueueKillTally(1, 0, 0);
        EspManager::KillByKey(2, this, 0);
        workTimer = RetireAfter::kFrames;
        step = 3;
    } else if (step == 3) {
        Deactivate();
        // The wait runs on the scale of timeScaleHandle, since timeScale is forced to 1 by
        // DeathFrame.
        if (RetireAfter::Tick(workTimer, timeScaleHandle.GetScale())) {
            ReleaseChildren();
            RetireAfter::Finish(*this);
        }
    }
}

// The death: the glow (none with parameter 1 or when dormant), the burst,
// the drops, hidden after 5 frames, gone after the bodies' wait.
void em0060::ActDeath()
{
    // Full speed is forced only until the burst has come; from step 2 on this action leaves
    // timeScale alone.
    if (step <= 1) {
        timeScale = 1.0f;
        motion.SetSpeed(1.0f);
    }
    DeathFrame(false);
    downFlag = 1;
    // Set again every frame, so it cannot run out while the action lasts.
    noDamageTimer = 2.0f;
    if (step == 0) {
        hp = 0;
        markerWord = 0;
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motion.seq.Reset();
        AddComboBonusOnce();
        if (SlowMotionManager::IsRunning() != 0)
            TargetManager::QueueKillTally(1, 0, 0);
        // Setting brightness to 10 meets the test in step 1 at once; the other branch has to wait
        // for the glow to reach 10.
        if (parameter == 1 || dormantVariant != 0)
            brightness = 10.0f;
        else
            StartDeathBurst();
        EspManager::KillByKey(2, this, 0);
        HwDebugPrint("[em0060] death\n");
        // Without the glow the burst comes in this frame.
        step = 1;
    }
    if (step == 1) {
        // This return also holds back the drops and the retirement timer, so neither starts before
        // the glow is full.
        if (brightness < 10.0f)
            return;
        if (dormantVariant != 0) {
            EspManager::CallEffectOnObject(kOwner, 10, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr,
                                           0);
            PlaySe(0, dt::kSystemCues, 1, 0);
        } else {
            PlaySe(parameter == 2 ? 12 : 11, static_cast<int>(kOwner), 1, 0);
            const cModelNode* bone = GetBone(0);
            const D3DXVECTOR4 at =
                bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : Position();
            SpawnHitEffect(static_cast<int>(kOwner), 0, at, hitDirection, 0, 0.0f);
        }
        slowBlend = 1.0f;
        step = 2;
        // The drops and the timers start in the next frame, after the burst.
        return;
    }
    if (step == 2) {
        DropDefaultCurrency();
        DropItem(0);
        workTimer = RetireAfter::kFrames;
        // With 5 frames at timeScale 1 the body is hidden in the sixth pass; with parameter 1 the
        // test below hides it in this very frame.
        workTimer2 = parameter == 1 ? 0.0f : 5.0f;
        step = 3;
    }
    if (workTimer2 > 0.0f) {
        workTimer2 -= timeScale;
    } else {
        Deactivate();
        ReleaseChildren();
    }
    // The wait counts from step 2 together with the hiding delay, so the frames in which the body
    // is still seen are part of it.
    if (RetireAfter::Tick(workTimer, timeScaleHandle.GetScale())) {
        ReleaseChildren();
        RetireAfter::Finish(*this);
    }
}

// Dismissed: gone after the bodies' wait.
void em0060::ActDisappear()
{
    // Unlike the deaths this leaves hp and defeated alone and gives no drops, bonus or tally.
    flags.fetch_and(~kFlagBodyPush);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    noDamageTimer = 2.0f;
    downFlag = 1;
    gravityOn = 0;
    ownTimeChannel = 1;
    if (step == 0) {
        markerWord = 0;
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motion.seq.Reset();
        EspManager::KillByKey(1, this, 0);
        workTimer = RetireAfter::kFrames;
        HwDebugPrint("[em0060] action 62\n");
        step = 1;
    }
    // Hidden from the first frame on, with no delay as in ActDeath.
    Deactivate();
    if (RetireAfter::Tick(workTimer, timeScaleHandle.GetScale())) {
        ReleaseChildren();
        RetireAfter::Finish(*this);
    }
}

// ---- 63, 64: the turret and the ride

// The aim of the burst, the fire while seq bit 6, the slow turn.
void em0060::FixedAimFrame()
{
    // The blend is worked out before the weights are set, and both callers do this before
    // motion.Update, so the pose of the frame uses the fresh aim.
    AimAtPlayer();
    SetAimWeights();
}

// FireCarrierShot does its own tests and fires nothing while the enemy's z is above 0 or there is
// no player, so the window alone does not promise a shot.
void em0060::FixedFireFrame()
{
    motion.ApplyRootMotion(1.0f, 1.0f);
    TurnToPlayer(0.1f, 0.03490658f);
    if (motion.seq.TestFlagA(6) != 0)
        FireCarrierShot();
}

// The action never changes itself: when the motion ends, step 0 starts the motion, the aim layers
// and the effect again in the next frame.
void em0060::ActTurret()
{
    gravityOn = 0;
    if (step == 0) {
        PlayMotion(0x101, 20.0f, 0, true);
        AddAimLayers(0x104, 0x105);
        EspManager::CallEffect(&motionEffects.effectA, kOwner, 9, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(0x80000000u), nullptr, 0);
        workTimer = 30.0f;
        step = 1;
    }
    FixedAimFrame();
    if (motion.Update() != 0)
        step = 0;
    FixedFireFrame();
}

// Its first motion is the carrier pack's; then the burst loops while it
// drives the carrier, and the ride's end is marked 60 frames after the
// carrier's motion ended.
void em0060::ActCarried()
{
    gravityOn = 0;
    gm004f* ride = AsGm004f(carrier.Get());
    if (step == 0) {
        std::uint32_t size = 0;
        void* data = FindFile(dt::kRideMotion, &size);
        // If the pack's file is not found, an empty MotFile is played instead of reading from a
        // null pointer.
        motion.Play(data != nullptr ? MotFile::Make(data, size) : MotFile{}, 0.0f, 0.0f, timeScale, 0, 0);
        AddAimLayers(0x104, 0x105);
        EspManager::CallEffect(nullptr, kOwner, 50, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(0x80000000u), nullptr, 0);
        workTimer = 30.0f;
        workTimer4 = 60.0f;
        step = 1;
    }
    if (step == 1) {
        FixedAimFrame();
        if (motion.Update() != 0)
            step = 2;
    }
    // These are separate tests, not an else chain, so when the first motion ends the burst is
    // started and gets its first update in the same frame. At the end of a loop step goes back to
    // 2, and the restart comes a frame later.
    if (step == 2) {
        PlayMotion(0x101, 20.0f, 0, true, 9);
        AddAimLayers(0x104, 0x105);
        EspManager::CallEffect(&motionEffects.effectA, kOwner, 9, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(0x80000000u), nullptr, 0);
        workTimer = 30.0f;
        step = 3;
    }
    if (step == 3) {
        FixedAimFrame();
        // The carrier is stepped from here only during the burst loop, not during the first
        // motion.
        if (ride != nullptr)
            ride->StepNow();
        if (motion.Update() != 0)
            step = 2;
    }
    FixedFireFrame();
    // Without a carrier the aim, the motion and the fire still run; only the carrying is skipped.
    if (ride == nullptr)
        return;
    // This comes after the root motion, so the carrier's place has the last word on the position
    // in this frame.
    D3DXVECTOR4 at = Position();
    ride->GetCarryPos(&at);
    Position() = at;
    if (ride->IsMotionDone() != 0) {
        // Counts only in frames where the carrier reports its motion done. The action goes on
        // after the mark is set, and carrierDone is not cleared here.
        workTimer4 -= timeScale;
        if (workTimer4 <= 0.0f)
            carrierDone = 1;
    }
}
