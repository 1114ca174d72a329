// The drones' deaths: the finishing push and the death start of variants
// 0-2, the death with its burst, and the leader's and followers' collapse
// and death. A leader's death kills its followers (its own, in its Update:
// they run after it) and goes once the list is empty.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ChildFanOut.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "sound/SoundApi.h"
#include "state/TimeScale.h"

#include <cmath>

using namespace em0010Shared;

namespace {

// Takes a drone from its last hit to its removal, again with state machines on `step`. The
// knock-outs share KnockAway and DeathStart or Collapse lead in too, each passing on to a death
// action through SetAction. The three deaths call DeathFrame first, fire a burst, count down in
// `workTimer` and leave through RetireWhenDone. `workFlag` and `workFactor` carry the hiding delay
// from the burst to HideAfterBurst, and `workFactor` means something else in DeathStart, so a
// death must set both before its burst. A leader also waits for its followers.
constexpr float kHideFrames = 20.0f, kFollowerHideFrames = 18.0f;
constexpr float kForcedDeathFrames = 10.0f;
// The passive drone's burst is the shared bank's.
constexpr std::uint32_t kSharedBurstBank = 0xfc00;

float WorldScale()
{
    // DeathFrame forces the drone's own time scale to 1, so the retire countdown reads the world's
    // scale from here instead.
    return GlobalTimeScaleHandles[2].GetScale();
}

} // namespace

void em0010::ReleaseWeaponFlag()
{
    if (hasWeapon == 0)
        return;
    // Cleared before the drop, so a second call does nothing; the knock-out and the death after it
    // can both call this.
    hasWeapon = 0;
    // Something in the arm that is not an enemy weapon is not dropped, but the link to it is still
    // cleared below.
    if (auto* weapon = dynamic_cast<cEnemyWeapon*>(armObj.Get()))
        weapon->DropFromHolder();
    armObj.Set(nullptr);
}

// The death bodies run at full speed whatever the time scale.
void em0010::DeathFrame()
{
    flags.fetch_and(~kFlagBodyPush);
    inReaction = 1;
    // Set again on each call of a death, before any step uses it.
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    defeated = 1;
}

// Hidden `workFactor` frames after the burst (workFlag), then the drift.
void em0010::HideAfterBurst()
{
    if (workFlag != 0) {
        // Tested before the subtraction: with 20 frames at time scale 1, twenty calls pass and the
        // twenty-first hides the body. While `workFlag` is 0 nothing is counted.
        if (workFactor <= 0.0f)
            Deactivate();
        workFactor -= timeScale;
    }
    DriftStep();
}

// The end of a death: when the countdown has run out in the world's time,
// the object and its children go.
bool em0010::RetireWhenDone()
{
    // The countdown ticks on each call, and IsFinished is asked only once it has run out; both
    // must agree before anything is released.
    if (!RetireAfter::Tick(workTimer, WorldScale()) || IsFinished() == 0)
        return false;
    RetireAfter::Finish(*this);
    ReleaseChildren();
    // Tells the caller to return at once, so that a retired object is not hidden or moved
    // afterwards.
    return true;
}

