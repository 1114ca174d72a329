/*
 * Owns the Direct3D object, the device and the settings they are built from, held in one
 * file-local state block. CreateGraphicDevice makes the Direct3D object, then CreateDevice fills a
 * windowed and a full-screen parameter set and creates the device from the one matching the
 * requested window mode. A change of vsync, multisampling or display settings does not touch the
 * device at once: it marks the device lost and changed, and PresentFrame later acts on the marks
 * through ResetDevice. That function releases and recreates the listed resources around the reset.
 */
#include "hw/graphic/HwGraphicDevice.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwDeviceResource.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwShader.h"
#include "hw/os/DisplaySettings.h"
#include "hw/os/OsWindow.h"
#include "platform/window/Video.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Hw {
namespace {

// Both behaviours ask for multithreaded protection, with which the runtime serialises device calls
// made from different threads.
constexpr DWORD kHardwareBehaviour = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED;
constexpr DWORD kSoftwareBehaviour = D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED;
constexpr DWORD kVertexShader30 = 0xFFFE0300;
constexpr int kPresentTries = 5;
// Resets that fail in a row, and presents that succeed while the device
// stays marked lost, before one PresentFrame gives up.
constexpr int kPresentResetLimit = 5;
constexpr int kPresentLostLimit = 5;
// Used when a display reports no rate, and as the target when several modes share a size.
constexpr int kPreferredRefreshRate = 60;
// Bound on the event-query wait, in polls.
constexpr int kGpuWaitPolls = 1000000;

cGraphicDeviceState gState;
// Atomic, so additions and subtractions from different threads lose no update.
std::atomic<std::int64_t> videoMemoryUsed{0};
// The device window is opaque to the device layer; the window code owns
// the real one.
int gDeviceWindowToken;

HWND DeviceWindow()
{
    return &gDeviceWindowToken;
}

int CurrentDisplayType()
{
    return HW::OsWindow::GetRequestedMode();
}

// Evaluated again before each create and reset, because vsync may have changed since the parameter
// sets were built.
UINT IntervalFromVSync()
{
    return gState.vsync != 0 ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
}

// Keeps an existing query, so a fresh one needs ReleaseQuery first. PollGpuQuery and WaitForGpu
// both cope with a null query.
void CreateQuery()
{
    if (gState.device != nullptr && gState.gpuQuery == nullptr)
        gState.device->CreateQuery(D3DQUERYTYPE_EVENT, &gState.gpuQuery);
}

void ReleaseQuery()
{
    if (gState.gpuQuery != nullptr) {
        gState.gpuQuery->Release();
        gState.gpuQuery = nullptr;
    }
}

// The display size is the back buffer's: a full-screen set that had to
// take the nearest mode (no mode of the display size) moves it, with the
// picture's 16:9 area inside it.
void AdoptBackBufferSize(const D3DPRESENT_PARAMETERS& params)
{
    const int w = static_cast<int>(params.BackBufferWidth), h = static_cast<int>(params.BackBufferHeight);
    // A set for which no full-screen mode was found has size 0 and must not overwrite the display
    // size.
    if (w <= 0 || h <= 0 || (w == gState.displayWidth && h == gState.displayHeight))
        return;
    HwDebugPrint("[Hw] the back buffer is %dx%d, not the display size %dx%d: the display size follows it\n", w, h,
                 gState.displayWidth, gState.displayHeight);
    SetDisplaySize(w, h);
    const cSceneSize scene = ComputeSceneSize(w, h);
    SetSceneSize(scene.width, scene.height);
    SetViewportSize(scene.width, scene.height);
}

// Entry 0 stands for no multisampling. A type is added only when both the colour and the depth
// format support it, since the two are used together. The last type accepted also becomes the
// level in use: with 2, 4 and 8 samples supported and room in the table, it holds four entries and
// the level ends at 8.
void EnumerateMultisampleLevels()
{
    gState.multisampleCount = 1;
    gState.multisampleTable[0] = {D3DMULTISAMPLE_NONE, 0};
    gState.multisampleType = 0;
    gState.multisampleQuality = 0;
    const D3DPRESENT_PARAMETERS& params = GetPresentParams();
    for (DWORD type = D3DMULTISAMPLE_2_SAMPLES; type <= D3DMULTISAMPLE_16_SAMPLES; ++type) {
        if (gState.multisampleCount >= kMultisampleTableSize)
            break;
        const auto ms = static_cast<D3DMULTISAMPLE_TYPE>(type);
        DWORD levels = 0;
        if (FAILED(gState.direct3D->CheckDeviceMultiSampleType(gState.creationAdapter, D3DDEVTYPE_HAL,
                                                               params.BackBufferFormat, params.Windowed, ms, &levels)))
            continue;
        if (FAILED(gState.direct3D->CheckDeviceMultiSampleType(gState.creationAdapter, D3DDEVTYPE_HAL,
                                                               params.AutoDepthStencilFormat, params.Windowed, ms,
                                                               &levels)))
            continue;
        // levels is a count, so the highest quality index is one less: 4 levels give quality 3.
        // The test keeps a count of 0 from wrapping round.
        const DWORD quality = levels > 0 ? levels - 1 : 0;
        gState.multisampleTable[gState.multisampleCount++] = {ms, quality};
        gState.multisampleType = static_cast<int>(ms);
        gState.multisampleQuality = static_cast<int>(quality);
    }
}

HRESULT CreateOn(UINT adapter, DWORD behaviour)
{
    D3DPRESENT_PARAMETERS& params = GetPresentParams();
    params.PresentationInterval = IntervalFromVSync();
    // Direct3D may write to the parameters it is given, so it gets a copy and the stored set stays
    // as requested.
    D3DPRESENT_PARAMETERS copy = params;
    return gState.direct3D->CreateDeviceEx(adapter, D3DDEVTYPE_HAL, DeviceWindow(), behaviour, &copy, nullptr,
                                           &gState.device);
}

// The display-settings code calls this on every reset request; it carries
// the new values over and marks the device for a reset.
void OnDisplayResetRequest()
{
    const cDisplayDeviceState& display = GetDisplayDeviceState();
    SelectAdapter(static_cast<UINT>(std::max(display.adapter, 0)));
    // Sizes of 0 mean no new value and keep the present one.
    if (display.backBufferWidth > 0 && display.backBufferHeight > 0)
        SetDisplaySize(display.backBufferWidth, display.backBufferHeight);
    // The picture keeps the largest 16:9 area of the new back buffer.
    if (display.sceneWidth > 0 && display.sceneHeight > 0) {
        SetSceneSize(display.sceneWidth, display.sceneHeight);
        SetViewportSize(display.sceneWidth, display.sceneHeight);
    }
    gState.vsync = display.vsync;
    gState.textureFilterQuality = display.textureFilterQuality;
    // The table entry of the requested type; a type the device does not
    // offer takes the highest offered one below it (none at the least).
    int type = 0, quality = 0;
    // With none, 2, 4 and 8 in the table and 6 requested, the loop takes 0, 2 and 4 in turn and
    // rejects 8, which leaves 4 with its own quality.
    for (int i = 0; i < gState.multisampleCount; ++i) {
        const int offered = static_cast<int>(gState.multisampleTable[i].type);
        if (offered <= display.multisampleType && offered >= type) {
            type = offered;
            quality = static_cast<int>(gState.multisampleTable[i].quality);
        }
    }
    gState.multisampleType = type;
    gState.multisampleQuality = quality;
    if (gState.direct3D != nullptr) {
        // Both sets copy the display size and the interval, so they are rebuilt after those are
        // stored above. Either may be picked at the reset. Without a Direct3D object there are no
        // modes to list yet, and CreateDevice builds the sets itself.
        BuildWindowedParams();
        ChooseFullScreenMode();
    }
    RequestDeviceReset();
}

// Describes each display of the window platform as one adapter, in the same order, so an adapter
// index is also a display index.
std::vector<cGpuAdapterInfo> QueryDisplays()
{
    std::vector<cGpuAdapterInfo> adapters;
    const int displays = Platform::GetDisplayCount();
    for (int d = 0; d < displays; ++d) {
        cGpuAdapterInfo info;
        char name[64];
        std::snprintf(name, sizeof name, "Display %d", d);
        info.description = name;
        // Index plus one gives display 0 a non-null handle; SelectAdapter and
        // GetAdapterDescription take null to mean there is no monitor.
        info.monitor = reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(d) + 1);
        const Platform::ScreenRect bounds = Platform::GetDisplayBounds(d);
        // Stays at the preferred rate unless a mode of the display's own size has a known rate.
        // When several match, the last one listed wins.
        int currentRate = kPreferredRefreshRate;
        for (const Platform::DisplayMode& m : Platform::GetDisplayModes(d)) {
            if (m.width <= 0 || m.height <= 0)
                continue;
            const UINT rate = m.refreshRate > 0 ? static_cast<UINT>(m.refreshRate) : 0;
            info.modes.push_back({static_cast<UINT>(m.width), static_cast<UINT>(m.height), rate, D3DFMT_X8R8G8B8});
            if (m.width == bounds.width && m.height == bounds.height && m.refreshRate > 0)
                currentRate = m.refreshRate;
        }
        info.current = {static_cast<UINT>(std::max(bounds.width, 1)), static_cast<UINT>(std::max(bounds.height, 1)),
                        static_cast<UINT>(currentRate), D3DFMT_X8R8G8B8};
        // Gives every adapter at least one mode to choose from.
        if (info.modes.empty())
            info.modes.push_back(info.current);
        info.multisampleTypes = {D3DMULTISAMPLE_2_SAMPLES, D3DMULTISAMPLE_4_SAMPLES, D3DMULTISAMPLE_8_SAMPLES};
        adapters.push_back(std::move(info));
    }
    return adapters;
}

} // namespace

