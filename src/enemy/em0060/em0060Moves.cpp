// The em0060's actions between fights: in the air the pause (4), the
// setting off (5), the circling (7), the lunge and dash (8, 9) and the turn
// around (12); on a surface the wait (10), the rest (11), the down wait and
// rising (13, 14) and the recovery (15); and the drift, hover and aim
// services its actions share.

#include "enemy/em0060.h"
#include "enemy/common/TurnAboutBone0.h"
#include "enemy/em0060/em0060Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/GroundHelpers.h"
#include "obj/Player.h"

#include <algorithm>
#include <cmath>

namespace em0060Hover {

// The speeds are in units a frame. The facing limit is 135 degrees, and the two veers are 120 and
// 20 degrees.
constexpr float kHoverStep = 0.01f, kHoverMax = 0.1f, kHoverDamp = 0.05f;
constexpr float kFacingAway = 2.3561945f;
constexpr float kNearVeer = 2.0943952f, kFarVeer = 0.34906584f;
constexpr float kStrafeFrames = 300.0f;
constexpr float kHalfPi = 1.5707964f;

} // namespace em0060Hover

namespace hv = em0060Hover;

void em0060::Damp(float k)
{
    // Scales the drift by what is left after the loss: k of 0.01 keeps 99 percent a frame.
    // timeScale times k has to stay below 1, or the drift would turn round.
    const float f = 1.0f - timeScale * k;
    driftVelocity.x *= f;
    driftVelocity.y *= f;
    driftVelocity.z *= f;
    driftVelocity.w *= f;
}

// v is given in the body's axes and turned into world space by the root. The callers here pass a w
// of 0, which keeps the root's position out of the result.
void em0060::Push(const D3DXVECTOR4& v)
{
    const D3DXVECTOR4 d = em0060Shared::Through(v, Root().world);
    driftVelocity.x += d.x;
    driftVelocity.y += d.y;
    driftVelocity.z += d.z;
}

void em0060::CapDrift()
{
    const float sq = driftVelocity.x * driftVelocity.x + driftVelocity.y * driftVelocity.y +
                     driftVelocity.z * driftVelocity.z;
    // Leaving early at 0.1 or slower also keeps the division below away from zero. A faster drift
    // keeps its direction: (0.12, 0, 0.16) is 0.2 long, so k is 0.5 and it becomes (0.06, 0,
    // 0.08).
    if (sq <= 0.01f)
        return;
    const float k = 0.1f / std::sqrt(sq);
    driftVelocity.x *= k;
    driftVelocity.y *= k;
    driftVelocity.z *= k;
    driftVelocity.w *= 0.1f;
}

void em0060::Drift()
{
    // The added w is 0, so the position keeps its own.
    Position() = Position() + D3DXVECTOR4(driftVelocity.x, driftVelocity.y, driftVelocity.z, 0.0f) * timeScale;
}

// Up along the body's axis when the short probe below meets something,
// else toward the player's height plus offset (a unit either way is near
// enough); at most 0.1 a frame, damped.
void em0060::HoverToPlayerHeight(float offset)
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& root = Root().world;
    const float step = hv::kHoverStep * timeScale;
    // The probe runs from 1 above the root to 1.5 below it along the body's axis. A hit outranks
    // the height goal, so the body rises off a near surface even when the player is lower.
    if (ColQueryThreadTestSegment(em0060Shared::PointOf(root, 0.0f, 1.0f, 0.0f),
                                  em0060Shared::PointOf(root, 0.0f, -1.5f, 0.0f), 0, 0, &colOwner) != 0) {
        hoverSpeed += step;
    } else {
        // Both positions go through the inverse rotation, so the heights are measured along the
        // body's own up axis and not the world's. With an offset of 2.5, a player at 4 and the
        // body at 5, d is 1.5 and it rises.
        const D3DXMATRIX& inv = InverseRotationMatrix();
        const float playerY = em0060Shared::PointOf(inv, gPlayer->Position().x, gPlayer->Position().y,
                                                    gPlayer->Position().z).y;
        const float ownY = em0060Shared::PointOf(inv, Position().x, Position().y, Position().z).y;
        const float d = playerY + offset - ownY;
        if (d > 1.0f)
            hoverSpeed += step;
        else if (d < -1.0f)
            hoverSpeed -= step;
    }
    // The clamp comes before the damping, so a steady push at a time scale of 1 settles at 0.095.
    // Inside the one-unit band nothing is added and the damping alone slows it down.
    hoverSpeed = std::clamp(hoverSpeed, -hv::kHoverMax, hv::kHoverMax) * (1.0f - hv::kHoverDamp * timeScale);
    const D3DXVECTOR4 up = em0060Shared::Through(D3DXVECTOR4(0.0f, hoverSpeed, 0.0f, 0.0f), root);
    Position() = Position() + up * timeScale;
}

