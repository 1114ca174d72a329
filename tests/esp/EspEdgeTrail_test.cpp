// The edge trails: the blade trail's start checks, the hold under a slow
// clock, the Hermite and banded spline strips with their joins, the band
// texture coordinates, the early spline samples and the Hermite strip bit
// for bit against its one-sample-at-a-time form.

#include "EspTestSupport.h"
#include "esp/type/EspBladeTrail.h"
#include "esp/type/EspBoneTrail.h"
#include "esp/type/EspStripMath.h"
#include "hw/debug/HwDebug.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

using namespace esp_test;

// Checks edge trails in two ways: by small strips whose vertices can be worked out by hand, and by
// comparison with plain reference builders. The start checks go through a registered effect, an
// emitter and the debug log. The other tests fill the members of a bare trail and call its build
// methods directly, without the manager. The reference builders refit every side or step one
// sample at a time, and the random tests require the same bits from the trail's own methods, so
// even a change in the order of float operations shows up.
constexpr std::uint32_t kOwner = 0x20000;

// Type 5 is the blade trail and type 6 the bone trail. A detach frame of -1 is stored as 0xFFFF
// and means that the particle does not detach; the blade trail refuses 30.
Ef2Entry BladeEntry(const std::vector<std::int16_t>& words, std::int16_t detach = -1, std::uint16_t type = 5)
{
    Ef2Entry e = Emitting(0, 1, 1, 100);
    Put16(e, Ef2::kEntryType, type);
    Put16(e, Ef2::kEntryDetachFrame, static_cast<std::uint16_t>(detach));
    SetParticleWords(e, words);
    return e;
}

// Compares each coordinate on its own. A NaN on either side makes the result false, since every
// comparison with it fails.
bool Near(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

class EspEdgeTrailTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fx.Ready()); }
    void TearDown() override
    {
        // The bare trail is not known to the manager, so KillAll and Reclaim do not reach it and
        // its edges are released here.
        t.Release();
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    // A bare trail of n points, s subdivisions and h bands: edge A along
    // z at x = 0, edge B at x = 3.
    void Make(std::uint32_t n, std::uint32_t s, std::int32_t h)
    {
        // The members are set before AllocateEdges, which is told only the number of edges and has
        // to take the sizes from the trail.
        t.pointCount = n;
        t.subdivisions = s;
        t.bands = h;
        t.lengthRepeat = t.widthRepeat = 1.0f;
        t.stepPerFrame = 1.0f;
        ASSERT_EQ(t.AllocateEdges(2), 1);
        for (std::uint32_t i = 0; i < n; ++i) {
            t.Edge(0)[i] = D3DXVECTOR3(0, 0, -static_cast<float>(i));
            t.Edge(1)[i] = D3DXVECTOR3(3, 0, -static_cast<float>(i));
        }
    }

    cEffectSystem fx;
    EspBladeTrail t;
};

} // namespace

