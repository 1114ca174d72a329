// The shaft zones gm020b's pass over its 39 zones (three points each) with
// the player outside them all, beside a bare loop of the same 117 squared
// distances (goal: at most 1.5x, under 5 us).

#include "model/ModelFixture.h"

#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm02/gm020b.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"

#include <benchmark/benchmark.h>

namespace {

// Below the shaft, away from the zones' origin points too.
const D3DXVECTOR4 kOutside(-288.0f, 120.0f, -250.0f, 1.0f);

struct cZoneBench {
    model_test::cModelEnvironment env;
    gm020b* zones = nullptr;
    cGameObj* player = nullptr;

    cZoneBench()
    {
        InstallGimmickClassMakes();
        if (!env.ready)
            return;
        zones = dynamic_cast<gm020b*>(ObjFactoryCreate(ObjManager::Heap(), gm020b::kId));
        player = dynamic_cast<cGameObj*>(ObjFactoryCreate(ObjManager::Heap(), gm020b::kId));
        if (zones == nullptr || player == nullptr)
            return;
        zones->objId = gm020b::kId;
        player->Position() = kOutside;
        gPlayer = player;
    }
    ~cZoneBench()
    {
        gPlayer = nullptr;
        for (cObj* o : {static_cast<cObj*>(zones), static_cast<cObj*>(player)})
            if (o != nullptr)
                o->Destroy(true);
    }
};

void BM_Gm020bZonePass(benchmark::State& state)
{
    cZoneBench b;
    if (b.zones == nullptr) {
        state.SkipWithError("no zones");
        return;
    }
    for (auto _ : state) {
        b.zones->UpdateZones();
        benchmark::DoNotOptimize(b.zones->zoneLit);
    }
}
BENCHMARK(BM_Gm020bZonePass);

void BM_BareZoneDistances(benchmark::State& state)
{
    D3DXVECTOR4 p = kOutside;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        const float px = p.x, py = p.y, pz = p.z;
        int inside = 0;
        for (const gm020b::cZone& z : gm020b::kZoneTable)
            for (const auto& q : z.points) {
                const float x = px - q[0], y = py - q[1], w = pz - q[2];
                inside += x * x + y * y + w * w < 144.0f ? 1 : 0;
            }
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_BareZoneDistances);

} // namespace

BENCHMARK_MAIN();
