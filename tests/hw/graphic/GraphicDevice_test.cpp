/*
 * Drives creation, loss, reset and shutdown of the graphics device against a counting backend and
 * made-up adapters. An adapter query is installed before the device is created, because creation
 * chooses the adapter, the full-screen mode and the multisample level from its answer. Loss and
 * readiness are injected into the device, and PresentFrame is then expected to carry out the
 * pending reset, calling listed resources and callbacks on the way. Display size, hooks and the
 * backend maker are global state, so tests that change them put them back at their end.
 */
#include "gpucount/GpuCountingBackend.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwDeviceResource.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwShader.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/os/DisplaySettings.h"
#include "hw/os/OsWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every OnLost and OnReset into a shared log.
class cLoggingResource : public Hw::cDeviceResource {
public:
    cLoggingResource(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    int OnReset() override
    {
        log_.push_back(name_ + " reset");
        return 1;
    }
    void OnLost(int keepSource) override { log_.push_back(name_ + " lost " + std::to_string(keepSource)); }

private:
    std::string name_;
    // A reference, so that several resources write into one log and their relative order can be
    // checked; the log must be declared before the resources.
    std::vector<std::string>& log_;
};

// Installs an adapter query for the life of a test.
struct cAdapterScope {
    explicit cAdapterScope(std::vector<cGpuAdapterInfo> adapters)
    {
        // The lambda owns a copy of the list, so it can answer for as long as it is installed.
        // Declare the scope ahead of the device, so that the query is there at creation and
        // outlives the device.
        GpuSetAdapterQuery([adapters] { return adapters; });
    }
    ~cAdapterScope() { GpuSetAdapterQuery(nullptr); }
};

cGpuAdapterInfo Adapter(std::vector<D3DDISPLAYMODE> modes)
{
    cGpuAdapterInfo info;
    info.description = "Test adapter";
    info.monitor = reinterpret_cast<HMONITOR>(std::uintptr_t{1});
    info.current = {64, 32, 60, D3DFMT_X8R8G8B8};
    info.modes = std::move(modes);
    info.multisampleTypes = {D3DMULTISAMPLE_2_SAMPLES, D3DMULTISAMPLE_4_SAMPLES};
    return info;
}

// Counts the calls made before and after a reset. The counters are static because the lambdas
// capture nothing, and the constructor zeroes them so that each test starts from 0. Created after
// the device, it does not see the reset that belongs to creation.
struct cResetCallbacks {
    static inline int pre = 0;
    static inline int post = 0;
    cResetCallbacks()
    {
        pre = post = 0;
        Hw::SetResetCallbacks([] { ++pre; }, [] { ++post; });
    }
    ~cResetCallbacks() { Hw::SetResetCallbacks(nullptr, nullptr); }
};

} // namespace

TEST(GraphicDevice, CreationCountsMemoryAndFillsTheMultisampleTable)
{
    // Zeroed first, so that the value read after creation is the creation's share alone.
    Hw::SetVideoMemoryUsed(0);
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    EXPECT_NE(Hw::GetDevice(), nullptr);
    EXPECT_EQ(Hw::GetVideoMemoryUsed(), Hw::kDeviceStartVideoMemory);
    // The stand-in adapter offers 2, 4 and 8 samples: the highest is in use.
    EXPECT_EQ(Hw::GetMultisampleCount(), 4);
    EXPECT_EQ(Hw::GetMultisampleLevel(0).type, D3DMULTISAMPLE_NONE);
    EXPECT_EQ(Hw::GetMultisampleType(), 8);
    EXPECT_TRUE(Hw::IsMultisampleOn());
    // Both ways of creating are refused while a device exists.
    EXPECT_EQ(Hw::CreateGraphicDevice(), 0) << "a second creation is refused";
    EXPECT_EQ(Hw::CreateDevice(), 0);
}

TEST(GraphicDevice, NoMultisampleTypeLeavesOnlyNone)
{
    cGpuAdapterInfo info = Adapter({{64, 32, 60, D3DFMT_X8R8G8B8}});
    // With no type on offer the table keeps just its entry 0, which stands for no multisampling.
    info.multisampleTypes.clear();
    cAdapterScope scope({info});
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    EXPECT_EQ(Hw::GetMultisampleCount(), 1);
    EXPECT_EQ(Hw::GetMultisampleType(), 0);
    EXPECT_EQ(Hw::GetMultisampleQuality(), 0);
}

