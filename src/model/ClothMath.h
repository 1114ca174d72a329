#pragma once
// Small vector helpers the cloth's set-up and step share: x, y and z of
// four-float vectors, and a node's world matrix applied to them.

#include "model/node/cModelNode.h"
#include "platform/math/D3DXMath.h"

#include <cmath>

namespace cloth_math {

inline D3DXVECTOR3 Xyz(const D3DXVECTOR4& v) { return {v.x, v.y, v.z}; }
inline float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Length(const D3DXVECTOR3& v) { return std::sqrt(Dot(v, v)); }
inline D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Vec3Normalize's arithmetic, inline for the step's inner loops: a zero
// vector stays zero.
inline D3DXVECTOR3 Unit(const D3DXVECTOR3& v)
{
    const float lengthSq = v.x * v.x + v.y * v.y + v.z * v.z;
    if (lengthSq == 0.0f)
        return v;
    const float inv = 1.0f / std::sqrt(lengthSq);
    return {v.x * inv, v.y * inv, v.z * inv};
}
// x, y, z of v replaced, w kept.
inline void SetXyz(D3DXVECTOR4* v, const D3DXVECTOR3& p) { v->x = p.x, v->y = p.y, v->z = p.z; }
inline void AddXyz(D3DXVECTOR4* v, const D3DXVECTOR3& d) { v->x += d.x, v->y += d.y, v->z += d.z; }
// v times the upper 3 x 3 of m (row vector).
inline D3DXVECTOR3 Rotate(const D3DXMATRIX& m, const D3DXVECTOR3& v)
{
    return {v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
            v.x * m._13 + v.y * m._23 + v.z * m._33};
}
inline D3DXVECTOR3 Translation(const D3DXMATRIX& m) { return {m._41, m._42, m._43}; }
// m applied to v as a point.
inline D3DXVECTOR3 Place(const D3DXMATRIX& m, const D3DXVECTOR3& v) { return Rotate(m, v) + Translation(m); }
inline D3DXVECTOR4 Point(const D3DXVECTOR3& v) { return {v.x, v.y, v.z, 1.0f}; }

} // namespace cloth_math
