// The em0070's stun and hit reactions: the hand-over 36, the stun 37 with
// the finisher hold's pay-out at its recovery, the flinch 38, the heavy
// hits into and during the stun (39, 43), the knock-away and its wall slam
// 40, the slide 41 and the player's catch 42.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "camera/CameraObjectRequests.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "model/cMotion.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "state/StateFlags.h"
#include "ui/hud/HudFacade.h"

#include <algorithm>
#include <cmath>

namespace sh = em0070Shared;

namespace em0070Reaction {

constexpr int kBackHandBone = 16, kLockOnHead = 6;
constexpr std::uint32_t kKillHandleA = 0x20;
// A floor for the timer, not a fixed length: a longer stun keeps its own time.
constexpr float kStunHold = 240.0f;
// The finisher hold's pay-out: what a held enemy that was not finished gets
// back at its recovery.
constexpr std::int32_t kRecoveredHp = 5000;
constexpr float kRecoveredThreshold = 200.0f;
constexpr int kFinisherPrompt = 15;
constexpr std::int32_t kActDeath = 49;
constexpr float kDeg45 = 0.7853982f, kDeg135 = 2.3561945f;
// The camera's look at a knocked-away body (40 degrees).
constexpr float kKnockAwayLookAngle = 0.6981317f;

} // namespace em0070Reaction

namespace er = em0070Reaction;

void em0070::CheckHandOver()
{
    // Without a view nothing is asked for here, and the action stays until the player's forced
    // action is over.
    const cPlayerView* view = MainPlayerView();
    // The dispatcher runs the idle's Exec in this frame.
    if (view != nullptr && view->InForcedAction() == 0)
        SetAction(kModeNormal, kDefaultAction, 0, 0);
}

void em0070::ActHandOver()
{
    flags.fetch_and(~kFlagBodyPush);
    finishReady = 0;
    inReaction = noFade = noDodge = usePlayerTime = 1;
    applyVelocity = 0;
    // Asks for the default action at once, without the test CheckHandOver makes.
    SetAction(kModeNormal, kDefaultAction, 0, 0);
}

// Leaves a heavy hit into the stun loop, or with 2 frames or less into the
// recovery.
void em0070::BackToStun()
{
    // Step 4 of ActStun is the recovery and step 2 the loop. The rest of the timer is cleared for
    // the recovery, because a later flinch or catch reads any value above 0 as still stunned and
    // would go back to the stun.
    if (stunTimer <= 2.0f) {
        stunTimer = 0.0f;
        SetAction(kModeNormal, sh::kActStun, 4, 0);
    } else {
        SetAction(kModeNormal, sh::kActStun, 2, 0);
    }
}

void em0070::ActStun()
{
    // Steps 0 and 1 are the fall into the stun, 2 and 3 the loop, 4 and 5 the recovery, and 6 and
    // 7 a single motion that returns to the loop or the recovery. BackToStun enters directly at 2
    // or 4, so neither step may count on what an earlier one set up.
    inReaction = 1;
    switch (step) {
    case 0: {
        // One parameter picks the motion, the effect and the weapon code together: 1 gives 0x100,
        // 72 and 5; 2 gives 0x101, 73 and 6; anything else 0x102, 74 and 7. Keep the three choices
        // in step.
        const int p = parameter;
        const int number = p == 1 ? 0x100 : p == 2 ? 0x101 : 0x102;
        PlayMotion(sh::kPackE, number, 10.0f, er::kKillHandleA, 0);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, p == 1 ? 72 : p == 2 ? 73 : 74,
                                       &timeScaleHandle, this, -1, nullptr, 0);
        WeaponCode(p == 1 ? 5 : p == 2 ? 6 : 7, er::kBackHandBone);
        step = 1;
        [[fallthrough]];
    }
    case 1:
        vulnerable = 1;
        // Renewed on each call of the entry, so UpdateStunEffect can't use up the timer meanwhile.
        // The full 240 are left when the loop begins.
        stunTimer = std::max(stunTimer, er::kStunHold);
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(sh::kPackE, 0x103, 10.0f, er::kKillHandleA, 0);
        WeaponCode(8, er::kBackHandBone);
        lockOnBone = er::kLockOnHead;
        step = 3;
        [[fallthrough]];
    case 3:
        vulnerable = 1;
        motion.Update();
        // The timer, not the motion's end, leaves the loop.
        if (stunTimer <= 0.0f) {
            lockOnBone = 0;
            step = 4;
        }
        break;
    case 4:
        PlayMotion(sh::kPackE, 0x119, 6.0f, 0, 0);
        WeaponCode(10);
        EspManager::CallEffectOnHandle(&motionEffects.effectC, kOwner, 109, &timeScaleHandle, this, -1, nullptr, 0);
        // Cleared here as well, because a heavy hit can leave the loop with the lock-on still at
        // the head and BackToStun then comes straight to this step.
        lockOnBone = 0;
        // An enemy that gets here with 1 hp or less was held for the finisher and not finished. It
        // gets its hp back, an empty meter and a new threshold. One with more hp just stands up.
        if (hp <= 1) {
            if (offerAllowed != 0 && IsStateFlag(0) == 0 && IsStateFlag(1) == 0)
                HudShowActionPrompt(0, er::kFinisherPrompt);
            ++stunCount;
            stunMeter = 0.0f;
            hp = er::kRecoveredHp;
            stunThreshold = er::kRecoveredThreshold;
            // The prompt above was decided before this, so with offerAgain set the second such
            // recovery still shows it and later ones find the offer closed.
            if (stunCount >= 2 && offerAgain != 0)
                offerAllowed = 0;
        }
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0) {
            WeaponCode(1, sh::kHandBone);
            SetAction(kModeNormal, kDefaultAction, 0, 0);
            // Returns so that no root motion is applied after the action has been changed.
            return;
        }
        break;
    case 6:
        PlayMotion(sh::kPackE, 0x108, 6.0f, 0, 0);
        step = 7;
        [[fallthrough]];
    default:
        if (stunTimer > 0.0f)
            vulnerable = 1;
        // With exactly 2 left this goes back to the loop, while BackToStun would pick the
        // recovery.
        if (motion.Update() != 0)
            step = stunTimer < 2.0f ? 4 : 2;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

