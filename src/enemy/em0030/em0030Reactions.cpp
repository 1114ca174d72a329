// The em0030's reactions: the hit (14), caught (15), carried (16), stunned
// (17), held and thrown (18), the status hit (19), the special reaction
// (20) and the launch (21).

#include "enemy/em0030.h"
#include "enemy/em0030/em0030Shared.h"

#include "esp/EspCallEffect.h"
#include "obj/EspHandle.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/cPlayerView.h"
#include "obj/SlowMotionManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFlightSpeed = 0.75f;
constexpr float kFlightFrames = 180.0f;
// The square of 0.05, so the flight can compare squared distances without a root.
constexpr float kMovedSq = 0.0025f;
constexpr int kMovingFramesLimit = 5;

float Length(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The link words of the player's hold: active, its phase, its speed and
// the hand's point; a stand-in player holds nothing.
struct cLink {
    int active = 0;
    int phase = 0;
    float speed = 1.0f;
    D3DXVECTOR4 holdPoint{0.0f, 0.0f, 0.0f, 1.0f};
};

// Without a player view or a paired hold the defaults stand: not active, which makes ActCarried
// throw at once, and speed 1, which leaves the motion at the plain time scale.
cLink PlayerLink()
{
    cLink l;
    cPlayerView* p = MainPlayerView();
    if (const cPlayerPairedHold* h = p != nullptr ? p->PairedHold() : nullptr) {
        l.active = h->linkedFrame;
        l.phase = h->linkState;
        l.speed = h->motionSpeedFactor;
        l.holdPoint = h->handPoint;
    }
    return l;
}

void Rumble(float strength, int frames)
{
    SetPadVibration(0, strength, strength, frames, 0);
}

} // namespace

using namespace em0030Shared;

// ---- 14: the hit reaction; back to the stun when stunned

