// The flying mount's frame (390 in its flying step: the velocity at full
// tilt, the bank, the aim, the bounds, and a fresh fire press every frame,
// so the two hand slots fire in turn) beside the run frame (action 6) of
// the same fixture player, in one run (goal: at most 2x the run frame and
// under 60 us).

#include "BenchFixture.h"
#include "PlayerFixture.h"
#include "RunFrameBench.h"

#include "gimmick/gm0033.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

namespace {

struct cFlyingMountBench {
    player_test::cPlayerWorld world;
    pl0000* player = nullptr;
    gm0033* mount = nullptr;
    cFlyingMountBench()
    {
        player = world.ready ? world.MakePlayer() : nullptr;
        if (player == nullptr)
            return;
        mount = gm0033::Of(ObjFactoryCreate(ObjManager::Heap(), gm0033::kId));
        if (mount != nullptr) {
            mount->objId = gm0033::kId;
            mount->buildContext = &ObjManager::BuildContext();
            mount->Activate();
            mount->timeScale = 1.0f;
            mount->Position() = D3DXVECTOR4(0.0f, 200.0f, 0.0f, 1.0f);
        }
        player->timeScale = 1.0f;
        player->groundFlag = 1;
        world.Frame();
    }
};

cFlyingMountBench& FlyingMountBench()
{
    return benchsupport::OneAtATime<cFlyingMountBench>();
}

void BM_FlyingMountFrame(benchmark::State& state)
{
    cFlyingMountBench& b = FlyingMountBench();
    if (b.player == nullptr || b.mount == nullptr) {
        state.SkipWithError("no fixture player or mount");
        return;
    }
    pl0000& p = *b.player;
    p.EnterMountedState(b.mount);
    p.FlyingMount();
    p.mPadInput.leftX = 700.0f;
    p.stickMagSq = 1000000.0f;
    for (auto _ : state) {
        // Back and forth across the plane, the bank turning with the stick.
        p.stickAngle = b.mount->Position().x > 200.0f ? 1.5707964f : -1.5707964f;
        p.mPadInput.down = p.mPadInput.pressed = 0xc0;
        p.FlyingMount();
        benchmark::DoNotOptimize(b.mount->Position());
    }
    p.LeaveMountedState();
}
BENCHMARK(BM_FlyingMountFrame);

void BM_FlyingMountRunFrame(benchmark::State& state)
{
    if (pl0000* p = FlyingMountBench().player) {
        p->flyerRecord.mounted = 0;
        p->mPadInput.down = p->mPadInput.pressed = 0;
    }
    run_frame_bench::RunFrames(state, FlyingMountBench().player);
}
BENCHMARK(BM_FlyingMountRunFrame);

} // namespace
