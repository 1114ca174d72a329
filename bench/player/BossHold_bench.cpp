// The boss holds' frame (the hold block, the struggle gauge and the release
// check of 330's struggle step) beside a frame of the own hand string (55)
// on the same fixture player, in one run (goal: at most 1.2x).

#include "BenchFixture.h"
#include "HandFixture.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

namespace boss_hold_bench {

struct cHoldBench {
    player_test::cHandWorld hand;
    cGameObj* partner = nullptr;
    bool ready = false;
    cHoldBench()
    {
        ready = hand.Make();
        if (!ready)
            return;
        partner = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        ready = partner != nullptr;
    }
};

cHoldBench& HoldBench()
{
    return benchsupport::OneAtATime<cHoldBench>();
}

void BM_HandStringFrame(benchmark::State& state)
{
    cHoldBench& b = HoldBench();
    if (!b.ready) {
        state.SkipWithError("no fixture player");
        return;
    }
    pl0000* p = b.hand.p;
    for (auto _ : state) {
        if (!p->IsAction(0, 55))
            p->SetAction(0, 55, 0, 0);
        p->DispatchAction();
        benchmark::DoNotOptimize(p->step);
    }
}
BENCHMARK(BM_HandStringFrame);

void BM_BossHoldStruggleFrame(benchmark::State& state)
{
    cHoldBench& b = HoldBench();
    if (!b.ready) {
        state.SkipWithError("no fixture player");
        return;
    }
    pl0000* p = b.hand.p;
    p->linkPartner = b.partner;
    p->unlinkedWait = 0;
    for (auto _ : state) {
        if (!p->IsAction(0, 330) || p->step != 3) {
            p->SetAction(0, 330, 3, 0);
            p->actionWork.actFloat[0] = 1.0e9f;
            p->actionWork.actFloat[1] = 2.0f;
        }
        p->DispatchAction();
        benchmark::DoNotOptimize(p->pairedHold.motionSpeedFactor);
    }
    p->SetAction(0, 0, 0, 0);
}
BENCHMARK(BM_BossHoldStruggleFrame);

} // namespace boss_hold_bench
