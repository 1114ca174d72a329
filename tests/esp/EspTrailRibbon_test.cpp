// The trail ribbon: its start limits, the history's counter, freeze and
// segment limit, and the strip's positions and texture coordinates.

#include "EspTestSupport.h"
#include "esp/type/EspTrailRibbon.h"
#include "hw/debug/HwDebug.h"

#include "esp/type/EspStripMath.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

using namespace esp_test;

// Checks one ribbon type at two levels. The start test sends an entry through the effect manager
// and looks for an alive instance and a logged refusal, while the later tests fill in a ribbon by
// hand and call its history, position and texture coordinate steps directly. The position builder
// is also compared with a plain sequential copy of the calculation kept here, over seeded random
// histories, so a change to the shape has to be made in both places.
constexpr std::uint32_t kOwner = 0x20000;

// Words left out are zero, so a case lists only the leading ones it needs. The emitter lives one
// update and emits one particle, so a started entry gives a single ribbon.
Ef2Entry RibbonEntry(const std::vector<std::int16_t>& words)
{
    Ef2Entry e = Emitting(0, 1, 1, 100);
    Put16(e, Ef2::kEntryType, 3);
    SetParticleWords(e, words);
    return e;
}

// A ribbon of n points (x = 0, -1, -2 ... unless given) and s subdivisions
// outside the manager.
struct cRibbon {
    // Points beyond the end of at fall back to the straight line along -x, one unit apart. Members
    // not set here keep the values of a new ribbon, and a test sets its own counter, limits and
    // flags.
    explicit cRibbon(std::uint32_t n, std::uint32_t s = 1, std::vector<D3DXVECTOR3> at = {})
        : points(n)
    {
        for (std::uint32_t i = 0; i < n; ++i)
            points[i] = i < at.size() ? at[i] : D3DXVECTOR3(-static_cast<float>(i), 0, 0);
        r.pointCount = n;
        r.subdivisions = s;
        r.history = points.data();
        r.scaleX = 2.0f;
        r.scaleY = 1.0f;
        r.stepPerFrame = 1.0f;
        r.lengthRepeat = 1.0f;
        r.widthRepeat = 1.0f;
        r.timeScale = 1.0f;
    }
    // The history borrows the storage of points, so the pointer is cleared before r is destroyed
    // and r does not enter its destructor holding memory that the vector owns.
    ~cRibbon() { r.history = nullptr; }
    std::vector<D3DXVECTOR3> Positions() const
    {
        std::vector<D3DXVECTOR3> out(r.StripVertices());
        r.BuildRibbonPositions(out.data(), D3DXVECTOR3(0, 0, 1));
        return out;
    }
    std::vector<D3DXVECTOR3> points;
    EspTrailRibbon r;
};

// A NaN component makes its comparison false, so this also fails on NaN.
bool Near(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

} // namespace

