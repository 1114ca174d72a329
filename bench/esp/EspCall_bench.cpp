// Starting effects: the call of a four-entry definition beside the creation
// of one bare instance, the call from one and from five threads at once, and
// the per-frame parameter steps of one particle at time scales 1.0 and 0.5;
// and the stop by key an object asks for every frame (a drone's trail) when
// no instance has that key, among a room's worth of other instances, from
// one and from five threads at once (the five workers of a crowd).
// Goals: the call at most 4x the creation; five threads together at least
// half the one-thread rate; the steps at 0.5 at most 2x those at 1.0.

#include "EspBenchEffects.h"

#include "hw/thread/HwCriticalSection.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <barrier>
#include <memory>

namespace {

using namespace esp_bench;

constexpr int kBatch = 512; // calls of each thread between two reclaims (5 x 512 < 4096)

void BM_AllocInstance(benchmark::State& state)
{
    if (!Effects().ok) {
        state.SkipWithError("no effect system");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EspManager::AllocInstance(0, 0));
        if (++n == kBatch) {
            state.PauseTiming();
            cEffects::Clear();
            n = 0;
            state.ResumeTiming();
        }
    }
    cEffects::Clear();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AllocInstance);

std::barrier<>& BarrierFor(int threads)
{
    static std::barrier<> one(1);
    static std::barrier<> five(5);
    return threads == 5 ? five : one;
}

void BM_CallEffect(benchmark::State& state)
{
    if (!Effects().ok) {
        state.SkipWithError("no effect system");
        return;
    }
    std::barrier<>& barrier = BarrierFor(state.threads());
    static std::atomic<int> failed{0};
    int key = 0;
    int n = 0;
    const std::uint64_t sleepsBefore = HwCriticalSection::SleepCount();
    for (auto _ : state) {
        if (EspManager::CallEffect(nullptr, kOwner, 0, nullptr, nullptr, nullptr, nullptr, 0, &key, 0) != 1)
            failed.fetch_add(1, std::memory_order_relaxed);
        if (++n == kBatch) {
            state.PauseTiming();
            barrier.arrive_and_wait();
            if (state.thread_index() == 0)
                cEffects::Clear();
            barrier.arrive_and_wait();
            n = 0;
            state.ResumeTiming();
        }
    }
    barrier.arrive_and_wait();
    if (state.thread_index() == 0) {
        // The lock waits that slept, every thread's: a contended lock.
        state.counters["sleeps_per_call"] = benchmark::Counter(
            static_cast<double>(HwCriticalSection::SleepCount() - sleepsBefore) /
            static_cast<double>(state.iterations() * static_cast<benchmark::IterationCount>(state.threads())));
        cEffects::Clear();
        if (failed.exchange(0) != 0)
            state.SkipWithError("a call found no free instance");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallEffect)->Threads(1)->UseRealTime();
BENCHMARK(BM_CallEffect)->Threads(5)->UseRealTime();

// A key stop of each thread's own key owner, which no instance has, with
// `range(0)` instances of another owner listed.
void BM_KeyStopWithNothingKeyed(benchmark::State& state)
{
    if (!Effects().ok) {
        state.SkipWithError("no effect system");
        return;
    }
    std::barrier<>& barrier = BarrierFor(state.threads());
    static int room = 0;
    if (state.thread_index() == 0) {
        cEffects::Clear();
        for (int i = 0; i < state.range(0); ++i)
            if (EspInstance* listed = EspManager::AllocInstance(0, 0))
                listed->SetCallKey(1, reinterpret_cast<std::uintptr_t>(&room));
        state.counters["listed"] = static_cast<double>(EspManager::Instances().Count());
    }
    barrier.arrive_and_wait();
    int own = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(EspManager::KillByKey(2, &own, 0));
    barrier.arrive_and_wait();
    if (state.thread_index() == 0)
        cEffects::Clear();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyStopWithNothingKeyed)->Arg(200)->Threads(1)->UseRealTime();
BENCHMARK(BM_KeyStopWithNothingKeyed)->Arg(200)->Threads(5)->UseRealTime();

void BM_ParticleSteps(benchmark::State& state)
{
    if (!Effects().ok) {
        state.SkipWithError("no effect system");
        return;
    }
    fixtures::Ef2Params params;
    static const fixtures::Bytes block = StepRecordBlock(&params);
    EspManager::RegisterBank(kOwner + 1, "em0031", block.data(), block.size());
    Ef2::EmitterEntry entry;
    if (EspManager::GetEmitterEntry(&entry, kOwner + 1, 0, 0) != 1) {
        state.SkipWithError("no entry");
        return;
    }
    EspInstance* p = EspManager::AllocInstance(0, 1);
    p->InitFromParams(entry.Particle());
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state) {
        p->timeScale = scale;
        p->frame = 5.0f; // past the fade-in and hold, so the colour step works
        p->colour.w = 1.0f;
        p->StepColour();
        p->StepMotion();
        p->StepSpin();
        p->StepScale();
        p->UpdateWobble();
        p->ComputeScale();
        benchmark::DoNotOptimize(p->position);
    }
    cEffects::Clear();
    EspManager::ReleaseBank(kOwner + 1, 1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParticleSteps)->Arg(100)->Arg(50);

} // namespace