// Knocked away in one of four directions (the parameter), dropping a
// weapon; when the push is spent, `next`.
void em0010::KnockAway(std::int32_t next)
{
    flags.fetch_and(~kFlagBodyPush);
    inReaction = 1;
    defeated = 1;
    // Repeated on each call, so a follower stays out of the formation for the whole push; its two
    // effects are killed only once, in step 0.
    if (variant == kFollower) {
        inFormation = 0;
        fxState = 0;
    }
    if (step == 0) {
        ClearGuard();
        if (variant == kFollower) {
            EspManager::KillByKey(kKeyFxOff, this, 0);
            EspManager::KillByKey(kKeyFxOn, this, 0);
        }
        PlayMotion(0x008, 0.0f, -1, 0.0f, kReactionPlay);
        constexpr float kPush[4][2] = {{0.4f, 0.0f}, {-0.4f, 0.0f}, {0.0f, 0.4f}, {0.0f, -0.4f}};
        // A parameter outside 0..3 falls back to 0, which keeps the table index in range.
        const int p = parameter >= 0 && parameter <= 3 ? parameter : 0;
        // Parameters 0 and 2 retire the arm's child, 1 and 3 the weapon's, so one side is lost
        // with each push.
        RetireChild(p == 0 || p == 2 ? armObj : weaponObj);
        ReleaseWeaponFlag();
        moveDelta = FromBody(D3DXVECTOR4(kPush[p][0], kPush[p][1], 0.0f, 0.0f));
        step = 1;
    }
    // Loses a fifth of the push each frame. By this decay alone, at time scale 1, 0.4 falls under
    // the 0.001 limit on the 27th call, and that ends the push.
    moveDelta = moveDelta * (1.0f - 0.2f * timeScale);
    motion.Update();
    // Only the length is wanted here; the unit vector is thrown away.
    float length = 0.0f;
    Unit(moveDelta, &length);
    // The finishing push moves once more (its push turned again, except
    // while the room intro runs) before the drift.
    if (next == kActDeath) {
        const D3DXVECTOR4 d = GameFlags::Test(kScriptWord, kIntroBit) ? moveDelta : FromBody(moveDelta);
        Position() = Position() + d * timeScale;
        Position().w = 1.0f;
    }
    DriftStep();
    // Passes 0 as the parameter, so the death that follows takes its ordinary burst.
    if (length <= 0.001f)
        SetAction(kModeNormal, next, 0, 0);
}

void em0010::FinisherPush()
{
    KnockAway(kActDeath);
}

void em0010::LeaderKnockOut()
{
    KnockAway(kActLeaderDeath);
}

void em0010::FollowerKnockOut()
{
    KnockAway(kActFollowerDeath);
}

void em0010::DeathStart()
{
    inReaction = 1;
    defeated = 1;
    if (step == 0) {
        ClearGuard();
        actionTimer = 0.0f;
        ReleaseWeaponFlag();
        PlayMotion(hitPushFlag != 0 ? 0x00d : 0x008, 2.0f, -1, 0.0f, kReactionPlay);
        // Used here as the yaw turned per frame, 30 degrees at first. It shrinks by 4 percent
        // after each turn, so the next is 28.8 at time scale 1.
        workFactor = 0.5235988f;
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        step = 1;
    } else if (step == 1) {
        if (hitPushFlag == 0) {
            if (actionTimer > 14.0f) {
                moveDelta.x *= 1.0f - 0.04f * timeScale;
                moveDelta.z *= 1.0f - 0.04f * timeScale;
            }
            moveDelta.y -= 0.0068f;
            Angles().y += workFactor * timeScale;
            workFactor *= 1.0f - 0.04f * timeScale;
        } else {
            // A drone that was pushed neither spins nor sinks; its motion just fades by 8 percent
            // a frame.
            moveDelta = moveDelta * (1.0f - 0.08f * timeScale);
        }
        if (motion.Update() != 0 || actionTimer > 0.0f)
            step = 2;
    } else {
        SetAction(kModeNormal, kActDeath, 0, 0);
    }
    DriftStep();
}

