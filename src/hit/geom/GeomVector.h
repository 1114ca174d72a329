#pragma once
// Inline vector arithmetic of the geometry library's own files, and the
// wrappers that make the 4-wide forms out of the 3-wide ones.

#include "hit/geom/GeomTypes.h"
#include "hw/math/HwFloat4.h"
#include "hw/math/HwGeometry.h"
#include "platform/math/D3DXMath.h"

#include <cmath>

namespace Geom::detail {

inline float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float LengthSq(const D3DXVECTOR3& v) { return Dot(v, v); }
inline float Length(const D3DXVECTOR3& v) { return std::sqrt(Dot(v, v)); }
inline float DistSq(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return LengthSq(a - b); }
// A zero vector comes back unchanged.
inline D3DXVECTOR3 Normalize(const D3DXVECTOR3& v)
{
    D3DXVECTOR3 out;
    Vec3Normalize(&out, &v);
    return out;
}
// Zero components become +0.
inline D3DXVECTOR3 PositiveZero(D3DXVECTOR3 v)
{
    if (v.x == 0.0f)
        v.x = 0.0f;
    if (v.y == 0.0f)
        v.y = 0.0f;
    if (v.z == 0.0f)
        v.z = 0.0f;
    return v;
}
// normalise((c - a) x (b - a)) with zero components as +0.
inline D3DXVECTOR3 UnitNormal(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c)
{
    return PositiveZero(Normalize(Cross(c - a, b - a)));
}
// The plane of a, b, c that PlaneFromPoints gives: UnitNormal's normal
// through a, its squared length as nn. Lane 0 of roots and inverses is the
// square root of |(c - a) x (b - a)|^2 and 1 over it, the normalisation's
// own; lanes 1 to 3 are those of more's lanes 1 to 3 (lane 0 is not read),
// for callers that want other lengths from the same two operations. Each
// lane is the scalar square root and division.
struct CornerPlane {
    PlaneRecord plane;
    Hw::Float4 roots, inverses;
};
inline CornerPlane PlaneOfCorners(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c,
                                  Hw::Float4 more = Hw::Float4{1.0f, 1.0f, 1.0f, 1.0f})
{
    const D3DXVECTOR3 m = Cross(c - a, b - a);
    const float mm = LengthSq(m);
    more[0] = mm;
    CornerPlane out;
    out.roots = Hw::Sqrt4(more);
    out.inverses = 1.0f / out.roots;
    // Normalize: a vector of squared length 0 stays as it is.
    const float inv = out.inverses[0];
    const D3DXVECTOR3 n = PositiveZero(mm == 0.0f ? m : D3DXVECTOR3(m.x * inv, m.y * inv, m.z * inv));
    out.plane = {n, Dot(n, a), Dot(n, n)};
    return out;
}
inline float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
// (x, y, z, 1) through M: the rotation part, then the translation row.
inline D3DXVECTOR3 TransformPoint(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    return {p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
            p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43};
}

// ClosestPointOnTriangle, inline for the sweeps.
inline void ClosestPointOnTriangleOf(D3DXVECTOR3* out, const D3DXVECTOR3& p, const D3DXVECTOR3& a,
                                     const D3DXVECTOR3& b, const D3DXVECTOR3& c)
{
    const D3DXVECTOR3 ab = b - a, ac = c - a;
    const D3DXVECTOR3 ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        *out = a;
        return;
    }
    const D3DXVECTOR3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0.0f && d3 >= d4) {
        *out = b;
        return;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        const float den = d1 - d3;
        *out = den != 0.0f ? a + ab * (d1 / den) : D3DXVECTOR3(a);
        return;
    }
    const D3DXVECTOR3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0f && d6 >= d5) {
        *out = c;
        return;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        const float den = d2 - d6;
        *out = den != 0.0f ? a + ac * (d2 / den) : D3DXVECTOR3(a);
        return;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) {
        const float s = (d4 - d3) + (d5 - d6);
        *out = s == 0.0f ? D3DXVECTOR3(b) : b + (c - b) * ((d4 - d3) / s);
        return;
    }
    const float k = 1.0f / (va + vb + vc);
    *out = a + ab * (vb * k) + ac * (vc * k);
}

// RaySphereIntersect, inline for the sweeps.
inline int RaySphereIntersectOf(D3DXVECTOR3* out, const D3DXVECTOR3& o, const D3DXVECTOR3& d, const D3DXVECTOR3& c,
                                float r, float* t)
{
    const D3DXVECTOR3 m = o - c;
    const float b = Dot(m, d);
    const float k = Dot(m, m) - r * r;
    if (k > 0.0f && b > 0.0f)
        return 0;
    const float disc = b * b - k;
    if (disc < 0.0f)
        return 0;
    float along = -b - std::sqrt(disc);
    if (along < 0.0f)
        along = 0.0f;
    *out = o + d * along;
    if (t != nullptr)
        *t = along;
    return 1;
}

// A three-float copy of an output point that is stored back with w = 1 when
// it goes out of scope; an output the function leaves alone keeps its x, y, z.
class cOutW1 {
public:
    explicit cOutW1(D3DXVECTOR4* out) : out_(out), v_(out->x, out->y, out->z) {}
    ~cOutW1() { *out_ = D3DXVECTOR4(v_, 1.0f); }
    cOutW1(const cOutW1&) = delete;
    cOutW1& operator=(const cOutW1&) = delete;
    D3DXVECTOR3* Get() { return &v_; }

private:
    D3DXVECTOR4* out_;
    D3DXVECTOR3 v_;
};

// The 4-wide form of f: f runs on three-float copies of the outputs.
template <typename F>
decltype(auto) W1(D3DXVECTOR4* out, F f)
{
    cOutW1 o(out);
    return f(o.Get());
}
template <typename F>
decltype(auto) W1(D3DXVECTOR4* out1, D3DXVECTOR4* out2, F f)
{
    cOutW1 o1(out1), o2(out2);
    return f(o1.Get(), o2.Get());
}
template <typename F>
decltype(auto) W1(D3DXVECTOR4* out1, D3DXVECTOR4* out2, D3DXVECTOR4* out3, F f)
{
    cOutW1 o1(out1), o2(out2), o3(out3);
    return f(o1.Get(), o2.Get(), o3.Get());
}

} // namespace Geom::detail
