#pragma once
// The graphics layer started on the reference backend for one test: the
// device, the layer's heap, the texture bank table and the depth surfaces;
// all of it shut down again at the end.

#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwShader.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/gpu/ref/RefBackend.h"

#include <gtest/gtest.h>

#include <memory>

namespace graphic_test {

struct cGraphicFixture {
    std::shared_ptr<cRefBackend> backend = std::make_shared<cRefBackend>();
    Hw::cHeapSystem heap;
    IDirect3DDevice9Ex* device = nullptr;

    explicit cGraphicFixture(int width = 64, int height = 32)
    {
        auto made = backend;
        GpuSetDefaultBackendMaker([made] { return made; });
        Hw::SetDisplaySize(width, height);
        Hw::SetViewportSize(width, height);
        Hw::SetRenderSize(width, height);
        Hw::SetLogicalSize(Hw::kDefaultLogicalWidth, Hw::kDefaultLogicalHeight);
        EXPECT_EQ(heap.Create(8 << 20), 1);
        EXPECT_EQ(Hw::GraphicStartup(&heap, 0), 1);
        EXPECT_TRUE(TextureBankTable::Startup(&heap));
        EXPECT_EQ(Hw::CreateDepthSurfaces(), 1);
        Hw::SetTextureFilterQuality(Hw::kDefaultTextureFilterQuality);
        Hw::InvalidateShaderCache();
        Hw::ClearSamplerCaches();
        device = Hw::GetDevice();
    }
    ~cGraphicFixture()
    {
        Hw::ReleaseDepthSurfaces();
        Hw::UnbindAllTextures();
        TextureBankTable::ReleaseAll();
        Hw::GraphicShutdown();
        heap.Destroy();
        GpuSetDefaultBackendMaker(nullptr);
    }
    cGraphicFixture(const cGraphicFixture&) = delete;
    cGraphicFixture& operator=(const cGraphicFixture&) = delete;
};

} // namespace graphic_test
