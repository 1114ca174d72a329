// The em0000 deaths and removal: the main death (99: burn-out, voice and
// effect, drops, retirement), the finishing death (98), the forced collapse
// (97), the two halves of a cut (95, 96), the gimmick sweep (94) and the
// silent removal (100). Retirement waits on the world's time, not the
// enemy's own.

#include "enemy/em0000.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/TargetManager.h"
#include "scene/SceneManager.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "weapon/EnemyWeaponCalls.h"

#include <cmath>

namespace {

constexpr std::uint32_t kDeathFlags = 0x20;
constexpr float kMaxGlow = 10.0f;
constexpr float kVoiceWait = 10.0f, kMarkWait = 5.0f, kEndFrames = 10.0f;
constexpr int kDeathVoice = 42, kDeadVoice = 32, kSweptVoice = 25, kSweptVoiceAlt = 29;
constexpr int kSpecialEffect = 130, kCutEffect = 37, kSlamEffect = 7, kHitEffect = 0, kHitEffectR1a0 = 116;
constexpr int kFinishEffectA = 71, kFinishEffectB = 70, kDespawnEffect = 68, kSweptEffect = 133;
constexpr int kSpecialTable = 7, kCoreTable = -1, kFinishCue = 9;
constexpr int kDeathKey = 2, kDespawnKey = 1;
constexpr std::uint32_t kCutSpawnBits = 0xf0000000u;
constexpr int kR1a0 = 0x1a0;
constexpr int kRoomWord = 2;
constexpr std::uint32_t kWorldUpBit = 0x100000;
// The slowing is 1/150 per frame, so the slide takes 150 frames to die out. At time scale 1 that
// adds up to about 17.5 units, if the motion lasts that long.
constexpr float kSweptSpeed = 0.23148148f, kSweptSlow = 0.006666667f, kSweptHitStop = 30.0f;
constexpr int kEndSeqFlag = 2;
// kUpright is compared with the vertical part of the body's up axis; 0.7 allows a tilt of about 45
// degrees.
constexpr float kHalfFrames = 30.0f, kHalfFall = 60.0f, kHalfDamp = 0.95f, kUpright = 0.7f;

// The world's time scale: the shared handle the deaths count in.
float WorldScale()
{
    return GlobalTimeScaleHandles[0].GetScale();
}

// What every frame of the dying bodies holds: full speed, the own channel.
void HoldDeathTime(em0000& e)
{
    // With the scale forced to 1, the steps in the dying actions that multiply by timeScale count
    // plain frames. This must be repeated every frame, since it overrides whatever slow motion is
    // running.
    e.timeScale = 1.0f;
    e.motion.SetSpeed(1.0f);
    e.timeScaleSwitch = 1;
    e.timeScaleHandle.SetOwnScale(1.0f);
    e.slowMotionBlend = 0.0f;
}

void StopEffectsAndSounds(em0000& e)
{
    e.effHandleA.KillAll(0);
    e.effHandleB.KillAll(0);
    // Handle C is ended over 10 frames, while A and B are killed at once.
    e.effHandleC.EndAll(kEndFrames, 0);
    e.motion.sounds.StopAll();
    e.motion.seq.Reset();
    e.lockOnEnabled = 0;
}

int SlowKill()
{
    return SlowMotionManager::IsRunning() != 0 ? 1 : 0;
}

// The drops of a death and the player's wp0129 timer.
void DropAll(em0000& e)
{
    e.DropDefaultCurrency();
    e.DropItem(0);
    // Tallied only when the enemy carries wp0129 and there is a player to credit.
    if (e.childWp0129.Get() != nullptr && gPlayer != nullptr)
        TargetManager::QueueKillTally(0, 0, 1);
}

// The end of a dead body: children and body retired.
void RetireBody(em0000& e)
{
    // Children go first, while the body that holds the references to them has not yet been
    // finished.
    e.ReleaseChildren(1);
    RetireAfter::Finish(e);
}

} // namespace

void em0000::ExecRetire()
{
    Deactivate();
    Retire();
}

// ---- 99: the death

