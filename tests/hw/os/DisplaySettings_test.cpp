/*
 * Feeds hand-made adapter tables to BuildModeLists, fills the settings record through its setters,
 * and reads what ApplyDisplay makes of them in the device state and the requested window mode. The
 * lists, the record, the device state and the back buffer override belong to the process, so a
 * test that depends on them rebuilds or clears them first. Setting a word is not enough: the
 * device state is read after ApplyDisplay has run. The parsing, scene size and window mode rules
 * are checked as plain tables of input and result.
 */
#include "hw/os/DisplaySettings.h"

#include "hw/os/OsWindow.h"

#include <gtest/gtest.h>

namespace {

int gResets = 0;
void CountReset() { ++gResets; }

// Zeroes the record and nothing else: the mode lists and the device state of the last ApplyDisplay
// stay, which the empty list test relies on.
void ClearSettings()
{
    const std::int32_t zero[kDisplayWordCount] = {};
    SetDisplaySettings(zero);
}

// Keeps the hook installed for one scope. The count is zeroed before the hook goes in, and the
// destructor removes the hook so that later tests do not count into it.
struct ResetCounter {
    ResetCounter() { gResets = 0; Hw::SetDisplayResetHook(CountReset); }
    ~ResetCounter() { Hw::SetDisplayResetHook(nullptr); }
};

} // namespace

TEST(DisplaySettings, ModeListsMergeRatesSkipNarrowModesAndSort)
{
    // Adapter 0 has seven rows but four modes: both 800 x 600 rows are too narrow, and the two
    // 1920 x 1080 rows become one mode with two rates.
    const AdapterModeTable table = {
        {{1920, 1080, 60}, {800, 600, 60}, {1280, 720, 60}, {1920, 1080, 144}, {1024, 768, 75}, {1280, 1024, 60}, {800, 600, 75}},
        {{640, 480, 60}, {1000, 700, 60}},
    };
    BuildModeLists(table);
    ASSERT_EQ(GetAdapterCount(), 2);
    const auto& list = GetModeList(0);
    ASSERT_EQ(list.size(), 4u);
    // Sorted by width, then by height, so 1280 x 720 comes before 1280 x 1024.
    const int expected[][2] = {{1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].width, expected[i][0]);
        EXPECT_EQ(list[i].height, expected[i][1]);
    }
    EXPECT_EQ(list[3].refreshRates, (std::vector<int>{60, 144}));
    // Widths 640 and 1000 are both skipped, yet the adapter still counts. An index past the count
    // gives an empty list too.
    EXPECT_TRUE(GetModeList(1).empty());
    EXPECT_TRUE(GetModeList(7).empty());
}

TEST(DisplaySettings, ListsStopAtTheirCapacities)
{
    std::vector<cAdapterMode> modes;
    // Widths from 1024 up are all different and wide enough, so nothing but the capacity can
    // shorten the list.
    for (int i = 0; i < kMaxModesPerAdapter + 10; ++i)
        modes.push_back({1024 + i, 768, 60});
    // These repeat a size that is already listed, so they add rates to it and need no new entry.
    // With the 60 from above it is offered kMaxRefreshRates + 11 rates.
    for (int r = 0; r < kMaxRefreshRates + 10; ++r)
        modes.push_back({1024, 768, 61 + r});
    BuildModeLists(AdapterModeTable(kMaxAdapters + 3, modes));
    EXPECT_EQ(GetAdapterCount(), kMaxAdapters);
    EXPECT_EQ(GetModeList(0).size(), static_cast<std::size_t>(kMaxModesPerAdapter));
    EXPECT_EQ(GetModeList(0)[0].refreshRates.size(), static_cast<std::size_t>(kMaxRefreshRates));
}

TEST(DisplaySettings, ModeGettersAndClampedResolution)
{
    ResetCounter counter;
    BuildModeLists({{{1280, 720, 60}, {1920, 1080, 60}, {2560, 1440, 60}}});
    ClearSettings();
    // On the zeroed record the defaults are written and 1 comes back; a second call returns 0.
    EXPECT_EQ(SetDisplayDefaults(), 1);
    EXPECT_EQ(SetDisplayDefaults(), 0);
    cDisplaySettings s;
    GetDisplaySettings(s);
    // Index 2 is the last and widest of the three modes.
    EXPECT_EQ(s.words[kDisplayResolution], 2);
    EXPECT_EQ(s.words[kDisplayAntialias], 3);
    EXPECT_EQ(GetAntialiasSamples(), 8);
    EXPECT_EQ(GetModeCount(), 3);
    EXPECT_EQ(GetModeWidth(1), 1920);
    // Indexes run from 0 to 2 here; -1 and 3 read as 0.
    EXPECT_EQ(GetModeHeight(-1), 0);
    EXPECT_EQ(GetModeWidth(3), 0);

    // Past the last index: once ApplyDisplay has run, the record itself reads 2, not 99.
    SetDisplayResolution(99);
    SetDisplayMode(2);
    ApplyDisplay(0, 0);
    GetDisplaySettings(s);
    EXPECT_EQ(s.words[kDisplayResolution], 2);
    EXPECT_EQ(Hw::GetDisplayDeviceState().backBufferWidth, 2560);
    EXPECT_EQ(Hw::GetDisplayDeviceState().backBufferHeight, 1440);
    EXPECT_EQ(Hw::GetDisplayDeviceState().shadowMapSize, 2048);
    EXPECT_EQ(HW::OsWindow::GetRequestedMode(), HW::OsWindow::kModeWindowed);
}