const cGraphicDeviceState& GetGraphicDeviceState()
{
    return gState;
}

IDirect3DDevice9Ex* GetDevice()
{
    return gState.device;
}

IDirect3D9Ex* GetDirect3D()
{
    return gState.direct3D;
}

int GetDisplayWidth()
{
    return gState.displayWidth;
}

int GetDisplayHeight()
{
    return gState.displayHeight;
}

// Only records the size. The parameter sets pick it up when BuildWindowedParams and
// ChooseFullScreenMode next run.
void SetDisplaySize(int width, int height)
{
    gState.displayWidth = width;
    gState.displayHeight = height;
}

int GetTextureFilterQuality()
{
    return gState.textureFilterQuality;
}

// Stored without a reset request, as it is not part of the presentation parameters.
void SetTextureFilterQuality(int quality)
{
    gState.textureFilterQuality = quality;
}

int GetMultisampleType()
{
    return gState.multisampleType;
}

int GetMultisampleQuality()
{
    return gState.multisampleQuality;
}

int GetMultisampleCount()
{
    return gState.multisampleCount;
}

// An index outside the filled part of the table answers the same as entry 0.
cMultisampleLevel GetMultisampleLevel(int index)
{
    if (index < 0 || index >= gState.multisampleCount)
        return {D3DMULTISAMPLE_NONE, 0};
    return gState.multisampleTable[index];
}

