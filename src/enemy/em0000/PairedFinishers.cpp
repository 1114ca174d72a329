// The em0000 sides of the player's paired finishing moves: the strike
// (78), the slam (79), the disarm (80), the struggle (81), the prop
// finisher (82), the knock-down finisher (83), the lift (84), the hold and
// slam (85), the pin (86) and the throw (87). Each follows the player's
// paired-hold record: its stage drives the steps, its speed the motion, and
// a dropped link lets go. What the player counts (its combo, the kills)
// goes through the target list's queue.

#include "enemy/em0000.h"

#include "effectobj/et0024Family.h"
#include "esp/EspCallEffect.h"
#include "enemy/em0000/PlayerWatch.h"
#include "hit/ColQueryThread.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "scene/BattleNoteFinisher.h"
#include "scene/ComboManager.h"
#include "state/TimeScale.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/EnemyWeaponSe.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPairPi = 3.14159265f;
constexpr std::uint32_t kPairFlags = 0x20;
constexpr float kPairHoldStop = 2.0f;
constexpr float kPairShieldBlend = 10.0f;
constexpr int kPairHitCue = 64, kPairWaterCue = 68, kPairSplashCue = 67, kPairSlamCue = 93, kPairKillCue = 43;
constexpr int kPairCombo = 10;
constexpr int kPairedHitKind = 23, kPairSlamKind = 22;
constexpr int kPairNoteFinisher = 1, kPairNotePropFinisher = 5;
constexpr float kPairPropRange = 10.0f;
constexpr float kPairHeldRadius = 1.7f;
constexpr int kPairHeldPower = 200, kPairHeldType = 266;
// The effects of the strike, the slam and the disarm.
constexpr std::uint32_t kPairPlayerBank = 0x10000, kPairEt0024Bank = 0x60024;
constexpr int kPairStrikeStartEffect = 165, kPairKillEffect = 7, kPairHitEffectA = 22, kPairHitEffectB = 23;
constexpr int kPairSplashEffect = 110, kPairDisarmEffect = 0, kPairDisarmSub = 3, kPairSubEffect = 117;
constexpr int kPairSubEffectOnWeapon = 4, kPairStruggleEndEffect = 103;
constexpr int kPairWeaponSeFlag = 18, kPairWeaponSe = 20;
constexpr int kPairPropEffect = 104, kPairKnockEffect = 105, kPairSlamEffect = 57, kPairDeathKey = 2;
constexpr int kPairLiftCue = 57;
constexpr std::uint32_t kPairSlideSurface = 0x1000;
constexpr float kPairUpright = 0.7f;

// Null when there is no player. A non-null record therefore also means that gPlayer is set, which
// ExecPairedB relies on when it reads the player's time scale.
cPlayerPairedHold* PairHold()
{
    return gPlayer != nullptr ? em0000Player::PairedHold() : nullptr;
}

bool PairLinked(const cPlayerPairedHold* h)
{
    return h != nullptr && h->pairedActive();
}

// -1 without a record, a value that matches none of the stages tested below, so callers can
// compare without a null check.
int PairStage(const cPlayerPairedHold* h)
{
    return h != nullptr ? h->pairedStage() : -1;
}

// The damage is the player's to decide; the default covers a finisher whose record has gone before
// the hit lands.
int PairFinishDamage()
{
    const cPlayerPairedHold* h = PairHold();
    return h != nullptr ? h->pairedDamage() : cPlayerPairedHold::kDefaultDamage;
}

bool PairFlag(const em0000& e, int n)
{
    return e.motion.seq.TestFlagA(n) != 0;
}

// Puts the held weapons into state 0, so none goes on with what it was doing when the player took
// hold.
void PairRestWeapons(em0000& e)
{
    wp0101::SetState(em0000::Child(e.childWp0101), 0);
    wp0103::SetState(em0000::Child(e.childWp0103), 0);
    wp010a::SetState(em0000::Child(e.childWp010a), 0, kPairShieldBlend);
}

// Queued: the bodies run on the workers.
void PairRumble(float strength, int frames)
{
    TargetManager::QueuePadRumble(strength, frames);
}

// The slam's effect: on a copy of the body's rotation at its position.
void PairSlamEffect(em0000& e)
{
    // A copy, because writing the position into RotationMatrix itself would change the body's own
    // matrix.
    D3DXMATRIX at = e.RotationMatrix();
    at._41 = e.Position().x;
    at._42 = e.Position().y;
    at._43 = e.Position().z;
    EspManager::CallEffectMatrixDefault(em0000::kFamilyOwner, kPairSlamEffect, &e.timeScaleHandle, &at, -1, &e, 0);
}

// The body's root matrix (bone 0), or its rotation without the bone.
const D3DXMATRIX* PairRootMatrix(em0000& e)
{
    const cModelNode* root = e.GetBone(0);
    return root != nullptr ? &root->world : &e.RotationMatrix();
}

void PairRootEffect(em0000& e, int effect, TimeScaleHandle* timeScale)
{
    EspManager::CallEffectMatrixAttach(em0000::kFamilyOwner, effect, timeScale, PairRootMatrix(e), &e, -1, &e, 0);
}

} // namespace

// ---- shared parts

void em0000::PairedCommonHead(bool hitStop)
{
    // Called on each frame of a move, since these states have to hold for its whole length.
    // hitStop is false for the slam alone, whose steps turn the no-damage time on and off
    // themselves.
    flags.fetch_and(~kFlagBodyPush);
    LookAt().Reset();
    if (hitStop)
        noDamageTimer = kPairHoldStop;
}

