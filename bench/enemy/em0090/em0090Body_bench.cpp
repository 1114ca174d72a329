// The em0090's body per frame: the dents of its 40 segments (one fresh hit
// each frame) and the segment fade toward the player, beside a bare loop
// over the 40 segment bones' world matrices (goal: at most 2x).

#include "enemy/em0090/Em0090World.h"

#include "model/node/cModelNode.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cRingBench {
    std::unique_ptr<em0090test::cEm0090World> world = std::make_unique<em0090test::cEm0090World>();
    em0090* ring = nullptr;

    cRingBench()
    {
        if (!world->packReady)
            return;
        ring = world->Enemy(em0090test::At(0.0f, 0.0f), 0, 0, false);
        if (ring != nullptr)
            ring->timeScale = 1.0f;
    }
};

cRingBench& Bench()
{
    return benchsupport::Shared<cRingBench>();
}

void BM_RingDentsAndFade(benchmark::State& state)
{
    em0090* e = Bench().ring;
    if (e == nullptr) {
        state.SkipWithError("no ring");
        return;
    }
    const D3DXVECTOR4 eye(0.0f, 6.0f, -20.0f, 1.0f), player(0.0f, 7.0f, 20.0f, 1.0f);
    const D3DXVECTOR4 point(0.0f, 10.0f, 0.0f, 1.0f), direction(0.0f, 0.0f, 1.0f, 0.0f);
    for (auto _ : state) {
        e->AddDent(point, direction, 8);
        e->UpdateDents();
        e->FadeSegments(eye, player);
        benchmark::DoNotOptimize(e->segmentAlpha[0]);
    }
}
BENCHMARK(BM_RingDentsAndFade);

void BM_RingBareBoneLoop(benchmark::State& state)
{
    em0090* e = Bench().ring;
    if (e == nullptr) {
        state.SkipWithError("no ring");
        return;
    }
    for (auto _ : state) {
        float sum = 0.0f;
        for (const cModelNode* bone : e->segmentBones)
            if (bone != nullptr)
                sum += bone->world._41 + bone->world._42 + bone->world._43;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RingBareBoneLoop);

} // namespace
