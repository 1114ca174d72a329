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

// The services without the object manager, started over a heap of the
// caller's (who starts the manager after them and ends it before Stop).
struct cModelServices {
    cCountedGraphicDevice gfx;

    bool Start(Hw::cHeap* heap)
    {
        const bool ok = gfx.Created() && Hw::VertexBufferManager::Startup() == 1 &&
                        Hw::IndexBufferManager::Startup() == 1 && TextureBankTable::Startup(heap) &&
                        Hw::CreateModelHeap(heap) == 1;
        ModelLayerLock().Init();
        return ok;
    }
    void Stop()
    {
        Hw::DestroyModelHeap();
        TextureBankTable::ReleaseAll();
        Hw::VertexBufferManager::Shutdown();
        Hw::IndexBufferManager::Shutdown();
        ModelLayerLock().Delete();
    }
};

struct cModelEnvironment {
    cModelServices services;
    Hw::cHeapSystem heap;
    bool ready = false;

    cModelEnvironment()
    {
        ready = heap.Create(64 << 20) == 1 && services.Start(&heap) && ObjManager::Init(&heap) == 1;
    }
    ~cModelEnvironment()
    {
        ObjManager::Shutdown();
        services.Stop();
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

// A model of one mesh of this name with unit bounds, without bones.
inline fixtures::WmbModel UnitMeshModel(const char* meshName)
{
    fixtures::WmbModel m;
    m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
    m.materials = {fixtures::WmbMaterial{0, {0}, {}}};
    fixtures::WmbMesh mesh;
    mesh.name = meshName;
    mesh.boundsKind = 1;
    mesh.radius = 1.0f;
    mesh.boxMax[0] = mesh.boxMax[1] = mesh.boxMax[2] = 1.0f;
    mesh.boxMin[0] = mesh.boxMin[1] = mesh.boxMin[2] = -1.0f;
    m.meshes = {mesh};
    return m;
}

// The unit mesh of this name skinned to one bone (id 0) at the origin.
inline fixtures::WmbModel OneBoneModel(const char* meshName)
{
    fixtures::WmbModel m = UnitMeshModel(meshName);
    fixtures::WmbBone b;
    b.id = 0;
    m.bones = {b};
    for (fixtures::WmbMesh& mesh : m.meshes)
        for (fixtures::WmbBatch& batch : mesh.batches) {
            batch.hasBones = true;
            batch.bones = {0};
        }
    return m;
}

// One mesh of unit bounds whose batches name every bone: bones of these ids
// in a chain (the first the top), each one unit along `axis` from its
// parent, the first one unit from the origin.
inline fixtures::WmbModel BoneChainModel(const std::vector<int>& ids, int axis)
{
    fixtures::WmbModel m = UnitMeshModel("body");
    std::vector<std::uint8_t> all;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        fixtures::WmbBone b;
        b.id = ids[i];
        b.parent = static_cast<int>(i) - 1;
        b.relative[axis] = 1.0f;
        b.absolute[axis] = static_cast<float>(i + 1);
        m.bones.push_back(b);
        all.push_back(static_cast<std::uint8_t>(i));
    }
    for (fixtures::WmbMesh& me : m.meshes)
        for (fixtures::WmbBatch& batch : me.batches) {
            batch.hasBones = true;
            batch.bones.assign(all.begin(), all.end());
        }
    return m;
}

} // namespace model_test
