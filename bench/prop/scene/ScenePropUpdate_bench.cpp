// 30 model-only scene props' PostUpdate against 30 bare UpdateMatrices and
// expression updates on the same objects (goal: at most 1.1x).

#include "model/ModelFixture.h"

#include "fixtures/motion/MotionModel.h"
#include "obj/ObjManager.h"
#include "prop/scene/cScenePropObj.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Measures what PostUpdate costs beyond the two calls it is compared with, over a list of objects
// that share one model image and one texture bank. Each benchmark builds its own cProps before the
// timed loop, and its destructor destroys the objects afterwards.
constexpr int kCount = 30;

struct cProps {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(8));
    std::vector<cScenePropObj*> objects;
    bool ready = env.ready;

    cProps()
    {
        // Testing ready in the condition ends the loop after the first failed load.
        for (int i = 0; ready && i < kCount; ++i) {
            auto* o = ObjNew<cScenePropObj>(&env.heap);
            if (o == nullptr) {
                ready = false;
                break;
            }
            o->buildContext = &ObjManager::BuildContext();
            // Listed before the load, so the destructor also destroys an object whose LoadModel
            // failed.
            objects.push_back(o);
            ready = o->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(), bank.bytes.size()) == 1;
            o->Position() = D3DXVECTOR4(static_cast<float>(i), 0.0f, 0.0f, 1.0f);
        }
    }
    ~cProps()
    {
        // The destructor body runs before the members are destroyed, so the heap in env and the
        // model bytes still exist here.
        for (cScenePropObj* o : objects)
            o->Destroy(true);
    }
};

void BM_ScenePropPostUpdate(benchmark::State& state)
{
    cProps g;
    if (!g.ready) {
        state.SkipWithError("no models");
        return;
    }
    for (auto _ : state)
        for (cScenePropObj* o : g.objects)
            o->PostUpdate();
    // Counts objects, not passes: 1000 iterations report 30,000 items.
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ScenePropPostUpdate);

void BM_BareMatricesAndExpression(benchmark::State& state)
{
    cProps g;
    if (!g.ready) {
        state.SkipWithError("no models");
        return;
    }
    for (auto _ : state)
        for (cScenePropObj* o : g.objects) {
            o->UpdateMatrices();
            o->expression.Update();
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BareMatricesAndExpression);

} // namespace