bool IsMultisampleOn()
{
    return gState.multisampleType != 0;
}

void SetVSync(int vsync)
{
    // The interval belongs to the presentation parameters and takes effect at a reset, so only a
    // real change asks for one.
    if (vsync != gState.vsync) {
        gState.vsync = vsync;
        RequestDeviceReset();
    }
}

int GetVSync()
{
    return gState.vsync;
}

// Stores the pair as given; matching a requested type against the table happens in
// OnDisplayResetRequest.
void SetMultisampleLevel(int type, int quality)
{
    if (type != gState.multisampleType || quality != gState.multisampleQuality) {
        gState.multisampleType = type;
        gState.multisampleQuality = quality;
        RequestDeviceReset();
    }
}

// Unlike SetMultisampleLevel(0, 0), this asks for no reset.
void KeepMultisampleOff()
{
    gState.multisampleType = 0;
    gState.multisampleQuality = 0;
}

// Both marks are needed: NeedsReset answers false unless lost is set, and settingsChanged makes it
// answer true even when the device itself reports no trouble.
void RequestDeviceReset()
{
    gState.lost = 1;
    gState.settingsChanged = 1;
}

// Both run only for resets caused by changed settings, not for a plain device loss. Either may be
// null.
void SetResetCallbacks(void (*preReset)(), void (*postReset)())
{
    gState.preResetCallback = preReset;
    gState.postResetCallback = postReset;
}

int IsDeviceLost()
{
    return gState.lost;
}

int IsSettingsChanged()
{
    return gState.settingsChanged;
}

// Comes from the full-screen set even in windowed mode; 0 when no mode was found for it.
int GetRefreshRate()
{
    return static_cast<int>(gState.fullScreenParams.FullScreen_RefreshRateInHz);
}

