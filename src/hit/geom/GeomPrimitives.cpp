#include "hit/geom/GeomPrimitives.h"

#include "hit/geom/GeomVector.h"
#include "hw/math/HwAngle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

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
constexpr float DigitSum(const int* digit, int count)
{
    float sum = 0.0f;
    for (int k = count - 1; k >= 0; --k)
        sum = (sum + static_cast<float>(digit[k])) * 0.1f;
    return sum;
}

// The short forms serve n = 1..kTableDigits.
constexpr int kTableDigits = 4;
constexpr std::uint64_t kPowersOfTen[kTableDigits + 1] = {1, 10, 100, 1000, 10000};
constexpr int kMostKept = 1000;

// DigitSum of the kept digits with the carry added to the last, at [n][j]
// for j = kept digits + carry (0 to 10^(n - 1)), made by DigitSum itself. A
// kept group and the carry give the same sum as their total: a last digit
// raised to 10 adds 10 x 0.1f, which is 1 exactly, to the digit before.
struct cDigitSums {
    float sums[kTableDigits + 1][kMostKept + 1];
    constexpr cDigitSums() : sums{}
    {
        for (int n = 2; n <= kTableDigits; ++n) {
            const int kept = n - 1, top = static_cast<int>(kPowersOfTen[kept]);
            for (int j = 0; j <= top; ++j) {
                const int group = j < top ? j : top - 1;
                int digit[kTableDigits] = {};
                for (int k = 0; k < kept; ++k)
                    digit[k] = group / static_cast<int>(kPowersOfTen[kept - 1 - k]) % 10;
                digit[kept - 1] += j < top ? 0 : 1;
                sums[n][j] = DigitSum(digit, kept);
            }
        }
    }
};

constexpr cDigitSums kDigitSums{};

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

#if defined(__SSE2__) && defined(__x86_64__)

// The short lane forms of the digit loop for three and four digits.
//
// With g_k = fl(10 f_k) the loop's products, let A_k be the digits taken
// before g_k read as a whole number, times 10, plus g_k. The loop's result
// is whole + the table sum at j = floor(A_(N-2) + 1/2): the last digit is 5
// or more just when the fraction left after g_(N-2) is a half or more
// (fl(10 f) >= 5 just when f >= 1/2, for every float f below 1).
//
// A_(N-2) is 10^(N-1) f moved by the products' roundings, so j is the whole
// number nearest to fl(10^(N-1) f) unless that lies close to a half. Where a
// lane's does, j comes from the loop's products themselves (LoopIndex): a
// fraction on the grid of 2^-23 is on the grid of 2^-21 after one more
// product (10 f is exact below 4, and from 4 on it rounds to that grid), and
// from then on every product is exact, so two products, rounded to 24 bits
// in integers as the float product rounds, give A exactly. For |x| >= 1 the
// fraction times 2^23 is the low word of |x| + 2^29 in double. For |x| < 1
// the loop's products while its digits are 0 are p1 = fl(10 |x|), p2 =
// fl(10 p1) and p3 = fl(10 p2); the first one of at least 1 lies on the grid
// of 2^-23 and carries the first digit. Every lane works out every case and
// takes its own.

constexpr int kLow23 = 0x7fffff;
constexpr float kTwo23 = 8388608.0f;

inline __m128i Splat(int v) { return _mm_set1_epi32(v); }
inline __m128 Splat(float v) { return _mm_set1_ps(v); }

