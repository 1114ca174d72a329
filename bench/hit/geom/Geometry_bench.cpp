// Triangle tests per call over the same 10,000 random triangles and probes,
// beside a floor loop of one cross and one dot product per triangle; and the
// three-decimal rounding beside std::nearbyint(x * 1000) / 1000.
#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSweeps.h"
#include "hit/geom/GeomTriangles.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kTriangles = 10000;

struct Scene {
    std::vector<D3DXVECTOR3> a, b, c, p, q;
    std::vector<float> values;
    Scene()
    {
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> pos(-10, 10), edge(-2, 2), value(-1000, 1000);
        for (std::size_t i = 0; i < kTriangles; ++i) {
            const D3DXVECTOR3 base(pos(rng), pos(rng), pos(rng));
            a.push_back(base);
            b.push_back(base + D3DXVECTOR3(edge(rng), edge(rng), edge(rng)));
            c.push_back(base + D3DXVECTOR3(edge(rng), edge(rng), edge(rng)));
            // Probe segments near the triangle, so that a share of them hit.
            const D3DXVECTOR3 mid = (a[i] + b[i] + c[i]) * (1.0f / 3.0f);
            p.push_back(mid + D3DXVECTOR3(edge(rng), edge(rng), edge(rng)));
            q.push_back(mid + D3DXVECTOR3(edge(rng), edge(rng), edge(rng)));
            values.push_back(value(rng));
        }
    }
};

const Scene& TheScene()
{
    static const Scene scene;
    return scene;
}

void Floor(benchmark::State& state)
{
    const Scene& s = TheScene();
    std::size_t i = 0;
    for (auto _ : state) {
        const D3DXVECTOR3 e1 = s.b[i] - s.a[i], e2 = s.c[i] - s.a[i];
        const D3DXVECTOR3 n(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
        const D3DXVECTOR3 d = s.p[i] - s.a[i];
        float r = n.x * d.x + n.y * d.y + n.z * d.z;
        benchmark::DoNotOptimize(r);
        i = i + 1 == kTriangles ? 0 : i + 1;
    }
}
BENCHMARK(Floor);

void SegmentTriangleIntersect(benchmark::State& state)
{
    const Scene& s = TheScene();
    std::size_t i = 0;
    for (auto _ : state) {
        D3DXVECTOR3 out;
        benchmark::DoNotOptimize(Geom::SegmentTriangleIntersect(&out, s.p[i], s.q[i], s.a[i], s.b[i], s.c[i]));
        i = i + 1 == kTriangles ? 0 : i + 1;
    }
}
BENCHMARK(SegmentTriangleIntersect);

void ClosestPointOnTriangle(benchmark::State& state)
{
    const Scene& s = TheScene();
    std::size_t i = 0;
    for (auto _ : state) {
        D3DXVECTOR3 out;
        Geom::ClosestPointOnTriangle(&out, s.p[i], s.a[i], s.b[i], s.c[i]);
        benchmark::DoNotOptimize(out);
        i = i + 1 == kTriangles ? 0 : i + 1;
    }
}
BENCHMARK(ClosestPointOnTriangle);

void MovingSphereTriangle(benchmark::State& state)
{
    const Scene& s = TheScene();
    std::size_t i = 0;
    for (auto _ : state) {
        D3DXVECTOR3 contact, normal, centre;
        float t;
        benchmark::DoNotOptimize(
            Geom::MovingSphereTriangle(&contact, &t, &normal, &centre, s.p[i], s.q[i], 0.5f, s.a[i], s.b[i], s.c[i]));
        i = i + 1 == kTriangles ? 0 : i + 1;
    }
}
BENCHMARK(MovingSphereTriangle);

void NearbyIntThousandths(benchmark::State& state)
{
    const Scene& s = TheScene();
    std::size_t i = 0;
    for (auto _ : state) {
        float r = std::nearbyint(s.values[i] * 1000.0f) / 1000.0f;
        benchmark::DoNotOptimize(r);
        i = i + 1 == kTriangles ? 0 : i + 1;
    }
}
BENCHMARK(NearbyIntThousandths);

void RoundDecimals(benchmark::State& state)
{
    const Scene& s = TheScene();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Geom::RoundDecimals(s.values[i], 4));
        i = i + 1 == kTriangles ? 0 : i + 1;
    }
}
BENCHMARK(RoundDecimals);

} // namespace
