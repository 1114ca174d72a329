// The enemy gauge manager's frame with ten gauges whose values change,
// beside bare writes of the same bar parts (their fill and place) of ten
// gauges' elements: the cost of the manager's stacking, focus and steps.

#include "fixtures/IddWriter.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/gpu/ref/RefBackend.h"
#include "ui/element/HudId.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudEnemyGaugeManager.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/LayoutBenchWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Builds one scene whose nodes each carry a pattern block for pattern 1. order and self both hold
// the node's place in the list, not its number: node 900 is fifth and gets 4 in each.
fixtures::IddScene GaugeBenchScene(std::uint32_t id)
{
    fixtures::IddScene s{static_cast<std::uint32_t>(HudId::DecodeScene(id)), {}, {}};
    int i = 0;
    for (int number : {1, 91, 92, 115, 900, 901, 911, 912, 950}) {
        fixtures::IddNode node;
        node.number = static_cast<std::uint32_t>(number);
        node.order = i;
        // The increment belongs here, after order has read i; one line earlier, order and self
        // would differ by one.
        node.self = static_cast<std::int16_t>(i++);
        node.blocks[Idd::kBlockA] = fixtures::IddPatternBlockSpec{1}.Image();
        s.nodes.push_back(node);
    }
    return s;
}

// The constructor returns normally even when a step fails, so the destructor runs in that case
// too, and ok is the one sign that all ten gauges exist. The base is destroyed after this
// destructor's body, so the heap handed to both managers outlives them.
struct cGaugeBenchFrame : cLayoutBenchWorld {
    cHudEnemyGauge* gauges[HudEnemyGaugeManager::kGauges] = {};
    bool ok = false;

    cGaugeBenchFrame()
    {
        fixtures::IddSpec spec;
        for (std::uint32_t id : {cHudEnemyGauge::kFrameId, cHudEnemyGauge::kPlateId, cHudEnemyGauge::kBarId,
                                 cHudEnemyGauge::kHighlightId, cHudEnemyGauge::kFocusFrameId})
            spec.scenes.push_back(GaugeBenchScene(id));
        // The scenes of all five ids go into a single file, registered under the kind and file
        // number of kFrameId alone.
        if (!Register(HudId::GetDataKind(cHudEnemyGauge::kFrameId), HudId::GetFileNumber(cHudEnemyGauge::kFrameId),
                      std::move(spec)))
            return;
        if (IdWorkManager::Startup(&heap) != 1 || HudWorkManager::Startup(&heap) != 1)
            return;
        HudEnemyGauges().Start();
        // The loop variable is a reference to the pointer, so the assignment fills the array
        // itself; a plain copy would leave gauges null.
        for (cHudEnemyGauge*& g : gauges) {
            g = HudEnemyGauges().Create();
            if (g == nullptr)
                return;
            g->ApplyEnemyId(0x20010);
        }
        // One frame runs before any timing, so what the manager does only on the first frame after
        // creation stays out of the results.
        HudEnemyGauges().Frame();
        ok = true;
    }
    ~cGaugeBenchFrame()
    {
        // Teardown reverses the start: gauges first, while the element manager still runs, then
        // the elements, then the layout objects.
        HudEnemyGauges().Reset();
        HudWorkManager::Shutdown();
        IdWorkManager::Shutdown();
    }
};

void BM_EnemyGaugeFrame(benchmark::State& state)
{
    cGaugeBenchFrame frame;
    if (!frame.ok) {
        state.SkipWithError("no gauges");
        return;
    }
    int hp = 1000;
    for (auto _ : state) {
        // hp falls by 3 from 1000 to 10 (330 steps) and then returns to 1000, so each pass hands
        // the gauges a new value and never zero.
        hp = hp > 10 ? hp - 3 : 1000;
        for (cHudEnemyGauge* g : frame.gauges)
            g->SetValues(1000, hp, 1);
        HudEnemyGauges().Frame();
    }
}
BENCHMARK(BM_EnemyGaugeFrame);

void BM_EnemyGaugeBareFill(benchmark::State& state)
{
    cGaugeBenchFrame frame;
    if (!frame.ok) {
        state.SkipWithError("no gauges");
        return;
    }
    int hp = 1000;
    for (auto _ : state) {
        hp = hp > 10 ? hp - 3 : 1000;
        // The same hp sequence as in BM_EnemyGaugeFrame, turned into a fraction between 0.01 and
        // 1.0, so both benchmarks see equally varied values.
        const float fill = static_cast<float>(hp) / 1000.0f;
        for (cHudEnemyGauge* g : frame.gauges) {
            cHudWork* bar = g->GetBar();
            bar->SetPartPosition(1, D3DXVECTOR4(fill, 0, 0, 0));
            bar->SetPartScaleX(1, fill, 0);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EnemyGaugeBareFill);

} // namespace
