// A carrier's StepNow and GetCarryPos on a 60-frame motion against a bare
// motion update of the same motion on the same model, with the matrix
// update StepNow also makes (goal: at most 1.3x).

#include "model/ModelFixture.h"

#include "demodata/DemoGm004f.h"
#include "file/FileRegistry.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm004f.h"
#include "model/MotFile.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

namespace {

// Holds two objects made from one pack: carrier is driven through its own StepNow, while bare has
// only its motion and matrices updated. Benchmarks must check ready first.
struct cCarrierBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack = demodata::Gm004fPack();
    // True only if the Create call here returned 1, and the destructor destroys the registry only
    // in that case.
    bool ownsRegistry = false;
    gm004f* carrier = nullptr;
    gm004f* bare = nullptr;
    MotFile motion;
    bool ready = env.ready;

    cCarrierBench()
    {
        InstallGimmickClassMakes();
        ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1;
        // The name given here is the first part of the path passed to FindFile below, so the pack
        // has to be registered before that lookup.
        ready = ready && FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "gm004f.dat") == 1;
        carrier = Make();
        bare = Make();
        std::uint32_t size = 0;
        void* data = FindFile("gm004f.dat\\gm004f_000.mot", &size);
        ready = ready && carrier != nullptr && bare != nullptr && data != nullptr;
        if (!ready)
            return;
        motion = MotFile::Make(data, size);
        carrier->selfStep = 0;
        carrier->PlayMotion(1, 1.0f);
        // Starts the motion directly on the motion player, where the carrier goes through
        // PlayMotion.
        bare->motion.Play(motion, 0.0f, 0.0f, 1.0f, 0, 0);
    }
    ~cCarrierBench()
    {
        // Either pointer may be null after a failed setup. Both objects go before the pack is
        // taken out of the registry, and the registry itself goes last.
        for (gm004f* o : {carrier, bare})
            if (o != nullptr)
                o->Destroy(true);
        FileRegistry::Remove(pack.data());
        if (ownsRegistry)
            FileRegistry::Destroy();
    }
    // Returns an initialised gm004f, or null if the factory, the class check or Init fails. In the
    // last two cases the object is destroyed here, so the caller has nothing to release.
    gm004f* Make()
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), gm004f::kId);
        if (o == nullptr)
            return nullptr;
        o->objId = gm004f::kId;
        o->buildContext = &ObjManager::BuildContext();
        o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        auto* c = AsGm004f(o);
        if (c == nullptr || c->Init() != 1) {
            o->Destroy(true);
            return nullptr;
        }
        return c;
    }
};

void BM_CarrierStepAndCarryPos(benchmark::State& state)
{
    cCarrierBench b;
    if (!b.ready) {
        state.SkipWithError("no carrier");
        return;
    }
    D3DXVECTOR4 pos(0.0f, 0.0f, 0.0f, 1.0f);
    for (auto _ : state) {
        // A finished motion is started again so that later iterations still step a live one. The
        // action is reset and done cleared before PlayMotion; this restart is inside the timed
        // loop, as is the one in the bare row.
        if (b.carrier->IsMotionDone() != 0) {
            b.carrier->SetAction(cObj::kModeNormal, 0, 0, 0);
            b.carrier->done = 0;
            b.carrier->PlayMotion(1, 1.0f);
        }
        // The step comes first, so the carry position is read after the motion has moved on.
        b.carrier->StepNow();
        benchmark::DoNotOptimize(b.carrier->GetCarryPos(&pos));
    }
}
BENCHMARK(BM_CarrierStepAndCarryPos);

void BM_BareMotionUpdate(benchmark::State& state)
{
    cCarrierBench b;
    if (!b.ready) {
        state.SkipWithError("no carrier");
        return;
    }
    for (auto _ : state) {
        // A non-zero return is taken as the end of the motion, which is then replayed with the
        // arguments the constructor used.
        if (b.bare->motion.Update() != 0)
            b.bare->motion.Play(b.motion, 0.0f, 0.0f, 1.0f, 0, 0);
        b.bare->UpdateMatrices();
    }
}
BENCHMARK(BM_BareMotionUpdate);

} // namespace
