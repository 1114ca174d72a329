// The leader's arrival and drift, and the followers' wait, appearance and
// formation hovers (the ring the leader steers).

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/math/cRandom.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"

#include <cmath>

using namespace em0010Shared;

void em0010::LeaderArrive()
{
    if (step == 0) {
        workTimer = gRandom.RangeFloat(80.0f, 120.0f);
        // Snaps the heading to the player at once; the FacePlayer call below then only has to
        // follow small changes at its slow rate.
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position());
            Angles().y = targetAngle;
        }
        actionTimer = 0.0f;
        formationPattern = 0;
        workFactor = gRandom.RangeFloat(1.0f, 1.8f);
        hitStopLength = 2.0f;
        PlayMotion(0x002, 0.0f, kLeaderSeq);
        step = 1;
    }
    motion.SetSpeed(timeScale);
    // Whichever comes first ends the arrival. The return skips the bob and drift steps, so the old
    // action does not move the body after NextMove.
    if (motion.Update() != 0 || actionTimer > workTimer) {
        NextMove();
        return;
    }
    FacePlayer(0.05f, kHalfPi);
    motion.ApplyRootMotion(workFactor, 1.0f);
    // Past 30 the limit shrinks while the timer grows, so the gap closes twice as fast. If
    // actionTimer also gains timeScale a frame, a limit of 80 is passed at about 55 and one of 120
    // at about 75. The flags and the sweep are renewed on each of these frames.
    if (actionTimer > 30.0f) {
        workTimer -= timeScale;
        flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
        collider(0).RestartSweep();
        hitStopLength = 20.0f;
    }
    UpdateBob();
    DriftStep();
}

// Lasts for one run of the motion: there is no timer, so a higher workFactor makes the drift
// shorter. The followers get their order once, in step 0.
void em0010::LeaderDrift()
{
    if (step == 0) {
        formationPattern = 3;
        workFactor = gRandom.RangeFloat(0.9f, 1.4f);
        PlayMotion(0x000, 6.0f, kLeaderSeq);
        CommandFollowers(kActFollowerChain);
        step = 1;
    }
    KeepHeightBand(2.0f, -3.0f, 0.002f);
    ProbeGround(-0.6f, 0.003f);
    motion.SetSpeed(workFactor * timeScale);
    FacePlayer(0.1f, kPi);
    if (motion.Update() != 0) {
        NextMove();
        return;
    }
    AlignToPlayerUp();
    UpdateBob();
    DriftStep();
}

// The goal at the orbit radius and height from the player's bone 0 (4
// lower with `lowered`), steered toward in the body frame with the drift
// added; nothing within 1.5 of it. The speed is cut to 0.4 before the
// steer is added.
void em0010::OrbitSteer(const D3DXVECTOR4& drift, bool lowered, float band)
{
    // Without a player moveDelta is left as it was, so the leader coasts.
    if (gPlayer == nullptr)
        return;
    D3DXVECTOR4 target = BoneOrPosition(*gPlayer, 0);
    if (lowered)
        target.y -= 4.0f;
    D3DXVECTOR4 away = Position() - target;
    // Flattened so that the ring lies level whatever the height difference. With the target at (0,
    // 0, 0), the leader at (10, 5, 0), radius 8 and height 2, the goal is (8, 2, 0), about 3.6
    // away, so it steers in and down.
    away.y = 0.0f;
    const D3DXVECTOR4 u = Unit(away);
    const D3DXVECTOR4 goal(target.x + u.x * orbitRadius, target.y + orbitHeight, target.z + u.z * orbitRadius, 1.0f);
    FacePlayer(0.1f, kHalfPi);
    float d = 0.0f;
    D3DXVECTOR4 steer = Unit(ToBody(goal - Position()), &d) + drift;
    // Close to the goal the drift is dropped together with the pull, and what is left of moveDelta
    // carries the leader on.
    if (d < 1.5f)
        steer = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    KeepHeightBand(2.0f, -3.0f, band);
    ProbeGround(-0.6f, 0.003f);
    steer = FromBody(steer);
    float speed = 0.0f;
    const D3DXVECTOR4 dir = Unit(moveDelta, &speed);
    // At timeScale 1 a speed of 0.9 is cut to 0.4; the steer then adds up to 0.003 when the drift
    // is zero, so the result can end slightly above the cap.
    if (speed > 0.4f)
        moveDelta = dir * (0.4f * timeScale);
    moveDelta = moveDelta + steer * (0.003f * timeScale);
}

