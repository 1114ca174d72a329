#pragma once
// What the placement registry runs on, for its tests, benchmark and fuzz
// target: the object file manager over load areas of its own, asking the
// registry's file-room table, and the registry's area room service. The
// area room is the variable below (0x120 unless a test moves it).

#include "file/ObjFileManager.h"
#include "hw/memory/HwHeapVariable.h"
#include "obj/ObjSet.h"

#include <cstddef>

namespace objsetstage {

inline int gAreaRoom = 0x120;

struct cLoadAreas {
    Hw::cHeapVariable areas[kLoadAreaCount];
    bool installed = false;

    // Areas of `size` bytes from `parent`, installed with the hooks; false
    // when an area cannot be made.
    bool Create(std::size_t size, Hw::cHeap* parent)
    {
        gAreaRoom = 0x120;
        for (Hw::cHeapVariable& a : areas)
            if (a.Create(size, parent) != 1)
                return false;
        for (int a = 0; a < kLoadAreaCount; ++a)
            ObjFileManager::SetLoadArea(a, &areas[a]);
        ObjFileManager::cHooks hooks = {};
        hooks.fileRoom = ObjSetFileRoomHook;
        hooks.currentRoom = [] { return gAreaRoom; };
        ObjFileManager::SetHooks(hooks);
        ObjFileManager::Init();
        cObjSetServices services;
        services.areaRoom = [] { return gAreaRoom; };
        ObjSetSetServices(services);
        installed = true;
        return true;
    }
    ~cLoadAreas()
    {
        Remove();
        for (Hw::cHeapVariable& a : areas)
            a.Destroy();
    }
    // Uninstalls the areas and the hooks (once); the areas live on until
    // the destructor, for the file manager's shutdown.
    void Remove()
    {
        if (!installed)
            return;
        installed = false;
        ObjSetSetServices({});
        ObjFileManager::Reset();
        ObjFileManager::ResetHooks();
        for (int a = 0; a < kLoadAreaCount; ++a)
            ObjFileManager::SetLoadArea(a, nullptr);
    }
};

} // namespace objsetstage
