// bm0030's ShowStageMeshes (40 parts, 120 meshes: three stages of each
// part's merged meshes) against the same number of bare
// cModel::ShowMeshesByName calls (goal: at most 1.2x).

#include "model/ModelFixture.h"

#include "fixtures/motion/MotionModel.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "prop/break/BreakMakes.h"
#include "prop/break/BreakMultiPart.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kParts = 40;
constexpr int kStages = 3;
// "_NOTBREAK_" and one name a part.
constexpr int kNameCalls = 1 + kParts;

// Both benchmarks build their own copy before their timed loop, so loading the model is not in the
// figures and neither run sees the other's changes to the object.
struct cMergedBreakable {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb;
    bm0030* object = nullptr;
    bool ready = env.ready;

    cMergedBreakable()
    {
        fixtures::WmbModel m = fixtures::MotionTestModel(11);
        // Taken by value because the clear on the next line destroys the element it comes from.
        const fixtures::WmbMesh mesh = m.meshes[0];
        m.meshes.clear();
        char name[32];
        // Parts run outside and stages inside, so a part's three meshes lie side by side at p * 3
        // + s: part 2, stage 1 is mesh 7, "m_BREAK01_MERGE_T02".
        for (int p = 0; p < kParts; ++p)
            for (int s = 0; s < kStages; ++s) {
                std::snprintf(name, sizeof name, "m_BREAK%02d_MERGE_T%02d", s, p);
                m.meshes.push_back(mesh);
                m.meshes.back().name = name;
            }
        wmb = fixtures::WriteWmb(m);
        InstallBreakMakes();
        // Null when the environment failed or the factory's object is not a bm0030; the checks
        // below turn either into ready == false.
        object = ready ? dynamic_cast<bm0030*>(ObjFactoryCreate(ObjManager::Heap(), 0xc0030)) : nullptr;
        if (object != nullptr)
            object->buildContext = &ObjManager::BuildContext();
        ready = object != nullptr && object->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(),
                                                       bank.bytes.size()) == 1;
        if (ready)
            object->NumberParts();
    }
    ~cMergedBreakable()
    {
        // Tests the object and not ready, so one whose LoadModel failed is destroyed too. This
        // body runs before the members go, so the model bytes and the environment outlive the
        // object.
        if (object != nullptr)
            object->Destroy(true);
    }
};

void BM_Bm0030ShowStageMeshes(benchmark::State& state)
{
    cMergedBreakable g;
    if (!g.ready) {
        state.SkipWithError("no model");
        return;
    }
    for (auto _ : state)
        g.object->ShowStageMeshes();
    // Both benchmarks count 41 items an iteration, which makes their item rates directly
    // comparable.
    state.SetItemsProcessed(state.iterations() * kNameCalls);
}
BENCHMARK(BM_Bm0030ShowStageMeshes);

void BM_BareShowMeshesByName(benchmark::State& state)
{
    cMergedBreakable g;
    if (!g.ready) {
        state.SkipWithError("no model");
        return;
    }
    // Formatted ahead of the loop so that only the ShowMeshesByName calls are timed.
    std::string names[kNameCalls];
    names[0] = "_NOTBREAK_";
    for (int p = 0; p < kParts; ++p) {
        char name[32];
        // Stage 0 names only, without the mesh names' leading "m": part 5 gives
        // "_BREAK00_MERGE_T05".
        std::snprintf(name, sizeof name, "_BREAK00_MERGE_T%02d", p);
        names[p + 1] = name;
    }
    for (auto _ : state)
        for (const std::string& n : names)
            g.object->ShowMeshesByName(n.c_str());
    state.SetItemsProcessed(state.iterations() * kNameCalls);
}
BENCHMARK(BM_BareShowMeshesByName);

} // namespace
