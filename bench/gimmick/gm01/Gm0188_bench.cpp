// The barricade gm0188's hit intake with its two posts and no hit beside
// two bare cDmgWk::IsHit on the same capsules (goal: at most 1.5x).

#include "model/ModelFixture.h"

#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm01/gm0188.h"
#include "hit/HitVolumeLists.h"
#include "hit/cDmgWk.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

namespace {

struct cBarricadeBench {
    model_test::cModelEnvironment env;
    gm0188* barricade = nullptr;
    // One plain volume for each post, at the same place and with the same flags, so the two rows
    // differ by the intake around the queries.
    cDmgWk bare[gm0188::kPosts];

    cBarricadeBench()
    {
        InstallGimmickClassMakes();
        // Both lists are started before the barricade is created and shut down after it is
        // destroyed, in the reverse order.
        AtHitList::Startup();
        DmgWkList::Startup();
        // A null here passes through the dynamic_cast as null, so the one check below covers a
        // failed environment, a failed create and a wrong type.
        cObj* o = env.ready ? ObjFactoryCreate(ObjManager::Heap(), gm0188::kId) : nullptr;
        barricade = dynamic_cast<gm0188*>(o);
        if (barricade == nullptr)
            return;
        barricade->objId = gm0188::kId;
        // The posts as Init sets them up, without a model.
        for (int i = 0; i < gm0188::kPosts; ++i) {
            // Post 0 stands at x = -2 and post 1 at x = 2; the bare capsule's two end points share
            // that x and run from y = 0 to y = 7.
            const float x = i == 0 ? -2.0f : 2.0f;
            barricade->SetupVolume(*barricade->Post(i), x);
            bare[i].SetCapsuleTwoBones(1, nullptr, -1, D3DXVECTOR4(x, 0.0f, 0.0f, 1.0f), 2.0f, -1,
                                       D3DXVECTOR4(x, 7.0f, 0.0f, 1.0f));
            // Copied last, once SetupVolume has set up the post and the bare capsule is in place,
            // so both volumes are queried under equal flags.
            bare[i].flags = barricade->Post(i)->flags;
        }
    }
    ~cBarricadeBench()
    {
        if (barricade != nullptr)
            barricade->Destroy(true);
        DmgWkList::Shutdown();
        AtHitList::Shutdown();
    }
};

void BM_BarricadeTakeHitsNoHit(benchmark::State& state)
{
    cBarricadeBench b;
    if (b.barricade == nullptr) {
        state.SkipWithError("no barricade");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(b.barricade->TakeHits());
}
BENCHMARK(BM_BarricadeTakeHitsNoHit);

void BM_TwoBareDamageVolumes(benchmark::State& state)
{
    cBarricadeBench b;
    for (auto _ : state) {
        int hits = 0;
        // The results are summed and the sum is kept, so neither query can be dropped as unused.
        for (cDmgWk& d : b.bare)
            hits += d.IsHit();
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_TwoBareDamageVolumes);

} // namespace
