// The natural spline of the edge trails: it passes through its points,
// keeps straight rows straight, has free ends, mixes two rows and refuses
// counts it cannot hold.

#include "esp/type/EspSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
