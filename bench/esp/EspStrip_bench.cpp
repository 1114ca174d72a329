// The strip builders: positions and texture coordinates of a 20-point,
// 4-subdivision ribbon, of a one-band edge trail (20 points, 4
// subdivisions) and of a 3-band blade trail (20 points, 2 subdivisions),
// each beside a memcpy of the same vertex bytes and beside its floor: the
// curve points of the same samples alone (Hermite points with the same
// tangents, or the fitted splines' points), one for each vertex; and a
// 64-point spline fit. Goals: each builder at most 1.5 x its floor; the fit
// at most 5 us.

#include "esp/type/EspBladeTrail.h"
#include "esp/type/EspStripMath.h"
#include "esp/type/EspTrailRibbon.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kPoints = 20;

D3DXVECTOR3 Curve(float i, float x)
{
    return D3DXVECTOR3(x + std::sin(i * 0.3f), std::cos(i * 0.2f), -i);
}

struct cRibbonCase {
    cRibbonCase() : history(kPoints)
    {
        for (std::uint32_t i = 0; i < kPoints; ++i)
            history[i] = Curve(static_cast<float>(i), 0.0f);
        r.pointCount = kPoints;
        r.subdivisions = 4;
        r.history = history.data();
        r.scaleX = 1.0f;
        r.scaleY = 0.5f;
        r.counter = 7.4f;
        r.lengthRepeat = r.widthRepeat = 1.0f;
        positions.resize(r.StripVertices());
        uvs.resize(2 * r.StripVertices());
    }
    ~cRibbonCase() { r.history = nullptr; }
    std::size_t Bytes() const { return positions.size() * sizeof(D3DXVECTOR3) + uvs.size() * sizeof(float); }
    std::vector<D3DXVECTOR3> history;
    std::vector<D3DXVECTOR3> positions;
    std::vector<float> uvs;
    EspTrailRibbon r;
};

struct cBladeCase {
    cBladeCase() : history(2 * kPoints)
    {
        for (std::uint32_t i = 0; i < kPoints; ++i) {
            history[i] = Curve(static_cast<float>(i), 0.0f);
            history[kPoints + i] = Curve(static_cast<float>(i), 2.0f);
        }
        t.pointCount = kPoints;
        t.subdivisions = 2;
        t.bands = 3;
        t.rowFactor = 6;
        t.rowExtra = 4;
        t.edgeCount = 2;
        t.edgeHistory = history.data();
        t.splineWork = &spline;
        t.counter = 7.4f;
        t.lengthRepeat = t.widthRepeat = 1.0f;
        positions.resize(t.StripVertices());
        uvs.resize(2 * t.StripVertices());
    }
    ~cBladeCase()
    {
        t.edgeHistory = nullptr;
        t.splineWork = nullptr;
    }
    std::size_t Bytes() const { return positions.size() * sizeof(D3DXVECTOR3) + uvs.size() * sizeof(float); }
    std::vector<D3DXVECTOR3> history;
    std::vector<D3DXVECTOR3> positions;
    std::vector<float> uvs;
    EspSpline spline;
    EspBladeTrail t;
};

// The floor of a Hermite builder: the curve points of one edge of history
// (h, n points, s subdivisions, the counter's phase) at the builders'
// samples, each from its segment i at fraction f with the step to the
// sample before as its tangent, written to `stride` vertices from `first`.
struct cSamples {
    cSamples(std::uint32_t n, std::uint32_t s, float phase) : n(n), s(s), phase(phase) {}
    void Points(const D3DXVECTOR3* h, D3DXVECTOR3* out, std::size_t first, std::size_t stride) const
    {
        const float delta = s >= 2 ? 1.0f / static_cast<float>(s) : 1.0f;
        D3DXVECTOR3 d = h[1] - h[0], p = h[0];
        std::size_t at = first;
        float u = delta;
        for (std::uint32_t k = 1; k + 4 <= n; ++k)
            for (std::uint32_t j = 0; j < s; ++j, u += delta, at += stride) {
                const float t = u + phase;
                const std::uint32_t i = std::min(static_cast<std::uint32_t>(std::max(t, 0.0f)), n - 3);
                const D3DXVECTOR3 q =
                    EspStrip::HermiteBlend(h[i], h[i + 1], d, h[i + 2] - h[i + 1], t - static_cast<float>(i));
                d = q - p;
                p = q;
                for (std::size_t v = 0; v < stride; ++v)
                    out[at + v] = q;
            }
    }
    std::uint32_t n, s;
    float phase;
};

float Phase(float counter)
{
    return counter == 0.0f ? 0.0f : 1.0f - (counter - std::trunc(counter));
}

struct cEdgeCase {
    cEdgeCase() : history(2 * kPoints)
    {
        for (std::uint32_t i = 0; i < kPoints; ++i) {
            history[i] = Curve(static_cast<float>(i), 0.0f);
            history[kPoints + i] = Curve(static_cast<float>(i), 2.0f);
        }
        t.pointCount = kPoints;
        t.subdivisions = 4;
        t.rowFactor = 2;
        t.edgeCount = 2;
        t.edgeHistory = history.data();
        t.counter = 7.4f;
        t.lengthRepeat = t.widthRepeat = 1.0f;
        positions.resize(t.StripVertices());
        uvs.resize(2 * t.StripVertices());
    }
    ~cEdgeCase() { t.edgeHistory = nullptr; }
    std::size_t Bytes() const { return positions.size() * sizeof(D3DXVECTOR3) + uvs.size() * sizeof(float); }
    std::vector<D3DXVECTOR3> history;
    std::vector<D3DXVECTOR3> positions;
    std::vector<float> uvs;
    EspEdgeTrail t;
};

