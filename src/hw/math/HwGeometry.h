#pragma once
// Vector normalisation, distances, directions as pitch and yaw, point, line
// and segment distances, and screen projection. Y is up; the yaw of a
// direction is atan2(dx, dz).

#include "platform/math/D3DXMath.h"

#include <cmath>

// Scales v to unit length; a vector whose squared length is exactly 0 is
// copied unchanged. out may be v. Inline: the collision tests run it in
// their inner loops.
inline D3DXVECTOR3* Vec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v)
{
    const float lengthSq = v->x * v->x + v->y * v->y + v->z * v->z;
    if (lengthSq == 0.0f) {
        *out = *v;
        return out;
    }
    const float inv = 1.0f / std::sqrt(lengthSq);
    *out = D3DXVECTOR3(v->x * inv, v->y * inv, v->z * inv);
    return out;
}

namespace Hw {

float DistanceSq(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
float Distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
float DistanceSqXZ(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
float DistanceXZ(const D3DXVECTOR3& a, const D3DXVECTOR3& b);

// Four-float records: w is ignored.
inline D3DXVECTOR3 Xyz(const D3DXVECTOR4& v) { return {v.x, v.y, v.z}; }
inline float DistanceSq(const D3DXVECTOR4& a, const D3DXVECTOR4& b) { return DistanceSq(Xyz(a), Xyz(b)); }
inline float Distance(const D3DXVECTOR4& a, const D3DXVECTOR4& b) { return Distance(Xyz(a), Xyz(b)); }
inline float DistanceSqXZ(const D3DXVECTOR4& a, const D3DXVECTOR4& b) { return DistanceSqXZ(Xyz(a), Xyz(b)); }
inline float DistanceXZ(const D3DXVECTOR4& a, const D3DXVECTOR4& b) { return DistanceXZ(Xyz(a), Xyz(b)); }

// Pitch and yaw of the direction from b to a.
void DirectionAngles(float* outPitch, float* outYaw, const D3DXVECTOR3& a, const D3DXVECTOR3& b);
// 1 when the yaw from b to a is within tolerance of yaw (inclusive), else 0.
int IsYawWithin(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float yaw, float tolerance);
// The yaw from b to a relative to yaw, clamped to [-limit, limit]; 0 when a
// is straight above or below b.
float YawOffsetClamped(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float yaw, float limit);

// Distance from p to the infinite line through a and b (|p - a| when a = b).
float PointLineDistance(const D3DXVECTOR3& p, const D3DXVECTOR3& a, const D3DXVECTOR3& b);
// Distance from p to the segment ab; closest, when given, receives the
// nearest point of the segment. A segment with a = b is the point a.
float PointSegmentDistance(const D3DXVECTOR3& p, const D3DXVECTOR3& a, const D3DXVECTOR3& b,
                           D3DXVECTOR3* closest = nullptr);
// Distance between segments a0a1 and b0b1, each closest-point parameter
// clamped on its own (it can overstate the true minimum). Parallel or
// zero-length segments give their true minimum distance.
float SegmentSegmentDistance(const D3DXVECTOR3& a0, const D3DXVECTOR3& a1, const D3DXVECTOR3& b0,
                             const D3DXVECTOR3& b1);

// Projects point into the viewport through view and projection.
D3DXVECTOR3* ProjectToScreen(D3DXVECTOR3* out, const D3DXVECTOR3& point, const D3DVIEWPORT9& viewport,
                             const D3DXMATRIX& projection, const D3DXMATRIX& view);

} // namespace Hw
