/*
 * Measures distances, headings and pitch between points, point-to-line and segment distances, and
 * projects points to the screen. The yaw tests take a heading from YawOf and wrap its difference
 * with WrapAngle before comparing it. SegmentSegmentDistance solves for both closest points at
 * once and turns to PointSegmentDistance when that system has no single solution.
 */
#include "hw/math/HwGeometry.h"

#include "hw/math/HwAngle.h"

#include <algorithm>
#include <cmath>

namespace Hw {

namespace {

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float YawOf(const D3DXVECTOR3& d) { return std::atan2(d.x, d.z); }

} // namespace

float DistanceSq(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const D3DXVECTOR3 d = a - b;
    return Dot(d, d);
}

float Distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return std::sqrt(DistanceSq(a, b)); }

float DistanceSqXZ(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float DistanceXZ(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return std::sqrt(DistanceSqXZ(a, b)); }

void DirectionAngles(float* outPitch, float* outYaw, const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const D3DXVECTOR3 d = a - b;
    *outPitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    *outYaw = YawOf(d);
}

int IsYawWithin(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float yaw, float tolerance)
{
    // Wrapping lets headings on both sides of pi count as close: 3.1 and -3.1 differ by 6.2 raw,
    // but by about 0.08 wrapped.
    const float diff = WrapAngle(YawOf(a - b) - yaw);
    return (-tolerance <= diff && diff <= tolerance) ? 1 : 0;
}

float YawOffsetClamped(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float yaw, float limit)
{
    // Without a horizontal offset atan2 would still return an angle, and the result would depend
    // on yaw instead of being 0.
    if (a.x == b.x && a.z == b.z)
        return 0.0f;
    return std::clamp(WrapAngle(YawOf(a - b) - yaw), -limit, limit);
}

float PointLineDistance(const D3DXVECTOR3& p, const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    D3DXVECTOR3 u = b - a;
    Vec3Normalize(&u, &u);
    const D3DXVECTOR3 v = p - a;
    // Length of v along the line; Pythagoras gives the distance from what remains. When a equals
    // b, u stays zero and so does this.
    const float along = Dot(v, u);
    // Rounding can push a point on the line slightly below zero.
    return std::sqrt(std::max(0.0f, Dot(v, v) - along * along));
}

float PointSegmentDistance(const D3DXVECTOR3& p, const D3DXVECTOR3& a, const D3DXVECTOR3& b, D3DXVECTOR3* closest)
{
    const D3DXVECTOR3 ab = b - a;
    const D3DXVECTOR3 ap = p - a;
    const float lengthSq = Dot(ab, ab);
    // The zero test avoids dividing 0 by 0 and picks a.
    const float t = lengthSq == 0.0f ? 0.0f : std::clamp(Dot(ab, ap) / lengthSq, 0.0f, 1.0f);
    if (closest)
        *closest = a + ab * t;
    const D3DXVECTOR3 d = ap - ab * t;
    return std::sqrt(Dot(d, d));
}

float SegmentSegmentDistance(const D3DXVECTOR3& a0, const D3DXVECTOR3& a1, const D3DXVECTOR3& b0,
                             const D3DXVECTOR3& b1)
{
    const D3DXVECTOR3 d1 = a1 - a0, d2 = b1 - b0, r = b0 - a0;
    const float d1d1 = Dot(d1, d1), d2d2 = Dot(d2, d2), d1d2 = Dot(d1, d2);
    const float rd1 = Dot(r, d1), rd2 = Dot(r, d2);
    const float den = d1d1 * d2d2 - d1d2 * d1d2;
    if (den == 0.0f) {
        // Parallel or degenerate: the minimum is reached at an end point.
        return std::min({PointSegmentDistance(a0, b0, b1), PointSegmentDistance(a1, b0, b1),
                         PointSegmentDistance(b0, a0, a1), PointSegmentDistance(b1, a0, a1)});
    }
    // Solved for the infinite lines, then clamped separately. For a from (0,0,0) to (1,0,0) and b
    // from (1,1,0) to (3,-1,0), s = 2 becomes 1 and t stays 0.5, giving 1 where the nearest
    // distance is about 0.71.
    const float s = std::clamp((rd1 * d2d2 - d1d2 * rd2) / den, 0.0f, 1.0f);
    const float t = std::clamp((d1d2 * rd1 - rd2 * d1d1) / den, 0.0f, 1.0f);
    return Distance(a0 + d1 * s, b0 + d2 * t);
}

D3DXVECTOR3* ProjectToScreen(D3DXVECTOR3* out, const D3DXVECTOR3& point, const D3DVIEWPORT9& viewport,
                             const D3DXMATRIX& projection, const D3DXMATRIX& view)
{
    // Identity, because point is already in world space.
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    return D3DXVec3Project(out, &point, &viewport, &projection, &view, &world);
}

} // namespace Hw
