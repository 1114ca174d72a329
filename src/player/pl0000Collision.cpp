// The player's collision response: the ground probe below and ahead, the
// snap onto the ground, the ground record, the surface alignment, the slide
// on too-steep ground and the last safe standing place. The slide word is
// mSliding (IsGrounded answers 0 while it is set).

#include "player/pl0000.h"

#include "obj/EnemyPartnerCalls.h"
#include "effectobj/et0022.h"
#include "hit/ColMeshManager.h"
#include "hit/geom/GeomPrimitives.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/GroundHelpers.h"
#include "obj/ObjMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kGroundFilter = 0x400001;
constexpr std::uint32_t kSurfaceWallWalk = 0x100;
constexpr std::uint32_t kSurfaceFreeTurn = 0x200;
constexpr std::uint32_t kSurfaceWallWalkAnywhere = 0x400;
constexpr std::uint32_t kSurfaceFallEdge = 0x1000;
constexpr std::uint32_t kSurfaceKeepAlignment = 0x2000;
constexpr std::uint32_t kSurfaceUnstable = 0x8000;
// Surface kinds never kept as the safe standing place.
constexpr std::uint32_t kUnsafeKinds = 2 | 256 | 8192;
// Ground that shows the surface contact marker under the player.
constexpr std::uint32_t kSurfaceContactMarker = 0x40000;
constexpr int kContactMarkerKind = 2;
constexpr int kAppWord = 2;
constexpr std::uint32_t kAppWallWalkArea = 0x100000;
constexpr std::uint32_t kAppWallWalkForced = 0x80000;
constexpr float kForcedSnap = 1.0f;
constexpr float kSnap = 0.5f;
constexpr float kSlidePush = 0.1f;
constexpr float kUprightRateScale = 4.0f;
constexpr float kClimbScale = 4.0f;
constexpr float kFastClimbScale = 8.0f;
constexpr float kNoLimit = 3.14159265f;
constexpr int kPositionDigits = 4;
constexpr float kAltBodySnap = 0.1f;
constexpr float kAltBodyUprightRate = 0.1f;
constexpr float kAltBodyUprightLimit = 0.034906585f;
constexpr float kAltBodyPress = -12.0f;

D3DXVECTOR3 Row(const D3DXMATRIX& m, int r)
{
    return D3DXVECTOR3(m.m[r][0], m.m[r][1], m.m[r][2]);
}

} // namespace

// pl0000::AlignSnapToSurface. In: the snap's normal and surface flags, whether
// the player is attached to a wall-like surface. Out: the rotation turned
// (and its inverse rebuilt), mWallWalk set or cleared.
void pl0000::AlignSnapToSurface(const D3DXVECTOR4& normal, std::uint32_t surface, int attached)
{
    float rate = alignPositionRate;
    float limit = alignRotationLimit;
    D3DXVECTOR3 to(normal.x, normal.y, normal.z);
    if (attached != 0) {
        const float scale = fastClimb != 0 ? kFastClimbScale : climbing != 0 || mFieldHitMode != 0 ? kClimbScale : 1.0f;
        rate *= scale;
        limit = (surface & kSurfaceFreeTurn) != 0 ? kNoLimit : limit * scale;
        mWallWalk = 1;
    } else if (normal.y >= kUprightNormal) {
        rate *= kUprightRateScale;
        limit *= kUprightRateScale;
        to = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
        mWallWalk = 0;
    } else {
        return;
    }
    TurnUpToward(to, rate, limit);
}

