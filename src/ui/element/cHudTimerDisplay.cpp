#include "ui/element/cHudTimerDisplay.h"

#include <cmath>

namespace {

// Frames to ten-thousandths of a second, in float as the digits expect.
constexpr float kSecondsPerFrame = 1.6666666f;
// What six digits show before they wrap: 100 minutes of clock, 6,000
// frames raw.
constexpr float kClockPeriodFrames = 100.0f * 60.0f * 60.0f;
constexpr float kRawPeriodFrames = 6000.0f;
constexpr std::uint32_t kSixDigits = 1000000;

} // namespace

std::uint32_t cHudTimerDisplay::ShownValue(float frames, int mode)
{
    // Reduced first: the product of a long time overflows an int.
    const float t = frames > 0.0f ? std::fmod(frames, mode == kRaw ? kRawPeriodFrames : kClockPeriodFrames) : 0.0f;
    float product = t * kSecondsPerFrame;
    product *= 100.0f;
    const auto v = static_cast<std::uint32_t>(product);
    if (mode == kRaw)
        return v % kSixDigits;
    const std::uint32_t c = static_cast<std::uint32_t>(static_cast<float>(v) * 0.01f) % 100;
    const std::uint32_t s = static_cast<std::uint32_t>(static_cast<float>(v) * 0.0001f);
    return ((s + 40 * (s / 60)) * 100 + c) % kSixDigits;
}

int cHudTimerDisplay::Start()
{
    cHudBasicWork::Start();
    mode = kRaw;
    time = 0.0f;
    blinkCounter = 0;
    SetModeClock();
    SetPartPosition(1, D3DXVECTOR4(0, 240, 0, 1));
    PlayAll(kPlay);
    return 1;
}

void cHudTimerDisplay::Update()
{
    if (mode == kRaw)
        return;
    ResetPartColor(103);
    if (++blinkCounter > 120)
        blinkCounter = 0;
}

void cHudTimerDisplay::Redraw()
{
    ShowNumber(ShownValue(time, mode), 1, 15, 14, 13, 12, 11, 10);
}

void cHudTimerDisplay::SetModeRaw()
{
    if (mode == kRaw)
        return;
    ResetPartColor(100);
    ResetPartColor(101);
    ResetPartColor(103);
    // The current colour is in factors 0..1, as SetPartColor takes them.
    D3DXVECTOR4 colour = *GetPartCurrentColor(103);
    colour.w = 0.0f;
    SetPartColor(103, colour);
    SetPartColor(102, colour);
    mode = kRaw;
    Redraw();
}

void cHudTimerDisplay::SetModeClock()
{
    if (mode == kClock)
        return;
    ResetPartColor(103);
    ResetPartColor(101);
    ResetPartColor(100);
    // The current colour is in factors 0..1, as SetPartColor takes them.
    D3DXVECTOR4 colour = *GetPartCurrentColor(100);
    colour.w = 0.0f;
    SetPartColor(100, colour);
    SetPartColor(102, colour);
    mode = kClock;
    Redraw();
}