TEST_F(EspEdgeTrailTest, BladeStartChecks)
{
    // Word 0 counts the points beyond four, so -1 gives 3 points and 61 gives 65. For bones, word
    // 3 is the last part of a run starting at 224: 224 and 10 are refused, 225 is accepted. The
    // sample limit counts every edge: 64 points with 4 subdivisions on parts 224 to 226 make 768,
    // over 640.
    const struct {
        const char* what;
        std::vector<std::int16_t> words;
        std::int16_t detach;
        const char* message;
        std::uint16_t type = 5;
    } cases[] = {
        {"six bands", {0, 0, 0, 0, 0, 0, 6}, -1, "スプラインの分割数が多すぎます。"},
        {"too many samples", {60, 1, 0, 0, 0, 0, 1}, -1, "stripの分割数が多すぎます。"},
        {"n 3", {-1}, -1, "stripの分割数が多すぎます。"},
        {"spline of 65 points", {61, 0, 0, 0, 0, 0, 1}, -1, "stripの分割数が多すぎます。"},
        {"detaching", {}, 30, "releaseTimeを-1にしてください。"},
        {"WK8 2", {0, 0, 0, 0, 0, 0, 0, 0, 2}, -1, "WK8[2]は無効です"},
        {"WK8 -1", {0, 0, 0, 0, 0, 0, 0, 0, -1}, -1, "WK8[-1]は無効です"},
        {"no parent", {}, -1, "親モデルが存在しません"},
        {"bones: a run of one part", {0, 0, 0, 224}, -1, "乗せるパーツ番号[224～224]が不正です。", 6},
        {"bones: a run backwards", {0, 0, 0, 10}, -1, "乗せるパーツ番号[224～10]が不正です。", 6},
        {"bones: 65 points", {61, 0, 0, 225}, -1, "stripの分割数が多すぎます。", 6},
        {"bones: over 640 samples", {60, 3, 0, 226}, -1, "stripの分割数が多すぎます。", 6},
        {"bones: no parent", {0, 0, 0, 225}, -1, "親モデルが存在しません", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ef2Spec spec;
        spec.effects1 = {Effect(0, {BladeEntry(c.words, c.detach, c.type)})};
        // Every row registers a different spec under the same owner, so the bank of the row before
        // has to go first.
        EspManager::ReleaseBank(kOwner, 1);
        fx.Register(kOwner, "em0000", spec);
        Hw::cDebugCapture log;
        const D3DXVECTOR3 at(0, 0, 0);
        // The call itself succeeds even for a bad entry; the checks speak up only when the update
        // starts the trail.
        ASSERT_EQ(EspManager::CallEffectAt(kOwner, 0, nullptr, &at, nullptr, 0, nullptr, 0), 1);
        EspManager::Update();
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        // Looks only at types below 100, which include both trails, so an instance of a higher
        // type may still be alive.
        EXPECT_TRUE(cEffectSystem::Listed([](const EspInstance& i) { return i.IsAlive() && i.typeId < 100; }).empty());
        EspManager::KillAll();
        EspManager::Reclaim();
    }
}

TEST_F(EspEdgeTrailTest, ASlowClockHoldsTheTrailForOneMoreFrame)
{
    Make(4, 1, 0);
    t.counter = 0.5f;
    const struct {
        float timeScale;
        float counter;
        std::int32_t hold;
    } frames[] = {{1.0f, 1.5f, 0}, {0.01f, 1.5f, 1}, {1.0f, 1.5f, 0}, {1.0f, 2.5f, 0}};
    for (const auto& f : frames) {
        t.timeScale = f.timeScale;
        t.StepHistories();
        EXPECT_FLOAT_EQ(t.counter, f.counter);
        EXPECT_EQ(t.holdFrames, f.hold);
    }
}

TEST_F(EspEdgeTrailTest, StripsOfHermiteRowsAndSplineBands)
{
    const struct {
        std::int32_t bands;
        // Six points with one subdivision give (6 - 4) * 1 + 2 = 4 rows, so 8 vertices a band.
        // Three bands add two joins of two vertices each: 28.
        std::uint32_t vertices;
    } cases[] = {{0, 8}, {1, 8}, {3, 3 * 8 + 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bands);
        Make(6, 1, c.bands);
        // A counter well past the point count, so no row is an early sample that repeats another.
        t.counter = 10.0f;
        ASSERT_EQ(t.StripVertices(), c.vertices);
        std::vector<D3DXVECTOR3> v(t.StripVertices());
        if (c.bands == 0)
            t.BuildEdgePositions(v.data());
        else
            t.BuildSplinePositions(v.data());
        // Zero bands means the Hermite strip and one band a single spline strip; both are one band
        // wide.
        const std::int32_t h = c.bands > 1 ? c.bands : 1;
        std::size_t at = 0;
        for (std::int32_t b = 0; b < h; ++b) {
            if (b > 0) {
                // A join repeats the last vertex of one band and the first of the next, so the
                // triangles between them have no area. Between bands 0 and 1, vertex 8 equals 7
                // and vertex 9 equals 10.
                EXPECT_TRUE(Near(v[at], v[at - 1]));
                EXPECT_TRUE(Near(v[at + 1], v[at + 2]));
                at += 2;
            }
            for (std::size_t j = 0; j < 4; ++j, at += 2) {
                // The edges are 3 apart, so band 1 of 3 runs from x = 1 to x = 2.
                EXPECT_NEAR(v[at].x, 3.0f * static_cast<float>(b) / static_cast<float>(h), 1e-4f) << at;
                EXPECT_NEAR(v[at + 1].x, 3.0f * static_cast<float>(b + 1) / static_cast<float>(h), 1e-4f) << at;
                EXPECT_NEAR(v[at].z, v[at + 1].z, 1e-4f);
            }
        }
        EXPECT_EQ(at, v.size());
        std::vector<float> uv(2 * t.StripVertices());
        if (c.bands == 0) {
            t.BuildEdgeUVs(uv.data());
            EXPECT_FLOAT_EQ(uv[2], 1.0f);
        } else {
            t.BuildBandUVs(uv.data());
            // Band 1 of 3 starts after the first band and its join.
            const std::size_t band1 = c.bands > 1 ? 2 * (8 + 2) : 0;
            // Two floats a vertex: index 20 is the first coordinate of vertex 10, where band 1
            // starts at 1/3, and index 22 that of vertex 11 on its far side, at 2/3.
            EXPECT_NEAR(uv[band1], c.bands > 1 ? 1.0f / 3.0f : 0.0f, 1e-6f);
            EXPECT_NEAR(uv[band1 + 2], c.bands > 1 ? 2.0f / 3.0f : 1.0f, 1e-6f);
        }
        t.Release();
    }
}

TEST_F(EspEdgeTrailTest, EarlySplineSamplesSitOnTheLastLiveOne)
{
    Make(8, 1, 1);
    // Just below zero, the value a trail starts with, so most of the strip has no history behind
    // it yet.
    t.counter = -0.001f;
    std::vector<D3DXVECTOR3> v(t.StripVertices());
    t.BuildSplinePositions(v.data());
    // Six samples a row; samples 0 to 2 are evaluated, 3 to 5 repeat 2.
    ASSERT_EQ(v.size(), 12u);
    for (std::size_t m = 3; m < 6; ++m) {
        EXPECT_TRUE(Near(v[2 * m], v[4])) << m;
        EXPECT_TRUE(Near(v[2 * m + 1], v[5])) << m;
    }
    // Rows 0 and 2 must differ, or a strip collapsed into one point would pass the checks above.
    EXPECT_FALSE(Near(v[0], v[4]));
}

namespace {

// The trails' protected steps, open to the banded strip's reference.
template <typename Trail>
struct cOpen : Trail {
    using Trail::FitRow;
    using Trail::LaidBands;
    using Trail::SampleRow;
};

// The banded strip as it was built before a band took over the last fit of
// the band before: every side fitted anew.
template <typename Trail>
void ReferenceSplinePositions(const cOpen<Trail>& t, D3DXVECTOR3* out, EspSpline* spline)
{
    // Rows in one band, the same count that gives the 4 rows of the six-point strip.
    const std::uint32_t count = t.subdivisions * (t.pointCount - EspEdgeTrail::kMinPoints) + 2;
    const std::int32_t h = t.LaidBands();
    D3DXVECTOR3* band = out;
    for (std::int32_t b = 0; b < h; ++b) {
        if (b > 0)
            band += 2;
        for (int side = 0; side < 2; ++side) {
            if (t.FitRow(b, side, spline) == 0)
                return;
            // The two sides interleave: side 0 fills the even vertices of the band and side 1 the
            // odd ones.
            t.SampleRow(band + side, *spline);
        }
        // The join is filled after both sides, because it copies the band's first vertex, which
        // does not exist before the sampling.
        if (b > 0) {
            band[-2] = band[-3];
            band[-1] = band[0];
        }
        band += 2 * count;
    }
}

template <typename Trail>
void ExpectBandsAsTheReference(std::int32_t edges)
{
    // A fixed seed, so a failing case number names the same case on every run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> value(-5.0f, 5.0f), counter(0.0f, 30.0f);
    for (int c = 0; c < 300; ++c) {
        cOpen<Trail> t;
        // The case number modulo 12 settles all three sizes, so each of the twelve combinations
        // meets 25 random histories. Case 5, for example, has 9 points, 3 subdivisions and 3
        // bands.
        t.pointCount = 4 + static_cast<std::uint32_t>(c % 12);
        t.subdivisions = 1 + static_cast<std::uint32_t>(c % 3);
        t.bands = 2 + c % 4;
        t.edgeCount = edges;
        // Two vertices a row for each band, plus two for each join: with 3 bands and 4 rows that
        // is 4 * 6 + 4 = 28.
        t.rowFactor = 2 * t.bands;
        t.rowExtra = 2 * t.bands - 2;
        std::vector<D3DXVECTOR3> history(t.pointCount * static_cast<std::uint32_t>(edges));
        for (D3DXVECTOR3& p : history)
            p = D3DXVECTOR3(value(rng), value(rng), value(rng));
        t.edgeHistory = history.data();
        t.counter = counter(rng);
        // Each builder gets its own spline, so neither can pick up a fit the other left behind.
        EspSpline work, reference;
        t.splineWork = &work;
        std::vector<D3DXVECTOR3> got(t.StripVertices()), want(t.StripVertices());
        t.BuildSplinePositions(got.data());
        ReferenceSplinePositions(t, want.data(), &reference);
        // Compares bytes, so even 0 and -0 count as different.
        ASSERT_EQ(std::memcmp(got.data(), want.data(), sizeof(D3DXVECTOR3) * got.size()), 0) << c;
        // The trail only borrows the history and the spline. It is declared before them and
        // destroyed after them, so the pointers are cleared while both still exist.
        t.edgeHistory = nullptr;
        t.splineWork = nullptr;
    }
}

} // namespace

// Bit for bit the strip with every side fitted anew, for the two-edge trails
// (rows mixed between the edges) and the bone trail (a row an edge).
TEST(EspEdgeTrailBands, EachBandTakesOverTheLastFitOfTheBandBefore)
{
    ExpectBandsAsTheReference<EspBladeTrail>(2);
    ExpectBandsAsTheReference<EspBoneTrail>(5);
}

namespace {

// The Hermite strip as it was built one sample and one edge at a time, on
// the same members.
void ReferenceEdgePositions(const EspEdgeTrail& t, D3DXVECTOR3* out)
{
    constexpr float kNearPoints = 0.01f;
    const std::uint32_t n = t.pointCount, s = t.subdivisions;
    const D3DXVECTOR3* h[2] = {t.Edge(0), t.Edge(1)};
    // How far the samples are shifted between points: a counter of 3.25 gives 0.75, and the
    // starting -0.001 gives 1.001.
    const float phase = 1.0f - (t.counter - std::trunc(t.counter));
    const float delta = s >= 2 ? 1.0f / static_cast<float>(s) : 1.0f;
    // d holds the step that led to the latest sample of each edge and serves as the incoming
    // tangent of the next. The first real segment stands in for it at the start.
    D3DXVECTOR3 d[2] = {h[0][1] - h[0][0], h[1][1] - h[1][0]};
    D3DXVECTOR3 p[2] = {h[0][0], h[1][0]};
    *out++ = p[0];
    *out++ = p[1];
    // u is summed up step by step. Working it out as a product would round differently and break
    // the comparison of bits.
    float u = delta;
    for (std::uint32_t k = 1; k + EspEdgeTrail::kMinPoints <= n; ++k)
        for (std::uint32_t j = 0; j < s; ++j, u += delta) {
            const float at = u + phase;
            // Held at n - 3 so that x[i + 2] is still a point; negative values become 0 before the
            // conversion to unsigned. With 5 points, one subdivision and a counter of 3.25, the
            // only sample is at 1.75: segment 1, f = 0.75.
            const std::uint32_t i = std::min(static_cast<std::uint32_t>(std::max(at, 0.0f)), n - 3);
            const float f = at - static_cast<float>(i);
            for (int e = 0; e < 2; ++e) {
                const D3DXVECTOR3* x = h[e];
                D3DXVECTOR3 q;
                // Equal points give the point itself and near ones a straight mix; only longer
                // segments take the Hermite curve.
                if (x[i] == x[i + 1])
                    q = x[i];
                else if (EspStrip::Length(x[i + 1] - x[i]) < kNearPoints)
                    q = x[i] * (1.0f - f) + x[i + 1] * f;
                else
                    q = EspStrip::HermiteBlend(x[i], x[i + 1], d[e], x[i + 2] - x[i + 1], f);
                // The step has to be taken before p is overwritten. Each sample depends on the one
                // before, so the order cannot change.
                d[e] = q - p[e];
                p[e] = q;
                *out++ = q;
            }
        }
    // The last row lies on the segment from n - 3 to n - 2 and uses the latest step as both
    // tangents. In the example above u is now 2, so at is 2.75 and f 0.75.
    const float at = u + phase;
    const float f = at - std::trunc(at);
    for (int e = 0; e < 2; ++e)
        *out++ = EspStrip::HermiteBlend(h[e][n - 3], h[e][n - 2], d[e], d[e], f);
}

} // namespace

// Bit for bit the reference over random pairs of histories: wandering paths
// with repeated points, steps about the near-points length (0.01) and far
// below and above it, now and then a non-finite coordinate, every point
// count and subdivision up to the sample limit, random counters (the
// starting -0.001 among them).
TEST(EspEdgeTrailHermite, PositionsEqualTheOneSampleAtATimeForm)
{
    std::mt19937 rng(191);
    std::uniform_real_distribution<float> step(-1.0f, 1.0f), unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> kind(0, 29), points(4, 24), divisions(1, 10);
    const float inf = std::numeric_limits<float>::infinity();
    for (int c = 0; c < 20000; ++c) {
        const std::uint32_t n = static_cast<std::uint32_t>(points(rng));
        std::uint32_t s = static_cast<std::uint32_t>(divisions(rng));
        // Lowers the subdivisions rather than the points until the strip fits the sample limit.
        while (n * s > static_cast<std::uint32_t>(EspEdgeTrail::kMaxSamples))
            --s;
        std::vector<D3DXVECTOR3> history(2 * n);
        for (int e = 0; e < 2; ++e) {
            D3DXVECTOR3 p(step(rng) * 10, step(rng) * 10, step(rng) * 10);
            for (std::uint32_t i = 0; i < n; ++i) {
                const int k = kind(rng);
                // Scale 0 repeats a point. At 0.0058 a step can be at most about 0.01005 long,
                // right around the near-points length, and at 0.02 it falls on either side of it.
                const float scale = k == 0   ? 1e-5f
                                    : k == 1 ? 1e4f
                                    : k <= 3 ? 0.0f
                                    : k <= 8 ? 0.0058f
                                    : k <= 10 ? 0.02f
                                              : 1.0f;
                p += D3DXVECTOR3(step(rng), step(rng), step(rng)) * scale;
                // The edges lie one after the other in one array, n points each. Only the stored
                // copy is made non-finite below; p stays finite, so the path goes on normally.
                history[static_cast<std::size_t>(e) * n + i] = p;
                if (k == 4)
                    history[static_cast<std::size_t>(e) * n + i].z = kind(rng) == 0 ? std::numeric_limits<float>::quiet_NaN() : -inf;
            }
        }
        EspBladeTrail t;
        t.pointCount = n;
        t.subdivisions = s;
        t.edgeCount = 2;
        t.edgeHistory = history.data();
        const int counter = kind(rng);
        // One case in thirty takes the starting value and one a whole number, where the shift is
        // exactly 1; the rest lie between 0 and 40.
        t.counter = counter == 0 ? -0.001f : counter == 1 ? 3.0f : unit(rng) * 40.0f;
        std::vector<D3DXVECTOR3> got(t.StripVertices()), want(t.StripVertices());
        t.BuildEdgePositions(got.data());
        ReferenceEdgePositions(t, want.data());
        t.edgeHistory = nullptr;
        // Goes by bits because a NaN never equals itself under ==, even where both forms agree,
        // and vertex by vertex so that a failure names the first one that differs.
        for (std::size_t v = 0; v < got.size(); ++v)
            ASSERT_TRUE(SameBits(got[v], want[v])) << "case " << c << " vertex " << v << " of " << got.size();
    }
}
