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

// D3DXMatrixMultiply by value: row i of the product is a_i0 b_0 + a_i1 b_1 +
// a_i2 b_2 + a_i3 b_3, four columns at once, each summed from the left as
// the element formula does. The rows are held in named registers (an array
// of them would go through the stack).
inline D3DXMATRIX MatrixMultiplyInline(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    using Lanes = float __attribute__((vector_size(16)));
    const auto load = [](const float* row) {
        Lanes v;
        __builtin_memcpy(&v, row, sizeof v);
        return v;
    };
    const Lanes b0 = load(b.m[0]), b1 = load(b.m[1]), b2 = load(b.m[2]), b3 = load(b.m[3]);
    const auto row = [&](const float* ai) { return ai[0] * b0 + ai[1] * b1 + ai[2] * b2 + ai[3] * b3; };
    const Lanes r0 = row(a.m[0]), r1 = row(a.m[1]), r2 = row(a.m[2]), r3 = row(a.m[3]);
    D3DXMATRIX out;
    __builtin_memcpy(out.m[0], &r0, sizeof r0);
    __builtin_memcpy(out.m[1], &r1, sizeof r1);
    __builtin_memcpy(out.m[2], &r2, sizeof r2);
    __builtin_memcpy(out.m[3], &r3, sizeof r3);
    return out;
}

// The same product with the whole matrix in one sixteen-lane vector (lanes
// 4i..4i+3 row i): row i's a_ik spread over its lanes, b_k repeated in each
// row. Meant for functions compiled for sixteen-lane registers; elsewhere
// the compiler splits it into four-lane steps with the same bits.
inline D3DXMATRIX MatrixMultiplyWide(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    using Lanes = float __attribute__((vector_size(64)));
    Lanes av, bv;
    __builtin_memcpy(&av, a.m, sizeof av);
    __builtin_memcpy(&bv, b.m, sizeof bv);
    const Lanes b0 = __builtin_shufflevector(bv, bv, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3);
    const Lanes b1 = __builtin_shufflevector(bv, bv, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7);
    const Lanes b2 = __builtin_shufflevector(bv, bv, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11);
    const Lanes b3 = __builtin_shufflevector(bv, bv, 12, 13, 14, 15, 12, 13, 14, 15, 12, 13, 14, 15, 12, 13, 14, 15);
    const Lanes a0 = __builtin_shufflevector(av, av, 0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
    const Lanes a1 = __builtin_shufflevector(av, av, 1, 1, 1, 1, 5, 5, 5, 5, 9, 9, 9, 9, 13, 13, 13, 13);
    const Lanes a2 = __builtin_shufflevector(av, av, 2, 2, 2, 2, 6, 6, 6, 6, 10, 10, 10, 10, 14, 14, 14, 14);
    const Lanes a3 = __builtin_shufflevector(av, av, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const Lanes r = a0 * b0 + a1 * b1 + a2 * b2 + a3 * b3;
    D3DXMATRIX out;
    __builtin_memcpy(out.m, &r, sizeof r);
    return out;
}