// Kept apart from the head so that the strike can leave these out in its step 5, where the body is
// no longer carried.
void em0000::PairedCommonWords()
{
    finishAllowed = 0;
    driftActive = 0;
    hurt = 1;
    heldByPlayer = 1;
    KeepFullSpeed();
    moveFlag() = 0;
}

void em0000::PairedCommon()
{
    PairedCommonHead();
    PairedCommonWords();
}

// The motion follows the pose the player set, at the player's speed.
int em0000::PairedBlendStep()
{
    // Without a record the motion keeps its last speed. The result is non-zero once the motion has
    // ended, and callers use it to change step.
    if (const cPlayerPairedHold* h = PairHold())
        motion.SetSpeed(h->pairedSpeed() * timeScale);
    return UpdateTransformBlend();
}

// One hit of the strike. Currency, combo and gauge are given before the damage, so they count
// whether or not the hit kills. A non-zero keepAlive is handed on to ApplyDamage.
void em0000::PairedHit(int keepAlive)
{
    PlaySe(kPairHitCue, static_cast<int>(kFamilyOwner), 1, 0);
    PlaySe(inWater != 0 ? kPairWaterCue : kPairSplashCue, static_cast<int>(kFamilyOwner), 1, 0);
    DropCurrency(20, 1);
    TargetManager::QueuePairedFinish(0, kPairCombo);
    GivePlayerGauge(12.0f);
    ComboManager::AddHit(kPairedHitKind, this);
    ApplyDamage(200, keepAlive, 0);
    PairRumble(0.7f, 10);
}

// The rewards of a finisher kill, to be run once per death. The two weapon drop flags are written
// before DropWeapon is called, replacing whatever they held.
void em0000::PairedKillBookkeeping()
{
    TargetManager::QueuePairedFinish(1, kPairCombo);
    DropDefaultCurrency();
    DropItem(0);
    SpawnDropItem(0);
    canDropWeapon = 1;
    noWeaponDrop = 0;
    DropWeapon(1);
}

// The common opening of the paired moves. A negative mainCode leaves the wp0100 child in its
// present state, as the throw does with -1.
void em0000::StartPaired(int number, float blend, int seq, int mainCode)
{
    ResetReactionState();
    PlayMotion(number, blend, kPairFlags, seq);
    PairRestWeapons(*this);
    if (mainCode >= 0)
        wp0100::SetState(Child(childWp0100), mainCode);
    damageRecordTimer = 0.0f;
    armourTimer = 0.0f;
}

// ---- 78: the strike

void em0000::ExecPairedStrike()
{
    DisableSlopeAlign();
    pairedCollision = 1;
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    PairedCommonHead();
    const cPlayerPairedHold* h = PairHold();
    // Even steps start a motion and odd steps run it, so step / 2 picks the entry: step 4 plays
    // 0x104 and goes straight on to step 5.
    static constexpr int kPlays[5] = {0x102, 0x103, 0x104, 0x105, 0x106};
    if (step == 0)
        ResetReactionState();
    if (step % 2 == 0 && step <= 8) {
        PlayMotion(kPlays[step / 2], 0.0f, step == 2 ? 0 : kPairFlags, step <= 4 ? 0 : -1);
        if (step == 0) {
            PairRestWeapons(*this);
            damageRecordTimer = 0.0f;
            armourTimer = 0.0f;
            EspManager::CallEffectOnHandle(&effHandleA, kPairPlayerBank, kPairStrikeStartEffect, &timeScaleHandle,
                                           this, -1, this, 0);
            // workInt0 marks a hit as already dealt for the present flag; it is cleared again once
            // both hit flags are down.
            workInt0 = 0;
        }
        ++step;
    }
    // At stage 5 the player has let go, so from step 5 on the body runs its own motion and root
    // motion instead of blending to the player's pose.
    const bool free = PairStage(h) == 5 && step >= 5;
    int ended = 0;
    if (free) {
        ended = motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
    } else {
        ended = PairedBlendStep();
    }
    // The player's stages 1 to 4 select steps 2, 4, 6 and 8. Jumps only go forward: stage 2 during
    // step 3 gives step 4, while stage 1 during step 3 changes nothing. This comes before the end
    // tests, so a new stage wins over a motion that ends in the same frame. Past step 5 the stage
    // is no longer followed.
    if (h != nullptr && step <= 5) {
        static constexpr int kStageStep[5] = {-1, 2, 4, 6, 8};
        const int s = PairStage(h);
        if (s >= 1 && s <= 4 && kStageStep[s] > step)
            step = kStageStep[s];
    }
    // Step 3 repeats its motion until the player's stage moves it on.
    if (step == 3 && ended != 0)
        step = 2;
    if (step == 5 && ended != 0) {
        downPose = 1;
        SetAction(kModeNormal, eActGetUp, 0, 0);
        return;
    }
    // The end of the 0x105 branch: the last root motion is applied and the heading stored before
    // the body is hurled, because the next action takes over from here.
    if (step == 7 && ended != 0) {
        motion.ApplyRootMotion(1.0f, 1.0f);
        hitHeading = Angles().y;
        ApplyDamage(600, 0, 0);
        PairRumble(1.0f, 10);
        TargetManager::QueuePairedFinish(0, kPairCombo);
        GivePlayerGauge(32.0f);
        ComboManager::AddHit(kPairedHitKind, this);
        UpdateArmorBreak(0);
        PlaySe(kPairHitCue, static_cast<int>(kFamilyOwner), 1, 0);
        SetAction(kModeNormal, eActHurled, 0, 0);
        return;
    }
    // The 0x106 branch deals no damage at its end; it only sends the body up with a small upward
    // velocity.
    if (step == 9 && ended != 0) {
        motion.ApplyRootMotion(1.0f, 1.0f);
        hitHeading = Angles().y;
        velocity.y = 0.1f;
        SetAction(kModeNormal, eActLaunched, 0, 0);
        return;
    }
    if (step <= 3) {
        if (gPlayer == nullptr) {
            downPose = 1;
            SetAction(kModeNormal, eActGetUp, 0, 0);
            return;
        }
        // A broken link matters only up to step 3; later motions run to their end. Body push and
        // the no-damage timer were set by the common head earlier in this frame, so they are
        // undone by hand before leaving.
        if (h != nullptr && h->linkedFrame == 0) {
            flags.fetch_or(kFlagBodyPush);
            noDamageTimer = 0.0f;
            if (hp > 0) {
                downPose = 1;
                SetAction(kModeNormal, eActGetUp, 0, 0);
            } else {
                SetAction(kModeNormal, eActDeath, 0, 0);
            }
            return;
        }
    }
    hurt = 1;
    downFlag = 1;
    armored = 1;
    if (step != 5)
        PairedCommonWords();
    // The hits: at flags 4 and 2; one at flag 2 never kills.
    const bool hitFlag = PairFlag(*this, 4) || PairFlag(*this, 2);
    // The flag can stay up for several frames, and workInt0 turns that into one hit. Step 1 passes
    // keepAlive, the later steps do not.
    if (hitFlag && workInt0 == 0) {
        workInt0 = 1;
        PairedHit(step < 2 ? 1 : 0);
        // Has to come before the death test below, otherwise the flag 2 hit would still go into
        // the kill branch.
        if (PairFlag(*this, 2) && hp <= 0)
            hp = 1;
        UpdateArmorBreak(0);
        PairRootEffect(*this, kPairHitEffectA, &GlobalTimeScaleHandles[0]);
        PairRootEffect(*this, kPairHitEffectB, &GlobalTimeScaleHandles[0]);
        if (hp <= 0) {
            hp = 0;
            PairRootEffect(*this, kPairKillEffect, &timeScaleHandle);
            PlaySe(kPairKillCue, static_cast<int>(kFamilyOwner), 1, 0);
            finisherKill = 1;
            SetAction(kModeNormal, eActDeath, 0, 0);
            return;
        }
    } else if (!hitFlag) {
        workInt0 = 0;
    }
    // While flag 6 is up the swung body itself is an attack around it.
    if (PairFlag(*this, 6))
        SetBodyAttack(kPairHeldRadius, kPairHeldPower, kPairHeldType);
}

