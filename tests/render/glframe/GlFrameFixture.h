#pragma once
// Whole frames of the render pass list on the GL backend (headless EGL):
// graphics start-up on the program's own shader pack, the screen filter
// with its renderer entered every transfer, the first-run display settings,
// and the presented picture read back.

#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwScreen.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/DevSettings.h"
#include "hw/os/DisplaySettings.h"
#include "platform/gpu/gl/GlBackend.h"
#include "platform/window/Video.h"
#include "render/FramePassDevice.h"
#include "render/FrameTargets.h"
#include "render/Graphic.h"
#include "render/OTGManager.h"
#include "render/ScreenFilter.h"
#include "render/ScreenQuad.h"
#include "render/cDrawItem.h"
#include "render/cRenderPassServices.h"
#include "render/filter/cFilterManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace glframe_test {

// A solid rectangle drawn into the scene: the spare target cleared with the
// colour, then copied over the rectangle (x, y in the 1280 x 720 space).
class cSolidQuad final : public cDrawItem {
public:
    cSolidQuad(D3DCOLOR colour, float x, float y, float w, float h) : colour_(colour), rect_{x, y, w, h} {}
    void Draw() override
    {
        cFrameTargets& t = FrameTargets();
        Graphic::SetRenderTargetAndSize(&t.spareTarget);
        Hw::SetAlphaWrite(1);
        Hw::Clear(colour_, 1.0f, 0, 1);
        Graphic::SetRenderTargetAndSize(&t.sceneTarget);
        Hw::SetViewport(0, 0, static_cast<std::int32_t>(t.sceneTarget.GetWidth()),
                        static_cast<std::int32_t>(t.sceneTarget.GetHeight()), 0.0f, 1.0f);
        static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        DrawTextureQuad(&t.spareTarget.View(), kWhite, rect_, kQuadBlendOff, 1, 0);
    }

private:
    D3DCOLOR colour_;
    cQuadRect rect_;
};

class GlFrameTest : public ::testing::Test {
protected:
    // The frame size (WINDOW_SIZE): the offscreen display is 1024 wide, so
    // the settings reset keeps it.
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 576;

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(Platform::VideoStartup());
        std::shared_ptr<cGlBackend> made = cGlBackend::Create(GlCreateHeadlessContext());
        if (!made) {
            Platform::VideoShutdown();
            GTEST_SKIP() << "no headless OpenGL 4.5 context on this machine";
        }
        backend = made;
        GpuSetDefaultBackendMaker([made] { return made; });
        ASSERT_EQ(Hw::InitHeaps(), 1);
        DevSettings::Clear();
        const std::string settings = "WINDOW_SIZE = " + std::to_string(kWidth) + "\n";
        DevSettings::SetText(settings.c_str(), settings.size());
        DevSettings::Parse();
        ASSERT_EQ(Graphic::Startup(), 1);
        started = true;
        Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapGlobal);
        ASSERT_EQ(OTGManager::Startup(nullptr, heap), 1);
        cRenderPassServices services;
        services.setFilterDrawMode = [](int mode) { FilterManager().Renderer().SetDrawMode(mode); };
        services.oldestHdrScale = [] { return FilterManager().OldestHdrScale(); };
        services.eyeAdaptation = [](float lum) { FilterManager().EyeAdaptation(lum); };
        OTGManager::SetPassServices(services);
        OTGManager::SetPassDevice(&FramePassDevice());
        ScreenFilter::EnableRenderer(true);
        ScreenFilter::Startup(heap, nullptr);
        // The first-run display settings: every word 0, then the defaults.
        const std::int32_t none[kDisplayWordCount] = {};
        SetDisplaySettings(none);
        ApplyDisplay(1, 0);
    }
    void TearDown() override
    {
        if (!started)
            return;
        ScreenFilter::Shutdown();
        OTGManager::SetPassDevice(nullptr);
        OTGManager::SetPassServices({});
        OTGManager::Cleanup();
        Graphic::Shutdown();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        DevSettings::Clear();
        GpuSetDefaultBackendMaker(nullptr);
        Platform::VideoShutdown();
    }

    // One drawn pass of the frame loop: the transfer, the table flip, the
    // pass list, the frame end and the present (a pending settings reset
    // happens there).
    void Frame(const std::vector<std::pair<cDrawItem*, int>>& items = {})
    {
        FilterManager().Update();
        FilterManager().Transfer();
        for (const auto& [item, number] : items)
            ASSERT_EQ(OTGManager::Entry(item, number, 0), 1);
        ASSERT_EQ(BeginFrameTargets(), 1);
        OTGManager::ReadToneLuminance();
        OTGManager::Update();
        OTGManager::Draw();
        EndFrameTargets();
        ASSERT_EQ(Hw::PresentFrame(), 1);
    }

    // The presented picture as A8R8G8B8, rows top first.
    std::vector<std::uint32_t> Presented(UINT* width = nullptr, UINT* height = nullptr)
    {
        std::vector<std::uint32_t> pixels;
        UINT w = 0, h = 0;
        EXPECT_TRUE(backend->ReadPresented(&pixels, &w, &h));
        if (width != nullptr)
            *width = w;
        if (height != nullptr)
            *height = h;
        return pixels;
    }

    std::shared_ptr<cGlBackend> backend;
    bool started = false;
};

} // namespace glframe_test
