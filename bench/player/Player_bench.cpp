// One idle frame of the fixture player (pre-update, update, post-update)
// beside cModel::UpdateMatrices of the same 150-bone model, in one run: the
// player's own work is the difference.

#include "BenchFixture.h"
#include "PlayerFixture.h"
#include "obj/TargetManager.h"
#include "player/PlayerMoveTable.h"

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// 100 lockable targets around the player, from 3 to 30 units out.
struct cTargets {
    std::vector<cGameObj*> objects;
    cTargets()
    {
        TargetManager::Init();
        for (int i = 0; i < 100; ++i) {
            cGameObj* o = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
            if (o == nullptr)
                continue;
            const float a = static_cast<float>(i) * 2.4f;
            const float r = 3.0f + 0.27f * static_cast<float>(i);
            o->Position() = D3DXVECTOR4(r * std::sin(a), 0.0f, r * std::cos(a), 1.0f);
            o->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
            o->hp = 10;
            TargetManager::Add(o);
            objects.push_back(o);
        }
    }
    ~cTargets()
    {
        TargetManager::Shutdown();
        for (cGameObj* o : objects)
            o->Destroy(true);
    }
};

struct cBench {
    player_test::cPlayerWorld world;
    pl0000* player = nullptr;
    // Made by the target benchmarks.
    std::unique_ptr<cTargets> targets;
    cBench()
    {
        player = world.ready ? world.MakePlayer() : nullptr;
        if (player != nullptr)
            world.Frame();
    }
};

cBench& Bench()
{
    return benchsupport::OneAtATime<cBench>();
}

void BM_PlayerIdleFrame(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state) {
        b.world.Frame();
        benchmark::DoNotOptimize(b.player->Root().world);
    }
}
BENCHMARK(BM_PlayerIdleFrame);

void BM_UpdateMatricesOfThePlayerModel(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state) {
        b.player->UpdateMatrices();
        benchmark::DoNotOptimize(b.player->Root().world);
    }
}
BENCHMARK(BM_UpdateMatricesOfThePlayerModel);

// The idle motion's evaluation on the same model (part of the frame above):
// how much of the player's frame the motion takes.
void BM_IdleMotionOfThePlayerModel(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state) {
        b.player->motion.Update();
        benchmark::DoNotOptimize(b.player->Root().next);
    }
}
BENCHMARK(BM_IdleMotionOfThePlayerModel);

// The move index of each move code with the table's cell, beside a bare
// read of the same cells (goal: at most 2x).
void BM_MoveIndexAndLookup(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    // The player in a register, as it is in the callers (a member call).
    const pl0000* const player = b.player;
    int code = 0;
    int sum = 0;
    for (auto _ : state) {
        sum += PlayerMoveTable::At(player->GetMoveIndex(code)).action;
        benchmark::DoNotOptimize(sum);
        code = (code + 1) & 63;
    }
}
BENCHMARK(BM_MoveIndexAndLookup);

// Both loops add the cell's word to a sum: DoNotOptimize of the element
// alone may take it as a memory operand, and then no read happens at all.
void BM_BareMoveCellRead(benchmark::State& state)
{
    const auto& cells = PlayerMoveTable::Cells();
    int code = 0;
    int sum = 0;
    for (auto _ : state) {
        sum += cells[static_cast<std::size_t>(code)].action;
        benchmark::DoNotOptimize(sum);
        code = (code + 1) & 63;
    }
}
BENCHMARK(BM_BareMoveCellRead);

cTargets& Targets()
{
    cBench& b = Bench();
    if (b.targets == nullptr)
        b.targets = std::make_unique<cTargets>();
    return *b.targets;
}

// An attack's target choice (mode 0, a fresh search each time) beside a
// plain loop over the targets' squared distances (goal: at most 4x).
void BM_TurnForAttackOver100Targets(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    Targets();
    for (auto _ : state) {
        b.player->mLockTarget = nullptr;
        b.player->TurnForAttack(0);
        benchmark::DoNotOptimize(b.player->mAttackTarget);
    }
}
BENCHMARK(BM_TurnForAttackOver100Targets);

void BM_SquaredDistancesOf100Targets(benchmark::State& state)
{
    const cTargets& t = Targets();
    const D3DXVECTOR4 at(0.0f, 0.0f, 0.0f, 1.0f);
    for (auto _ : state) {
        float best = 1e16f;
        for (cGameObj* o : t.objects) {
            const D3DXVECTOR4& p = o->Position();
            const float d2 = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y) + (p.z - at.z) * (p.z - at.z);
            best = d2 < best ? d2 : best;
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_SquaredDistancesOf100Targets);

} // namespace