// pl0000::RespondToCollision. In: the position the action left, the
// previous position, the ground words, the velocity. Out: the position on
// the ground and the ground record (1), or the air state (0).
int pl0000::RespondToCollision()
{
    const bool stoodLastFrame = groundFlag != 0;
    bool wasGrounded = (stoodLastFrame && mSliding == 0) || mAirTime <= kJustGroundedFrames;
    mSliding = 0;
    if (RideEm0603() != 0)
        return 0;
    if (mGroundSkip[0] != 0 || mGroundSkip[1] != 0 || frame.moves.mGroundSkip != 0)
        return groundFlag != 0 ? 1 : 0;
    bool contactAligned = false;
    if (contact.IsTouching() && groundFlag != 0) {
        const D3DXVECTOR4& n = contact.GetNormal();
        TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), contactRate, contactLimit);
        contactAligned = true;
    }
    contactRate = kContactRate;
    contactLimit = kContactLimit;

    D3DXVECTOR4& p = Position();
    if (ColMeshManager::GetCount() == 0) {
        if (p.y <= 0.0f) {
            p.y = 0.0f;
            mContactVelocity = mVelocity;
            mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            groundFlag = 1;
            mAirTime = 0.0f;
            return 1;
        }
        mAirTime += timeScale;
        groundFlag = 0;
        return 0;
    }

    const D3DXVECTOR3 up = Row(RotationMatrix(), 1);
    float snap = mAltBodyObj != nullptr ? kAltBodySnap : kSnap;
    if (forceSnap != 0)
        snap = kForcedSnap;
    else if (!stoodLastFrame || mVelocity.y > 0.0f || !wasGrounded || frame.groundSnap == 0)
        snap = 0.0f;
    mGroundQuery.BeginOwnerQuery(&colOwner, kGroundFilter, 0);
    if (GroundSnap(*this, mGroundQuery, previousPosition, wasGrounded, snap, kGroundFilter) == 0) {
        if (mAltBodyObj != nullptr && up.y >= kUprightNormal)
            TurnUpToward(D3DXVECTOR3(0.0f, 1.0f, 0.0f), kAltBodyUprightRate, kAltBodyUprightLimit);
        mAirTime += timeScale;
        groundFlag = 0;
        return 0;
    }

    cColckResult& result = mGroundQuery.Result();
    const D3DXVECTOR4 normal = result.GetNormal();
    const std::uint32_t surface = result.GetSurfaceFlags();
    if ((surface & kSurfaceContactMarker) != 0)
        AskWallMarker(result.GetPos(), normal, kContactMarkerKind);
    int attached = normal.y < kUprightNormal || mWallWalk != 0 || (surface & kSurfaceWallWalk) != 0 || mFieldHitMode != 0
                       ? 1
                       : 0;
    if (!GameFlags::Test(kAppWord, kAppWallWalkArea))
        attached = 0;
    if (GameFlags::Test(kAppWord, kAppWallWalkForced) || (surface & kSurfaceWallWalkAnywhere) != 0 ||
        mAltBodyObj != nullptr)
        attached = 1;

    p.x = Geom::RoundDecimals(p.x, kPositionDigits);
    p.y = Geom::RoundDecimals(p.y, kPositionDigits);
    p.z = Geom::RoundDecimals(p.z, kPositionDigits);
    p.w = 1.0f;
    centre = p;

    bool slide = false;
    if ((!wasGrounded || (surface & kSurfaceFallEdge) != 0) && (surface & (kSurfaceUnstable | kSurfaceFallEdge)) != 0)
        slide = true;
    if (attached == 0 && normal.y < kUprightNormal)
        slide = true;
    if (slide && mSlideLock == 0) {
        Angles().y = std::atan2(normal.x, normal.z);
        mSlideDir = D3DXVECTOR4(0.0f, 0.0f, kSlidePush, 1.0f);
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        mSliding = 1;
        groundFlag = 1;
        return 0;
    }

    mContactVelocity = mVelocity;
    SetGround(result);
    groundSurfaceFlags = surface;
    groundFlag = 1;
    mAirTime = 0.0f;
    mVelocity.y = 0.0f;
    if (normal.y >= kUprightNormal) {
        if (attached == 0)
            mWallWalk = 0;
        if ((surface & (kSurfaceWallWalk | kSurfaceWallWalkAnywhere)) == 0)
            mWallWalk = attached = 0;
    }
    if ((surface & kSurfaceKeepAlignment) == 0 && !contactAligned)
        AlignSnapToSurface(normal, surface, attached);
    if (mVelocity.y <= 0.0f)
        mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (mAltBodyObj != nullptr)
        mVelocity.y = kAltBodyPress * mGravity;
    if ((surface & kSurfaceFallEdge) == 0 && result.MatchSurface(kUnsafeKinds) == 0) {
        mSafePos = p;
        safeAngles = Angles();
        mSafeMatrix = RotationMatrix();
    }
    return 1;
}

