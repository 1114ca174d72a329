// The profiler's recorders: a mark pair of a name among 50 registered ones
// beside a bare pair of clock reads (the pair may cost at most 4x that and
// 150 ns), a pair while marks are off (at most 5 ns), and bars from eight
// threads at once (at most 50 ns a bar).
#include "debug/Profiler.h"
#include "hw/debug/HwDebug.h"
#include "hw/debug/ProfileMark.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/os/HwOs.h"

#include <benchmark/benchmark.h>

#include <barrier>
#include <string>
#include <vector>

namespace {

constexpr int kNames = 50;
constexpr int kBarsPerRound = 50;
constexpr int kBarThreads = 8;

// The profiler started on its own heap with 50 names current.
struct cProfiled {
    Hw::cHeapSystem heap;
    std::vector<std::string> names;
    explicit cProfiled(bool enabled)
    {
        Hw::TimerStartup();
        heap.Create(4u << 20);
        HwSetDebugTools(enabled ? kDebugToolProfile : "");
        ProfStartup(&heap);
        for (int i = 0; i < kNames; ++i)
            names.push_back("SceneTrans:Mark" + std::to_string(i));
        for (const std::string& n : names)
            ProfBegin(n.c_str(), 0xFFFFFFFFu);
        ProfNewFrame();
    }
    ~cProfiled()
    {
        ProfShutdown();
        HwSetDebugTools(nullptr);
    }
};

void BM_BareClockPair(benchmark::State& state)
{
    Hw::TimerStartup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetElapsedMs());
        benchmark::DoNotOptimize(GetElapsedMs());
    }
}
BENCHMARK(BM_BareClockPair);

void BM_MarkPairOfTheLastOf50Names(benchmark::State& state)
{
    cProfiled prof(true);
    const char* name = prof.names.back().c_str();
    if (ProfFindMark(name) < 0)
        state.SkipWithError("the name is not current");
    for (auto _ : state) {
        ProfBegin(name, 0xFFFFFFFFu);
        ProfEnd(name);
    }
}
BENCHMARK(BM_MarkPairOfTheLastOf50Names);

void BM_MarkPairWhileDisabled(benchmark::State& state)
{
    cProfiled prof(false);
    const char* name = prof.names.back().c_str();
    for (auto _ : state) {
        ProfBegin(name, 0xFFFFFFFFu);
        ProfEnd(name);
    }
}
BENCHMARK(BM_MarkPairWhileDisabled);

cProfiled* gBarProfiler = nullptr;
std::barrier<> gRound(kBarThreads);

// Each round: every thread records 50 bars into a table emptied between
// rounds (8 x 50 = the table's 400), untimed.
void BM_BarsFromEightThreads(benchmark::State& state)
{
    if (state.thread_index() == 0)
        gBarProfiler = new cProfiled(true);
    gRound.arrive_and_wait();
    const int lane = 1 + state.thread_index() % 2;
    for (auto _ : state) {
        state.PauseTiming();
        gRound.arrive_and_wait();
        if (state.thread_index() == 0)
            gProfTimeline->barCount.store(0);
        gRound.arrive_and_wait();
        state.ResumeTiming();
        for (int i = 0; i < kBarsPerRound; ++i)
            ProfBar(0xFF00FF00u, lane, 15);
    }
    state.counters["per_bar"] = benchmark::Counter(static_cast<double>(state.iterations() * kBarsPerRound),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    gRound.arrive_and_wait();
    if (state.thread_index() == 0) {
        delete gBarProfiler;
        gBarProfiler = nullptr;
    }
}
BENCHMARK(BM_BarsFromEightThreads)->Threads(kBarThreads)->UseRealTime();

} // namespace