void em0030::ActHit()
{
    inReaction = 1;
    if (step == 0) {
        PlayMotion(0x009, 3.0f, cMotion::kPlayKillEffectA);
        PlaySe((damagedBits & kDamagedBit) != 0 ? 22 : 20, static_cast<int>(kOwner), 1, 0);
        step = 1;
    }
    // The hit does not cancel a stun: time left on the stun timer leads back to ActStunned.
    if (motion.Update() != 0)
        SetAction(kModeNormal, stunTimer > 0.0f ? kActStunned : kActIdle, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 15: caught; a close catch (parameter 0) pulls it before the player

void em0030::ActCaught()
{
    inReaction = 1;
    useChannel1 = 1;
    fixedMask = 1;
    // Collected here and acted on after the switch, so the last frame's root motion is applied
    // before the action changes.
    bool ended = false;
    switch (step) {
    case 0: {
        if (gPlayer != nullptr) {
            AlignUpToPlayer();
            TurnToPlayer(1.0f, kPi);
        }
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        PlayMotion(0x009, 3.0f, cMotion::kPlayKillEffectA);
        workTimer = 12.0f;
        workVec = Position();
        if (gPlayer != nullptr) {
            const bool grounded = PlayerGrounded() == 1;
            // The goal in the player's own space: 1.2 ahead and 0.5 up on the ground, 1 straight
            // ahead in the air.
            D3DXVECTOR3 offset = grounded ? D3DXVECTOR3(0.0f, 0.5f, 1.2f) : D3DXVECTOR3(0.0f, 0.0f, 1.0f);
            if (grounded) {
                D3DXMATRIX inverse;
                D3DXMatrixInverse(&inverse, nullptr, &gPlayer->Root().world);
                // The object's position in the player's space, so height and angle below are
                // measured along the player's up axis, whatever way that points.
                const D3DXVECTOR4 mine = PointOf(inverse, Position().x, Position().y, Position().z);
                const float horizontal = std::sqrt(mine.x * mine.x + mine.z * mine.z);
                // More than 2 above the player and steeper than 60 degrees (1.0472). At height 3
                // and 1 away the angle is about 72 degrees, so the goal drops to 3 below and the
                // pull starts after 10 frames; at 2 away it is about 56 and the normal goal stays.
                if (mine.y > 2.0f && -std::atan2(mine.y, horizontal) < -1.0472f) {
                    offset = D3DXVECTOR3(0.0f, -3.0f, 1.2f);
                    workTimer = 10.0f;
                }
            }
            const D3DXVECTOR4 target = PointOf(gPlayer->Root().world, offset.x, offset.y, offset.z);
            workVec = target - Position();
            workVec.w = 0.0f;
        } else {
            workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        }
        // The slowdown per frame is 1/36 of the distance and the first speed eight times that,
        // since 8+7+...+1 is 36. For 3.6 units the slowdown is 0.1 and the speeds run 0.8, 0.7
        // down to 0.1, which add up to the 3.6.
        workTimer2 = Length(workVec) * 0.0277778f;
        const float length = Length(workVec);
        if (length > 0.0f)
            workVec = workVec * (workTimer2 * 8.0f / length);
        step = 1;
        gravityOn = 0;
        break;
    }
    case 1:
        // If the motion ends before the wait does, the reaction is over and no pull takes place.
        if (motion.Update() != 0) {
            ended = true;
            break;
        }
        // A catch from afar (parameter 1) never counts the wait down and so stays in this step
        // until its motion ends.
        if (parameter == 0) {
            workTimer -= timeScale;
            if (workTimer <= 0.0f)
                step = 2;
        }
        break;
    case 2:
        PlayMotion(0x00c, 3.0f);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 3;
        [[fallthrough]];
    case 3:
        if (gPlayer != nullptr) {
            // Body push and gravity are kept off during the pull, because the speeds were worked
            // out to cover the exact distance and any other push would shift where it ends.
            flags.fetch_and(~kFlagBodyPush);
            gravityOn = 0;
            const float before = Length(workVec);
            D3DXVECTOR4& p = Position();
            p.x += workVec.x * timeScale;
            p.y += workVec.y * timeScale;
            p.z += workVec.z * timeScale;
            // The speed would pass below zero: both words are cleared, so it rests there instead
            // of sliding back. Otherwise the vector is shortened by the slowdown and keeps its
            // direction.
            if (before - workTimer2 * timeScale < 0.0f) {
                workTimer2 = 0.0f;
                workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
            } else if (before > 0.0f) {
                workVec = workVec - workVec * (workTimer2 * timeScale / before);
            }
        }
        if (motion.Update() != 0)
            ended = true;
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        SetAction(kModeNormal, stunTimer > 0.0f ? kActStunned : kActIdle, 0, 0);
}

// ---- 16: carried in the player's grip, then thrown (18 at step 6)

void em0030::ActCarried()
{
    inReaction = 1;
    useChannel1 = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    fixedMask = 1;
    if (step == 0) {
        PlayMotion(0x00c, 3.0f);
        workTimer = 10.0f;
        workVec = gPlayer != nullptr ? PointOf(gPlayer->Root().world, 0.0f, 0.0f, 1.5f) : Position();
        step = 1;
        // Clears a hit left from earlier, so the flight does not answer it with a rumble.
        burstVolume().hit.store(0, std::memory_order_relaxed);
        workTimer2 = 0.1f;
    }
    // Raises a shorter timer to 2 but leaves a longer one alone.
    noDamageTimer = std::max(noDamageTimer, 2.0f);
    // Without a player nothing holds it: its link is over, it is thrown on.
    if (gPlayer == nullptr) {
        cAtHit& burst = burstVolume();
        // The exchange reads and clears the hit in one step, so a hit is felt once.
        if (burst.hit.exchange(0, std::memory_order_relaxed) != 0)
            Rumble(1.0f, 5);
        SetBurstVolume();
        motion.Update();
        poseFlag = 1;
        // Step 6 of ActHeld begins the throw itself and skips the hold.
        SetAction(kModeNormal, kActHeld, 6, 0);
        return;
    }
    // The inverse is rebuilt right after the matrix is replaced so that the two agree before the
    // turn toward the player.
    SetRotationMatrix(gPlayer->RotationMatrix());
    RebuildInverseRotation();
    TurnToPlayer(1.0f, kPi);
    const cModelNode* root = GetBone(0);
    const D3DXVECTOR4 b = root != nullptr ? D3DXVECTOR4(root->world._41, root->world._42, root->world._43, 1.0f)
                                          : Position();
    const cLink link = PlayerLink();
    // A blend from the root bone to the hand: the hand's share starts at 0.1 and gains 0.05 a
    // frame, so at time scale 1 it is full after 18 frames and the body sits on the hand.
    D3DXVECTOR4 t = link.holdPoint * workTimer2 + b * (1.0f - workTimer2);
    workTimer2 = std::min(1.0f, workTimer2 + 0.05f * timeScale);
    D3DXVECTOR4 hit;
    // A ray from 1.5 above the player to the wanted point; a surface between them takes the
    // point's place, so the body stops there and is not carried through.
    if (ColQueryThreadSegmentPos(&hit, PointOf(gPlayer->Root().world, 0.0f, 1.5f, 0.0f), t, kFixedMask, 0,
                                 nullptr) != 0)
        t = hit;
    D3DXVECTOR4& p = Position();
    // Moves the object by what the root bone lacks to the target, so it is the bone that lands
    // there, whatever its offset from the object's origin.
    p.x += t.x - b.x;
    p.y += t.y - b.y;
    p.z += t.z - b.z;
    gravityOn = 0;
    motion.Update();
    if (link.active == 0 || link.phase == 1) {
        poseFlag = 1;
        // Takes the player's yaw because the flight runs along the object's own z axis.
        Angles().y = gPlayer->Angles().y;
        SetAction(kModeNormal, kActHeld, 6, 0);
    }
}

// ---- 17: stunned until the stun timer runs out (the Check)

void em0030::ActStunned()
{
    inReaction = 1;
    if (step == 0) {
        PlayMotion(0x00c, 3.0f, cMotion::kPlayKillEffectA);
        workTimer = 15.0f;
        step = 1;
    }
    // The end of the motion changes nothing here, so the stun outlasts it.
    motion.Update();
}

// The throw's flight: a wall within the segment kills it at once (effect
// 40, no effect 4); otherwise it explodes once it has moved more than 0.05
// in each of six frames in a row (the seventh of the flight at full speed)
// or after 180 frames, a radius 2.5 burst each frame.
void em0030::Flight(float back, bool rumble)
{
    flying = 1;
    gravityOn = 0;
    const D3DXMATRIX& world = Root().world;
    // Tested before the move, from `back` to 2 units ahead, both 1 unit up. On a hit the function
    // returns, so neither the move nor the burst of this frame happens.
    if (ColQueryThreadTestSegment(PointOf(world, 0.0f, 1.0f, back), PointOf(world, 0.0f, 1.0f, 2.0f), 0, 0,
                                  nullptr) != 0) {
        hp = 0;
        if (rumble)
            Rumble(0.7f, 10);
        EspManager::CallEffect(nullptr, kOwner, 40, &timeScaleHandle, this, nullptr, nullptr, -1, nullptr, 0);
        SetAction(kModeNormal, kActDeath, 0, 1);
        return;
    }
    // The move of the last frame (workVec: where that frame started).
    const D3DXVECTOR4 moved = Position() - workVec;
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z > kMovedSq)
        ++workCount;
    else
        workCount = 0;
    // The next call measures its move from here. Callers must set workVec to the position before
    // the first flight frame, as both do, or a stale point would count as a move.
    workVec = Position();
    float scale = timeScale;
    // Slow motion quarters both the travel and the countdown. At time scale 1 the step is then
    // 0.1875, still above the 0.05 that counts as moving.
    if (SlowMotionManager::IsRunning() != 0)
        scale *= 0.25f;
    const D3DXVECTOR3 v(flyVelocity.x, flyVelocity.y, flyVelocity.z);
    D3DXVECTOR3 step3;
    // Transformed as a direction, so the world translation stays out and the local z speed points
    // where the object faces.
    D3DXVec3TransformNormal(&step3, &v, &world);
    D3DXVECTOR4& p = Position();
    p.x += step3.x * scale;
    p.y += step3.y * scale;
    p.z += step3.z * scale;
    motion.Update();
    cAtHit& burst = burstVolume();
    // The exchange stands first in the condition, so the hit is cleared even when no rumble is
    // wanted.
    if (burst.hit.exchange(0, std::memory_order_relaxed) != 0 && rumble)
        Rumble(1.0f, 5);
    SetBurstVolume();
    workTimer -= scale;
    if (workCount > kMovingFramesLimit || workTimer <= 0.0f) {
        hp = 0;
        SetAction(kModeNormal, kActDeath, 0, 0);
    }
}

// ---- 18: held by the player, then thrown (step 6)

void em0030::ActHeld()
{
    flags.fetch_and(~kFlagBodyPush);
    busy = 1;
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    const cLink link = PlayerLink();
    // What the hold needs afresh each frame: the link flag, no gravity, cover from damage, and the
    // motion run at the player's motion speed so the two stay in step. Steps 1, 3 and 5 call it;
    // the flight does not.
    const auto holdFrame = [&] {
        inReaction = 1;
        playerLinked = 1;
        useChannel1 = 1;
        gravityOn = 0;
        noDamageTimer = 2.0f;
        if (gPlayer != nullptr)
            motion.SetSpeed(link.speed * timeScale);
    };
    switch (step) {
    case 0:
        PlayMotion(0x011, 3.0f, cMotion::kPlayKillEffectA);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 34, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
        burstVolume().hit.store(0, std::memory_order_relaxed);
        [[fallthrough]];
    case 1: {
        holdFrame();
        if (motion.Update() != 0)
            step = 2;
        // Follow the stored transform the player writes, by 0.4 a frame.
        const D3DXVECTOR4 keptPosition = Position();
        const D3DXVECTOR4 keptAngles = Angles();
        const D3DXMATRIX keptRotation = RotationMatrix();
        // The object is put on the stored anchor so that root motion advances the anchor, which is
        // saved again; the object itself then goes 0.4 of the way from where it stood. With a
        // still anchor, a gap of 1 shrinks to 0.6, then 0.36.
        SetRotationMatrix(baseMatrix);
        RebuildInverseRotation();
        Angles() = anchorAngles;
        Position() = anchorPosition;
        motion.ApplyRootMotion(1.0f, 1.0f);
        anchorAngles = Angles();
        anchorPosition = Position();
        const D3DXVECTOR4 to = Position();
        Position() = keptPosition + (to - keptPosition) * 0.4f;
        // The blend ran over all four components, so the old w is put back.
        Position().w = keptPosition.w;
        D3DXVECTOR4& a = Angles();
        a.x = ApproachAngle(keptAngles.x, anchorAngles.x, 0.4f, kPi);
        a.y = ApproachAngle(keptAngles.y, anchorAngles.y, 0.4f, kPi);
        a.z = ApproachAngle(keptAngles.z, anchorAngles.z, 0.4f, kPi);
        D3DXMATRIX r = keptRotation, turn;
        // Turns the z axis toward the anchor's, then the y axis, by 0.4 each; the second turn
        // starts from the result of the first.
        for (int axis : {2, 1}) {
            const D3DXVECTOR3 from(r.m[axis][0], r.m[axis][1], r.m[axis][2]);
            const D3DXVECTOR3 toAxis(baseMatrix.m[axis][0], baseMatrix.m[axis][1], baseMatrix.m[axis][2]);
            MatrixTurnToward(&turn, from, toAxis, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.4f, kPi);
            D3DXMATRIX next;
            D3DXMatrixMultiply(&next, &r, &turn);
            // The product also turns the translation row, so the old one is copied back and only
            // the orientation changes.
            next._41 = r._41;
            next._42 = r._42;
            next._43 = r._43;
            r = next;
        }
        SetRotationMatrix(r);
        RebuildInverseRotation();
        return;
    }
    case 2:
        PlayMotion(0x012, 0.0f);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 41, &timeScaleHandle, this, -1, nullptr, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        holdFrame();
        motion.Update();
        // The link was read at the top of the frame. Until it shows phase 2 the object stays in
        // this step, however often the motion ends.
        if (link.phase == 2)
            step = 4;
        return;
    case 4:
        PlayMotion(0x013, 0.0f, cMotion::kPlayKillEffectA);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 36, &timeScaleHandle, this, -1, nullptr, 0);
        step = 5;
        workTimer = 8.0f;
        [[fallthrough]];
    case 5:
        holdFrame();
        workTimer -= timeScale;
        // The release ends with its motion or after 8 frames, whichever comes first.
        if (motion.Update() != 0 || workTimer <= 0.0f)
            step = 6;
        return;
    case 6:
        // ActCarried enters right here, so this step sets all that Flight reads: the local
        // velocity, the last position, the count and the timer.
        PlayMotion(0x00b, 0.0f, 0);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 35, &timeScaleHandle, this, -1, nullptr, 0);
        flyVelocity = D3DXVECTOR4(0.0f, 0.0f, kFlightSpeed, 1.0f);
        workVec = Position();
        step = 7;
        workCount = 0;
        workTimer = kFlightFrames;
        [[fallthrough]];
    case 7:
        // Set again because the flight does not go through holdFrame.
        noDamageTimer = 2.0f;
        Flight(0.0f, true);
        return;
    default:
        return;
    }
}

