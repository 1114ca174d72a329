#pragma once
// A data folder holding a small pack for each of a list of object ids, the
// file system (over a scripted archive runtime) and the file manager
// started on it, with the built-in object pack tables. Stop undoes it all;
// the load areas of the object file manager are the caller's.

#include "file/ScriptedArchiveRuntime.h"

#include "file/FileManager.h"
#include "file/FileRegistry.h"
#include "file/FileSystem.h"
#include "file/ObjPackTables.h"
#include "file/ObjectId.h"
#include "fixtures/DataDirBuilder.h"
#include "fixtures/DatWriter.h"
#include "hw/memory/HwHeap.h"

#include <cstdint>
#include <vector>

namespace test {

struct cObjectPackFiles {
    fixtures::DataDirBuilder dir;
    cScriptedArchiveRuntime rt;

    // A pack of its own bytes for an object id.
    struct cOwnPack {
        std::uint32_t id;
        fixtures::Bytes bytes;
    };

    // False when the file system or the file manager does not start. Each
    // id gets a small pack unless `own` gives its bytes.
    template <typename Ids>
    bool Start(const Ids& ids, Hw::cHeap* heap, const std::vector<cOwnPack>& own = {})
    {
        char path[32];
        for (std::uint32_t id : ids) {
            bool given = false;
            for (const cOwnPack& p : own)
                given = given || p.id == id;
            MakeObjectPackPath(path, sizeof path, static_cast<int>(id));
            if (!given)
                dir.AddFile(path, fixtures::BuildDat({{"a.bin", "bin", fixtures::Bytes(64, 1)}}));
        }
        for (const cOwnPack& p : own) {
            MakeObjectPackPath(path, sizeof path, static_cast<int>(p.id));
            dir.AddFile(path, p.bytes);
        }
        Hw::SetArchiveRuntime(&rt);
        if (Hw::SetDataPath(dir.Root().c_str()) != 1 || Hw::FileSystemStartup(heap) != 1 ||
            FileRegistry::Create(FileRegistry::kStartupEntries) != 1 || FileManager::Startup(64) != 1)
            return false;
        FileManager::cHooks fileHooks = {};
        fileHooks.pumpFileSystem = Hw::FileSystemServer;
        FileManager::SetHooks(fileHooks);
        ObjPackTables::Set(nullptr);
        return true;
    }
    void Stop()
    {
        FileManager::Shutdown();
        FileManager::ResetHooks();
        FileRegistry::Destroy();
        Hw::FileSystemShutdown();
        Hw::SetArchiveRuntime(nullptr);
    }
};

} // namespace test
