// The ride frame on an em0000 (319 in its straight ride: the blend turn,
// the move along the heading, the wall and drop probes and the link
// words) beside the run frame (action 6) of the same fixture player, in
// one run (goal: at most 1.5x).

#include "BenchFixture.h"
#include "PlayerFixture.h"
#include "RunFrameBench.h"

#include "enemy/cScriptedPartner.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"

#include <benchmark/benchmark.h>

namespace {

struct cEnemyRideBench {
    player_test::cPlayerWorld world;
    pl0000* player = nullptr;
    cScriptedPartner* mount = nullptr;
    cEnemyRideBench()
    {
        player = world.ready ? world.MakePlayer() : nullptr;
        if (player == nullptr)
            return;
        world.Frame();
        mount = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        mount->objId = 0x20000;
        mount->buildContext = &ObjManager::BuildContext();
        mount->Position() = mount->centre = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
        mount->UpdateMatrices();
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(mount, false);
    }
};

cEnemyRideBench& EnemyRideBench()
{
    return benchsupport::OneAtATime<cEnemyRideBench>();
}

void BM_RideFrame(benchmark::State& state)
{
    cEnemyRideBench& b = EnemyRideBench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    pl0000& p = *b.player;
    p.EnterAction319(b.mount);
    p.DispatchAction();
    for (auto _ : state) {
        // The straight ride, facing its target so that both probes run. The
        // fixture world has no collision mesh: the drop probe finds no floor
        // and the check turns to the dismount, which the next frame undoes.
        p.step = 3;
        p.targetAngle = p.Angles().y;
        p.em0000RideCheck();
        p.step = 3;
        p.em0000Ride();
        benchmark::DoNotOptimize(p.Position());
    }
    p.SetAction(0, 0, 0, 0);
}
BENCHMARK(BM_RideFrame);

void BM_RideRunFrame(benchmark::State& state)
{
    run_frame_bench::RunFrames(state, EnemyRideBench().player);
}
BENCHMARK(BM_RideRunFrame);

} // namespace