namespace {

constexpr float kRideDamp = 0.9f;
constexpr float kRideKeep = 0.9f;
constexpr float kRideTurnRate = 0.1f;
constexpr float kRideTurnLimit = 0.5235988f;
constexpr std::uint32_t kGuardOff = kSurfaceWallWalk | kSurfaceWallWalkAnywhere;
constexpr float kGuardAhead = 0.7f;
constexpr float kGuardBack = 0.7f;
constexpr float kGuardFaceUpright = 0.8f;
constexpr float kFaceProbes[] = {0.65f, 0.6f, 0.55f, 0.5f, 0.45f};
constexpr float kQuarterTurn = 0.7853982f;
constexpr float kDegenerate = 1e-6f;

// The edge of the triangle (x, z) that the ray from p along (dx, dz)
// leaves through: its two corners, false when none (a degenerate face or a
// point in line with the corners).
bool ExitEdge(const D3DXVECTOR4 c[3], const D3DXVECTOR4& p, float dx, float dz, int* first, int* second, float* t)
{
    const float area = (c[1].x - c[0].x) * (c[2].z - c[0].z) - (c[2].x - c[0].x) * (c[1].z - c[0].z);
    if (!(std::fabs(area) > kDegenerate))
        return false;
    bool found = false;
    float best = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const D3DXVECTOR4& a = c[i];
        const D3DXVECTOR4& b = c[(i + 1) % 3];
        const float ex = b.x - a.x, ez = b.z - a.z;
        const float denom = dx * ez - dz * ex;
        if (!(std::fabs(denom) > kDegenerate))
            continue;
        const float wx = a.x - p.x, wz = a.z - p.z;
        const float along = (wx * ez - wz * ex) / denom;
        const float u = (wx * dz - wz * dx) / denom;
        if (along > 0.0f && u >= 0.0f && u <= 1.0f && (!found || along < best)) {
            found = true;
            best = along;
            *first = i;
            *second = (i + 1) % 3;
        }
    }
    *t = best;
    return found;
}

// The point of the edge a-b nearest to p (x, z; the height of the edge).
D3DXVECTOR4 NearestOnEdge(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& p)
{
    const float ex = b.x - a.x, ey = b.y - a.y, ez = b.z - a.z;
    const float len2 = ex * ex + ez * ez;
    const float u = len2 > 0.0f ? std::clamp(((p.x - a.x) * ex + (p.z - a.z) * ez) / len2, 0.0f, 1.0f) : 0.0f;
    return D3DXVECTOR4(a.x + ex * u, a.y + ey * u, a.z + ez * u, 1.0f);
}

} // namespace

// pl0000::RideEm0603. In: the ride velocity, the ridden body. Out: the
// player settled on the sphere round the body's point toward it.
int pl0000::RideEm0603()
{
    auto* body = dynamic_cast<cGameObj*>(mRideEm0603Obj);
    if (ridingEnemy == 0 || body == nullptr)
        return 0;
    D3DXVECTOR4& p = Position();
    const D3DXVECTOR3 v = ObjMath::Turned(D3DXVECTOR3(rideVelocity.x, rideVelocity.y, rideVelocity.z), Root().world);
    p.x += v.x * timeScale;
    p.y += v.y * timeScale;
    p.z += v.z * timeScale;
    rideVelocity.x *= kRideDamp;
    rideVelocity.y *= kRideDamp;
    rideVelocity.z *= kRideDamp;
    const D3DXVECTOR4 c = EnemyPartnerCalls::Em0603PointToward(*body, p);
    D3DXVECTOR3 out(p.x - c.x, p.y - c.y, p.z - c.z);
    const float length = D3DXVec3Length(&out);
    if (length > 0.0f) {
        out *= 1.0f / length;
        const D3DXVECTOR3 settled(c.x + out.x * mEm0603Dist, c.y + out.y * mEm0603Dist, c.z + out.z * mEm0603Dist);
        p.x = p.x * kRideKeep + settled.x * (1.0f - kRideKeep);
        p.y = p.y * kRideKeep + settled.y * (1.0f - kRideKeep);
        p.z = p.z * kRideKeep + settled.z * (1.0f - kRideKeep);
        TurnUpToward(out, kRideTurnRate, kRideTurnLimit);
    }
    ClearGround();
    return 1;
}

void pl0000::PlaceCollisionPieces(float yaw)
{
    PlaceLedgeGuards(WrapAngle(yaw - Angles().y));
}

