// The effect runtime's update: 4,096 particles running the common parameter
// steps through EspCore::Update on 3, 4 and 5 "MoveJob" workers, beside a
// plain loop over the same particles on one thread; and the ten steps of an
// empty frame. Goals: each worker count at least 0.7 x its count times the
// plain loop's particles per ms (on 5 or more cores); the empty frame at
// most 20 us.

#include "EspBenchEffects.h"
#include "esp/EspCore.h"
#include "esp/EspManager.h"
#include "hw/app/GameFlags.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace esp_bench;

constexpr int kParticles = 4096;
constexpr std::uint32_t kStepsOwner = kOwner + 2;
// GameFlags word 2: the scene mode's worker count.
constexpr int kAppWord = 2;
constexpr std::uint32_t kThreeWorkers = 0x4000;
constexpr std::uint32_t kFiveWorkers = 0x10000;

// The five workers and 4,096 particles of the step record, for one
// benchmark.
class cParticles {
public:
    cParticles()
    {
        if (!Effects().ok || ThreadStartup(kHwThreadCount) != 1)
            return;
        threads_ = true;
        if (move_.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob) != 1)
            return;
        block_ = StepRecordBlock(&params_);
        EspManager::RegisterBank(kStepsOwner, "em0032", block_.data(), block_.size());
        Ef2::EmitterEntry entry;
        if (EspManager::GetEmitterEntry(&entry, kStepsOwner, 0, 0) != 1)
            return;
        for (int i = 0; i < kParticles; ++i) {
            EspInstance* p = EspManager::AllocInstance(0, 1);
            if (p == nullptr)
                return;
            p->entry = entry;
            p->InitFromParams(entry.Particle());
            p->timeScale = 1.0f;
            list_.push_back(p);
        }
        ok = true;
    }
    ~cParticles()
    {
        EspManager::SetWorkers(nullptr);
        GameFlags::ClearBits(kAppWord, kThreeWorkers | kFiveWorkers);
        cEffects::Clear();
        EspManager::ReleaseBank(kStepsOwner, 1);
        move_.Shutdown();
        if (threads_)
            ThreadShutdown();
    }
    void UseWorkers(int count)
    {
        GameFlags::ClearBits(kAppWord, kThreeWorkers | kFiveWorkers);
        GameFlags::SetBits(kAppWord, count == 3 ? kThreeWorkers : count == 5 ? kFiveWorkers : 0);
        EspManager::SetWorkers(&move_);
    }
    const std::vector<EspInstance*>& List() const { return list_; }

    bool ok = false;

private:
    bool threads_ = false;
    JobManager move_;
    fixtures::Ef2Params params_;
    fixtures::Bytes block_;
    std::vector<EspInstance*> list_;
};

void BM_UpdateOnWorkers(benchmark::State& state)
{
    cParticles particles;
    if (!particles.ok) {
        state.SkipWithError("no particles");
        return;
    }
    particles.UseWorkers(static_cast<int>(state.range(0)));
    for (auto _ : state)
        EspManager::Instances().Update();
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_UpdateOnWorkers)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_UpdatePlainLoop(benchmark::State& state)
{
    cParticles particles;
    if (!particles.ok) {
        state.SkipWithError("no particles");
        return;
    }
    for (auto _ : state) {
        for (EspInstance* p : particles.List())
            p->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_UpdatePlainLoop)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EmptyFrameSteps(benchmark::State& state)
{
    if (!Effects().ok) {
        state.SkipWithError("no effect system");
        return;
    }
    cEffects::Clear();
    for (auto _ : state)
        EspManager::Instances().Update();
}
BENCHMARK(BM_EmptyFrameSteps)->Unit(benchmark::kMicrosecond);

} // namespace
