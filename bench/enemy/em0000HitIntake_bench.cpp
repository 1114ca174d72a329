// The em0000 hit intake: PreUpdate of a soldier that takes no hit beside
// four bare cDmgWk::IsHit calls on its body volumes (goal: at most 1.5x and
// under 1 us), and ReactToHit of a flinching hit (goal: under 10 us), in
// the same run. The attack and damage lists are up, as in the game.

#include "SoldierBench.h"

#include "hit/HitPhases.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "scene/ComboManager.h"

#include <benchmark/benchmark.h>

namespace {

using enemybench::Bench;
using enemybench::cBench;

// Started before the world's soldiers register their volumes.
struct cHitLists {
    cHitLists()
    {
        AtHitList::Startup();
        DmgWkList::Startup();
        ComboManager::Restore();
    }
} gHitLists;

void BM_PreUpdateWithoutAHit(benchmark::State& state)
{
    em0000* e = Bench().soldier;
    if (e == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    for (auto _ : state) {
        e->noDamageTimer = 0.0f;
        e->PreUpdate();
        benchmark::DoNotOptimize(e->hitThisFrame);
    }
}
BENCHMARK(BM_PreUpdateWithoutAHit);

void BM_FourBareIsHit(benchmark::State& state)
{
    em0000* e = Bench().soldier;
    if (e == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < em0000::kBodyVolumes; ++i)
            benchmark::DoNotOptimize(e->bodyDmg(i).IsHit());
}
BENCHMARK(BM_FourBareIsHit);

// A hand hit of the default class (a flinch) from the player, the body
// put back between hits.
void BM_ReactToHit(benchmark::State& state)
{
    cBench& b = Bench();
    em0000* e = b.soldier;
    if (e == nullptr || b.player == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    HitInfo hit;
    hit.type = 11;
    hit.damage = 10;
    hit.contact = e->Position();
    hit.direction = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    hit.attacker = b.player;
    for (auto _ : state) {
        e->hp = e->maxHp;
        e->stunTimer = e->stunMeter = 0.0f;
        e->noDamageTimer = e->lightHitCooldown = e->reactGateTime = 0.0f;
        benchmark::DoNotOptimize(e->ReactToHit(hit));
    }
    e->SetAction(cObj::kModeNormal, eActCombatWait, 0, 0);
}
BENCHMARK(BM_ReactToHit);

} // namespace
