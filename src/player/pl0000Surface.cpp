// The probes the neutral and movement actions make around the player: wall
// walking and slopes, walls ahead, the wall run, landings on walk-on
// surfaces, the ledge grab, water, ground ahead and the room pits. Points
// are in the player's frame (x right, y up, z forward) turned by a yaw about
// its up axis, then by the rotation matrix, and placed at its position.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjMath.h"
#include "obj/RoomScriptFlags.h"
#include "scene/SceneFlagStore.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

// These masks go to the collision queries as filters, while the k...Walkable, kWalkOn, kMarked and
// kNoLedge bits further down are tested on the surface flags a hit returns, so the two sets are
// not interchangeable.
constexpr std::uint32_t kWallMask = 0x400001;
constexpr std::uint32_t kWallRunMask = 0x401001;
constexpr std::uint32_t kSphereMask = 0x400000;
constexpr std::uint32_t kWalkOn = 0x1000;
constexpr std::uint32_t kMarked = 0x2000;
constexpr std::uint32_t kSteepWalkable = 0x400;
// Holds 0x400 and 0x100 together and is tested with != 0, so one of the two bits is enough.
constexpr std::uint32_t kEitherWalkable = 0x500;
constexpr std::uint32_t kNoLedge = 0x8000;
constexpr int kAppWord = 2;
constexpr std::uint32_t kAppWallsWide = 0x80000;
constexpr std::uint32_t kAppWallWalkArea = 0x100000;
// Compared with the y of a unit normal: 0.7 is a slope of about 45.6 degrees, and a smaller y is
// steeper.
constexpr float kSteep = 0.7f;
// An up axis or normal with y above 0.95 leans less than about 18 degrees from vertical.
constexpr float kUprightAxis = 0.95f;
constexpr float kCooldown = 10.0f;
constexpr float kWallReach = 1.3f;
constexpr float kWallHeights[2] = {1.8f, 1.0f};
constexpr float kLedgeFallLimit = 20.0f;
constexpr float kLedgeCone = 0.7853982f;
constexpr int kShallowWater = 11;
constexpr int kWaterVolume = 12;
constexpr float kShallowDepth = 0.2f;
constexpr float kWadingWater = 0.7f;
constexpr float kDeepWater = 1.5f;
constexpr float kLedgeSphere = 0.7f;
constexpr int kJumpButton = 3;
constexpr int kActionWallRun = 24;
constexpr int kActionWallKick = 414;
constexpr int kActionSurfaceLanding = 16;
constexpr int kActionLedge = 14;
constexpr int kActionSurfaceFall = 25;
constexpr int kActionTeeter = 22;
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr int kMarkEffects[2] = {83, 84};
constexpr int kMarkSound = 16;
constexpr int kPlayerCues = 0x10010;
constexpr int kRoomPitA = 0x140;
constexpr int kRoomPitB = 0x200;
constexpr float kPitLow = 185.0f, kPitHigh = 247.0f;
constexpr float kGroundAhead = 0.3f;

D3DXVECTOR4 P(float x, float y, float z) { return D3DXVECTOR4(x, y, z, 1.0f); }

bool Wide() { return GameFlags::Test(kAppWord, kAppWallsWide) || GameFlags::Test(kAppWord, kAppWallWalkArea); }

float Len2(float x, float z) { return x * x + z * z; }

} // namespace

// The yaw turns the point inside the player's own frame before the matrix tilts it, so "ahead"
// stays along the surface when the player stands on a wall. With yaw 90 degrees, local (0, 0, 1)
// becomes (1, 0, 0) and then goes through the matrix. The position is added in all cases and the
// incoming w is ignored, so pass points here, not directions.
D3DXVECTOR4 pl0000::LocalToWorld(const D3DXVECTOR4& local, float yaw) const
{
    const float c = std::cos(yaw), s = std::sin(yaw);
    const D3DXVECTOR3 turned(local.x * c + local.z * s, local.y, -local.x * s + local.z * c);
    const D3DXVECTOR3 v = ObjMath::Turned(turned, RotationMatrix());
    auto& self = const_cast<pl0000&>(*this);
    const D3DXVECTOR4& p = self.Position();
    return D3DXVECTOR4(p.x + v.x, p.y + v.y, p.z + v.z, 1.0f);
}

