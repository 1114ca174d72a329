// The element manager: the frame pass over 300 idle basic elements beside
// 300 plain virtual calls; Create of a 10-node element (the factory's 667
// rows, the layer table's 64, the group) beside CreateGroup of the same
// scene.

#include "fixtures/IddWriter.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/gpu/ref/RefBackend.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/LayoutBenchWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace fixtures;

constexpr int kElements = 300;
constexpr int kSceneNodes = 10;
// Kind 6 (eSub), file 1, scene 30.
constexpr std::uint32_t kElement = 0x60001030u;
// Decimal, yet spelled by the last three hex digits of kElement (030): the id's scene digits read
// as a decimal number. Change both together, or the two Create benchmarks no longer build the same
// scene.
constexpr int kScene = 30;
constexpr int kFile = 1;
// A no-layout id: a basic element without a group.
constexpr std::uint32_t kIdle = 0x902u;

// A tree two levels deep: node 0 is the root and the others are its children, chained as siblings
// by index. n must be at least 1, since the root is indexed without a check.
IddScene Scene(std::uint32_t id, int n)
{
    IddScene s{id, {}, {}};
    for (int i = 0; i < n; ++i) {
        IddNode node;
        node.number = static_cast<std::uint32_t>(i + 1);
        node.order = i;
        node.self = static_cast<std::int16_t>(i);
        node.parent = static_cast<std::int16_t>(i == 0 ? -1 : 0);
        node.blocks[Idd::kBlockA] = IddPatternBlockSpec{1}.Image();
        s.nodes.push_back(node);
    }
    // The root is left out of the sibling chain. For n = 10, node 1 gets prev -1 and next 2, node
    // 5 gets 4 and 6, node 9 gets 8 and -1.
    for (int i = 1; i < n; ++i) {
        s.nodes[static_cast<std::size_t>(i)].prev = static_cast<std::int16_t>(i == 1 ? -1 : i - 1);
        s.nodes[static_cast<std::size_t>(i)].next = static_cast<std::int16_t>(i + 1 < n ? i + 1 : -1);
    }
    s.nodes[0].firstChild = n > 1 ? 1 : -1;
    return s;
}

// The layout world with the element's layout, the object manager and the
// element manager.
struct cElementFrame : cLayoutBenchWorld {
    bool ok = false;

    cElementFrame()
    {
        IddSpec spec;
        spec.scenes = {Scene(kScene, kSceneNodes)};
        // The && chain keeps the start order and stops at the first failure: the element manager
        // starts only once the layout is registered and the object manager runs.
        ok = Register(kIdKindSubScreen, kFile, std::move(spec)) && IdWorkManager::Startup(&heap) == 1 &&
             HudWorkManager::Startup(&heap) == 1;
    }
    ~cElementFrame()
    {
        // Reverse of the start order. The base's destructor runs after this body, so its heap is
        // still there for both shutdowns.
        HudWorkManager::Shutdown();
        IdWorkManager::Shutdown();
    }
};

void BM_UpdateIdleElements(benchmark::State& state)
{
    cElementFrame frame;
    if (!frame.ok) {
        state.SkipWithError("no element frame");
        return;
    }
    // Created once, outside the timing; an iteration is then one Update over all 300, not the cost
    // of one element.
    for (int i = 0; i < kElements; ++i)
        if (HudWorkManager::Create(kIdle, 0, -1) == nullptr) {
            state.SkipWithError("not created");
            return;
        }
    for (auto _ : state)
        HudWorkManager::Update();
}
BENCHMARK(BM_UpdateIdleElements);

// The floor: one virtual call on each of 300 objects.
struct cCallee {
    virtual ~cCallee() = default;
    virtual void Update() { ++calls; }
    int calls = 0;
};

void BM_VirtualCalls(benchmark::State& state)
{
    std::vector<std::unique_ptr<cCallee>> objects;
    for (int i = 0; i < kElements; ++i)
        objects.push_back(std::make_unique<cCallee>());
    // Plain pointers gathered beforehand, so the timed loop holds little beyond the virtual calls;
    // `objects` keeps the ownership.
    std::vector<cCallee*> list;
    for (auto& o : objects)
        list.push_back(o.get());
    for (auto _ : state) {
        for (cCallee* o : list)
            o->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VirtualCalls);

void BM_CreateElement10(benchmark::State& state)
{
    cElementFrame frame;
    if (!frame.ok) {
        state.SkipWithError("no element frame");
        return;
    }
    for (auto _ : state) {
        cHudWork* w = HudWorkManager::Create(kElement, 0, -1);
        // An element without a group would time a shorter path than the one compared with
        // BM_CreateGroup10, so it ends the run as an error.
        if (w == nullptr || w->GetGroupHandle() == -1) {
            state.SkipWithError("not created");
            return;
        }
        // The teardown is untimed but needed in each iteration, or elements and groups would pile
        // up as the run goes on. The element is closed before KillDead, and the object list is
        // purged last; w is not used after Close.
        state.PauseTiming();
        w->Close();
        HudWorkManager::KillDead();
        IdWorkManager::PurgeDead(IdWorkManager::kListObjects);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateElement10);

void BM_CreateGroup10(benchmark::State& state)
{
    cElementFrame frame;
    if (!frame.ok) {
        state.SkipWithError("no element frame");
        return;
    }
    for (auto _ : state) {
        // A fresh handle for each build, with -1 standing for no group.
        int h = -1;
        if (IdWorkManager::CreateGroup(&h, 0, IdWorkManager::kListObjects, 0, kIdKindSubScreen, kFile, kScene, 0,
                                       0xFFFFFFFFu, 0) == 0) {
            state.SkipWithError("not built");
            return;
        }
        state.PauseTiming();
        // Release comes before the purge, so that the next iteration starts without this one's
        // group.
        IdWorkManager::ReleaseGroup(&h);
        IdWorkManager::PurgeDead(IdWorkManager::kListObjects);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateGroup10);

} // namespace
