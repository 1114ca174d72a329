// The strip builders: positions and texture coordinates of a 20-point,
// 4-subdivision ribbon and of a 3-band blade trail (20 points, 2
// subdivisions), each beside a memcpy of the same vertex bytes; and a
// 64-point spline fit. Goals: each builder at most 10 x its memcpy; the fit
// at most 5 us.

#include "esp/type/EspBladeTrail.h"
#include "esp/type/EspTrailRibbon.h"

#include <benchmark/benchmark.h>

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

void BM_SplineFit64(benchmark::State& state)
{
    std::vector<D3DXVECTOR3> row(EspSpline::kMaxPoints);
    for (int i = 0; i < EspSpline::kMaxPoints; ++i)
        row[static_cast<std::size_t>(i)] = Curve(static_cast<float>(i), 0.0f);
    EspSpline s;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.Fit(row.data(), row.data(), 0.25f, EspSpline::kMaxPoints));
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(CopyBytes<cRibbonCase>)->Name("BM_RibbonMemcpy");
BENCHMARK(BM_RibbonBuild);
BENCHMARK(CopyBytes<cBladeCase>)->Name("BM_BladeMemcpy");
BENCHMARK(BM_BladeBuild);
BENCHMARK(BM_SplineFit64);