// a where mask is set, else b.
inline __m128i Select(__m128i mask, __m128i a, __m128i b)
{
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

inline __m128i Times10(__m128i v) { return _mm_add_epi32(_mm_slli_epi32(v, 3), _mm_add_epi32(v, v)); }

// v times k, for v below 2^15.
inline __m128i TimesSmall(__m128i v, int k) { return _mm_madd_epi16(v, Splat(k)); }

// floor(v / 2^23 + 1/2).
inline __m128i Half23(__m128i v) { return _mm_srli_epi32(_mm_add_epi32(v, Splat(1 << 22)), 23); }

// v (below 2^31) rounded to 24 bits, as a float product is rounded.
inline __m128i Round24(__m128i v) { return _mm_cvttps_epi32(_mm_cvtepi32_ps(v)); }

// The same for a multiple of 4 below 10 x 2^23: from 2^26 on it goes to a
// multiple of 8, a half to the even one.
inline __m128i Round24Of4(__m128i v)
{
    const __m128i high = _mm_cmpgt_epi32(v, Splat((1 << 26) - 1));
    const __m128i up = _mm_and_si128(_mm_cmpeq_epi32(_mm_and_si128(v, Splat(8)), Splat(8)), high);
    return _mm_andnot_si128(_mm_and_si128(high, Splat(7)),
                            _mm_sub_epi32(_mm_add_epi32(v, _mm_and_si128(high, Splat(3))), up));
}

// Two products from the fraction f = F / 2^23, F the low 23 bits of v:
// first = g_0 x 2^23 and second = A_1 x 2^23 (A_1 = 10 floor(g_0) + g_1), a
// multiple of 4.
struct cProducts {
    __m128i first, second;
};

inline cProducts TwoProducts(__m128i v)
{
    const __m128i x = Times10(_mm_and_si128(v, Splat(kLow23)));
    const __m128i below = _mm_and_si128(Times10(v), Splat(kLow23)); // the fraction left after an exact g_0
    const __m128i first = Round24(x);
    // From 4 on g_0 lies on the grid and g_1 is exact; below, g_0 is exact.
    const __m128i onGrid = _mm_cmpgt_epi32(x, Splat((1 << 25) - 1));
    const __m128i exactFirst = _mm_add_epi32(Times10(_mm_sub_epi32(x, below)), Round24Of4(Times10(below)));
    return {first, Select(onGrid, Times10(first), exactFirst)};
}

// j of every lane from the digit loop's products, as above; m is |x| where
// that is plain, else 0.
template <int N>
__m128i LoopIndex(__m128 magnitude, __m128 m)
{
    const __m128i atLeast1 = _mm_castps_si128(_mm_cmpnlt_ps(m, Splat(1.0f)));
    const __m128d lower = _mm_add_pd(_mm_cvtps_pd(magnitude), _mm_set1_pd(536870912.0));
    const __m128d upper = _mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(magnitude, magnitude)), _mm_set1_pd(536870912.0));
    const __m128i fraction =
        _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(lower), _mm_castpd_ps(upper), _MM_SHUFFLE(2, 0, 2, 0)));
    // p1 x 2^23; p1 >= 1 just when |x| >= 0.1f.
    const __m128 p1 = _mm_mul_ps(m, Splat(10.0f * kTwo23));
    const __m128 tenths = _mm_cmpnlt_ps(m, Splat(0.1f));
    const __m128i atLeastTenth = _mm_castps_si128(tenths);
    if constexpr (N == 4) {
        const __m128 p2 = _mm_mul_ps(p1, Splat(10.0f));
        const __m128i atLeastHundredth = _mm_castps_si128(_mm_cmpnlt_ps(p2, Splat(kTwo23)));
        // p1, else p2 (the same product as p1 x 10).
        const __m128 step = _mm_or_ps(_mm_and_ps(tenths, Splat(1.0f)), _mm_andnot_ps(tenths, Splat(10.0f)));
        const __m128i lead = _mm_cvttps_epi32(_mm_mul_ps(p1, step));
        const __m128i digit = _mm_srli_epi32(lead, 23);
        const cProducts two = TwoProducts(Select(atLeast1, fraction, lead));
        // A_2 = 10 A_1 (g_1 lies on the grid); 100 digit + A_1; 10 digit + g_0; p3.
        const __m128i fromWhole =
            _mm_srli_epi32(_mm_add_epi32(Times10(_mm_srli_epi32(two.second, 2)), Splat(1 << 20)), 21);
        const __m128i fromTenth = _mm_add_epi32(TimesSmall(digit, 100), Half23(two.second));
        const __m128i fromHundredth = _mm_add_epi32(TimesSmall(digit, 10), Half23(two.first));
        const __m128i fromSmall = Half23(_mm_cvttps_epi32(_mm_mul_ps(p2, Splat(10.0f))));
        return _mm_or_si128(_mm_or_si128(_mm_and_si128(atLeast1, fromWhole),
                                         _mm_and_si128(_mm_andnot_si128(atLeast1, atLeastTenth), fromTenth)),
                            _mm_or_si128(_mm_and_si128(_mm_andnot_si128(atLeastTenth, atLeastHundredth), fromHundredth),
                                         _mm_andnot_si128(atLeastHundredth, fromSmall)));
    } else {
        const __m128i lead = _mm_cvttps_epi32(p1);
        const __m128i digit = _mm_srli_epi32(lead, 23);
        const cProducts two = TwoProducts(Select(atLeast1, fraction, lead));
        // A_1; 10 digit + g_0; p2.
        const __m128i fromWhole = Half23(two.second);
        const __m128i fromTenth = _mm_add_epi32(TimesSmall(digit, 10), Half23(two.first));
        const __m128i fromSmall = Half23(_mm_cvttps_epi32(_mm_mul_ps(p1, Splat(10.0f))));
        return _mm_or_si128(_mm_and_si128(atLeast1, fromWhole),
                            _mm_or_si128(_mm_and_si128(_mm_andnot_si128(atLeast1, atLeastTenth), fromTenth),
                                         _mm_andnot_si128(atLeastTenth, fromSmall)));
    }
}

