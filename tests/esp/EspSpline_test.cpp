// The natural spline of the edge trails: it passes through its points,
// keeps straight rows straight, has free ends, mixes two rows and refuses
// counts it cannot hold.

#include "esp/type/EspSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

std::vector<D3DXVECTOR3> Row(int n, float (*f)(float))
{
    std::vector<D3DXVECTOR3> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(static_cast<float>(i), f(static_cast<float>(i)), 0.0f);
    return out;
}

} // namespace

TEST(EspSplineTest, PassesThroughItsPointsWithFreeEnds)
{
    const auto wave = Row(9, [](float x) { return std::sin(x); });
    EspSpline s;
    ASSERT_EQ(s.Fit(wave.data(), wave.data(), 0.0f, 9), 1);
    for (int i = 0; i < 9; ++i) {
        const D3DXVECTOR3 p = s.Eval(static_cast<float>(i));
        EXPECT_NEAR(p.y, wave[i].y, 1e-5f) << i;
    }
    // Continuity between segments and zero curvature at both ends.
    for (int i = 1; i < 8; ++i) {
        const D3DXVECTOR3 left = s.points[i - 1] + s.b[i - 1] + s.c[i - 1] + s.d[i - 1];
        EXPECT_NEAR(left.y, s.points[i].y, 1e-5f) << i;
    }
    EXPECT_EQ(s.c[0].y, 0.0f);
    EXPECT_NEAR(s.c[7].y + 3.0f * s.d[7].y, 0.0f, 1e-5f);
    // Past the ends it continues the end segments; NaN takes the first point.
    EXPECT_TRUE(std::isfinite(s.Eval(20.0f).y));
    EXPECT_NEAR(s.Eval(std::numeric_limits<float>::quiet_NaN()).y, wave[0].y, 1e-6f);
}

TEST(EspSplineTest, StraightRowsStayStraightAndRowsMix)
{
    const auto a = Row(6, [](float x) { return 2.0f * x; });
    const auto b = Row(6, [](float) { return 10.0f; });
    EspSpline s;
    ASSERT_EQ(s.Fit(a.data(), b.data(), 0.0f, 6), 1);
    for (float x = 0.0f; x <= 5.0f; x += 0.25f)
        EXPECT_NEAR(s.Eval(x).y, 2.0f * x, 1e-4f) << x;
    ASSERT_EQ(s.Fit(a.data(), b.data(), 1.0f, 6), 1);
    EXPECT_NEAR(s.Eval(2.5f).y, 10.0f, 1e-5f);
    ASSERT_EQ(s.Fit(a.data(), b.data(), 0.5f, 6), 1);
    EXPECT_NEAR(s.Eval(3.0f).y, 8.0f, 1e-5f);
}

TEST(EspSplineTest, CountsOutsideOneToSixtyFourAreRefused)
{
    const auto a = Row(65, [](float x) { return x; });
    EspSpline s;
    const struct {
        int count, result;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {64, 1}, {65, 0}, {-3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(s.Fit(a.data(), a.data(), 0.0f, c.count), c.result) << c.count;
    ASSERT_EQ(s.Fit(a.data(), a.data(), 0.0f, 1), 1);
    EXPECT_NEAR(s.Eval(0.7f).y, 0.0f, 1e-6f);
}

namespace {

// The fit as it was first written, its factors made anew for each fit.
void ReferenceFit(EspSpline& s, const D3DXVECTOR3* pa, const D3DXVECTOR3* pb, float mix, int n)
{
    s.count = n;
    for (int i = 0; i < n; ++i)
        s.points[i] = pa[i] * (1.0f - mix) + pb[i] * mix;
    float mu[EspSpline::kMaxPoints + 1] = {};
    s.scratch[0] = D3DXVECTOR3(0, 0, 0);
    for (int i = 1; i + 1 < n; ++i) {
        const float l = 4.0f - mu[i - 1];
        mu[i] = 1.0f / l;
        const D3DXVECTOR3 alpha = (s.points[i + 1] - s.points[i] * 2.0f + s.points[i - 1]) * 3.0f;
        s.scratch[i] = (alpha - s.scratch[i - 1]) * mu[i];
    }
    s.c[n - 1] = D3DXVECTOR3(0, 0, 0);
    for (int j = n - 2; j >= 0; --j) {
        s.c[j] = j == 0 ? D3DXVECTOR3(0, 0, 0) : s.scratch[j] - s.c[j + 1] * mu[j];
        s.b[j] = (s.points[j + 1] - s.points[j]) - (s.c[j + 1] + s.c[j] * 2.0f) * (1.0f / 3.0f);
        s.d[j] = (s.c[j + 1] - s.c[j]) * (1.0f / 3.0f);
    }
    s.b[n - 1] = n >= 2 ? s.b[n - 2] + s.c[n - 2] * 2.0f + s.d[n - 2] * 3.0f : D3DXVECTOR3(0, 0, 0);
    s.d[n - 1] = D3DXVECTOR3(0, 0, 0);
}

bool SameRows(const D3DXVECTOR3* a, const D3DXVECTOR3* b, int n)
{
    return std::memcmp(a, b, sizeof(D3DXVECTOR3) * static_cast<std::size_t>(n)) == 0;
}

} // namespace

// Bit for bit the fit with its factors made each time, over random rows of
// every count and random mixes.
TEST(EspSplineTest, AFitEqualsTheFitThatMadeItsFactorsEachTime)
{
    std::mt19937 rng(91);
    std::uniform_real_distribution<float> value(-50.0f, 50.0f), unit(0.0f, 1.0f);
    std::vector<D3DXVECTOR3> a(EspSpline::kMaxPoints), b(EspSpline::kMaxPoints);
    for (int c = 0; c < 2000; ++c) {
        const int n = 1 + c % EspSpline::kMaxPoints;
        for (int i = 0; i < n; ++i) {
            a[static_cast<std::size_t>(i)] = D3DXVECTOR3(value(rng), value(rng), value(rng));
            b[static_cast<std::size_t>(i)] = D3DXVECTOR3(value(rng), value(rng), value(rng));
        }
        const float mix = c % 3 == 0 ? 0.0f : unit(rng);
        EspSpline got, want;
        ASSERT_EQ(got.Fit(a.data(), b.data(), mix, n), 1);
        ReferenceFit(want, a.data(), b.data(), mix, n);
        ASSERT_TRUE(SameRows(got.points, want.points, n) && SameRows(got.b, want.b, n) &&
                    SameRows(got.c, want.c, n) && SameRows(got.d, want.d, n))
            << c;
    }
}