TEST(DisplaySettings, EmptyModeListKeepsTheSizeAndSelectsNothing)
{
    ResetCounter counter;
    BuildModeLists({{{1920, 1080, 60}}});
    ClearSettings();
    SetDisplayMode(2);
    ApplyDisplay(0, 1);
    // This size must be in the device state first, as the end of the test expects it to survive.
    ASSERT_EQ(Hw::GetDisplayDeviceState().backBufferWidth, 1920);

    // Both modes are too narrow, which leaves the adapter with an empty list.
    BuildModeLists({{{800, 600, 60}, {640, 480, 60}}});
    EXPECT_EQ(GetModeCount(), 0);
    ClearSettings();
    EXPECT_EQ(SetDisplayDefaults(), 1);
    SetDisplayMode(2);
    SetDisplayResolution(5);
    ApplyDisplay(0, 0);
    cDisplaySettings s;
    GetDisplaySettings(s);
    // Without modes there is no last index to clamp to, so the 5 stays as it was set.
    EXPECT_EQ(s.words[kDisplayResolution], 5);
    EXPECT_EQ(Hw::GetDisplayDeviceState().backBufferWidth, 1920);
    EXPECT_EQ(Hw::GetDisplayDeviceState().backBufferHeight, 1080);
}

// The override sizes the back buffer and its scene past the mode list's
// rule, in a window, and leaves the record and the lists alone; 0 x 0 gives
// the mode back.
TEST(DisplaySettings, BackBufferOverrideTakesThePlaceOfTheMode)
{
    ResetCounter counter;
    BuildModeLists({{{1024, 768, 60}, {800, 600, 60}}});
    ClearSettings();
    ASSERT_EQ(SetBackBufferOverride(640, 360), 1);
    // The first-run defaults: exclusive full screen.
    ApplyDisplay(1, 0);
    // The record still holds mode 0, which means full screen; the override alone makes it a
    // window.
    EXPECT_EQ(HW::OsWindow::GetRequestedMode(), HW::OsWindow::kModeWindowed);
    EXPECT_EQ(Hw::GetDisplayDeviceState().backBufferWidth, 640);
    EXPECT_EQ(Hw::GetDisplayDeviceState().backBufferHeight, 360);
    EXPECT_EQ(Hw::GetDisplayDeviceState().sceneWidth, 640);
    EXPECT_EQ(Hw::GetDisplayDeviceState().sceneHeight, 360);
    EXPECT_EQ(GetModeCount(), 1);
    cDisplaySettings s;
    GetDisplaySettings(s);
    EXPECT_EQ(s.words[kDisplayResolution], 0);
    EXPECT_EQ(s.words[kDisplayModeIndex], 0);
    EXPECT_GT(gResets, 0);

    // A refused size keeps the one set.
    EXPECT_EQ(SetBackBufferOverride(20, 360), 0);
    EXPECT_EQ(SetBackBufferOverride(640, kMaxBackBufferSide + 1), 0);
    ApplyDisplay(0, 0);
    EXPECT_EQ(Hw::GetDisplayDeviceState().backBufferWidth, 640);

    // Also needed for the tests that follow, since the override would go on replacing their modes.
    ASSERT_EQ(SetBackBufferOverride(0, 0), 1);
    ApplyDisplay(0, 0);
    EXPECT_EQ(HW::OsWindow::GetRequestedMode(), HW::OsWindow::kModeFullScreen);
    EXPECT_EQ(Hw::GetDisplayDeviceState().backBufferWidth, 1024);
    EXPECT_EQ(Hw::GetDisplayDeviceState().backBufferHeight, 768);
}