int em0060::FacingAway()
{
    if (gPlayer == nullptr)
        return 0;
    // The difference is wrapped before its size is taken; headings of 170 and -170 degrees are
    // then 20 apart and not 340.
    return std::fabs(WrapAngle(GetAngleToPos(gPlayer->Position()) - Angles().y)) > hv::kFacingAway ? 1 : 0;
}

int em0060::BeyondSpacing(float k) const
{
    // The margin belongs to the distance, so the root is taken before it is added. A spacingSq of
    // 100 with k of 2 gives 12, and the player is beyond it once playerDistSq passes 144.
    const float r = std::sqrt(spacingSq) + k;
    return r * r < playerDistSq ? 1 : 0;
}

// 4 and 5: the same body, pausing (003, then 6) or setting off (002, then 7).
void em0060::ActHoverPause()
{
    gravityOn = 0;
    const bool pause = action == kActHoverPause;
    if (step == 0) {
        PlayMotion(pause ? 3 : 2, 20.0f, 0, true);
        step = 1;
    }
    if (motion.Update() != 0) {
        SetAction(kModeNormal, pause ? kActIdle : kActStrafe, 0, 0);
    } else {
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    Damp(0.01f);
    Drift();
    HoverToPlayerHeight(2.5f);
    TurnToPlayer(0.02f, 0.034906585f);
}

void em0060::ActTurnAround()
{
    gravityOn = 0;
    if (step == 0) {
        PlayMotion(0x023, 10.0f, 0, true);
        step = 1;
    }
    if (motion.Update() != 0) {
        // Replaces the old drift with 0.2 along the new facing, so the circling does not start by
        // sliding the old way. CapDrift trims it to 0.1 in the first call of ActStrafe.
        driftVelocity = em0060Shared::Through(D3DXVECTOR4(0.0f, 0.0f, 0.2f, 0.0f), Root().world);
        driftVelocity.w = 1.0f;
        SetAction(kModeNormal, kActStrafe, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0060::AlignUpToTarget()
{
    // Home comes before the player: while it returns, it lines up with the stored home matrix.
    // Each call asks for a tenth of the turn, with 30 degrees as the limit, so the axis swings
    // over gradually.
    const D3DXMATRIX* target = returningHome != 0 ? &setWords.homeMatrix
                               : gPlayer != nullptr ? &gPlayer->RotationMatrix()
                                                    : nullptr;
    if (target != nullptr)
        TurnUpAboutBone0(*this, D3DXVECTOR3(target->_21, target->_22, target->_23), 0.1f, 0.5235988f);
}

// Looks 2.5 units forward at height 1 in the body's own axes; nonzero means something is in the
// way.
int em0060::WallAhead()
{
    const D3DXMATRIX& root = Root().world;
    return ColQueryThreadTestSegment(em0060Shared::PointOf(root, 0.0f, 1.0f, 0.0f),
                                     em0060Shared::PointOf(root, 0.0f, 1.0f, 2.5f), 0, 0, &colOwner);
}

// workCount picks the side, 0 for 4 units along negative x and anything else for positive x, so it
// has to hold a side before this is called.
int em0060::SideBlocked()
{
    const D3DXMATRIX& root = Root().world;
    return ColQueryThreadTestSegment(em0060Shared::PointOf(root, 0.0f, 1.0f, 0.0f),
                                     em0060Shared::PointOf(root, workCount == 0 ? -4.0f : 4.0f, 1.0f, 0.0f), 0, 0,
                                     &colOwner);
}

void em0060::ChanceGroundWait()
{
    SetAction(kModeNormal, gRandom.RangeInt(0, 3) == 0 ? kActGroundWait : kActIdle, 0, 0);
}

void em0060::AddAimLayers(int up, int down)
{
    // Both layers start at weight 0 and show nothing until SetAimWeights reads a blend other than
    // 0.
    aimBlend = 0.0f;
    aimLayerUp = motion.AddLayer(em0060Shared::kMotions.FindMotion(up), 0.0f, 0);
    aimLayerDown = motion.AddLayer(em0060Shared::kMotions.FindMotion(down), 0.0f, 0);
}

// The sign of aimBlend chooses the layer and its size is the weight, so the two do not show
// together: -0.4 gives the up layer 0.4 and the down layer 0.
void em0060::SetAimWeights()
{
    if (aimLayerUp != nullptr)
        aimLayerUp->weight = aimBlend > 0.0f ? 0.0f : -aimBlend;
    if (aimLayerDown != nullptr)
        aimLayerDown->weight = aimBlend > 0.0f ? aimBlend : 0.0f;
}

// ---- the Check routines: the first test that starts an action ends it

void em0060::CheckStrafe()
{
    if (CheckLandingSurface(0) != 0)
        return;
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, kActStunned, 0, 0);
        return;
    }
    if (CheckScriptHide() != 0)
        return;
    if (returningHome != 0) {
        SetAction(kModeNormal, kActHoverPause, 0, 0);
        return;
    }
    // CheckRelocate stands first, so it is tried even without a player. Below this line gPlayer is
    // known to be set.
    if (CheckRelocate() != 0 || gPlayer == nullptr)
        return;
    if (gPlayer->hp <= 0) {
        SetAction(kModeNormal, kActHoverPause, 0, 0);
        return;
    }
    if (PlayerEngaged() != 0) {
        SetAction(kModeNormal, kActIdle, 0, 0);
        return;
    }
    if (Decide() != 0)
        return;
    // With a wall ahead it turns round if the player is behind it, and otherwise stops circling.
    if (WallAhead() != 0)
        SetAction(kModeNormal, FacingAway() != 0 ? kActTurnAround : kActIdle, 0, 0);
}

void em0060::CheckDash()
{
    if (gPlayer != nullptr && WallAhead() != 0)
        SetAction(kModeNormal, FacingAway() != 0 ? kActTurnAround : kActIdle, 0, 0);
}

void em0060::CheckGroundWait()
{
    // The lambda returns nothing, so "return start(...)" starts an action and leaves the routine
    // in one statement.
    const auto start = [this](int n) { SetAction(kModeNormal, n, 0, 0); };
    if (FallingFast() != 0)
        return start(kActVanish);
    if (CheckLandingSurface(0) != 0)
        return;
    if (stunTimer > 0.0f)
        return start(kActStunned);
    if (CheckScriptHide() != 0)
        return;
    if (OffGround() != 0)
        return start(kActDropIn);
    if (returningHome != 0)
        return start(kActIdle);
    if (CheckRelocate() != 0)
        return;
    if (gPlayer != nullptr) {
        if (gPlayer->hp <= 0 || PlayerEngaged() != 0)
            return start(kActIdle);
        if (Decide() != 0)
            return;
        if (BeyondSpacing(2.0f) != 0)
            return start(kActStrafe);
    }
    // ActGroundWait picks its side in step 0, so before step 1 workCount could still hold another
    // action's value and the wrong side would be probed.
    if (step >= 1 && SideBlocked() != 0)
        start(kActIdle);
}

void em0060::CheckGroundRest()
{
    const auto start = [this](int n) { SetAction(kModeNormal, n, 0, 0); };
    if (FallingFast() != 0)
        return start(kActVanish);
    if (CheckLandingSurface(0) != 0)
        return;
    // Being off the ground comes before the stun here, the reverse of CheckGroundWait.
    if (OffGround() != 0)
        return start(kActDropIn);
    if (stunTimer > 0.0f)
        return start(kActStunned);
    if (gPlayer == nullptr || gPlayer->hp <= 0 || PlayerEngaged() != 0)
        return;
    // Decisions wait until the hold that ActGroundRest may have set has run out. The distance test
    // below does not wait for it.
    if (workTimer <= 0.0f && step > 0 && Decide() != 0)
        return;
    if (BeyondSpacing(1.0f) != 0)
        ChanceGroundWait();
}

void em0060::CheckRiseFromDown()
{
    CheckLandingSurface(0);
}

void em0060::CheckRecover()
{
    if (motion.seq.TestFlagA(4) != 0)
        Decide();
}

// ---- the circling flight (7)

void em0060::ActStrafe()
{
    gravityOn = 0;
    loopCueBOn = 1;
    if (step == 0) {
        PlayMotion(0x020, 20.0f, 0, true);
        AddAimLayers(0x027, 0x028);
        workTimer = hv::kStrafeFrames;
        workCount = 0;
        step = 1;
    }
    // The weights use the blend worked out at the end of the previous call, because the turn it
    // depends on comes later.
    SetAimWeights();
    motion.Update();
    workTimer -= timeScale;
    // After 300 frames it still circles on until it is in the camera's cone; the timer just goes
    // further below 0.
    if (workTimer <= 0.0f && IsInCameraCone() != 0) {
        SetAction(kModeNormal, kActHoverPause, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // From rest, 0.005 a frame reaches the cap of 0.1 after 20 frames.
    Push(D3DXVECTOR4(0.0f, 0.0f, 0.005f * timeScale, 0.0f));
    CapDrift();
    Drift();
    HoverToPlayerHeight(2.5f);
    if (gPlayer != nullptr) {
        const float yawBefore = Angles().y;
        SetTargetAngleToPos(gPlayer->Position());
        // Within 15 units it aims beside the player. workCount 0 is the wide veer, kept up to 10
        // units; past that it becomes 1, the slight veer, which lasts until the player is within
        // 4. The gap between the two limits stops it from flickering between them.
        if ((closerCount > 1 || counterRecover <= 0.0f) && playerDistSq < 225.0f) {
            float offset = hv::kFarVeer;
            if (workCount == 0) {
                if (playerDistSq < 100.0f)
                    offset = hv::kNearVeer;
                else
                    workCount = 1;
            } else if (playerDistSq < 16.0f) {
                workCount = 0;
                offset = hv::kNearVeer;
            }
            // The offset pulls the target back across the present heading. With the player 50
            // degrees to the positive side, the slight veer leaves 30 to turn, and the wide one
            // gives -70, which turns it away.
            targetAngle += WrapAngle(targetAngle - Angles().y) > 0.0f ? -offset : offset;
        }
        targetAngle = WrapAngle(targetAngle);
        TurnToTargetAngle(0.02f, 0.017453292f);
        // With time stopped there is no turn to read a direction from, so the blend is left alone.
        if (timeScale > 0.0f) {
            const float turn = WrapAngle(Angles().y - yawBefore);
            // The factor is 3 over pi, so e reaches 1 at 60 degrees still to turn. Above that the
            // blend moves 3 percent a frame towards full weight on the side of the turn; at 30
            // degrees it heads for 0.5, and below 6 it fades out.
            const float e = std::fabs(WrapAngle(targetAngle - Angles().y)) * 0.95492965f;
            const float k = timeScale * 0.03f;
            const float sgn = turn > 0.0f ? 1.0f : -1.0f;
            if (e > 1.0f)
                aimBlend = (1.0f - k) * aimBlend + sgn * k;
            else if (e > 0.1f)
                aimBlend = (1.0f - k) * aimBlend + sgn * k * e;
            else
                aimBlend *= 0.95f;
        }
    }
    AlignUpToTarget();
}

// ---- the charge: the lunge (8) and the dash (9)

void em0060::ActLunge()
{
    gravityOn = 0;
    attackGlow = 1;
    if (step == 0) {
        PlayMotion(0x021, 20.0f, 0, true);
        EspManager::CallEffect(&motionEffects.effectC, kOwner, 32, &timeScaleHandle, this, nullptr, nullptr,
                               static_cast<int>(0x80000000u), nullptr, 0);
        // workTimer2 is a distance here, not a time: the height still to be gained along the
        // body's up axis. Line by line below, 2 percent of the rest is moved and taken off it each
        // frame; 2.3 gives a first step of 0.046.
        workTimer2 = gPlayer != nullptr ? playerHeight + 0.3f : 0.3f;
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActLaunch, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(6) != 0)
        Push(D3DXVECTOR4(0.0f, 0.0f, 0.4f, 0.0f));
    Damp(0.01f);
    Drift();
    const float d = timeScale * 0.02f * workTimer2;
    workTimer2 -= d;
    Position() = Position() + em0060Shared::Through(D3DXVECTOR4(0.0f, d, 0.0f, 0.0f), Root().world);
    if (gPlayer != nullptr) {
        // With x before z in atan2, a heading of 0 points along positive z.
        targetAngle = std::atan2(gPlayer->Position().x - Position().x, gPlayer->Position().z - Position().z);
        TurnToTargetAngle(0.05f, 0.06981317f);
        AlignUpToTarget();
    }
}

void em0060::ActDash()
{
    gravityOn = 0;
    attackGlow = 1;
    if (step == 0) {
        PlayMotion(0x022, 3.0f, cMotion::kPlayKeepEffectC, true);
        workCount = 1;
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActHoverPause, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
    HoverToPlayerHeight(0.3f);
    if (motion.seq.TestFlagA(6) != 0)
        Push(D3DXVECTOR4(0.0f, 0.0f, 0.4f, 0.0f));
    Damp(0.01f);
    Drift();
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->Position());
    // Once the player is within 5 units, workCount goes to 0 and stays there for the rest of the
    // dash. The heading is then fixed, so it flies on past the player and does not curl round.
    if (playerDistSq < 25.0f)
        workCount = 0;
    if (workCount != 0) {
        targetAngle = WrapAngle(targetAngle);
        TurnToTargetAngle(0.02f, 0.017453292f);
    }
}

// ---- on a surface: the wait (10) and the rest (11)

void em0060::ActGroundWait()
{
    if (step == 0) {
        workCount = gRandom.RangeInt(0, 1);
        // SideBlocked reads the workCount drawn just above. If that side is blocked the other one
        // is taken without a test; CheckGroundWait probes it from step 1 on and ends the wait if
        // it is blocked too.
        if (SideBlocked() != 0)
            workCount = 1 - workCount;
        PlayMotion(0x000, 20.0f, 0, true);
        // Between 120 and 240 frames.
        workTimer = 120.0f + 120.0f * gRandom.RangeFloat(0.0f, 1.0f);
        step = 1;
    }
    motion.Update();
    workTimer -= timeScale;
    if (workTimer <= 0.0f)
        SetAction(kModeNormal, kActIdle, 0, 0);
    TurnToPlayer(0.05f, timeScale * hv::kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0060::ActGroundRest()
{
    if (step == 0) {
        PlayMotion(0x000, 20.0f, 0, true);
        // The hold of 180 frames needs both a nonzero parameter and a difficulty of 2 or less.
        // With 0, CheckGroundRest may decide as soon as step 0 is done.
        workTimer = parameter != 0 && Difficulty() <= 2 ? 180.0f : 0.0f;
        step = 1;
    }
    if (motion.Update() != 0)
        ChanceGroundWait();
    if (workTimer > 0.0f)
        workTimer -= timeScale;
    TurnToPlayer(0.05f, timeScale * hv::kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- down (13), rising (14), recovering (15)

void em0060::ActDownWait()
{
    downFlag = 1;
    if (step == 0) {
        PlayMotion(0x000, 3.0f, 0, poseFlag != 0);
        workTimer = parameter != 0 ? 300.0f : 18.0f;
        step = 1;
    }
    motion.Update();
    workTimer -= timeScale;
    // The parameter is turned over on the way: the short wait of 18 frames rises with 1, the long
    // one of 300 with 0.
    if (workTimer <= 0.0f)
        SetAction(kModeNormal, kActRiseFromDown, 0, parameter == 0 ? 1 : 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0060::ActRiseFromDown()
{
    if (step == 0) {
        PlayMotion(0x000, 20.0f, 0, true);
        step = 1;
    }
    if (motion.Update() != 0) {
        // A stun that has not run out by the end of the rise takes over before the choice between
        // waiting and idling.
        if (stunTimer > 0.0f)
            SetAction(kModeNormal, kActStunned, 0, 0);
        else
            ChanceGroundWait();
        return;
    }
    // While flag 10 is set the body still counts as down, and the flinch lock is put back to 2 on
    // each call, so it does not run out during that part of the rise.
    if (motion.seq.TestFlagA(10) != 0) {
        downFlag = 1;
        flinchLock = 2.0f;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0060::ActRecover()
{
    if (step == 0) {
        PlayMotion(0x000, 20.0f, 0, true);
        step = 1;
    }
    // Reached only if CheckRecover has not found something to do earlier, which it may from the
    // moment flag 4 is set.
    if (motion.Update() != 0) {
        ChanceGroundWait();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
