#pragma once
// Graphics start-up on the reference backend with the game heaps and the
// developer settings of one test; shut down again at the end.

#include "hw/graphic/HwGraphicDevice.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/DevSettings.h"
#include "platform/gpu/ref/RefBackend.h"
#include "platform/window/Video.h"
#include "render/Graphic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace graphic_test {

class cGraphicStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device picks its adapter among the video system's displays.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(Platform::VideoStartup());
        auto made = backend;
        GpuSetDefaultBackendMaker([made] { return made; });
        ASSERT_EQ(Hw::InitHeaps(), 1);
        DevSettings::Clear();
    }
    void TearDown() override
    {
        Graphic::Shutdown();
        Graphic::SetSubsystemHooks({});
        Graphic::SetFailingTargetGroup(0);
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        DevSettings::Clear();
        GpuSetDefaultBackendMaker(nullptr);
        Platform::VideoShutdown();
    }
    static void Settings(const char* text)
    {
        DevSettings::SetText(text, std::strlen(text));
        DevSettings::Parse();
    }

    std::shared_ptr<cRefBackend> backend = std::make_shared<cRefBackend>();
};

} // namespace graphic_test
