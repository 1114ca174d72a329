// The ambient birds' presence rule. 64 birds far from the camera, each
// taking only its hysteresis test (the squared distance to the eye against
// the shown bird's or the hidden bird's limit), beside 64 bare squared
// distance checks against one limit (goal: at most 2x), in the same run.

#include "effectobj/AmbientBird.h"
#include "hw/math/HwGeometry.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr int kBirds = 64;

struct cFlock {
    std::array<D3DXVECTOR4, kBirds> at;
    std::array<float, kBirds> fade;
    D3DXVECTOR4 eye{0.0f, 2.0f, 0.0f, 1.0f};
    D3DXVECTOR4 look{0.0f, 2.0f, 1.0f, 1.0f};

    cFlock()
    {
        for (int i = 0; i < kBirds; ++i) {
            // 60 to 123 units out, on both sides: never present.
            const float d = 60.0f + static_cast<float>(i);
            at[static_cast<std::size_t>(i)] = D3DXVECTOR4(i % 2 == 0 ? d : -d, 1.0f, 0.5f * d, 1.0f);
            fade[static_cast<std::size_t>(i)] = i % 3 == 0 ? 0.5f : 0.0f;
        }
    }
};

const cFlock& Flock()
{
    static const cFlock flock;
    return flock;
}

void BM_SixtyFourFarBirds(benchmark::State& state)
{
    const cFlock& f = Flock();
    for (auto _ : state) {
        int seen = 0;
        for (int i = 0; i < kBirds; ++i)
            seen += cAmbientBird::SeenFrom(f.eye, f.look, f.at[static_cast<std::size_t>(i)],
                                           f.fade[static_cast<std::size_t>(i)])
                        ? 1
                        : 0;
        benchmark::DoNotOptimize(seen);
        if (seen != 0)
            state.SkipWithError("a far bird was seen");
    }
}
BENCHMARK(BM_SixtyFourFarBirds);

void BM_SixtyFourBareDistances(benchmark::State& state)
{
    const cFlock& f = Flock();
    for (auto _ : state) {
        int near = 0;
        for (int i = 0; i < kBirds; ++i)
            near += Hw::DistanceSq(f.eye, f.at[static_cast<std::size_t>(i)]) < 2025.0f ? 1 : 0;
        benchmark::DoNotOptimize(near);
    }
}
BENCHMARK(BM_SixtyFourBareDistances);

} // namespace
