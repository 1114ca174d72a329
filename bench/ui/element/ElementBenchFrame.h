#pragma once
// The element benchmarks' world: the reference backend, the graphics and
// layout heaps, one layout file registered from memory and the element
// manager started; all shut down in reverse at its end. `ready` is false
// when any step failed.

#include "fixtures/IddWriter.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/gpu/ref/RefBackend.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkFactory.h"
#include "ui/element/HudWorkManager.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdWorkManager.h"

#include <memory>

struct cElementBenchFrame {
    std::shared_ptr<cRefBackend> backend = std::make_shared<cRefBackend>();
    Hw::cHeapSystem graphicHeap;
    Hw::cHeapSystem heap;
    fixtures::Bytes file;
    bool ready = false;

    cElementBenchFrame(int kind, int fileNumber, fixtures::IddSpec spec)
    {
        auto made = backend;
        GpuSetDefaultBackendMaker([made] { return made; });
        Hw::SetDisplaySize(64, 32);
        Hw::SetRenderSize(64, 32);
        if (graphicHeap.Create(16 << 20) != 1 || Hw::GraphicStartup(&graphicHeap, 0) != 1 ||
            !TextureBankTable::Startup(&graphicHeap) || heap.Create(64 << 20) != 1 ||
            IdDataManager::Startup(&heap) != 1)
            return;
        spec.textureBank = fixtures::IddTestBank({{4, 4}});
        spec.patterns = {{1, {{0, 0}}}};
        file = fixtures::WriteIdd(spec).bytes;
        ready = IdDataManager::RegisterData(kind, fileNumber, file.data(), file.size()) == 1 &&
                IdWorkManager::Startup(&heap) == 1 && HudWorkManager::Startup(&heap) == 1;
    }
    ~cElementBenchFrame()
    {
        HudWorkFactory::SetTestCreator(nullptr);
        HudMenuInputReset();
        HudWorkManager::Shutdown();
        IdWorkManager::Shutdown();
        IdDataManager::Shutdown();
        TextureBankTable::ReleaseAll();
        Hw::GraphicShutdown();
        heap.Destroy();
        graphicHeap.Destroy();
        GpuSetDefaultBackendMaker(nullptr);
    }
    cElementBenchFrame(const cElementBenchFrame&) = delete;
    cElementBenchFrame& operator=(const cElementBenchFrame&) = delete;
};