void em0010::Death()
{
    DeathFrame();
    if (step == 0) {
        ClearGuard();
        PlayMotion(0x00d, 12.0f);
        ReleaseWeaponFlag();
        workTimer2 = 0.0f;
        motionEffects.effectA.KillAll(0);
        // Set outright, because a death can be reached by an action change with health left.
        hp = 0;
        AddComboBonusOnce();
        if (objId == kFirstId) {
            PlaySe(10, static_cast<int>(em0013::kId), 1, 0);
            PlaySe(47, static_cast<int>(kFirstId), 1, 0);
        } else if (objId == kLargeId) {
            PlaySe(10, static_cast<int>(em0013::kId), 1, 0);
            PlaySe(41, static_cast<int>(kLargeId), 1, 0);
        }
        // This effect is keyed to the drone so that step 2 can end it once the burst has been
        // fired.
        if (passive == 0)
            EspManager::CallEffectOnObject(bankId, 3, &timeScaleHandle, this, kKeyDeath, this, 0);
        workFlag = 0;
        // How long the body stays visible behind the burst.
        workFactor = variant != kSmall ? kHideFrames : kFollowerHideFrames;
        step = 1;
    }
    if (step == 1) {
        motion.Update();
        moveDelta.y -= 0.01f * timeScale;
        if (HasGroundBelow() != 0)
            workTimer2 = 0.0f;
        if (flashOn == 0) {
            flashOn = 1;
            brightness = 1.0f;
        }
        // The timer starts at 0 and loses 1 here, giving -1, so the burst comes in the same call
        // as step 0.
        workTimer2 -= timeScale;
        if (workTimer2 <= 0.0f) {
            const bool large = variant == kLarge;
            // A nonzero parameter picks another burst and leaves `workFlag` at 0, so
            // HideAfterBurst does not hide the body.
            if (parameter != 0) {
                if (passive == 0)
                    EspManager::CallEffectOnObject(bankId, large ? 12 : 5, &GlobalTimeScaleHandles[2], this, kNoKey,
                                                   nullptr, 0);
            } else if (passive != 0) {
                EspManager::CallEffectMatrixDefault(kSharedBurstBank, 1, &GlobalTimeScaleHandles[2], &Root().world,
                                                    kNoKey, nullptr, 0);
                workFlag = 1;
            } else {
                // Giants use 30 if large and 47 otherwise; the rest use 11 if large and 0
                // otherwise.
                const int effect = isGiant != 0 ? (large ? 30 : 47) : (large ? 11 : 0);
                EspManager::CallEffectOnObject(bankId, effect, &GlobalTimeScaleHandles[2], this, kNoKey, nullptr, 0);
                if (isGiant != 0 && !large)
                    PlaySe(0, kCoreTable, 1, 0);
                workFlag = 1;
            }
            HwDebugPrint("[em0010] burst\n");
            step = 2;
        }
    } else if (step == 2) {
        EspManager::KillByKey(kKeyDeath, this, 0);
        // Set one call before the first tick, since step 3 is only reached on the next call.
        workTimer = RetireAfter::kFrames;
        step = 3;
    } else {
        // These two kinds do not wait for the hiding delay.
        if (passive != 0 || isGiant != 0)
            Deactivate();
        if (RetireWhenDone())
            return;
    }
    HideAfterBurst();
}

// A death while slow motion runs counts on the scene's tally (queued for
// the serial point).
void em0010::CountSlowMotionKill()
{
    // Called from step 0 of the leader's and followers' deaths, so a death is counted once.
    if (SlowMotionManager::IsRunning() != 0)
        TargetManager::QueueKillTally(1, 0, 0);
}

void em0010::LeaderCollapse()
{
    Collapse();
}

void em0010::FollowerCollapse()
{
    Collapse();
}

// Falls in, then dies at once (the leader's or the follower's death).
void em0010::Collapse()
{
    inReaction = 1;
    defeated = 1;
    if (variant == kFollower) {
        inFormation = 0;
        fxState = 0;
    }
    if (step == 0) {
        formationPattern = 0;
        if (variant == kFollower) {
            EspManager::KillByKey(kKeyFxOff, this, 0);
            EspManager::KillByKey(kKeyFxOn, this, 0);
            // Keeps 2 percent of the speed, so a follower does not carry its formation speed into
            // the fall.
            moveDelta = moveDelta * 0.02f;
        }
        PlayMotion(0x008, 2.0f, -1, 0.0f, kReactionPlay);
        actionTimer = 0.0f;
        // Passes the parameter on, unlike KnockAway, so the death can still choose its burst by
        // it.
        SetAction(kModeNormal, variant == kFollower ? kActFollowerDeath : kActLeaderDeath, 0, parameter);
    }
    DriftStep();
}

