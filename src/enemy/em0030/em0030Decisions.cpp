// How an em0030 chooses its next action: the Check routines, the hiding
// queue, the shot from hiding, the warp back to a lost player, and the
// sight, velocity and surface following they rest on.

#include "enemy/em0030.h"
#include "enemy/em0030/em0030Shared.h"

#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/GroundHelpers.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

// TryClimbAhead turns away from a surface that carries this bit; the bit below is read by
// UpdateGround instead.
constexpr std::uint32_t kNoClimbSurface = 0x1000;
constexpr std::uint32_t kKeepRotation = 0x2000;
constexpr float kOneDegree = 0.017453292f;
constexpr float kSnapDepth = 0.3f;
constexpr float kStunPush = 999.9f;

D3DXVECTOR3 UpOf(const D3DXMATRIX& m)
{
    // This is the point (0, 1, 0) put through m, so the translation row is included. With a zero
    // translation it equals the plain up axis, and UpdateSight subtracts the row again where it
    // needs a pure direction.
    return D3DXVECTOR3(m._21 + m._41, m._22 + m._42, m._23 + m._43);
}

} // namespace

using namespace em0030Shared;

D3DXVECTOR4 em0030Shared::PointOf(const D3DXMATRIX& m, float x, float y, float z)
{
    // Treats the input as a point, so the translation of m applies and w comes back as 1.
    const D3DXVECTOR3 p(x, y, z);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
}

D3DXVECTOR4 em0030Shared::Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    // Treats the input as a direction, so the translation of m is ignored and w comes back as 0.
    // Callers that store the result in velocity set its w to 1 afterwards.
    const D3DXVECTOR3 in(v.x, v.y, v.z);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &in, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 0.0f);
}

int em0030Shared::PlayerGrounded()
{
    // The player view answers first and the raw groundFlag is only a fallback. With neither
    // present the player counts as airborne, which keeps CheckLostPlayer from warping.
    if (const cPlayerView* p = MainPlayerView())
        return p->IsGrounded();
    return gPlayer != nullptr && gPlayer->groundFlag != 0 ? 1 : 0;
}

int em0030::Difficulty()
{
    return gGameProgress.difficulty;
}

float em0030::PlayerWorldDistSq() const
{
    return gPlayer != nullptr ? Hw::DistanceSq(gPlayer->Position(), const_cast<em0030*>(this)->Position()) : 0.0f;
}

float em0030::UpAxisDot() const
{
    // Without a player the axes count as aligned. Otherwise this is the cosine between the two up
    // axes: 1 on the same floor, 0 between floor and wall, -1 between floor and ceiling.
    if (gPlayer == nullptr)
        return 1.0f;
    const D3DXVECTOR3 a = UpOf(gPlayer->RotationMatrix());
    const D3DXVECTOR3 b = UpOf(RotationMatrix());
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

void em0030::TurnToPlayer(float rate, float maxStep)
{
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->Position());
    TurnToTargetAngle(rate, maxStep);
}

void em0030::TurnOrStand()
{
    if (gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->Position());
        // The wrapped difference picks the shorter way round. At +60 degrees, about 1.05 against a
        // limit of 0.785, it turns with argument 0; at -60 degrees with argument 1; at 30 degrees
        // it just stands.
        const float d = WrapAngle(targetAngle - Angles().y);
        if (std::fabs(d) > kPi / 4.0f) {
            SetAction(kModeNormal, kActTurn, 0, d > 0.0f ? 0 : 1);
            return;
        }
    }
    SetAction(kModeNormal, kActStand, 0, 0);
}

void em0030::StartRandomAttack()
{
    const int pick = gRandom.RangeInt(0, 2);
    SetAction(kModeNormal, pick == 1 ? kActAttackB : pick == 2 ? kActLeap : kActAttackA, 0, 0);
    HwDebugPrint("[em0030] attack %d\n", static_cast<int>(action));
}

int em0030::CheckFallingFast()
{
    // The limit scales with gravity: at the 0.005 that Update sets it is 0.005 * -60 * 5 = -1.5. A
    // fall faster than that is fatal, and kFlagNoDefeat is raised before the death action starts.
    if (!(velocity.y < gravity * -60.0f * 5.0f))
        return 0;
    flags.fetch_or(kFlagNoDefeat);
    hp = 0;
    SetAction(kModeNormal, kActDeath, 0, 0);
    return 1;
}

// ---- the Check routines