TEST(GraphicDevice, AdapterWithoutVertexShader3FallsBackToAdapterZero)
{
    cGpuAdapterInfo first = Adapter({{64, 32, 60, D3DFMT_X8R8G8B8}});
    cGpuAdapterInfo second = first;
    // The second adapter reports a vertex shader version below 3.0, so creation goes to adapter 0.
    // The selection itself stays at 1, which is why the selected adapter counts as not in use.
    second.vertexShaderVersion = 0xFFFE0200;
    cAdapterScope scope({first, second});
    Hw::SelectAdapter(1);
    {
        cCountedGraphicDevice gfx;
        ASSERT_TRUE(gfx.Created());
        EXPECT_EQ(Hw::GetGraphicDeviceState().creationAdapter, 0u);
        EXPECT_EQ(Hw::GetSelectedAdapter(), 1u);
        EXPECT_FALSE(Hw::IsSelectedAdapterInUse());
        Hw::SelectAdapter(7);
        EXPECT_EQ(Hw::GetSelectedAdapter(), 0u) << "an index past the adapters selects 0";
    }
    // The selection outlives the device, so it is put back for later tests.
    Hw::SelectAdapter(0);
}

TEST(GraphicDevice, FullScreenModeTakesTheRateClosestTo60)
{
    struct cCase {
        const char* name;
        std::vector<D3DDISPLAYMODE> modes;
        UINT width, height, rate;
    };
    // In the first case 59 is 1 away from 60 and 75 is 15 away. The 800 x 600 mode runs at exactly
    // 60 and still loses, so the size is decided before the rate. In the second case no mode has
    // the display size, and 60 x 30 is much nearer to it than 1920 x 1080.
    const cCase cases[] = {
        {"59 beats 75", {{64, 32, 75, D3DFMT_X8R8G8B8}, {64, 32, 59, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_X8R8G8B8}},
         64, 32, 59},
        {"nearest size without a match", {{60, 30, 60, D3DFMT_X8R8G8B8}, {1920, 1080, 60, D3DFMT_X8R8G8B8}}, 60, 30, 60},
    };
    for (const cCase& c : cases) {
        // Both objects live for one pass of the loop, so every case gets its own adapter list and
        // a new device.
        cAdapterScope scope({Adapter(c.modes)});
        cCountedGraphicDevice gfx;
        ASSERT_TRUE(gfx.Created()) << c.name;
        const D3DPRESENT_PARAMETERS& p = Hw::GetGraphicDeviceState().fullScreenParams;
        EXPECT_EQ(p.BackBufferWidth, c.width) << c.name;
        EXPECT_EQ(p.BackBufferHeight, c.height) << c.name;
        EXPECT_EQ(p.FullScreen_RefreshRateInHz, c.rate) << c.name;
        EXPECT_EQ(Hw::GetRefreshRate(), static_cast<int>(c.rate)) << c.name;
        EXPECT_EQ(p.Windowed, 0) << c.name;
        // Creation fills the windowed and the full-screen parameters alike, so both sets can be
        // checked on one device.
        const D3DPRESENT_PARAMETERS& w = Hw::GetGraphicDeviceState().windowedParams;
        EXPECT_EQ(w.BackBufferFormat, D3DFMT_A8R8G8B8);
        EXPECT_EQ(w.AutoDepthStencilFormat, D3DFMT_D24S8);
        // A depth format is given although the device is not asked to make a depth surface of its
        // own.
        EXPECT_EQ(w.EnableAutoDepthStencil, 0);
    }
}