void em0000::ExecDeath()
{
    // Stops after step 1 because slowMotionBlend is set to 1 when that step ends; another call
    // would put it back to 0.
    if (step < 2)
        HoldDeathTime(*this);
    flags.fetch_and(~kFlagBodyPush);
    defeated = downFlag = 1;
    move.carryPosition = 0;
    // Renewed every frame, so the protection does not run out while the body waits to be retired.
    noDamageTimer = 2.0f;
    if (step == 0) {
        StopEffectsAndSounds(*this);
        hp = 0;
        AddComboBonusOnce();
        TargetManager::QueueKillTally(SlowKill(), 0, 0);
        // burnGlow is the gate for step 1. A finisher kill or parameter 2 skips the burn-out by
        // setting the glow to its maximum at once, and a special variant does so even after the
        // burn-out has started.
        if (finisherKill == 0 && parameter != 2)
            StartBurnOut();
        else
            burnGlow = kMaxGlow;
        if (specialVariant != 0)
            burnGlow = kMaxGlow;
        EspManager::KillByKey(kDeathKey, this, 0);
        workFloat4 = kVoiceWait;
        step = 1;
    }
    if (step == 1) {
        // These bodies show no voice or effect and do not wait for the glow, but they still pass
        // through step 2 for their drops.
        if (parameter == 2) {
            Deactivate();
            step = 2;
            slowMotionBlend = 1.0f;
            return;
        }
        if (burnGlow < kMaxGlow)
            return;
        // Counts plain frames, and only once the glow is full. From 10 it reaches 0 on the tenth
        // such frame, when the voice and effect start.
        workFloat4 -= 1.0f;
        if (workFloat4 > 0.0f)
            return;
        // The empty branch is deliberate in its effect: a finisher kill plays neither voice nor
        // effect here but still moves on to step 2.
        if (finisherKill != 0) {
        } else if (specialVariant != 0) {
            EspManager::CallEffectOnObject(kFamilyOwner, kSpecialEffect, &timeScaleHandle, this, -1, this, 0);
            PlaySe(0, kSpecialTable, 1, 0);
        } else {
            PlaySe(kDeathVoice, static_cast<int>(kFamilyOwner), 1, 0);
            // The cases exclude each other in this order: any of the top four bits of spawnWordC,
            // then parameter 3, then the ordinary hit effect.
            if ((spawnWordC & kCutSpawnBits) != 0) {
                EspManager::CallEffectOnObject(kFamilyOwner, kCutEffect, &timeScaleHandle, this, -1, this, 0);
            } else if (parameter == 3) {
                const cModelNode* root = GetBone(0);
                EspManager::CallEffectMatrixAttach(kFamilyOwner, kSlamEffect, &timeScaleHandle,
                                                   root != nullptr ? &root->world : &RotationMatrix(), this, -1,
                                                   this, 0);
            } else {
                // The hit effect starts at the root bone, whose position is the last row of its
                // world matrix. Without that bone the enemy's own position serves.
                const cModelNode* bone = GetBone(0);
                const D3DXVECTOR4 at = bone != nullptr
                                           ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f)
                                           : Position();
                SpawnHitEffect(static_cast<int>(kFamilyOwner),
                               SceneManager::GetRoomId() == kR1a0 ? kHitEffectR1a0 : kHitEffect, at, hitVector, 0,
                               0.0f);
            }
        }
        step = 2;
        // Hands the enemy back to slow motion. From the next frame HoldDeathTime no longer runs in
        // this action.
        slowMotionBlend = 1.0f;
        return;
    }
    if (step == 2) {
        DropAll(*this);
        // A countdown in world time, lengthened by the enemy's own retireDelay. It must be set
        // before the first Tick below, which step 3 reaches on the next frame.
        workFloat3 = retireDelay + RetireAfter::kFrames;
        workFloat4 = kMarkWait;
        step = 3;
        return;
    }
    if (parameter == 2)
        Deactivate();
    if (workFloat4 > 0.0f) {
        workFloat4 -= 1.0f;
        // True on one frame only, the fifth, so the once flag and the weapon drop happen a single
        // time. From the sixth frame the other branch hides the body and releases the children,
        // which therefore outlast the weapon drop.
        if (workFloat4 <= 0.0f) {
            SetOnceFlag();
            DropWeapon(0);
        }
    } else {
        Deactivate();
        ReleaseChildren(1);
    }
    if (RetireAfter::Tick(workFloat3, WorldScale()))
        RetireBody(*this);
}

