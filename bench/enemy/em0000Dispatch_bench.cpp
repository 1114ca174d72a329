// The em0000 dispatcher: RunAction through both 127-entry tables for the
// soldier that waits, beside a direct call of the same check, body and
// frame events, in one run (goal: at most 1.2x).

#include "SoldierBench.h"

#include "model/cMotion.h"
#include "obj/cObjSeqEvents.h"

#include <benchmark/benchmark.h>


namespace {

using enemybench::Bench;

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
        e->CheckCombatWait();
        e->LogFirstEntry();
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
