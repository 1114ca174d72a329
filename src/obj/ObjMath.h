#pragma once
// Small vector helpers the object code shares: points and directions taken
// through a matrix, a matrix's translation row, squares, the cosine of two
// directions, the heading sector test, a motion frame passing a mark.

#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "platform/math/D3DXMath.h"

#include <cmath>

namespace ObjMath {

// A frame that went from below the mark to it or past it.
inline bool Crossed(float before, float now, float mark)
{
    return before < mark && now >= mark;
}

// A point through the matrix (rotation and translation).
inline D3DXVECTOR3 Through(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &m);
    return out;
}

inline D3DXVECTOR3 Through(const D3DXVECTOR4& p, const D3DXMATRIX& m)
{
    return Through(Hw::Xyz(p), m);
}

// A direction through the matrix's rotation only.
inline D3DXVECTOR3 Turned(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &m);
    return out;
}

// The same on four-float vectors: a direction (w 0) and a point (w 1).
inline D3DXVECTOR4 Turned(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    const D3DXVECTOR3 t = Turned(Hw::Xyz(v), m);
    return D3DXVECTOR4(t.x, t.y, t.z, 0.0f);
}

inline D3DXVECTOR4 ThroughPoint(const D3DXVECTOR4& p, const D3DXMATRIX& m)
{
    const D3DXVECTOR3 t = Through(p, m);
    return D3DXVECTOR4(t.x, t.y, t.z, 1.0f);
}

inline D3DXVECTOR3 Translation(const D3DXMATRIX& m)
{
    return D3DXVECTOR3(m._41, m._42, m._43);
}

inline float Square(float x)
{
    return x * x;
}

// The cosine of the angle between a and b; -1 when either has no length.
inline float CosineBetween(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const float la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    const float lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    if (la <= 0.0f || lb <= 0.0f)
        return -1.0f;
    return (a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb);
}

// 1 when the heading from q to p (atan2 of the x and z differences) less
// the yaw, wrapped to [-pi, pi], lies within [-half, half].
inline int IsWithinHeadingSector(const D3DXVECTOR4& p, const D3DXVECTOR4& q, float yaw, float half)
{
    const float relative = WrapAngle(std::atan2(p.x - q.x, p.z - q.z) - yaw);
    return relative >= -half && relative <= half ? 1 : 0;
}

} // namespace ObjMath
