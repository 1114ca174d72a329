#pragma once
// The one graphics device: creation on the main window with the windowed and
// the exclusive full-screen parameter sets, the display-mode choice, the
// multisample table, presentation, loss and reset, the event query, the
// video-memory counter and the adapter queries. Creation, presentation,
// reset and release run on the main thread.

#include "platform/gpu/GpuDevice.h"

#include <cstdint>
#include <vector>

namespace Hw {

constexpr UINT kD3DSdkVersion = 32;
constexpr int kMultisampleTableSize = 16;
constexpr int kDefaultTextureFilterQuality = 3;
constexpr std::int64_t kDeviceStartVideoMemory = 0x100000;

struct cMultisampleLevel {
    D3DMULTISAMPLE_TYPE type;
    DWORD quality;
};

// Display types of the window layer; only exclusive full screen uses the
// full-screen parameter set.
enum eDisplayType {
    kDisplayTypeWindow = 0,
    kDisplayTypeBorderless = 1,
    kDisplayTypeFullScreen = 2,
    kDisplayTypeVirtualDesktop = 3,
};

struct cGraphicDeviceState {
    IDirect3D9Ex* direct3D = nullptr;
    IDirect3DDevice9Ex* device = nullptr;
    IDirect3DQuery9* gpuQuery = nullptr;
    UINT selectedAdapter = 0;
    HMONITOR selectedMonitor = nullptr;
    UINT creationAdapter = 0;
    D3DPRESENT_PARAMETERS windowedParams{};
    D3DPRESENT_PARAMETERS fullScreenParams{};
    int displayWidth = 0;
    int displayHeight = 0;
    cMultisampleLevel multisampleTable[kMultisampleTableSize]{};
    int multisampleCount = 1;
    int multisampleType = 0;
    int multisampleQuality = 0;
    int vsync = 1;
    int textureFilterQuality = kDefaultTextureFilterQuality;
    int lost = 0;
    int settingsChanged = 0;
    void (*preResetCallback)() = nullptr;
    void (*postResetCallback)() = nullptr;
    int videoMemoryMiB = 0;
    int desktopOriginX = 0;
    int desktopOriginY = 0;
};

// The record itself (read-only view) and the device, null before creation.
const cGraphicDeviceState& GetGraphicDeviceState();
IDirect3DDevice9Ex* GetDevice();
IDirect3D9Ex* GetDirect3D();

int GetDisplayWidth();
int GetDisplayHeight();
void SetDisplaySize(int width, int height);

int GetTextureFilterQuality();
void SetTextureFilterQuality(int quality);

int GetMultisampleType();
int GetMultisampleQuality();
int GetMultisampleCount();
// Entry i of the supported levels; {NONE, 0} when i is out of range.
cMultisampleLevel GetMultisampleLevel(int index);
bool IsMultisampleOn();

// Display-settings setters: store the value and request a reset only when it
// differs. RequestDeviceReset always requests one.
void SetVSync(int vsync);
int GetVSync();
void SetMultisampleLevel(int type, int quality);
// Puts the level in use back to none without a reset: for the time between
// device creation (which picks the highest level offered) and the creation
// of the first multisampled surface. The back buffer is never multisampled.
void KeepMultisampleOff();
void RequestDeviceReset();
void SetResetCallbacks(void (*preReset)(), void (*postReset)());
int IsDeviceLost();
int IsSettingsChanged();
int GetRefreshRate();

// Byte counter of device memory handed out by this layer.
void AddVideoMemory(std::int64_t bytes);
void SubVideoMemory(std::int64_t bytes);
std::int64_t GetVideoMemoryUsed();
void SetVideoMemoryUsed(std::int64_t bytes);
// The device's own share, counted once when it starts: 1.
int AddStartupVideoMemory();

// Creation and release.
int CreateGraphicDevice();
int CreateDevice();
void ReleaseGraphicDevice();

// Parameter sets and modes.
int BuildWindowedParams();
int ChooseFullScreenMode();
// The X8R8G8B8 modes of the creation adapter (or of `adapter`), in
// enumeration order; 1 when not empty.
int EnumAdapterModes(std::vector<D3DDISPLAYMODE>& modes);
int EnumAdapterModes(std::vector<D3DDISPLAYMODE>& modes, UINT adapter);
// The parameter set for the current display type.
D3DPRESENT_PARAMETERS& GetPresentParams();

// Adapters.
void SelectAdapter(UINT adapter);
UINT GetSelectedAdapter();
bool IsSelectedAdapterInUse();
void ProbeVideoMemory(UINT adapter);
int GetVideoMemoryMiB();
// Copies the adapter's display-device description into `out` (size bytes).
int GetAdapterDescription(UINT adapter, char* out, std::size_t size);
void ComputeDesktopOrigin();

// Presentation and reset.
int PresentFrame();
int ResetDevice();
bool NeedsReset();
HRESULT PollGpuQuery();
void WaitForGpu();

// Installs the window layer's reset hook and the adapter query from the
// video system's displays; the start-up calls it before creating the device.
void InstallGraphicHooks();

} // namespace Hw
