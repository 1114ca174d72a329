// A linked throwing piece's flight step (its move, wall query, attack
// volume and motion update) beside its wall query alone over the same
// segment (goal: at most 1.5x); and beside the wall query with the motion
// update the step makes every frame. Run alone (--benchmark_filter=Linked): the
// other benches' worlds are not torn down.

#include "weapon/EnemyWeaponWorld.h"

#include "weapon/WeaponClassMakes.h"
#include "weapon/wp0126.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cLinkedBench {
    std::unique_ptr<weapon_world::cWeaponWorld> world = std::make_unique<weapon_world::cWeaponWorld>();
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;
    wp0126* piece = nullptr;
    D3DXVECTOR4 start{0.0f, 2.0f, 0.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.3f, 0.0f};

    cLinkedBench()
    {
        InstallWeaponClassMakes();
        if (!world->ready || !world->AddPack(enemy_weapon_world::OwnPack("wp0126", {}), "wp0126.dat") ||
            !world->AddPack(enemy_weapon_world::MotionPack("wp0126", {"000", "311"}, false), "wp0162.dat"))
            return;
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = 0x40000000;
        piece = AsWp0126(world->Make(0x30126, spawn));
        if (piece == nullptr || piece->AttachToBone(world->holder, 12) == 0) {
            piece = nullptr;
            return;
        }
        piece->Throw(velocity);
        piece->flightAllowed = 1;
        piece->Update();
    }
    // In flight again at the start, kept alive, nothing struck.
    void Reset()
    {
        piece->Position() = start;
        piece->step = 1;
        piece->timer = wp0126::kFlightFrames;
        piece->flightAllowed = 1;
        piece->throwA = 1;
        piece->returning = 0;
    }
};

cLinkedBench& LinkedBench()
{
    cLinkedBench& b = benchsupport::OneAtATime<cLinkedBench>();
    return b;
}

void BM_LinkedFlightStep(benchmark::State& state)
{
    cLinkedBench& b = LinkedBench();
    if (b.piece == nullptr) {
        state.SkipWithError("no piece");
        return;
    }
    for (auto _ : state) {
        b.Reset();
        b.piece->Update();
        benchmark::DoNotOptimize(b.piece->Position());
    }
    if (b.piece->step != 1)
        state.SkipWithError("the flight ended");
}
BENCHMARK(BM_LinkedFlightStep);

// The wall query alone (the goal's floor), or with the motion update the
// flight makes every frame (not the floor: what the step costs beyond those
// two).
template <bool kWithMotion>
void LinkedFlightWallQuery(benchmark::State& state)
{
    cLinkedBench& b = LinkedBench();
    if (b.piece == nullptr) {
        state.SkipWithError("no piece");
        return;
    }
    const D3DXVECTOR4 to(b.start.x + b.velocity.x, b.start.y + b.velocity.y, b.start.z + b.velocity.z, 1.0f);
    for (auto _ : state) {
        cColInfo info;
        benchmark::DoNotOptimize(cEnemyWeapon::WallTest(&info, b.start, to));
        if constexpr (kWithMotion)
            benchmark::DoNotOptimize(b.piece->motion.Update());
    }
}

void BM_LinkedFlightWallQuery(benchmark::State& state) { LinkedFlightWallQuery<false>(state); }
BENCHMARK(BM_LinkedFlightWallQuery);

void BM_LinkedFlightWallQueryAndMotion(benchmark::State& state) { LinkedFlightWallQuery<true>(state); }
BENCHMARK(BM_LinkedFlightWallQueryAndMotion);

} // namespace
