#include "render/Graphic.h"

#include "hw/app/FramePacer.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/GpuQueryPool.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwShader.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/DevSettings.h"
#include "hw/os/DisplaySettings.h"

namespace Graphic {
namespace {

constexpr int kDefaultFrameWidth = 1280;

} // namespace

// STAND-IN: of the graphics start-up only the device is made; the shader
// pack, the shader families and the frame's render targets do not exist.
int Startup()
{
    const int width = DevSettings::GetInt("WINDOW_SIZE", kDefaultFrameWidth);
    if (DevSettings::GetInt("MSAA_ON", 0) == 0)
        Hw::SetMultisampleLevel(0, 0);
    Hw::InstallGraphicHooks();
    Hw::SetDisplaySize(width, width / 16 * 9);
    Hw::SetViewportSize(width, width / 16 * 9);
    Hw::SetRenderSize(width, width / 16 * 9);
    Hw::SelectAdapter(static_cast<UINT>(Hw::GetDisplayDeviceState().adapter));
    if (Hw::GraphicStartup(Hw::GetGameHeap(Hw::kHeapRoot), 0) == 0) {
        HwDebugPrint("グラフィックの初期化に失敗しました\n");
        return 0;
    }
    Hw::cHeap* global = Hw::GetGameHeap(Hw::kHeapGlobal);
    if (!Hw::SetShaderHeap(global) || !TextureBankTable::Startup(global) || !GpuQueryPool::DeviceReset() ||
        !Hw::CreateDepthSurfaces()) {
        HwDebugPrint("グラフィックの初期化に失敗しました\n");
        return 0;
    }
    DeferredTextureRelease::Startup();
    // The frame clock starts again with the device.
    Hw::AppFramePacer().ResetTarget();
    const cGpuBackend* backend = Hw::GetDevice()->Backend();
    HwDebugPrint("[Graphic] device %dx%d on the %s backend\n", Hw::GetDisplayWidth(), Hw::GetDisplayHeight(),
                 backend != nullptr ? backend->Name() : "null");
    return 1;
}

void Shutdown()
{
    Hw::ReleaseDepthSurfaces();
    DeferredTextureRelease::ReleaseAll();
    TextureBankTable::ReleaseAll();
    GpuQueryPool::DeviceLost();
    Hw::GraphicShutdown();
    Hw::SetDisplayResetHook(nullptr);
}
} // namespace Graphic

int BeginFrameTargets()
{
    return 1;
}
void EndFrameTargets() {}
void ReadToneLuminance() {}
void DrawLastPresentedFrame() {}
void CopyFrameForSubstitute() {}
