// The shot loop of weapon codes 7 and 15 with four slot aims (the targets
// set, then UpdateSlotAims firing) beside four bare StartSlotAim and fire
// calls, on one fixture player in one run (goal: at most 1.3x).

#include "PlayerFixture.h"

#include "player/action/gun/GunSet.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kYaw = 1.2217305f;
constexpr float kPitch = 1.0471976f;

struct cGunBench {
    player_test::cPlayerWorld world;
    pl0000* player = nullptr;
    cGameObj* target = nullptr;
    cGunBench()
    {
        player = world.ready ? world.MakePlayer() : nullptr;
        if (player == nullptr)
            return;
        world.Frame();
        player->timeScale = 1.0f;
        // Aim set 1: the slots need no weapon objects.
        player->frame.moves.mSlotAimSet = 1;
        for (int s = 0; s < pl0000::kAimSlots; ++s)
            player->InitSlotAim(s, 1);
        target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        if (target != nullptr)
            target->Position() = D3DXVECTOR4(3.0f, 1.5f, 6.0f, 1.0f);
        player->mAttackTarget = target;
    }
};

cGunBench& Bench()
{
    cGunBench& bench = benchsupport::Shared<cGunBench>();
    return bench;
}

void BM_GunLoopFourSlotsFiring(benchmark::State& state)
{
    cGunBench& b = Bench();
    if (b.player == nullptr || b.target == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    pl0000& p = *b.player;
    p.ClearSlotAims();
    for (int s = 0; s < pl0000::kAimSlots; ++s)
        gun7::Aim(p, s, 0.0f);
    for (auto _ : state) {
        // Each frame of a loop: the slot targets, then the timed fire
        // (every timer out: all four fire).
        gun7::Targets(p, 0xf);
        benchmark::DoNotOptimize(gun7::Fire(p, 0));
        p.frame.moves.mFootAimActive = 0;
    }
}
BENCHMARK(BM_GunLoopFourSlotsFiring);

void BM_FourBareStartAndFire(benchmark::State& state)
{
    cGunBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    pl0000& p = *b.player;
    for (auto _ : state) {
        p.ClearSlotAims();
        for (int s = 0; s < pl0000::kAimSlots; ++s) {
            benchmark::DoNotOptimize(p.StartSlotAim(s, 0.0f, 0.0f, 0.0f, kYaw, kPitch));
            benchmark::DoNotOptimize(p.UpdateSlotAims(1, s, 1.0f));
        }
        p.frame.moves.mFootAimActive = 0;
    }
}
BENCHMARK(BM_FourBareStartAndFire);

} // namespace
