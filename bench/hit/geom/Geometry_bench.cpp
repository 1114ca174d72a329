// Triangle tests per call over the same 10,000 random triangles and probes,
// on the corners and on triangle records made beforehand (as a collision
// mesh keeps them), beside a floor loop of one cross and one dot product per
// triangle and the rounding work a sweep's face hit must do; and the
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
    std::vector<Geom::TriangleRecord> records;
    std::vector<float> values, small; // in (-1000, 1000) and in (-4, 4)
    std::vector<float> decimals;      // of four decimals in (-4, 4): one in ten on a half of the third
    Scene()
    {
        std::mt19937 decimalRng(2025);
        std::uniform_int_distribution<int> tenThousandths(-40000, 40000);
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> pos(-10, 10), edge(-2, 2), value(-1000, 1000), near(-4, 4);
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
            small.push_back(near(rng));
            records.push_back(Geom::MakeTriangleRecord(a[i], b[i], c[i]));
            decimals.push_back(static_cast<float>(tenThousandths(decimalRng)) / 10000.0f);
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

void SegmentTriangleRecord(benchmark::State& state)
{
    const Scene& s = TheScene();
    std::size_t i = 0;
    for (auto _ : state) {
        D3DXVECTOR3 out;
        benchmark::DoNotOptimize(Geom::SegmentTriangleIntersect(&out, s.p[i], s.q[i], s.records[i]));
        i = i + 1 == kTriangles ? 0 : i + 1;
    }
}
BENCHMARK(SegmentTriangleRecord);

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

void MovingSphereTriangleRecord(benchmark::State& state)
{
    const Scene& s = TheScene();
    std::size_t i = 0;
    for (auto _ : state) {
        D3DXVECTOR3 contact, normal, centre;
        float t;
        benchmark::DoNotOptimize(
            Geom::MovingSphereTriangle(&contact, &t, &normal, &centre, s.p[i], s.q[i], 0.5f, s.records[i]));
        i = i + 1 == kTriangles ? 0 : i + 1;
    }
}
BENCHMARK(MovingSphereTriangleRecord);

// What a sweep that reaches the face cannot leave out, beside the floor: the
// unit normal and plane of the corners, the two end distances and the
// motion along the normal rounded, the time of contact, and the contact and
// the centre at contact rounded (to four and three decimals).
void MovingSphereFaceHitWork(benchmark::State& state)
{
    const Scene& s = TheScene();
    std::size_t i = 0;
    for (auto _ : state) {
        const Geom::PlaneRecord plane = Geom::PlaneFromPoints(s.a[i], s.b[i], s.c[i]);
        const D3DXVECTOR3& n = plane.n;
        const D3DXVECTOR3 v = s.q[i] - s.p[i];
        const auto dot = [](const D3DXVECTOR3& u, const D3DXVECTOR3& w) { return u.x * w.x + u.y * w.y + u.z * w.z; };
        const Hw::Float4 d =
            Geom::RoundDecimals4(Hw::Float4{dot(n, s.p[i]) - plane.d, dot(n, s.q[i]) - plane.d, dot(n, v), 0.0f}, 4);
        const float t = (0.5f - d[0]) / d[2];
        const D3DXVECTOR3 x = s.p[i] + v * t - n * 0.5f;
        const D3DXVECTOR3 m = x + n * 0.5f;
        const Hw::Float4 contact = Geom::RoundDecimals4(Hw::Float4{x.x, x.y, x.z, 0.0f}, 4);
        const Hw::Float4 centre = Geom::RoundDecimals4(Hw::Float4{m.x, m.y, m.z, 0.0f}, 3);
        benchmark::DoNotOptimize(contact);
        benchmark::DoNotOptimize(centre);
        i = i + 1 == kTriangles ? 0 : i + 1;
    }
}
BENCHMARK(MovingSphereFaceHitWork);

// Argument 0: values in (-1000, 1000); 1: in (-4, 4), below the short form
// of RoundDecimals; 2: of four decimals in (-4, 4), where the four-lane form
// must take the digit loop's products for one lane in ten.
const std::vector<float>& Values(const benchmark::State& state)
{
    return state.range(0) == 0 ? TheScene().values : state.range(0) == 1 ? TheScene().small : TheScene().decimals;
}

void NearbyIntThousandths(benchmark::State& state)
{
    const std::vector<float>& values = Values(state);
    std::size_t i = 0;
    for (auto _ : state) {
        float r = std::nearbyint(values[i] * 1000.0f) / 1000.0f;
        benchmark::DoNotOptimize(r);
        i = i + 1 == kTriangles ? 0 : i + 1;
    }
}
BENCHMARK(NearbyIntThousandths)->Arg(0)->Arg(1);

void RoundDecimals(benchmark::State& state)
{
    const std::vector<float>& values = Values(state);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Geom::RoundDecimals(values[i], 4));
        i = i + 1 == kTriangles ? 0 : i + 1;
    }
}
BENCHMARK(RoundDecimals)->Arg(0)->Arg(1);

// Four values rounded at once to four decimals, as the sweeps round their
// plane distances and contacts.
void RoundDecimalsFour(benchmark::State& state)
{
    const std::vector<float>& values = Values(state);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Geom::RoundDecimals4(Hw::Float4{values[i], values[i + 1], values[i + 2], values[i + 3]}, 4));
        i = i + 8 > kTriangles ? 0 : i + 4;
    }
}
BENCHMARK(RoundDecimalsFour)->Arg(0)->Arg(1)->Arg(2);

// The same as one chain, each input made from the result before (its bits
// or-ed in under a mask of zeros the compiler cannot see through), so that
// every rounding waits for the last: the latency a sweep sees.
void RoundDecimalsFourChain(benchmark::State& state)
{
    const std::vector<float>& values = Values(state);
    Hw::Mask4 none{};
    benchmark::DoNotOptimize(none);
    Hw::Float4 last{};
    std::size_t i = 0;
    for (auto _ : state) {
        const Hw::Float4 next{values[i], values[i + 1], values[i + 2], values[i + 3]};
        const Hw::Mask4 bits = reinterpret_cast<Hw::Mask4>(next) | (reinterpret_cast<Hw::Mask4>(last) & none);
        last = Geom::RoundDecimals4(reinterpret_cast<Hw::Float4>(bits), 4);
        i = i + 8 > kTriangles ? 0 : i + 4;
    }
    benchmark::DoNotOptimize(last);
}
BENCHMARK(RoundDecimalsFourChain)->Arg(0)->Arg(1)->Arg(2);

} // namespace

namespace {

// The digit loop alone, the form RoundDecimals gives bit for bit.
void RoundDecimalsByDigits(benchmark::State& state)
{
    const std::vector<float>& values = Values(state);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Geom::RoundDecimalsByDigits(values[i], 4));
        i = i + 1 == kTriangles ? 0 : i + 1;
    }
}
BENCHMARK(RoundDecimalsByDigits)->Arg(0)->Arg(1);

} // namespace
