// The program in-process on the demo game folder, whole passes of the frame
// loop (on the GL backend when it has a context, else, and always under
// ThreadSanitizer, on the reference one): "[DEV_EVENT] 1 10" plays the
// demo's event 1 through the event player, and the game camera shows its
// cuts: cut 0's fixed points, then at frame 60 of cut 1 (past its 30-frame
// blend) the key of its camera motion. On GL the pictures of the two cuts
// differ.

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "camera/CameraManager.h"
#include "demodata/DemoEvents.h"
#include "demodata/DemoRooms.h"
#include "event/EventPlayer.h"
#include "event/Module.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/app/FramePacer.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/os/HwOs.h"
#include "platform/gpu/gl/GlBackend.h"
#include "render/Graphic.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPassLimit = 3000;

struct AppDemoCutscene : ::testing::Test {
    fixtures::DataDirBuilder game;
    char back[4096] = {};
    std::string gpu;

    void SetUp() override
    {
        for (const demodata::cGameFile& f : demodata::DemoGameFiles())
            if (f.path != demodata::kSettingsName) {
                ASSERT_TRUE(game.AddFile(f.path, f.bytes));
            }
        ASSERT_TRUE(game.AddFile(demodata::kSettingsName, std::string("[INIT_STAGE] 1\n[INIT_ROOM] 0\n"
                                                                      "[DEV_EVENT] 1 10\n")));
        ASSERT_NE(getcwd(back, sizeof back), nullptr);
        ASSERT_EQ(chdir(game.Root().c_str()), 0);
        setenv(kSettingsVariable, game.PathOf(demodata::kSettingsName).c_str(), 1);
        if (const char* was = std::getenv("ZORVANE_GPU"))
            gpu = was;
        // Under ThreadSanitizer a GL pass takes too long: the eyes only.
#if !defined(__SANITIZE_THREAD__)
        setenv("ZORVANE_GPU", "opengl", 1);
#endif
        ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    }
    void TearDown() override
    {
        AppExit();
        // The passes' pump raised the overlay-pause bit of the inactive
        // window; later tests start as a fresh program does.
        ClearOsNotify(0);
        GameTask::SetSceneEntry(0, 0);
        unsetenv(kSettingsVariable);
        setenv("ZORVANE_GPU", gpu.c_str(), 1);
        if (back[0] != 0) {
            EXPECT_EQ(chdir(back), 0);
        }
    }
    // One pass of the frame loop: the pump, the pre-application phase, the
    // update, draw and sound jobs, the frame's targets closed when it draws,
    // the transfer and the present.
    static void Pass()
    {
        HwOsUpdate();
        AppPreApp();
        AppKickSystemJobs();
        if (Hw::AppFramePacer().DrawsThisPass(false))
            EndFrameTargets();
        AppFrameEnd();
    }
    static const Module* Event() { return EventPlayer::Instance().Find(0, demodata::kDemoEvent); }
    // Passes until the event's playhead stands at (cut, frame); false past
    // the limit.
    static bool PlayTo(int cut, float frame)
    {
        for (int n = 0; n < kPassLimit; ++n) {
            const Module* m = Event();
            if (m != nullptr && m->GetState() == Module::kPlay && m->Env().GetCut() == cut &&
                m->Env().GetFrame() == frame)
                return true;
            Pass();
        }
        return false;
    }
    // The back buffer after the present, on GL (empty on the reference
    // backend, which draws nothing).
    static std::vector<std::uint32_t> Picture()
    {
        std::vector<std::uint32_t> pixels;
        IDirect3DDevice9Ex* device = Hw::GetDevice();
        if (dynamic_cast<cGlBackend*>(device->Backend()) == nullptr)
            return pixels;
        IDirect3DSurface9* back = nullptr;
        IDirect3DSurface9* copy = nullptr;
        D3DSURFACE_DESC desc{};
        D3DLOCKED_RECT locked{};
        if (device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back) == D3D_OK && back->GetDesc(&desc) == D3D_OK &&
            device->CreateOffscreenPlainSurface(desc.Width, desc.Height, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy,
                                                nullptr) == D3D_OK &&
            device->GetRenderTargetData(back, copy) == D3D_OK && copy->LockRect(&locked, nullptr, 0) == D3D_OK) {
            for (UINT y = 0; y < desc.Height; ++y) {
                const auto* row = static_cast<const std::uint32_t*>(locked.pBits) + y * (locked.Pitch / 4);
                pixels.insert(pixels.end(), row, row + desc.Width);
            }
            copy->UnlockRect();
        }
        if (copy != nullptr)
            copy->Release();
        if (back != nullptr)
            back->Release();
        return pixels;
    }
};

TEST_F(AppDemoCutscene, TheGameCameraShowsTheFixedShotThenTheKeyPathAndThePicturesDiffer)
{
    ASSERT_TRUE(PlayTo(0, 30.0f)) << "the event never reached cut 0 frame 30";
    const D3DXVECTOR4& eye = CameraManager::GetEye(0);
    EXPECT_FLOAT_EQ(eye.x, demodata::kDemoEventEye[0]);
    EXPECT_FLOAT_EQ(eye.y, demodata::kDemoEventEye[1]);
    EXPECT_FLOAT_EQ(eye.z, demodata::kDemoEventEye[2]);
    EXPECT_FLOAT_EQ(CameraManager::GetTarget(0).y, demodata::kDemoEventTarget[1]);
    EXPECT_EQ(CameraManager::MainCamera().controlMode, cCamera::kModeFreePlacement);
    Pass();
    const std::vector<std::uint32_t> fixed = Picture();

    ASSERT_TRUE(PlayTo(1, 60.0f));
    const fixtures::EventCameraKey key = demodata::DemoEventKey(60);
    EXPECT_FLOAT_EQ(CameraManager::GetEye(0).x, key.eye[0]);
    EXPECT_FLOAT_EQ(CameraManager::GetEye(0).y, key.eye[1]);
    EXPECT_FLOAT_EQ(CameraManager::GetEye(0).z, key.eye[2]);
    EXPECT_FLOAT_EQ(CameraManager::GetTarget(0).y, key.target[1]);
    Pass();
    const std::vector<std::uint32_t> keyed = Picture();

    for (int n = 0; n < kPassLimit && Event() != nullptr; ++n)
        Pass();
    EXPECT_EQ(Event(), nullptr);
    EXPECT_EQ(CameraManager::MainCamera().controlMode, cCamera::kModeFollow) << "following again";

    if (fixed.empty() || keyed.empty())
        GTEST_SKIP() << "no GL context: the cuts' pictures are not compared";
    ASSERT_EQ(fixed.size(), keyed.size());
    const auto differing = std::count_if(fixed.begin(), fixed.end(), [&, i = std::size_t{0}](std::uint32_t p) mutable {
        return p != keyed[i++];
    });
    EXPECT_GT(differing, static_cast<long>(fixed.size() / 100)) << "the two shots show the scene differently";
}

} // namespace
