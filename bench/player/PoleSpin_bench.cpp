// The pole spin's frame (374 with the planted weapon: sector detection,
// attack sphere, spin sound) beside the run frame (action 6) of the same
// fixture player, and the next-pole search over 256 poles beside a bare
// loop of the same distance tests, in one run (goals: at most 1.5x and
// 1.3x).

#include "BenchFixture.h"
#include "PlayerFixture.h"
#include "RunFrameBench.h"

#include "gimmick/cScriptedGimmick.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kPoles = 256;

struct cSpinBench {
    player_test::cPlayerWorld world;
    pl0000* player = nullptr;
    std::vector<cScriptedGimmick*> poles;
    cSpinBench()
    {
        player = world.ready ? world.MakePlayer() : nullptr;
        if (player == nullptr)
            return;
        world.Frame();
        // Poles on a ring round the player, all of them within the height
        // band, one of them straight ahead.
        for (int i = 0; i < kPoles; ++i) {
            auto* o = ObjNew<cScriptedGimmick>(ObjManager::Heap().GetHeap());
            const float a = 6.2831853f * float(i) / float(kPoles);
            o->objId = 0x5011a;
            o->buildContext = &ObjManager::BuildContext();
            o->Activate();
            o->Position() = o->centre = D3DXVECTOR4(8.0f * std::sin(a), 0.0f, 8.0f * std::cos(a), 1.0f);
            o->UpdateMatrices();
            HwLockGuard hold(ObjManager::Lock());
            ObjManager::List(kObjListMain).Insert(o, false);
            poles.push_back(o);
        }
    }
};

cSpinBench& SpinBench()
{
    return benchsupport::OneAtATime<cSpinBench>();
}

void BM_PoleSpinFrame(benchmark::State& state)
{
    cSpinBench& b = SpinBench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    pl0000& p = *b.player;
    p.SetAction(0, 374, 1, 1);
    p.actionWork.actFloat[5] = 1e9f;
    p.stick.mStickMag2 = 640000.0f;
    float yaw = 0.0f;
    for (auto _ : state) {
        // A circling stick: a new sector every other frame.
        yaw = yaw > 3.0f ? -3.0f : yaw + 0.8f;
        p.stick.mStickRawYaw = yaw;
        p.PoleSpin();
        benchmark::DoNotOptimize(p.actionWork.actFloat[0]);
    }
}
BENCHMARK(BM_PoleSpinFrame);

void BM_RunFrame(benchmark::State& state)
{
    run_frame_bench::RunFrames(state, SpinBench().player);
}
BENCHMARK(BM_RunFrame);

void BM_FindPoleAhead(benchmark::State& state)
{
    cSpinBench& b = SpinBench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ObjManager::FindPoleAhead(b.player, 0.0f, nullptr));
}
BENCHMARK(BM_FindPoleAhead);

// The same per-pole tests without the list walk: the point up the axis in
// the asker's frame, the height band and the heading.
void BM_BarePoleDistanceTests(benchmark::State& state)
{
    cSpinBench& b = SpinBench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    D3DXMATRIX toPlayer;
    for (auto _ : state) {
        D3DXMatrixInverse(&toPlayer, nullptr, &b.player->Root().world);
        const cGameObj* best = nullptr;
        float bestOff = 3.14159265f;
        for (cScriptedGimmick* o : b.poles) {
            const D3DXVECTOR3 up(0.0f, 2.5f, 0.0f);
            D3DXVECTOR3 world, local;
            D3DXVec3TransformCoord(&world, &up, &o->Root().world);
            D3DXVec3TransformCoord(&local, &world, &toPlayer);
            if (local.y < -3.0f || local.y > 3.0f)
                continue;
            const float off = std::fabs(std::atan2(local.x, local.z));
            if (off > 0.17453292f || off > bestOff)
                continue;
            bestOff = off;
            best = o;
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_BarePoleDistanceTests);

} // namespace