TEST(DisplaySettings, BackBufferSizeText)
{
    struct Case {
        const char* text;
        int ok, width, height;
    };
    // Both sides must lie in 64 to 8192, ends included, and the text must match as a whole: no
    // blanks, sign, capital X or trailing part. The eleven-digit width does not fit a 32-bit int
    // and is refused, not wrapped.
    const Case cases[] = {
        {"640x360", 1, 640, 360},   {"1280x720", 1, 1280, 720}, {"64x8192", 1, 64, 8192},
        {"63x360", 0, 0, 0},        {"640x8193", 0, 0, 0},      {"640", 0, 0, 0},
        {"640x", 0, 0, 0},          {"x360", 0, 0, 0},          {"640x360 ", 0, 0, 0},
        {" 640x360", 0, 0, 0},      {"640X360", 0, 0, 0},       {"-640x360", 0, 0, 0},
        {"99999999999x360", 0, 0, 0}, {"640x360x2", 0, 0, 0},   {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A refused text must leave both at 0, so "640x" may not hand out the 640 it has read.
        int w = 0, h = 0;
        EXPECT_EQ(ParseBackBufferSize(c.text, &w, &h), c.ok) << c.text;
        EXPECT_EQ(w, c.width) << c.text;
        EXPECT_EQ(h, c.height) << c.text;
    }
    int w = 0, h = 0;
    EXPECT_EQ(ParseBackBufferSize(nullptr, &w, &h), 0);
}

TEST(DisplaySettings, AdapterBeyondTheCountSelectsAdapterZero)
{
    BuildModeLists({{{1920, 1080, 60}}, {{1280, 720, 60}}});
    ClearSettings();
    // Two adapters exist, so 5 falls back to 0 and not to the last one, unlike a resolution index,
    // which is clamped.
    SetDisplayAdapter(5);
    ApplyDisplay(0, 0);
    EXPECT_EQ(Hw::GetDisplayDeviceState().adapter, 0);
}

TEST(DisplaySettings, SceneSizeRule)
{
    struct Case {
        int w, h, sceneW, sceneH;
    };
    // Very wide sizes keep the height and take about 2.38 times it as width: 1440 * 2.38 = 3427.2,
    // so 3427. The others keep the width and take 9/16 of it: 1280 * 9 / 16 = 720. The scene can
    // therefore be taller than the back buffer, as with 2560 x 1080.
    const Case cases[] = {
        {3440, 1440, 3427, 1440}, // 2.39:1 keeps the height
        {2560, 1080, 2560, 1440}, // 2.37:1 takes a 16:9 scene of the width
        {1920, 1080, 1920, 1080},
        {1280, 1024, 1280, 720},
        {5120, 1440, 3427, 1440},
    };
    for (const Case& c : cases) {
        const Hw::cSceneSize s = Hw::ComputeSceneSize(c.w, c.h);
        EXPECT_EQ(s.width, c.sceneW) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.sceneH) << c.w << "x" << c.h;
    }
}

TEST(DisplaySettings, WindowModeTable)
{
    EXPECT_EQ(WindowModeFromDisplayMode(0, 0), HW::OsWindow::kModeFullScreen);
    // The second argument turns display mode 0 from full screen into a full window; mode 2 stays
    // windowed even with a 3 there.
    EXPECT_EQ(WindowModeFromDisplayMode(0, 1), HW::OsWindow::kModeFullWindow);
    EXPECT_EQ(WindowModeFromDisplayMode(1, 0), HW::OsWindow::kModeFullWindow);
    EXPECT_EQ(WindowModeFromDisplayMode(2, 3), HW::OsWindow::kModeWindowed);
    EXPECT_EQ(WindowModeFromDisplayMode(3, 0), HW::OsWindow::kModeVirtualDesktop);
}

TEST(DisplaySettings, SameModeAndSizeChangesNothingUnlessForced)
{
    ResetCounter counter;
    // Asking for the mode already in use leaves the size as the one thing that can differ.
    const int mode = HW::OsWindow::GetCurrentMode();
    // Counts one reset provided the device state does not hold 1600 x 900 yet.
    Hw::SetWindowMode(mode, 1600, 900, 0);
    EXPECT_EQ(Hw::GetDisplayDeviceState().sceneWidth, 1600);
    EXPECT_EQ(gResets, 1);
    Hw::SetWindowMode(mode, 1600, 900, 0);
    EXPECT_EQ(gResets, 1);
    // The last argument forces the reset although nothing differs.
    Hw::SetWindowMode(mode, 1600, 900, 1);
    EXPECT_EQ(gResets, 2);
    EXPECT_EQ(Hw::GetDisplayDeviceState().backBufferWidth, 1600);
}

// Each mip bias option applies its bias; one outside the table applies none,
// whatever was applied before.
TEST(DisplaySettings, MipBiasOptionsAndOnesOutsideTheTable)
{
    ResetCounter counter;
    BuildModeLists({{{1920, 1080, 60}}});
    ClearSettings();
    // The order matters: -1 follows the bias -1.0 and 7 follows 1.0, so a bias left over from the
    // step before would show.
    const struct {
        int option;
        float bias;
    } cases[] = {{0, 1.0f}, {3, 0.0f}, {2, -1.0f}, {-1, 0.0f}, {1, 0.0f}, {0, 1.0f}, {7, 0.0f}};
    for (const auto& c : cases) {
        SetDisplayMipBias(c.option);
        ApplyDisplay(0, 0);
        EXPECT_FLOAT_EQ(Hw::GetDisplayDeviceState().mipBias, c.bias) << "option " << c.option;
    }
    // Takes the out-of-table option 7 out of the record again.
    ClearSettings();
}