TEST(EspTrailRibbonTest, StartRefusesBadDivisions)
{
    cEffectSystem fx;
    ASSERT_TRUE(fx.Ready());
    // The first word is added to 4 points and the second to 1 subdivision: {56, 3} gives 60 * 4 =
    // 240 samples and {56, 4} gives 60 * 5 = 300. A word of -1 therefore lands just below the
    // minimum.
    const struct {
        const char* what;
        std::vector<std::int16_t> words;
        bool starts;
    } cases[] = {
        {"defaults", {}, true},
        {"n 3", {-1}, false},
        {"s 0", {0, -1}, false},
        {"240 samples", {56, 3}, true},
        {"300 samples", {56, 4}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ef2Spec spec;
        spec.effects1 = {Effect(0, {RibbonEntry(c.words)})};
        // The owner is reused, so the bank of the previous case has to go before the next one is
        // registered.
        EspManager::ReleaseBank(kOwner, 1);
        fx.Register(kOwner, "em0000", spec);
        Hw::cDebugCapture log;
        const D3DXVECTOR3 at(0, 0, 0);
        // The call succeeds for refused entries too; the division check only shows once the update
        // has tried to start the particle.
        ASSERT_EQ(EspManager::CallEffectAt(kOwner, 0, nullptr, &at, nullptr, 0, nullptr, 0), 1);
        EspManager::Update();
        const auto alive = cEffectSystem::Listed([](const EspInstance& i) { return i.typeId == 3 && i.IsAlive(); });
        EXPECT_EQ(!alive.empty(), c.starts);
        // The message says the strip has too many divisions, yet it is expected for too few points
        // and for zero subdivisions as well.
        EXPECT_EQ(log.Contains("stripの分割数が多すぎます。"), !c.starts) << log.Text();
        EspManager::KillAll();
        EspManager::Reclaim();
    }
}

TEST(EspTrailRibbonTest, FourPointsGiveHeadAndTailPairsOnly)
{
    // With n = 4 there are s * (n - 4) = 0 samples between head and tail, which leaves two pairs.
    cRibbon k(4);
    const auto v = k.Positions();
    ASSERT_EQ(v.size(), 4u);
    // Side = unit(view x (h1 - h0)) = (0, -1, 0), start width 2 at the head.
    EXPECT_TRUE(Near(v[0], D3DXVECTOR3(0, -2, 0)));
    EXPECT_TRUE(Near(v[1], D3DXVECTOR3(0, 2, 0)));
    // The tail: the Hermite sample at t = 1 (h[1]) with the end width.
    EXPECT_TRUE(Near(v[2], D3DXVECTOR3(-1, -1, 0)));
    EXPECT_TRUE(Near(v[3], D3DXVECTOR3(-1, 1, 0)));
}

TEST(EspTrailRibbonTest, AStillRibbonCollapsesWithoutNaN)
{
    // Every difference between points is zero here, so the direction and the side vector have no
    // length to divide by. All vertices must fall on the point itself.
    const D3DXVECTOR3 p(3, 4, 5);
    cRibbon k(8, 3, std::vector<D3DXVECTOR3>(8, p));
    k.r.counter = 2.5f;
    for (const D3DXVECTOR3& v : k.Positions())
        EXPECT_TRUE(Near(v, p)) << v.x << " " << v.y << " " << v.z;
}

TEST(EspTrailRibbonTest, SamplesRunThroughTheHistory)
{
    // A straight history sampled with the phase of a whole counter: every
    // sample lies on the line, widths step from the start to the end width.
    cRibbon k(6, 2);
    // A whole counter gives phase 1, not 0. With s = 2 the samples fall at 1.5, 2, 2.5 and 3 and
    // the tail at 3.5, counted in history segments.
    k.r.counter = 3.0f;
    const auto v = k.Positions();
    ASSERT_EQ(v.size(), 2u * (2 * 2 + 2));
    for (const D3DXVECTOR3& p : v) {
        EXPECT_NEAR(p.z, 0.0f, 1e-5f);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        // The line runs along x and the view along z, so the side points along y: both vertices of
        // a pair share x, and |y| is the width.
        EXPECT_NEAR(v[i].x, v[i + 1].x, 1e-4f) << i;
        EXPECT_LE(std::fabs(v[i].y), 2.0f + 1e-4f);
        EXPECT_GE(std::fabs(v[i].y), 1.0f - 1e-4f);
    }
    EXPECT_LT(v.back().x, v.front().x);
}

TEST(EspTrailRibbonTest, HistoryCounterFreezeAndSegmentLimit)
{
    {
        SCOPED_TRACE("time scale 0: only the head moves");
        cRibbon k(4);
        k.r.timeScale = 0.0f;
        k.r.position = D3DXVECTOR4(5, 0, 0, 1);
        k.r.RecordHistory();
        // No time passes, so nothing is shifted, but the head still follows the position.
        EXPECT_EQ(k.r.counter, 0.0f);
        EXPECT_TRUE(Near(k.points[0], D3DXVECTOR3(5, 0, 0)));
        EXPECT_TRUE(Near(k.points[1], D3DXVECTOR3(-1, 0, 0)));
    }
    {
        SCOPED_TRACE("a whole step shifts the history");
        cRibbon k(4);
        k.r.position = D3DXVECTOR4(5, 0, 0, 1);
        k.r.RecordHistory();
        // The old head moves to index 1 and the old last point drops out, leaving x = 5, 0, -1,
        // -2.
        EXPECT_TRUE(Near(k.points[1], D3DXVECTOR3(0, 0, 0)));
        EXPECT_TRUE(Near(k.points[3], D3DXVECTOR3(-2, 0, 0)));
        // The radius is the whole length from 5 to -2, not half of it, while the cull centre is
        // the middle, (5 - 2) / 2 = 1.5.
        EXPECT_NEAR(k.r.radius, 7.0f, 1e-5f);
        EXPECT_NEAR(k.r.cullPos.x, 1.5f, 1e-5f);
    }
    {
        SCOPED_TRACE("the record limit freezes the shape");
        cRibbon k(4);
        k.r.recordLimit = 1;
        k.r.counter = 1.0f;
        k.r.position = D3DXVECTOR4(5, 0, 0, 1);
        k.r.RecordHistory();
        // Unlike time scale 0, the reached limit holds the head too, so the new position is
        // ignored.
        EXPECT_TRUE(Near(k.points[0], D3DXVECTOR3(0, 0, 0)));
    }
    {
        SCOPED_TRACE("a jump is pulled into a chain of maximum segments");
        cRibbon k(4, 1, std::vector<D3DXVECTOR3>(4, D3DXVECTOR3(0, 0, 0)));
        // Half a step is less than a whole one, yet the segment limit must move all four points in
        // this single call, to 10, 9, 8 and 7.
        k.r.stepPerFrame = 0.5f;
        k.r.maxSegment = 1.0f;
        k.r.position = D3DXVECTOR4(10, 0, 0, 1);
        k.r.RecordHistory();
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(k.points[i], D3DXVECTOR3(10.0f - static_cast<float>(i), 0, 0))) << i;
    }
}

