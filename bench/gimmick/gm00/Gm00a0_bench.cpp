// Twenty idle operated gimmicks gm00a0 (the offer test with no player in
// reach: the frame's flags, the idle motion's step, the up-axis test and
// the matrices) against twenty bare matrix updates of the same model: goal
// at most 1.3x.

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm00a0.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCount = 20;

struct cOperatedBench {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::Bytes pack;
    std::vector<gm00a0*> objects;
    bool ready = env.ready;

    cOperatedBench()
    {
        InstallGimmickClassMakes();
        pack = fixtures::BuildDat({{"m.wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(3)).bytes, false},
                                   {"m.wtb", "wtb", bank.bytes, false}});
        for (int i = 0; ready && i < kCount; ++i) {
            cObj* o = ObjFactoryCreate(ObjManager::Heap(), gm00a0::kId);
            auto* g = dynamic_cast<gm00a0*>(o);
            if (g == nullptr) {
                ready = false;
                break;
            }
            g->objId = gm00a0::kId;
            g->buildContext = &ObjManager::BuildContext();
            g->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
            ready = g->Init() == 1;
            g->Position() = D3DXVECTOR4(static_cast<float>(i) * 3.0f, 0.0f, 50.0f, 1.0f);
            objects.push_back(g);
        }
    }
    ~cOperatedBench()
    {
        for (gm00a0* g : objects)
            g->Destroy(true);
    }
};

void BM_TwentyIdleOperatedGimmicks(benchmark::State& state)
{
    cOperatedBench b;
    if (!b.ready) {
        state.SkipWithError("no gm00a0");
        return;
    }
    for (auto _ : state)
        for (gm00a0* g : b.objects) {
            g->PreUpdate();
            g->Update();
            g->PostUpdate();
        }
}
BENCHMARK(BM_TwentyIdleOperatedGimmicks);

// The floor: the matrix update alone of the same twenty.
void BM_TwentyMatrixUpdates(benchmark::State& state)
{
    cOperatedBench b;
    if (!b.ready) {
        state.SkipWithError("no gm00a0");
        return;
    }
    for (auto _ : state)
        for (gm00a0* g : b.objects)
            g->UpdateMatrices();
}
BENCHMARK(BM_TwentyMatrixUpdates);

} // namespace
