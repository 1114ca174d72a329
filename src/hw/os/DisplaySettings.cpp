/*
 * Maps a record of option indices to window and device values in two stages: the SetDisplay*
 * setters only change the record, and ApplyDisplay turns it into gDevice values through the tables
 * below. BuildModeLists has to run before ApplyDisplay for a resolution index to select a mode.
 * Changes to size, window mode, multisampling or vsync raise a reset request through the reset
 * hook; the apply hook comes last, with the finished state. ApplyDisplaySettings is a separate
 * start-up path that reads the developer settings and sets the window directly.
 */
#include "hw/os/DisplaySettings.h"

#include "hw/os/DevSettings.h"
#include "hw/os/HwOs.h"
#include "hw/os/OsWindow.h"
#include "platform/window/Video.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr double kWideAspect = 2.38;
constexpr double kSceneAspect = 0.5625;
constexpr int kEarlyClientWidth = 960;
constexpr int kEarlyClientHeight = 540;
constexpr int kDefaultWindowWidth = 1280;
constexpr const char* kWindowTitle = "ZORVANELA";

// Indexed by eDisplayWord; the -1 for the resolution is a placeholder that SetDisplayDefaults
// replaces at once. Words 11 to 13 have no default and keep their value.
constexpr std::int32_t kDefaultWords[kDisplayVSync + 1] = {0, -1, 0, 1, 3, 1, 1, 1, 1, 1, 1};
constexpr int kAntialiasSamples[] = {0, 2, 4, 8, 14};
constexpr float kMipBias[] = {1.0f, 0.0f, -1.0f};
constexpr int kShadowSizes[] = {1024, 2048, 4096};
struct cAoParams {
    float a, b;
};
constexpr cAoParams kAoParams[] = {{2.5f, 1.0f}, {2.0f, 3.0f}, {1.5f, 5.0f}};

cDisplaySettings gSettings{};
std::vector<std::vector<cModeEntry>> gModeLists;
// GetModeList returns a reference, so it needs a lasting empty list for an adapter it does not
// know.
const std::vector<cModeEntry> kNoModes;
Hw::cDisplayDeviceState gDevice;
void (*gResetHook)() = nullptr;
void (*gApplyHook)(const Hw::cDisplayDeviceState&) = nullptr;
int gOverrideWidth = 0, gOverrideHeight = 0;

const std::vector<cModeEntry>& CurrentModes()
{
    return GetModeList(gDevice.adapter);
}

void SelectAdapter(int adapter)
{
    gDevice.adapter = (adapter >= 0 && adapter < GetAdapterCount()) ? adapter : 0;
}

// The count goes up before the hook runs, so the hook sees the new number; without a hook the
// request is still counted.
void RequestSettingsReset()
{
    ++gDevice.resetRequests;
    if (gResetHook != nullptr)
        gResetHook();
}

// The new type is stored before the request, since the hook may read it from the device state at
// once.
void SetMultisample(int type)
{
    if (type != gDevice.multisampleType) {
        gDevice.multisampleType = type;
        RequestSettingsReset();
    }
}

void SetVSync(int value)
{
    if (value != gDevice.vsync) {
        gDevice.vsync = value;
        RequestSettingsReset();
    }
}

template <typename T, std::size_t N>
bool InTable(const T (&)[N], int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N;
}

bool InBackBufferRange(int side)
{
    return side >= kMinBackBufferSide && side <= kMaxBackBufferSide;
}

} // namespace

void GetDisplaySettings(cDisplaySettings& out)
{
    out = gSettings;
}

// Values are copied unchecked; table indices are range-tested where they are used.
void SetDisplaySettings(const std::int32_t words[kDisplayWordCount])
{
    std::memcpy(gSettings.words, words, sizeof gSettings.words);
}

void SetDisplayAdapter(int value) { gSettings.words[kDisplayAdapter] = value; }
void SetDisplayResolution(int value) { gSettings.words[kDisplayResolution] = value; }
void SetDisplayMode(int value) { gSettings.words[kDisplayModeIndex] = value; }
void SetDisplayStoredOption(int value) { gSettings.words[kDisplayStoredOnly] = value; }
void SetDisplayAntialias(int value) { gSettings.words[kDisplayAntialias] = value; }
void SetDisplayMipBias(int value) { gSettings.words[kDisplayMipBias] = value; }
void SetDisplayTextureFilter(int value) { gSettings.words[kDisplayTextureFilter] = value; }
void SetDisplayShadowSize(int value) { gSettings.words[kDisplayShadowSize] = value; }
void SetDisplayAoQuality(int value) { gSettings.words[kDisplayAoQuality] = value; }
void SetDisplayFilterSwitch(int value) { gSettings.words[kDisplayFilterSwitch] = value; }
void SetDisplayVSync(int value) { gSettings.words[kDisplayVSync] = value; }

