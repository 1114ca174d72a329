// A falling enemy weapon's step (the fall step with its wall and ground
// segment tests) beside the two segment tests alone, from the same points
// (goal: at most 1.5x).

#include "weapon/WeaponWorld.h"

#include "obj/catalogue/cEnemyWeapon.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cFallBench {
    std::unique_ptr<weapon_world::cWeaponWorld> world = std::make_unique<weapon_world::cWeaponWorld>();
    cEnemyWeapon* weapon = nullptr;

    cFallBench()
    {
        if (!world->ready)
            return;
        weapon = ObjNew<cEnemyWeapon>(ObjManager::Heap().GetHeap());
        if (weapon != nullptr)
            weapon->timeScale = 1.0f;
    }
    ~cFallBench()
    {
        if (weapon != nullptr) {
            weapon->Retire();
            weapon->Destroy(true);
        }
    }
    // Back at the start, moving sideways and up: both tests run.
    void Reset()
    {
        weapon->Position() = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
        weapon->fallVelocity = D3DXVECTOR4(0.1f, 0.05f, 0.1f, 1.0f);
    }
};

cFallBench& FallBench()
{
    cFallBench& b = benchsupport::OneAtATime<cFallBench>();
    return b;
}

void BM_EnemyWeaponFallStep(benchmark::State& state)
{
    cFallBench& b = FallBench();
    if (b.weapon == nullptr) {
        state.SkipWithError("no weapon");
        return;
    }
    for (auto _ : state) {
        b.Reset();
        b.weapon->FallStep(cEnemyWeapon::kGravity);
        benchmark::DoNotOptimize(b.weapon->Position());
    }
}
BENCHMARK(BM_EnemyWeaponFallStep);

void BM_EnemyWeaponFallQueries(benchmark::State& state)
{
    cFallBench& b = FallBench();
    if (b.weapon == nullptr) {
        state.SkipWithError("no weapon");
        return;
    }
    const D3DXVECTOR4 from(0.0f, 10.0f, 0.0f, 1.0f);
    const D3DXVECTOR4 side(0.1707f, 10.0f, 0.1707f, 1.0f);
    const D3DXVECTOR4 down(0.1f, 9.75f, 0.1f, 1.0f);
    for (auto _ : state) {
        cColInfo wall, ground;
        benchmark::DoNotOptimize(cEnemyWeapon::WallTest(&wall, from, side));
        benchmark::DoNotOptimize(cEnemyWeapon::GroundTest(&ground, from, down));
    }
}
BENCHMARK(BM_EnemyWeaponFallQueries);

} // namespace
