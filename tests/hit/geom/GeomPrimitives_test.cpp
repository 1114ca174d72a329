#include "hit/geom/GeomPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace Geom;

using V3 = D3DXVECTOR3;

void ExpectNear(const V3& got, const V3& want, float tol = 1e-5f)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST(RoundDecimals, Table)
{
    struct Case {
        float x;
        int n;
        float want;
    };
    const Case cases[] = {
        {-1.23456f, 4, -1.235f}, // three decimals, half up by the fourth digit
        {0.9996f, 4, 1.0f},      // the incremented digit carries through the sum
        {1.23449f, 4, 1.234f},   // later digits are ignored
        {2.75f, 0, 2.0f},        // n = 0 truncates
        {-2.75f, 0, -2.0f},
        {2.5f, 1, 3.0f},         // n = 1 rounds into the integer part
        {2.49f, 1, 2.0f},
        {-0.05f, 2, -0.1f},
        {1e10f, 4, 1e10f},       // no fraction left
        {8388608.5f, 4, 8388608.5f},
        // The positions of the player's collision response.
        {1.2345f, 4, 1.235f},
        {-1.2345f, 4, -1.235f},
        {-1.23449f, 4, -1.234f},
        {2.9999f, 4, 3.0f},
        {0.0004f, 4, 0.0f},
        {0.0005f, 4, 0.001f},
        {7.6f, 0, 7.0f},
        {-7.6f, 0, -7.0f},
        {7.5f, 1, 8.0f},
        {-7.4f, 1, -7.0f},
        {123456.7f, 4, 123456.7f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(RoundDecimals(c.x, c.n), c.want) << c.x << " " << c.n;
}

TEST(RoundDecimals, NonFiniteComesBackUnchanged)
{
    EXPECT_TRUE(std::isnan(RoundDecimals(std::numeric_limits<float>::quiet_NaN(), 4)));
    EXPECT_EQ(RoundDecimals(std::numeric_limits<float>::infinity(), 4), std::numeric_limits<float>::infinity());
    EXPECT_EQ(RoundDecimals(-std::numeric_limits<float>::infinity(), 3), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(RoundDecimals(-3e9f, 4), -3e9f);
}

// The short form gives the digit loop's result bit for bit: edge values
// around 4, 2^23, carries through 9s, signed zeros and denormals, then
// random bit patterns and random values of every size, for n = -1..13.
TEST(RoundDecimals, ShortFormEqualsTheDigitLoop)
{
    const auto same = [](float x, int n) {
        const float got = RoundDecimals(x, n), want = RoundDecimalsByDigits(x, n);
        return std::memcmp(&got, &want, sizeof got) == 0 || (std::isnan(got) && std::isnan(want));
    };
    const float edges[] = {4.0f, std::nextafter(4.0f, 0.0f), std::nextafter(4.0f, 8.0f), 8388607.5f,
                           std::nextafter(8388608.0f, 0.0f), 8388608.0f, 9.9995f, 9.99995f, 99.95f, 4.00005f,
                           4.5f, 5.0f, 0.0f, -0.0f, 1e-40f, 0.9996f, 1.23456f, 3.99995f, 1000.0f, 999.99951f,
                           std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (const float e : edges)
        for (int n = -1; n <= 13; ++n) {
            EXPECT_TRUE(same(e, n)) << e << " " << n;
            EXPECT_TRUE(same(-e, n)) << -e << " " << n;
        }
    std::mt19937 rng(31);
    std::uniform_int_distribution<std::uint32_t> pattern;
    std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
    std::uniform_int_distribution<int> digits(0, 6);
    int failures = 0;
    for (int i = 0; i < 400000 && failures < 10; ++i) {
        const std::uint32_t bits = pattern(rng);
        float x;
        std::memcpy(&x, &bits, sizeof x);
        const int n = digits(rng);
        const float v = value(rng);
        if (!same(x, n) || !same(v, n)) {
            ADD_FAILURE() << x << " " << v << " " << n;
            ++failures;
        }
        // Every exponent from 2^-30 to 2^22, evenly.
        const float wide = std::ldexp(1.0f + static_cast<float>(bits & 0xFFFFu) / 65536.0f, i % 53 - 30);
        if (!same(wide, n) || !same(-wide, n)) {
            ADD_FAILURE() << wide << " " << n;
            ++failures;
        }
    }
    EXPECT_EQ(failures, 0);
}

// Each lane of RoundDecimals4 gives that lane's digit loop bit for bit.
bool FourEqualTheLoop(const Hw::Float4& x, int n)
{
    const Hw::Float4 got = RoundDecimals4(x, n);
    for (int k = 0; k < 4; ++k) {
        const float g = got[k], want = RoundDecimalsByDigits(x[k], n);
        if (std::memcmp(&g, &want, sizeof g) != 0 && !(std::isnan(g) && std::isnan(want)))
            return false;
    }
    return true;
}

// Four lanes at once give each lane's digit loop bit for bit: the edge
// values beside each other in every lane, then lanes of random bit patterns,
// random values and every exponent mixed, for n = -1..13.
TEST(RoundDecimals, FourAtOnceEqualsOneAtATime)
{
    const float edges[] = {4.0f, std::nextafter(4.0f, 0.0f), std::nextafter(4.0f, 8.0f), 8388607.5f,
                           std::nextafter(8388608.0f, 0.0f), 8388608.0f, 9.9995f, 9.99995f, 99.95f, 4.00005f,
                           4.5f, 5.0f, 0.0f, -0.0f, 1e-40f, 0.9996f, 1.23456f, 3.99995f, 1000.0f, 999.99951f,
                           0.0005f, 0.00049f, 2.5f, 1e10f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    const int count = static_cast<int>(std::size(edges));
    for (int i = 0; i < count; ++i)
        for (int n = -1; n <= 13; ++n) {
            const Hw::Float4 x{edges[i], -edges[(i + 1) % count], edges[(i + 5) % count], -edges[(i + 11) % count]};
            EXPECT_TRUE(FourEqualTheLoop(x, n)) << edges[i] << " " << n;
        }
    std::mt19937 rng(41);
    std::uniform_int_distribution<std::uint32_t> pattern;
    std::uniform_real_distribution<float> value(-1000.0f, 1000.0f);
    std::uniform_int_distribution<int> digits(-1, 13);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        const std::uint32_t bits = pattern(rng);
        float x;
        std::memcpy(&x, &bits, sizeof x);
        const float wide = std::ldexp(1.0f + static_cast<float>(bits & 0xFFFFu) / 65536.0f, i % 53 - 30);
        const Hw::Float4 lanes{x, value(rng), wide, -wide};
        const int n = i % 4 == 0 ? digits(rng) : 3 + i % 2;
        if (!FourEqualTheLoop(lanes, n)) {
            ADD_FAILURE() << x << " " << lanes[1] << " " << wide << " " << n;
            ++failures;
        }
    }
    EXPECT_EQ(failures, 0);
}

// Where 10^n times the fraction lies within a few thousandths of a whole
// number the digit loop's own roundings decide the digits: every float in a
// run of ulps around such points (for three and four decimals, below 4 where
// the fraction is finer than 2^-21, and just above), four lanes at once
// against each lane's digit loop; lanes on and off those points are mixed.
TEST(RoundDecimals, FourAtOnceAtDigitBoundaries)
{
    const float centres[] = {0.0005f, 0.0015f, 0.001f, 0.0095f, 0.01f, 0.0995f, 0.1f,  0.12345f, 0.5f,
                             0.9995f, 0.99995f, 1.0005f, 1.2345f, 2.0005f, 2.9995f, 3.00005f, 3.9995f, 3.99995f,
                             4.0005f, 7.9995f, 0.3335f, 0.66665f, 1.7775f, 0.0001f, 0.00005f};
    const float offsets[] = {0.0f, 0x1p-10f, -0x1p-10f, 0x1p-9f, -0x1p-9f, 0.003f, -0.003f};
    int failures = 0;
    for (const int n : {3, 4}) {
        const float unit = n == 3 ? 1e-3f : 1e-4f;
        for (const float centre : centres)
            for (const float offset : offsets) {
                float x = centre + offset * unit;
                for (int step = 0; step < 64; ++step)
                    x = std::nextafter(x, 0.0f);
                for (int step = 0; step < 128 && failures < 10; ++step) {
                    const Hw::Float4 lanes{x, -x, 1.25f, x * 0.5f};
                    const Hw::Float4 got = RoundDecimals4(lanes, n);
                    for (int k = 0; k < 4; ++k) {
                        const float g = got[k], want = RoundDecimalsByDigits(lanes[k], n);
                        if (std::memcmp(&g, &want, sizeof g) != 0) {
                            ADD_FAILURE() << lanes[k] << " " << n << " " << g << " " << want;
                            ++failures;
                        }
                    }
                    x = std::nextafter(x, 8.0f);
                }
            }
    }
    EXPECT_EQ(failures, 0);
}

// Three and four decimals, whose lanes take a short form: its thresholds
// (|x| = 1; 0.1f, the least float whose product 10 |x| reaches 1; the
// least floats whose second and third products reach 1; fractions of 0.4
// and 0.8, where a product reaches 4 and 8; 4 and 2^23), values on and
// beside a half of the last digit, denormals, signed zeros and the not
// finite, each with its neighbours, in every lane beside the others; then
// every kept-digit group with and without the carry, and random values of
// every size. Each set of lanes goes again with one lane exactly on a half
// (0.0625 for four decimals, 0.125 for three), which takes all four lanes
// through the loop's products.
TEST(RoundDecimals, FourAtOnceShortFormCases)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float seeds[] = {0.0f, std::numeric_limits<float>::denorm_min(), 1e-40f,
                           std::numeric_limits<float>::min(), 0.00049f, 0.0005f, 0x1.0624dep-10f, 0.001f,
                           0x1.47ae16p-7f, 0.01f, 0.1f, 0.4f, 0.8f, 0.5f, 0.99995f, 1.0f, 1.08f, 1.4f, 1.8f,
                           1.0625f, 1.2345f, 1.23449f, 2.5f, 2.0625f, 2.4f, 2.9995f, 3.99995f, 4.0f, 4.0005f,
                           5.0625f, 0.3125f, 0.375f, 0.125f, 0.0625f, 9.9995f, 99.9995f, 999.9995f, 1234.5678f,
                           8388607.5f, 8388608.0f, 1e10f, std::numeric_limits<float>::max(), inf};
    std::vector<float> values;
    for (const float seed : seeds) {
        float below = seed, above = seed;
        values.push_back(seed);
        for (int step = 0; step < 2; ++step) {
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, inf);
            values.push_back(below);
            values.push_back(above);
        }
    }
    values.push_back(-0.0f);
    values.push_back(std::numeric_limits<float>::quiet_NaN());
    int failures = 0;
    const auto expect = [&failures](Hw::Float4 lanes, int n, int tieLane) {
        const bool plain = FourEqualTheLoop(lanes, n);
        lanes[tieLane] = n == 4 ? 0.0625f : 0.125f;
        const bool throughTheLoop = FourEqualTheLoop(lanes, n);
        if ((!plain || !throughTheLoop) && failures++ < 10)
            ADD_FAILURE() << lanes[0] << " " << lanes[1] << " " << lanes[2] << " " << lanes[3] << " " << n;
    };
    const int count = static_cast<int>(values.size());
    for (const int n : {3, 4}) {
        for (int i = 0; i < count; ++i) {
            for (int lane = 0; lane < 4; ++lane) {
                Hw::Float4 lanes;
                for (int k = 0; k < 4; ++k) {
                    const float other = values[(i + 7 * k + 3) % count];
                    lanes[k] = k % 2 == 0 ? other : -other;
                }
                lanes[lane] = values[i];
                expect(lanes, n, (lane + 2) % 4);
                lanes[lane] = -values[i];
                expect(lanes, n, (lane + 1) % 4);
            }
        }
        // Every half of the last digit below 4, where the products round,
        // with three neighbours on each side.
        const int groups = n == 4 ? 1000 : 100;
        for (int k = 0; k < 4 * groups; ++k) {
            float below = (static_cast<float>(k) + 0.5f) / static_cast<float>(groups), above = below;
            for (int step = 0; step < 4; ++step) {
                expect(Hw::Float4{below, -above, 0.3f * static_cast<float>(k), -below}, n, 2 - step % 2);
                below = std::nextafter(below, 0.0f);
                above = std::nextafter(above, inf);
            }
        }
        // Every kept-digit group q, a quarter above it (no carry) and three
        // quarters above (the carry), on whole parts of several sizes.
        for (const float w : {0.0f, 1.0f, 37.0f, 4097.0f}) {
            for (int q = 0; q < groups; ++q) {
                const float a = w + (static_cast<float>(q) + 0.25f) / static_cast<float>(groups);
                const float b = w + (static_cast<float>(q) + 0.75f) / static_cast<float>(groups);
                expect(Hw::Float4{a, -b, b, -a}, n, q % 4);
            }
        }
    }
    std::mt19937 rng(47);
    std::uniform_int_distribution<std::uint32_t> pattern;
    std::uniform_real_distribution<float> value(-1000.0f, 1000.0f), near(-4.0f, 4.0f);
    for (int i = 0; i < 100000 && failures < 10; ++i) {
        const std::uint32_t bits = pattern(rng);
        float x;
        std::memcpy(&x, &bits, sizeof x);
        const float wide = std::ldexp(1.0f + static_cast<float>(bits >> 8) / 16777216.0f, i % 53 - 30);
        const float mixed[4] = {x, value(rng), wide, near(rng)};
        Hw::Float4 lanes;
        for (int k = 0; k < 4; ++k)
            lanes[k] = mixed[(k + i) % 4];
        expect(lanes, 3 + i % 2, (i / 2) % 4);
    }
    EXPECT_EQ(failures, 0);
}

// RoundingReach bounds the rounding of every size of value, the carries
// through 9s and the values just below a unit included.
TEST(RoundDecimals, StaysWithinTheReach)
{
    std::mt19937 rng(36);
    std::uniform_int_distribution<std::uint32_t> pattern;
    const float edges[] = {0.0f, 0.00049f, 0.0005f, 0.9995f, 0.99995f, std::nextafter(1.0f, 0.0f), 9.9995f,
                           3.99995f, 4194303.9f, 8388607.5f, 8388608.0f, 1e30f};
    const auto check = [](float x) {
        const double off = std::fabs(static_cast<double>(RoundDecimals(x, 4)) - static_cast<double>(x));
        return off <= static_cast<double>(RoundingReach(x));
    };
    for (const float e : edges) {
        EXPECT_TRUE(check(e)) << e;
        EXPECT_TRUE(check(-e)) << e;
    }
    int failures = 0;
    for (int i = 0; i < 400000 && failures < 10; ++i) {
        const std::uint32_t bits = pattern(rng);
        float x;
        std::memcpy(&x, &bits, sizeof x);
        const float wide = std::ldexp(1.0f + static_cast<float>(bits & 0xFFFFFFu) / 16777216.0f, i % 53 - 30);
        for (const float v : {x, wide, -wide}) {
            if (std::isfinite(v) && !check(v)) {
                ADD_FAILURE() << v;
                ++failures;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// SegmentCrossesPlane answers as the rounded rule over distances on both
// sides of r and of the reach, the tiny, the huge and the not finite; on 1
// the rounded first distance comes back.
TEST(Planes, CrossingsEqualTheRoundedRule)
{
    const auto rule = [](float d0, float d1, float r) {
        const float s0 = RoundDecimals(d0, 4), s1 = RoundDecimals(d1, 4);
        return s0 * s1 < 0.0f || r >= std::fabs(s0) || r >= std::fabs(s1) ? 1 : 0;
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> distances = {0.0f, -0.0f, 0.0005f, -0.0005f, 0.00049f, 0.0015f, 0.5f, 0.5004f, 0.5005f,
                                    0.5006f, 0.4995f, 0.4994f, 0.502f, 1e-30f, 1e30f, inf, -inf, nan};
    std::mt19937 rng(37);
    std::uniform_real_distribution<float> near(-0.003f, 0.003f), wide(-4.0f, 4.0f);
    for (int i = 0; i < 60; ++i) {
        distances.push_back(0.5f + near(rng));
        distances.push_back(-0.5f + near(rng));
        distances.push_back(near(rng));
        distances.push_back(wide(rng));
    }
    const float radii[] = {0.5f, 0.0f, -0.25f, 1e-4f, 2.0f, 3e4f, nan};
    const PlaneRecord floor = PlaneFromPointNormal(V3(0, 0, 0), V3(0, 1, 0));
    for (const float r : radii) {
        for (const float d0 : distances) {
            for (const float d1 : distances) {
                float s0 = 7.0f;
                const int got = DistancesCrossPlane(d0, d1, r, &s0);
                ASSERT_EQ(got, rule(d0, d1, r)) << d0 << " " << d1 << " " << r;
                const float want = RoundDecimals(d0, 4);
                if (got == 1) {
                    ASSERT_TRUE(std::memcmp(&s0, &want, sizeof s0) == 0 || (std::isnan(s0) && std::isnan(want)));
                }
                ASSERT_EQ(SegmentCrossesPlane(V3(1, d0, 2), V3(-3, d1, 5), r, floor), got);
            }
        }
    }
}

TEST(Scalars, SelectPointAndYawDifference)
{
    const V3 a(1, 2, 3), b(4, 5, 6);
    EXPECT_EQ(SelectPoint(3, a, b), a);
    EXPECT_EQ(SelectPoint(2, a, b), b);
    // atan2(x, z): +x is a quarter turn from +z; the difference wraps.
    EXPECT_NEAR(YawDifference(V3(1, 0, 0), V3(0, 0, 1)), 1.5707964f, 1e-6f);
    EXPECT_NEAR(YawDifference(V3(-1, 0, -1), V3(-1, 0, 1)), -1.5707964f, 1e-5f);
}

// Touching counts for spheres, points and box faces, not for sphere against
// segment or capsule.
TEST(Touching, InclusiveAndStrictRows)
{
    const V3 o(0, 0, 0);
    EXPECT_EQ(PointInSphereSum(o, 1.0f, V3(3, 0, 0), 2.0f), 1);
    EXPECT_EQ(PointInSphereSum(o, 1.0f, V3(3.001f, 0, 0), 2.0f), 0);
    EXPECT_EQ(PointInSphere(V3(0, 2, 0), o, 2.0f), 1);
    EXPECT_EQ(PointInSphere(V3(0, 2.001f, 0), o, 2.0f), 0);
    const V3 max(1, 1, 1), min(-1, -1, -1);
    EXPECT_EQ(PointInAabb(V3(1, 0, -1), max, min), 1);
    EXPECT_EQ(PointInAabb(V3(1.0001f, 0, 0), max, min), 0);
    EXPECT_EQ(SphereAabbTest(V3(3, 0, 0), 2.0f, max, min), 1);
    EXPECT_EQ(SphereAabbTest(V3(3, 3, 0), 2.0f, max, min), 0); // corner: sqrt(8) > 2
    EXPECT_FLOAT_EQ(PointAabbDistanceSq(V3(3, -3, 0), max, min), 8.0f);
    // Segment along y from (0,0,0) to (0,4,0); a sphere two units away.
    const V3 a(0, 0, 0), b(0, 4, 0);
    EXPECT_EQ(SphereSegmentTest(V3(2, 1, 0), 2.0f, a, b), 0);
    EXPECT_EQ(SphereSegmentTest(V3(1.999f, 1, 0), 2.0f, a, b), 1);
    EXPECT_EQ(SphereCapsuleTest(V3(3, 1, 0), 1.0f, a, b, 2.0f), 0);
    EXPECT_EQ(SphereCapsuleTest(V3(2.999f, 1, 0), 1.0f, a, b, 2.0f), 1);
}

TEST(QuadPrism, EdgesAndCapsAreInside)
{
    // Unit square in XZ, corners in the winding the edge test expects.
    const QuadCorner q[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        V3 p;
        int want;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, 1}, {{0.0f, 0.5f, 0.5f}, 1}, {{1.0f, 0.5f, 1.0f}, 1}, // on edges
        {{0.5f, 0.0f, 0.5f}, 1}, {{0.5f, 2.0f, 0.5f}, 1},                         // on the caps
        {{-0.01f, 1.0f, 0.5f}, 0}, {{0.5f, 1.0f, 1.01f}, 0}, {{0.5f, 2.01f, 0.5f}, 0}, {{0.5f, -0.01f, 0.5f}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInQuadPrism(c.p, q, 0.0f, 2.0f), c.want) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST(Planes, RecordsAndNormals)
{
    const PlaneRecord def = DefaultPlane();
    EXPECT_EQ(def.n, V3(0, 1, 0));
    EXPECT_EQ(def.d, 0.0f);
    EXPECT_EQ(def.nn, 1.0f);
    const PlaneRecord pn = PlaneFromPointNormal(V3(0, 3, 0), V3(0, 2, 0));
    EXPECT_EQ(pn.d, 6.0f);
    EXPECT_EQ(pn.nn, 4.0f);
    EXPECT_FLOAT_EQ(PlaneSignedDistance(V3(5, 5, 5), pn), 1.0f); // (10 - 6) / 4
    // (c - a) x (b - a): a, b = +x, c = +z gives +y.
    const V3 a(0, 1, 0), b(1, 1, 0), c(0, 1, 1);
    V3 n;
    PlaneNormal(&n, a, b, c);
    EXPECT_EQ(n, V3(0, 1, 0));
    EXPECT_FALSE(std::signbit(n.x));
    EXPECT_FALSE(std::signbit(n.z));
    D3DXVECTOR4 n4(9, 9, 9, 9);
    PlaneNormal(&n4, a, b, c);
    EXPECT_EQ(n4, D3DXVECTOR4(0, 1, 0, 1));
    const V3 three[3] = {a, b, c};
    const PlaneRecord pr = PlaneFromPoints(three);
    EXPECT_EQ(pr.n, V3(0, 1, 0));
    EXPECT_EQ(pr.d, 1.0f);
    V3 proj;
    ProjectOntoPlane(&proj, V3(2, 4, 2), pr);
    EXPECT_EQ(proj, V3(2, 1, 2));
    // Collinear points: the zero vector passes through.
    PlaneNormal(&n, V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 0));
    EXPECT_EQ(n, V3(0, 0, 0));
}

TEST(Planes, TrianglePlaneTests)
{
    const V3 a(0, 0, 0), b(1, 0, 0), c(0, 0, 1);
    V3 out;
    ProjectOntoTrianglePlane(&out, V3(3, -2.5f, 3), a, b, c);
    EXPECT_EQ(out, V3(3, 0, 3));
    // The distance is rounded to three decimals before it is taken off.
    ProjectOntoTrianglePlane(&out, V3(3, 1.23456f, 3), a, b, c);
    EXPECT_NEAR(out.y, 1.23456f - 1.235f, 1e-6f);
    // Points this close to the plane lie on it; the rounding makes 0.0004
    // project onto itself.
    EXPECT_EQ(PointOnTrianglePlane(V3(5, 0.0004f, 5), a, b, c), 1);
    EXPECT_EQ(PointOnTrianglePlane(V3(5, 0.002f, 5), a, b, c), 0);
    EXPECT_EQ(SphereTrianglePlaneTest(V3(9, -2, 9), 2.0f, a, b, c), 1);
    EXPECT_EQ(SphereTrianglePlaneTest(V3(9, -2.01f, 9), 2.0f, a, b, c), 0);
    EXPECT_EQ(SegmentCrossesTrianglePlane(V3(0, 1, 0), V3(0, -1, 0), 0.0f, a, b, c), 1);
    EXPECT_EQ(SegmentCrossesTrianglePlane(V3(0, 1, 0), V3(0, 3, 0), 0.5f, a, b, c), 0);
    EXPECT_EQ(SegmentCrossesTrianglePlane(V3(0, 1, 0), V3(0, 3, 0), 1.0f, a, b, c), 1);
    D3DXVECTOR4 o4(7, 7, 7, 0);
    EXPECT_EQ(ProjectIfClose(&o4, V3(2, 3, 2), 1.0f, a, b, c), 0);
    EXPECT_EQ(o4, D3DXVECTOR4(7, 7, 7, 1)); // w = 1 also on a miss
    EXPECT_EQ(ProjectIfClose(&o4, V3(2, 0.5f, 2), 1.0f, a, b, c), 1);
    EXPECT_EQ(o4, D3DXVECTOR4(2, 0, 2, 1));
}

// A unit cube of outward planes about the origin.
struct Cube {
    PlaneRecord planes[6];
    Cube()
    {
        const V3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int i = 0; i < 6; ++i)
            planes[i] = PlaneFromPointNormal(normals[i], normals[i]);
    }
};

TEST(PushOut, InsideBeyondAndOnTheSkin)
{
    const Cube cube;
    const V3 centre(0, 0, 0);
    V3 out(42, 42, 42);
    // Inside: the midpoint with the reference point.
    EXPECT_EQ(ConvexPlanesPushOut(&out, V3(0.5f, 0.2f, 0), 0.1f, cube.planes, 6, centre), 1);
    ExpectNear(out, V3(0.25f, 0.1f, 0));
    // More than r outside one face: 0, out untouched.
    out = V3(42, 42, 42);
    EXPECT_EQ(ConvexPlanesPushOut(&out, V3(1.5f, 0, 0), 0.4f, cube.planes, 6, centre), 0);
    EXPECT_EQ(out, V3(42, 42, 42));
    // Within r outside one face but behind the opposite one: the midpoint.
    EXPECT_EQ(ConvexPlanesPushOut(&out, V3(1.3f, 0.5f, 0), 0.4f, cube.planes, 6, centre), 1);
    ExpectNear(out, V3(0.65f, 0.25f, 0));
    // In front of every plane: projected onto the one it is least outside of.
    EXPECT_EQ(ConvexPlanesPushOut(&out, V3(1.3f, 0.5f, 0), 0.4f, cube.planes, 1, centre), 1);
    ExpectNear(out, V3(1.0f, 0.5f, 0));
    // No planes: nothing to push out of.
    EXPECT_EQ(ConvexPlanesPushOut(&out, V3(0, 0, 0), 1.0f, cube.planes, 0, centre), 0);
    // The segment form tries p1, then p0; without c a point inside stays.
    EXPECT_EQ(SegmentPlanesPushOut(&out, V3(0.2f, 0, 0), V3(5, 0, 0), 0.1f, cube.planes, 6), 1);
    EXPECT_EQ(out, V3(0.2f, 0, 0));
    D3DXVECTOR4 o4(1, 1, 1, 0);
    EXPECT_EQ(SegmentPlanesPushOut(&o4, V3(5, 0, 0), V3(6, 0, 0), 0.1f, cube.planes, 6, &centre), 0);
    EXPECT_EQ(o4.w, 1.0f);
}

TEST(ClosestPoints, Segments)
{
    V3 out;
    // Shorter than 0.005: the first point whatever p is.
    ClosestPointOnSegment(&out, V3(10, 10, 10), V3(1, 1, 1), V3(1.004f, 1, 1));
    EXPECT_EQ(out, V3(1, 1, 1));
    ClosestPointOnSegment(&out, V3(1, 5, 0), V3(0, 0, 0), V3(4, 0, 0));
    EXPECT_EQ(out, V3(1, 0, 0));
    ClosestPointOnSegment(&out, V3(-3, 5, 0), V3(0, 0, 0), V3(4, 0, 0));
    EXPECT_EQ(out, V3(0, 0, 0));
    D3DXVECTOR4 o4;
    ClosestPointOnSegment(&o4, V3(9, 5, 0), V3(0, 0, 0), V3(4, 0, 0));
    EXPECT_EQ(o4, D3DXVECTOR4(4, 0, 0, 1));
    EXPECT_FLOAT_EQ(PointSegmentDistanceSq(V3(-1, 1, 0), V3(0, 0, 0), V3(4, 0, 0)), 2.0f);
    EXPECT_FLOAT_EQ(PointSegmentDistanceSq(V3(5, 1, 0), V3(0, 0, 0), V3(4, 0, 0)), 2.0f);
    EXPECT_FLOAT_EQ(PointSegmentDistanceSq(V3(2, 3, 0), V3(0, 0, 0), V3(4, 0, 0)), 9.0f);
    EXPECT_EQ(PointOnSegment(V3(2, 0.0009f, 0), V3(0, 0, 0), V3(4, 0, 0)), 1);
    EXPECT_EQ(PointOnSegment(V3(2, 0.0011f, 0), V3(0, 0, 0), V3(4, 0, 0)), 0);
}

TEST(ClosestPoints, TriangleVoronoiRegions)
{
    const V3 a(0, 0, 0), b(4, 0, 0), c(0, 0, 4);
    struct Case {
        const char* region;
        V3 p, want;
    };
    const Case cases[] = {
        {"vertex a", {-1, 1, -1}, {0, 0, 0}},
        {"vertex b", {5, 2, -1}, {4, 0, 0}},
        {"vertex c", {-1, 3, 6}, {0, 0, 4}},
        {"edge ab", {2, 1, -3}, {2, 0, 0}},
        {"edge ac", {-2, 1, 1}, {0, 0, 1}},
        {"edge bc", {3, 5, 3}, {2, 0, 2}},
        {"face", {1, 7, 1}, {1, 0, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.region);
        V3 out;
        ClosestPointOnTriangle(&out, k.p, a, b, c);
        ExpectNear(out, k.want);
    }
    // Degenerate triangles: edges from a parallel, and a = b.
    V3 out;
    ClosestPointOnTriangle(&out, V3(0.5f, 1, 0), V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 0));
    ExpectNear(out, V3(0.5f, 0, 0));
    EXPECT_FALSE(std::isnan(out.x));
    ClosestPointOnTriangle(&out, V3(0, 1, 0.5f), V3(0, 0, 0), V3(0, 0, 0), V3(0, 0, 1));
    EXPECT_EQ(out, V3(0, 0, 0));
    D3DXVECTOR4 o4;
    EXPECT_EQ(SphereTriangleTest(&o4, V3(1, 1.0000003f, 1), 1.0f, a, b, c), 1);
    EXPECT_EQ(o4, D3DXVECTOR4(1, 0, 1, 1));
    EXPECT_EQ(SphereTriangleTest(&o4, V3(1, 1.01f, 1), 1.0f, a, b, c), 0);
}

TEST(ClosestPoints, ClampToBox)
{
    D3DXVECTOR4 o4;
    ClampToAabb(&o4, V3(5, -5, 0.5f), V3(1, 1, 1), V3(-1, -1, -1));
    EXPECT_EQ(o4, D3DXVECTOR4(1, -1, 0.5f, 1));
}

} // namespace
