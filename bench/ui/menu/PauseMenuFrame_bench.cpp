// The pause menu's frame on its equipment tab (its handler, the tab bar
// and page screens tested live, the weapon set page's step with its
// button guide, the 40 pointer rows published: rebuilt only when what
// they show changes) beside rebuilding and publishing the 40 rows alone.

#include "ui/element/ElementBenchFrame.h"

#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/HtlWriter.h"
#include "hw/memory/HwHeapLayout.h"
#include "ui/element/HudId.h"
#include "ui/menu/cHudPauseMenu.h"
#include "ui/screen/HudScreenManager.h"

#include <benchmark/benchmark.h>

namespace {

fixtures::HtlSpec PausePlain()
{
    fixtures::HtlSpec s;
    s.endFrame = 100000;
    fixtures::HtlTrackSpec t;
    t.id = 1;
    t.control = 1;
    t.keys = {{1, 1, 0, 100001}};
    s.tracks = {t};
    return s;
}

struct cPauseBenchWorld {
    cElementBenchFrame frame{6, 5, fixtures::IddSpec{}};
    fixtures::Bytes pack;
    bool ownRegistry = false;
    cHudPauseMenu* menu = nullptr;

    cPauseBenchWorld()
    {
        Hw::InitHeaps();
        ownRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) != 0;
        std::vector<fixtures::DatMember> members;
        for (const char* name : {"subscr080", "subscr085", "subscr086"})
            members.push_back({std::string(name) + ".htl", "htl", fixtures::BuildHtl(PausePlain())});
        pack = fixtures::BuildDat(members);
        FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "hudtl.dat");
        HudScreenManager::Startup();
        menu = dynamic_cast<cHudPauseMenu*>(HudWorkManager::Create(cHudPauseMenu::kHudId, cHudPauseMenu::kPriority, -1));
        for (int i = 0; i < 100 && menu != nullptr && menu->GetState() != cHudPauseMenu::kEquipment; ++i)
            Frame();
        for (int i = 0; i < 20; ++i)
            Frame();
    }
    ~cPauseBenchWorld()
    {
        if (menu != nullptr)
            menu->Close();
        HudScreenManager::Shutdown();
        FileRegistry::Remove(pack.data());
        if (ownRegistry)
            FileRegistry::Destroy();
    }
    void Frame()
    {
        menu->Update();
        HudScreenManager::Update();
    }
    bool Ready() const { return menu != nullptr && menu->GetState() == cHudPauseMenu::kEquipment && menu->GetSubState() == 1; }
};

void BM_PauseMenuFrame(benchmark::State& state)
{
    cPauseBenchWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the pause menu did not reach its equipment tab");
        return;
    }
    for (auto _ : state) {
        world.menu->Update();
        benchmark::DoNotOptimize(world.menu->GetHitTable().rects);
    }
}
BENCHMARK(BM_PauseMenuFrame);

void BM_PauseMenuHitRowsAlone(benchmark::State& state)
{
    cPauseBenchWorld world;
    if (!world.Ready()) {
        state.SkipWithError("the pause menu did not reach its equipment tab");
        return;
    }
    for (auto _ : state) {
        world.menu->BuildHitRows();
        benchmark::DoNotOptimize(world.menu->GetHitTable().rects);
    }
}
BENCHMARK(BM_PauseMenuHitRowsAlone);

} // namespace