// pl0000::PlaceLedgeGuards. In: the ground, the probes ahead in the facing
// turned by yawOffset, the ledge face's corners. Out: the two barrier
// objects placed 0.7 inside the edges of the ledge; 1 when placed.
int pl0000::PlaceLedgeGuards(float yawOffset)
{
    if (groundFlag == 0 || mSliding != 0 || InPitFallZone() != 0 || ledgeGuardOn == 0 ||
        (mGroundQuery.Result().GetSurfaceFlags() & kGuardOff) != 0)
        return 0;
    const float yaw = Angles().y + yawOffset;
    auto groundAt = [this](float y) {
        if (ProbeLocal(nullptr, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 1.0f, kGuardAhead, 1.0f), y,
                       0) != 0)
            return true;
        return ProbeLocal(nullptr, D3DXVECTOR4(0.0f, 1.0f, kGuardAhead, 1.0f),
                          D3DXVECTOR4(0.0f, -5.0f, kGuardAhead, 1.0f), y, 0) != 0;
    };
    if (ProbeLocal(nullptr, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 1.0f, kGuardAhead, 1.0f), yaw, 0) !=
        0)
        return 0;
    if (groundAt(yaw) && groundAt(yaw + kQuarterTurn) && groundAt(yaw - kQuarterTurn))
        return 0;
    cColInfo face = mGroundQuery.Result();
    for (float ahead : kFaceProbes) {
        cColInfo hit;
        if (ProbeLocal(&hit, D3DXVECTOR4(0.0f, 1.0f, ahead, 1.0f), D3DXVECTOR4(0.0f, -5.0f, ahead, 1.0f), yaw, 0) != 0) {
            face = hit;
            break;
        }
    }
    if (face.GetNormal().y < kGuardFaceUpright)
        return 0;
    D3DXVECTOR4 corner[3];
    for (int i = 0; i < 3; ++i) {
        face.GetFaceVertex(&corner[i], i);
        const D3DXVECTOR3 local = ObjMath::Through(corner[i], InverseRotationMatrix());
        corner[i] = D3DXVECTOR4(local.x, local.y, local.z, 1.0f);
    }
    const D3DXVECTOR3 prev3 = ObjMath::Through(previousPosition, InverseRotationMatrix());
    const D3DXVECTOR4 prev(prev3.x, prev3.y, prev3.z, 1.0f);
    auto place = [&](cObj* guard, float dirYaw) {
        int a = 0, b = 0;
        float t = 0.0f;
        if (guard == nullptr || !ExitEdge(corner, prev, std::sin(dirYaw), std::cos(dirYaw), &a, &b, &t))
            return false;
        D3DXVECTOR3 edge(corner[b].x - corner[a].x, 0.0f, corner[b].z - corner[a].z);
        D3DXVec3Normalize(&edge, &edge);
        // Outward: across the edge, away from the inside of the face.
        D3DXVECTOR3 outward(edge.z, 0.0f, -edge.x);
        if (outward.x * std::sin(dirYaw) + outward.z * std::cos(dirYaw) < 0.0f)
            outward = -outward;
        const D3DXVECTOR4 at = NearestOnEdge(corner[a], corner[b], prev);
        const D3DXVECTOR3 local(at.x - outward.x * kGuardBack, at.y, at.z - outward.z * kGuardBack);
        const D3DXVECTOR3 world = ObjMath::Through(D3DXVECTOR4(local.x, local.y, local.z, 1.0f), RotationMatrix());
        const D3DXVECTOR4 point(world.x, world.y, world.z, 1.0f);
        // A collision piece faces along the edge, in world axes, with its
        // collision on for this frame; another object only stands there.
        if (auto* piece = dynamic_cast<et0022*>(guard)) {
            piece->Place(point, ObjMath::Turned(edge, RotationMatrix()));
        } else {
            guard->Position() = point;
            guard->Angles().y = std::atan2(edge.x, edge.z);
        }
        return true;
    };
    if (!place(mEt0022Pair[0], yaw))
        return 0;
    const float sides[2] = {yaw + Hw::kHalfPi, yaw - Hw::kHalfPi};
    for (float side : sides)
        if (!groundAt(side)) {
            place(mEt0022Pair[1], side);
            break;
        }
    return 1;
}