// A reference to an adapter's list holds until the next BuildModeLists, which clears the lists.
const std::vector<cModeEntry>& GetModeList(int adapter)
{
    if (adapter < 0 || static_cast<std::size_t>(adapter) >= gModeLists.size())
        return kNoModes;
    return gModeLists[static_cast<std::size_t>(adapter)];
}

int GetModeCount()
{
    return static_cast<int>(CurrentModes().size());
}

int GetModeWidth(int index)
{
    const auto& modes = CurrentModes();
    return (index >= 0 && index < static_cast<int>(modes.size())) ? modes[static_cast<std::size_t>(index)].width : 0;
}

int GetModeHeight(int index)
{
    const auto& modes = CurrentModes();
    return (index >= 0 && index < static_cast<int>(modes.size())) ? modes[static_cast<std::size_t>(index)].height : 0;
}

int GetAdapterCount()
{
    return static_cast<int>(gModeLists.size());
}

// Reads the record, not gDevice, so it can differ from the applied multisample type until
// ApplyDisplay has run.
int GetAntialiasSamples()
{
    const int level = gSettings.words[kDisplayAntialias];
    return InTable(kAntialiasSamples, level) ? kAntialiasSamples[level] : 0;
}

int SetDisplayDefaults()
{
    // Only a record whose first eleven words are all zero counts as unset; one non-zero word keeps
    // the whole record and returns 0.
    for (int i = 0; i <= kDisplayVSync; ++i)
        if (gSettings.words[i] != 0)
            return 0;
    std::memcpy(gSettings.words, kDefaultWords, sizeof kDefaultWords);
    // The largest mode; an empty list selects nothing.
    gSettings.words[kDisplayResolution] = std::max(GetModeCount() - 1, 0);
    return 1;
}

int WindowModeFromDisplayMode(int displayMode, int adapter)
{
    constexpr int kWindowModes[] = {HW::OsWindow::kModeFullScreen, HW::OsWindow::kModeFullWindow,
                                    HW::OsWindow::kModeWindowed, HW::OsWindow::kModeVirtualDesktop};
    // An index outside 0 to 3 gives a plain window.
    const int mode = InTable(kWindowModes, displayMode) ? kWindowModes[displayMode] : HW::OsWindow::kModeWindowed;
    return (mode == HW::OsWindow::kModeFullScreen && adapter != 0) ? HW::OsWindow::kModeFullWindow : mode;
}