int em0070::FlinchMotion(float yawAbs, float yawRel)
{
    // A hit beyond 135 degrees is settled first by the absolute angle, whatever its side. After
    // that the sign decides: 1.0 rad gives 0x115, -1.0 gives 0x116 and 0.3 the default 0x113. The
    // comparisons are strict, so exactly 45 degrees also falls to the default.
    if (yawAbs > er::kDeg135)
        return 0x114;
    if (yawRel > -er::kDeg135 && yawRel < -er::kDeg45)
        return 0x116;
    if (yawRel > er::kDeg45 && yawRel < er::kDeg135)
        return 0x115;
    return 0x113;
}

void em0070::ActFlinch()
{
    inReaction = 1;
    if (step == 0) {
        PlayMotion(sh::kPackE, FlinchMotion(hitYawAbs, hitYawRel), 3.0f, er::kKillHandleA, 0);
        WeaponCode(1, sh::kHandBone);
        // Counts calls, not scaled time: the eight calls after the first run on the player's time.
        actionWord = 8;
        actionTimer = 15.0f;
        step = 1;
    } else {
        if (actionWord > 0) {
            --actionWord;
            usePlayerTime = 1;
        }
        if (motion.Update() != 0) {
            // Death goes before the stun and the stun before the default, so a body without hp
            // can't slip back into a living action when its flinch ends.
            SetAction(kModeNormal, hp <= 0 ? er::kActDeath : stunTimer > 0.0f ? sh::kActStun : kDefaultAction, 0, 0);
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Lowered by one per call whatever the time scale, starting in the first. On the 15th call it
    // reaches 0, and a dead enemy goes to its death without waiting for the motion to end.
    actionTimer -= 1.0f;
    if (actionTimer <= 0.0f && hp <= 0)
        SetAction(kModeNormal, er::kActDeath, 0, 0);
}

void em0070::ActHeavyIntoStun()
{
    inReaction = 1;
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x105, 3.0f, er::kKillHandleA, 0);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 25, &timeScaleHandle, this, -1, nullptr, 0);
        EspManager::CallEffectOnObject(kOwner, 23, &timeScaleHandle, this, -1, nullptr, 0);
        WeaponCode(8, er::kBackHandBone);
        step = 1;
    } else if (motion.Update() != 0) {
        BackToStun();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The sequence splits the motion in two: while flag 2 is up the enemy is open to hits, as long
    // as stun time is left, and before and after it the guard is kept up.
    if (motion.seq.TestFlagA(2) != 0) {
        if (stunTimer > 0.0f)
            vulnerable = 1;
    } else {
        guardTime = 2.0f;
    }
}

void em0070::ActHeavyWhileStunned()
{
    inReaction = 1;
    actionPoint = Position();
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x117, 3.0f, er::kKillHandleA, 0);
        WeaponCode(13, er::kBackHandBone);
        step = 1;
    } else if (motion.Update() != 0) {
        BackToStun();
        return;
    }
    // No guard phase here, unlike ActHeavyIntoStun: the enemy stays open for the whole motion
    // while stun time is left.
    if (stunTimer > 0.0f)
        vulnerable = 1;
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 40: the knock-away and its wall slam