void AddVideoMemory(std::int64_t bytes)
{
    videoMemoryUsed.fetch_add(bytes);
}

void SubVideoMemory(std::int64_t bytes)
{
    videoMemoryUsed.fetch_sub(bytes);
}

std::int64_t GetVideoMemoryUsed()
{
    return videoMemoryUsed.load();
}

void SetVideoMemoryUsed(std::int64_t bytes)
{
    videoMemoryUsed.store(bytes);
}

int AddStartupVideoMemory()
{
    AddVideoMemory(kDeviceStartVideoMemory);
    return 1;
}

int CreateGraphicDevice()
{
    if (gState.direct3D != nullptr) {
        HwDebugPrint("[Hw] graphics device: Direct3D object exists already\n");
        return 0;
    }
    if (FAILED(Direct3DCreate9Ex(kD3DSdkVersion, &gState.direct3D)) || gState.direct3D == nullptr) {
        HwDebugPrint("[Hw] graphics device: Direct3DCreate9Ex failed\n");
        gState.direct3D = nullptr;
        return 0;
    }
    if (CreateDevice() == 0)
        return 0;
    // Counted only once the device exists. GraphicStartup sets the counter to 0 beforehand.
    return AddStartupVideoMemory();
}

// Inputs: the selected adapter, the display size, vsync and the display type.
// State: the Direct3D object. Outputs: the device, both parameter sets, the
// multisample table and the level in use, the event query. 1 / 0.
int CreateDevice()
{
    if (gState.device != nullptr || gState.direct3D == nullptr)
        return 0;
    // Has to precede ChooseFullScreenMode, which lists the modes of the creation adapter.
    gState.creationAdapter = gState.selectedAdapter;
    // Without a size from the settings, the window's client area is used.
    if (gState.displayWidth <= 0 || gState.displayHeight <= 0)
        SetDisplaySize(HW::OsWindow::GetClientWidth(), HW::OsWindow::GetClientHeight());
    if (BuildWindowedParams() == 0 || ChooseFullScreenMode() == 0)
        return 0;

    D3DCAPS9 caps{};
    // Shader version numbers of this kind grow with the shader model, so the comparison accepts
    // 3.0 and later.
    const bool hardware = SUCCEEDED(gState.direct3D->GetDeviceCaps(gState.creationAdapter, D3DDEVTYPE_HAL, &caps)) &&
                          caps.VertexShaderVersion >= kVertexShader30;
    EnumerateMultisampleLevels();

    if (hardware && FAILED(CreateOn(gState.creationAdapter, kHardwareBehaviour)))
        gState.device = nullptr;
    // Reached both when hardware vertex processing was ruled out and when creating with it failed,
    // hence the reset to null above. The fallback uses adapter 0, whichever adapter was selected.
    if (gState.device == nullptr) {
        gState.creationAdapter = 0;
        if (FAILED(CreateOn(0, kSoftwareBehaviour))) {
            gState.device = nullptr;
            HwDebugPrint("[Hw] graphics device: device creation failed\n");
            return 0;
        }
    }
    // The device's backend may render fewer multisample types than the
    // adapter lists: the table offers only those it renders.
    EnumerateMultisampleLevels();
    AdoptBackBufferSize(GetPresentParams());
    // Lets the runtime queue at most one frame ahead of the GPU.
    gState.device->SetMaximumFrameLatency(1);
    CreateQuery();
    ComputeDesktopOrigin();
    return 1;
}

void ReleaseGraphicDevice()
{
    // What was last set on the device goes with it: a later device's
    // objects may be made at the same addresses.
    ClearSamplerCaches();
    InvalidateShaderCache();
    // The query belongs to the device and is released while the device still exists.
    ReleaseQuery();
    if (gState.direct3D != nullptr) {
        gState.direct3D->Release();
        gState.direct3D = nullptr;
    }
    if (gState.device != nullptr) {
        gState.device->Release();
        gState.device = nullptr;
    }
    // Cleared so that a device created later does not start with a reset pending from this one.
    gState.lost = 0;
    gState.settingsChanged = 0;
}

