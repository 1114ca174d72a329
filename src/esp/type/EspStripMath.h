#pragma once
// The small vector steps the strip builders run per vertex, inline: the
// three components, length, unit (zero stays zero), the side vector of a
// strip row, the cubic Hermite blend (also on register lanes) and a row's
// points read into lanes.

#include "hw/math/HwFloat4.h"
#include "platform/math/D3DXMath.h"
#include "platform/math/HermiteBasis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace EspStrip {

inline D3DXVECTOR3 Xyz(const D3DXVECTOR4& v)
{
    return D3DXVECTOR3(v.x, v.y, v.z);
}

inline float Length(const D3DXVECTOR3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

inline D3DXVECTOR3 Unit(const D3DXVECTOR3& v)
{
    const float len = Length(v);
    return len > 0.0f ? v * (1.0f / len) : D3DXVECTOR3(0, 0, 0);
}

inline D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// unit(view x d); a short d is normalised first, a zero d gives zero.
inline D3DXVECTOR3 Side(const D3DXVECTOR3& view, D3DXVECTOR3 d, float shortLength)
{
    if (Length(d) <= shortLength)
        d = Unit(d);
    return Unit(Cross(view, d));
}

// Side of four rows at once, lane by lane as Side gives it: the steps d
// and the sides as x, y and z lanes.
inline void Sides4(const D3DXVECTOR3& view, Hw::Float4 dx, Hw::Float4 dy, Hw::Float4 dz, float shortLength,
                   Hw::Float4* sx, Hw::Float4* sy, Hw::Float4* sz)
{
    using Hw::Float4;
    const Float4 squared = dx * dx + dy * dy + dz * dz;
    // A step whose square is above four times the short length's is longer
    // than it whatever the rounding; when all four are, none is normalised.
    if (Hw::LaneBits(squared <= 4.0f * shortLength * shortLength) != 0) {
        const Float4 len = Hw::Sqrt4(squared);
        const Float4 inv = 1.0f / len;
        const Hw::Mask4 positive = len > 0.0f, shortStep = len <= shortLength;
        dx = shortStep ? (positive ? dx * inv : Float4{}) : dx;
        dy = shortStep ? (positive ? dy * inv : Float4{}) : dy;
        dz = shortStep ? (positive ? dz * inv : Float4{}) : dz;
    }
    const Float4 cx = view.y * dz - view.z * dy, cy = view.z * dx - view.x * dz, cz = view.x * dy - view.y * dx;
    const Float4 cross = Hw::Sqrt4(cx * cx + cy * cy + cz * cz);
    const Float4 crossInv = 1.0f / cross;
    const Hw::Mask4 crossPositive = cross > 0.0f;
    *sx = crossPositive ? cx * crossInv : Float4{};
    *sy = crossPositive ? cy * crossInv : Float4{};
    *sz = crossPositive ? cz * crossInv : Float4{};
}

inline D3DXVECTOR3 HermiteBlend(const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3& t0,
                                const D3DXVECTOR3& t1, float f)
{
    const HermiteBasis w(f);
    return p0 * w.p0 + t0 * w.t0 + p1 * w.p1 + t1 * w.t1;
}

// Point k of a row in lanes 0-2 from the 16 bytes at it; lane 3 is the
// next point's x, so only a point with one after it is read this way.
inline Hw::Float4 PointLanes(const D3DXVECTOR3* row, std::uint32_t k)
{
    Hw::Float4 v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(row + k), sizeof v);
    return v;
}

// Point k (k >= 2) in lanes 0-2 from the 16 bytes ending with it, so the
// last point of a row reads nothing past it.
inline Hw::Float4 PointLanesEnding(const D3DXVECTOR3* row, std::uint32_t k)
{
    Hw::Float4 v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(row + k + 1) - sizeof v, sizeof v);
    return __builtin_shufflevector(v, v, 1, 2, 3, 0);
}

// HermiteBlend on the lanes, each rounding as the scalar form.
inline Hw::Float4 HermiteBlend4(Hw::Float4 p0, Hw::Float4 p1, Hw::Float4 t0, Hw::Float4 t1, const HermiteBasis& w)
{
    return p0 * w.p0 + t0 * w.t0 + p1 * w.p1 + t1 * w.t1;
}

// The segment i of sample t, kept at most `last`, and its fraction f. The
// sample is held inside 0..last before it becomes an index: a NaN sample
// (an endless or NaN counter) takes segment 0, and one past the range of
// an unsigned int, which converts to nothing defined, takes `last`.
inline std::uint32_t SampleIndex(float t, std::uint32_t last, float* f)
{
    const float held = t > 0.0f ? std::min(t, static_cast<float>(last)) : 0.0f;
    const std::uint32_t i = std::min(static_cast<std::uint32_t>(held), last);
    *f = t - static_cast<float>(i);
    return i;
}

// Pulls each point of the row (from the second) to at most `limit` from
// the one before it, head to tail.
inline void LimitSegments(D3DXVECTOR3* h, std::uint32_t n, float limit)
{
    for (std::uint32_t i = 1; i < n; ++i) {
        const D3DXVECTOR3 step = h[i] - h[i - 1];
        if (Length(step) > limit)
            h[i] = h[i - 1] + Unit(step) * limit;
    }
}

// The along-coordinate of row i with step g: i g (1 - i g reversed); while
// the history fills it is stretched and kept inside the texture.
inline float RowV(std::uint32_t i, float g, bool reverse, bool filling, float stretch, float lengthRepeat)
{
    float t = static_cast<float>(i) * g;
    if (filling) {
        t *= stretch;
        return reverse ? std::fmax(1.0f - t, 0.0f) : std::fmin(t, lengthRepeat - 0.01f);
    }
    return reverse ? 1.0f - t : t;
}

// Texture coordinates of `pairs` rows (uA, t, uB, t), across 0 and `width`
// (exchanged with `swap`).
inline void WriteRowUVs(float* out, std::uint32_t pairs, float g, bool reverse, bool swap, bool filling, float stretch,
                        float lengthRepeat, float width)
{
    const float a = swap ? width : 0.0f, b = swap ? 0.0f : width;
    for (std::uint32_t i = 0; i < pairs; ++i) {
        const float t = RowV(i, g, reverse, filling, stretch, lengthRepeat);
        *out++ = a;
        *out++ = t;
        *out++ = b;
        *out++ = t;
    }
}

} // namespace EspStrip