// ---- 79: the slam

void em0000::ExecPairedSlam()
{
    // Its hit stop is its steps' own.
    PairedCommonHead(false);
    PairedCommonWords();
    // Covers the time from the first impact to the end of the lying wait; steps 6 and 7 no longer
    // set it.
    if (step <= 5)
        pairedHitRestart = 1;
    const cPlayerPairedHold* h = PairHold();
    switch (step) {
    case 0:
        StartPaired(0x100, 0.0f, 0, 0);
        workInt0 = 1;
        step = 1;
        [[fallthrough]];
    case 1:
        noDamageTimer = kPairHoldStop;
        // Forced to normal size on each frame of the carry, since the body follows a pose set by
        // the player.
        Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        if (PairedBlendStep() != 0)
            step = 2;
        if (PairFlag(*this, 12) && workInt0 != 0) {
            workInt0 = 0;
            PlaySe(inWater != 0 ? kPairWaterCue : kPairSlamCue, static_cast<int>(kFamilyOwner), 1, 0);
            if (inWater != 0)
                EspManager::CallEffectOnObject(kFamilyOwner, kPairSplashEffect, &timeScaleHandle, this, -1, this, 0);
            DropCurrency(100, 1);
            TargetManager::QueuePairedFinish(0, kPairCombo);
            GivePlayerGauge(24.0f);
            ComboManager::AddHit(kPairSlamKind, this);
            ApplyDamage(1000, 0, 0);
            UpdateArmorBreak(0);
            // The first impact never kills outright: a lethal result is held at 1, and step 3
            // reads that 1 as dead. If the full 1000 is taken, hp 800 becomes -200, then 1, and
            // ends in death when the link drops; hp 1500 leaves 500 and the body recovers.
            hp = std::max(hp, 1);
        }
        break;
    case 2:
        PlayMotion(0x043, 3.0f, 0);
        // On the ground the no-damage time is dropped, so the body can be hit while it waits.
        noDamageTimer = 0.0f;
        step = 3;
        break;
    case 3:
        motion.Update();
        // Only a record that exists and is no longer linked ends the wait. With no record at all
        // the body stays down.
        if (!PairLinked(h) && h != nullptr) {
            if (hp > 1) {
                downPose = 1;
                SetAction(kModeNormal, eActRecover, 0, 0);
            } else {
                hp = 0;
                downFlag = downPose = 1;
                SetAction(kModeNormal, eActDeath, 0, 0);
            }
        }
        break;
    case 4:
        PlayMotion(0x044, 3.0f, 0, 0);
        step = 5;
        break;
    // When 0x044 ends, step 2 starts the lying motion again.
    case 5:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 6:
        PlayMotion(0x101, 0.0f, 0, 0);
        workInt0 = 1;
        // Zero means that no death is pending; the hit in step 7 starts the count.
        workFloat0 = 0.0f;
        step = 7;
        break;
    case 7:
        noDamageTimer = kPairHoldStop;
        if (motion.Update() != 0) {
            if (hp > 0) {
                downPose = 1;
                SetAction(kModeNormal, eActDownHit, 0, 0);
            } else {
                finisherKill = 1;
                SetAction(kModeNormal, eActDeath, 0, 0);
            }
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        // The second impact may kill. The last cue is chosen after ApplyDamage because it depends
        // on whether any hp is left.
        if (PairFlag(*this, 7) && workInt0 != 0) {
            workInt0 = 0;
            PlaySe(12, static_cast<int>(kFamilyOwner), 1, 0);
            PairRootEffect(*this, kPairKillEffect, &timeScaleHandle);
            PlaySe(kPairKillCue, static_cast<int>(kFamilyOwner), 1, 0);
            finisherKill = 1;
            ApplyDamage(1000, 0, 0);
            TargetManager::QueuePairedFinish(0, kPairCombo);
            GivePlayerGauge(32.0f);
            ComboManager::AddHit(kPairedHitKind, this);
            PlaySe(hp > 0 ? 25 : 32, static_cast<int>(kFamilyOwner), 1, 0);
            UpdateArmorBreak(0);
            workFloat0 = 5.0f;
        }
        // A killed body goes into death 5 frames after the impact without waiting for the motion.
        // A survivor lets this count run out and is dealt with when the motion ends.
        if (workFloat0 > 0.0f) {
            workFloat0 -= timeScale;
            if (workFloat0 <= 0.0f && hp <= 0) {
                hp = 0;
                downFlag = downPose = 1;
                SetAction(kModeNormal, eActDeath, 0, 0);
            }
        }
        break;
    default:
        break;
    }
}

// ---- 80: the disarm

int em0000::DisarmWeaponKind() const
{
    // Later tests overwrite earlier ones, so the order is the priority: with both wp0101 and
    // wp0103 the result is 4, and wp010d brings any of them back to 0. The result indexes the six
    // kind motions in step 4, so it has to stay within 0 to 5.
    int k = 0;
    if (childWp0101.Get() != nullptr)
        k = 1;
    if (childWp0105.Get() != nullptr)
        k = 2;
    if (childWp0128.Get() != nullptr)
        k = 2;
    if (childWp0106.Get() != nullptr)
        k = 3;
    if (childWp0103.Get() != nullptr)
        k = 4;
    if (childWp0107.Get() != nullptr)
        k = 5;
    if (childWp010d.Get() != nullptr)
        k = 0;
    return k;
}

void em0000::ExecPairedDisarm()
{
    DisableSlopeAlign();
    pairedCollision = 1;
    flags.fetch_and(~kFlagBodyPush);
    const cPlayerPairedHold* h = PairHold();
    // The body follows the player's pose only when the record names it as the target; otherwise
    // step 1 plays the motion by itself.
    const bool bound = h != nullptr && h->pairedTarget() == this;
    switch (step) {
    case 0:
        StartPaired(0x120, 10.0f, 0, 19);
        EspManager::CallEffectOnHandleSub(&effHandleA, kPairEt0024Bank, kPairDisarmEffect, kPairDisarmSub,
                                          &timeScaleHandle, this, -1, this, 0);
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        // workInt1 is the finishing damage still owed. workInt0 is set again in step 4, where it
        // becomes the shot still owed.
        workInt0 = workInt1 = 1;
        step = 1;
        [[fallthrough]];
    case 1:
        PairedCommon();
        if ((bound ? UpdateTransformBlend() : motion.Update()) != 0) {
            // The damage was dealt earlier, at flag 6; the outcome waits for the end of the motion
            // so that the finisher is seen whole.
            if (hp > 0) {
                step = 2;
            } else {
                PairedKillBookkeeping();
                hp = 0;
                finisherKill = 1;
                retireDelay = 180.0f;
                SetAction(kModeNormal, eActDeath, 0, 2);
                return;
            }
        }
        break;
    case 2:
        workFloat0 = 60.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        PairedCommon();
        // A survivor is inactive for 60 frames and then comes back in step 4. PairedCommon is not
        // called from step 4 on, so the held state is no longer renewed.
        Deactivate();
        workFloat0 -= timeScale;
        if (workFloat0 <= 0.0f) {
            Activate();
            step = 4;
        }
        break;
    case 4: {
        static constexpr int kKindMotions[6] = {0x095, 0x090, 0x091, 0x092, 0x093, 0x094};
        // Indexed by DisarmWeaponKind. Kinds 0 and 2 have a motion but no weapon state to set
        // below.
        workInt2 = DisarmWeaponKind();
        PlayMotion(kKindMotions[workInt2], 0.0f, kPairFlags, 0);
        if (workInt2 == 1) {
            wp0101::SetState(Child(childWp0101), 18);
            EspManager::CallEffectOnHandleSub(&effHandleB, kFamilyOwner, kPairSubEffect, 0, &timeScaleHandle, this,
                                              -1, this, 0);
            if (cObj* sub = Child(childWp0101))
                EspManager::CallEffectOnObjectSub(kFamilyOwner, kPairSubEffect, kPairSubEffectOnWeapon,
                                                  &timeScaleHandle, sub, -1, this, 0);
        } else if (workInt2 == 3)
            wp0106::SetState(Child(childWp0106), 6);
        else if (workInt2 == 4)
            wp0103::SetState(Child(childWp0103), 6);
        else if (workInt2 == 5)
            wp0107::SetState(Child(childWp0107), 7);
        et0024::Break(TargetManager::FindNearestById(et0024::kId, kPairPropRange, Position(), 1, nullptr));
        wp0100::SetState(Child(childWp0100), 0);
        // Zero makes the first beam frame trace at once.
        workFloat1 = 0.0f;
        workInt0 = 1;
        step = 5;
        break;
    }
    case 5:
        if (motion.Update() != 0) {
            DecideWaitOrWalk();
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        // The flag only names a moment in the motion, so each of the four possible weapons is
        // asked in turn.
        if (PairFlag(*this, kPairWeaponSeFlag))
            for (cObjRef* w : {&childWp0101, &childWp0105, &childWp0109, &childWp0128})
                EnemyWeaponPlaySe(Child(*w), kPairWeaponSe);
        if (workInt2 == 4 && PairFlag(*this, 4) && workInt0 != 0) {
            workInt0 = 0;
            ShootAtPlayer(0);
        }
        // The beam is kept up for as long as the flag is. Traces are spaced by scaled time: at
        // time scale 1 there is one per frame, at 0.5 one every second frame.
        if (workInt2 == 5 && PairFlag(*this, 6)) {
            beamTime = 2.0f;
            SetBeamCapsule();
            workFloat1 -= timeScale;
            if (workFloat1 <= 0.0f) {
                workFloat1 = 1.0f;
                TraceBeam();
            }
        }
        break;
    default:
        break;
    }
    // Stands after the switch so that the flag counts in whichever step it comes. Once workInt1 is
    // spent, the flag 6 that drives the beam deals no second finishing damage.
    if (PairFlag(*this, 6) && workInt1 != 0) {
        workInt1 = 0;
        ApplyDamage(PairFinishDamage(), 0, 0);
        if (hp <= 0) {
            defeated = 1;
            canDropWeapon = 1;
            noWeaponDrop = 0;
            DropWeapon(1);
            BattleNoteFinisher(kPairNoteFinisher);
        }
        // Done whether or not the body died, so a survivor also stops being targetable.
        flags.fetch_and(~kFlagTargetable);
    }
}

// ---- 81: the struggle

void em0000::CheckPairedB()
{
    // Step 0 is left out because the struggle's motion has not been started yet.
    const cPlayerPairedHold* h = PairHold();
    if (step < 1 || h == nullptr)
        return;
    // Losing the link before step 4 is fatal whatever hp is left.
    if (step < 4 && h->linkedFrame == 0) {
        hp = 0;
        SetAction(kModeNormal, eActDeath, 0, 2);
    } else if (step == 3 && h->linkState == 1) {
        step = 4;
    }
}

void em0000::ExecPairedB()
{
    PairedCommon();
    DisableSlopeAlign();
    pairedCollision = 1;
    const cPlayerPairedHold* h = PairHold();
    // The size is judged once and kept in parameter, so a later change of scale cannot mix the two
    // motion sets halfway through.
    if (step == 0)
        parameter = Scale().x > 1.0f ? 1 : 0;
    const bool large = parameter == 1;
    auto play = [&](int largeMotion, int motionNumber, float blend) {
        PlayMotion(large ? largeMotion : motionNumber, blend, kPairFlags, 0);
    };
    switch (step) {
    case 0:
        ResetReactionState();
        play(0x400, 0x121, 10.0f);
        wp0101::SetState(Child(childWp0101), 0);
        wp0103::SetState(Child(childWp0103), 0);
        wp0100::SetState(Child(childWp0100), 21);
        wp010a::SetState(Child(childWp010a), 0, kPairShieldBlend);
        damageRecordTimer = 0.0f;
        workInt0 = 1;
        step = 1;
        break;
    case 1:
        if (UpdateTransformBlend() != 0)
            step = 2;
        break;
    case 2:
        play(0x401, 0x122, 3.0f);
        // The layer starts at weight 0 and step 3 sets its weight from the player's record on each
        // frame, so the player's progress decides how far the second motion shows.
        pairedLayer = motion.AddLayer(FindMotion(large ? 0x402 : 0x123), 0.0f, 0);
        wp0100::SetState(Child(childWp0100), 22);
        pairedLayerWeightCopy = 0.0f;
        step = 3;
        break;
    case 3:
        if (h != nullptr) {
            pairedLayerWeightCopy = h->pairedLayerWeight();
            // Uses the player's time scale and not the body's own, which keeps the two in step
            // when they run at different speeds.
            motion.SetSpeed(h->motionSpeedFactor * gPlayer->timeScaleHandle.GetScale());
        }
        if (pairedLayer != nullptr)
            pairedLayer->weight = pairedLayerWeightCopy;
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    case 4:
        play(0x403, 0x124, 6.0f);
        // Step 4 leaves the layered motion behind, so the pointer is dropped with it.
        pairedLayer = nullptr;
        wp0100::SetState(Child(childWp0100), 24);
        EspManager::CallEffectOnObject(kFamilyOwner, kPairStruggleEndEffect, &timeScaleHandle, this, -1, this, 0);
        step = 5;
        break;
    case 5:
        if (motion.Update() != 0) {
            // Survivors go on to the breaking free of steps 6 and 7. The dead give their rewards
            // here, once, before the action changes.
            if (hp > 0) {
                step = 6;
            } else {
                PairedKillBookkeeping();
                SpawnDropPickups();
                hp = 0;
                retireDelay = 120.0f;
                SetAction(kModeNormal, eActDeath, 0, 0);
                return;
            }
        } else {
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
        break;
    case 6:
        play(0x404, 0x12c, 6.0f);
        wp0100::SetState(Child(childWp0100), 25);
        step = 7;
        break;
    case 7:
        if (motion.Update() != 0) {
            SetAction(kModeNormal, eActFall, 0, 0);
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    default:
        break;
    }
    if (step <= 5 && gPlayer != nullptr) {
        // Kept at the player's height along its up axis.
        const D3DXVECTOR3 up = em0000Player::UpAxis();
        const D3DXVECTOR4& p = gPlayer->Position();
        // rise is the part of the offset that lies along the up axis, so only that part is
        // corrected. With up (0, 1, 0), the player at height 5 and the body at 3, rise is 2, and x
        // and z stay as they are.
        const float rise = (p.x - Position().x) * up.x + (p.y - Position().y) * up.y + (p.z - Position().z) * up.z;
        Position().x += up.x * rise;
        Position().y += up.y * rise;
        Position().z += up.z * rise;
    }
    // The hit takes the two props out of sight. Flag 6 in the recovery motion shows them again,
    // and propsRemoved makes that happen once. A killed body never reaches step 6, so its props
    // stay hidden.
    if (step <= 5 && PairFlag(*this, 6) && workInt0 != 0) {
        workInt0 = 0;
        propsRemoved = 1;
        ApplyDamage(PairFinishDamage(), 0, 0);
        if (hp <= 0) {
            defeated = 1;
            BattleNoteFinisher(kPairNoteFinisher);
        }
        wp0110::SetShown(Child(childWp0120), 0);
        wp0110::SetShown(Child(childWp0200), 0);
    } else if (step >= 6 && PairFlag(*this, 6) && propsRemoved != 0) {
        propsRemoved = 0;
        wp0110::SetShown(Child(childWp0120), 1);
        wp0110::SetShown(Child(childWp0200), 1);
    }
    if (hp <= 0 && PairFlag(*this, 2))
        StartBurnOut();
}

void em0000::SpawnDropPickups()
{
    static constexpr std::uint32_t kPickups[3] = {0x90005, 0x90006, 0x90007};
    for (std::uint32_t id : kPickups) {
        // The braces zero the whole record, so the scale must be set to 1 or the pickup would be
        // created with no size.
        ObjSpawnInfo spawn{};
        spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = 1.0f;
        spawn.position = Position();
        // Half a unit up, so that the pickups do not start at the body's own origin.
        spawn.position.y += 0.5f;
        ObjManager::Create(id, &spawn, -1);
    }
}

// ---- 82: the prop finisher

void em0000::ExecPairedC()
{
    PairedCommon();
    DisableSlopeAlign();
    pairedCollision = 1;
    if (step == 0) {
        ResetReactionState();
        PairRestWeapons(*this);
        // A body that is already down has its own motion and its own pieces; only the standing one
        // changes the wp0100 state.
        if (downPose != 0) {
            PlayMotion(0x127, 10.0f, kPairFlags, 0);
            SpawnPieces(3);
        } else {
            PlayMotion(0x12a, 10.0f, kPairFlags, 0);
            SpawnPieces(4);
            wp0100::SetState(Child(childWp0100), 26);
        }
        ObjSpawnInfo spawn{};
        spawn.position = Position();
        spawn.rotation = RotationMatrix();
        spawn.scale[0] = spawn.scale[1] = spawn.scale[2] = 1.0f;
        // The prop faces the player, or takes the body's heading if there is none.
        spawn.angles[1] = gPlayer != nullptr ? GetAngleToPos(gPlayer->centre) : Angles().y;
        ObjManager::Create(et0026::kId, &spawn, -1);
        EspManager::CallEffectOnObject(kFamilyOwner, kPairPropEffect, &timeScaleHandle, this, -1, this, 0);
        damageRecordTimer = 0.0f;
        workInt0 = 1;
        step = 1;
    }
    downFlag = 1;
    if (motion.Update() != 0) {
        if (hp <= 0) {
            hp = 0;
            retireDelay = 120.0f;
            SetAction(kModeNormal, eActDeath, 0, 2);
        } else {
            SetAction(kModeNormal, eActRecover, 0, 0);
            // The prop is not kept by pointer but looked up again, as the nearest of its kind
            // within 10 units of the player. If the body survives, it is broken here.
            et0026::Break(static_cast<cGameObj*>(ObjManager::FindNearestObjToPlayer(et0026::kId, kPairPropRange)));
        }
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // All that follows belongs to flag 7.
    if (!PairFlag(*this, 7))
        return;
    if (workInt0 != 0) {
        workInt0 = 0;
        ApplyDamage(PairFinishDamage(), 0, 0);
        // The damage decides how the prop goes on: a survivor sends it into its second motion, a
        // kill gives the rewards at once and not at the end of the motion.
        if (hp > 0) {
            et0026::RequestSecondMotion(static_cast<cGameObj*>(ObjManager::FindNearestObjToPlayer(et0026::kId, kPairPropRange)));
        } else {
            defeated = 1;
            BattleNoteFinisher(kPairNotePropFinisher);
            PairRumble(1.0f, 15);
            PairedKillBookkeeping();
        }
    }
    // Not behind workInt0, so it repeats on each flagged frame after the kill. The body is
    // switched off here, but the action runs on until the motion ends and death takes over.
    if (hp <= 0) {
        Deactivate();
        EspManager::KillByKey(kPairDeathKey, this, 0);
        RetireChild(childWp0200);
    }
}

// ---- 83: the knock-down finisher

void em0000::ExecPairedD()
{
    PairedCommon();
    DisableSlopeAlign();
    pairedCollision = 1;
    if (step == 0) {
        StartPaired(Scale().y >= 1.0f ? 0x12b : 0x126, 10.0f, 0, 20);
        EspManager::CallEffectOnObject(kFamilyOwner, kPairKnockEffect, &timeScaleHandle, this, -1, this, 0);
        step = 1;
    }
    // The end is tested before the damage, so the rewards are given in the frame that leaves the
    // action and cannot be given twice.
    if (UpdateTransformBlend() != 0) {
        if (hp <= 0) {
            defeated = 1;
            PairedKillBookkeeping();
            hp = 0;
            retireDelay = 120.0f;
            SetAction(kModeNormal, eActDeath, 0, 2);
        } else {
            SetAction(kModeNormal, eActAirHitFall, 0, 0);
        }
        return;
    }
    // The hp test also keeps a later flag 6 from sending the finisher note a second time.
    if (PairFlag(*this, 6) && hp > 0) {
        ApplyDamage(PairFinishDamage(), 0, 0);
        if (hp <= 0) {
            defeated = 1;
            BattleNoteFinisher(kPairNoteFinisher);
        }
    }
}

// ---- 84: the lift

void em0000::CheckPairedLift()
{
    const cPlayerPairedHold* h = PairHold();
    if (step >= 2 && step <= 3) {
        // The drop is tested first, so a broken link wins over a stage change in the same frame.
        if (h != nullptr && (h->linkedFrame == 0 || h->linkState == 3))
            step = 6;
        else if (PairStage(h) == 2)
            step = 4;
    } else if (step >= 4 && step <= 5) {
        if (h != nullptr && (h->linkedFrame == 0 || h->linkState == 3))
            step = 6;
    } else if (step >= 6 && step <= 7) {
        // While dropping, the line runs from 1 above the root to 2 below it in the body's own
        // space, so it also finds sloped ground along the body's axis. A hit puts the body on the
        // surface, lines its up axis up with the normal at once and starts the slam.
        const D3DXMATRIX& frame = Root().world;
        const D3DXVECTOR4 from = D3DXVECTOR4(ObjMath::Through(D3DXVECTOR3(0.0f, 1.0f, 0.0f), frame), 1.0f);
        const D3DXVECTOR4 to = D3DXVECTOR4(ObjMath::Through(D3DXVECTOR3(0.0f, -2.0f, 0.0f), frame), 1.0f);
        D3DXVECTOR4 at, normal;
        if (ColQueryThreadSegmentPosNormal(&at, &normal, from, to, 0, 0, nullptr) != 0) {
            Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
            TurnUpToward(D3DXVECTOR3(normal.x, normal.y, normal.z), 1.0f, kPairPi);
            step = 8;
        }
    }
}

// Called on each frame of the drag: 10 damage a time, but never below 1 hp, so only the slam at
// the end can kill. The dragged body is an attack as well.
void em0000::HeldDamage()
{
    ApplyDamage(10, 0, 0);
    UpdateArmorBreak(0);
    if (hp <= 1)
        hp = 1;
    SetBodyAttack(kPairHeldRadius, kPairHeldPower, kPairHeldType);
}

void em0000::ExecPairedLift()
{
    PairedCommon();
    const cPlayerPairedHold* h = PairHold();
    switch (step) {
    case 0:
        StartPaired(0x107, 0.0f, 0, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        PairedBlendStep();
        if (h != nullptr) {
            // Letting go before the lift is complete only lets the body get up; linkState 1
            // confirms the hold.
            if (h->linkedFrame == 0) {
                downPose = 1;
                SetAction(kModeNormal, eActGetUp, 0, 0);
            } else if (h->linkState == 1) {
                step = 2;
            }
        }
        break;
    // Both start the same motion, and the increment leads each to its own loop: 2 to 3 and 4 to 5.
    // Step 3 watches the link itself, while step 5 leaves that to CheckPairedLift.
    case 2:
    case 4:
        PlayMotion(0x108, 0.0f, 0);
        // It stops with the motion.
        motion.sounds.Add(PlaySe(kPairLiftCue, static_cast<int>(kFamilyOwner), 1, 0), 0.0f);
        ++step;
        break;
    case 3:
        PairedBlendStep();
        if (h != nullptr && (h->linkedFrame == 0 || h->linkState == 2))
            step = 4;
        else
            HeldDamage();
        break;
    case 5:
        PairedBlendStep();
        HeldDamage();
        break;
    case 6:
        // A negative speed along the heading, so the body flies backwards at 0.4 per frame.
        workFloat0 = -0.4f;
        // The drop has the family's air limit: no ground below ends it.
        workFloat1 = kPairedAirLimit;
        step = 7;
        [[fallthrough]];
    case 7:
        downFlag = downPose = 1;
        MoveAlongAngle(workFloat0 * timeScale, Angles().y);
        motion.Update();
        SetBodyAttack(kPairHeldRadius, kPairHeldPower, kPairHeldType);
        StepAirLimit(workFloat1, 0);
        break;
    case 8:
        PlayMotion(0x109, 0.0f, 0);
        PlaySe(58, static_cast<int>(kFamilyOwner), 1, 0);
        // There is no floor on hp here, unlike HeldDamage. A lethal slam is settled when the
        // motion ends in step 9.
        ApplyDamage(500, 0, 0);
        UpdateArmorBreak(0);
        PairSlamEffect(*this);
        workFloat0 = 30.0f;
        step = 9;
        break;
    case 9:
        downPose = 0;
        downFlag = 1;
        if (motion.Update() != 0) {
            if (hp <= 0) {
                hp = 0;
                SetAction(kModeNormal, eActDeathFinish, 0, 2);
            } else {
                SetAction(kModeNormal, eActGetUp, 0, 0);
            }
        } else if ((workFloat0 -= timeScale) <= 0.0f && groundFlag != 0 && RotationMatrix()._22 < kPairUpright &&
                   (ownerQuery().Result().GetSurfaceFlags() & kPairSlideSurface) != 0) {
            // Settled on a sliding slope: it slides off.
            SetAction(kModeNormal, eActAirborne, 0, 0);
        }
        break;
    default:
        break;
    }
}

// ---- 85: the hold and slam

void em0000::CheckPairedHold()
{
    // Step 6 releases the stored damage, so it can come only after step 2 has set workInt0.
    if (step >= 3 && step <= 5 && PairStage(PairHold()) == 2)
        step = 6;
}

void em0000::ExecPairedHold()
{
    PairedCommon();
    const cPlayerPairedHold* h = PairHold();
    switch (step) {
    case 0:
        StartPaired(0x10a, 0.0f, -1, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        // The background flag is cleared on each frame of this step, while the body is moved by
        // the player's pose.
        flags.fetch_and(~kFlagBackground);
        PairedBlendStep();
        if (h != nullptr) {
            if (h->linkedFrame == 0)
                SetAction(kModeNormal, eActAirborne, 0, 0);
            else if (h->linkState == 1)
                step = 2;
        }
        break;
    case 2:
        PlayMotion(0x10d, 0.0f, 0);
        // workInt0 is the damage stored for the slam. It starts at 500 and step 5 adds 10 per call
        // regardless of time scale, so 60 calls of holding make it 1100.
        workInt0 = 500;
        step = 3;
        break;
    case 3:
        Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        if (PairedBlendStep() != 0)
            step = 4;
        break;
    case 4:
        PlayMotion(0x10b, 0.0f, 0);
        step = 5;
        break;
    case 5:
        PairedBlendStep();
        workInt0 += 10;
        // If the link breaks, the stored damage is never dealt.
        if (h != nullptr && h->linkedFrame == 0)
            SetAction(kModeNormal, eActAirborne, 0, 0);
        break;
    case 6:
        PlayMotion(0x10c, 0.0f, 0);
        // The whole stored amount lands at once, and step 7 reads the result when the motion ends.
        ApplyDamage(workInt0, 0, 0);
        UpdateArmorBreak(0);
        PairSlamEffect(*this);
        step = 7;
        break;
    case 7:
        if (motion.Update() != 0) {
            // Applied in both branches, so the last frame's movement is not lost when the action
            // changes.
            motion.ApplyRootMotion(1.0f, 1.0f);
            downFlag = downPose = 1;
            if (hp > 0) {
                SetAction(kModeNormal, eActGetUp, 0, 0);
            } else {
                hp = 0;
                SetAction(kModeNormal, eActDeathFinish, 0, 1);
            }
        } else {
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
        break;
    default:
        break;
    }
}

// ---- 86: pinned down

void em0000::ExecPairedDown()
{
    // Writes the same states as PairedCommon except the no-damage timer, which is left alone so
    // that the player's blows can land on the pinned body.
    finishAllowed = 0;
    LookAt().Reset();
    hurt = 1;
    heldByPlayer = 1;
    KeepFullSpeed();
    flags.fetch_and(~kFlagBodyPush);
    moveFlag() = 0;
    driftActive = 0;
    downFlag = 1;
    const cPlayerPairedHold* h = PairHold();
    // The record decides whether the blows may kill: linkState 0 keeps the body alive, 1 lifts
    // that. Other values, or a lost link, leave keepAlive as it was.
    if (PairLinked(h)) {
        inPairedDown = 1;
        if (h->linkState == 0)
            keepAlive = 1;
        else if (h->linkState == 1)
            keepAlive = 0;
    }
    switch (step) {
    case 0:
        ResetReactionState();
        // downPose chooses between the two lying poses; step 2 makes the same choice for its
        // reaction, so both must agree.
        PlayMotion(downPose != 0 ? 0x043 : 0x046, 3.0f, kPairFlags);
        PairRestWeapons(*this);
        armourTimer = 0.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        motion.Update();
        break;
    case 2:
        if (downPose != 0)
            PlayMotion(0x044, 3.0f, 0, 0);
        else
            PlayMotion(0x047, 3.0f, 0);
        PairRestWeapons(*this);
        PlaySe((partBits & PartBit(1)) != 0 ? 28 : 24, static_cast<int>(kFamilyOwner), 1, 0);
        PairRumble(0.7f, 10);
        step = 3;
        break;
    case 3:
        // After the reaction, step 0 starts the lying motion again and resets the reaction state.
        if (motion.Update() != 0)
            step = 0;
        break;
    default:
        break;
    }
    // Placed after the switch so that a lost link overrides whichever step has just run.
    if (h != nullptr && h->linkedFrame == 0)
        SetAction(kModeNormal, eActRecover, 0, 0);
}

// ---- 87: held for the throw

void em0000::CheckPairedThrow()
{
    const cPlayerPairedHold* h = PairHold();
    // From step 4 the throw motion is under way, and a dropped link no longer stops it.
    if (step >= 1 && step < 4 && h != nullptr && h->linkedFrame == 0)
        SetAction(kModeNormal, eActRecover, 0, 0);
}

void em0000::ExecPairedThrow()
{
    downFlag = 1;
    inPairedThrow = 1;
    PairedCommon();
    switch (step) {
    case 0:
        // The -1 leaves the wp0100 child's state alone.
        StartPaired(0x11a, 10.0f, 0, -1);
        step = 1;
        [[fallthrough]];
    case 1:
        if (UpdateTransformBlend() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(0x11c, 3.0f, kPairFlags, 0);
        step = 3;
        break;
    case 3:
        motion.Update();
        break;
    case 4:
        PlayMotion(0x11d, 6.0f, kPairFlags);
        step = 5;
        break;
    case 5:
        if (motion.Update() != 0) {
            // Stored before the change of action, so the hurled flight begins with the heading the
            // throw ended on.
            hitHeading = Angles().y;
            SetAction(kModeNormal, eActHurled, 0, 1);
            return;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    default:
        break;
    }
}
