// Starting effects: the call of a four-entry definition beside the creation
// of one bare instance, the call from one and from five threads at once, and
// the per-frame parameter steps of one particle at time scales 1.0 and 0.5.
// Goals: the call at most 4x the creation; five threads together at least
// half the one-thread rate; the steps at 0.5 at most 2x those at 1.0.

#include "esp/EspCallEffect.h"
#include "esp/EspBankTable.h"
#include "esp/EspInstance.h"
#include "esp/EspRuntime.h"
#include "fixtures/Ef2Writer.h"
#include "hw/memory/HwHeapOs.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <barrier>
#include <memory>

namespace {

constexpr std::uint32_t kOwner = 0x20030;
constexpr int kBatch = 512; // calls of each thread between two reclaims (5 x 512 < 4096)

fixtures::Ef2Entry Entry(std::uint16_t start)
{
    fixtures::Ef2Entry e;
    e.fields[0x00d] = 224;
    e.fields[0x010] = 255;
    fixtures::SetLE(e.fields, 0x1c0, start, 2);
    fixtures::SetF32(e.fields, 0x1e8, 1.0f);
    return e;
}

// The effect system over its own heap, with a bank whose effect 0 has four
// entries.
class cEffects {
public:
    cEffects()
    {
        heap_.Create(96 << 20);
        EspManager::Init(&heap_);
        fixtures::Ef2Spec spec;
        spec.effects1 = {{0, {Entry(0), Entry(4), Entry(8), Entry(12)}}};
        block_ = fixtures::BuildEf2(spec);
        EspManager::RegisterBank(kOwner, "em0030", block_.data(), block_.size());
        ok = EspManager::HasEffect(kOwner, 0) == 1 && EspManager::EffectHeap() != nullptr;
    }
    ~cEffects()
    {
        EspManager::Shutdown();
        heap_.Destroy();
    }
    static void Clear()
    {
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    bool ok = false;

private:
    Hw::cHeapSystem heap_;
    fixtures::Bytes block_;
};

cEffects& Effects()
{
    static cEffects effects;
    return effects;
}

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
        cEffects::Clear();
        if (failed.exchange(0) != 0)
            state.SkipWithError("a call found no free instance");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CallEffect)->Threads(1)->UseRealTime();
BENCHMARK(BM_CallEffect)->Threads(5)->UseRealTime();

// A particle record with every common step switched on: colour (multiplier
// form), motion with damping and world acceleration, spin, scale growth and
// the three waves.
fixtures::Bytes StepRecordBlock(fixtures::Ef2Params* params)
{
    fixtures::Bytes& r = params->record;
    fixtures::SetF32(r, 0x01c, 1.0f);             // velocity
    fixtures::SetF32(r, 0x034, 0.98f);            // damping
    fixtures::SetF32(r, 0x03c, -0.1f);            // acceleration
    fixtures::SetF32(r, 0x060, 3.0f);             // spin
    fixtures::SetF32(r, 0x074, 0.99f);            // spin damping
    fixtures::SetF32(r, 0x094, 0.01f);            // growth x
    fixtures::SetF32(r, 0x098, 0.99f);
    fixtures::SetF32(r, 0x0f8, 0.999f);           // alpha multiplier
    fixtures::SetF32(r, 0x158, -0.05f);           // world acceleration y
    for (std::optional<fixtures::Bytes>* w : {&params->scaleWave, &params->positionWave, &params->rotationWave}) {
        *w = fixtures::DefaultEf2Wave(w == &params->scaleWave ? 2 : 3);
        fixtures::SetF32(**w, 4 + 4, 0.1f);       // speed
        fixtures::SetF32(**w, 4 + 12, 0.5f);      // amplitude
    }
    fixtures::Ef2Spec spec;
    fixtures::Ef2Entry e = Entry(0);
    e.particle = *params;
    spec.effects1 = {{0, {e}}};
    return fixtures::BuildEf2(spec);
}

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
