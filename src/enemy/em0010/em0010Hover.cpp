// The drones' hover moves: the idle drift every start of modes 0-3 begins
// with, the distance-keeping hover, the orbit round the player and the
// script hover.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "hit/cColck.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/RetireAfter.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

using namespace em0010Shared;


namespace {

// The height keeping of the hover moves: the variant's band and ground
// probe (the armed drone's probe deeper), then the start-mode-3 band.
void KeepHeight(em0010& e, float armedDepth, float armedLift)
{
    // Without a player the start band is skipped too, as it is measured from the player.
    if (gPlayer == nullptr)
        return;
    // Only the armed drone uses the depth and lift passed in, which differ from move to move; the
    // other variants share one fixed probe.
    if (e.variant == em0010::kArmed) {
        e.KeepHeightBand(2.0f, -5.0f, 0.001f);
        e.ProbeGround(armedDepth, armedLift);
    } else {
        e.KeepHeightBand(2.0f, -3.0f, 0.001f);
        e.ProbeGround(-0.6f, 0.003f);
    }
    e.KeepStartBand();
}

} // namespace

// A drone of start mode 3 keeps 2 to 2.5 above the player, and 1 to 1.5
// below it while the player's special mode runs.
void em0010::KeepStartBand()
{
    // Other start modes are left with the band set by the calling move alone.
    if (spawnWordB != 3)
        return;
    const cPlayerView* player = MainPlayerView();
    if (player != nullptr && player->SpecialModeWord() != 0)
        KeepHeightBand(1.5f, 1.0f, 0.01f);
    else
        KeepHeightBand(-2.0f, -2.5f, 0.004f);
}

// Step 0 draws the drift and the time limit. The drone then waits, is pushed between 30 and 46 on
// the timer, and picks its next move when the motion ends or the limit passes.
void em0010::IdleDrift()
{
    if (step == 0) {
        ClearGuard();
        workTimer = gRandom.RangeFloat(60.0f, 120.0f);
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position());
            // The yaw is set outright instead of turned, so the drone faces the player from its
            // first frame.
            Angles().y = targetAngle;
        }
        actionTimer = 0.0f;
        workFactor = gRandom.RangeFloat(1.0f, 1.8f);
        hitStopLength = 2.0f;
        // Start mode 3 drifts only along its own y axis, so it does not wander sideways at the
        // start.
        if (spawnWordB == 3) {
            driftTarget = D3DXVECTOR4(0.0f, gRandom.RangeFloat(0.04f, 0.06f), 0.0f, 0.0f);
        } else {
            const float x = gRandom.RangeFloat(-0.06f, 0.06f);
            const float y = variant == kArmed ? gRandom.RangeFloat(0.04f, 0.1f) : gRandom.RangeFloat(-0.02f, 0.08f);
            driftTarget = D3DXVECTOR4(x, y, gRandom.RangeFloat(-0.06f, 0.06f), 0.0f);
        }
        // Turned out of body axes once, here, so later turning toward the player does not bend the
        // drift.
        driftTarget = FromBody(driftTarget);
        PlayMotionSeq(0x002, 0.0f);
        step = 1;
    }
    if (actionTimer > 30.0f && actionTimer < 46.0f)
        moveDelta = D3DXVECTOR4(driftTarget.x, driftTarget.y, driftTarget.z, 0.0f);
    motion.SetSpeed(timeScale);
    if (motion.Update() != 0 || actionTimer > workTimer) {
        // The script hold wins over holdStill, and only a drone with neither draws at random.
        if (scriptHold != 0) {
            SetAction(kModeNormal, kActScriptHover, 0, 0);
        } else if (holdStill != 0) {
            SetAction(kModeNormal, kActHover, 0, 0);
        } else {
            // Below 4 repositions, 12 and up hovers and 4 to 11 orbits, so a draw of 7 orbits and
            // the orbit has the widest share.
            const int r = gRandom.RangeInt(0, 16);
            SetAction(kModeNormal, r < 4 ? kActReposition : r >= 12 ? kActHover : kActOrbit, 0, 0);
        }
    }
    FacePlayer(0.05f, kHalfPi);
    motion.ApplyRootMotion(workFactor, 1.0f);
    DriftStep();
    // Runs on each call until the timer reaches 6, not just once in step 0.
    if (actionTimer < 6.0f) {
        flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
        collider(0).RestartSweep();
        hitStopLength = 2.0f;
    }
    UpdateBob();
}

