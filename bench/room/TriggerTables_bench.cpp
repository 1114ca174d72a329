// One frame of a stage room's tables, 32 trigger rows that each pass their
// flag pair and find their step done and 28 watchers (24 outside their
// window, 4 calling an empty member), against the 60 flag-pair tests the
// rows and watchers stand for, made bare.

#include "room/RoomTriggerTable.h"
#include "state/GameProgress.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kBlock = 1536;
constexpr int kTriggers = 32;
constexpr int kWatchers = 28;
constexpr int kOpenWatchers = 4;

struct cBenchRoom : cRoom {
    void Start() override {}
    void Update() override {}
    void Release() override {}
    void Step(int) {}
    void Watch() { ++watched; }
    int watched = 0;
};

struct cTables {
    std::vector<RoomTriggerRow> triggers;
    std::vector<RoomWatcherRow> watchers;
    cTables()
    {
        cGameProgress::Clear();
        for (int i = 0; i < kTriggers; ++i) {
            // need kBlock + i, not kBlock + 40 + i, done kBlock + i (set).
            triggers.push_back({kBlock + i, kBlock + 40 + i, nullptr, RoomTriggerRow::kNoKey, kBlock + i,
                                RoomScript<&cBenchRoom::Step>(), RoomTriggerRow::kNoControl, -1});
            SetProgressFlag(kBlock + i);
        }
        triggers.push_back({-1, -1, nullptr, RoomTriggerRow::kEnd, -1, nullptr, RoomTriggerRow::kNoControl, -1});
        for (int i = 0; i < kWatchers; ++i) {
            // Closed: the until flag is set; open: it is clear.
            const int until = i < kOpenWatchers ? kBlock + 80 + i : kBlock + i;
            watchers.push_back({RoomWatchOf<&cBenchRoom::Watch>(), kBlock + i, until});
        }
        watchers.push_back({nullptr, -1, -1});
    }
};

void BM_TriggerAndWatcherTables(benchmark::State& state)
{
    cTables t;
    cBenchRoom room;
    const RoomTriggerTable table{t.triggers.data(), kBlock};
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunTriggerTable(room, table));
        RunWatcherTable(room, t.watchers.data());
    }
    if (room.watched != static_cast<int>(state.iterations()) * kOpenWatchers)
        state.SkipWithError("the open watchers did not run");
}
BENCHMARK(BM_TriggerAndWatcherTables);

void BM_BareFlagPairs(benchmark::State& state)
{
    cTables t;
    std::vector<std::pair<int, int>> pairs;
    for (const RoomTriggerRow& r : t.triggers)
        if (r.sceneKey != RoomTriggerRow::kEnd)
            pairs.push_back({r.needFlag, r.notFlag});
    for (const RoomWatcherRow& w : t.watchers)
        if (w.function != nullptr)
            pairs.push_back({w.whileFlag, w.untilFlag});
    for (auto _ : state) {
        int n = 0;
        for (const auto& p : pairs)
            n += IsProgressFlagSet(p.first) && !IsProgressFlagSet(p.second);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_BareFlagPairs);

} // namespace
