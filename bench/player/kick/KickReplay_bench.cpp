// A 10,000-frame mixed replay of the fixture player on the plane (walk,
// run, jump, dodge, the hand string, the kick strings with their holds)
// beside an idle frame of the same player, in one run; the replay's median
// and 99th-percentile frame are counters (goals: median under 0.15 ms and
// at most 5x idle, 99th percentile under 0.5 ms), and so are the median and
// largest count of global operator new calls in one replay frame, the
// number of frames that allocate and the object heap's growth over the
// replay (goal: none), and the idle frame's mean count.

#include "alloccount/AllocCount.h"
#include "KickFixture.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr int kReplayFrames = 10000;

struct cSegment {
    int frames;
    float y;
    int button;  // -1: none
    int every;   // 0: held; else tapped every `every` frames
    bool lock;   // the lock button held throughout
};

// Walk, run, stand, jump, the hand and kick strings with their holds, and
// locked-on dodges (the jump button tapped with the stick pushed).
constexpr cSegment kRecord[] = {
    {40, -600.0f, -1, 0, false}, {40, -1000.0f, -1, 0, false}, {20, 0.0f, -1, 0, false},
    {8, 0.0f, 3, 0, false},      {60, 0.0f, -1, 0, false},     {70, 0.0f, 0, 14, false},
    {200, 0.0f, -1, 0, false},   {42, 0.0f, 1, 14, false},     {60, 0.0f, -1, 0, false},
    {80, 0.0f, 1, 0, false},     {60, 0.0f, -1, 0, false},     {14, 0.0f, 0, 14, false},
    {30, 0.0f, 1, 0, false},     {90, 0.0f, -1, 0, false},     {90, -1000.0f, 3, 30, true},
    {60, 0.0f, -1, 0, false},
};

struct cBench {
    player_test::cHandWorld w;
    bool ready = false;
    cBench() { ready = w.MakeWith(player_test::KickMotionPack()); }
    std::uint32_t Down(int frame) const
    {
        int total = 0;
        for (const cSegment& s : kRecord)
            total += s.frames;
        int f = frame % total;
        for (const cSegment& s : kRecord) {
            if (f < s.frames) {
                const std::uint32_t lock = s.lock ? cGameProgress::GetActionButtons(pl0000::kLockButton) : 0;
                if (s.button < 0 || (s.every != 0 && f % s.every != 0))
                    return lock;
                return lock | cGameProgress::GetActionButtons(s.button);
            }
            f -= s.frames;
        }
        return 0;
    }
    float StickY(int frame) const
    {
        int total = 0;
        for (const cSegment& s : kRecord)
            total += s.frames;
        int f = frame % total;
        for (const cSegment& s : kRecord) {
            if (f < s.frames)
                return s.y;
            f -= s.frames;
        }
        return 0.0f;
    }
};

cBench& Bench()
{
    cBench& bench = benchsupport::Shared<cBench>();
    return bench;
}

void BM_KickIdleFrame(benchmark::State& state)
{
    cBench& b = Bench();
    if (!b.ready) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.w.p->EndAction(0);
    const std::int64_t news = alloc_count::Count();
    for (auto _ : state) {
        b.w.Frame(0);
        benchmark::DoNotOptimize(b.w.p->Root().world);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(alloc_count::Count() - news),
                                                            benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KickIdleFrame);

void BM_MixedReplay(benchmark::State& state)
{
    cBench& b = Bench();
    if (!b.ready) {
        state.SkipWithError("no fixture player");
        return;
    }
    std::vector<double> ms(kReplayFrames);
    std::vector<std::int64_t> news(kReplayFrames);
    Hw::cHeap* heap = ObjManager::Heap().GetHeap();
    const std::size_t heapUsed = heap != nullptr ? heap->GetUsedSize() : 0;
    for (auto _ : state) {
        b.w.p->EndAction(0);
        alloc_count::Arm(true);
        for (int f = 0; f < kReplayFrames; ++f) {
            const std::int64_t n0 = alloc_count::Count();
            const auto t0 = std::chrono::steady_clock::now();
            b.w.Frame(b.Down(f), 0.0f, b.StickY(f));
            const auto t1 = std::chrono::steady_clock::now();
            news[static_cast<std::size_t>(f)] = alloc_count::Count() - n0;
            ms[static_cast<std::size_t>(f)] = std::chrono::duration<double, std::milli>(t1 - t0).count();
        }
        alloc_count::Arm(false);
        benchmark::DoNotOptimize(b.w.p->Root().world);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    const auto allocating = std::count_if(news.begin(), news.end(), [](std::int64_t n) { return n != 0; });
    std::sort(news.begin(), news.end());
    state.counters["allocs_median"] = static_cast<double>(news[news.size() / 2]);
    state.counters["allocs_max"] = static_cast<double>(news.back());
    state.counters["allocating_frames"] = static_cast<double>(allocating);
    state.counters["heap_growth_bytes"] =
        heap != nullptr ? static_cast<double>(heap->GetUsedSize()) - static_cast<double>(heapUsed) : 0.0;
}
BENCHMARK(BM_MixedReplay)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
