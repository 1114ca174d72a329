// 200 idle gimmicks' Update and PostUpdate against 200 bare matrix updates
// of the same models (goal: at most 1.2x).

#include "model/ModelFixture.h"

#include "fixtures/motion/MotionModel.h"
#include "gimmick/base/cGimmickObj.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCount = 200;

// The gimmicks on the model tests' heap, each with the three-bone model.
struct cIdleGimmicks {
    // Its heap holds the gimmicks, so it is declared first and destroyed last.
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    // One image serves all 200 loads and stays alive as long as the objects made from it.
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
    std::vector<cGimmickObj*> objects;
    bool ready = env.ready;

    cIdleGimmicks()
    {
        // Stops at the first failure, since ready is part of the loop condition.
        for (int i = 0; ready && i < kCount; ++i) {
            auto* o = ObjNew<cGimmickObj>(&env.heap);
            if (o != nullptr)
                o->buildContext = &ObjManager::BuildContext();
            ready = o != nullptr && o->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(),
                                                 bank.bytes.size()) == 1;
            // An object whose model failed to load is stored too, so the destructor still destroys
            // it.
            if (o != nullptr)
                objects.push_back(o);
        }
    }
    ~cIdleGimmicks()
    {
        for (cGimmickObj* o : objects)
            o->Destroy(true);
    }
};

void BM_IdleGimmickUpdate(benchmark::State& state)
{
    cIdleGimmicks g;
    if (!g.ready) {
        state.SkipWithError("no models");
        return;
    }
    // One iteration walks all 200 objects, so divide the reported time by 200 for the cost of one.
    // PostUpdate follows Update on the same object before the next one starts.
    for (auto _ : state)
        for (cGimmickObj* o : g.objects) {
            o->Update();
            o->PostUpdate();
        }
}
BENCHMARK(BM_IdleGimmickUpdate);

void BM_BareUpdateMatrices(benchmark::State& state)
{
    cIdleGimmicks g;
    if (!g.ready) {
        state.SkipWithError("no models");
        return;
    }
    // Same fixture and same walk as the row above, so the difference between the two is what
    // Update and PostUpdate cost beyond the matrices.
    for (auto _ : state)
        for (cGimmickObj* o : g.objects)
            o->UpdateMatrices();
}
BENCHMARK(BM_BareUpdateMatrices);

} // namespace