// ---- 98: the finishing death

void em0000::ExecDeathFinish()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    HoldDeathTime(*this);
    defeated = downFlag = 1;
    move.carryPosition = 0;
    driftActive = 0;
    switch (step) {
    case 0: {
        ResetReactionState();
        hp = 0;
        // Parameters 1 and 2 share one motion, effect and set of pieces; every other value takes
        // the second set.
        if (parameter == 1 || parameter == 2) {
            PlayMotion(0x155, 3.0f, kDeathFlags, 0);
            EspManager::CallEffectOnObjectSub(kFamilyOwner, kFinishEffectA, 0, &timeScaleHandle, this, -1, this, 0);
            SpawnPieces(0);
        } else {
            PlayMotion(0x150, 3.0f, kDeathFlags);
            EspManager::CallEffectOnObject(kFamilyOwner, kFinishEffectB, &timeScaleHandle, this, -1, this, 0);
            SpawnPieces(2);
        }
        PlaySe(kFinishCue, kCoreTable, 1, 0);
        // Currency and item fall at the start of this death, before the motion has played, and
        // only when there is a player.
        if (gPlayer != nullptr) {
            TargetManager::QueueKillTally(0, 1, 0);
            DropDefaultCurrency();
            DropItem(0);
        }
        DropWeapon(1);
        step = 1;
        break;
    }
    case 1:
        if (motion.Update() != 0) {
            Deactivate();
            step = 2;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    // Reached after the motion has ended. The ordinary kill tally and the combo bonus are counted
    // here, apart from the finishing tally queued at the start.
    case 2:
        effHandleA.KillAll(0);
        effHandleB.KillAll(0);
        hp = 0;
        AddComboBonusOnce();
        TargetManager::QueueKillTally(SlowKill(), 0, 0);
        EspManager::KillByKey(kDeathKey, this, 0);
        // DropAll is not used because step 0 has already dropped the currency and the item;
        // calling it would drop them twice.
        if (childWp0129.Get() != nullptr && gPlayer != nullptr)
            TargetManager::QueueKillTally(0, 0, 1);
        // Unlike the main death, retireDelay is not added here.
        workFloat3 = RetireAfter::kFrames;
        step = 3;
        break;
    default:
        Deactivate();
        if (RetireAfter::Tick(workFloat3, WorldScale()))
            RetireBody(*this);
        break;
    }
}

// ---- 97: the forced collapse

void em0000::ExecForcedDeath()
{
    defeated = 1;
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    HoldDeathTime(*this);
    move.carryPosition = 0;
    driftActive = 0;
    if (step == 0) {
        ResetReactionState();
        PlayMotion(0x030, 3.0f, kDeathFlags);
        StartReaction(0);
        workFloat0 = 60.0f;
        PlaySe(kDeadVoice, static_cast<int>(kFamilyOwner), 1, 0);
        step = 1;
    }
    motion.Update();
    // HoldDeathTime keeps timeScale at 1, so the collapse lasts 60 frames, then the main death
    // takes over and does the counting, drops and retirement.
    workFloat0 -= timeScale;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (workFloat0 <= 0.0f)
        SetAction(kModeNormal, eActDeath, 0, 1);
}

void em0000::ForceDeath(int value)
{
    // An enemy already at zero is left alone, so a death under way is not started again from its
    // first step.
    if (hp <= 0)
        return;
    hp = 0;
    // Value 1 goes straight to the main death; any other value passes through the collapse first.
    SetAction(kModeNormal, value == 1 ? eActDeath : eActForcedDeath, 0, value == 1 ? 1 : 0);
}

// ---- 95 and 96: the two halves of a cut