void em0010::LeaderCircle()
{
    if (step == 0) {
        CommandFollowers(kActFollowerChain);
        formationPattern = 3;
        const float dx = gRandom.RangeFloat(-0.2f, 0.2f);
        const float dy = gRandom.RangeFloat(-0.2f, 0.2f);
        const float dz = gRandom.RangeFloat(-0.2f, 0.2f);
        driftTarget = D3DXVECTOR4(dx, dy, dz, 0.0f);
        orbitRadius = gRandom.RangeFloat(6.5f, 12.0f);
        orbitHeight = gRandom.RangeFloat(0.0f, 2.5f);
        workTimer = gRandom.RangeFloat(60.0f, 180.0f);
        if (inAttackRange == 0) {
            // A copy is passed because PickViewPointNear changes it into the point to lean toward;
            // the leader's own position must stay as it is.
            D3DXVECTOR4 view = Position();
            PickViewPointNear(view, 15.0f);
            driftTarget = driftTarget + Unit(view - Position()) * 0.0003f;
        }
        actionTimer = 0.0f;
        PlayMotion(0x000, 6.0f, kLeaderSeq);
        step = 1;
    }
    motion.SetSpeed(timeScale);
    const bool ended = motion.Update() != 0;
    OrbitSteer(driftTarget, spawnFlag30 != 0, 0.002f);
    // Both must hold, so the circling goes on past its 60 to 180 frames until a motion end falls
    // in the same frame.
    if (actionTimer >= workTimer && ended) {
        NextMove();
        return;
    }
    UpdateBob();
    DriftStep();
}

void em0010::LeaderDart()
{
    if (step == 0) {
        formationPattern = 3;
        CommandFollowers(kActFollowerChain);
        const float lx = gRandom.RangeFloat(-1.0f, 1.0f);
        const float ly = gRandom.RangeFloat(-0.4f, 0.4f);
        const float lz = gRandom.RangeFloat(-1.0f, 1.0f);
        D3DXVECTOR4 launch(lx, ly, lz, 0.0f);
        orbitRadius = gRandom.RangeFloat(6.5f, 10.0f);
        orbitHeight = gRandom.RangeFloat(0.0f, 2.5f);
        workTimer = gRandom.RangeFloat(30.0f, 80.0f);
        if (gPlayer != nullptr) {
            float d = 0.0f;
            const D3DXVECTOR4 toPlayer = Unit(gPlayer->Position() - Position(), &d);
            // Nearer than the orbit radius the launch is pushed away from the player, farther out
            // it is pulled in: with radius 8, a leader 5 away gets -0.5 and one 12 away +0.5. The
            // sum is then brought to length 0.12, so the random part changes the direction and not
            // the speed.
            launch = launch + toPlayer * (d < orbitRadius ? -0.5f : 0.5f);
        }
        driftTarget = Unit(launch) * 0.12f;
        actionTimer = 0.0f;
        PlayMotion(0x000, 6.0f, kLeaderSeq);
        step = 1;
    }
    // For the first 16 frames the launch replaces moveDelta, wiping out what steering had built
    // up; after that OrbitSteer works on what remains.
    if (actionTimer < 16.0f)
        moveDelta = FromBody(driftTarget);
    motion.SetSpeed(timeScale);
    motion.Update();
    OrbitSteer(driftTarget, false, 0.003f);
    if (actionTimer >= workTimer) {
        // A draw of 6 or less starts another dart with new random values. Unlike LeaderCircle,
        // this does not wait for the motion to end.
        if (gRandom.RangeUInt(1, 10) <= 6)
            SetAction(kModeNormal, kActLeaderDart, 0, 0);
        else
            NextMove();
        return;
    }
    AlignToPlayerUp();
    UpdateBob();
    DriftStep();
}

// A follower every 50 frames (the counter starts at -40: the first on
// frame 91); at a motion end with the ring full, the next move.
void em0010::LeaderSummon()
{
    constexpr float kSummonInterval = 50.0f;
    if (step == 0) {
        formationPattern = 3;
        CommandFollowers(kActFollowerChain);
        workTimer = -40.0f;
        actionTimer = 0.0f;
        PlayMotion(0x005, 6.0f, kLeaderSeq);
        step = 1;
    }
    FacePlayer(0.07f, kPi);
    // The follower count is not looked at here; it matters only for leaving the action below.
    if (workTimer > kSummonInterval) {
        SummonFollower();
        workTimer = 0.0f;
    }
    workTimer += timeScale;
    motion.SetSpeed(1.5f * timeScale);
    // Update has to stand first in the test: with the count first, && would skip it and the motion
    // would stand still until the ring was full.
    if (motion.Update() != 0 && followerCount >= FollowerCap(Difficulty())) {
        NextMove();
        return;
    }
    UpdateBob();
    DriftStep();
}

