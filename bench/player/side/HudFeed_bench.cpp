// The player HUD feed's frame beside its eleven HUD calls made directly
// with the same values on the same player (goal: at most 2x, under 5 us).

#include "player/side/SummonedBodies.h"

#include "obj/TargetManager.h"
#include "player/side/hudfeed/PlayerHudFeed.h"
#include "state/GameProgress.h"
#include "support/BenchAtEnd.h"
#include "ui/hud/HudFacade.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Compares the HUD feed's own update with the same kind of HUD calls written out by hand. The
// fixture makes a player, publishes it as gPlayer and starts the feed on a frame counter that this
// code drives; its destructor takes these down again. Both rows need that fixture and skip with an
// error without it.
int gBenchFrame = 0;

int BenchFrame()
{
    return gBenchFrame;
}

struct cHudFeedBench {
    std::unique_ptr<body_test::cBodyWorld> world = std::make_unique<body_test::cBodyWorld>();
    bool ready = false;

    cHudFeedBench()
    {
        if (!world->ready || !world->MakePlayer())
            return;
        // The globals are set only once the player exists, and ready turns true last, after
        // Init().
        gPlayer = world->p;
        PlayerHudFeed::SetFrameSource(BenchFrame);
        PlayerHudFeed::Init();
        ready = true;
    }
    ~cHudFeedBench()
    {
        PlayerHudFeed::Shutdown();
        PlayerHudFeed::SetFrameSource(nullptr);
        // Members are destroyed after this body, so gPlayer is cleared while the world still
        // exists.
        gPlayer = nullptr;
    }
};

cHudFeedBench& Feed()
{
    return benchsupport::OneAtATime<cHudFeedBench>();
}

void BM_HudFeedUpdate(benchmark::State& state)
{
    if (!Feed().ready) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state) {
        // Stepping the counter first gives each Update() a new frame number: from 0, the first
        // call sees 1, the next 2.
        ++gBenchFrame;
        PlayerHudFeed::Update();
        benchmark::DoNotOptimize(PlayerHudFeed::State().shownTimer);
    }
}
BENCHMARK(BM_HudFeedUpdate);

void BM_HudFeedCallsDirect(benchmark::State& state)
{
    if (!Feed().ready) {
        state.SkipWithError("no fixture player");
        return;
    }
    const pl0000& p = *Feed().world->p;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HudVitalityUpRunning() + HudMagicUpRunning());
        // The count is reduced to a flag, so three enemies in range give 1 and none gives 0; it
        // sets both the near-enemy state and whether the HUD is shown.
        const int near = TargetManager::CountNearPlayer(PlayerHudFeed::kNearRange) > 0 ? 1 : 0;
        HudFeedSetNearEnemy(near);
        HudFeedGaugePost(p.maxHp, p.hp, 0, PlayerHudFeed::kGaugeScale, gGameProgress.gauge);
        HudFeedGaugeLowVitality(0);
        HudFeedSetShown(near);
        HudFeedTargetInfoHide();
        HudFeedTimerGaugeHide();
        HudFeedTimerGauge2Hide();
        HudFeedCountdownHide();
        HudFeedPopupHide();
        HudFeedValue(0);
        benchmark::DoNotOptimize(HudFeedRecord().calls);
    }
}
BENCHMARK(BM_HudFeedCallsDirect);

} // namespace