void em0010::Hover()
{
    // Saved before the moves below add to it, so that a drone with mayVanish set can drop their
    // pushes and still play its motion and face the player.
    const D3DXVECTOR4 kept = moveDelta;
    if (step == 0) {
        ClearGuard();
        workFactor = gRandom.RangeFloat(0.9f, 1.4f);
        PlayMotionSeq(0x000, 6.0f);
        if ((meshFlags & kHalfHpDone) == 0 && gRandom.RangeUInt(0, 2) == 0)
            PlaySe(21, static_cast<int>(objId), 1, 0);
        step = 1;
        driftTarget = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // A slight sideways push in body axes, drawn only out of attack range; in range it stays
        // zero.
        if (inAttackRange == 0)
            driftTarget.x = gRandom.RangeFloat(-0.0028f, 0.0028f);
    }
    motion.SetSpeed(workFactor * timeScale);
    // Kept for later, so the last frame of the motion still moves the drone before the next action
    // is chosen.
    const bool ended = motion.Update() != 0;
    FacePlayer(0.05f, kHalfPi);
    if (holdStill == 0) {
        KeepHeight(*this, -4.5f, 0.004f);
        if (gPlayer != nullptr) {
            float d = 0.0f;
            const D3DXVECTOR4 u = Unit(gPlayer->Position() - Position(), &d);
            // Between 2.5 and 6.5 from the player there is no push. At 2.0 the drone is eased away
            // and at 8.0 eased closer, by 0.0005 for each unit of timeScale.
            if (d < 2.5f)
                moveDelta = moveDelta - u * (0.0005f * timeScale);
            else if (d > 6.5f)
                moveDelta = moveDelta + u * (0.0005f * timeScale);
        }
        moveDelta = moveDelta + FromBody(driftTarget) * timeScale;
    }
    if (mayVanish != 0)
        moveDelta = kept;
    UpdateBob();
    // Done after the bob and just before the drift step, so a drone held still can move only in
    // height.
    if (holdStill != 0)
        moveDelta.x = moveDelta.z = 0.0f;
    DriftStep();
    if (ended) {
        // Such a drone starts the hover again and never reaches the attack choice below.
        if (mayVanish != 0) {
            SetAction(kModeNormal, kActHover, 0, 0);
            return;
        }
        // A nonzero result ends the call, so ChooseIdleAction cannot replace the attack just
        // chosen.
        if (TryAttack() != 0)
            return;
        ChooseIdleAction();
    }
    AlignToPlayerUp();
}

// The goal is recomputed on each call: the point on a circle round the player nearest the drone in
// the level plane. The fixed random bias in driftTarget bends the way there, so the drone does not
// fly a straight line to it.
void em0010::Orbit()
{
    if (step == 0) {
        ClearGuard();
        const float dx = gRandom.RangeFloat(-0.3f, 0.3f);
        const float dy = gRandom.RangeFloat(-0.3f, 0.3f);
        const float dz = gRandom.RangeFloat(-0.3f, 0.3f);
        driftTarget = D3DXVECTOR4(dx, dy, dz, 0.0f);
        // In this move workTimer is the circle's radius, not a time, and workFactor is the goal's
        // height over the player's bone 0.
        workTimer = gRandom.RangeFloat(3.0f, 7.0f);
        workFactor = gRandom.RangeFloat(0.0f, 0.5f);
        if (inAttackRange == 0) {
            D3DXVECTOR4 view = Position();
            PickViewPointNear(view, 15.0f);
            driftTarget = driftTarget + Unit(view - Position()) * 0.0003f;
        }
        actionTimer = 0.0f;
        PlayMotionSeq(0x000, 6.0f);
        step = 1;
    }
    motion.SetSpeed(timeScale);
    const bool ended = motion.Update() != 0;
    if (gPlayer != nullptr) {
        const D3DXVECTOR4 p = BoneOrPosition(*gPlayer, 0);
        D3DXVECTOR4 away = Position() - p;
        // Flattened so that the radius is measured level and a height difference does not shorten
        // it.
        away.y = 0.0f;
        const D3DXVECTOR4 u = Unit(away);
        // With the bone at the origin, the drone at (10, 4, 0), radius 5 and height 0.3, the goal
        // is (5, 0.3, 0).
        const D3DXVECTOR4 goal(p.x + u.x * workTimer, p.y + workFactor, p.z + u.z * workTimer, 1.0f);
        FacePlayer(0.05f, kHalfPi);
        float d = 0.0f;
        D3DXVECTOR4 steer = Unit(ToBody(goal - Position()), &d) + driftTarget;
        // Within 1.5 of the goal both the pull and the bias are dropped and the drone coasts,
        // which avoids hunting back and forth across the point.
        if (d < 1.5f)
            steer = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        KeepHeight(*this, -4.8f, 0.0048f);
        steer = FromBody(steer);
        const float top = variant == kLarge ? 0.78f : 0.68f;
        float speed = 0.0f;
        const D3DXVECTOR4 dir = Unit(moveDelta, &speed);
        // The cap comes before this call's push is added, so the speed can end slightly above it.
        if (speed > top)
            moveDelta = dir * (top * timeScale);
        moveDelta = moveDelta + steer * ((variant == kSmall ? 0.0046f : 0.004f) * timeScale);
    }
    // Both are needed: a motion that ends before 150 does not end the move, which goes on until a
    // later end.
    if (actionTimer >= 150.0f && ended) {
        if (TryAttack() != 0)
            return;
        ChooseIdleAction();
    }
    UpdateBob();
    AlignToPlayerUp();
    DriftStep();
}

