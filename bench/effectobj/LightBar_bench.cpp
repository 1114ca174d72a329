// The light bar (et000f). One frame of 20 sweeping bars of six segments
// (their update and post-update: the segments' ends cut at walls, the six
// lines placed, the six capsules, eleven bodies on each) beside the same
// 120 bare cAtHit::SetCapsule calls and 220 body updates (goal: at most
// 1.5x), in the same run. A bar cuts each segment's two ends at walls with
// a query from its midpoint, 240 queries a frame that the bare calls leave
// out; the third program adds those 240 bare queries to the bare calls, so
// that the bar's own work can be read against them. On a loaded machine,
// read them with --benchmark_enable_random_interleaving=true.

#include "model/ModelFixture.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoWeapons.h"
#include "effectobj/EffectClassMakes.h"
#include "effectobj/et000f.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cObjHit.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBars = 20;
constexpr int kBarRoom = 0x190;

struct cBarBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes core, collision = demodata::BattleFloorCollision();
    fixtures::Bytes bank = demodata::WeaponBank({48, 49, 50, 51});
    std::vector<et000f*> bars;
    std::vector<D3DXVECTOR4> at;
    bool ready = false;

    cBarBench()
    {
        if (!env.ready || FileRegistry::Create(FileRegistry::kStartupEntries) != 1)
            return;
        InstallEffectClassMakes();
        const fixtures::WtbWriter textures = model_test::TextureBank({0});
        const fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(2));
        core = fixtures::BuildDat({{"et0000.wmb", "wmb", wmb.bytes, false},
                                   {"et0000.wtb", "wtb", textures.bytes, false},
                                   {"et0001.wmb", "wmb", wmb.bytes, false},
                                   {"et0001.wtb", "wtb", textures.bytes, false}});
        if (FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat") != 1)
            return;
        EspManager::Init(&env.heap);
        EspManager::RegisterBank(et000f::kOwnerEm1010, "bar", bank.data(), bank.size());
        if (ColMeshManager::Startup(&env.heap) != 1)
            return;
        ColckList::Startup();
        AtHitList::Startup();
        if (ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, kBarRoom) == nullptr)
            return;
        for (int i = 0; i < kBars; ++i) {
            ObjSpawnInfo info;
            info.Init();
            info.position = D3DXVECTOR4(-20.0f + 2.0f * float(i), 1.5f, -10.0f + float(i), 1.0f);
            auto* b = AsEt000f(ObjManager::Create(et000f::kId, &info, -1));
            if (b == nullptr)
                return;
            b->SetVelocity(D3DXVECTOR4(0.0f, 0.0f, 0.2f, 0.0f));
            b->SetSpin(D3DXVECTOR4(0.0f, 0.0f, 0.03f, 0.0f));
            b->SetOwner(et000f::kOwnerEm1010);
            b->SetBody(1);
            for (int s = 0; s < et000f::kSegments; ++s)
                if (b->AddSegment(D3DXVECTOR4(-3.0f, 0.2f * float(s), 0.0f, 1.0f),
                                  D3DXVECTOR4(3.0f, 0.2f * float(s), 0.0f, 1.0f)) == nullptr)
                    return;
            // Past the delay and grown, attacking.
            for (int f = 0; f < 60; ++f) {
                b->Update();
                b->PostUpdate();
            }
            if (b->attacking == 0)
                return;
            bars.push_back(b);
            at.push_back(info.position);
        }
        ready = true;
    }
    ~cBarBench()
    {
        for (et000f* b : bars)
            b->Retire();
        AtHitList::Clear();
        AtHitList::Shutdown();
        ColMeshManager::RemoveRoom(kBarRoom);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        EspManager::Shutdown();
        FileRegistry::Destroy();
    }
};

cBarBench& BarWorld()
{
    return benchsupport::Shared<cBarBench>();
}

void BM_TwentyBarsOneFrame(benchmark::State& state)
{
    cBarBench& w = BarWorld();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kBars; ++i) {
            et000f& b = *w.bars[static_cast<std::size_t>(i)];
            b.Position() = w.at[static_cast<std::size_t>(i)];
            b.life = 100.0f;
            b.Update();
            b.PostUpdate();
            for (int s = 0; s < et000f::kSegments; ++s)
                b.Line(s)->PostUpdate();
        }
        AtHitList::Clear();
    }
    if (w.bars[0]->action != et000f::kActSweep)
        state.SkipWithError("the bars ended");
}
BENCHMARK(BM_TwentyBarsOneFrame);

// The bare calls of a frame of the bars: a capsule on each segment's ends
// and the eleven bodies of each bar, with the two wall-cut queries of each
// segment from its midpoint when cuts is set.
void BareFrames(benchmark::State& state, bool cuts)
{
    cBarBench& w = BarWorld();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    std::vector<std::unique_ptr<cAtHit>> capsules;
    for (int i = 0; i < kBars * et000f::kSegments; ++i)
        capsules.push_back(std::make_unique<cAtHit>());
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBars; ++i) {
            et000f& b = *w.bars[static_cast<std::size_t>(i)];
            for (int s = 0; s < et000f::kSegments; ++s) {
                const D3DXVECTOR4* ends = b.worldEnds[s];
                capsules[static_cast<std::size_t>(i * et000f::kSegments + s)]->SetCapsule(0, &b.hitOwner, ends[0],
                                                                                            ends[1], 0.4f);
                if (!cuts)
                    continue;
                const D3DXVECTOR4 mid = (ends[0] + ends[1]) * 0.5f;
                for (int e = 0; e < 2; ++e) {
                    cColInfo info;
                    hits += ColQueryThreadSegment(&info, mid, ends[e], et000f::kWallCutMask, 0, nullptr);
                }
            }
            for (int k = 0; k < et000f::kBodies; ++k)
                b.BodyVolume(k)->SetUpright(D3DXVECTOR4(float(k) - 3.0f, 0.0f, -0.5f, 1.0f), 0.8f, 0.0f);
        }
        AtHitList::Clear();
    }
    benchmark::DoNotOptimize(hits);
}

void BM_BareCapsulesAndBodies(benchmark::State& state)
{
    BareFrames(state, false);
}
BENCHMARK(BM_BareCapsulesAndBodies);

void BM_BareCapsulesBodiesAndWallCuts(benchmark::State& state)
{
    BareFrames(state, true);
}
BENCHMARK(BM_BareCapsulesBodiesAndWallCuts);

} // namespace
