// The shattering weapon's scatter step over its seven falling pieces (the
// fall, the wall and sphere queries on the demo floor, the turn and the
// bone) beside seven bare integrations of the same pieces (goal: at most
// 2x), and beside those integrations with the piece's two level queries.
// Run alone (--benchmark_filter=Shatter): the other benches' worlds
// are not torn down.

#include "enemy/SoldierWorld.h"
#include "weapon/EnemyWeaponWorld.h"

#include "hit/ColQueryThread.h"
#include "weapon/WeaponClassMakes.h"
#include "weapon/wp012b.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cShatterBench {
    std::unique_ptr<weapon_world::cWeaponWorld> world = std::make_unique<weapon_world::cWeaponWorld>();
    std::unique_ptr<enemytest::cSoldierFloor> floor;
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;
    wp012b* weapon = nullptr;
    wp012b::cPiece start[wp012b::kPieces];

    cShatterBench()
    {
        InstallWeaponClassMakes();
        if (!world->ready)
            return;
        floor = std::make_unique<enemytest::cSoldierFloor>(&world->env.heap);
        if (!floor->floorReady ||
            !world->AddPack(fixtures::BuildDat({{"wp012b.wmb", "wmb", demodata::WeaponPiecesModel(14, {{0}})},
                                                {"wp012b.wtb", "wtb", demodata::TextureImage()}}),
                            "wp012b.dat"))
            return;
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.position = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
        weapon = AsWp012b(world->Make(0x3012B, spawn));
        if (weapon == nullptr)
            return;
        weapon->UpdateMatrices();
        weapon->scatter = 1;
        weapon->scatterPhase = wp012b::kPhaseStart;
        weapon->Scatter();
        for (int i = 0; i < wp012b::kPieces; ++i)
            start[i] = weapon->pieces[i];
    }
    // The pieces in the air again, none delayed.
    void Reset()
    {
        for (int i = 0; i < wp012b::kPieces; ++i) {
            weapon->pieces[i] = start[i];
            weapon->pieces[i].delay = 0.0f;
        }
        weapon->scatterPhase = wp012b::kPhaseFall;
    }
};

cShatterBench& ShatterBench();

// One bare fall step of a piece; the position before it.
D3DXVECTOR4 Integrate(wp012b::cPiece& p)
{
    const float ts = 1.0f;
    const D3DXVECTOR4 old = p.position;
    p.velocity.y -= wp012b::kPieceGravity * ts;
    p.position.x += p.velocity.x * ts;
    p.position.y += p.velocity.y * ts;
    p.position.z += p.velocity.z * ts;
    return old;
}

// Seven pieces with the given step; the first's position.
template <class Step>
void RunPieces(benchmark::State& state, Step step)
{
    cShatterBench& b = ShatterBench();
    if (b.weapon == nullptr) {
        state.SkipWithError("no weapon");
        return;
    }
    for (auto _ : state) {
        b.Reset();
        for (wp012b::cPiece& p : b.weapon->pieces)
            step(p);
        benchmark::DoNotOptimize(b.weapon->pieces[0].position);
    }
}

cShatterBench& ShatterBench()
{
    cShatterBench& b = benchsupport::OneAtATime<cShatterBench>();
    return b;
}

void BM_ShatterScatterStep(benchmark::State& state)
{
    cShatterBench& b = ShatterBench();
    if (b.weapon == nullptr) {
        state.SkipWithError("no weapon");
        return;
    }
    for (auto _ : state) {
        b.Reset();
        b.weapon->Scatter();
        benchmark::DoNotOptimize(b.weapon->pieces[0].position);
    }
}
BENCHMARK(BM_ShatterScatterStep);

void BM_ShatterBareIntegration(benchmark::State& state)
{
    RunPieces(state, [](wp012b::cPiece& p) { Integrate(p); });
}
BENCHMARK(BM_ShatterBareIntegration);

// The same integrations with the two level queries a piece makes (the
// segment and the sphere): what the step costs beyond its queries.
void BM_ShatterIntegrationWithQueries(benchmark::State& state)
{
    RunPieces(state, [](wp012b::cPiece& p) {
        const D3DXVECTOR4 old = Integrate(p);
        cColInfo info;
        benchmark::DoNotOptimize(cEnemyWeapon::WallTest(&info, old, p.position));
        D3DXVECTOR4 contact, normal;
        benchmark::DoNotOptimize(
            ColQueryThreadSpherePosNormal(&contact, &normal, p.position, wp012b::kPieceRadius, 0, 0, nullptr));
    });
}
BENCHMARK(BM_ShatterIntegrationWithQueries);

} // namespace
