#pragma once
// Inline forms of D3DXMath operations for loops where the call costs more
// than the sums; each gives the same bits as its out-of-line form.

#include "platform/math/D3DXMath.h"

// D3DXVec3TransformCoord by value: the same sums in the same order, and no
// divide when w comes out exactly 1 (any affine matrix), which changes no
// bit. The four columns are summed as lanes of one vector, each lane in the
// scalar order.
inline D3DXVECTOR3 Vec3TransformCoordInline(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    using Lanes = float __attribute__((vector_size(16)));
    Lanes row[4];
    __builtin_memcpy(row, m.m, sizeof row);
    const Lanes r = v.x * row[0] + v.y * row[1] + v.z * row[2] + row[3];
    if (r[3] == 1.0f)
        return D3DXVECTOR3(r[0], r[1], r[2]);
    return D3DXVECTOR3(r[0] / r[3], r[1] / r[3], r[2] / r[3]);
}
