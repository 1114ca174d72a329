/*
 * Turns the output bus's RMS and peak levels into falling bars with held peaks and draws them as
 * debug rectangles. The parameterless Step is the entry point: when the meter is shown it fetches
 * the analysis, passes it to Feed, which moves each channel's two readings by one frame, and then
 * draws. Startup sets the readings to the floor first, and they stand still while the meter is
 * hidden.
 */
#include "sound/environment/SoundLevelMeter.h"

#include "cue/CriAtomExAsrRack.h"
#include "cue/CriAtomEx.h"
#include "hw/debug/HwDebug.h"
#include "sound/SoundDecibel.h"
#include "sound/environment/SoundEnv.h"

#include <algorithm>

namespace SoundLevelMeter {
namespace {

constexpr float kLevelFall = 0.6666667f;
constexpr float kPeakFall = 0.16666667f;
constexpr int kMeterBus = 0;
constexpr int kDevStateLow = 30, kDevStateHigh = 31;
constexpr float kScaleMarks[] = {-60, -40, -30, -20, -15, -10, -5, 0};
constexpr float kWarnPeak = -5.0f;
constexpr std::uint32_t kBarColour = 0xFF40C040, kPeakColour = 0xFFFFFFFF;
constexpr std::uint32_t kWarnColour = 0xFFFFFF00, kClipColour = 0xFFFF0000;
constexpr float kRowHeight = 8.0f;

struct cPlacement {
    float x, y, scale, width;
};
// Where the meter is drawn when enabled, and when asked for by the state.
constexpr cPlacement kEnabledPlacement = {930.0f, 300.0f, 0.75f, 2.0f};
constexpr cPlacement kDevPlacement = {300.0f, 600.0f, 1.0f, 5.0f};

Reading gReadings[kSets][kChannels];
bool gEnabled = false;

void Step(Reading& r, float linear)
{
    const float db = LinearToDecibel(linear);
    // A louder input is taken at once; a quieter one lets the level drop by at most two thirds of
    // a decibel per step, 20 dB in 30 steps. The floor bounds it below.
    r.level = std::max({r.level - kLevelFall, db, kSoundFloorDecibel});
    if (r.peak < r.level) {
        r.peak = r.level;
        r.hold = kPeakHoldFrames;
    } else if (r.hold > 0) {
        --r.hold;
    } else {
        // After the hold runs out the peak sinks by a sixth of a decibel per step, 10 dB in 60
        // steps. The next reading that passes it starts a new hold.
        r.peak = std::max(r.peak - kPeakFall, kSoundFloorDecibel);
    }
}

int RowCount()
{
    const int c = SoundEnv::GetOutputClass();
    return c == kOutputMono ? 1 : SoundEnv::IsSurroundClass(c) ? kChannels : 2;
}

void Draw()
{
    const cPlacement& at = gEnabled ? kEnabledPlacement : kDevPlacement;
    const float rowHeight = kRowHeight * at.scale;
    const int rows = RowCount();
    for (int c = 0; c < rows; ++c) {
        const float y = at.y + rowHeight * static_cast<float>(c);
        for (int set = 0; set < kSets; ++set) {
            const Reading& r = gReadings[set][c];
            const float top = y + rowHeight * 0.5f * static_cast<float>(set);
            const float bottom = top + rowHeight * 0.5f;
            DebugFillRect(at.x, top, at.x + BarLength(r.level, at.width), bottom, kBarColour);
            // Only set 0, the RMS reading, changes its peak colour: from -5 dB it warns, from 0 dB
            // it shows clipping.
            const std::uint32_t peakColour =
                set != 0 ? kPeakColour : r.peak >= 0.0f ? kClipColour : r.peak >= kWarnPeak ? kWarnColour : kPeakColour;
            const float px = at.x + BarLength(r.peak, at.width);
            DebugFillRect(px, top, px + 1.0f, bottom, peakColour);
        }
    }
    const float labelY = at.y + rowHeight * static_cast<float>(rows);
    // The marks go through BarLength like the bars, so they line up with the stretched scale; -20
    // is printed as 20.
    for (float mark : kScaleMarks)
        DebugPrint2D(at.x + BarLength(mark, at.width), labelY, "%d", static_cast<int>(-mark));
}

} // namespace

void Startup()
{
    for (auto& set : gReadings)
        for (Reading& r : set)
            r = {kSoundFloorDecibel, kSoundFloorDecibel, 0};
    gEnabled = false;
}

void Shutdown() { gEnabled = false; }

void SetEnabled(bool on) { gEnabled = on; }

bool IsShown()
{
    const int state = DebugModeQuery();
    return gEnabled || state == kDevStateLow || state == kDevStateHigh;
}

void Step()
{
    // The analyzer is queried only once the library is initialized.
    if (!IsShown() || !criAtomEx_IsInitialized())
        return;
    CriAtomExAsrBusAnalyzerInfo info;
    criAtomExAsrRack_GetBusAnalyzerInfo(0, kMeterBus, &info);
    Feed(info.rms, info.peak);
    Draw();
}

void Feed(const float first[kChannels], const float second[kChannels])
{
    for (int c = 0; c < kChannels; ++c) {
        Step(gReadings[0][c], first[c]);
        Step(gReadings[1][c], second[c]);
    }
}

const Reading& Get(int set, int channel)
{
    // Out-of-range indices give the nearest valid reading.
    return gReadings[std::clamp(set, 0, kSets - 1)][std::clamp(channel, 0, kChannels - 1)];
}

float BarLength(float decibel, float widthFactor)
{
    // A decibel is worth one unit up to -40, two up to -20 and three above. For -10 dB the sum is
    // 50 + 30 + 10 = 90, and a width factor of 2 makes it 180.
    const float v = std::max(decibel, kBarFloor);
    float length = v + 60.0f;
    if (v >= -40.0f)
        length += v + 40.0f;
    if (v >= -20.0f)
        length += v + 20.0f;
    return length * widthFactor;
}

} // namespace SoundLevelMeter
