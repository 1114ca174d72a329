// One falling coin's Update (its fall step with the landing segment probe)
// against the same segment probe alone (goal: at most 1.5x).

#include "model/ModelFixture.h"

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "prop/item/ItemMakes.h"
#include "prop/item/it0000.h"

#include <benchmark/benchmark.h>

namespace {

struct cCoin {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
    fixtures::Bytes core;
    it0000* coin = nullptr;
    bool ready = env.ready;

    cCoin()
    {
        InstallItemMakes();
        core = fixtures::BuildDat({{"it0000.wmb", "wmb", wmb.bytes, false}, {"it0000.wtb", "wtb", bank.bytes, false}});
        FileRegistry::Create(FileRegistry::kStartupEntries);
        ready = ready && FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat") == 1;
        cObj* o = ready ? ObjFactoryCreate(ObjManager::Heap(), it0000::kBank) : nullptr;
        coin = dynamic_cast<it0000*>(o);
        if (coin == nullptr) {
            ready = false;
            return;
        }
        coin->objId = it0000::kBank;
        coin->buildContext = &ObjManager::BuildContext();
        coin->spawnFlags = 0x1; // dropped
        ready = coin->Init() == 1;
    }
    ~cCoin()
    {
        if (coin != nullptr)
            coin->Destroy(true);
        FileRegistry::Remove(core.data());
    }
    // Falling at the same point each frame.
    void Reset()
    {
        coin->step = 1;
        coin->Position() = D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f);
        coin->velocity = D3DXVECTOR4(0.0f, -0.1f, 0.0f, 1.0f);
        coin->lifetime = it0000::kLifetime;
    }
};

void BM_CoinFallingFrame(benchmark::State& state)
{
    cCoin g;
    if (!g.ready) {
        state.SkipWithError("no coin");
        return;
    }
    for (auto _ : state) {
        g.Reset();
        g.coin->Update();
    }
}
BENCHMARK(BM_CoinFallingFrame);

void BM_LandingProbeAlone(benchmark::State& state)
{
    cCoin g;
    if (!g.ready) {
        state.SkipWithError("no coin");
        return;
    }
    const D3DXVECTOR4 from(0.0f, 5.0f, 0.0f, 1.0f), to(0.0f, 4.6f, 0.0f, 1.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.coin->colck.TestSegment(from, to, 0, 0));
}
BENCHMARK(BM_LandingProbeAlone);

} // namespace
