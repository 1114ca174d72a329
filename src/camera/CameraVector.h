#pragma once
// Point and direction helpers the camera code shares (w is carried, not used).

#include "hw/math/HwGeometry.h"
#include "platform/math/D3DXMath.h"

#include <cmath>

namespace CameraVector {

using Hw::Xyz;

inline D3DXVECTOR4 Point(const D3DXVECTOR3& v, float w = 1.0f) { return D3DXVECTOR4(v, w); }
inline float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Length(const D3DXVECTOR3& v) { return std::sqrt(Dot(v, v)); }
inline float LengthXZ(const D3DXVECTOR3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// A zero vector comes back unchanged.
inline D3DXVECTOR3 Normalised(const D3DXVECTOR3& v)
{
    D3DXVECTOR3 out;
    Vec3Normalize(&out, &v);
    return out;
}

inline D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The point through the matrix's rotation and translation rows.
inline D3DXVECTOR3 TransformDirection(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR3(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33);
}

inline D3DXVECTOR3 TransformPoint(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    return TransformDirection(p, m) + D3DXVECTOR3(m._41, m._42, m._43);
}

inline void AddXyz(D3DXVECTOR4* p, const D3DXVECTOR4& offset)
{
    p->x += offset.x;
    p->y += offset.y;
    p->z += offset.z;
}

} // namespace CameraVector