void em0010::FollowerAwait()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    // Set to 1 on entry and cleared again in step 1, so the follower is out of the formation only
    // while it waits out its random delay. The motion is not updated during that wait, so
    // followers made together open at different times.
    inFormation = 1;
    ResetWeaponTrail();
    if (step == 0) {
        actionTimer = 0.0f;
        workFactor = gRandom.RangeFloat(0.95f, 1.3f);
        workTimer = gRandom.RangeFloat(0.0f, 40.0f);
        PlayMotionSeq(0x002, 0.0f);
        step = 1;
    } else if (step == 1) {
        inFormation = 0;
        if (actionTimer > workTimer)
            step = 2;
    } else {
        motion.SetSpeed(workFactor * timeScale);
        FacePlayer(0.1f, kPi);
        if (motion.Update() != 0)
            SetAction(kModeNormal, kActFollowerHover, 0, 0);
    }
    // Almost stops the body at once: a speed of 0.5 falls to 0.03 and then to 0.0018.
    moveDelta = moveDelta * 0.06f;
    DriftStep();
}

void em0010::FollowerAppear()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    inFormation = 0;
    ResetWeaponTrail();
    if (step == 0) {
        moveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        // The effect and both sounds are asked for under the leader's id, not the follower's own,
        // so they depend on the leader's data being loaded.
        EspManager::CallEffectOnObject(kLeaderId, 18, nullptr, this, static_cast<int>(0x80000000u), this, 0);
        actionTimer = 0.0f;
        PlayMotion(0x002, 0.0f);
        PlaySe(40, static_cast<int>(kLeaderId), 1, 0);
        PlaySe(49, static_cast<int>(kLeaderId), 1, 0);
        step = 1;
    } else {
        motion.SetSpeed(timeScale);
        const bool ended = motion.Update() != 0;
        // Repeated each frame after step 0 until the timer reaches 77; from then on this action no
        // longer holds the drone inactive. The hover takes over at the motion's end or past 90.
        if (actionTimer < 77.0f)
            Deactivate();
        FacePlayer(0.1f, kPi);
        if (ended || actionTimer > 90.0f)
            SetAction(kModeNormal, kActFollowerHover, 0, 0);
    }
    DriftStep();
}

void em0010::FollowerHover()
{
    inFormation = leaderLost != 0 ? 0 : 1;
    fxState = 0;
    // With the second factor below, about 0.108 of the speed is left per frame at timeScale 1, so
    // the 0.5 cap matters just for a speed above roughly 4.6 on entry.
    moveDelta = moveDelta * 0.12f;
    bool ended = false;
    if (step == 0) {
        workFactor = gRandom.RangeFloat(0.9f, 1.4f);
        PlayMotion(0x000, 6.0f);
        step = 1;
    } else {
        moveDelta = moveDelta * (1.0f - 0.1f * timeScale);
        float n = 0.0f;
        const D3DXVECTOR4 u = Unit(moveDelta, &n);
        if (n > 0.5f)
            moveDelta = u * 0.5f;
        motion.SetSpeed(workFactor * timeScale);
        ended = motion.Update() != 0;
    }
    FacePlayer(0.08f, kPi);
    KeepHeightBand(2.0f, -3.0f, 0.001f);
    ProbeGround(-0.6f, 0.003f);
    UpdateBob();
    // Restarts itself to draw a new motion speed. There is no return, so the alignment and the
    // drift step still run in this frame.
    if (ended)
        SetAction(kModeNormal, kActFollowerHover, 0, 0);
    AlignToPlayerUp();
    DriftStep();
}

// Ordered by the leader through CommandFollowers. It restarts itself at each motion end and has no
// way out of its own, so it goes on until another action is set from outside.
void em0010::FollowerChain()
{
    inFormation = leaderLost != 0 ? 0 : 1;
    fxState = 0;
    moveDelta = moveDelta * 0.4f;
    bool ended = false;
    if (step == 0) {
        workFactor = gRandom.RangeFloat(2.0f, 3.0f);
        PlayMotion(0x01a, 6.0f);
        step = 1;
    } else {
        moveDelta = moveDelta * (1.0f - 0.1f * timeScale);
        float n = 0.0f;
        const D3DXVECTOR4 u = Unit(moveDelta, &n);
        if (n > 0.6f)
            moveDelta = u * 0.7f;
        motion.SetSpeed(workFactor * timeScale);
        ended = motion.Update() != 0;
    }
    // The follower turns toward chainTarget, not the player; the player is tested just for being
    // there.
    if (gPlayer != nullptr) {
        SetTargetAngleToPos(chainTarget);
        TurnToTargetAngle(0.1f, kPi);
    }
    KeepHeightBand(2.0f, -3.0f, 0.001f);
    ProbeGround(-0.6f, 0.003f);
    UpdateBob();
    if (ended)
        SetAction(kModeNormal, kActFollowerChain, 0, 0);
    AlignToPlayerUp();
    DriftStep();
}
