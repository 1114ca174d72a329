// The em0000 dispatcher: RunAction through both 127-entry tables for a
// soldier in the combat wait, beside a direct call of the same check, body
// and frame events, in one run (goal: at most 1.2x).

#include "enemy/SoldierWorld.h"

#include "model/cMotion.h"
#include "obj/cObjSeqEvents.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cBench {
    std::unique_ptr<enemytest::cSoldierWorld> world = std::make_unique<enemytest::cSoldierWorld>();
    em0000* soldier = world->ready ? world->Soldier() : nullptr;
};

cBench& Bench()
{
    static cBench b;
    return b;
}

void BM_RunActionThroughTables(benchmark::State& state)
{
    em0000* e = Bench().soldier;
    if (e == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    for (auto _ : state) {
        e->RunAction();
        benchmark::DoNotOptimize(e->step);
    }
}
BENCHMARK(BM_RunActionThroughTables);

void BM_DirectCallOfTheSameBodies(benchmark::State& state)
{
    em0000* e = Bench().soldier;
    if (e == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    for (auto _ : state) {
        e->CheckNone();
        e->ExecCombatWait();
        const float speed = e->motion.GetSpeed();
        if (speed > 0.0f) {
            cObjSeqEvents events(*e);
            e->motion.seq.FireEvents(&events, speed);
        }
        benchmark::DoNotOptimize(e->step);
    }
}
BENCHMARK(BM_DirectCallOfTheSameBodies);

} // namespace
