#pragma once
// Whole frames of the render pass list on the GL backend (headless EGL):
// graphics start-up on the program's own shader pack (next to the program),
// the pass list on the frame targets, the screen filter with its renderer
// entered every transfer, and the presented picture read back. Shared by the
// GL frame tests and the frame benchmark.

#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwScreen.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/DevSettings.h"
#include "platform/gpu/gl/GlBackend.h"
#include "platform/window/Video.h"
#include "render/FramePassDevice.h"
#include "render/FrameTargets.h"
#include "render/Graphic.h"
#include "render/OTGManager.h"
#include "render/ScreenFilter.h"
#include "render/ScreenQuad.h"
#include "hw/graphic/cDrawItem.h"
#include "render/cRenderPassServices.h"
#include "render/filter/cFilterManager.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace glframe {

// A solid rectangle drawn into the scene: the spare target cleared with the
// colour, then copied over the rectangle (x, y in the 1280 x 720 space, w, h
// in pixels of the scene target).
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

class cGlFrameRig {
public:
    // False (nothing started) without a headless GL context or when a
    // start-up step fails; `failed` then names it.
    bool Start(int windowSize)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!Platform::VideoStartup())
            return Fail("video");
        video_ = true;
        std::shared_ptr<cGlBackend> made = cGlBackend::Create(GlCreateHeadlessContext());
        if (!made)
            return Fail("no headless OpenGL 4.5 context");
        backend = made;
        GpuSetDefaultBackendMaker([made] { return made; });
        if (Hw::InitHeaps() != 1)
            return Fail("heaps");
        heaps_ = true;
        DevSettings::Clear();
        const std::string settings = "WINDOW_SIZE = " + std::to_string(windowSize) + "\n";
        DevSettings::SetText(settings.c_str(), settings.size());
        DevSettings::Parse();
        graphic_ = true;
        if (Graphic::Startup() != 1)
            return Fail("Graphic::Startup");
        Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapGlobal);
        if (OTGManager::Startup(nullptr, heap) != 1)
            return Fail("OTGManager::Startup");
        cRenderPassServices services;
        services.setFilterDrawMode = [](int mode) { FilterManager().Renderer().SetDrawMode(mode); };
        services.oldestHdrScale = [] { return FilterManager().OldestHdrScale(); };
        services.eyeAdaptation = [](float lum) { FilterManager().EyeAdaptation(lum); };
        OTGManager::SetPassServices(services);
        OTGManager::SetPassDevice(&FramePassDevice());
        ScreenFilter::EnableRenderer(true);
        ScreenFilter::Startup(heap, nullptr);
        return true;
    }
    void Stop()
    {
        if (graphic_) {
            ScreenFilter::Shutdown();
            OTGManager::SetPassDevice(nullptr);
            OTGManager::SetPassServices({});
            OTGManager::Cleanup();
            Graphic::Shutdown();
        }
        if (heaps_) {
            Hw::ShutdownHeaps();
            Hw::DestroyRootHeaps();
        }
        DevSettings::Clear();
        GpuSetDefaultBackendMaker(nullptr);
        if (video_)
            Platform::VideoShutdown();
        graphic_ = heaps_ = video_ = false;
        backend.reset();
    }

    // One drawn pass of the frame loop: the transfer (the renderer's entry),
    // the items' entries, the table flip, the pass list, the frame end and
    // the present (a pending settings reset happens there). False when a
    // step fails.
    bool Frame(const std::vector<std::pair<cDrawItem*, int>>& items = {})
    {
        FilterManager().Update();
        FilterManager().Transfer();
        for (const auto& [item, number] : items)
            if (OTGManager::Entry(item, number, 0) != 1)
                return false;
        if (BeginFrameTargets() != 1)
            return false;
        OTGManager::ReadToneLuminance();
        OTGManager::Update();
        OTGManager::Draw();
        EndFrameTargets();
        return Hw::PresentFrame() == 1;
    }

    // The presented picture as A8R8G8B8, rows top first.
    bool Presented(std::vector<std::uint32_t>* pixels, UINT* width = nullptr, UINT* height = nullptr)
    {
        UINT w = 0, h = 0;
        const bool read = backend && backend->ReadPresented(pixels, &w, &h);
        if (width != nullptr)
            *width = w;
        if (height != nullptr)
            *height = h;
        return read;
    }

    std::shared_ptr<cGlBackend> backend;
    std::string failed;

private:
    bool Fail(const char* step)
    {
        failed = step;
        return false;
    }
    bool video_ = false, heaps_ = false, graphic_ = false;
};

} // namespace glframe