// Inputs: the settings record, the mode list of the chosen adapter.
// State: the device-side values. Output: the window's requested mode and
// size, reset requests where a value changed.
void ApplyDisplay(int withDefaults, int force)
{
    if (withDefaults == 1)
        SetDisplayDefaults();
    // The adapter has to be selected first, as the mode count, width and height below come from
    // its list.
    SelectAdapter(gSettings.words[kDisplayAdapter]);
    const int count = GetModeCount();
    // With an empty mode list the size stays at the last back buffer, or at the client area before
    // one is set.
    int width = gDevice.backBufferWidth > 0 ? gDevice.backBufferWidth : HW::OsWindow::GetClientWidth();
    int height = gDevice.backBufferHeight > 0 ? gDevice.backBufferHeight : HW::OsWindow::GetClientHeight();
    if (count > 0) {
        int& resolution = gSettings.words[kDisplayResolution];
        // resolution is a reference into the record, so the correction is stored: index 9 with 5
        // modes becomes 4, the largest.
        if (resolution >= count || resolution < 0)
            resolution = count - 1;
        width = GetModeWidth(resolution);
        height = GetModeHeight(resolution);
    }
    int windowMode = WindowModeFromDisplayMode(gSettings.words[kDisplayModeIndex], gDevice.adapter);
    // A size no display mode may have: only a window takes it as it is.
    if (gOverrideWidth > 0) {
        width = gOverrideWidth;
        height = gOverrideHeight;
        windowMode = HW::OsWindow::kModeWindowed;
    }
    Hw::SetWindowMode(windowMode, width, height, force);

    const int level = gSettings.words[kDisplayAntialias];
    SetMultisample(InTable(kAntialiasSamples, level) ? kAntialiasSamples[level] : 0);
    // An option outside the table gives no bias.
    const int mip = gSettings.words[kDisplayMipBias];
    gDevice.mipBias = InTable(kMipBias, mip) ? kMipBias[mip] : 0.0f;
    gDevice.textureFilterQuality = gSettings.words[kDisplayTextureFilter];
    const int shadow = gSettings.words[kDisplayShadowSize];
    // An index outside the table keeps the last size.
    if (InTable(kShadowSizes, shadow))
        gDevice.shadowMapSize = kShadowSizes[shadow];
    // Only the low byte counts. Level 2 takes the second pair, 2.0 and 3.0; level 0 or one above 3
    // is stored but leaves the old parameters.
    const int ao = gSettings.words[kDisplayAoQuality] & 0xFF;
    if (ao != gDevice.aoQuality) {
        gDevice.aoQuality = ao;
        if (ao >= 1 && ao <= 3) {
            gDevice.aoParam0 = kAoParams[ao - 1].a;
            gDevice.aoParam1 = kAoParams[ao - 1].b;
        }
    }
    gDevice.filterSwitch = gSettings.words[kDisplayFilterSwitch];
    SetVSync(gSettings.words[kDisplayVSync]);
    if (gApplyHook != nullptr)
        gApplyHook(gDevice);
}

void BuildModeLists(const AdapterModeTable& adapters)
{
    gModeLists.clear();
    const std::size_t adapterCount = std::min<std::size_t>(adapters.size(), kMaxAdapters);
    gModeLists.resize(adapterCount);
    for (std::size_t a = 0; a < adapterCount; ++a) {
        std::vector<cModeEntry>& list = gModeLists[a];
        for (const cAdapterMode& m : adapters[a]) {
            auto same = std::find_if(list.begin(), list.end(), [&](const cModeEntry& e) { return e.width == m.width && e.height == m.height; });
            if (same != list.end()) {
                // Modes of equal size share one entry and add only their refresh rate, repeats
                // included. 1920x1080 at 60, 800x600 at 60 and 1920x1080 at 144 give a single
                // entry with rates 60 and 144, as 800 is under the minimum width.
                if (same->refreshRates.size() < kMaxRefreshRates)
                    same->refreshRates.push_back(m.refreshRate);
            } else if (m.width >= kMinModeWidth && list.size() < kMaxModesPerAdapter) {
                list.push_back(cModeEntry{m.width, m.height, {m.refreshRate}});
            }
        }
        // SetDisplayDefaults and ApplyDisplay take the last entry as the largest mode, so the
        // order must be ascending by width, then height.
        std::stable_sort(list.begin(), list.end(), [](const cModeEntry& x, const cModeEntry& y) {
            return x.width != y.width ? x.width < y.width : x.height < y.height;
        });
    }
    // The new table may have fewer adapters, so the stored one is checked again and falls back to
    // 0.
    SelectAdapter(gDevice.adapter);
}

void BuildModeLists()
{
    AdapterModeTable table;
    const int displays = Platform::GetDisplayCount();
    for (int d = 0; d < displays; ++d) {
        std::vector<cAdapterMode> modes;
        for (const Platform::DisplayMode& m : Platform::GetDisplayModes(d))
            modes.push_back(cAdapterMode{m.width, m.height, m.refreshRate});
        table.push_back(std::move(modes));
    }
    BuildModeLists(table);
}

