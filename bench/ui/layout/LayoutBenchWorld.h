#pragma once
// The layout benchmarks' world: the reference backend at 64 x 32, the
// graphics and layout heaps and the layout cache started (`started`).
// `Register` adds a layout file from memory, with a 4 x 4 texture bank and
// pattern 1 when the layout given has no patterns of its own; the derived
// worlds start their managers and shut them down in their destructors,
// before this one shuts the cache and the graphics layer down.

#include "fixtures/IddWriter.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/gpu/ref/RefBackend.h"
#include "ui/layout/IdDataManager.h"

#include <cstddef>
#include <list>
#include <memory>

struct cLayoutBenchWorld {
    std::shared_ptr<cRefBackend> backend = std::make_shared<cRefBackend>();
    Hw::cHeapSystem graphicHeap;
    Hw::cHeapSystem heap;
    // Registered files stay where they are while the cache holds them.
    std::list<fixtures::Bytes> files;
    bool started = false;

    explicit cLayoutBenchWorld(std::size_t graphicBytes = 16 << 20, std::size_t heapBytes = 64 << 20)
    {
        auto made = backend;
        GpuSetDefaultBackendMaker([made] { return made; });
        Hw::SetDisplaySize(64, 32);
        Hw::SetRenderSize(64, 32);
        started = graphicHeap.Create(graphicBytes) == 1 && Hw::GraphicStartup(&graphicHeap, 0) == 1 &&
                  TextureBankTable::Startup(&graphicHeap) && heap.Create(heapBytes) == 1 &&
                  IdDataManager::Startup(&heap) == 1;
    }
    ~cLayoutBenchWorld()
    {
        IdDataManager::Shutdown();
        TextureBankTable::ReleaseAll();
        Hw::GraphicShutdown();
        heap.Destroy();
        graphicHeap.Destroy();
        GpuSetDefaultBackendMaker(nullptr);
    }
    cLayoutBenchWorld(const cLayoutBenchWorld&) = delete;
    cLayoutBenchWorld& operator=(const cLayoutBenchWorld&) = delete;

    bool Register(int kind, int fileNumber, fixtures::IddSpec spec)
    {
        if (!started)
            return false;
        if (spec.patterns.empty()) {
            spec.textureBank = fixtures::IddTestBank({{4, 4}});
            spec.patterns = {{1, {{0, 0}}}};
        }
        files.push_back(fixtures::WriteIdd(spec).bytes);
        return IdDataManager::RegisterData(kind, fileNumber, files.back().data(), files.back().size()) == 1;
    }
};
