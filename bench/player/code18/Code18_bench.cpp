// One exec frame of the first ground hit of hand code 18 (215, the motion
// step and its tail) beside one frame of the own hand string's first hit
// (goal: at most 1.2x); FireCode18Shot in mode 3 among 16 always-lockable
// objects beside one bare FindFromObject of the same search (goal: at most
// 1.5x); on one fixture player in one run.

#include "HandFixture.h"

#include "demodata/DemoCode18Motions.h"
#include "effectobj/et0004.h"
#include "file/FileRegistry.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"
#include "ui/WeaponSelection.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kRestartEvery = 12;  // frames: within the hits' strike
constexpr int kTargets = 16;
// The shots stay (the fixture world updates only the player): a fixed
// number of iterations keeps them within the object heap.
constexpr int kShotIterations = 1000;

struct cBench {
    player_test::cHandWorld w;
    fixtures::Bytes setPack = fixtures::BuildDat(demodata::Code18MotionMembers());
    pl0000* player = nullptr;
    cGameObj* targets[kTargets] = {};
    cBench()
    {
        if (!w.Make() ||
            FileRegistry::Add(setPack.data(), static_cast<std::uint32_t>(setPack.size()), "wp0034.dat") != 1)
            return;
        player = w.p;
        player->timeScale = 1.0f;
        // A ring of lockable objects, some within the side search.
        for (int i = 0; i < kTargets; ++i) {
            cGameObj* t = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
            if (t == nullptr)
                return;
            t->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
            t->hp = 10;
            const float a = Hw::kTwoPi * static_cast<float>(i) / kTargets;
            t->Position() = D3DXVECTOR4(10.0f * std::sin(a), 0.0f, 10.0f * std::cos(a), 1.0f);
            t->centre = t->Position();
            targets[i] = t;
        }
    }
    void HandCode(int code)
    {
        ApplyWeaponSelection(0, 0, code);
        player->CreateWeaponObjects(0, 0, static_cast<unsigned>(code));
    }
    void Lockable(bool on)
    {
        for (cGameObj* t : targets) {
            if (on)
                TargetManager::Add(t);
            else
                TargetManager::Remove(t);
        }
    }
};

cBench& Bench()
{
    cBench& bench = benchsupport::Shared<cBench>();
    return bench;
}

void RunHitFrames(benchmark::State& state, int code, int action)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.HandCode(code);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kRestartEvery == 0) {
            b.player->SetAction(pl0000::kModeNormal, action, 0, 0);
            b.player->DispatchAction();
            continue;
        }
        b.player->DispatchAction();
        benchmark::DoNotOptimize(b.player->motion.GetFrame());
    }
}

void BM_OwnHandHitFrame(benchmark::State& state) { RunHitFrames(state, 0, 55); }
BENCHMARK(BM_OwnHandHitFrame);

void BM_Code18HitFrame(benchmark::State& state) { RunHitFrames(state, 18, 215); }
BENCHMARK(BM_Code18HitFrame);

void BM_BareFindFromObject(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.Lockable(true);
    for (auto _ : state) {
        cGameObj* found = TargetManager::FindFromObject(b.player, WrapAngle(b.player->Angles().y + 0.5235988f),
                                                        0.5235988f, 30.0f, nullptr, 0, 0);
        benchmark::DoNotOptimize(found);
    }
    b.Lockable(false);
}
BENCHMARK(BM_BareFindFromObject)->Iterations(kShotIterations);

void BM_FireCode18ShotMode3(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.HandCode(18);
    b.player->mAttackTarget = nullptr;
    b.Lockable(true);
    for (auto _ : state) {
        b.player->FireCode18Shot(3);
        benchmark::ClobberMemory();
    }
    b.Lockable(false);
}
BENCHMARK(BM_FireCode18ShotMode3)->Iterations(kShotIterations);

// The part of a shot that is not its aim: the object's creation and Fire.
void BM_CreateAndFireShot(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    ShotRecord r;
    r.owner.Set(b.player);
    for (auto _ : state) {
        if (auto* shot = AsEt0004(ObjManager::Create(et0004::kId, nullptr, ObjManager::kCategoryAsTable)))
            shot->Fire(r, 90.0f, b.player->Position());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CreateAndFireShot)->Iterations(kShotIterations);

} // namespace