// Both ends go through the same yaw and matrix. The query's result is returned unchanged, and
// callers read nonzero as a hit.
int pl0000::ProbeLocal(cColInfo* info, const D3DXVECTOR4& from, const D3DXVECTOR4& to, float yaw, std::uint32_t mask)
{
    // Callers that only need to know whether something was hit pass null; the scratch result then
    // takes the hit data.
    cColInfo local;
    cColInfo* out = info != nullptr ? info : &local;
    return ColQueryThreadSegment(out, LocalToWorld(from, yaw), LocalToWorld(to, yaw), mask, 0, &colOwner);
}

void pl0000::AlignToNormal(const D3DXVECTOR4& normal, float weight)
{
    TurnUpToward(D3DXVECTOR3(normal.x, normal.y, normal.z), weight, Hw::kPi);
}

// Puts the player on the point with its up axis along the normal, and clears velocity and air time
// so that no earlier motion carries into the action started next. Callers set mWallWalk
// themselves.
void pl0000::StandOnSurface(const D3DXVECTOR4& point, const D3DXVECTOR4& normal)
{
    Position() = point;
    Position().w = 1.0f;
    AlignToNormal(normal, 1.0f);
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    mAirTime = 0.0f;
}

// Turns the player to the normal held by the contact and picks the gravity weight from how far the
// up axis swung.
void pl0000::AlignToSurface()
{
    const D3DXVECTOR4 n = contact.GetNormal();
    // The heading and old up axis must be copied before the turn, which changes the rotation they
    // are read from.
    const float oldHeading = Angles().y;
    const D3DXVECTOR3 oldUp(RotationMatrix()._21, RotationMatrix()._22, RotationMatrix()._23);
    AlignToNormal(n, 1.0f);
    // On a normal that is neither nearly straight up nor nearly straight down, the old heading is
    // put back; on near-floors and near-ceilings the heading from the turn stays.
    if (n.y > -kUprightAxis && n.y < kUprightAxis)
        Angles().y = oldHeading;
    const D3DXVECTOR3 newUp(RotationMatrix()._21, RotationMatrix()._22, RotationMatrix()._23);
    // A dot product below -0.7 means the up axis swung by more than about 134 degrees. Going from
    // a ceiling to a floor gives -1 and weight 1.0; going from a wall to a floor gives about 0 and
    // weight 0.01.
    gravityWeight = D3DXVec3Dot(&newUp, &oldUp) < -kSteep ? 1.0f : 0.01f;
    mWallWalk = 0;
}

// Has side effects when it succeeds: it realigns the player and starts action 25. Callers
// therefore test their own conditions first and call it last.
int pl0000::CheckSlopeStart()
{
    // Nothing starts while the player is already upright and not wall walking, while a grounded
    // player's contact is touching, or while mSurfaceWalkOn is clear.
    if ((RotationMatrix()._22 > kUprightAxis && mWallWalk == 0) || (contact.IsTouching() && IsGrounded() != 0) ||
        mSurfaceWalkOn == 0)
        return 0;
    AlignToSurface();
    SetPlayerAction(kModeNormal, kActionSurfaceFall, 0, 0);
    return 1;
}

void pl0000::PlayMarkFeedback(const D3DXVECTOR4& point, const D3DXVECTOR4& normal)
{
    PlaySe(kMarkSound, kPlayerCues, 0, 0);
    const D3DXVECTOR3 at(point.x, point.y, point.z);
    // The effect is turned by the normal: a wall facing +x, normal (1, 0, 0), gives pitch 0 and
    // yaw 90 degrees. Only the first effect gets this turn; the second is placed by position
    // alone.
    const D3DXVECTOR3 turn(-std::atan2(normal.y, 1.0f), std::atan2(normal.x, normal.z), 0.0f);
    EspManager::CallEffectAt(kPlayerBank, kMarkEffects[0], &timeScaleHandle, &at, &turn, -1, nullptr, 0);
    EspManager::CallEffectAt(kPlayerBank, kMarkEffects[1], &timeScaleHandle, &at, nullptr, -1, nullptr, 0);
}

