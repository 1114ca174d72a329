// A held em0000's frame (PreUpdate, Update, PostUpdate in action 90, the
// swung body following the player's hand point with its segment query and
// its body attack) beside the combat-wait frame of the same world, run
// first (goal: at most 1.5x the wait's).

#include "SoldierBench.h"

#include "enemy/em0000/PlayerWatch.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using enemybench::Bench;

struct cHeld {
    cPlayerPairedHold hold;
    em0000Player::cStandInWords words;
    em0000* soldier = nullptr;

    cHeld()
    {
        enemybench::cBench& b = Bench();
        if (b.player == nullptr || (soldier = b.world->Soldier()) == nullptr)
            return;
        soldier->Position() = D3DXVECTOR4(0.0f, 0.0f, 6.0f, 1.0f);
        soldier->UpdateMatrices();
        words.paired = &hold;
        hold.Begin(soldier);
        hold.handPoint = D3DXVECTOR4(0.0f, 1.5f, 6.0f, 1.0f);
    }
};

cHeld& Held()
{
    cHeld& h = benchsupport::Shared<cHeld>();
    return h;
}

void BM_WaitingSoldierFrame(benchmark::State& state)
{
    em0000* e = Bench().soldier;
    if (e == nullptr || Held().soldier == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    for (auto _ : state) {
        e->PreUpdate();
        e->Update();
        e->PostUpdate();
        benchmark::DoNotOptimize(e->action);
    }
    if (e->action != eActCombatWait) {
        static char why[64];
        std::snprintf(why, sizeof why, "the soldier left the combat wait for %d", e->action);
        state.SkipWithError(why);
    }
}
BENCHMARK(BM_WaitingSoldierFrame);

void BM_HeldSoldierFrame(benchmark::State& state)
{
    cHeld& h = Held();
    if (h.soldier == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    em0000Player::SetStandInWords(&h.words);
    h.soldier->OnFlung();
    float swing = 0.0f;
    for (auto _ : state) {
        // The hand sweeps in front of the player, clear of the waiting
        // soldier behind it.
        swing += 0.05f;
        h.hold.handPoint.x = std::sin(swing) * 1.2f;
        h.hold.handPoint.z = 6.0f + std::cos(swing) * 0.5f;
        h.soldier->PreUpdate();
        h.soldier->Update();
        h.soldier->PostUpdate();
        benchmark::DoNotOptimize(h.soldier->Position());
    }
    if (h.soldier->action != eActHeldSwung)
        state.SkipWithError("the soldier left the hold");
    em0000Player::SetStandInWords(nullptr);
    // Let go, so the swung body strikes nothing between runs.
    h.soldier->SetAction(cObj::kModeNormal, eActScriptHold, 0, 0);
}
BENCHMARK(BM_HeldSoldierFrame);

} // namespace