int ApplyDisplaySettings()
{
    HW::OsWindow::SetClientSize(kEarlyClientWidth, kEarlyClientHeight);
    const int width = DevSettings::GetInt("WINDOW_SIZE", kDefaultWindowWidth);
    // Dividing first rounds the width down to a multiple of 16: 1280 gives 720, and 1366 gives 85
    // * 9 = 765.
    int clientWidth = width, clientHeight = width / 16 * 9;
    GetBackBufferOverride(&clientWidth, &clientHeight);
    HW::OsWindow::SetClientSize(clientWidth, clientHeight);
    if (const char* mode = DevSettings::GetString("DISPLAY_MODE")) {
        // DISPLAY_MODE wins over FULLSCREEN. Its compare is case-sensitive, and text other than
        // the two names tested gives a plain window.
        HW::OsWindow::SetWindowed(std::strcmp(mode, "FULL_SCREEN") != 0 ? 1 : 0);
        HW::OsWindow::SetFullWindow(std::strcmp(mode, "FULL_WINDOW") == 0 ? 1 : 0);
    } else {
        const int fullScreen = DevSettings::GetBool("FULLSCREEN", 0);
        HW::OsWindow::SetWindowed(fullScreen ? 0 : 1);
        HW::OsWindow::SetCursorConfine(fullScreen ? 0 : 1);
    }
    HW::OsWindow::SetWindowTitle(kWindowTitle);
    return HwOsStartup();
}

int SetBackBufferOverride(int width, int height)
{
    if (width == 0 && height == 0) {
        gOverrideWidth = gOverrideHeight = 0;
        return 1;
    }
    // A refused size leaves an earlier override in force. As both sides must be at least 64, a
    // width of 0 alone can stand for no override.
    if (!InBackBufferRange(width) || !InBackBufferRange(height))
        return 0;
    gOverrideWidth = width;
    gOverrideHeight = height;
    return 1;
}

int GetBackBufferOverride(int* width, int* height)
{
    if (gOverrideWidth == 0)
        return 0;
    *width = gOverrideWidth;
    *height = gOverrideHeight;
    return 1;
}

int ParseBackBufferSize(const char* text, int* width, int* height)
{
    if (text == nullptr)
        return 0;
    int sides[2] = {0, 0};
    const char* at = text;
    for (int i = 0; i < 2; ++i) {
        int digits = 0;
        for (; *at >= '0' && *at <= '9'; ++at, ++digits) {
            // Five digits are past any side in range; stop before overflow.
            if (digits == 5)
                return 0;
            sides[i] = sides[i] * 10 + (*at - '0');
        }
        // The first number must end at 'x' and the second at the end of the text, so "1280x720"
        // passes while "1280x", "x720" and "1280x720p" fail.
        if (digits == 0 || *at != (i == 0 ? 'x' : '\0'))
            return 0;
        ++at;
    }
    if (!InBackBufferRange(sides[0]) || !InBackBufferRange(sides[1]))
        return 0;
    *width = sides[0];
    *height = sides[1];
    return 1;
}

namespace Hw {

const cDisplayDeviceState& GetDisplayDeviceState()
{
    return gDevice;
}

void SetDisplayResetHook(void (*hook)())
{
    gResetHook = hook;
}

void SetDisplayApplyHook(void (*hook)(const cDisplayDeviceState& state))
{
    gApplyHook = hook;
}

cSceneSize ComputeSceneSize(int width, int height)
{
    // 3440x1440 is about 2.389:1, so the scene becomes 3427x1440; 2560x1600 gives 2560x1440. A
    // height of 0 skips the division.
    if (height > 0 && static_cast<double>(width) / static_cast<double>(height) > kWideAspect)
        return cSceneSize{static_cast<int>(static_cast<double>(height) * kWideAspect), height};
    return cSceneSize{width, static_cast<int>(static_cast<double>(width) * kSceneAspect)};
}

void SetWindowMode(int windowMode, int width, int height, int force)
{
    HW::OsWindow::SetRequestedMode(windowMode);
    const bool sizeChanged = width != gDevice.backBufferWidth || height != gDevice.backBufferHeight;
    // Same mode and size without force does nothing more. A new mode or force at the same size
    // only asks for a reset, while a new size is stored with its scene size and passed to the
    // window before the request.
    if (!force && windowMode == HW::OsWindow::GetCurrentMode()) {
        if (!sizeChanged)
            return;
    } else if (!sizeChanged) {
        RequestSettingsReset();
        return;
    }
    gDevice.backBufferWidth = width;
    gDevice.backBufferHeight = height;
    HW::OsWindow::SetBackBufferSize(width, height);
    const cSceneSize scene = ComputeSceneSize(width, height);
    gDevice.sceneWidth = scene.width;
    gDevice.sceneHeight = scene.height;
    RequestSettingsReset();
}

} // namespace Hw
