#pragma once
// The product of a node matrix (fourth column +0, +0, +0, 1) by another,
// written out with the terms by that column's 0 and 1 taken as known. The
// bits are those of D3DXMatrixMultiply for every b.

#include "hw/math/HwFloat4.h"
#include "platform/math/D3DXMath.h"
#include "platform/math/D3DXMathInline.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace ModelNode {

using Row = Hw::Float4;

inline Row LoadRow(const float* p)
{
    Row r;
    std::memcpy(&r, p, sizeof r);
    return r;
}

// Rows a0..a3 (fourth elements +0, +0, +0 and 1) times b. Each row of the
// full product is a_i0 b0 + a_i1 b1 + a_i2 b2 + a_i3 b3: for rows 0..2 the
// last term is +0 x b3, one product for all three; for row 3 it is 1 x b3,
// which is b3.
inline D3DXMATRIX AffineRowsTimes(Row a0, Row a1, Row a2, Row a3, const D3DXMATRIX& b)
{
    const Row b0 = LoadRow(b.m[0]), b1 = LoadRow(b.m[1]), b2 = LoadRow(b.m[2]), b3 = LoadRow(b.m[3]);
    const Row zero = 0.0f * b3;
    const auto turned = [&](Row a) { return a[0] * b0 + a[1] * b1 + a[2] * b2; };
    const Row r0 = turned(a0) + zero, r1 = turned(a1) + zero, r2 = turned(a2) + zero, r3 = turned(a3) + b3;
    D3DXMATRIX out;
    std::memcpy(out.m[0], &r0, sizeof r0);
    std::memcpy(out.m[1], &r1, sizeof r1);
    std::memcpy(out.m[2], &r2, sizeof r2);
    std::memcpy(out.m[3], &r3, sizeof r3);
    return out;
}

// a x b as D3DXMatrixMultiply gives it; the short form when a's fourth
// column is exactly (+0, +0, +0, 1), as a node's local matrix keeps it.
inline D3DXMATRIX AffineMultiply(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    const std::uint32_t zeros =
        std::bit_cast<std::uint32_t>(a._14) | std::bit_cast<std::uint32_t>(a._24) | std::bit_cast<std::uint32_t>(a._34);
    if (zeros != 0 || a._44 != 1.0f)
        return MatrixMultiplyInline(a, b);
    return AffineRowsTimes(LoadRow(a.m[0]), LoadRow(a.m[1]), LoadRow(a.m[2]), LoadRow(a.m[3]), b);
}

} // namespace ModelNode
