// Entries from the five "MoveJob" workers at once, and the frame's flip and
// walk of every table, empty and full.

#include "render/OTGManager.h"

#include "hw/graphic/cDrawItem.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/JobManager.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWorkers = 5;
constexpr int kMoveJobCpus[] = {0, 2, 3, 1, 5};
constexpr int kFillNumber = 121;

class cCountItem : public cDrawItem {
public:
    void Draw() override { ++draws; }
    long draws = 0;
};

struct cFill {
    cCountItem* item;
    int perWorker;
};

void FillJob(void*, void* data)
{
    const auto* fill = static_cast<const cFill*>(data);
    for (int i = 0; i < fill->perWorker; ++i)
        OTGManager::Entry(fill->item, kFillNumber, static_cast<std::uint32_t>(i) & 255);
}

// The manager on its own heap with a "MoveJob" pool, for one benchmark.
class cBenchManager {
public:
    cBenchManager()
    {
        ThreadStartup(kHwThreadCount);
        heap_.Create(16 << 20);
        workers.Startup(kWorkers, kMoveJobCpus, 0, nullptr, "MoveJob");
        OTGManager::Startup(&workers, &heap_);
    }
    ~cBenchManager()
    {
        OTGManager::Cleanup();
        workers.Shutdown();
        heap_.Destroy();
        ThreadShutdown();
    }
    // Every worker enters perWorker items.
    void Fill(cCountItem* item, int perWorker)
    {
        cFill fill{item, perWorker};
        workers.SetProcess(FillJob, &fill, -1);
        workers.Kick(kWorkers, 0);
    }
    JobManager workers;

private:
    Hw::cHeapSystem heap_;
};

void BM_EntryFiveWorkers(benchmark::State& state)
{
    const int perWorker = static_cast<int>(state.range(0));
    cBenchManager manager;
    cCountItem item;
    for (auto _ : state) {
        manager.Fill(&item, perWorker);
        state.PauseTiming();
        OTGManager::Update();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kWorkers * perWorker);
}
BENCHMARK(BM_EntryFiveWorkers)->Arg(1000)->Arg(OTGManager::kNodesPerSubList)->UseRealTime();

// One frame's Update and Draw of every table; the drawn half holds
// `perWorker` entries from each worker (0: empty tables).
void BM_FlipAndWalk(benchmark::State& state)
{
    const int perWorker = static_cast<int>(state.range(0));
    cBenchManager manager;
    cCountItem item;
    for (auto _ : state) {
        state.PauseTiming();
        if (perWorker > 0)
            manager.Fill(&item, perWorker);
        state.ResumeTiming();
        OTGManager::Update();
        OTGManager::Draw();
    }
    benchmark::DoNotOptimize(item.draws);
    state.counters["draws/frame"] = static_cast<double>(item.draws) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FlipAndWalk)->Arg(0)->Arg(OTGManager::kNodesPerSubList);

} // namespace
