// HudFrame with every manager idle beside an empty loop over 26 managers,
// and with the player gauge and the currency counter active (their
// elements over layouts on the reference backend) while values change.

#include "HudBenchFrame.h"

#include <benchmark/benchmark.h>

namespace {

using hud_bench::cHudBenchFrame;

void BM_HudFrameIdle(benchmark::State& state)
{
    HudReset();
    for (auto _ : state)
        HudFrame();
    HudManagerResetAll();
}
BENCHMARK(BM_HudFrameIdle);

// The floor: an indirect call on each of 26 rows that do nothing.
struct cEmptyRow {
    void (*frame)(int*);
};
void EmptyStep(int* n)
{
    benchmark::DoNotOptimize(n);
}

void BM_EmptyManagerLoop(benchmark::State& state)
{
    cEmptyRow rows[HudManagerSet::kManagers];
    for (cEmptyRow& r : rows)
        r.frame = EmptyStep;
    int n = 0;
    for (auto _ : state) {
        for (const cEmptyRow& r : rows)
            r.frame(&n);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EmptyManagerLoop);

void BM_HudFrameGaugeAndCurrency(benchmark::State& state)
{
    cHudBenchFrame frame;
    if (!frame.ok) {
        state.SkipWithError("no HUD frame");
        return;
    }
    int vitality = 6000;
    int money = 0;
    for (auto _ : state) {
        vitality = vitality > 1000 ? vitality - 7 : 6000;
        HudPlayerGaugePost(0, vitality, vitality, 0, 1250.0f);
        if (HudCurrencyIsBusy() == 0) {
            money += 6000;
            HudCurrencySetTarget(money);
            HudCurrencyAddPending(6000);
            HudCurrencyStartCounting();
        }
        HudFrame();
        HudWorkManager::Update();
    }
}
BENCHMARK(BM_HudFrameGaugeAndCurrency);

} // namespace