int pl0000::CheckWallSlide()
{
    if (IsGrounded() == 0 || mSliding != 0 || InNormalGroundContact() || mSurfaceWalkOn == 0)
        return 0;
    const std::uint32_t s = mGroundQuery.Result().GetSurfaceFlags();
    const D3DXVECTOR4 n = mGroundQuery.Result().GetNormal();
    // A steep surface counts only without its own 0x400 bit and with both wide-wall area flags
    // off, since those make steep ground walkable.
    const bool steep = n.y < kSteep && (s & kSteepWalkable) == 0 && !Wide();
    // The surface test stands before CheckSlopeStart so that an ordinary floor never triggers the
    // realignment and action change.
    if (((s & kWalkOn) == 0 && !steep) || CheckSlopeStart() == 0)
        return 0;
    if ((s & kMarked) != 0)
        PlayMarkFeedback(mGroundQuery.Result().GetPos(), n);
    return 1;
}

int pl0000::ProbeWallAhead(int flag, int noKick)
{
    return ProbeWall(flag, noKick, stick.IsPushed() ? stick.mStickYaw : Angles().y);
}

// pl0000::ProbeWall. In: the stick, the cooldown, the two wall probes at
// the yaw. Out: the wall marker, the contact time; action 24 (wall run) or
// 414 (kick-off) started, 1.
void pl0000::AskWallMarker(const D3DXVECTOR4& point, const D3DXVECTOR4& normal, int kind)
{
    if (targetMarker == nullptr)
        return;
    wallMarkerRequest.point = D3DXVECTOR4(point.x, point.y, point.z, 1.0f);
    wallMarkerRequest.direction = D3DXVECTOR3(normal.x, normal.y, normal.z);
    wallMarkerRequest.kind = kind;
}