template <int N>
Hw::Float4 ShortDigits4(Hw::Float4 in)
{
    static_assert(N == 3 || N == 4);
    const __m128 x = reinterpret_cast<__m128>(in);
    const __m128 absMask = _mm_castsi128_ps(Splat(0x7fffffff));
    const __m128 magnitude = _mm_and_ps(x, absMask);
    // Not finite or without a fraction (NaN compares false): such a lane
    // goes on as 0, whose sum is +0, and takes all of x back.
    const __m128 plain = _mm_cmplt_ps(magnitude, Splat(kNoFraction));
    const __m128 m = _mm_and_ps(magnitude, plain);
    const __m128 signOrX = _mm_andnot_ps(_mm_and_ps(plain, absMask), x);
    const __m128 whole = _mm_cvtepi32_ps(_mm_cvttps_epi32(m));
    // A_(N-2) lies within 111 x 2^-21 of 10^(N-1) f for four digits (11 x
    // 2^-21 for three): each product rounds by at most 2^-21, carried on
    // times 10; y = fl(10^(N-1) f) adds at most 2^-15 (2^-18). Unless y lies
    // within 2^-13 (2^-16) of a half, A + 1/2 and y + 1/2 have the same
    // whole numbers below them, so the one nearest y is floor(A + 1/2).
    constexpr float kScale = N == 4 ? 1000.0f : 100.0f;
    constexpr float kNear = 0.5f - (N == 4 ? 0x1p-13f : 0x1p-16f);
    const __m128 y = _mm_mul_ps(_mm_sub_ps(m, whole), Splat(kScale));
    __m128i j = _mm_cvtps_epi32(y);
    const __m128 off = _mm_and_ps(_mm_sub_ps(y, _mm_cvtepi32_ps(j)), absMask);
    if (_mm_movemask_ps(_mm_cmpnlt_ps(off, Splat(kNear))) != 0) [[unlikely]]
        j = LoopIndex<N>(magnitude, m);
    const float* sums = kDigitSums.sums[N];
    const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(j));
    const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(j, j)));
    const __m128 sum = _mm_movelh_ps(
        _mm_unpacklo_ps(_mm_load_ss(sums + static_cast<std::uint32_t>(low)), _mm_load_ss(sums + (low >> 32))),
        _mm_unpacklo_ps(_mm_load_ss(sums + static_cast<std::uint32_t>(high)), _mm_load_ss(sums + (high >> 32))));
    return reinterpret_cast<Hw::Float4>(_mm_or_ps(_mm_add_ps(whole, sum), signOrX));
}

#endif

} // namespace

Hw::Float4 RoundDecimals4(Hw::Float4 x, int n)
{
    // The digits the sweeps and tests round to first.
#if defined(__SSE2__) && defined(__x86_64__)
    if (n == 4)
        return ShortDigits4<4>(x);
    if (n == 3)
        return ShortDigits4<3>(x);
#else
    if (n == 4)
        return RoundDigits4<4>(x);
    if (n == 3)
        return RoundDigits4<3>(x);
#endif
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
                                 : static_cast<float>(whole) + kDigitSums.sums[n][kept + carry];
    return std::signbit(x) ? -rounded : rounded;
}

float RoundingReach(float x) { return 0.002f + std::fabs(x) * 0x1p-19f; }

D3DXVECTOR3 SelectPoint(unsigned flag, PointArg first, PointArg second) { return (flag & 1u) != 0 ? first : second; }

float YawDifference(PointArg a, PointArg b)
{
    return WrapAngle(WrapAngle(std::atan2(a.x, a.z)) - WrapAngle(std::atan2(b.x, b.z)));
}


int PointInSphere(PointArg p, PointArg c, float r) { return r * r >= DistSq(p, c) ? 1 : 0; }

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