// A hover without the distance keeping or the sideways push. It makes no attack attempt of its own
// at the motion's end but goes straight to the idle choice.
void em0010::ScriptHover()
{
    if (step == 0) {
        ClearGuard();
        if ((meshFlags & kHalfHpDone) == 0 && gRandom.RangeUInt(0, 2) == 0)
            PlaySe(21, static_cast<int>(objId), 1, 0);
        workFactor = gRandom.RangeFloat(0.9f, 1.4f);
        PlayMotionSeq(0x000, 6.0f);
        step = 1;
        driftTarget = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    motion.SetSpeed(workFactor * timeScale);
    if (motion.Update() != 0)
        ChooseIdleAction();
    // A drone held still neither turns nor keeps its height, but still bobs and drifts.
    if (holdStill == 0 && gPlayer != nullptr) {
        FacePlayer(0.05f, kHalfPi);
        KeepHeightBand(2.0f, -3.0f, 0.001f);
        ProbeGround(-0.6f, 0.003f);
        KeepStartBand();
    }
    UpdateBob();
    DriftStep();
    AlignToPlayerUp();
}

// A short push along one drawn direction, then a glide that slows until the timer passes 120 and
// the motion ends.
void em0010::Reposition()
{
    bool ended = false;
    if (step == 0) {
        ClearGuard();
        // The vertical range is narrower than the level ones, so the direction tends to be flat.
        const float rx = gRandom.RangeFloat(-0.5f, 0.5f);
        const float ry = gRandom.RangeFloat(-0.2f, 0.2f);
        const float rz = gRandom.RangeFloat(-0.5f, 0.5f);
        const D3DXVECTOR4 r = Unit(D3DXVECTOR4(rx, ry, rz, 0.0f)) * 0.3f;
        float k = 0.0f;
        if (gPlayer != nullptr) {
            if (ToBody(gPlayer->Position()).y - ToBody(Position()).y > 3.0f)
                moveDelta = moveDelta - FromBody(D3DXVECTOR4(0.0f, 0.1f, 0.0f, 0.0f));
            float d = 0.0f;
            Unit(gPlayer->Position() - Position(), &d);
            // How strongly the drone's heading bends the random direction: nothing up to distance
            // 4, 0.2 at 24, and 0.6 from 64 on. The random part has length 0.3, so the heading
            // outweighs it only beyond distance 34.
            k = std::clamp((d - 4.0f) * 0.01f, 0.0f, 0.6f);
        }
        const float yaw = Angles().y;
        // Made unit length again, so k changes the direction of the push and not its strength.
        driftTarget = Unit(r + D3DXVECTOR4(std::sin(yaw) * k, 0.0f, std::cos(yaw) * k, 0.0f));
        actionTimer = 0.0f;
        PlayMotionSeq(0x000, 3.0f);
        step = 1;
    }
    motion.SetSpeed(timeScale);
    ended = motion.Update() != 0;
    if (gPlayer != nullptr) {
        KeepHeight(*this, -4.9f, 0.0042f);
        if (actionTimer < 30.0f)
            moveDelta = moveDelta + driftTarget * (0.008f * timeScale);
    }
    // Damping sets in at 24 while the push lasts until 30, so the two overlap and the speed levels
    // off without a jump.
    if (actionTimer >= 24.0f)
        moveDelta = moveDelta * (1.0f - 0.018f * timeScale);
    FacePlayer(0.05f, kPi);
    if (actionTimer >= 120.0f && ended) {
        if (TryAttack() != 0)
            return;
        ChooseIdleAction();
    }
    UpdateBob();
    AlignToPlayerUp();
    DriftStep();
}

// The timed state's armoured dash: an eased run over s x 30 frames along a
// drawn line past the player, broken only by the guard-breaking types.
void em0010::SurgeDash()
{
    if (step == 0) {
        SetGuard(1, kUnlimitedGuard, 0x8000);
        PlayMotionSeq(0x000, 3.0f);
        // With no player the dash is drawn around the world's z axis.
        D3DXVECTOR4 base(0.0f, 0.0f, 1.0f, 0.0f);
        float far = 0.0f;
        if (gPlayer != nullptr) {
            base = gPlayer->Position() - Position();
            // Called for the length alone; base keeps its full size, so the random offsets below
            // bend the line less the farther off the player is.
            Unit(base, &far);
        }
        const float ox = gRandom.RangeFloat(-5.8f, 5.8f);
        const float oy = gRandom.RangeFloat(-5.8f, 11.6f);
        const float oz = gRandom.RangeFloat(-5.8f, 5.8f);
        driftTarget = Unit(base + D3DXVECTOR4(ox, oy, oz, 0.0f));
        float s = gRandom.RangeFloat(1.0f, 2.0f);
        if (far > 25.0f)
            s *= 2.0f;
        // Time and length both grow with s, so the average speed stays the same. An s of 1.5 gives
        // 45 frames and 3.75 units at timeScale 1.
        workTimer = s * 30.0f;
        workTimer2 = 0.0f;
        workFactor = 0.0f;
        driftTarget = driftTarget * (s * 2.5f);
        step = 1;
    }
    workTimer2 += timeScale;
    bool done = false;
    if (workTimer2 >= workTimer) {
        // Held at the end so that phase stops at exactly half a turn and the ease at 1.
        workTimer2 = workTimer;
        done = true;
    }
    const float phase = workTimer2 / workTimer * kPi;
    // Runs from 0 to 1, slow at both ends: about 0.15 after a quarter of the time and 0.5 at the
    // half.
    const float ease = 1.0f - (std::cos(phase) + 1.0f) * 0.5f;
    // workFactor holds the ease of the call before, so only the difference is added. This writes
    // the position directly and leaves moveDelta out of the dash.
    Position() = Position() + driftTarget * ((ease - workFactor) * timeScale);
    Position().w = 1.0f;
    workFactor = ease;
    // The motion plays fastest in the middle of the run, at 1 plus timeScale, and at 0.5 plus
    // timeScale at both ends.
    motion.SetSpeed((std::sin(phase) + 1.0f) * 0.5f + timeScale);
    motion.Update();
    FacePlayer(0.05f, kPi);
    AlignToPlayerUp();
    if (done)
        NextMove();
}

// Curled up and gone: hidden at the motion's end, retired 121 frames of
// the world's time later.
void em0010::CurlAway()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    // Steps 0 and 2 fall through, so the motion and the countdown each get their first tick on the
    // call that sets them up.
    switch (step) {
    case 0:
        actionTimer = 0.0f;
        ClearGuard();
        PlayMotionSeq(0x010, 4.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        Deactivate();
        actionTimer = 0.0f;
        workTimer = RetireAfter::kFrames;
        step = 3;
        [[fallthrough]];
    case 3:
        if (RetireAfter::Tick(workTimer, GlobalTimeScaleHandles[2].GetScale()))
            step = 4;
        break;
    default:
        step = 5;
        RetireAfter::Finish(*this);
        break;
    }
    DriftStep();
}

// The passive drone hangs where it is; a hit plays its flinch (step 2).
void em0010::PassiveHover()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    if (step == 0) {
        ClearGuard();
        // Other ids start no motion here but still have their current one updated in step 1.
        if (objId == kFirstId || objId == kLargeId)
            PlayMotionSeq(0x000, 6.0f);
        step = 1;
    }
    if (step == 1) {
        motion.SetSpeed(timeScale);
        motion.Update();
    } else {
        if (step == 2) {
            PlayMotion(0x008, 2.0f, -1, 0.0f, kReactionPlay);
            StartIdleEffect();
            step = 3;
        }
        // Set on each call of the flinch, not only at its start.
        inReaction = 1;
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0)
            SetAction(kModeNormal, kActPassive, 0, 0);
    }
    // Cleared on each call, so a push given from elsewhere does not build up, and no drift step is
    // taken here.
    moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}