void em0030::CheckStand()
{
    if (mayReappear == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    // A dead player is not followed. A null player passes this test, but CheckLostPlayer itself
    // returns at once for it.
    if (gPlayer == nullptr || gPlayer->hp > 0)
        CheckLostPlayer();
}

void em0030::CheckDisplay()
{
    CheckLostPlayer();
}

void em0030::CheckIdle()
{
    if (mayReappear == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    // The order is a priority list: vanish, fatal fall, warp, stun, then the leap. Each one that
    // fires returns, so a later test can't replace the action just chosen.
    if (CheckFallingFast() != 0 || CheckLostPlayer() != 0)
        return;
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, kActStunned, 0, 0);
        return;
    }
    if (gPlayer != nullptr && gPlayer->hp <= 0)
        return;
    // The player must be on a surface facing another way. playerDistSq leaves out the height along
    // the em0030's own up axis, so 25 means five units sideways, and from a ceiling a player far
    // below can still qualify.
    if (gPlayer != nullptr && playerInSight == 1 && PlayerGrounded() == 1 && playerDistSq < 25.0f &&
        UpAxisDot() < kUpAxesApart) {
        const D3DXMATRIX& r = RotationMatrix();
        HwDebugPrint("[em0030] leap off %.2f %.2f %.2f\n", static_cast<double>(r._21), static_cast<double>(r._22),
                     static_cast<double>(r._23));
        SetAction(kModeNormal, kActLeap, 0, 0);
    }
}

void em0030::CheckAttack()
{
    // Update clears parried right after RunAction, so a parry is seen by one Check only. If the
    // running action's Check doesn't read it, it is lost.
    if (parried == 0)
        return;
    SetAction(kModeNormal, kActHit, 0, 0);
    AddStunMeter(kStunPush);
}

