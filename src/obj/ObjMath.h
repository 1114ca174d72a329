#pragma once
// Small vector helpers the object code shares: points and directions taken
// through a matrix, a matrix's translation row, squares.

#include "hw/math/HwGeometry.h"
#include "platform/math/D3DXMath.h"

namespace ObjMath {

// A point through the matrix (rotation and translation).
inline D3DXVECTOR3 Through(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    return Vec3TransformCoordInline(p, m);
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

inline D3DXVECTOR3 Translation(const D3DXMATRIX& m)
{
    return D3DXVECTOR3(m._41, m._42, m._43);
}

inline float Square(float x)
{
    return x * x;
}

} // namespace ObjMath