int BuildWindowedParams()
{
    if (gState.displayWidth <= 0 || gState.displayHeight <= 0)
        return 0;
    D3DPRESENT_PARAMETERS& p = gState.windowedParams;
    // Starts from zeroed parameters so nothing from an earlier size or mode remains.
    p = D3DPRESENT_PARAMETERS{};
    p.BackBufferWidth = static_cast<UINT>(gState.displayWidth);
    p.BackBufferHeight = static_cast<UINT>(gState.displayHeight);
    p.BackBufferFormat = D3DFMT_A8R8G8B8;
    // Direct3D 9 treats 0 as one back buffer.
    p.BackBufferCount = 0;
    // The back buffer is not multisampled in either parameter set, whatever level gState holds.
    p.MultiSampleType = D3DMULTISAMPLE_NONE;
    p.MultiSampleQuality = 0;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.hDeviceWindow = DeviceWindow();
    p.Windowed = 1;
    // No automatic depth surface is made. The depth format is filled in all the same, because
    // EnumerateMultisampleLevels reads it from the set in use.
    p.EnableAutoDepthStencil = 0;
    p.AutoDepthStencilFormat = D3DFMT_D24S8;
    p.Flags = 0;
    p.FullScreen_RefreshRateInHz = 0;
    p.PresentationInterval = IntervalFromVSync();
    return 1;
}

int ChooseFullScreenMode()
{
    std::vector<D3DDISPLAYMODE> modes;
    EnumAdapterModes(modes);
    auto refreshDistance = [](const D3DDISPLAYMODE& m) {
        return std::abs(static_cast<int>(m.RefreshRate) - kPreferredRefreshRate);
    };
    // Puts the rate closest to 60 Hz first within each size: 144, 60 and 59 Hz have distances 84,
    // 0 and 1 and sort as 60, 59, 144. The search below can then stop at the first mode of the
    // right size. The stable sort keeps equal distances, such as 59 and 61, in the order the
    // adapter listed them.
    std::stable_sort(modes.begin(), modes.end(), [&](const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
        if (a.Width != b.Width)
            return a.Width < b.Width;
        if (a.Height != b.Height)
            return a.Height < b.Height;
        return refreshDistance(a) < refreshDistance(b);
    });
    const D3DDISPLAYMODE* chosen = nullptr;
    for (const D3DDISPLAYMODE& m : modes) {
        if (static_cast<int>(m.Width) == gState.displayWidth && static_cast<int>(m.Height) == gState.displayHeight) {
            // Points into modes, which must not change until the values are copied out below.
            chosen = &m;
            break;
        }
    }
    // No mode of the display size: the nearest size, so the set still names a
    // supported mode.
    if (chosen == nullptr) {
        std::int64_t best = INT64_MAX;
        for (const D3DDISPLAYMODE& m : modes) {
            // The mode's sizes are unsigned, so they are widened first to let the difference go
            // negative.
            const std::int64_t dw = static_cast<std::int64_t>(m.Width) - gState.displayWidth;
            const std::int64_t dh = static_cast<std::int64_t>(m.Height) - gState.displayHeight;
            const std::int64_t distance = dw * dw + dh * dh;
            // For a display of 1900x1000, 1920x1080 scores 20 * 20 + 80 * 80 = 6800 and 1680x1050
            // scores 220 * 220 + 50 * 50 = 50900, so the first is taken. The strict comparison
            // keeps the earlier mode on a tie, which within one size is the rate nearest 60 Hz.
            if (distance < best) {
                best = distance;
                chosen = &m;
            }
        }
    }
    D3DPRESENT_PARAMETERS& p = gState.fullScreenParams;
    p = D3DPRESENT_PARAMETERS{};
    // Without any mode the size and rate stay 0 and the answer is still 1, so a windowed device
    // can be created regardless.
    if (chosen != nullptr) {
        p.BackBufferWidth = chosen->Width;
        p.BackBufferHeight = chosen->Height;
        p.BackBufferFormat = chosen->Format;
        p.FullScreen_RefreshRateInHz = chosen->RefreshRate;
    }
    p.BackBufferCount = 0;
    p.MultiSampleType = D3DMULTISAMPLE_NONE;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.hDeviceWindow = DeviceWindow();
    p.Windowed = 0;
    p.PresentationInterval = IntervalFromVSync();
    return 1;
}

// Lists the adapter the device was created on, which may differ from the selected one.
int EnumAdapterModes(std::vector<D3DDISPLAYMODE>& modes)
{
    return EnumAdapterModes(modes, gState.creationAdapter);
}

