// The barrier gm0008's hit intake with its nine spheres and no hit beside
// nine bare cDmgWk::IsHit on the same spheres (goal: at most 1.5x).

#include "model/ModelFixture.h"

#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm0008.h"
#include "hit/HitVolumeLists.h"
#include "hit/cDmgWk.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

namespace {

struct cBarrierBench {
    model_test::cModelEnvironment env;
    gm0008* barrier = nullptr;
    cDmgWk bare[gm0008::kVolumes];

    cBarrierBench()
    {
        InstallGimmickClassMakes();
        // Both hit lists are started before the barrier is created. The destructor goes the other
        // way: barrier first, then the damage list, then the attack list.
        AtHitList::Startup();
        DmgWkList::Startup();
        cObj* o = env.ready ? ObjFactoryCreate(ObjManager::Heap(), gm0008::kId) : nullptr;
        barrier = dynamic_cast<gm0008*>(o);
        // A failed creation or a different class leaves barrier null, which the intake row tests
        // before it runs.
        if (barrier == nullptr)
            return;
        barrier->objId = gm0008::kId;
        barrier->SetHp(gm0008::kMaxHp, -1);
        // The spheres as Init places them, without a model.
        for (int i = 0; i < gm0008::kVolumes; ++i) {
            // i / 3 picks the column and i % 3 the height, giving a 3 by 3 grid with x at -2.8, 0
            // and 2.8 and y at 1.4, 4.2 and 7.0. For i = 5 the centre is (0, 7.0, 0).
            const D3DXVECTOR4 at(static_cast<float>(i / 3 - 1) * 2.8f, 1.4f + 2.8f * static_cast<float>(i % 3), 0.0f,
                                 1.0f);
            // Each pair shares its centre and radius; the barrier's sphere carries an owner and
            // the bare one has none.
            barrier->Volume(i)->SetSphere(1, &barrier->hitOwner, -1, at, gm0008::kSphereRadius);
            bare[i].SetSphere(1, nullptr, -1, at, gm0008::kSphereRadius);
        }
    }
    ~cBarrierBench()
    {
        if (barrier != nullptr)
            barrier->Destroy(true);
        DmgWkList::Shutdown();
        AtHitList::Shutdown();
    }
};

void BM_BarrierHitIntakeNoHit(benchmark::State& state)
{
    cBarrierBench b;
    if (b.barrier == nullptr) {
        state.SkipWithError("no barrier");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(b.barrier->TakeHit());
}
BENCHMARK(BM_BarrierHitIntakeNoHit);

void BM_NineBareDamageVolumes(benchmark::State& state)
{
    cBarrierBench b;
    for (auto _ : state) {
        // Summing the results and keeping the sum makes every IsHit call count.
        int hits = 0;
        for (cDmgWk& d : b.bare)
            hits += d.IsHit();
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_NineBareDamageVolumes);

} // namespace