// The leap's Check: in flight (step 3) it lands on the ground or grips a
// surface ahead. When the grip starts an attack instead, the attack keeps
// its own step 0 (the landing step is only set for a climb or a landing).
void em0030::CheckLeap()
{
    if (mayReappear == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    if (parried != 0) {
        AddStunMeter(kStunPush);
        SetAction(kModeNormal, kActHit, 0, 0);
        return;
    }
    if (step == 3) {
        if (groundFlag != 0) {
            step = 4;
        } else if (TryClimbAhead() != 0 && action == kActLeap && step == 3) {
            step = 4;
        }
        // Returning here also keeps CheckLostPlayer out of the flight, so a leap is not cut short
        // by a warp.
        return;
    }
    CheckLostPlayer();
}

void em0030::CheckDrop()
{
    if (mayReappear == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    if (parried != 0) {
        AddStunMeter(kStunPush);
        SetAction(kModeNormal, kActHit, 0, 0);
        return;
    }
    if (step == 1 && groundFlag != 0) {
        // A drop that touches ground borrows the leap's landing, step 4, the same step CheckLeap
        // moves to.
        SetAction(kModeNormal, kActLeap, 4, 0);
        return;
    }
    CheckLostPlayer();
}

// The hiding queue: out while fewer than wakeThreshold earlier em0030s stand
// near the player (or in the timed state); otherwise it may shoot.
void em0030::CheckHide()
{
    if (mayReappear == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    // Must come before TryShootFromHiding, which refuses while noReaction is 0. Update clears the
    // flag each frame, so it has to be raised again here; while it is up, OnHit takes damage but
    // leaves the action alone.
    noReaction = 1;
    const int n = TargetManager::CountIdBelowNearPlayer(kId, serial, 100.0f);
    // With a wakeThreshold of 2, a count of 0 or 1 lets it out and 2 keeps it hidden. The timed
    // state skips the queue but not waitForPlayer, which Update clears once the player is within
    // ten units.
    if (n < wakeThreshold || timedStateActive != 0) {
        if (waitForPlayer == 0)
            SetAction(kModeNormal, kActEmerge, 0, 0);
        else
            TryShootFromHiding();
        return;
    }
    TryShootFromHiding();
}

void em0030::CheckShoot()
{
    noReaction = 1;
}

void em0030::CheckStandStill()
{
    if (mayReappear == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    CheckFallingFast();
}

void em0030::CheckStunned()
{
    // The exact complement of the stunTimer test in CheckIdle, so the two actions can't bounce
    // back and forth on the same timer value.
    if (stunTimer <= 0.0f)
        SetAction(kModeNormal, kActIdle, 0, 0);
}

void em0030::CheckStatus()
{
    if (hp <= 0)
        SetAction(kModeNormal, kActDeath, 0, 0);
    else if (statusActive == 0)
        SetAction(kModeNormal, kActHit, 0, 0);
}

void em0030::CheckLaunched()
{
    if (hp <= 0)
        SetAction(kModeNormal, kActDeath, 0, 0);
}

// ---- the decisions' routines

int em0030::TryClimbAhead()
{
    // Returns 1 both for a climb and for an attack started instead, so a caller that goes on to
    // set the step must first check which action is running.
    if (noClimb != 0 || commandTimer > 0.0f || gPlayer == nullptr)
        return 0;
    const D3DXMATRIX& world = Root().world;
    cColInfo info;
    if (ColQueryThreadSegment(&info, PointOf(world, 0.0f, 1.0f, 0.0f), PointOf(world, 0.0f, 1.0f, 1.0f), 0, 2,
                              nullptr) == 0)
        return 0;
    if ((info.GetSurfaceFlags() & kNoClimbSurface) != 0)
        return 0;
    // When the up axes nearly agree and the camera can see it, about half the tries become an
    // attack and the position stays untouched.
    if (UpAxisDot() > kUpAxesApart && IsInCameraCone() != 0 && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) {
        StartRandomAttack();
        return 1;
    }
    const D3DXVECTOR4 at = info.GetPos();
    Position() = D3DXVECTOR4(at.x, at.y, at.z, Position().w);
    const D3DXVECTOR4& n = info.GetNormal();
    // Full rate with a limit of half a turn brings the up axis onto the surface normal in this one
    // call.
    TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), 1.0f, kPi);
    HwDebugPrint("[em0030] climb %.2f %.2f %.2f\n", static_cast<double>(n.x), static_cast<double>(n.y),
                 static_cast<double>(n.z));
    return 1;
}

int em0030::CheckLostPlayer()
{
    if (gPlayer == nullptr || PlayerGrounded() == 0 || lostTimer > 0.0f)
        return 0;
    const float d2 = PlayerWorldDistSq();
    // Blocked sight or great distance is the cause, but 20 units is the minimum in either case.
    // Blocked for 200 at 15 units: 225 is under 400, no warp. Blocked for 200 at 30 units: warp.
    // In clear sight at 120 units: 14400 is over 10000, warp.
    if (!((sightBlockedTime > 180.0f || d2 > 10000.0f) && d2 > 400.0f))
        return 0;
    WarpToPlayer();
    // Set after the warp, it sends the em0030 down along its new up axis, at 0.1 with the usual
    // gravity. lostTimer then holds off another warp for 60 units of scaled time.
    velocity = D3DXVECTOR4(0.0f, gravity * -20.0f, 0.0f, 1.0f);
    lostTimer = 60.0f;
    SetAction(kModeNormal, kActStand, 0, 0);
    return 1;
}

void em0030::WarpToPlayer()
{
    if (gPlayer == nullptr)
        return;
    // Four units along the player's own up axis, so a player on a wall gets it out from the wall
    // and not above in the world.
    const D3DXVECTOR4 above = PointOf(gPlayer->Root().world, 0.0f, 4.0f, 0.0f);
    Position() = D3DXVECTOR4(above.x, above.y, above.z, Position().w);
    SetRotationMatrix(gPlayer->RotationMatrix());
    // The inverse is stored apart from the rotation and must follow it, since the local-space
    // distances are computed through it.
    RebuildInverseRotation();
    CopyGround(gPlayer);
    // With this bit clear, UpdateGround leaves it airborne for the rest of the frame and doesn't
    // snap across the jump from previousPosition. Update raises the bit again next frame.
    flags.fetch_and(~kFlagBackground);
    bodySweep().RestartSweep();
}

int em0030::TryShootFromHiding()
{
    if (gPlayer == nullptr || gPlayer->hp <= 0)
        return 0;
    if (mayReappear == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return 1;
    }
    if (noReaction == 0 || shotCooldown > 0.0f || playerRangeSq > 144.0f)
        return 0;
    if (IsInCameraCone() == 0) {
        // Leaving the camera's view restarts the count, so the time in view must be unbroken.
        // Cooldown or range failures return earlier and leave the count as it is.
        viewTime = 0.0f;
        return 0;
    }
    viewTime += timeScale;
    // At a timeScale of 1 the fifteenth counted call still waits and the sixteenth shoots.
    if (viewTime <= 15.0f)
        return 0;
    shotCooldown = 300.0f;
    SetAction(kModeNormal, kActShoot, 0, 0);
    return 1;
}

void em0030::UpdateSight()
{
    if (gPlayer == nullptr) {
        playerInSight = 0;
        return;
    }
    const D3DXVECTOR3 pu = UpOf(gPlayer->RotationMatrix());
    const D3DXMATRIX& pr = gPlayer->RotationMatrix();
    const D3DXVECTOR3 playerUp(pu.x - pr._41, pu.y - pr._42, pu.z - pr._43);
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR4& c = gPlayer->centre;
    // Both ends are raised one unit along their owner's up axis, so the segment doesn't start or
    // end in the surface either stands on, walls and ceilings included.
    const D3DXVECTOR4 from(c.x + playerUp.x, c.y + playerUp.y, c.z + playerUp.z, 1.0f);
    const D3DXVECTOR4& p = Position();
    const D3DXVECTOR4 to(p.x + r._21, p.y + r._22, p.z + r._23, 1.0f);
    if (ColQueryThreadTestSegment(from, to, 0, 0, nullptr) != 0) {
        playerInSight = 0;
        sightBlockedTime += timeScale;
    } else {
        playerInSight = 1;
        // One clear frame wipes the whole count, so CheckLostPlayer's limit of 180 needs an
        // unbroken block.
        sightBlockedTime = 0.0f;
    }
}

void em0030::ApplyVelocity()
{
    // Any other value stops all movement, sideways as well as falling.
    if (gravityOn != 1)
        return;
    velocity.y = ApplyFallVelocity(velocity.y, gravity, timeScale);
    const D3DXVECTOR3 v(velocity.x, velocity.y, velocity.z);
    D3DXVECTOR3 step;
    // velocity is in local space. Turning it by the root's matrix makes negative y point into
    // whatever surface it clings to, not towards the world's floor.
    D3DXVec3TransformNormal(&step, &v, &Root().world);
    D3DXVECTOR4& p = Position();
    p.x += step.x * timeScale;
    p.y += step.y * timeScale;
    p.z += step.z * timeScale;
}

// em0030::UpdateGround. The probe runs along its own down axis, so on a wall
// or a ceiling it stays there; on a floor it rights itself by a degree a
// frame. 1 when it stands on something after the step.
int em0030::UpdateGround()
{
    if ((flags.load() & kFlagBackground) == 0) {
        groundFlag = 0;
        return 0;
    }
    // With time stopped, groundFlag keeps its last value although 0 is returned.
    if (timeScale <= 0.0f)
        return 0;
    const bool contactGround = TurnUpOntoContact(*this);
    // Moving away from the surface skips the snap, which would otherwise pull a launch straight
    // back down.
    if (velocity.y > 0.0f) {
        groundFlag = 0;
        return 0;
    }
    cColck& probe = groundQuery();
    const bool wasGrounded = groundFlag != 0;
    if (GroundSnap(*this, probe, previousPosition, wasGrounded, kSnapDepth) == 0) {
        groundFlag = 0;
        return 0;
    }
    velocity.x = velocity.y = velocity.z = 0.0f;
    groundFlag = 1;
    cColckResult& result = probe.Result();
    SetGround(result);
    if ((result.GetSurfaceFlags() & kKeepRotation) != 0 || contactGround)
        return 1;
    // _22 is the height of the up axis in the world. Below the limit it follows the surface
    // normal, so it can stay on a wall; above it, it turns towards world up even on a slope.
    if (RotationMatrix()._22 < kUpAxesApart) {
        const D3DXVECTOR4& n = result.GetNormal();
        TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), 0.1f, kOneDegree);
    } else {
        TurnUpToward(D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.1f, kOneDegree);
    }
    return 1;
}