int EnumAdapterModes(std::vector<D3DDISPLAYMODE>& modes, UINT adapter)
{
    // Emptied first, so on failure the caller does not see old modes. A mode that cannot be read
    // is skipped, and the list may be shorter than the adapter's count.
    modes.clear();
    if (gState.direct3D == nullptr)
        return 0;
    const UINT count = gState.direct3D->GetAdapterModeCount(adapter, D3DFMT_X8R8G8B8);
    for (UINT i = 0; i < count; ++i) {
        D3DDISPLAYMODE mode{};
        if (SUCCEEDED(gState.direct3D->EnumAdapterModes(adapter, D3DFMT_X8R8G8B8, i, &mode)))
            modes.push_back(mode);
    }
    return modes.empty() ? 0 : 1;
}

// The choice follows the window mode requested at the time of the call, so after a mode switch the
// next reset uses the other set. The result refers to the stored set, and callers write the
// current interval into it.
D3DPRESENT_PARAMETERS& GetPresentParams()
{
    return CurrentDisplayType() == kDisplayTypeFullScreen ? gState.fullScreenParams : gState.windowedParams;
}

// Records the choice and moves the window's monitor, but not the device: creationAdapter changes
// only in CreateDevice. Before the Direct3D object exists the index is checked against the queried
// adapter list, and the monitor is left alone.
void SelectAdapter(UINT adapter)
{
    const UINT count = gState.direct3D != nullptr ? gState.direct3D->GetAdapterCount()
                                                  : static_cast<UINT>(GpuQueryAdapters().size());
    if (adapter >= count)
        adapter = 0;
    gState.selectedAdapter = adapter;
    if (gState.direct3D != nullptr) {
        if (HMONITOR monitor = gState.direct3D->GetAdapterMonitor(adapter)) {
            gState.selectedMonitor = monitor;
            HW::OsWindow::SetMonitor(static_cast<int>(adapter));
        }
    }
}

UINT GetSelectedAdapter()
{
    return gState.selectedAdapter;
}

// False after another adapter was selected while the device stayed where it was, or after creation
// fell back to adapter 0 from a different selection.
bool IsSelectedAdapterInUse()
{
    return gState.selectedAdapter == gState.creationAdapter;
}

void ProbeVideoMemory(UINT adapter)
{
    // An index past the end falls back to the first adapter, and an empty list gives 0 MiB.
    const std::vector<cGpuAdapterInfo> adapters = GpuQueryAdapters();
    const cGpuAdapterInfo* info = adapter < adapters.size() ? &adapters[adapter]
                                  : adapters.empty()         ? nullptr
                                                             : &adapters[0];
    // Shifting by 20 turns bytes into MiB: 4,294,967,296 bytes become 4096. The cap keeps the
    // result within int.
    gState.videoMemoryMiB = info != nullptr ? static_cast<int>(std::min<std::uint64_t>(info->videoMemoryBytes >> 20,
                                                                                         INT32_MAX))
                                            : 0;
}

int GetVideoMemoryMiB()
{
    return gState.videoMemoryMiB;
}

int GetAdapterDescription(UINT adapter, char* out, std::size_t size)
{
    if (out == nullptr || size == 0)
        return 0;
    const std::vector<cGpuAdapterInfo> adapters = GpuQueryAdapters();
    if (adapter >= adapters.size() || adapters[adapter].monitor == nullptr)
        return 0;
    // A long description is cut to fit and still ends with a null character. On the failing paths
    // above, out is not written.
    std::snprintf(out, size, "%s", adapters[adapter].description.c_str());
    return 1;
}

// Takes the top left corner of the area covering all displays. The minimum starts from 0, so the
// result is never positive: a second display at x = -1920 gives an origin of -1920, one at x =
// 1920 leaves it at 0.
void ComputeDesktopOrigin()
{
    int left = 0;
    int top = 0;
    const int displays = Platform::GetDisplayCount();
    for (int d = 0; d < displays; ++d) {
        const Platform::ScreenRect r = Platform::GetDisplayBounds(d);
        left = std::min(left, r.x);
        top = std::min(top, r.y);
    }
    gState.desktopOriginX = left;
    gState.desktopOriginY = top;
}