void em0010::LeaderDeath()
{
    DeathFrame();
    DropDefaultCurrency();
    DropItem(0);
    switch (step) {
    case 0:
        workTimer2 = 0.0f;
        formationPattern = 0;
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        motionEffects.effectA.KillAll(0);
        hp = 0;
        PlaySe(11, static_cast<int>(em0013::kId), 1, 0);
        PlaySe(51, static_cast<int>(kLeaderId), 1, 0);
        CountSlowMotionKill();
        // Its followers run after it in every phase: the leader's own words.
        for (int i = 0; i < followerCount; ++i)
            if (em0010* f = Follower(i)) {
                // Marked before the forced death, so the follower already knows its leader is lost
                // when that call runs. An empty slot is skipped.
                f->leaderLost = 1;
                f->ForceDeath(0);
            }
        // Clearing `barrierOn` with the effect makes the barrier break once only.
        if (barrierOn != 0) {
            EspManager::KillByKey(kKeyBarrier, this, 0);
            EspManager::CallEffectOnObject(bankId, 31, nullptr, this, kNoKey, nullptr, 0);
            SoundPlaySeOnObject("core", 360, this, -1);
            barrierOn = 0;
        }
        actionTimer = 0.0f;
        // The break ends this call, so the burst comes on the next one, after the followers have
        // been told to die.
        step = 2;
        break;
    case 2:
    case 3:
        // Sets the hiding delay once; step 3 then shares the rest of this case.
        if (step == 2) {
            workFlag = 0;
            workFactor = kHideFrames;
            step = 3;
        }
        moveDelta.y -= 0.01f * timeScale;
        if (HasGroundBelow() != 0)
            workTimer2 = 0.0f;
        if (flashOn == 0) {
            flashOn = 1;
            brightness = 1.0f;
        }
        // As in Death, 0 becomes -1 on the first pass, so the burst is not delayed.
        workTimer2 -= timeScale;
        if (workTimer2 <= 0.0f) {
            // Here too the nonzero parameter leaves `workFlag` at 0 and the body unhidden by the
            // countdown.
            if (parameter != 0) {
                EspManager::CallEffectOnObject(bankId, 12, nullptr, this, kNoKey, nullptr, 0);
            } else {
                PlaySe(10, static_cast<int>(em0013::kId), 1, 0);
                EspManager::CallEffectOnObject(bankId, 32, nullptr, this, kNoKey, nullptr, 0);
                workFlag = 1;
            }
            HwDebugPrint("[em0010] burst\n");
            step = 4;
        }
        break;
    case 4:
        EspManager::KillByKey(kKeyDeath, this, 0);
        workTimer = RetireAfter::kFrames;
        workTimer3 = 0.0f;
        actionTimer = 0.0f;
        step = 5;
        [[fallthrough]];
    default:
        // The retire countdown does not start while a follower is still listed, so the leader
        // outlasts all of them.
        if (followerCount > 0) {
            workTimer3 += timeScale;
            // Every ten frames the last follower in the list is forced to die. If the count has
            // not dropped by then, the same one is forced again.
            if (workTimer3 >= kForcedDeathFrames) {
                workTimer3 = 0.0f;
                if (em0010* last = Follower(followerCount - 1))
                    last->ForceDeath(0);
            }
        } else if (RetireWhenDone()) {
            return;
        }
        break;
    }
    HideAfterBurst();
}

void em0010::FollowerDeath()
{
    DeathFrame();
    inFormation = 0;
    fxState = 0;
    if (step == 0) {
        actionTimer = 0.0f;
        workTimer2 = 0.0f;
        motionEffects.effectA.KillAll(0);
        hp = 0;
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        CountSlowMotionKill();
        PlaySe(10, static_cast<int>(em0013::kId), 1, 0);
        PlaySe(50, static_cast<int>(kLeaderId), 1, 0);
        EspManager::KillByKey(kKeyFxOff, this, 0);
        EspManager::KillByKey(kKeyFxOn, this, 0);
        workFlag = 0;
        workFactor = kFollowerHideFrames;
        step = 1;
    }
    if (step == 1) {
        // Brightness rises faster with a nonzero parameter and is held at 20; reaching that also
        // brings the burst on.
        brightness += parameter != 0 ? 1.0f : 0.5f;
        if (brightness >= 20.0f) {
            brightness = 20.0f;
            workTimer2 = 0.0f;
        }
        workTimer2 -= timeScale;
        // The timer is 0 on entry, so this is met in the first call, and steps 1 to 3 then run
        // through together.
        if (workTimer2 <= 0.0f) {
            EspManager::CallEffectOnObject(bankId, parameter != 0 ? 5 : 0, nullptr, this, kNoKey, nullptr, 0);
            HwDebugPrint("[em0010] burst\n");
            workFlag = 1;
            step = 2;
        }
    }
    if (step == 2) {
        workTimer = RetireAfter::kFrames;
        // Hidden in the burst's own call, without waiting for the delay in `workFactor`.
        Deactivate();
        step = 3;
    }
    if (step == 3) {
        // Put back to 0 on each call, so no glow is left from step 1.
        brightness = 0.0f;
        if (RetireWhenDone())
            return;
    }
    HideAfterBurst();
}
