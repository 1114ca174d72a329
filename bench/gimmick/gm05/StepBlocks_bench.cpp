// A gm0605 frame with its 20 blocks falling (within the drift's first 90
// frames) and their 20 markers following beside the floor of that frame:
// 20 bone writes and 20 tints, and the model's matrix update alone, in one
// run (goal: at most 2x).

#include "model/ModelFixture.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm05/gm0605.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"

#include <benchmark/benchmark.h>

namespace {

class cPlainMarker : public cGameObj {
public:
    int Init() override { return 1; }
};

struct cStepBlocksBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack = fixtures::StepBlocksPack(gm0605::kId);
    gm0605* blocks = nullptr;
    cPlainMarker* markers[cStepBlocksObj::kBlocks] = {};

    cStepBlocksBench()
    {
        if (!env.ready)
            return;
        InstallGimmickClassMakes();
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), gm0605::kId);
        blocks = dynamic_cast<gm0605*>(o);
        if (blocks == nullptr)
            return;
        blocks->objId = gm0605::kId;
        blocks->buildContext = &ObjManager::BuildContext();
        blocks->spawnWordA = 1;
        blocks->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        if (blocks->Init() != 1) {
            blocks->Destroy(true);
            blocks = nullptr;
            return;
        }
        for (int i = 0; i < cStepBlocksObj::kBlocks; ++i) {
            markers[i] = ObjNew<cPlainMarker>(ObjManager::Heap().GetHeap());
            markers[i]->buildContext = &ObjManager::BuildContext();
            blocks->PartMarker[i].Set(markers[i]);
            // Falling, past the rumble's frames, on the whole run.
            blocks->PartTriggered[i] = 1;
            blocks->PartState[i] = cStepBlocksObj::kFalling;
            blocks->PartTimer[i] = 61.0f + static_cast<float>(i);
        }
        blocks->step = 1;
        gPlayer = nullptr;
    }
    ~cStepBlocksBench()
    {
        if (blocks != nullptr) {
            for (cObjRef& m : blocks->PartMarker)
                m.Clear();
            blocks->Destroy(true);
        }
        for (cPlainMarker* m : markers)
            if (m != nullptr)
                m->Destroy(true);
    }
};

void BM_StepBlocksFallingFrame(benchmark::State& state)
{
    cStepBlocksBench b;
    if (b.blocks == nullptr) {
        state.SkipWithError("no blocks");
        return;
    }
    // The blocks run only with a player: one far above them that never
    // stands on one.
    cPlainMarker player;
    player.buildContext = &ObjManager::BuildContext();
    player.Position() = D3DXVECTOR4(0.0f, 1000.0f, 0.0f, 1.0f);
    gPlayer = &player;
    int frames = 0;
    for (auto _ : state) {
        b.blocks->Update();
        // Every 64 frames the falls start again: the run times the drift
        // of the first 90 frames, near the blocks' places.
        if (++frames % 64 == 0)
            for (int i = 0; i < cStepBlocksObj::kBlocks; ++i) {
                b.blocks->PartTimer[i] = 61.0f + static_cast<float>(i);
                b.blocks->PartFallSpeed[i] = 0.0f;
                if (cModelNode* n = b.blocks->BlockBone(i))
                    n->translation.y = 0.0f;
            }
    }
    gPlayer = nullptr;
}
BENCHMARK(BM_StepBlocksFallingFrame);

void BM_TwentyBoneWritesAndTints(benchmark::State& state)
{
    cStepBlocksBench b;
    if (b.blocks == nullptr) {
        state.SkipWithError("no blocks");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < cStepBlocksObj::kBlocks; ++i) {
            cModelNode* n = b.blocks->BlockBone(i);
            n->translation.y -= 0.5f;
            if (n->translation.y < -1000.0f)
                n->translation.y = 0.0f;
            b.blocks->TintPart(i, 0.5f);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TwentyBoneWritesAndTints);

void BM_StepBlocksMatrices(benchmark::State& state)
{
    cStepBlocksBench b;
    if (b.blocks == nullptr) {
        state.SkipWithError("no blocks");
        return;
    }
    for (auto _ : state)
        b.blocks->UpdateMatrices();
}
BENCHMARK(BM_StepBlocksMatrices);

} // namespace