// Inputs: the device and the lost and settings flags. State: tries left.
// Outputs: a presented frame, or a reset when the device asks for one or the
// settings changed; 0 after five failed presents while no reset was possible.
int PresentFrame()
{
    if (gState.device == nullptr)
        return 0;
    int tries = kPresentTries;
    int resets = 0;
    int lostPresents = 0;
    do {
        const HRESULT hr = gState.device->Present(nullptr, nullptr, nullptr, nullptr);
        // Must come before NeedsReset, which answers false while the flag is 0.
        if (hr == D3DERR_DEVICELOST)
            gState.lost = 1;
        if (NeedsReset()) {
            ResetDevice();
            // A reset that worked has cleared lost, which ends the loop with 1 and no further
            // present. Only failed resets are counted, and the fifth gives up.
            if (gState.lost != 0 && ++resets >= kPresentResetLimit)
                return 0;
        } else if (FAILED(hr)) {
            if (--tries == 0)
                return 0;
        } else if (gState.lost != 0 && ++lostPresents >= kPresentLostLimit) {
            // The present worked and no reset is due, yet the flag is still set. Only ResetDevice
            // clears it within this loop, so without the bound the loop might not end.
            return 0;
        }
    } while (gState.lost != 0);
    return 1;
}

// Strictly in order: callbacks and resources around the device reset; a
// failed Reset leaves the device marked lost for the next present.
int ResetDevice()
{
    // Every path answers 1; whether the reset worked shows in gState.lost.
    if (gState.device == nullptr)
        return 1;
    if (gState.settingsChanged != 0 && gState.preResetCallback != nullptr)
        gState.preResetCallback();
    // The 1 lets resources keep their system-memory copies.
    NotifyDeviceLost(1);
    ReleaseQuery();
    D3DPRESENT_PARAMETERS& params = GetPresentParams();
    params.PresentationInterval = IntervalFromVSync();
    D3DPRESENT_PARAMETERS copy = params;
    // On failure both flags stay as they are and the resources stay released. The next attempt
    // repeats the whole sequence, including OnLost on objects that are already released.
    if (FAILED(gState.device->Reset(&copy)))
        return 1;
    HwDebugPrint("[Hw] device reset to %ux%u%s\n", copy.BackBufferWidth, copy.BackBufferHeight,
                 gState.settingsChanged != 0 ? " (settings changed)" : "");
    // Uses the copy, because Reset may have written the actual size into it.
    AdoptBackBufferSize(copy);
    CreateQuery();
    // Bindings and states are put back before the resources are recreated.
    RestoreDeviceStates();
    NotifyDeviceReset();
    if (gState.settingsChanged != 0) {
        ComputeDesktopOrigin();
        if (gState.postResetCallback != nullptr)
            gState.postResetCallback();
        // Runs after AdoptBackBufferSize, so the window is told the size really in use.
        HW::OsWindow::SetBackBufferSize(gState.displayWidth, gState.displayHeight);
        HW::OsWindow::ApplyMode();
        gState.settingsChanged = 0;
    }
    gState.lost = 0;
    return 1;
}

bool NeedsReset()
{
    if (gState.lost == 0 || gState.device == nullptr)
        return false;
    // The device reports that it is ready for a reset only after a loss; changed settings force
    // one without that report.
    return gState.device->TestCooperativeLevel() == D3DERR_DEVICENOTRESET || gState.settingsChanged != 0;
}

// S_FALSE means the GPU has not reached the event yet. The flush flag sends queued commands on, so
// that polling does not wait for work still held back.
HRESULT PollGpuQuery()
{
    if (gState.gpuQuery == nullptr)
        return D3DERR_INVALIDCALL;
    DWORD data = 0;
    return gState.gpuQuery->GetData(&data, sizeof data, D3DGETDATA_FLUSH);
}

void WaitForGpu()
{
    if (gState.gpuQuery == nullptr)
        return;
    // Marks the current end of the command stream; the wait is over once the GPU gets there.
    gState.gpuQuery->Issue(D3DISSUE_END);
    for (int i = 0; i < kGpuWaitPolls; ++i) {
        // An error ends the wait just as completion does, so a failing query does not use up all
        // the polls.
        if (PollGpuQuery() != S_FALSE)
            return;
    }
    HwDebugPrint("[Hw] WaitForGpu: the event query never completed\n");
}

// Connects display-settings requests to OnDisplayResetRequest and lets QueryDisplays supply the
// adapter list.
void InstallGraphicHooks()
{
    SetDisplayResetHook(OnDisplayResetRequest);
    GpuSetAdapterQuery(QueryDisplays);
}

} // namespace Hw
