// A frame of the boss body gm0180 (the hit intake over its fourteen damage
// volumes with no hit, twenty attack volumes from ten windows, its action;
// no parts, cloths excluded) beside its model's UpdateMatrices (goal: at
// most 3x and under 60 us).

#include "model/ModelFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/motion/Gm0180Packs.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm01/gm0180/gm0180.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Sets up one boss body with the services it runs on, then times whole frames of it in one
// benchmark and its matrix update alone in the other. The constructor brings up the hit lists,
// default heap and file registry before it creates the body, and the destructor takes the body
// down before any of them. A null body tells the benchmarks that the setup failed.
struct cBodyBench {
    model_test::cModelEnvironment env;
    std::vector<fixtures::Bytes> packs;
    bool ownsRegistry = false;
    gm0180* body = nullptr;

    cBodyBench()
    {
        if (!env.ready)
            return;
        InstallGimmickClassMakes();
        AtHitList::Startup();
        DmgWkList::Startup();
        Hw::SetDefaultHeap(ObjManager::Heap().GetHeap());
        // Held so that the destructor destroys the registry only if this call created it.
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        for (auto& [id, bytes] : fixtures::Gm0180Packs(true))
            if (id == gm0180::kId) {
                // The registry is given the bytes of the stored copy, not the loop's, because they
                // must stay in place until the destructor removes them by the same pointer.
                packs.push_back(bytes);
                FileRegistry::Add(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()), "gm0180.dat");
            }
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), gm0180::kId);
        body = dynamic_cast<gm0180*>(o);
        if (body == nullptr)
            return;
        body->objId = gm0180::kId;
        body->buildContext = &ObjManager::BuildContext();
        if (body->Init() != 1) {
            // Destroyed and cleared here, so the destructor does not destroy it again.
            body->Destroy(true);
            body = nullptr;
            return;
        }
        // The ride finish only steps its motion: the windows' motion stays.
        body->StartAction(gm0180::kActRideFinish);
        body->step = 1;
        body->PlayBody(fixtures::kGm0180BenchMotion, 0.0f);
    }
    ~cBodyBench()
    {
        if (body != nullptr)
            body->Destroy(true);
        for (const fixtures::Bytes& b : packs)
            FileRegistry::Remove(b.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
        Hw::ClearDefaultHeap();
        DmgWkList::Shutdown();
        AtHitList::Shutdown();
    }
    void Frame()
    {
        // Restarts an ended motion before the three phases, so the windows keep giving volumes
        // however many iterations run.
        if (body->motion.GetEnded() != 0)
            body->PlayBody(fixtures::kGm0180BenchMotion, 0.0f);
        body->PreUpdate();
        body->Update();
        body->PostUpdate();
    }
};

void BM_Gm0180Frame(benchmark::State& state)
{
    cBodyBench b;
    if (b.body == nullptr) {
        state.SkipWithError("no body");
        return;
    }
    // One untimed frame builds the volumes that are counted next. Ten windows with an A and a B
    // volume each must give 20; a smaller sum would mean that the timed frame does less work than
    // the goal is set for.
    b.Frame();
    int volumes = 0;
    for (int i = 0; i < gm0180::kAttackVolumes; ++i)
        volumes += b.body->AttackA(i)->active + b.body->AttackB(i)->active;
    if (volumes != 2 * gm0180::kAttackVolumes) {
        state.SkipWithError("the windows do not build twenty volumes");
        return;
    }
    for (auto _ : state)
        b.Frame();
}
BENCHMARK(BM_Gm0180Frame);

void BM_Gm0180UpdateMatrices(benchmark::State& state)
{
    cBodyBench b;
    if (b.body == nullptr) {
        state.SkipWithError("no body");
        return;
    }
    // The motion is not stepped here, so each pass works on the same pose.
    for (auto _ : state)
        b.body->UpdateMatrices();
}
BENCHMARK(BM_Gm0180UpdateMatrices);

} // namespace