namespace {

// What sets the halves apart. Rows 2 and 3 belong together: same effect with different
// sub-variants, opposite drift along z, and one cut mark each.
struct cHalfRow {
    int standingMotion;
    int effect;
    int subVariant;
    int cutMark; // 0 none, else the first or second cut mark
    D3DXVECTOR3 drift;
};

// By parameter 0-3.
constexpr cHalfRow kHalves[] = {
    {0x154, 99, 0, 0, D3DXVECTOR3(0.1f, 0.0f, 0.0f)},
    {0x153, 98, 0, 0, D3DXVECTOR3(0.0f, 0.0f, 0.0f)},
    {0x210, 132, 0, 1, D3DXVECTOR3(0.0f, 0.0f, -0.05f)},
    {0x211, 132, 1, 2, D3DXVECTOR3(0.0f, 0.0f, 0.05f)},
};

void HoldHalf(em0000& e)
{
    e.defeated = 1;
    e.flags.fetch_and(~cObj::kFlagBodyPush);
    HoldDeathTime(e);
}

void StartHalf(em0000& e, bool lying)
{
    e.ResetReactionState();
    // A parameter outside 0 to 3 falls back to the first row instead of reading past the table.
    const cHalfRow& row = kHalves[e.parameter >= 0 && e.parameter <= 3 ? e.parameter : 0];
    // A lying half picks its motion by downPose and takes neither the row's motion nor its effect;
    // the row still gives it the cut mark and the drift.
    if (lying) {
        if (e.downPose != 0)
            e.PlayMotion(0x044, 3.0f, kDeathFlags, 0);
        else
            e.PlayMotion(0x047, 3.0f, kDeathFlags);
    } else {
        e.PlayMotion(row.standingMotion, 3.0f, kDeathFlags, e.parameter == 1 ? 0 : -1);
        EspManager::CallEffectOnObjectSub(em0000::kFamilyOwner, row.effect, row.subVariant, &e.timeScaleHandle, &e,
                                          -1, &e, 0);
        EspManager::KillByKey(kDeathKey, &e, 0);
    }
    if (row.cutMark != 0)
        wp0100::SetCutMark(em0000::Child(e.childWp0100), row.cutMark);
    e.pushVector = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXVECTOR3 drift(0.0f, 0.0f, 0.0f);
    // The row's drift is used only for a lying half. For a standing one it stays zero, so
    // pushVector stays zero too.
    if (lying) {
        const cModelNode* root = e.GetBone(0);
        D3DXVec3TransformNormal(&drift, &row.drift, root != nullptr ? &root->world : &e.RotationMatrix());
    } else {
        e.velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    // Becomes the gain in push per frame, not a distance. A drift of 0.05 gives 0.0005 per frame,
    // which adds up to 0.015 over the 30 frames of step 1.
    e.workVec = D3DXVECTOR4(drift.x * 0.01f, drift.y * 0.01f, drift.z * 0.01f, 1.0f);
    e.StartReaction(0);
    e.workFloat0 = kHalfFrames;
    e.PlaySe(kDeadVoice, static_cast<int>(em0000::kFamilyOwner), 1, 0);
    e.step = 1;
}

// The half's drift, every frame after the steps.
void DriftHalf(em0000& e)
{
    D3DXVECTOR3 moved;
    const D3DXVECTOR3 push(e.pushVector.x, e.pushVector.y, e.pushVector.z);
    const cModelNode* root = e.GetBone(0);
    // pushVector is turned by the root bone's present orientation every frame, so the drift
    // follows the bone as it rotates.
    D3DXVec3TransformNormal(&moved, &push, root != nullptr ? &root->world : &e.RotationMatrix());
    e.Position().x += moved.x * e.timeScale;
    e.Position().y += moved.y * e.timeScale;
    e.Position().z += moved.z * e.timeScale;
    e.motion.ApplyRootMotion(1.0f, 1.0f);
    e.move.carryPosition = 0;
}

// Steps 1 and 2 of both halves; 1 while step 3 has not begun.
int StepHalfStart(em0000& e)
{
    // Runs in the same frame as StartHalf, which leaves step at 1. The push builds up here and is
    // only damped from step 3 on.
    if (e.step == 1) {
        e.pushVector.x += e.workVec.x * e.timeScale;
        e.pushVector.y += e.workVec.y * e.timeScale;
        e.pushVector.z += e.workVec.z * e.timeScale;
        e.motion.Update();
        e.workFloat0 -= e.timeScale;
        if (e.workFloat0 <= 0.0f)
            e.step = 2;
        return 1;
    }
    // A single frame that prepares the fall: speed from zero, a 60-frame limit and the attack
    // sweep stopped. The callers' own part begins on the frame after.
    if (e.step == 2) {
        e.workFloat1 = 0.0f;
        e.workFloat0 = kHalfFall;
        e.bodySweep().StopAttackSweep();
        e.step = 3;
        return 1;
    }
    return 0;
}

void DampHalf(em0000& e)
{
    // Applied per call without the time scale; the push falls to about half in 14 frames.
    e.pushVector.x *= kHalfDamp;
    e.pushVector.y *= kHalfDamp;
    e.pushVector.z *= kHalfDamp;
}

} // namespace

void em0000::ExecSlicedStanding()
{
    HoldHalf(*this);
    if (step == 0)
        StartHalf(*this, false);
    if (StepHalfStart(*this) == 0) {
        D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
        // Without the world-up bit the half falls along its own up axis, so one cut on a wall or
        // slope drops towards the surface it stood on.
        if (!GameFlags::Test(kRoomWord, kWorldUpBit))
            up = D3DXVECTOR3(RotationMatrix()._21, RotationMatrix()._22, RotationMatrix()._23);
        const float d = workFloat1 * timeScale;
        // The speed is used before it is lowered, so the first frame does not move the half. With
        // gravity g the next frames move it by -g, then -2g.
        Position().x += up.x * d;
        Position().y += up.y * d;
        Position().z += up.z * d;
        workFloat1 -= gravity * timeScale;
        DampHalf(*this);
        // The end of the motion decides here; the 60 set in workFloat0 is used only by the lying
        // half.
        if (motion.Update() != 0) {
            SetAction(kModeNormal, eActDeath, 0, 1);
            return;
        }
    }
    DriftHalf(*this);
}

void em0000::ExecSlicedLying()
{
    HoldHalf(*this);
    downFlag = 1;
    if (step == 0)
        StartHalf(*this, true);
    if (StepHalfStart(*this) == 0) {
        // Always falls along the world's y axis, unlike the standing half.
        Position().y += workFloat1;
        workFloat1 -= gravity;
        // Touching the ground nearly upright ends the fall in this same frame, as the countdown
        // below then drops under zero. Otherwise the half goes to the main death after 60 frames,
        // even in mid-air.
        if (groundFlag != 0 && RotationMatrix()._22 > kUpright)
            workFloat0 = 0.0f;
        DampHalf(*this);
        workFloat0 -= timeScale;
        if (workFloat0 <= 0.0f) {
            SetAction(kModeNormal, eActDeath, 0, 0);
            return;
        }
    }
    DriftHalf(*this);
}

// ---- 94: swept by a gimmick

void em0000::SweptByGimmick(const D3DXVECTOR4& push)
{
    if (IsRetired())
        return;
    // Only stores the push under the lock; nothing in the enemy's action changes until TakeSweep
    // collects it. A second push before then replaces the first.
    std::lock_guard<std::mutex> hold(sweepLock);
    sweepPush = push;
    sweepPending = 1;
}

int em0000::TakeSweep()
{
    D3DXVECTOR4 push;
    {
        // The lock covers just the copy and the clearing of the mark, so SetAction below runs
        // without holding it.
        std::lock_guard<std::mutex> hold(sweepLock);
        if (sweepPending == 0)
            return 0;
        sweepPending = 0;
        push = sweepPush;
    }
    // Tested again because the enemy may have been retired between the sweep being stored and
    // being collected. The pending sweep is dropped in that case.
    if (IsRetired())
        return 0;
    noDamageTimer = kSweptHitStop;
    SetAction(kModeNormal, eActSwept, 0, 0);
    // Passes the push to step 0 of ExecSwept, which reads it from workVec before reusing the field
    // for the slide.
    workVec = push;
    return 1;
}

void em0000::ExecSwept()
{
    driftActive = 0;
    hurt = 1;
    noDamageTimer = 2.0f;
    if (step == 0) {
        ResetReactionState();
        const D3DXVECTOR3 pushWorld(workVec.x, workVec.y, workVec.z);
        PlayMotion(0x220, 0.0f, kDeathFlags, 0);
        StartReaction(0);
        EspManager::CallEffectOnHandle(&effHandleC, kFamilyOwner, kSweptEffect, &timeScaleHandle, this, -1, this,
                                       0);
        if (hp <= 0)
            PlaySe(kDeadVoice, static_cast<int>(kFamilyOwner), 1, 0);
        else
            PlaySe((partBits & PartBit(1)) != 0 ? kSweptVoiceAlt : kSweptVoice, static_cast<int>(kFamilyOwner), 1,
                   0);
        D3DXVECTOR3 local;
        // Only the direction of the push is used. In the body frame it becomes a yaw: a local push
        // of (3, 0, 0) gives a quarter turn, (0, 0, 1) gives none. Its length and its local height
        // have no effect on the slide.
        D3DXVec3TransformNormal(&local, &pushWorld, &InverseRotationMatrix());
        Angles().y = std::atan2(local.x, local.z);
        workFloat0 = 1.0f;
        // From here on workVec is a fixed speed straight ahead; yaw and body rotation below turn
        // it back into the direction of the push.
        workVec = D3DXVECTOR4(0.0f, 0.0f, kSweptSpeed, 1.0f);
        step = 1;
    }
    D3DXVECTOR3 slide(workVec.x * workFloat0, workVec.y * workFloat0, workVec.z * workFloat0), turned, world;
    D3DXMATRIX yaw;
    D3DXMatrixRotationY(&yaw, Angles().y);
    D3DXVec3TransformNormal(&turned, &slide, &yaw);
    D3DXVec3TransformNormal(&world, &turned, &RotationMatrix());
    Position().x += world.x * timeScale;
    Position().y += world.y * timeScale;
    Position().z += world.z * timeScale;
    // The floor at zero keeps the slide from running backwards once the 150 frames are over.
    workFloat0 = std::fmax(0.0f, workFloat0 - timeScale * kSweptSlow);
    // If the motion ends before flag 2 has been seen, the enemy dies even with hit points left.
    if (motion.Update() != 0) {
        SetAction(kModeNormal, eActDeath, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // At this flag a living enemy comes back through Reappear and a dead one goes to the main
    // death.
    if (motion.seq.TestFlagA(kEndSeqFlag) != 0) {
        if (hp <= 0)
            SetAction(kModeNormal, eActDeath, 0, 0);
        else
            Reappear();
    }
}

// ---- 100: the silent removal

void em0000::ExecDespawn()
{
    // Leaves hit points and the defeated mark alone and queues no tally, bonus or drops, so this
    // removal does not count as a kill.
    flags.fetch_and(~kFlagBodyPush);
    HoldDeathTime(*this);
    downFlag = 1;
    move.carryPosition = 0;
    noDamageTimer = 2.0f;
    if (step == 0) {
        StopEffectsAndSounds(*this);
        gaugeEnabled = 0;
        EspManager::KillByKey(kDespawnKey, this, 0);
        EspManager::CallEffectOnObject(kFamilyOwner, kDespawnEffect, &timeScaleHandle, this, -1, this, 0);
        workFloat3 = RetireAfter::kFrames;
        step = 1;
        // The body is not yet deactivated in the frame that starts the effect; that begins on the
        // next one.
        return;
    }
    Deactivate();
    if (RetireAfter::Tick(workFloat3, WorldScale())) {
        // Set before the body is retired, so the mark is already in place when RetireBody finishes
        // it.
        removeMark = 1;
        RetireBody(*this);
    }
}
