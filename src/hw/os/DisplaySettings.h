#pragma once
// The player's display settings (one record of 14 words), the per-adapter
// resolution lists, applying the record to the window and the device-side
// state, and the early window set-up from the developer settings.
// Main thread.

#include <cstdint>
#include <vector>

enum eDisplayWord {
    kDisplayAdapter = 0,
    kDisplayResolution = 1,
    kDisplayModeIndex = 2, // 0 exclusive full screen, 1 full window, 2 windowed, 3 virtual desktop
    kDisplayStoredOnly = 3,
    kDisplayAntialias = 4,
    kDisplayMipBias = 5,
    kDisplayTextureFilter = 6,
    kDisplayShadowSize = 7,
    kDisplayAoQuality = 8,
    kDisplayFilterSwitch = 9,
    kDisplayVSync = 10,
    kDisplayWordCount = 14,
};

struct cDisplaySettings {
    std::int32_t words[kDisplayWordCount];
};

// One display mode as the adapter reports it.
struct cAdapterMode {
    int width;
    int height;
    int refreshRate;
};
// Modes of every adapter, in the adapter's enumeration order.
using AdapterModeTable = std::vector<std::vector<cAdapterMode>>;

constexpr int kMaxAdapters = 256;
constexpr int kMaxModesPerAdapter = 256;
constexpr int kMaxRefreshRates = 256;
constexpr int kMinModeWidth = 1024;

struct cModeEntry {
    int width;
    int height;
    std::vector<int> refreshRates;
};

void GetDisplaySettings(cDisplaySettings& out);
void SetDisplaySettings(const std::int32_t words[kDisplayWordCount]);
void SetDisplayAdapter(int value);
void SetDisplayResolution(int value);
void SetDisplayMode(int value);
void SetDisplayStoredOption(int value);
void SetDisplayAntialias(int value);
void SetDisplayMipBias(int value);
void SetDisplayTextureFilter(int value);
void SetDisplayShadowSize(int value);
void SetDisplayAoQuality(int value);
void SetDisplayFilterSwitch(int value);
void SetDisplayVSync(int value);

int GetModeCount();
int GetModeWidth(int index);
int GetModeHeight(int index);
const std::vector<cModeEntry>& GetModeList(int adapter);
int GetAdapterCount();
int GetAntialiasSamples();
int SetDisplayDefaults();
void ApplyDisplay(int withDefaults, int force);
// Builds every adapter's list from the displays of the video system.
void BuildModeLists();
// Builds the lists from a given table (at most kMaxAdapters adapters).
void BuildModeLists(const AdapterModeTable& adapters);
// Window set-up from the developer settings, then HwOsStartup.
int ApplyDisplaySettings();

// A back buffer size that the window set-up takes in place of WINDOW_SIZE's,
// the graphics start-up in place of its frame size, and ApplyDisplay in
// place of the chosen mode's, in a window whatever the display mode (a
// developer's or a test's smaller frame; the mode lists and the settings
// record stay as they are). 0 x 0 gives those their say again. A side outside kMinBackBufferSide..kMaxBackBufferSide is
// refused: 0, nothing set.
constexpr int kMinBackBufferSide = 64;
constexpr int kMaxBackBufferSide = 8192;
int SetBackBufferOverride(int width, int height);
// 1 with the size when one is set; 0, *width and *height untouched, when not.
int GetBackBufferOverride(int* width, int* height);
// "WIDTHxHEIGHT" (decimal, nothing else) into *width, *height; 0 for any
// other text or a side out of range.
int ParseBackBufferSize(const char* text, int* width, int* height);

// Display mode index -> window mode; exclusive full screen becomes the full
// window on an adapter other than 0.
int WindowModeFromDisplayMode(int displayMode, int adapter);

namespace Hw {

// The device-side values that applying the record sets. The graphics device
// reads them through its reset hook, and restyles the window after the reset.
struct cDisplayDeviceState {
    int adapter = 0;
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    int sceneWidth = 0;
    int sceneHeight = 0;
    int multisampleType = 0;
    int vsync = 1;
    int textureFilterQuality = 1;
    float mipBias = 0.0f;
    int shadowMapSize = 2048;
    int filterSwitch = 1;
    int aoQuality = 0; // last applied, 0 before the first
    float aoParam0 = 0.0f;
    float aoParam1 = 0.0f;
    std::uint32_t resetRequests = 0;
};
const cDisplayDeviceState& GetDisplayDeviceState();
// Called on every reset request.
void SetDisplayResetHook(void (*hook)());
// Called at the end of every ApplyDisplay with the values it set (the
// graphics side takes its shadow size, ambient-occlusion level and filter
// switch from them).
void SetDisplayApplyHook(void (*hook)(const cDisplayDeviceState& state));

struct cSceneSize {
    int width;
    int height;
};
// Wider than 2.38:1 keeps the height; otherwise a 16:9 scene of the width.
cSceneSize ComputeSceneSize(int width, int height);

void SetWindowMode(int windowMode, int width, int height, int force);

} // namespace Hw
