// The player's collision response: the ground probe below and ahead, the
// snap onto the ground, the ground record, the surface alignment, the slide
// on too-steep ground and the last safe standing place. The slide word is
// alternateContact (IsGrounded answers 0 while it is set).

#include "player/pl0000.h"

#include "hit/ColMeshManager.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/HwRound.h"

#include <cmath>

namespace {

constexpr std::uint32_t kGroundFilter = 0x400001;
constexpr std::uint32_t kSurfaceWallWalk = 0x100;
constexpr std::uint32_t kSurfaceFreeTurn = 0x200;
constexpr std::uint32_t kSurfaceWallWalkAnywhere = 0x400;
constexpr std::uint32_t kSurfaceFallEdge = 0x1000;
constexpr std::uint32_t kSurfaceKeepAlignment = 0x2000;
constexpr std::uint32_t kSurfaceUnstable = 0x8000;
constexpr int kAppWord = 2;
constexpr std::uint32_t kAppWallWalkArea = 0x100000;
constexpr std::uint32_t kAppWallWalkForced = 0x80000;
constexpr float kProbeAbove = 1.0f;
constexpr float kProbeBelow = 10.0f;
constexpr float kForcedSnap = 1.0f;
constexpr float kSnap = 0.5f;
constexpr float kSlidePush = 0.1f;
constexpr float kUprightRateScale = 4.0f;
constexpr float kClimbScale = 4.0f;
constexpr float kFastClimbScale = 8.0f;
constexpr float kNoLimit = 3.14159265f;
constexpr int kPositionDigits = 4;

D3DXVECTOR3 Row(const D3DXMATRIX& m, int r)
{
    return D3DXVECTOR3(m.m[r][0], m.m[r][1], m.m[r][2]);
}

float Dot(const D3DXVECTOR4& a, const D3DXVECTOR3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

// pl0000::AlignToSurface. In: the snap's normal and surface flags, whether
// the player is attached to a wall-like surface. Out: the rotation turned
// (and its inverse rebuilt), wallWalk set or cleared.
void pl0000::AlignToSurface(const D3DXVECTOR4& normal, std::uint32_t surface, int attached)
{
    float rate = alignPositionRate;
    float limit = alignRotationLimit;
    D3DXVECTOR3 to(normal.x, normal.y, normal.z);
    if (attached != 0) {
        const float scale = fastClimb != 0 ? kFastClimbScale : climbing != 0 || fieldHitMode != 0 ? kClimbScale : 1.0f;
        rate *= scale;
        limit = (surface & kSurfaceFreeTurn) != 0 ? kNoLimit : limit * scale;
        wallWalk = 1;
    } else if (normal.y >= kUprightNormal) {
        rate *= kUprightRateScale;
        limit *= kUprightRateScale;
        to = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
        wallWalk = 0;
    } else {
        return;
    }
    const D3DXMATRIX& r = RotationMatrix();
    D3DXMATRIX turn, turned;
    MatrixTurnToward(&turn, Row(r, 1), to, Row(r, 2), std::min(rate, 1.0f), limit);
    D3DXMatrixMultiply(&turned, &r, &turn);
    SetRotationMatrix(turned);
    RebuildInverseRotation();
}

// pl0000::RespondToCollision. In: the position the action left, the
// previous position, the ground words, the velocity. Out: the position on
// the ground and the ground record (1), or the air state (0).
int pl0000::RespondToCollision()
{
    const bool stoodLastFrame = groundFlag != 0;
    bool wasGrounded = (stoodLastFrame && alternateContact == 0) || airTime <= kJustGroundedFrames;
    alternateContact = 0;
    if (RideEm0603() != 0)
        return 0;
    if (groundSkip[0] != 0 || groundSkip[1] != 0)
        return groundFlag != 0 ? 1 : 0;

    D3DXVECTOR4& p = Position();
    if (ColMeshManager::GetCount() == 0) {
        if (p.y <= 0.0f) {
            p.y = 0.0f;
            velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            groundFlag = 1;
            airTime = 0.0f;
            return 1;
        }
        airTime += timeScale;
        groundFlag = 0;
        return 0;
    }

    const D3DXVECTOR3 up = Row(RotationMatrix(), 1);
    const D3DXVECTOR4 top(previousPosition.x + up.x * kProbeAbove, previousPosition.y + up.y * kProbeAbove,
                          previousPosition.z + up.z * kProbeAbove, 1.0f);
    D3DXVECTOR4 end(p.x - up.x * kProbeBelow, p.y - up.y * kProbeBelow, p.z - up.z * kProbeBelow, 1.0f);
    groundQuery.BeginOwnerQuery(&colOwner, kGroundFilter, 0);
    const bool hit = groundQuery.TestSegment(top, end, kGroundFilter, 0) != 0;
    if (hit)
        end = groundQuery.Result().GetPos();

    float snap = kSnap;
    if (forceSnap != 0)
        snap = kForcedSnap;
    else if (!stoodLastFrame || velocity.y > 0.0f || !wasGrounded)
        snap = 0.0f;
    const D3DXVECTOR4 offset(end.x - p.x, end.y - p.y, end.z - p.z, 0.0f);
    const float along = Dot(offset, up);
    if (!hit || !(along > 0.0f || (wasGrounded && -along <= snap))) {
        airTime += timeScale;
        groundFlag = 0;
        return 0;
    }

    cColckResult& result = groundQuery.Result();
    const D3DXVECTOR4 normal = result.GetNormal();
    const std::uint32_t surface = result.GetSurfaceFlags();
    int attached = normal.y < kUprightNormal || wallWalk != 0 || (surface & kSurfaceWallWalk) != 0 || fieldHitMode != 0
                       ? 1
                       : 0;
    if (!GameFlags::Test(kAppWord, kAppWallWalkArea))
        attached = 0;
    if (GameFlags::Test(kAppWord, kAppWallWalkForced) || (surface & kSurfaceWallWalkAnywhere) != 0)
        attached = 1;

    p.x = RoundToDigits(end.x, kPositionDigits);
    p.y = RoundToDigits(end.y, kPositionDigits);
    p.z = RoundToDigits(end.z, kPositionDigits);
    p.w = 1.0f;
    centre = p;

    bool slide = false;
    if ((!wasGrounded || (surface & kSurfaceFallEdge) != 0) && (surface & (kSurfaceUnstable | kSurfaceFallEdge)) != 0)
        slide = true;
    if (attached == 0 && normal.y < kUprightNormal)
        slide = true;
    if (slide && slideLock == 0) {
        Angles().y = std::atan2(normal.x, normal.z);
        slideDir = D3DXVECTOR4(0.0f, 0.0f, kSlidePush, 1.0f);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        alternateContact = 1;
        groundFlag = 1;
        return 0;
    }

    SetGround(result);
    groundFlag = 1;
    airTime = 0.0f;
    velocity.y = 0.0f;
    if (normal.y >= kUprightNormal) {
        if (attached == 0)
            wallWalk = 0;
        if ((surface & (kSurfaceWallWalk | kSurfaceWallWalkAnywhere)) == 0)
            wallWalk = attached = 0;
    }
    if ((surface & kSurfaceKeepAlignment) == 0)
        AlignToSurface(normal, surface, attached);
    if (velocity.y <= 0.0f)
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if ((surface & kSurfaceFallEdge) == 0) {
        safePosition = p;
        safeAngles = Angles();
        safeMatrix = RotationMatrix();
    }
    return 1;
}
