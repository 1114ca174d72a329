// The frame of 239's probe (A23) beside one bare ColQueryThreadSegment of
// the same segment on the same collision room (goal: at most 1.3x); one
// frame of 217's spin with its box request beside one frame of the spinning
// gunfire's spin (goal: at most 1.2x); on one fixture player in one run.

#include "HandFixture.h"

#include "demodata/DemoCode18Motions.h"
#include "file/FileRegistry.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/memory/HwHeap.h"
#include "player/action/code18/Code18Set.h"
#include "support/BenchAtEnd.h"
#include "ui/WeaponSelection.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSpinFireAction = 64;
constexpr std::uint32_t kProbeMask = 0x400068;

struct cBench {
    player_test::cHandWorld w;
    fixtures::Bytes setPack = fixtures::BuildDat(demodata::Code18MotionMembers());
    Hw::cHeapSystem heap;
    fixtures::Bytes room;
    pl0000* player = nullptr;
    cBench()
    {
        if (!w.Make() ||
            FileRegistry::Add(setPack.data(), static_cast<std::uint32_t>(setPack.size()), "wp0034.dat") != 1)
            return;
        // A floor and walls beyond the probe's reach: the probe meets nothing.
        if (heap.Create(16 << 20) != 1 || ColMeshManager::Startup(&heap) != 1)
            return;
        ColckList::Startup();
        ColQueryThread::Startup();
        started = true;
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-60, 0, -60), 120, 120);
        fixtures::AddColWallQuad(spec, D3DXVECTOR3(-60, 0, 60), D3DXVECTOR3(120, 0, 0), 10);
        room = fixtures::BuildColBlock(spec);
        if (ColMeshManager::Register(room.data(), room.size(), nullptr, 0) == nullptr)
            return;
        ApplyWeaponSelection(0, 0, 18);
        w.p->CreateWeaponObjects(0, 0, 18);
        player = w.p;
        player->timeScale = 1.0f;
    }
    // The mesh manager's pool lies in the bench's heap: it goes first.
    ~cBench()
    {
        if (started) {
            ColckList::Shutdown();
            ColMeshManager::Shutdown();
        }
    }
    bool started = false;
};

cBench& Bench()
{
    return benchsupport::Shared<cBench>();
}

void BM_BareProbeSegment(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    const D3DXVECTOR4 a(0.4f, 1.4f, 0.0f, 1.0f), e(0.4f, 1.4f, 40.0f, 1.0f);
    for (auto _ : state) {
        cColInfo info;
        benchmark::DoNotOptimize(ColQueryThreadSegment(&info, a, e, 0, kProbeMask, nullptr));
    }
}
BENCHMARK(BM_BareProbeSegment);

void BM_Code18ProbeFrame(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.player->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    b.player->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    b.player->UpdateMatrices();
    for (auto _ : state) {
        code18::ProbeFrame(*b.player);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Code18ProbeFrame);

// The spin of 217 kept running (its count renewed), with the box request
// turned into the attack volume as the post-update does.
void BM_Code18SpinFrame(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    pl0000& p = *b.player;
    p.SetAction(pl0000::kModeNormal, code18::Code18SpinMove, 3, 0);
    code18::SetFloat(p, 6, 10.0f);
    int frame = 0;
    for (auto _ : state) {
        code18::SetFloat(p, 2, 180.0f);
        p.stick.mAltInputMag2 = 700000.0f;
        p.stick.mAltInputYaw = (frame++ / 4) % 2 == 0 ? 0.0f : 1.5f;
        p.ExecCode18Spin();
        p.ApplyAttackRequest();
        benchmark::ClobberMemory();
    }
    p.EndAction(0);
}
BENCHMARK(BM_Code18SpinFrame);

// The spinning gunfire's spin step (64 at step 3), its loops renewed.
void BM_SpinFireFrame(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    pl0000& p = *b.player;
    p.SetAction(pl0000::kModeNormal, kSpinFireAction, 3, 0);
    for (auto _ : state) {
        p.actionWork.SetInt(0, 3);
        if (p.action != kSpinFireAction || p.step != 3)
            p.SetAction(pl0000::kModeNormal, kSpinFireAction, 3, 0);
        p.ExecSpinFire();
        p.ApplyAttackRequest();
        benchmark::ClobberMemory();
    }
    p.EndAction(0);
}
BENCHMARK(BM_SpinFireFrame);

} // namespace

