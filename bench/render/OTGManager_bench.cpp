// Entries from the five "MoveJob" workers at once, the frame's flip and
// walk of every table, empty and full, and a demo frame's entries filled by
// objects on the workers, flipped and put in their owners' order.

#include "render/OTGManager.h"
#include "render/cOrderingTable.h"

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

// A demo battle frame: about 150 entries of 12 objects (the room, the player,
// soldiers, weapons), each entering a shadow caster, its opaque meshes, a
// far-sorted translucent part and a screen item; object i runs on worker
// i % 5, as the draw phase deals them.
constexpr int kDemoObjects = 12;
constexpr int kDemoEntriesPerObject = 12;
// The ordering-table numbers of a demo object's entries, in its order.
constexpr int kDemoNumbers[] = {107, 110, OTGManager::kDistanceNumber, 121};

// Object o's entries: enter(k, bucket) for number kDemoNumbers[k].
template <typename Enter>
void EnterDemoObject(int o, Enter enter)
{
    enter(0, 0u);
    for (int m = 0; m < kDemoEntriesPerObject - 3; ++m)
        enter(1, static_cast<std::uint32_t>(m * 7 + o) & 127);
    enter(2, static_cast<std::uint32_t>(900 - o * 40));
    enter(3, 3u);
}

// The objects the calling worker runs (object i on worker i % 5), each
// entering as its owner.
struct cDemoFill {
    cCountItem* item;
    Hw::cEntryOwner owners[kDemoObjects];
    const JobManager* workers;
    Hw::cOrderingTable* tables; // null: through the manager's numbers
};

void DemoFillJob(void*, void* data)
{
    auto* fill = static_cast<cDemoFill*>(data);
    for (int o = fill->workers->GetWorkerIndex(); o < kDemoObjects; o += kWorkers) {
        Hw::cOrderingTable::SetEntryOwner(&fill->owners[o]);
        EnterDemoObject(o, [fill](int k, std::uint32_t bucket) {
            if (fill->tables != nullptr)
                fill->tables[k].Entry(fill->item, bucket);
            else
                OTGManager::Entry(fill->item, kDemoNumbers[k], bucket);
        });
        Hw::cOrderingTable::SetEntryOwner(nullptr);
    }
}

void NameDemoOwners(cDemoFill& fill)
{
    for (int o = 0; o < kDemoObjects; ++o)
        fill.owners[o].serial = static_cast<std::uint32_t>(100 + o);
}

// The fill on the workers and the Update that flips and orders it.
void BM_DemoFrameFillAndFlip(benchmark::State& state)
{
    cBenchManager manager;
    cCountItem item;
    cDemoFill fill{&item, {}, &manager.workers, nullptr};
    NameDemoOwners(fill);
    manager.workers.SetProcess(DemoFillJob, &fill, -1);
    for (auto _ : state) {
        manager.workers.Kick(kWorkers, 0);
        OTGManager::Update();
    }
    state.SetItemsProcessed(state.iterations() * kDemoObjects * kDemoEntriesPerObject);
}
BENCHMARK(BM_DemoFrameFillAndFlip)->UseRealTime();

// The ordering alone, over the same frame's drawn nodes (ordering again
// relinks the same order).
void BM_DemoFrameOrder(benchmark::State& state)
{
    ThreadStartup(kHwThreadCount);
    Hw::cHeapSystem heap;
    heap.Create(16 << 20);
    JobManager workers;
    workers.Startup(kWorkers, kMoveJobCpus, 0, nullptr, "MoveJob");
    Hw::cOrderingNodePool pool;
    pool.Create(OTGManager::kNodesPerSubList, kWorkers, &heap);
    // The bucket counts of those numbers' tables.
    constexpr std::uint32_t kBuckets[] = {10, 128, OTGManager::kDistanceBuckets, 256};
    Hw::cOrderingTable tables[4];
    for (int t = 0; t < 4; ++t)
        tables[t].Create(kBuckets[t], kWorkers, &pool, &heap, &workers);
    cCountItem item;
    cDemoFill fill{&item, {}, &workers, tables};
    NameDemoOwners(fill);
    workers.SetProcess(DemoFillJob, &fill, -1);
    workers.Kick(kWorkers, 0);
    for (Hw::cOrderingTable& table : tables)
        table.Flip();
    pool.Flip();
    for (auto _ : state)
        Hw::cOrderingTable::OrderDrawn(pool);
    state.SetItemsProcessed(state.iterations() * kDemoObjects * kDemoEntriesPerObject);
    for (Hw::cOrderingTable& table : tables)
        table.Release();
    pool.Release();
    workers.Shutdown();
    heap.Destroy();
    ThreadShutdown();
}
BENCHMARK(BM_DemoFrameOrder);

} // namespace