namespace em0070Reaction {

// The height of the wall probes above the position and their reach to the back and to the sides.
constexpr float kSlamHeight = 2.5f, kSlamBack = 3.5f;
// Step 4 (from the slide) has no way out of its own: the bound after which
// it stands up (or dies).
constexpr float kStrandedFrames = 360.0f;
constexpr std::int32_t kActKnockAway = 40;

} // namespace em0070Reaction

void em0070::CheckKnockAway()
{
    // A stopped enemy hardly moves, which the distance test at the end would take for a wall, so
    // it is left out. Steps 2 and up are past the choice.
    if (timeScale <= 0.0f || step > 1 || motion.seq.TestFlagA(2) == 0)
        return;
    const D3DXMATRIX& world = Root().world;
    const D3DXVECTOR4 from = Position() + sh::Through(D3DXVECTOR4(0.0f, er::kSlamHeight, 0.0f, 0.0f), world);
    // Three probes from one point 2.5 up: straight back first, then back and to either side. The
    // first hit decides and the others are not tried.
    for (const float side : {0.0f, er::kSlamBack, -er::kSlamBack}) {
        const D3DXVECTOR4 to =
            Position() + sh::Through(D3DXVECTOR4(side, er::kSlamHeight, -er::kSlamBack, 0.0f), world);
        cColInfo info;
        if (ColQueryThreadSegment(&info, from, to, 0, 0, nullptr) != 0) {
            const D3DXVECTOR4 n = sh::Through(info.GetNormal(), InverseRotationMatrix());
            // Turns the body to face along the wall's normal, which puts its back, the negative z
            // side, to the wall. A normal of (1, 0, 0) gives a yaw of 90 degrees.
            Angles().y = std::atan2(n.x, n.z);
            step = 2;
            return;
        }
    }
    // Catches what the probes miss. ActKnockAway left its starting position in actionPoint and the
    // length of its root motion in actionTimer. If the position has in fact moved less than half
    // of that, something held the body back: a motion of 0.4 with 0.15 left of it counts as a
    // slam. It has to run before ActKnockAway stores the next starting position.
    const D3DXVECTOR4 moved = Position() - actionPoint;
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z) < actionTimer * 0.5f)
        step = 2;
}

void em0070::ActKnockAway()
{
    // Steps 0 and 1 are the flight, 2 and 3 the slam that CheckKnockAway asks for, and 4 is where
    // CheckSlide puts the enemy after a slide. Flight and slam both leave through BackToStun.
    inReaction = 1;
    actionPoint = Position();
    switch (step) {
    case 0:
        PlayMotion(sh::kPackE, 0x106, 3.0f, er::kKillHandleA, 0);
        WeaponCode(11, er::kBackHandBone);
        Angles().y = hitYaw;
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 26, &timeScaleHandle, this, -1, nullptr, 0);
        EspManager::CallEffectOnObject(kOwner, 24, &timeScaleHandle, this, -1, nullptr, 0);
        actionTimer2 = 60.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        // The camera is asked anew on each call, for 60 calls at most and only during the flight.
        if (actionTimer2 > 0.0f) {
            actionTimer2 -= 1.0f;
            CameraObjectRequests::AskLookAt(this, er::kKnockAwayLookAngle, 0);
        }
        if (motion.Update() != 0) {
            BackToStun();
            return;
        }
        break;
    case 2:
        PlayMotion(sh::kPackE, 0x107, 3.0f, er::kKillHandleA, 0);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 27, &timeScaleHandle, this, -1, nullptr, 0);
        WeaponCode(12, er::kBackHandBone);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0) {
            BackToStun();
            return;
        }
        break;
    default:
        // Stranded here by the slide: stands up (or dies) after the bound.
        if (ObjMarkFirstEntry(strandedReported, 0))
            HwDebugPrint("[em0070] #%d knock-away step %d has no way out: bounded\n", static_cast<int>(serial),
                         static_cast<int>(step));
        // CheckSlide sets this to 0 when it enters step 4, so the bound is counted from the
        // landing.
        actionWord += 1;
        if (static_cast<float>(actionWord) >= er::kStrandedFrames) {
            SetAction(kModeNormal, hp <= 0 ? er::kActDeath : kDefaultAction, 0, 0);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    const D3DXVECTOR4 moved = Position() - actionPoint;
    // Must follow the root motion: this is the length CheckKnockAway compares with the real move.
    actionTimer = std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z);
    if (motion.seq.TestFlagA(2) != 0)
        StartBurst();
    // Flag 6 opens the enemy here, where ActHeavyIntoStun uses flag 2. In this motion flag 2
    // starts the burst.
    if (motion.seq.TestFlagA(6) != 0) {
        if (stunTimer > 0.0f)
            vulnerable = 1;
    } else {
        guardTime = 2.0f;
    }
}

// ---- 41: the slide down a steep slope

