#pragma once
// The field actions' points, directions and axes of a matrix.

#include "obj/ObjMath.h"

namespace field_math {

// The local point through the matrix (w 1).
inline D3DXVECTOR4 Point(const D3DXMATRIX& m, float x, float y, float z)
{
    return D3DXVECTOR4(ObjMath::Through(D3DXVECTOR3(x, y, z), m), 1.0f);
}

// The local direction through the matrix's rotation.
inline D3DXVECTOR3 Turned(const D3DXMATRIX& m, float x, float y, float z)
{
    return ObjMath::Turned(D3DXVECTOR3(x, y, z), m);
}

// Row r of the matrix (0 the x axis, 1 up, 2 forward).
inline D3DXVECTOR3 Row(const D3DXMATRIX& m, int r)
{
    return D3DXVECTOR3(m.m[r][0], m.m[r][1], m.m[r][2]);
}

} // namespace field_math
