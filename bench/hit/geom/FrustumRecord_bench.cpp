// FrustumRecord::TestSphere over a ring of spheres (some in, some out by
// each plane) beside the six dot products it takes, written bare over the
// same spheres (goal: at most 1.5x).

#include "hit/geom/FrustumRecord.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSpheres = 64;

struct cFrustumBench {
    FrustumRecord frustum;
    std::vector<D3DXVECTOR3> centres;

    cFrustumBench()
    {
        frustum.Setup(0.87266463f, 0.1f, 500.0f, 1280, 720);
        frustum.BuildWithMargin(D3DXVECTOR4(1, 2, 3, 1), D3DXVECTOR4(4, 1, -30, 1), D3DXVECTOR4(0, 1, 0, 0), 2.0f);
        for (int i = 0; i < kSpheres; ++i) {
            const float a = 0.37f * float(i);
            centres.emplace_back(30.0f * std::sin(a), 10.0f * std::cos(a * 1.3f), -5.0f - 4.0f * float(i));
        }
    }
};

cFrustumBench& Bench()
{
    cFrustumBench& b = benchsupport::Shared<cFrustumBench>();
    return b;
}

void BM_TestSphere(benchmark::State& state)
{
    const cFrustumBench& b = Bench();
    for (auto _ : state) {
        int visible = 0;
        for (const D3DXVECTOR3& c : b.centres)
            visible += b.frustum.TestSphere(c, 1.0f) ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_TestSphere);

// The same six dot products (forward, then the four planes from their
// offsets), every one taken, no early out.
void BM_SixDotProducts(benchmark::State& state)
{
    const cFrustumBench& b = Bench();
    const FrustumRecord& f = b.frustum;
    for (auto _ : state) {
        float sum = 0.0f;
        for (const D3DXVECTOR3& c : b.centres) {
            const float dx = c.x - f.Eye().x, dy = c.y - f.Eye().y, dz = c.z - f.Eye().z;
            sum += dx * f.Forward().x + dy * f.Forward().y + dz * f.Forward().z;
            for (int i = 0; i < FrustumRecord::kSides; ++i) {
                const D3DXVECTOR4& n = f.SideNormal(i);
                const D3DXVECTOR4& o = f.SideOffset(i);
                sum += (dx - o.x) * n.x + (dy - o.y) * n.y + (dz - o.z) * n.z;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SixDotProducts);

} // namespace
