#pragma once
// What model set-up needs, started for one test or benchmark: a graphics
// device on the counting backend, the buffer caches, the texture bank table,
// the model heap and the object manager's pools.

#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gpucount/GpuCountingBackend.h"
#include "hw/graphic/HwBufferManager.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwModelHeap.h"
#include "model/ModelLayerLock.h"
#include "obj/ObjManager.h"

namespace model_test {

struct cModelEnvironment {
    cCountedGraphicDevice gfx;
    Hw::cHeapSystem heap;
    bool ready = false;

    cModelEnvironment()
    {
        ready = gfx.Created() && heap.Create(64 << 20) == 1 && Hw::VertexBufferManager::Startup() == 1 &&
                Hw::IndexBufferManager::Startup() == 1 && TextureBankTable::Startup(&heap) &&
                Hw::CreateModelHeap(&heap) == 1 && ObjManager::Init(&heap) == 1;
        ModelLayerLock().Init();
    }
    ~cModelEnvironment()
    {
        ObjManager::Shutdown();
        Hw::DestroyModelHeap();
        TextureBankTable::ReleaseAll();
        Hw::VertexBufferManager::Shutdown();
        Hw::IndexBufferManager::Shutdown();
        ModelLayerLock().Delete();
        heap.Destroy();
    }
};

// A bank of `flags.size()` 4 x 4 textures with these flag words.
inline fixtures::WtbWriter TextureBank(const std::vector<std::uint32_t>& flags)
{
    std::vector<fixtures::FixtureTexture> textures;
    for (const std::uint32_t f : flags)
        textures.push_back({fixtures::WriteDds(fixtures::cDdsSpec{}), f});
    return fixtures::WtbWriter(textures);
}

} // namespace model_test
