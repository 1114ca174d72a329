// The progress record's reset against a plain clear of the same bytes, and
// the time scale's frame step on a full pool against the bare scale product
// over the same nodes.

#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

void BM_ProgressClear(benchmark::State& state)
{
    for (auto _ : state) {
        cGameProgress::Clear();
        benchmark::DoNotOptimize(&gGameProgress);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ProgressClear);

void BM_ProgressMemset(benchmark::State& state)
{
    for (auto _ : state) {
        std::memset(&gGameProgress, 0, sizeof(gGameProgress));
        benchmark::DoNotOptimize(&gGameProgress);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ProgressMemset);

// Every node of the pool bound, a few of them with requests.
struct cFullPool {
    cFullPool()
    {
        TimeScaleManager::Init();
        for (int i = 0; TimeScaleNodePool::Acquire() != TimeScaleNodePool::Spare(); ++i) {
        }
        for (int i = 0; i < TimeScaleNodePool::kNodes; ++i)
            TimeScaleNodePool::Node(i)->channel = i % 10;
        TimeScaleManager::SetChannelScale(6, 0.5f);
        TimeScaleNodePool::Node(100)->SetOwnScaleFor(0.01f, 1.0e9f);
    }
    ~cFullPool() { TimeScaleManager::Init(); }
};

void BM_TimeScaleUpdate(benchmark::State& state)
{
    cFullPool pool;
    for (auto _ : state) {
        TimeScaleManager::Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TimeScaleUpdate);

void BM_TimeScaleMultiplyLoop(benchmark::State& state)
{
    cFullPool pool;
    const float channelScale = TimeScaleManager::GetChannelScale(3);
    for (auto _ : state) {
        for (int i = 0; i < TimeScaleNodePool::kNodes; ++i) {
            TimeScaleNode& n = *TimeScaleNodePool::Node(i);
            n.scale = channelScale * n.ownFactor;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TimeScaleMultiplyLoop);

} // namespace
