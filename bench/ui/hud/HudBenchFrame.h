#pragma once
// The HUD benchmarks' frame: the graphics layer on the reference backend,
// the HUD's layouts (Register adds more), the object and element managers.

#include "fixtures/IddWriter.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/gpu/ref/RefBackend.h"
#include "ui/element/HudId.h"
#include "ui/element/HudWorkManager.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdWorkManager.h"

#include <memory>
#include <vector>

namespace hud_bench {

using namespace fixtures;

inline IddScene HudScene(std::uint32_t scene, const std::vector<int>& numbers)
{
    IddScene s{scene, {}, {}};
    int i = 0;
    for (int number : numbers) {
        IddNode node;
        node.number = static_cast<std::uint32_t>(number);
        node.order = i;
        node.self = static_cast<std::int16_t>(i++);
        node.blocks[Idd::kBlockA] = IddPatternBlockSpec{1}.Image();
        s.nodes.push_back(node);
    }
    return s;
}

struct cHudBenchFrame {
    std::shared_ptr<cRefBackend> backend = std::make_shared<cRefBackend>();
    Hw::cHeapSystem graphicHeap;
    Hw::cHeapSystem heap;
    std::vector<Bytes> files;
    bool ok = false;

    bool Register(std::uint32_t id, std::vector<IddScene> scenes)
    {
        IddSpec spec;
        spec.textureBank = IddTestBank({{4, 4}});
        spec.patterns = {{1, {{0, 0}}}};
        spec.scenes = std::move(scenes);
        files.push_back(WriteIdd(spec).bytes);
        return IdDataManager::RegisterData(HudId::GetDataKind(id), HudId::GetFileNumber(id), files.back().data(),
                                           files.back().size()) == 1;
    }

    cHudBenchFrame()
    {
        auto made = backend;
        GpuSetDefaultBackendMaker([made] { return made; });
        Hw::SetDisplaySize(64, 32);
        Hw::SetRenderSize(64, 32);
        if (graphicHeap.Create(16 << 20) != 1 || Hw::GraphicStartup(&graphicHeap, 0) != 1 ||
            !TextureBankTable::Startup(&graphicHeap) || heap.Create(64 << 20) != 1 ||
            IdDataManager::Startup(&heap) != 1)
            return;
        std::vector<int> currency = {1, 2, 3, 300};
        for (int i = 0; i < 8; ++i) {
            currency.push_back(101 + i);
            currency.push_back(201 + i);
        }
        files.reserve(8);
        if (!Register(0x10000000u, {HudScene(0, currency)}) ||
            !Register(0x30000015u, {HudScene(15, {1, 10, 11, 12}), HudScene(16, {1, 100, 101, 102, 103, 301, 302}),
                                    HudScene(27, {1}), HudScene(22, {1, 100, 900}), HudScene(23, {1})}))
            return;
        ok = IdWorkManager::Startup(&heap) == 1 && HudWorkManager::Startup(&heap) == 1;
        HudReset();
    }
    ~cHudBenchFrame()
    {
        HudManagerResetAll();
        HudWorkManager::Shutdown();
        IdWorkManager::Shutdown();
        IdDataManager::Shutdown();
        TextureBankTable::ReleaseAll();
        Hw::GraphicShutdown();
        heap.Destroy();
        graphicHeap.Destroy();
        GpuSetDefaultBackendMaker(nullptr);
    }
};

} // namespace hud_bench