void em0070::CheckSlide()
{
    // Step 0 is left out because ActSlide zeroes actionTimer there, and an older value would be
    // dealt as damage.
    if (timeScale <= 0.0f || step <= 0 || groundFlag == 0)
        return;
    // The damage grows with the slide and is cut to a whole number. At timeScale 1 it gains 10 a
    // call, so 30 calls after the first cost 300.
    ApplyDamage(static_cast<int>(actionTimer), 0, 0);
    CheckArmourBreak(0);
    SetAction(kModeNormal, er::kActKnockAway, 4, 0);
    // Written after SetAction so the stranded count in ActKnockAway starts from zero.
    actionWord = 0;
}

void em0070::ActSlide()
{
    inReaction = 1;
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x214, 3.0f, er::kKillHandleA);
        PlaySe((pieceDamage & kPiece31) != 0 ? 35 : 32, static_cast<int>(kOwner), 1, 0);
        SnapUpright();
        velocity = D3DXVECTOR4(0.0f, -5.0f * gravity, 0.0f, 1.0f);
        actionTimer = 0.0f;
        step = 1;
    } else {
        if (SlowMotionManager::IsRunning() != 0) {
            // Comes before the sum below, so the landing damage also builds up at a quarter of the
            // rate: 2.5 instead of 10 from a timeScale of 1.
            timeScale *= 0.25f;
            motion.SetSpeed(motion.GetSpeed() * 0.25f);
        }
        actionTimer += 10.0f * timeScale;
        motion.Update();
    }
    // Death during the slide is marked at once rather than on landing. This repeats on later
    // calls, and StartDeathGlow's latch lets only the first one through.
    if (hp <= 0) {
        defeated = 1;
        StartDeathGlow();
    }
}

// ---- 42: caught by the player

void em0070::ActCaught()
{
    inReaction = usePlayerTime = sweepAlways = 1;
    // Shared by the steps that can end the catch: a stun that still has time left goes on,
    // otherwise the default action follows.
    const auto leave = [this] { SetAction(kModeNormal, stunTimer > 0.0f ? sh::kActStun : kDefaultAction, 0, 0); };
    switch (step) {
    case 0:
        if (gPlayer != nullptr) {
            SnapUpToPlayer();
            SetTargetAngleToPos(gPlayer->Position());
            TurnToTargetAngle(1.0f, sh::kPi);
        }
        PlayMotion(sh::kPackE, 0x113, 3.0f, er::kKillHandleA);
        actionWord = 8;
        actionTimer = 10.0f;
        actionPoint = Position();
        if (gPlayer != nullptr) {
            // The spot to be pulled to: 1.5 in front of the player, and 1 higher while the player
            // is in the air.
            const D3DXVECTOR4 front(0.0f, MainPlayerGrounded() ? 0.0f : 1.0f, 1.5f, 0.0f);
            actionPoint = gPlayer->Position() + sh::Through(front, gPlayer->Root().world);
        }
        // Turns the spot into the way still to go, measured after the snap and turn above. Without
        // a player it comes out as zero.
        actionPoint = actionPoint - Position();
        step = 1;
        [[fallthrough]];
    case 1:
        applyVelocity = 0;
        if (motion.Update() != 0) {
            leave();
            return;
        }
        // At timeScale 1 the pull in step 2 begins after ten calls, unless the motion ends first
        // and leaves the catch.
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            step = 2;
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    case 2:
        PlayMotion(sh::kPackE, 0x114, 3.0f, 0, 0);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        actionWord = 1;
        step = 3;
        [[fallthrough]];
    case 3:
        // Each call covers 0.3 of what is left, scaled by time, and takes the same amount off
        // actionPoint, so the two always add up to the same spot. From a distance of 1 it goes
        // 0.7, 0.49, 0.34 and so on, under 0.1 after seven calls. Then actionWord drops and the
        // root motion takes over.
        if (gPlayer != nullptr && actionWord != 0) {
            applyVelocity = 0;
            const float d = std::sqrt(actionPoint.x * actionPoint.x + actionPoint.y * actionPoint.y +
                                      actionPoint.z * actionPoint.z);
            if (d < 0.1f) {
                actionWord = 0;
            } else {
                const D3DXVECTOR4 stepBy = actionPoint * (0.3f * timeScale);
                Position() = Position() + D3DXVECTOR4(stepBy.x, stepBy.y, stepBy.z, 0.0f);
                actionPoint = actionPoint - stepBy;
            }
        } else {
            motion.ApplyRootMotion(1.0f, 1.0f);
        }
        if (motion.Update() != 0)
            leave();
        return;
    case 4:
        PlayMotion(sh::kPackE, 0x230, 3.0f);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        actionWord = 1;
        step = 5;
        [[fallthrough]];
    default:
        // Here the velocity is held off for the whole motion and only the root motion moves the
        // body.
        applyVelocity = 0;
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (motion.Update() != 0)
            leave();
        return;
    }
}
