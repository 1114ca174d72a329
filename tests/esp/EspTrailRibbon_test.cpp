// The trail ribbon: its start limits, the history's counter, freeze and
// segment limit, and the strip's positions and texture coordinates.

#include "EspTestSupport.h"
#include "esp/type/EspTrailRibbon.h"
#include "hw/debug/HwDebug.h"

#include <cmath>

namespace {

using namespace esp_test;

constexpr std::uint32_t kOwner = 0x20000;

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

bool Near(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

} // namespace

TEST(EspTrailRibbonTest, StartRefusesBadDivisions)
{
    cEffectSystem fx;
    ASSERT_TRUE(fx.Ready());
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
        EspManager::ReleaseBank(kOwner, 1);
        fx.Register(kOwner, "em0000", spec);
        Hw::cDebugCapture log;
        const D3DXVECTOR3 at(0, 0, 0);
        ASSERT_EQ(EspManager::CallEffectAt(kOwner, 0, nullptr, &at, nullptr, 0, nullptr, 0), 1);
        EspManager::Update();
        const auto alive = cEffectSystem::Listed([](const EspInstance& i) { return i.typeId == 3 && i.IsAlive(); });
        EXPECT_EQ(!alive.empty(), c.starts);
        EXPECT_EQ(log.Contains("stripの分割数が多すぎます。"), !c.starts) << log.Text();
        EspManager::KillAll();
        EspManager::Reclaim();
    }
}

TEST(EspTrailRibbonTest, FourPointsGiveHeadAndTailPairsOnly)
{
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
    k.r.counter = 3.0f;
    const auto v = k.Positions();
    ASSERT_EQ(v.size(), 2u * (2 * 2 + 2));
    for (const D3DXVECTOR3& p : v) {
        EXPECT_NEAR(p.z, 0.0f, 1e-5f);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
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
        EXPECT_EQ(k.r.counter, 0.0f);
        EXPECT_TRUE(Near(k.points[0], D3DXVECTOR3(5, 0, 0)));
        EXPECT_TRUE(Near(k.points[1], D3DXVECTOR3(-1, 0, 0)));
    }
    {
        SCOPED_TRACE("a whole step shifts the history");
        cRibbon k(4);
        k.r.position = D3DXVECTOR4(5, 0, 0, 1);
        k.r.RecordHistory();
        EXPECT_TRUE(Near(k.points[1], D3DXVECTOR3(0, 0, 0)));
        EXPECT_TRUE(Near(k.points[3], D3DXVECTOR3(-2, 0, 0)));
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
        EXPECT_TRUE(Near(k.points[0], D3DXVECTOR3(0, 0, 0)));
    }
    {
        SCOPED_TRACE("a jump is pulled into a chain of maximum segments");
        cRibbon k(4, 1, std::vector<D3DXVECTOR3>(4, D3DXVECTOR3(0, 0, 0)));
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
