// 120 updates of the block gm0542 warning before its sink (the link sync,
// the proximity test, the rumble test and its matrices) against 120 matrix
// updates of the same block models (goal: at most 2x).

#include "model/ModelFixture.h"

#include "fixtures/motion/Gm05PackWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm05/gm0542.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kBlocks = 120;

struct cBlockBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack = fixtures::Gm0542Pack();
    cGameObj player;
    std::vector<gm0542*> blocks;
    bool ready = env.ready;

    cBlockBench()
    {
        InstallGimmickClassMakes();
        player.centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        gPlayer = &player;
        for (int i = 0; i < kBlocks && ready; ++i) {
            cObj* o = ObjFactoryCreate(ObjManager::Heap(), gm0542::kId);
            auto* g = dynamic_cast<gm0542*>(o);
            if (g == nullptr) {
                if (o != nullptr)
                    o->Destroy(true);
                ready = false;
                break;
            }
            g->objId = gm0542::kId;
            g->buildContext = &ObjManager::BuildContext();
            g->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
            blocks.push_back(g);
            ready = g->Init() == 1;
            // Every fourth block near the player; all warning, so moving.
            g->Position() = D3DXVECTOR4(static_cast<float>(i % 4 == 0 ? 5 : 50 + i), 0.0f, 0.0f, 1.0f);
            g->SetLink(&player);
            g->SetAction(0, gm0542::kSink, 3, 0);
            g->WaitTimer = 1e30f;
        }
    }
    ~cBlockBench()
    {
        gPlayer = nullptr;
        ObjCommandQueue::Clear();
        for (gm0542* g : blocks)
            g->Destroy(true);
    }
};

// Each iteration: the step on every block.
template <class Step>
void RunBlocks(benchmark::State& state, Step step)
{
    cBlockBench b;
    if (!b.ready) {
        state.SkipWithError("no blocks");
        return;
    }
    for (auto _ : state)
        for (gm0542* g : b.blocks)
            step(*g);
}

void BM_HundredTwentyBlockUpdates(benchmark::State& state)
{
    RunBlocks(state, [](gm0542& g) { g.Update(); });
}
BENCHMARK(BM_HundredTwentyBlockUpdates);

void BM_HundredTwentyBlockMatrixUpdates(benchmark::State& state)
{
    RunBlocks(state, [](gm0542& g) { g.UpdateMatrices(); });
}
BENCHMARK(BM_HundredTwentyBlockMatrixUpdates);

} // namespace