template <typename Case>
void CopyBytes(benchmark::State& state)
{
    Case c;
    std::vector<unsigned char> from(c.Bytes(), 1), to(c.Bytes());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void BM_RibbonBuild(benchmark::State& state)
{
    cRibbonCase c;
    const D3DXVECTOR3 view(0, 0, 1);
    for (auto _ : state) {
        c.r.BuildRibbonPositions(c.positions.data(), view);
        c.r.BuildRibbonUVs(c.uvs.data());
        benchmark::DoNotOptimize(c.positions.data());
        benchmark::ClobberMemory();
    }
}

// The floor: the ribbon's Hermite points, each written to both vertices of
// its pair.
void BM_RibbonHermite(benchmark::State& state)
{
    cRibbonCase c;
    const cSamples samples(c.r.pointCount, c.r.subdivisions, Phase(c.r.counter));
    for (auto _ : state) {
        samples.Points(c.history.data(), c.positions.data(), 2, 2);
        benchmark::DoNotOptimize(c.positions.data());
        benchmark::ClobberMemory();
    }
}

void BM_EdgeBuild(benchmark::State& state)
{
    cEdgeCase c;
    for (auto _ : state) {
        c.t.BuildEdgePositions(c.positions.data());
        c.t.BuildEdgeUVs(c.uvs.data());
        benchmark::DoNotOptimize(c.positions.data());
        benchmark::ClobberMemory();
    }
}

// The floor: both edges' Hermite points, each to its own vertex of a row.
void BM_EdgeHermite(benchmark::State& state)
{
    cEdgeCase c;
    const cSamples samples(c.t.pointCount, c.t.subdivisions, 1.0f - (c.t.counter - std::trunc(c.t.counter)));
    for (auto _ : state) {
        samples.Points(c.t.Edge(0), c.positions.data(), 2, 2);
        samples.Points(c.t.Edge(1), c.positions.data() + 1, 2, 2);
        benchmark::DoNotOptimize(c.positions.data());
        benchmark::ClobberMemory();
    }
}

void BM_BladeBuild(benchmark::State& state)
{
    cBladeCase c;
    for (auto _ : state) {
        c.t.BuildSplinePositions(c.positions.data());
        c.t.BuildBandUVs(c.uvs.data());
        benchmark::DoNotOptimize(c.positions.data());
        benchmark::ClobberMemory();
    }
}

// The floor: the points of the blade's six fitted rows (each band's two
// sides) at the builder's samples, one for each vertex; the fits are made
// beforehand.
void BM_BladeSplines(benchmark::State& state)
{
    cBladeCase c;
    const std::uint32_t n = c.t.pointCount, count = c.t.subdivisions * (n - 4) + 2;
    const float step = static_cast<float>(n - 2) / static_cast<float>(count);
    const float l = c.t.counter - std::trunc(c.t.counter);
    // Past the history's live samples a row repeats its last point.
    const std::uint32_t live = c.t.subdivisions * static_cast<std::uint32_t>(std::trunc(c.t.counter)) + 2;
    std::vector<EspSpline> rows(6);
    for (int b = 0; b < 3; ++b)
        for (int side = 0; side < 2; ++side)
            rows[static_cast<std::size_t>(2 * b + side)].SplineFit(c.t.Edge(0), c.t.Edge(1),
                                                            static_cast<float>(b + side) / 3.0f, static_cast<int>(n));
    for (auto _ : state) {
        D3DXVECTOR3* out = c.positions.data();
        for (const EspSpline& row : rows) {
            D3DXVECTOR3 last(0, 0, 0);
            for (std::uint32_t m = 0; m < count; ++m) {
                const float r = static_cast<float>(m) * step;
                if (m <= live)
                    last = row.SplineEval(r > l ? r - l + 1.0f : r);
                *out++ = last;
            }
        }
        benchmark::DoNotOptimize(c.positions.data());
        benchmark::ClobberMemory();
    }
}

void BM_SplineFit64(benchmark::State& state)
{
    std::vector<D3DXVECTOR3> row(EspSpline::kMaxPoints);
    for (int i = 0; i < EspSpline::kMaxPoints; ++i)
        row[static_cast<std::size_t>(i)] = Curve(static_cast<float>(i), 0.0f);
    EspSpline s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.SplineFit(row.data(), row.data(), 0.25f, EspSpline::kMaxPoints));
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(CopyBytes<cRibbonCase>)->Name("BM_RibbonMemcpy");
BENCHMARK(BM_RibbonHermite);
BENCHMARK(BM_RibbonBuild);
BENCHMARK(CopyBytes<cEdgeCase>)->Name("BM_EdgeMemcpy");
BENCHMARK(BM_EdgeHermite);
BENCHMARK(BM_EdgeBuild);
BENCHMARK(CopyBytes<cBladeCase>)->Name("BM_BladeMemcpy");
BENCHMARK(BM_BladeSplines);
BENCHMARK(BM_BladeBuild);
BENCHMARK(BM_SplineFit64);
