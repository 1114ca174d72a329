#pragma once
// The scene heap and the scenario pool for the room area tests, a
// stand-in player at a settable place, and room files kept alive.

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "scene/RoomPlayerProbe.h"
#include "scene/ScenarioManager.h"
#include "scene/SceneManager.h"
#include "scene/SceneSaveCalls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct FakePlayer {
    static inline int present = 1;
    static inline D3DXVECTOR4 centre{0, 0, 0, 1};
    static inline int vitality = 1000;
    static inline int canTrigger = 1;
    static inline int grounded = 1;
    static inline int warps = 0;
    static inline D3DXVECTOR4 warpedTo{0, 0, 0, 1};
    static inline int damage = 0;

    static void Reset()
    {
        present = 1;
        centre = D3DXVECTOR4(0, 0, 0, 1);
        vitality = 1000;
        canTrigger = grounded = 1;
        warps = damage = 0;
    }
    static const cRoomPlayerProbe& Probe()
    {
        static const cRoomPlayerProbe probe{
            [] { return present; },
            [] { return centre; },
            [] { return vitality; },
            [](D3DXVECTOR3 out[2]) { out[0] = out[1] = D3DXVECTOR3(centre.x, centre.y, centre.z); },
            [] { return canTrigger; },
            [] { return grounded; },
            [](int) { return 1; },
            [](const D3DXVECTOR4& p, const D3DXVECTOR4&, const D3DXMATRIX&) {
                ++warps;
                warpedTo = p;
            },
            [](int amount) { damage += amount; },
        };
        return probe;
    }
};

class RoomDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int w = 0; w < GameFlags::kWordCount; ++w)
            GameFlags::Store(w, 0);
        ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
        ASSERT_EQ(Hw::InitHeaps(), 1);
        Hw::SetDefaultHeap(Hw::GetGameHeap(Hw::kHeapGlobal));
        CameraManager::Init();
        // A checkpoint request an earlier test left pending would block this
        // test's own: the full reset replaces it and runs, then the clear.
        SceneSave::SetCheckpointRequest(kCheckpointFullReset);
        SceneSave::ProcessCheckpointRequest();
        cGameProgress::Clear();
        GameOverReset();
        ASSERT_EQ(SceneHeap().Create(SceneManager::kSceneHeapSize, Hw::GetRootHeap()), 1);
        ASSERT_EQ(ScenarioManager::Init(), 1);
        // A room an earlier test left leaving would stop this one's requests.
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        FakePlayer::Reset();
        SetRoomPlayerProbe(&FakePlayer::Probe());
    }
    void TearDown() override
    {
        SetRoomPlayerProbe(nullptr);
        ScenarioManager::Reset();
        SceneHeap().Destroy();
        GameOverReset();
        CameraManager::Release();
        Hw::SetDefaultHeap(nullptr);
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        ThreadShutdown();
        for (int w = 0; w < GameFlags::kWordCount; ++w)
            GameFlags::Store(w, 0);
    }
    static Hw::cHeapVirtual& SceneHeap() { return *static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene)); }
    // A room file that lives as long as the test.
    std::uint8_t* Keep(const std::vector<std::uint8_t>& bytes)
    {
        files_.push_back(bytes);
        return files_.back().data();
    }
    static bool ScriptControl() { return GameFlags::Test(2, 0x80000000); }
    static bool GameOverRunning() { return GameFlags::Test(2, 0x8000000); }
    // Scene frames of `step` then the scenario pass, until `done` or limit.
    template <typename Step, typename Done>
    static int FramesUntil(Step step, Done done, int limit = 600)
    {
        int n = 0;
        while (!done() && n < limit) {
            step();
            ScenarioManager::Update();
            ++n;
        }
        return n;
    }

private:
    std::vector<std::vector<std::uint8_t>> files_;
};