TEST(GraphicDevice, ResourceListKeepsOneEntryPerResource)
{
    std::vector<std::string> log;
    cLoggingResource a("a", log);
    cLoggingResource b("b", log);
    Hw::AddDeviceResource(&a);
    // Adding a listed resource again changes nothing, and neither does removing one that was not
    // added.
    Hw::AddDeviceResource(&a);
    EXPECT_EQ(Hw::GetDeviceResourceCount(), 1);
    Hw::RemoveDeviceResource(&b);
    EXPECT_EQ(Hw::GetDeviceResourceCount(), 1);
    Hw::AddDeviceResource(&b);
    Hw::NotifyDeviceLost(0);
    // Resources are told in the order they were added, and the argument of NotifyDeviceLost is
    // handed on to each.
    EXPECT_EQ(log, (std::vector<std::string>{"a lost 0", "b lost 0"}));
    // The list holds plain pointers to these locals, so they must be taken out before the test
    // returns.
    Hw::RemoveDeviceResource(&a);
    Hw::RemoveDeviceResource(&b);
    EXPECT_EQ(Hw::GetDeviceResourceCount(), 0);
}

TEST(GraphicDevice, InjectedLossResetsEveryListedResource)
{
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    std::vector<std::string> log;
    cLoggingResource a("a", log);
    cLoggingResource b("b", log);
    Hw::AddDeviceResource(&a);
    Hw::AddDeviceResource(&b);

    Hw::GetDevice()->InjectDeviceLost();
    // Not ready for a reset: five failed presents end the frame with 0, and
    // the next frame starts again with five.
    EXPECT_EQ(Hw::PresentFrame(), 0);
    EXPECT_EQ(Hw::PresentFrame(), 0);
    EXPECT_EQ(Hw::IsDeviceLost(), 1);
    // As long as the device cannot be reset, the resources are left alone.
    EXPECT_TRUE(log.empty());

    Hw::GetDevice()->InjectReadyForReset();
    gfx.Backend().ClearCounts();
    EXPECT_EQ(Hw::PresentFrame(), 1);
    EXPECT_EQ(Hw::IsDeviceLost(), 0);
    EXPECT_EQ(gfx.Backend().Count(eGpuCommand::Reset), 1u);
    // The first two entries are one pass over the whole list. After it each resource is told of
    // the loss again, directly before its own reset, so OnLost has to bear being called twice in a
    // row. Both calls pass 1.
    EXPECT_EQ(log, (std::vector<std::string>{"a lost 1", "b lost 1", "a lost 1", "a reset", "b lost 1", "b reset"}));
    EXPECT_GE(gfx.Backend().RenderStateSets(D3DRS_POINTSIZE_MAX), 1u) << "start-up states are sent again";
    EXPECT_NE(Hw::GetGraphicDeviceState().gpuQuery, nullptr);

    gfx.Backend().ClearCounts();
    // After the recovery a frame is one plain present with no further reset.
    EXPECT_EQ(Hw::PresentFrame(), 1);
    EXPECT_EQ(gfx.Backend().Count(eGpuCommand::Present), 1u);
    EXPECT_EQ(gfx.Backend().Count(eGpuCommand::Reset), 0u);
    Hw::RemoveDeviceResource(&a);
    Hw::RemoveDeviceResource(&b);
}