int pl0000::ProbeWall(int flag, int noKick, float yaw)
{
    // The cooldown runs down only while the stick is pushed, and letting go refills it. At time
    // scale 1 that takes ten updates of steady pushing against a wall.
    if (stick.IsPushed())
        mWallProbeCooldown = std::max(0.0f, mWallProbeCooldown - timeScale);
    else
        mWallProbeCooldown = kCooldown;
    cColInfo hits[2];
    // Both heights must hit, so an obstacle reaching 1.5 stops the probe at 1.0 but not the one at
    // 1.8 and is no wall here. One miss refills the cooldown.
    for (int i = 0; i < 2; ++i)
        if (ProbeLocal(&hits[i], P(0.0f, kWallHeights[i], 0.0f), P(0.0f, kWallHeights[i], kWallReach), yaw,
                       kWallMask) == 0) {
            mWallProbeCooldown = kCooldown;
            return 0;
        }
    // The lower probe, at height 1.0, supplies the surface flags, position and normal for
    // everything below.
    cColInfo& hit = hits[1];
    const std::uint32_t s = hit.surfaceFlags;
    const bool walkOn = (s & kWalkOn) != 0;
    const bool normalContact = InNormalGroundContact();
    // Marker requests and contact time are handled before the early returns, so a call with noKick
    // set still updates them.
    if (walkOn) {
        mWallContactTime = 0.0f;
        if ((s & kMarked) != 0)
            AskWallMarker(hit.position, hit.GetNormal(), 2);
    } else if (GameFlags::Test(kAppWord, kAppWallWalkArea) && !normalContact) {
        AskWallMarker(hit.position, hit.GetNormal(), 0);
        mWallContactTime += timeScale;
    }
    if (noKick != 0 || !GameFlags::Test(kAppWord, kAppWallWalkArea) || normalContact)
        return 0;
    // A nonzero flag asks for the full push time; with flag 0 the action can start at once, even
    // without the stick.
    if (flag != 0 && (mWallProbeCooldown > 0.0f || !stick.IsPushed()))
        return 0;
    // Walk-on surfaces never lead to action 24 here: they need the marked bit and a fresh press of
    // the jump button, and then give the kick-off.
    if (walkOn) {
        if ((mPadInput.pressed & cGameProgress::GetActionButtons(kJumpButton)) == 0 || (s & kMarked) == 0)
            return 0;
        PlayMarkFeedback(hit.position, hit.GetNormal());
        SetPlayerAction(kModeNormal, kActionWallKick, 0, 0);
        return 1;
    }
    const D3DXVECTOR4 n = hit.GetNormal();
    // Either walkable bit, or a normal y of at most 0.7, makes the player stand along the surface
    // normal. Otherwise the hit counts as floor and world up is used.
    const bool wall = (s & kEitherWalkable) != 0 || n.y <= kSteep;
    mWallWalk = wall ? 1 : 0;
    StandOnSurface(hit.position, wall ? n : D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    SetPlayerAction(kModeNormal, kActionWallRun, 0, 0);
    return 1;
}

// Tries five end points from one start at height 1 and takes the first hit, so the order sets the
// preference: straight ahead, then each side, then the two variations in height or reach. Unlike
// ProbeWall it asks for no stick, cooldown or area flag. With no hit the player's state is
// untouched.
int pl0000::StartWallRun(int inAir)
{
    const D3DXVECTOR4 from = P(0.0f, 1.0f, 0.0f);
    const D3DXVECTOR4 air[5] = {P(0, 2, 1), P(0.5f, 2, 1), P(-0.5f, 2, 1), P(0, 2, 1.5f), P(0, 2, 0.5f)};
    const D3DXVECTOR4 ground[5] = {P(0, 1, 1), P(0.5f, 1, 1), P(-0.5f, 1, 1), P(0, 1.5f, 1), P(0, 0.5f, 1)};
    // Only the value 1 picks the air set, whose ends lie at height 2; other values use the ground
    // set.
    const D3DXVECTOR4* to = inAir == 1 ? air : ground;
    cColInfo hit;
    for (int i = 0; i < 5; ++i) {
        if (ProbeLocal(&hit, from, to[i], Angles().y, kWallRunMask) == 0)
            continue;
        const D3DXVECTOR4 n = hit.GetNormal();
        const bool wall = (hit.surfaceFlags & kEitherWalkable) != 0 || n.y <= kSteep;
        mWallWalk = wall ? 1 : 0;
        StandOnSurface(hit.position, wall ? n : D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
        SetPlayerAction(kModeNormal, kActionWallRun, 0, 0);
        return 1;
    }
    return 0;
}

// Probes from 1 above to 1 below the position along the player's own up axis. Walk-on surfaces are
// left to CheckSlopeStart; others need an allowance and a nonzero IsGrounded, and start action 16
// with param handed on.
int pl0000::CheckSurfaceLanding(int param)
{
    if (InNormalGroundContact())
        return 0;
    cColInfo hit;
    if (ProbeLocal(&hit, P(0, 1, 0), P(0, -1, 0), Angles().y, kWallMask) == 0)
        return 0;
    const std::uint32_t s = hit.surfaceFlags;
    const D3DXVECTOR4 n = hit.GetNormal();
    if ((s & kWalkOn) != 0) {
        if (CheckSlopeStart() == 0)
            return 0;
        if ((s & kMarked) != 0)
            PlayMarkFeedback(hit.position, n);
        return 1;
    }
    // Bit 0x400 or the wall walk area allows any slope, while the wide-wall flag alone allows only
    // steep ones: normal y 0.5 passes with it, 0.9 does not.
    const bool allowance = (s & kSteepWalkable) != 0 ||
                           (GameFlags::Test(kAppWord, kAppWallsWide) && n.y < kSteep) ||
                           GameFlags::Test(kAppWord, kAppWallWalkArea);
    if (IsGrounded() == 0 || !allowance)
        return 0;
    const bool upright = n.y < kSteep && !allowance;
    mWallWalk = upright ? 0 : 1;
    StandOnSurface(hit.position, upright ? D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f) : n);
    SetPlayerAction(kModeNormal, kActionSurfaceLanding, 0, param);
    return 1;
}

// pl0000::CheckLedgeGrab. In: the air state, the stick, the nine probes
// of a ledge ahead. Out: action 14 (ledge climb), 1.
int pl0000::CheckLedgeGrab()
{
    if (IsGrounded() != 0 || mVelocity.y > kLedgeFallLimit * mGravity || !stick.IsPushed() || carrying != 0 ||
        IsCarrying())
        return 0;
    const float yaw = Angles().y;
    cColInfo hit;
    // The face must be hit within 1 unit at height 1 and again at height 2, and neither hit may be
    // a walk-on surface.
    if (ProbeLocal(&hit, P(0, 1, 0), P(0, 1, 1), yaw, 0) == 0 || (hit.surfaceFlags & kWalkOn) != 0)
        return 0;
    if (ProbeLocal(&hit, P(0, 2, 0), P(0, 2, 1), yaw, 0) == 0 || (hit.surfaceFlags & kWalkOn) != 0)
        return 0;
    const D3DXVECTOR4 n = hit.GetNormal();
    // The negated normal points into the wall, and the stick must lie within 45 degrees of it. For
    // normal (0, 0, -1) that direction is yaw 0. A normal with no horizontal part has no heading,
    // so it is refused before atan2.
    if (!(Len2(n.x, n.z) > 0.0f) || cPlayerStick::AngleBetween(std::atan2(-n.x, -n.z), stick.mStickYaw) > kLedgeCone)
        return 0;
    // Space that must be empty: a rising path over the edge at the centre and 0.3 to each side,
    // and the column straight above the player.
    const D3DXVECTOR4 free[4][2] = {{P(0, 2.3f, 0), P(0, 3.3f, 2.1f)},
                                    {P(0, 1, 0), P(0, 4, 0)},
                                    {P(-0.3f, 2.3f, 0), P(-0.3f, 3.3f, 2.1f)},
                                    {P(0.3f, 2.3f, 0), P(0.3f, 3.3f, 2.1f)}};
    for (const auto& seg : free)
        if (ProbeLocal(nullptr, seg[0], seg[1], yaw, 0) != 0)
            return 0;
    // Looks for the top 1.4 ahead, coming down from 2.3. With the face still hit at height 2, a
    // flat top is thus found between about 2 and 2.3.
    if (ProbeLocal(&hit, P(0, 2.3f, 1.4f), P(0, 0, 1.4f), yaw, 0) == 0 || (hit.surfaceFlags & (kWalkOn | kNoLedge)) != 0)
        return 0;
    // The sphere spans heights 2.6 to 4.0, which clears a top at 2.3 by 0.3, so the ledge itself
    // does not block it.
    if (ColQueryThreadSphere(LocalToWorld(P(0, 3.3f, 1.4f), yaw), kLedgeSphere, kSphereMask, 0, &colOwner) != 0)
        return 0;
    SetPlayerAction(kModeNormal, kActionLedge, 0, 0);
    return 1;
}

// pl0000::UpdateWaterState. In: the area kind and water height of the
// object's water query, the ground query and the ground contact. Out: the
// ground material (groundSurface) and the water words it implies.
int pl0000::UpdateWaterState()
{
    // All water values are reset first, so on any other material they read as dry and the surface
    // point is the player's position.
    mInWater = 0;
    mWaterDepth = 0.0f;
    mWaterDepthClass = 0;
    mWaterSurfacePoint = Position();
    const int material = static_cast<int>(ClassifySurface(&mGroundQuery.Result(), IsGrounded()));
    if (material == kShallowWater) {
        mInWater = 1;
        mWaterDepth = kShallowDepth;
        mWaterSurfacePoint.y += kShallowDepth;
    } else if (material == kWaterVolume) {
        mInWater = 1;
        mWaterSurfacePoint.y = GetWaterHeight();
        mWaterDepth = GetWaterHeight() - Position().y;
        // Class 1 is not produced here. With water at 10.0 and the player at 9.0 the depth is 1.0,
        // giving class 2; 1.6 gives 3 and 0.5 gives 0. A player above the water gets a negative
        // depth and class 0, with mInWater still set.
        mWaterDepthClass = mWaterDepth > kDeepWater ? 3 : mWaterDepth > kWadingWater ? 2 : 0;
    }
    return material;
}

int pl0000::HasGroundAhead(float yaw)
{
    return ProbeLocal(nullptr, P(0, 1, kGroundAhead), P(0, -5, kGroundAhead), yaw, 0);
}

int pl0000::InPitFallZone()
{
    const int room = SceneManager::GetRoomId();
    const D3DXVECTOR4& p = Position();
    if (room == kRoomPitA)
        return SceneFlagStore::Test(kRoom140FallFlag, SceneFlagStore::kInside, kRoomPitA) != 0 ? 1 : 0;
    if (room != kRoomPitB || !(p.y >= kPitLow && p.y <= kPitHigh))
        return 0;
    // With flat set, height is ignored and the zone is a vertical cylinder. A player at x -263, z
    // -165 is 20 from the first centre, and 400 <= 900 puts it inside.
    auto within = [&](float x, float y, float z, float r, bool flat) {
        const float d2 = Len2(p.x - x, p.z - z) + (flat ? 0.0f : (p.y - y) * (p.y - y));
        return d2 <= r * r;
    };
    return within(-283.0f, 0.0f, -165.0f, 30.0f, true) || within(-279.0f, 81.0f, -165.0f, 15.0f, false) ||
                   within(-299.0f, 163.0f, -166.0f, 15.0f, false)
               ? 1
               : 0;
}

int pl0000::CheckPitFall()
{
    // The probe runs last, once the cheaper tests pass; ground found within 15 below the player
    // stops the action.
    if (IsGrounded() != 0 || InPitFallZone() == 0 || ProbeLocal(nullptr, P(0, 1, 0), P(0, -15, 0), Angles().y, 0) != 0)
        return 0;
    SetPlayerAction(kModeNormal, kActionTeeter, 0, 0);
    return 1;
}

void pl0000::FindStandPointAhead()
{
    const float yaw = Angles().y;
    const D3DXVECTOR4 from = LocalToWorld(P(0, 1, 0), yaw);
    D3DXVECTOR4 point = LocalToWorld(P(0, 1, 2), yaw);
    cColInfo hit;
    if (ColQueryThreadSegment(&hit, from, point, 0, 0, &colOwner) != 0) {
        D3DXVECTOR4 back(from.x - hit.position.x, from.y - hit.position.y, from.z - hit.position.z, 0.0f);
        const float length = std::sqrt(back.x * back.x + back.y * back.y + back.z * back.z);
        // Pulls the point 0.3 back from the obstacle toward the start, or all the way if it is
        // nearer than that. A hit 1.2 ahead gives k = 0.25 and a point 0.9 ahead; zero length
        // gives k = 0 and avoids the division.
        const float k = length > 0.0f ? std::min(0.3f, length) / length : 0.0f;
        point = D3DXVECTOR4(hit.position.x + back.x * k, hit.position.y + back.y * k, hit.position.z + back.z * k, 1.0f);
    }
    const D3DXVECTOR3 up(RotationMatrix()._21, RotationMatrix()._22, RotationMatrix()._23);
    const D3DXVECTOR4 below(point.x - up.x * 2.0f, point.y - up.y * 2.0f, point.z - up.z * 2.0f, 1.0f);
    // Searches down the player's own up axis, so this works on walls too. If nothing is hit, the
    // point keeps its height.
    if (ColQueryThreadSegment(&hit, point, below, 0, 0, &colOwner) != 0)
        point = hit.position;
    // One unit is added along the up axis in both cases, so the result lies 1 above the ground
    // found, or 1 above the probe point when there was none.
    mStandPointAhead = D3DXVECTOR4(point.x + up.x, point.y + up.y, point.z + up.z, 1.0f);
}

int pl0000::NotInRoom140() const { return SceneManager::GetRoomId() != kRoomPitA ? 1 : 0; }
