// A 10,000-frame mixed replay of the fixture player on the plane (walk,
// run, jump, the hand string, the kick strings with their holds) beside
// an idle frame of the same player, in one run; the replay's median and
// 99th-percentile frame are counters (goals: median under 0.15 ms and at
// most 5x idle, 99th percentile under 0.5 ms).

#include "KickFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kReplayFrames = 10000;

struct cSegment {
    int frames;
    float y;
    int button;  // -1: none
    int every;   // 0: held; else tapped every `every` frames
};

constexpr cSegment kRecord[] = {
    {40, -600.0f, -1, 0}, {40, -1000.0f, -1, 0}, {20, 0.0f, -1, 0},  {8, 0.0f, 3, 0},   {60, 0.0f, -1, 0},
    {70, 0.0f, 0, 14},    {200, 0.0f, -1, 0},    {42, 0.0f, 1, 14},  {60, 0.0f, -1, 0}, {80, 0.0f, 1, 0},
    {60, 0.0f, -1, 0},    {14, 0.0f, 0, 14},     {30, 0.0f, 1, 0},   {90, 0.0f, -1, 0},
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
                if (s.button < 0 || (s.every != 0 && f % s.every != 0))
                    return 0;
                return cGameProgress::GetActionButtons(s.button);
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
    static cBench bench;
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
    for (auto _ : state) {
        b.w.Frame(0);
        benchmark::DoNotOptimize(b.w.p->Root().world);
    }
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
    for (auto _ : state) {
        b.w.p->EndAction(0);
        for (int f = 0; f < kReplayFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            b.w.Frame(b.Down(f), 0.0f, b.StickY(f));
            ms[static_cast<std::size_t>(f)] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
        benchmark::DoNotOptimize(b.w.p->Root().world);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
}
BENCHMARK(BM_MixedReplay)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
