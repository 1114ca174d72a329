// The serpent's body chain: one step of SerpentChain<23> on a 23-bone
// model whose head moves a little every step, against a bare loop of 23
// vector lerps (goal: at most 2x).

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm00d0.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

struct cChainBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack;
    gm00d0* serpent = nullptr;

    cChainBench()
    {
        InstallGimmickClassMakes();
        if (!env.ready)
            return;
        const fixtures::WmbModel m = fixtures::MotionTestModel(gm00d0::kBones);
        pack = fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(m).bytes, false},
                                   {"m", "wtb", model_test::TextureBank({0}).bytes, false}});
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), gm00d0::kId);
        serpent = dynamic_cast<gm00d0*>(o);
        if (serpent == nullptr)
            return;
        serpent->objId = gm00d0::kId;
        serpent->buildContext = &ObjManager::BuildContext();
        serpent->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        if (serpent->Init() != 1 || !serpent->chain.ready) {
            serpent->Destroy(true);
            serpent = nullptr;
        }
    }
    ~cChainBench()
    {
        if (serpent != nullptr)
            serpent->Destroy(true);
    }
};

void BM_SerpentChainStep(benchmark::State& state)
{
    cChainBench b;
    if (b.serpent == nullptr) {
        state.SkipWithError("no serpent");
        return;
    }
    auto& chain = b.serpent->chain;
    cModelNode* head = chain.nodes[0].bone;
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        head->world._41 = -t * 10.0f;
        head->world._43 = std::sin(t) * 3.0f;
        chain.Step();
        benchmark::DoNotOptimize(chain.nodes[gm00d0::kBones - 1].position);
    }
}
BENCHMARK(BM_SerpentChainStep);

void BM_TwentyThreeLerps(benchmark::State& state)
{
    D3DXVECTOR3 from[gm00d0::kBones], to[gm00d0::kBones], out[gm00d0::kBones];
    for (int i = 0; i < gm00d0::kBones; ++i) {
        from[i] = D3DXVECTOR3(static_cast<float>(i), 0.0f, 0.0f);
        to[i] = D3DXVECTOR3(static_cast<float>(i), 1.0f, 2.0f);
    }
    float t = 0.0f;
    for (auto _ : state) {
        t = t > 1.0f ? 0.0f : t + 0.01f;
        for (int i = 0; i < gm00d0::kBones; ++i)
            D3DXVec3Lerp(&out[i], &from[i], &to[i], t);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_TwentyThreeLerps);

} // namespace