TEST(GraphicDevice, SettingsChangeResetsWhenNotLost)
{
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    cResetCallbacks callbacks;
    Hw::SetVSync(1);
    EXPECT_EQ(Hw::IsDeviceLost(), 0) << "an unchanged value requests no reset";

    Hw::SetVSync(0);
    // A changed setting raises the same flag as a real loss, so PresentFrame handles both;
    // IsSettingsChanged tells them apart.
    EXPECT_EQ(Hw::IsDeviceLost(), 1);
    EXPECT_EQ(Hw::IsSettingsChanged(), 1);
    EXPECT_TRUE(Hw::NeedsReset());
    EXPECT_EQ(Hw::PresentFrame(), 1);
    // The counts were not cleared after creation, which sends a reset of its own: 1 + 1 = 2.
    EXPECT_EQ(gfx.Backend().Count(eGpuCommand::Reset), 2u) << "creation and the settings reset";
    EXPECT_EQ(cResetCallbacks::pre, 1);
    EXPECT_EQ(cResetCallbacks::post, 1);
    EXPECT_EQ(Hw::IsSettingsChanged(), 0);
    EXPECT_EQ(Hw::GetPresentParams().PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    // Vertical sync is a global setting; the extra frame carries out the reset that putting it
    // back requests.
    Hw::SetVSync(1);
    EXPECT_EQ(Hw::PresentFrame(), 1);
}

TEST(GraphicDevice, FailingResetsEndPresentFrame)
{
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    cResetCallbacks callbacks;
    Hw::GetDevice()->InjectDeviceLost();
    // The request makes PresentFrame attempt resets although the device is not ready for one.
    Hw::RequestDeviceReset();
    Hw::cDebugCapture capture;
    // Every Reset fails while the device is lost: bounded, 0, still lost.
    EXPECT_EQ(Hw::PresentFrame(), 0);
    EXPECT_EQ(Hw::IsDeviceLost(), 1);
    EXPECT_GE(cResetCallbacks::pre, 1);
    // The second callback follows a successful reset only, so the first can run without it.
    EXPECT_EQ(cResetCallbacks::post, 0);
    Hw::GetDevice()->InjectReadyForReset();
    EXPECT_EQ(Hw::PresentFrame(), 1);
    EXPECT_EQ(Hw::IsDeviceLost(), 0);
}

TEST(GraphicDevice, DisplaySettingsReachTheDeviceThroughTheResetHook)
{
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    // The hooks are what lets SetWindowMode mark the device for a reset; the new size reaches the
    // parameters in the next PresentFrame.
    Hw::InstallGraphicHooks();
    GpuSetAdapterQuery(nullptr);
    Hw::SetWindowMode(0, 800, 600, 1);
    EXPECT_EQ(Hw::GetDisplayWidth(), 800);
    EXPECT_EQ(Hw::GetDisplayHeight(), 600);
    EXPECT_EQ(Hw::IsDeviceLost(), 1);
    EXPECT_EQ(Hw::PresentFrame(), 1);
    EXPECT_EQ(Hw::GetGraphicDeviceState().windowedParams.BackBufferWidth, 800u);
    Hw::SetDisplayResetHook(nullptr);
    Hw::SetDisplaySize(64, 32);
}

// A display whose only mode is not the display size: the full-screen set
// takes the nearest mode and the display size follows the back buffer, with
// the picture's 16:9 area centred in it.
TEST(GraphicDevice, AFullScreenModeOfAnotherSizeMovesTheDisplaySize)
{
    cAdapterScope scope({Adapter({{1024, 768, 60, D3DFMT_X8R8G8B8}})});
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    Hw::InstallGraphicHooks();
    Hw::cDebugCapture capture;
    Hw::SetWindowMode(HW::OsWindow::kModeFullScreen, 1280, 720, 1);
    // Until the next PresentFrame the sizes still follow the request of 1280 x 720, not the mode
    // that will be found.
    EXPECT_EQ(Hw::GetViewportWidth(), 1280) << "the settings' 16:9 area of 1280 x 720";
    EXPECT_EQ(Hw::PresentFrame(), 1);
    EXPECT_EQ(Hw::GetGraphicDeviceState().fullScreenParams.BackBufferWidth, 1024u);
    EXPECT_EQ(Hw::GetDisplayWidth(), 1024);
    EXPECT_EQ(Hw::GetDisplayHeight(), 768);
    EXPECT_EQ(Hw::GetViewportWidth(), 1024);
    // 1024 * 9 / 16 = 576.
    EXPECT_EQ(Hw::GetViewportHeight(), 576);
    EXPECT_TRUE(capture.Contains("the display size follows it")) << capture.Text();
    // The default viewport of the back buffer lies inside it.
    Hw::SetBackBufferTarget();
    EXPECT_EQ(Hw::SetDefaultViewport(), 1);
    D3DVIEWPORT9 view{};
    Hw::GetDevice()->GetViewport(&view);
    // The 576 lines are centred in the back buffer's 768: (768 - 576) / 2 = 96.
    EXPECT_EQ(view.Y, 96u);
    EXPECT_EQ(view.Height, 576u);
    // Window mode, hook and all three sizes were changed on the way, so each is put back.
    HW::OsWindow::SetRequestedMode(HW::OsWindow::kModeWindowed);
    Hw::SetDisplayResetHook(nullptr);
    Hw::SetDisplaySize(64, 32);
    Hw::SetSceneSize(64, 32);
    Hw::SetViewportSize(64, 32);
}

TEST(GraphicDevice, QueriesAnswerFromTheAdapters)
{
    cGpuAdapterInfo info = Adapter({{64, 32, 60, D3DFMT_X8R8G8B8}});
    // The 64-bit literal matters, as 3 << 30 does not fit a 32-bit int. 3 GiB reads back as 3 *
    // 1024 = 3072 MiB.
    info.videoMemoryBytes = 3ull << 30;
    cAdapterScope scope({info});
    cCountedGraphicDevice gfx;
    ASSERT_TRUE(gfx.Created());
    Hw::ProbeVideoMemory(0);
    EXPECT_EQ(Hw::GetVideoMemoryMiB(), 3072);
    char name[64];
    EXPECT_EQ(Hw::GetAdapterDescription(0, name, sizeof name), 1);
    EXPECT_STREQ(name, "Test adapter");
    // One adapter is installed, so index 5 names none and the call fails.
    EXPECT_EQ(Hw::GetAdapterDescription(5, name, sizeof name), 0);
    Hw::WaitForGpu();
    // After the wait no GPU work is outstanding, so a single poll reports completion.
    EXPECT_EQ(Hw::PollGpuQuery(), D3D_OK);
}

TEST(GraphicDevice, StartupAndShutdown)
{
    auto backend = std::make_shared<cGpuCountingBackend>();
    // The maker shares ownership of the backend and must be installed before GraphicStartup, which
    // creates the device.
    GpuSetDefaultBackendMaker([backend] { return backend; });
    Hw::SetDisplaySize(64, 32);
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    ASSERT_EQ(Hw::GraphicStartup(&heap, 0), 1);
    EXPECT_NE(Hw::GetDevice(), nullptr);
    EXPECT_NE(Hw::DeclHalf4x4.Get(), nullptr);
    EXPECT_NE(Hw::GetGraphicHeap(), nullptr);
    DWORD value = 0;
    Hw::GetDevice()->GetRenderState(D3DRS_COLORWRITEENABLE, &value);
    // Red, green and blue are written and alpha is not: 1 + 2 + 4 = 7.
    EXPECT_EQ(value, 7u);
    Hw::GetDevice()->GetRenderState(D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DCULL_CCW));
    Hw::GetDevice()->GetRenderState(D3DRS_POINTSIZE_MAX, &value);
    // Render states travel as DWORDs, so Direct3D takes this float as its bit pattern; 0x44000000
    // is 512.0.
    EXPECT_EQ(value, 0x44000000u);
    EXPECT_EQ(Hw::GraphicStartup(&heap, 0), 0) << "the device exists already";
    // The refused second start left the first one running, so one shutdown ends it.
    Hw::GraphicShutdown();
    EXPECT_EQ(Hw::GetDevice(), nullptr);
    EXPECT_EQ(Hw::GetDirect3D(), nullptr);
    EXPECT_EQ(Hw::DeclHalf4x4.Get(), nullptr);
    EXPECT_EQ(Hw::GetGraphicHeap(), nullptr);
    GpuSetDefaultBackendMaker(nullptr);
    // The graphics layer was started on this heap, so the heap goes after the shutdown.
    heap.Destroy();
}

