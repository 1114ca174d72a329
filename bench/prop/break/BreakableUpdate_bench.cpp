// 200 one-part breakables' PreUpdate and Update with no hit against a bare
// cDmgWk::IsHit loop over the same volumes (goal: at most 2x, and 0.5 us a
// breakable), and one breakable taking a hit that breaks it, reset after
// (goal: at most 15 us; no effect bank or sound bank: the sinks do nothing).

#include "model/ModelFixture.h"

#include "fixtures/motion/MotionModel.h"
#include "hit/cDmgWk.h"
#include "obj/ObjManager.h"
#include "prop/break/cBreakObj.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCount = 200;

struct cBreakables {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
    std::vector<cBreakObjSingle*> objects;
    std::unique_ptr<cDmgWk[]> volumes = std::make_unique<cDmgWk[]>(kCount);
    bool ready = env.ready;

    cBreakables()
    {
        for (int i = 0; ready && i < kCount; ++i) {
            auto* o = ObjNew<cBreakObjSingle>(&env.heap);
            if (o != nullptr)
                o->buildContext = &ObjManager::BuildContext();
            ready = o != nullptr && o->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(),
                                                 bank.bytes.size()) == 1;
            if (o == nullptr)
                break;
            objects.push_back(o);
            o->timeScale = 1.0f;
            o->NumberParts();
            o->SetPartNodeAll(-1);
            volumes[i].SetCapsule(3, &o->hitOwner, -1, D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), 1.4f, 1.0f);
            o->SetDamageVolumesAll(&volumes[i], 1);
            o->SetPartHp150(-1);
            o->GetPart(0)->hitWait = 0.0f;
        }
    }
    ~cBreakables()
    {
        for (cBreakObjSingle* o : objects)
            o->Destroy(true);
    }
};

void BM_BreakableNoHit(benchmark::State& state)
{
    cBreakables g;
    if (!g.ready) {
        state.SkipWithError("no models");
        return;
    }
    for (auto _ : state)
        for (cBreakObjSingle* o : g.objects) {
            o->PreUpdate();
            o->Update();
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BreakableNoHit);

// The hit intake alone: PreUpdate with no hit (Update adds cObj::Update's
// matrix refresh, which the bare loop does not have).
void BM_BreakablePreUpdateNoHit(benchmark::State& state)
{
    cBreakables g;
    if (!g.ready) {
        state.SkipWithError("no models");
        return;
    }
    for (auto _ : state)
        for (cBreakObjSingle* o : g.objects)
            o->PreUpdate();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BreakablePreUpdateNoHit);

void BM_BareIsHit(benchmark::State& state)
{
    cBreakables g;
    if (!g.ready) {
        state.SkipWithError("no models");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i)
            benchmark::DoNotOptimize(g.volumes[i].IsHit());
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BareIsHit);

void BM_BreakableHitAndBreak(benchmark::State& state)
{
    cBreakables g;
    if (!g.ready) {
        state.SkipWithError("no models");
        return;
    }
    cBreakObjSingle& o = *g.objects[0];
    const D3DXVECTOR4 up(0.0f, 1.0f, 0.0f, 0.0f);
    for (auto _ : state) {
        o.InjectHit(1, 150, up, o.Position(), cBreakObj::kAllParts);
        o.PreUpdate();
        o.Update();
        o.ResetPart(cBreakObj::kAllParts);
    }
}
BENCHMARK(BM_BreakableHitAndBreak);

} // namespace
