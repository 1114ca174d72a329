#pragma once
// The game heaps, the thread table, the fades and the cameras for a scene
// test, with a "GameTask" list on which GameTaskMain runs a frame a pass.

#include "../RoomFileScript.h"

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/TaskManager.h"
#include "render/FadeManager.h"
#include "scene/EnvMapSet.h"
#include "scene/EquipReload.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "scene/StageFlow.h"
#include "ui/layout/IdDataManager.h"

#include <gtest/gtest.h>

class SceneTest : public ::testing::Test {
protected:
    static constexpr std::size_t kGameTaskStack = 1024 * 1024;

    void SetUp() override
    {
        for (int w = 0; w < GameFlags::kWordCount; ++w)
            GameFlags::Store(w, 0);
        ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
        ASSERT_EQ(Hw::InitHeaps(), 1);
        ASSERT_EQ(IdDataManager::Startup(), 1);
        ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        CameraManager::Init();
        cGameProgress::Clear();
        // The scene as at program start: an earlier test's last room, entry
        // point, restart and state go; so do the capture files its rooms
        // left in the environment map slots.
        SceneManager::ResetForTest();
        EnvMapSet::Init();
        // The equipment settled before the first scene, so that a scene's
        // entry finds nothing to reload.
        EquipReload::Init();
        EquipReload::Start(0);
        for (int i = 0; i < 100 && !EquipReload::IsIdle(); ++i)
            EquipReload::Update();
        ASSERT_EQ(EquipReload::IsIdle(), 1);
        ASSERT_EQ(tasks.Startup(4, kGameTaskStack, Hw::GetGameHeap(Hw::kHeapGlobal), "GameTask"), 1);
        // Room files come from the script (none by default: every room runs
        // empty); the game's own hooks and object purges serve the slots.
        rooms.scriptObjects = false;
        rooms.scriptHooks = false;
        rooms.Install();
    }
    void TearDown() override
    {
        SceneManager::Stop();
        roomscript::cScript::Uninstall();
        tasks.Shutdown();
        EnvMapSet::Init();
        CameraManager::Release();
        cFadeManager::Shutdown();
        IdDataManager::Shutdown();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        ThreadShutdown();
    }
    // One frame: the stage flow, the equipment reload and the game task's
    // list as the game task runs them, then the fades as the update job runs
    // them.
    void Frame()
    {
        StageFlow::UpdateFrame();
        EquipReload::Update();
        tasks.Run();
        cFadeManager::Update();
        rooms.Frame();
    }
    // Frames until the test holds (at most `limit`); the frames run.
    template <typename Test>
    int FramesUntil(Test test, int limit = 400)
    {
        int n = 0;
        while (!test() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    static Hw::cHeapVirtual& SceneHeap() { return *static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene)); }

    TaskManager tasks;
    roomscript::cScript rooms;
};
