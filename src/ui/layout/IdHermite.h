#pragma once
// The layout's cubic Hermite curve: on floats and on four-float vectors,
// with the tangents half the difference of the neighbouring values (the
// neighbours clamped to the ends by the caller, or by IdHermiteTangentsX).

#include "platform/math/D3DXMath.h"
#include "platform/math/HermiteBasis.h"

#include <cstring>

// The four basis weights at t, and the curve's value with them.
struct IdHermiteBasis : HermiteBasis {
    using HermiteBasis::HermiteBasis;
    float Of(float a, float m0, float b, float m1) const { return p0 * a + t0 * m0 + p1 * b + t1 * m1; }
};

// (2t^3 - 3t^2 + 1) p0 + (t^3 - 2t^2 + t) m0 + (3t^2 - 2t^3) p1 + (t^3 - t^2) m1.
inline float IdHermite(float p0, float m0, float p1, float m1, float t)
{
    return IdHermiteBasis(t).Of(p0, m0, p1, m1);
}

// The vector forms work on the four components as one array, which the
// compiler can do in one vector operation each; the sums are the same.
struct IdVec4Array {
    float v[4];

    explicit IdVec4Array(const D3DXVECTOR4& from) { std::memcpy(v, &from, sizeof v); }
    IdVec4Array() = default;
    D3DXVECTOR4 Get() const
    {
        D3DXVECTOR4 out;
        std::memcpy(&out, v, sizeof v);
        return out;
    }
};
static_assert(sizeof(D3DXVECTOR4) == 4 * sizeof(float));

inline D3DXVECTOR4 HermiteVec4(const D3DXVECTOR4& p0, const D3DXVECTOR4& m0, const D3DXVECTOR4& p1,
                               const D3DXVECTOR4& m1, float t)
{
    const IdHermiteBasis h(t);
    const IdVec4Array a(p0), b(m0), c(p1), d(m1);
    IdVec4Array out;
    for (int i = 0; i < 4; ++i)
        out.v[i] = h.Of(a.v[i], b.v[i], c.v[i], d.v[i]);
    return out.Get();
}

// The tangents at p0 and p1 of the segment p0 -> p1 between its neighbours
// `before` and `after`: (p1 - before) / 2 and (after - p0) / 2.
inline void CatmullRomTangents(D3DXVECTOR4* m0, D3DXVECTOR4* m1, const D3DXVECTOR4& before, const D3DXVECTOR4& p0,
                               const D3DXVECTOR4& p1, const D3DXVECTOR4& after)
{
    const IdVec4Array a(before), b(p0), c(p1), d(after);
    IdVec4Array t0, t1;
    for (int i = 0; i < 4; ++i) {
        t0.v[i] = (c.v[i] - a.v[i]) * 0.5f;
        t1.v[i] = (d.v[i] - b.v[i]) * 0.5f;
    }
    *m0 = t0.Get();
    *m1 = t1.Get();
}

// Tangents of the x values of (x, y) float pairs for the segment from point
// i to point i + s (the caller keeps i + s below n): the neighbour before
// is i - s (i itself below 0), the one after i + 2s (i + s from n on).
inline void IdHermiteTangentsX(float* m0, float* m1, const float* points, int i, int s, int n)
{
    const int j0 = i - s >= 0 ? i - s : i;
    const int j2 = i + 2 * s < n ? i + 2 * s : i + s;
    *m0 = 0.5f * (points[2 * (i + s)] - points[2 * j0]);
    *m1 = 0.5f * (points[2 * j2] - points[2 * i]);
}
