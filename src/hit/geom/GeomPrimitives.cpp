#include "hit/geom/GeomPrimitives.h"

#include "hit/geom/GeomVector.h"
#include "hw/math/HwAngle.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdint>

namespace Geom {

using namespace detail;

namespace {

// At and above 2^23 a float has no fraction bits.
constexpr float kNoFraction = 8388608.0f;
constexpr int kMaxDigits = 12;
// ConvexPlanesPushOut's starting "least outside" distance.
constexpr float kFarOutside = 10000.0f;

// The push-out with an optional reference point; without one a point behind
// a face comes out as it is.
int PushOut(D3DXVECTOR3* out, const D3DXVECTOR3& p, float r, const PlaneRecord* planes, int count,
            const D3DXVECTOR3* c)
{
    if (planes == nullptr || count <= 0)
        return 0;
    int index = 0;
    float best = kFarOutside;
    for (int i = 0; i < count; ++i) {
        const float s = (Dot(planes[i].n, p) - planes[i].d) / planes[i].nn;
        if (s > r)
            return 0;
        if (s < best) {
            best = s;
            index = i;
        }
    }
    if (best < 0.0f) {
        *out = c != nullptr ? (p + *c) * 0.5f : p;
        return 1;
    }
    const PlaneRecord& plane = planes[index];
    *out = p - plane.n * (Dot(plane.n, p) - plane.d);
    return 1;
}

} // namespace

PlaneRecord DefaultPlane() { return {D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.0f, 1.0f}; }

PlaneRecord PlaneFromPointNormal(PointArg p, PointArg n) { return {n, Dot(n, p), Dot(n, n)}; }

PlaneRecord PlaneFromPoints(PointArg a, PointArg b, PointArg c) { return PlaneOfCorners(a, b, c).plane; }

PlaneRecord PlaneFromPoints(const D3DXVECTOR3 points[3]) { return PlaneFromPoints(points[0], points[1], points[2]); }

namespace {

// n - 1 digits after the point, added up from the last as the digit loop does.
float DigitSum(const int* digit, int count)
{
    float sum = 0.0f;
    for (int k = count - 1; k >= 0; --k)
        sum = (sum + static_cast<float>(digit[k])) * 0.1f;
    return sum;
}

// The short form serves n = 1..kTableDigits.
constexpr int kTableDigits = 4;
constexpr std::uint64_t kPowersOfTen[kTableDigits + 1] = {1, 10, 100, 1000, 10000};

// DigitSum of every kept-digit group q (n - 1 digits, the last one raised by
// the carry c) at [n][2 q + c], made by DigitSum itself.
struct cDigitSums {
    float sums[kTableDigits + 1][2 * 1000];
    cDigitSums()
    {
        for (int n = 2; n <= kTableDigits; ++n) {
            const int kept = n - 1;
            for (std::uint64_t q = 0; q < kPowersOfTen[kept]; ++q) {
                for (int carry = 0; carry < 2; ++carry) {
                    int digit[kTableDigits];
                    for (int k = 0; k < kept; ++k)
                        digit[k] = static_cast<int>(q / kPowersOfTen[kept - 1 - k] % 10);
                    digit[kept - 1] += carry;
                    sums[n][2 * q + static_cast<std::uint64_t>(carry)] = DigitSum(digit, kept);
                }
            }
        }
    }
};

const cDigitSums& DigitSums()
{
    static const cDigitSums table;
    return table;
}

} // namespace

float RoundDecimalsByDigits(float x, int n)
{
    if (!std::isfinite(x) || std::fabs(x) >= kNoFraction)
        return x;
    const float sign = std::signbit(x) ? -1.0f : 1.0f;
    const float magnitude = std::fabs(x);
    int whole = static_cast<int>(magnitude);
    float f = magnitude - static_cast<float>(whole);
    if (n <= 0)
        return sign * static_cast<float>(whole);
    n = std::min(n, kMaxDigits);
    int digit[kMaxDigits];
    for (int k = 0; k < n; ++k) {
        f = f * 10.0f;
        digit[k] = static_cast<int>(f);
        f = f - static_cast<float>(digit[k]);
    }
    // A digit may become 10: the sum below carries it.
    if (digit[n - 1] >= 5) {
        if (n == 1)
            ++whole;
        else
            ++digit[n - 2];
    }
    return sign * (static_cast<float>(whole) + DigitSum(digit, n - 1));
}

namespace {

// The digit loop with every lane stepping together: the same float
// operations in the same order as RoundDecimalsByDigits, lane by lane; N
// digits (0 to kMaxDigits), known when compiled so that the loops unroll.
template <int N>
Hw::Float4 RoundDigits4(Hw::Float4 x)
{
    using Hw::Float4;
    using Int4 = Hw::Mask4;
    const Int4 bits = reinterpret_cast<Int4>(x);
    const Int4 signBit = bits & static_cast<int>(0x80000000u);
    const Float4 magnitude = reinterpret_cast<Float4>(bits & 0x7fffffff);
    // Not finite or without a fraction: unchanged (NaN compares false).
    const Int4 plain = magnitude < kNoFraction;
    const Float4 sign = reinterpret_cast<Float4>(reinterpret_cast<Int4>(Float4{1.0f, 1.0f, 1.0f, 1.0f}) | signBit);
    Int4 whole = __builtin_convertvector(plain ? magnitude : Float4{}, Int4);
    Float4 rounded;
    if constexpr (N == 0) {
        rounded = sign * __builtin_convertvector(whole, Float4);
    } else {
        Float4 f = magnitude - __builtin_convertvector(whole, Float4);
        Int4 digit[N];
        for (int k = 0; k < N; ++k) {
            f = f * 10.0f;
            digit[k] = __builtin_convertvector(f, Int4);
            f = f - __builtin_convertvector(digit[k], Float4);
        }
        // A comparison is -1 where it holds: subtracting it adds the carry.
        const Int4 carry = digit[N - 1] >= 5;
        if constexpr (N == 1)
            whole -= carry;
        else
            digit[N - 2] -= carry;
        Float4 sum{};
        for (int k = N - 2; k >= 0; --k)
            sum = (sum + __builtin_convertvector(digit[k], Float4)) * 0.1f;
        rounded = sign * (__builtin_convertvector(whole, Float4) + sum);
    }
    return plain ? rounded : x;
}

template <int... N>
Hw::Float4 RoundDigits4(Hw::Float4 x, int n, std::integer_sequence<int, N...>)
{
    Hw::Float4 out = x;
    static_cast<void>(((n == N ? (out = RoundDigits4<N>(x), true) : false) || ...));
    return out;
}

} // namespace

Hw::Float4 RoundDecimals4(Hw::Float4 x, int n)
{
    // The digits the sweeps and tests round to first.
    if (n == 4)
        return RoundDigits4<4>(x);
    if (n == 3)
        return RoundDigits4<3>(x);
    return RoundDigits4(x, std::clamp(n, 0, kMaxDigits), std::make_integer_sequence<int, kMaxDigits + 1>{});
}

// Once the fraction lies on the grid of 2^-21 (f = F / 2^21), every later
// product 10 x f of the digit loop needs at most 24 bits and is exact: the
// remaining digits are then the decimal digits of F / 2^21, which one
// integer product gives. From |x| = 4 on that holds at the start; below, the
// loop's own steps run until it holds. The sum of the kept digits comes from
// the table the loop's own sum filled, so the result is the loop's, bit for
// bit.
float RoundDecimals(float x, int n)
{
    constexpr float kGrid = 2097152.0f; // 2^21
    constexpr int kGridBits = 21;
    const float magnitude = std::fabs(x);
    if (n < 1 || n > kTableDigits || !(magnitude < kNoFraction))
        return RoundDecimalsByDigits(x, n);
    const auto whole = static_cast<std::uint32_t>(magnitude);
    float f = magnitude - static_cast<float>(whole);
    std::uint64_t digits = 0;
    for (int k = 0; k < n; ++k) {
        const float onGrid = f * kGrid; // exact: a power of two
        const auto grid = static_cast<std::uint64_t>(onGrid);
        if (static_cast<float>(grid) == onGrid) {
            const std::uint64_t scale = kPowersOfTen[n - k];
            digits = digits * scale + ((grid * scale) >> kGridBits);
            break;
        }
        f = f * 10.0f;
        const auto digit = static_cast<std::uint32_t>(f);
        f = f - static_cast<float>(digit);
        digits = digits * 10 + digit;
    }
    const std::uint64_t kept = digits / 10;
    const std::uint32_t carry = digits % 10 >= 5 ? 1u : 0u;
    const float rounded = n == 1 ? static_cast<float>(whole + carry)
                                 : static_cast<float>(whole) + DigitSums().sums[n][2 * kept + carry];
    return std::signbit(x) ? -rounded : rounded;
}

float RoundingReach(float x) { return 0.002f + std::fabs(x) * 0x1p-19f; }

D3DXVECTOR3 SelectPoint(unsigned flag, PointArg first, PointArg second) { return (flag & 1u) != 0 ? first : second; }

float YawDifference(PointArg a, PointArg b)
{
    return WrapAngle(WrapAngle(std::atan2(a.x, a.z)) - WrapAngle(std::atan2(b.x, b.z)));
}


int PointInSphere(PointArg p, PointArg c, float r) { return r * r >= DistSq(p, c) ? 1 : 0; }

int PointInAabb(PointArg p, PointArg max, PointArg min)
{
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z ? 1 : 0;
}

float PointAabbDistanceSq(PointArg p, PointArg max, PointArg min)
{
    float d = 0.0f;
    const float pv[3] = {p.x, p.y, p.z}, hi[3] = {max.x, max.y, max.z}, lo[3] = {min.x, min.y, min.z};
    for (int i = 0; i < 3; ++i) {
        if (pv[i] < lo[i])
            d += (lo[i] - pv[i]) * (lo[i] - pv[i]);
        else if (pv[i] > hi[i])
            d += (pv[i] - hi[i]) * (pv[i] - hi[i]);
    }
    return d;
}

int SphereAabbTest(PointArg c, float r, PointArg max, PointArg min)
{
    return PointAabbDistanceSq(c, max, min) <= r * r ? 1 : 0;
}

int QuadContains(const QuadCorner q[4], float x, float z)
{
    const auto side = [x, z](const QuadCorner& u, const QuadCorner& v) {
        return (v.y - u.y) * (x - u.x) - (v.x - u.x) * (z - u.y);
    };
    if (side(q[0], q[1]) > 0.0f || side(q[0], q[3]) < 0.0f || side(q[2], q[3]) > 0.0f || side(q[2], q[1]) < 0.0f)
        return 0;
    return 1;
}

int PointInQuadPrism(PointArg p, const QuadCorner q[4], float yMin, float yMax)
{
    if (yMin > p.y || yMax < p.y)
        return 0;
    return QuadContains(q, p.x, p.z);
}

float PlaneSignedDistance(PointArg p, const PlaneRecord& plane) { return (Dot(plane.n, p) - plane.d) / plane.nn; }

void ProjectOntoPlane(D3DXVECTOR3* out, PointArg p, const PlaneRecord& plane)
{
    *out = p - plane.n * (Dot(plane.n, p) - plane.d);
}

void PlaneNormal(D3DXVECTOR3* out, PointArg a, PointArg b, PointArg c) { *out = UnitNormal(a, b, c); }

void PlaneNormal(D3DXVECTOR4* out, PointArg a, PointArg b, PointArg c)
{
    *out = D3DXVECTOR4(UnitNormal(a, b, c), 1.0f);
}

void ProjectOntoTrianglePlane(D3DXVECTOR3* out, PointArg p, PointArg a, PointArg b, PointArg c)
{
    const D3DXVECTOR3 n = UnitNormal(a, b, c);
    const float k = RoundDecimals((Dot(p, n) - Dot(a, n)) / Dot(n, n), 4);
    *out = p - n * k;
}

void ProjectOntoTrianglePlane(D3DXVECTOR4* out, PointArg p, PointArg a, PointArg b, PointArg c)
{
    W1(out, [&](D3DXVECTOR3* o) { ProjectOntoTrianglePlane(o, p, a, b, c); });
}

int PointOnTrianglePlane(PointArg p, PointArg a, PointArg b, PointArg c)
{
    D3DXVECTOR3 q;
    ProjectOntoTrianglePlane(&q, p, a, b, c);
    return DistSq(p, q) < kEpsilon ? 1 : 0;
}

int SphereTrianglePlaneTest(PointArg p, float r, PointArg a, PointArg b, PointArg c)
{
    const D3DXVECTOR3 n = UnitNormal(a, b, c);
    return r >= std::fabs(Dot(n, p) - Dot(n, a)) ? 1 : 0;
}

int SegmentCrossesTrianglePlane(PointArg p0, PointArg p1, float r, PointArg a, PointArg b, PointArg c)
{
    return SegmentCrossesPlane(p0, p1, r, PlaneFromPoints(a, b, c));
}

int SegmentCrossesPlane(PointArg p0, PointArg p1, float r, const PlaneRecord& plane)
{
    float s0;
    return DistancesCrossPlane(Dot(plane.n, p0) - plane.d, Dot(plane.n, p1) - plane.d, r, &s0);
}

int DistancesMayCross(float d0, float d1, float r)
{
    // Beyond max(r, 0) + RoundingReach both rounded distances keep their
    // sign, stay non-zero and stay beyond r: the answer is 0.
    const float least = r > 0.0f ? r : 0.0f;
    return (d0 > 0.0f) == (d1 > 0.0f) && std::fabs(d0) > least + RoundingReach(d0) &&
                   std::fabs(d1) > least + RoundingReach(d1)
               ? 0
               : 1;
}

int RoundedDistancesCross(float r0, float r1, float r)
{
    return r0 * r1 < 0.0f || r >= std::fabs(r0) || r >= std::fabs(r1) ? 1 : 0;
}

int DistancesCrossPlane(float d0, float d1, float r, float* s0)
{
    if (!DistancesMayCross(d0, d1, r))
        return 0;
    const Hw::Float4 rounded = RoundDecimals4(Hw::Float4{d0, d1, 0.0f, 0.0f}, 4);
    if (!RoundedDistancesCross(rounded[0], rounded[1], r))
        return 0;
    *s0 = rounded[0];
    return 1;
}

int ProjectIfClose(D3DXVECTOR3* out, PointArg p, float r, PointArg a, PointArg b, PointArg c)
{
    if (!SphereTrianglePlaneTest(p, r, a, b, c))
        return 0;
    ProjectOntoTrianglePlane(out, p, a, b, c);
    return 1;
}

int ProjectIfClose(D3DXVECTOR4* out, PointArg p, float r, PointArg a, PointArg b, PointArg c)
{
    return W1(out, [&](D3DXVECTOR3* o) { return ProjectIfClose(o, p, r, a, b, c); });
}

int ConvexPlanesPushOut(D3DXVECTOR3* out, PointArg p, float r, const PlaneRecord* planes, int count, PointArg c)
{
    return PushOut(out, p, r, planes, count, &c);
}

int ConvexPlanesPushOut(D3DXVECTOR4* out, PointArg p, float r, const PlaneRecord* planes, int count, PointArg c)
{
    return W1(out, [&](D3DXVECTOR3* o) { return PushOut(o, p, r, planes, count, &c); });
}

int SegmentPlanesPushOut(D3DXVECTOR3* out, PointArg p0, PointArg p1, float r, const PlaneRecord* planes, int count,
                         const D3DXVECTOR3* c)
{
    return PushOut(out, p1, r, planes, count, c) || PushOut(out, p0, r, planes, count, c) ? 1 : 0;
}

int SegmentPlanesPushOut(D3DXVECTOR4* out, PointArg p0, PointArg p1, float r, const PlaneRecord* planes, int count,
                         const D3DXVECTOR3* c)
{
    return W1(out, [&](D3DXVECTOR3* o) { return SegmentPlanesPushOut(o, p0, p1, r, planes, count, c); });
}

void ClosestPointOnSegment(D3DXVECTOR3* out, PointArg p, PointArg a, PointArg b)
{
    const D3DXVECTOR3 ab = b - a;
    if (Length(ab) < kShortSegment) {
        *out = a;
        return;
    }
    const float t = Clamp01(Dot(p - a, ab) / LengthSq(ab));
    *out = a + ab * t;
}

void ClosestPointOnSegment(D3DXVECTOR4* out, PointArg p, PointArg a, PointArg b)
{
    W1(out, [&](D3DXVECTOR3* o) { ClosestPointOnSegment(o, p, a, b); });
}

float PointSegmentDistanceSq(PointArg p, PointArg a, PointArg b)
{
    const D3DXVECTOR3 e = p - a, f = b - a;
    const float g = Dot(e, f);
    if (g <= 0.0f)
        return Dot(e, e);
    const float ff = Dot(f, f);
    if (g >= ff)
        return DistSq(p, b);
    return Dot(e, e) - g * g / ff;
}

int PointOnSegment(PointArg p, PointArg a, PointArg b) { return PointSegmentDistanceSq(p, a, b) < kEpsilon ? 1 : 0; }

void ClosestPointOnTriangle(D3DXVECTOR3* out, PointArg p, PointArg a, PointArg b, PointArg c)
{
    ClosestPointOnTriangleOf(out, p, a, b, c);
}

void ClosestPointOnTriangle(D3DXVECTOR4* out, PointArg p, PointArg a, PointArg b, PointArg c)
{
    W1(out, [&](D3DXVECTOR3* o) { ClosestPointOnTriangle(o, p, a, b, c); });
}

void ClampToAabb(D3DXVECTOR3* out, PointArg p, PointArg max, PointArg min)
{
    *out = D3DXVECTOR3(std::min(std::max(p.x, min.x), max.x), std::min(std::max(p.y, min.y), max.y),
                       std::min(std::max(p.z, min.z), max.z));
}

void ClampToAabb(D3DXVECTOR4* out, PointArg p, PointArg max, PointArg min)
{
    W1(out, [&](D3DXVECTOR3* o) { ClampToAabb(o, p, max, min); });
}

int SphereTriangleTest(D3DXVECTOR3* out, PointArg p, float r, PointArg a, PointArg b, PointArg c)
{
    ClosestPointOnTriangle(out, p, a, b, c);
    return DistSq(*out, p) - r * r <= kEpsilon ? 1 : 0;
}

int SphereTriangleTest(D3DXVECTOR4* out, PointArg p, float r, PointArg a, PointArg b, PointArg c)
{
    return W1(out, [&](D3DXVECTOR3* o) { return SphereTriangleTest(o, p, r, a, b, c); });
}

int SphereSegmentTest(PointArg p, float r, PointArg a, PointArg b)
{
    D3DXVECTOR3 q;
    ClosestPointOnSegment(&q, p, a, b);
    return DistSq(q, p) < r * r ? 1 : 0;
}

int SphereCapsuleTest(PointArg p, float r1, PointArg a, PointArg b, float r2)
{
    D3DXVECTOR3 q;
    ClosestPointOnSegment(&q, p, a, b);
    const float sum = r1 + r2;
    return sum * sum > DistSq(q, p) ? 1 : 0;
}

} // namespace Geom