// ---- 19: hit during the status effect; 20: the special reaction

void em0030::ActStatusHit()
{
    inReaction = 1;
    // Raised on every frame of this action and not just at its start. Nothing here leaves the
    // action; the motion's end is ignored.
    offerPrompt = 1;
    if (step == 0) {
        PlayMotion(0x01e, 0.0f, cMotion::kPlayKillEffectA);
        workTimer = 0.0f;
        step = 1;
    }
    motion.Update();
}

void em0030::ActSpecialReaction()
{
    flags.fetch_and(~kFlagTargetable);
    inReaction = 1;
    gravityOn = 0;
    noDamageTimer = 2.0f;
    // A running status timer is held at 2, so it cannot run out during the reaction; one already
    // at zero is not started again.
    if (statusTimer > 0.0f)
        statusTimer = 2.0f;
    if (step == 0) {
        PlayMotion(0x01e, 0.0f, cMotion::kPlayKillEffectA);
        workTimer = 0.0f;
        step = 1;
    }
    motion.Update();
}

// ---- 21: launched, the throw's flight without the pad

void em0030::ActLaunched()
{
    inReaction = 1;
    // The same hold on the status timer as in ActSpecialReaction, here for the length of the
    // flight.
    if (statusTimer > 0.0f)
        statusTimer = 2.0f;
    if (step == 0) {
        PlayMotion(0x00b, 0.0f);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 35, &timeScaleHandle, this, -1, nullptr, 0);
        // The same preparation as step 6 of ActHeld, so both flights have the same speed and
        // limits.
        flyVelocity = D3DXVECTOR4(0.0f, 0.0f, kFlightSpeed, 1.0f);
        workVec = Position();
        step = 1;
        workCount = 0;
        workTimer = kFlightFrames;
    }
    // The wall test starts 1 unit behind the object, against none for the throw. Hits of the burst
    // are still cleared but not felt on the pad.
    Flight(-1.0f, false);
}
