#pragma once
// The layout cache over a data folder on disk for one test: the game heaps,
// then (Start, once the test has written its files: the loose-file table is
// made at start-up) the file system with a scripted archive runtime, the
// file registry and manager, and IdDataManager; a frame pumps the file side,
// then the cache. The debug output is captured.

#include "../../file/ScriptedArchiveRuntime.h"

#include "file/FileManager.h"
#include "file/FileRegistry.h"
#include "file/FileSystem.h"
#include "fixtures/DataDirBuilder.h"
#include "fixtures/IddWriter.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IddFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layout_test {

inline int gLanguage = 1;

// A small layout: a bank of two textures (256 x 128, 64 x 64), pattern 7
// with cells 3 and 1, pattern 9 with one cell on texture 1, scene 201 of
// three nodes (a root with two children) and an empty scene 5.
inline fixtures::IddSpec SmallLayout()
{
    fixtures::IddSpec spec;
    spec.textureBank = fixtures::IddTestBank({{256, 128}, {64, 64}});
    spec.patterns = {{7, {{3, 0, 0.0f, 0.0f, 0.5f, 0.5f}, {1, 1, 0.25f, 0.25f, 1.0f, 1.0f}}}, {9, {{0, 1}}}};
    fixtures::IddScene scene{201, {}, {}};
    fixtures::IddNode root;
    root.number = 1;
    root.firstChild = 1;
    root.self = 0;
    fixtures::IddNode a;
    a.number = 2;
    a.parent = 0;
    a.next = 2;
    a.self = 1;
    fixtures::IddPositionBlockSpec position;
    position.base = {10.0f, 20.0f, 0.0f, 0.0f};
    position.keys = {{0.0f, 0}, {1.0f, 30}};
    a.blocks[Idd::kBlockC] = position.Image();
    fixtures::IddNode b;
    b.number = 3;
    b.parent = 0;
    b.prev = 1;
    b.self = 2;
    fixtures::IddColorBlockSpec colour;
    colour.base = {255.0f, 0.0f, 0.0f, 128.0f};
    b.blocks[Idd::kBlockF] = colour.Image();
    scene.nodes = {root, a, b};
    spec.scenes = {scene, {5, {}, {}}};
    spec.fourthTableRecords = 1;
    return spec;
}

class cLayoutCache : public ::testing::Test {
protected:
    static constexpr int kFrameLimit = 500;

    void SetUp() override
    {
        gLanguage = 1;
        SetLayoutLanguageSource([] { return gLanguage; });
        ASSERT_EQ(Hw::InitHeaps(), 1);
    }
    void Start()
    {
        Hw::SetArchiveRuntime(&rt);
        ASSERT_EQ(Hw::SetDataPath(dir.Root().c_str()), 1);
        ASSERT_EQ(Hw::FileSystemStartup(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ASSERT_EQ(FileManager::Startup(FileManager::kStartupRequests), 1);
        FileManager::cHooks hooks = {};
        hooks.pumpFileSystem = Hw::FileSystemServer;
        FileManager::SetHooks(hooks);
        ASSERT_EQ(IdDataManager::Startup(), 1);
        started = true;
    }
    void TearDown() override
    {
        if (started) {
            IdDataManager::Shutdown();
            FileManager::Update();
            FileManager::Shutdown();
            FileManager::ResetHooks();
            FileRegistry::Destroy();
            Hw::FileSystemShutdown();
            Hw::SetArchiveRuntime(nullptr);
        }
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        SetLayoutLanguageSource(nullptr);
    }
    // The file side's frame, then the cache's pump.
    static void Frame()
    {
        Hw::FileSystemServer();
        FileManager::Update();
        IdDataManager::Update();
    }
    static int FramesUntilBound(int kind, int number)
    {
        for (int n = 1; n <= kFrameLimit; ++n) {
            Frame();
            const IdDataEntry* e = IdDataManager::Get(kind, number);
            if (e == nullptr || e->data != nullptr || e->bindPending == 0)
                return n;
        }
        return -1;
    }
    int LogLinesWith(const std::string& text) const
    {
        int n = 0;
        for (std::size_t at = capture.Text().find(text); at != std::string::npos; at = capture.Text().find(text, at + 1))
            ++n;
        return n;
    }
    void AddLayout(const std::string& path, const fixtures::Bytes& bytes) { ASSERT_TRUE(dir.AddFile(path, bytes)); }

    bool started = false;
    Hw::cDebugCapture capture;
    fixtures::WorkingDirectoryGuard cwd;
    fixtures::DataDirBuilder dir;
    test::cScriptedArchiveRuntime rt;
};

} // namespace layout_test