void em0030::StepPhysics()
{
    gravityOn = 1;
    // The move comes first so that the ground probe works on the new position.
    ApplyVelocity();
    UpdateGround();
}

// Bone 0 keeps its place in the world while the up axis turns at once to
// the player's.
void em0030::AlignUpToPlayer()
{
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& pr = gPlayer->RotationMatrix();
    const D3DXVECTOR3 up(pr._21, pr._22, pr._23);
    const cModelNode* root = GetBone(0);
    if (root == nullptr) {
        TurnUpToward(up, 1.0f, kPi);
    } else {
        const D3DXVECTOR4 before(root->world._41, root->world._42, root->world._43, 1.0f);
        const D3DXVECTOR4 offset = before - Position();
        const D3DXVECTOR3 o(offset.x, offset.y, offset.z);
        D3DXVECTOR3 local;
        // The offset to bone 0 must be taken into local space before the turn, while the old
        // inverse still matches. On a wall an offset of (1, 0, 0) may be local (0, 1, 0); upright
        // again it becomes (0, 1, 0) in the world, so the position shifts by (1, -1, 0) and the
        // bone stays put.
        D3DXVec3TransformNormal(&local, &o, &InverseRotationMatrix());
        TurnUpToward(up, 1.0f, kPi);
        D3DXVECTOR3 after;
        D3DXVec3TransformNormal(&after, &local, &RotationMatrix());
        D3DXVECTOR4& p = Position();
        p.x += o.x - after.x;
        p.y += o.y - after.y;
        p.z += o.z - after.z;
    }
    tilted = 0;
}