TEST(EspTrailRibbonTest, TextureCoordinatesRepeatReverseAndStretch)
{
    const struct {
        const char* what;
        std::uint32_t flagsA;
        std::int32_t grow;
        float counter;
        std::vector<float> want; // uA, tA, uB, tB per pair
    } cases[] = {
        {"plain", 0, 0, 10.0f, {0, 0, 1, 0, 0, 0.5f, 1, 0.5f, 0, 1, 1, 1}},
        {"reverse", EspTrailRibbon::kA18Reverse, 0, 10.0f, {0, 1, 1, 1, 0, 0.5f, 1, 0.5f, 0, 0, 1, 0}},
        {"swap", EspTrailRibbon::kA19Swap, 0, 10.0f, {1, 0, 0, 0, 1, 0.5f, 0, 0.5f, 1, 1, 0, 1}},
        // n - 1 = 4 over max(counter, 3) - 2 = 2: t doubles, capped below the repeat.
        {"filling", 0, 1, 4.0f, {0, 0, 1, 0, 0, 0.99f, 1, 0.99f, 0, 0.99f, 1, 0.99f}},
        {"filled", 0, 1, 6.0f, {0, 0, 1, 0, 0, 0.5f, 1, 0.5f, 0, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Five points with one subdivision give one sample between head and tail, so three pairs
        // with t = 0, 0.5 and 1 before flags or stretching.
        cRibbon k(5);
        k.r.flagsA = c.flagsA;
        k.r.growStretch = c.grow;
        k.r.counter = c.counter;
        std::vector<float> uv(2 * k.r.StripVertices());
        k.r.BuildRibbonUVs(uv.data());
        ASSERT_EQ(uv.size(), c.want.size());
        for (std::size_t i = 0; i < uv.size(); ++i)
            EXPECT_NEAR(uv[i], c.want[i], 1e-5f) << i;
    }
}

namespace {

// The ribbon's positions as they were built before their two-pass form, one
// sample after the other, on the same members.
void ReferenceRibbonPositions(const EspTrailRibbon& r, D3DXVECTOR3* out, const D3DXVECTOR3& view)
{
    constexpr float kShortSide = 0.000125f;
    // e is the number of sample pairs between head and tail; out must hold 2 * (e + 2) vertices.
    const std::uint32_t n = r.pointCount, s = r.subdivisions, e = s * (n - EspTrailRibbon::kMinPoints);
    const D3DXVECTOR3* h = r.history;
    // Counter 2.25 gives phase 0.75. The phase falls towards 0 as the fraction grows and returns
    // to 1 at a whole counter. Since a shift moves each point up one index, a sample keeps its
    // place on the path across it.
    const float phase = r.counter == 0.0f ? 0.0f : 1.0f - (r.counter - std::trunc(r.counter));
    const float delta = s >= 2 ? 1.0f / static_cast<float>(s) : 1.0f;
    const float w = 1.0f / static_cast<float>(e + 1);
    const float startWidth = r.scaleX, endWidth = r.scaleY;
    // d is carried through the whole run: the first segment here, then the step between the last
    // two samples. Each sample's start tangent depends on the one before it, so the order of the
    // loop is part of the result.
    D3DXVECTOR3 d = h[1] - h[0];
    D3DXVECTOR3 side = EspStrip::Side(view, d, kShortSide) * startWidth;
    *out++ = h[0] + side;
    *out++ = h[0] - side;
    D3DXVECTOR3 p = h[0];
    float u = delta;
    auto index = [&](float t, std::uint32_t last, float* f) {
        // Only the index is held, not the fraction: t = 7.25 with last 4 leaves f = 3.25, which
        // carries the curve beyond the segment's end.
        const std::uint32_t i = std::min(static_cast<std::uint32_t>(std::max(t, 0.0f)), last);
        *f = t - static_cast<float>(i);
        return i;
    };
    for (std::uint32_t k = 1; k + EspTrailRibbon::kMinPoints <= n; ++k)
        for (std::uint32_t j = 0; j < s; ++j, u += delta) {
            float f = 0.0f;
            // The last index is n - 3 because the end tangent reads h[i + 2].
            const std::uint32_t i = index(u + phase, n - 3, &f);
            const D3DXVECTOR3 q =
                h[i] == h[i + 1] ? h[i] : EspStrip::HermiteBlend(h[i], h[i + 1], d, h[i + 2] - h[i + 1], f);
            d = q - p;
            side = EspStrip::Side(view, d, kShortSide);
            // k starts at 1, so the width has already left the start width at the first sample:
            // with n = 6 and s = 2, a = 2/5 and widths 2 and 1 give 1.6.
            const float a = static_cast<float>(j + s * k) * w;
            const float width = (1.0f - a) * startWidth + a * endWidth;
            *out++ = q + side * width;
            *out++ = q - side * width;
            p = q;
        }
    // With four points the loop does not run and side still has the start width as its length, so
    // it is brought back to unit length before the end width is applied.
    side = EspStrip::Unit(side) * endWidth;
    float f = 0.0f;
    // The tail uses d for both tangents and reads no further than h[i + 1], so it may use one
    // segment more than the samples.
    const std::uint32_t i = index(u + phase, n - 2, &f);
    const D3DXVECTOR3 tail = EspStrip::HermiteBlend(h[i], h[i + 1], d, d, f);
    *out++ = tail + side;
    *out = tail - side;
}

} // namespace

// Bit for bit the reference over random histories: points along a wandering
// path with repeats, tiny and huge steps and now and then a non-finite
// coordinate, every point count and subdivision the limits allow, random
// counters, widths and views.
// A sample past the unsigned range or NaN (from an endless or NaN
// counter) was converted to an index as it stood: undefined, and on this
// machine segment 0 for a sample far past the last.
TEST(EspTrailRibbonTest, ASampleIsHeldInsideTheSegmentsBeforeItBecomesAnIndex)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // A float cannot hold 16777217 and rounds it to 16777216, which is why that index is one below
    // its limit. 5e9 is finite but above the 32-bit range.
    const struct {
        float t;
        std::uint32_t last;
        std::uint32_t index;
    } cases[] = {
        {1.5f, 4, 1},   {0.0f, 4, 0},   {-2.0f, 4, 0},       {4.75f, 4, 4},         {7.25f, 4, 4},
        {1e30f, 4, 4},  {inf, 4, 4},    {-inf, 4, 0},        {nan, 4, 0},           {-nan, 4, 0},
        {5e9f, 4, 4},   {3.0f, 0, 0},   {1e30f, 4000000000u, 4000000000u}, {16777217.0f, 16777217u, 16777216u},
    };
    for (const auto& c : cases) {
        float f = -1.0f;
        EXPECT_EQ(EspStrip::SampleIndex(c.t, c.last, &f), c.index) << c.t << " of " << c.last;
        // With an infinite or NaN t the difference is no usable number to compare, so only the
        // index is checked.
        if (std::isfinite(c.t)) {
            EXPECT_EQ(f, c.t - static_cast<float>(c.index)) << c.t;
        }
    }
    // By the reference's formula an infinite or NaN counter makes the phase NaN, while 1e30 has no
    // fraction and gives phase 1. The coordinates are not compared; the build has to run to its
    // end.
    for (const float counter : {inf, nan, 1e30f}) {
        cRibbon k(6, 3);
        k.r.counter = counter;
        EXPECT_EQ(k.Positions().size(), k.r.StripVertices()) << counter;
    }
}

TEST(EspTrailRibbonTest, PositionsEqualTheOneSampleAtATimeForm)
{
    // The fixed seed repeats the same cases on each run, so a reported case number can be found
    // again.
    std::mt19937 rng(91);
    std::uniform_real_distribution<float> step(-1.0f, 1.0f), unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> kind(0, 29), points(4, 24), divisions(1, 10);
    const float inf = std::numeric_limits<float>::infinity();
    for (int c = 0; c < 20000; ++c) {
        std::uint32_t n = static_cast<std::uint32_t>(points(rng));
        std::uint32_t s = static_cast<std::uint32_t>(divisions(rng));
        while (n * s > EspTrailRibbon::kMaxSamples)
            --s;
        std::vector<D3DXVECTOR3> at(n);
        D3DXVECTOR3 p(step(rng) * 10, step(rng) * 10, step(rng) * 10);
        for (std::uint32_t i = 0; i < n; ++i) {
            const int k = kind(rng);
            // Scale 0 repeats the previous point, which takes the equal-points branch instead of
            // the curve.
            const float scale = k == 0 ? 1e-5f : k == 1 ? 1e4f : k == 2 ? 0.0f : 1.0f;
            p += D3DXVECTOR3(step(rng), step(rng), step(rng)) * scale;
            at[i] = p;
            // Only the stored copy gets the non-finite y; p stays finite, so the path goes on
            // normally after it.
            if (k == 3)
                at[i].y = kind(rng) == 0 ? std::numeric_limits<float>::quiet_NaN() : inf;
        }
        cRibbon k(n, s, at);
        const int counter = kind(rng);
        // 0 and 3 are forced now and then because random values hardly ever hit the two special
        // phases, 0 and 1.
        k.r.counter = counter == 0 ? 0.0f : counter == 1 ? 3.0f : unit(rng) * 40.0f;
        k.r.scaleX = unit(rng) * 3.0f;
        k.r.scaleY = kind(rng) == 0 ? 0.0f : unit(rng) * 3.0f;
        // A zero view leaves the side vector without a direction, at every pair.
        const D3DXVECTOR3 view =
            kind(rng) == 0 ? D3DXVECTOR3(0, 0, 0) : EspStrip::Unit(D3DXVECTOR3(step(rng), step(rng), step(rng)));
        std::vector<D3DXVECTOR3> got(k.r.StripVertices()), want(k.r.StripVertices());
        k.r.BuildRibbonPositions(got.data(), view);
        ReferenceRibbonPositions(k.r, want.data(), view);
        // A tolerance would hide a changed order of operations; even 0 and -0 count as different
        // here.
        for (std::size_t v = 0; v < got.size(); ++v)
            ASSERT_TRUE(SameBits(got[v], want[v])) << "case " << c << " vertex " << v << " of " << got.size();
    }
}