// The texture bound last belongs to the device: a new device starts with
// none remembered, so a texture made at the old one's address is bound.
TEST(GraphicDevice, ANewDeviceRemembersNoTextureOfTheOldOne)
{
    auto backend = std::make_shared<cGpuCountingBackend>();
    GpuSetDefaultBackendMaker([backend] { return backend; });
    Hw::SetDisplaySize(64, 32);
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    ASSERT_EQ(Hw::GraphicStartup(&heap, 0), 1);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_TRUE(SUCCEEDED(
        Hw::GetDevice()->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr)));
    EXPECT_EQ(Hw::SetTexture(0, texture), 1);
    EXPECT_EQ(Hw::GetCachedTexture(0), texture);
    // Unbinding straight on the device passes the layer by, so the layer still remembers the
    // texture when it is released. The shutdown has to forget it.
    Hw::GetDevice()->SetTexture(0, nullptr);
    texture->Release();
    Hw::GraphicShutdown();
    EXPECT_EQ(Hw::GetCachedTexture(0), nullptr);
    ASSERT_EQ(Hw::GraphicStartup(&heap, 0), 1);
    EXPECT_EQ(Hw::GetCachedTexture(0), nullptr);
    Hw::GraphicShutdown();
    GpuSetDefaultBackendMaker(nullptr);
    heap.Destroy();
}
