#pragma once
// Packs of gimmick ids as the object file manager loads them, so that the
// object manager can make the gimmicks and the children they create: a
// data folder with the given packs (a small one for an id without), the
// file manager over it, and the object file manager's load areas. The
// objects made must be gone before Stop (the caller restarts the object
// manager first).

#include "file/ObjectPackFiles.h"
#include "obj/objset/ObjSetStage.h"

#include "file/FileManager.h"
#include "file/FileRegistry.h"
#include "file/FileSystem.h"
#include "file/ObjFileManager.h"
#include "hit/ColMeshManager.h"
#include "fixtures/DatWriter.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjManager.h"
#include "obj/cObj.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace gimmicktest {

struct cGimmickPackWorld {
    Hw::cHeapSystem fileHeap;
    objsetstage::cLoadAreas stage;
    test::cObjectPackFiles files;
    bool started = false;

    // False when a service does not start or a pack does not load.
    bool Start(std::span<const std::uint32_t> ids, const std::vector<test::cObjectPackFiles::cOwnPack>& packs)
    {
        if (fileHeap.Create(16u << 20) != 1 || !files.Start(ids, &fileHeap, packs))
            return false;
        started = true;
        if (!stage.Create(1u << 20, &fileHeap))
            return false;
        for (std::uint32_t id : ids)
            if (!Load(static_cast<int>(id)))
                return false;
        return true;
    }
    void Stop()
    {
        stage.Remove();
        if (started)
            files.Stop();
        started = false;
    }
    // The objects of these ids the object manager made go first (their
    // collision meshes with them), the manager starts again on `heap`, then
    // the packs go.
    void StopAfterObjects(std::initializer_list<std::uint32_t> ids, Hw::cHeap* heap)
    {
        for (std::uint32_t id : ids)
            for (int i = 0; cObj* o = ObjManager::FindByIdIndex(id, i); ++i)
                o->Retire();
        ColMeshManager::Prune();
        ObjManager::Shutdown();
        ObjManager::Init(heap);
        Stop();
    }
    static bool Load(int id)
    {
        ObjFileManager::Request(id, 0, 0);
        for (int n = 0; n < 200 && !(ObjFileManager::IsReady(id, 0) && ObjFileManager::IsLoaded(id, 0)); ++n) {
            Hw::FileSystemServer();
            FileManager::Update();
        }
        return ObjFileManager::IsLoaded(id, 0) != 0;
    }
};

// Packs found by name through the file registry ("gm0165.dat"), the
// registry made for the test when none stands; Stop takes them back.
struct cNamedPacks {
    bool ownsRegistry = false;
    std::vector<fixtures::Bytes> registered;

    void Start() { ownsRegistry = FileRegistry::Create(FileRegistry::kStartupEntries) == 1; }
    void Stop()
    {
        for (const fixtures::Bytes& b : registered)
            FileRegistry::Remove(b.data());
        registered.clear();
        if (ownsRegistry)
            FileRegistry::Destroy();
        ownsRegistry = false;
    }
    // The core pack with the placeholder model "et0000" of the given files.
    void AddPlaceholder(const fixtures::Bytes& wmb, const fixtures::Bytes& wtb)
    {
        Add("core.dat", {{"et0000.wmb", "wmb", wmb, false}, {"et0000.wtb", "wtb", wtb, false}});
    }
    void Add(const char* name, const std::vector<fixtures::DatMember>& members)
    {
        registered.push_back(fixtures::BuildDat(members));
        fixtures::Bytes& b = registered.back();
        ASSERT_EQ(FileRegistry::Add(b.data(), static_cast<std::uint32_t>(b.size()), name), 1);
    }
};

} // namespace gimmicktest
