/*
 * Turns a total and a remaining time into a pointer angle, colours, alpha and an optional number
 * readout. SetTime picks a single or a long dial and opens it, and Frame then derives everything
 * from the stored times. Crossing the long limit closes all elements and builds the other kind.
 * The pulse and fade advance by a fixed amount a call, so Frame is meant to run once per frame.
 */
#include "ui/hud/cHudTimerDial.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudTimerDisplay.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudWorkHandle.h"
#include "ui/hud/cHudPlayerGauge.h"
#include "ui/layout/IdWorkManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kDialPlayForward = 0, kDialPlayRewind = 3;
constexpr int kPointerPart = 100, kColourPartA = 10, kColourPartB = 12, kScalePart = 5;
constexpr int kColourParts[cHudTimerDial::kColours] = {10, 10, 10, 10, 12, 12, 12, 12};
constexpr float kDialFadeStep = 0.1f, kPulseFrames = 30.0f;

struct cPulseRow {
    float above, factor;
};
// Rows must stay in falling order, since the first one exceeded wins: 0.45 skips 0.5 and takes
// 1.015.
constexpr cPulseRow kPulseRows[] = {{0.5f, 1.025f}, {0.4f, 1.015f}, {0.3f, 0.995f}, {0.25f, 0.975f},
                                    {0.2f, 0.955f}, {0.15f, 0.875f}, {0.1f, 0.855f}, {0.05f, 0.825f}};

cHudWork* MakeDialWork(std::uint32_t id, int slot)
{
    return HudCreateOnLayer(id, slot, cHudTimerDial::kLayer, cHudTimerDial::kMask);
}

// remaining / total, 0 for a zero total or no time left.
float DialFraction(float total, float remaining)
{
    return remaining > 0.0f && total != 0.0f ? remaining / total : 0.0f;
}

} // namespace

float cHudTimerDial::PulseFactor(float e, float old)
{
    for (const cPulseRow& row : kPulseRows) {
        if (e > row.above)
            return row.factor;
    }
    return old;
}

float cHudTimerDial::ColourFade(float totalFrames, float fraction)
{
    const float threshold = totalFrames > 180.0f ? 50.0f : 30.0f;
    // Works in degrees the pointer has turned. With a total of 300 and half left, 180 degrees are
    // gone, 130 past the threshold of 50, so the fade is 0.35.
    const float elapsed = (1.0f - fraction) * 360.0f;
    if (elapsed < threshold)
        return 1.0f;
    const float g = 1.0f - (elapsed - threshold) * 0.005f;
    return g < 0.1f ? 0.0f : g;
}

float cHudTimerDial::ReadoutHeight(int healthUnits, int healthBonus)
{
    // Seven units without the bonus make 2800 and give 260; eight make 3200 and give 240; thirteen
    // with the bonus make 7200 and give 220.
    const int vitality = healthUnits * 400 + (healthBonus != 0 ? 2000 : 0);
    if (vitality <= 2992)
        return 260.0f;
    return vitality < 6993 ? 240.0f : 220.0f;
}

void cHudTimerDial::Start()
{
    Close();
}

void cHudTimerDial::Close()
{
    HudCloseHeld(dial);
    HudCloseHeld(ring);
    HudCloseHeld(readout);
    total = remaining = scaleTime = 0.0f;
    pulseCounter = 0.0f;
    pulseFactor = 1.0f;
    isLongDial = readoutWanted = frozen = fadeState = shown = 0;
    fadeAlpha = alpha = colourScale = 1.0f;
    angle = readoutValue = 0.0f;
    readoutLong = 0;
}

void cHudTimerDial::Forget(const cHudWork* work)
{
    for (cHudWork** w : {&dial, &ring, &readout}) {
        if (work == nullptr || *w == work)
            *w = nullptr;
    }
}

// Overwrites the held pointers without closing them, so nothing may be open on entry; SetTime
// closes the old kind first.
int cHudTimerDial::Open(int wantLong)
{
    if (wantLong != 0) {
        ring = MakeDialWork(kRingId, positionSlot);
        pulseFactor = 1.025f;
    }
    dial = MakeDialWork(wantLong != 0 ? kLongId : kSingleId, positionSlot);
    // A long dial needs both elements. If either is missing Close drops the other, and shown stays
    // 0 so the next SetTime tries again.
    if (dial == nullptr || (wantLong != 0 && ring == nullptr)) {
        Close();
        return 0;
    }
    isLongDial = wantLong;
    if (wantLong == 0) {
        for (int i = 0; i < kColours; ++i) {
            colours[i] = D3DXVECTOR4(1, 1, 1, 1);
            // Four keys are read from each of the two parts: index 5 is key 1 of part 12. Frame
            // scales these recorded colours afresh, so the fade doesn't compound.
            dial->GetPartColorKey(kColourParts[i], i % 4, &colours[i]);
        }
    }
    shown = 1;
    for (cHudWork* w : {dial, ring}) {
        if (w != nullptr) {
            w->PlayAll(kDialPlayRewind);
            w->PlayAll(kDialPlayForward);
        }
    }
    return 1;
}

void cHudTimerDial::SetTime(float t, float r)
{
    const int wantLong = t > kLongFrom ? 1 : 0;
    if (shown != 0 && wantLong != (total > kLongFrom ? 1 : 0)) {
        // Close clears the readout request and its scale, so they are carried over the change of
        // kind. The frozen and fade words are not kept and must be set again.
        const int keepReadout = readoutWanted;
        const float keepScale = scaleTime;
        Close();
        readoutWanted = keepReadout;
        scaleTime = keepScale;
    }
    if (shown != 0 || Open(wantLong) != 0) {
        total = t;
        remaining = r;
    }
}

void cHudTimerDial::SetTimeWithReadout(float t, float r, float scale)
{
    SetTime(t, r);
    // These come after SetTime because a Close inside it would clear them.
    scaleTime = scale;
    readoutWanted = 1;
}

void cHudTimerDial::SetPosition(const D3DXVECTOR4& point)
{
    // Nothing is stored, so a position given before the dial exists is lost. SetScale works the
    // same way.
    if (dial != nullptr)
        dial->SetPartPosition(kPointerPart, point);
}

void cHudTimerDial::SetScale(float x)
{
    if (dial != nullptr)
        dial->SetPartScale(kScalePart, D3DXVECTOR4(x, 1.2f * x, 0, 0));
}

void cHudTimerDial::SetLayerVisible(int visible)
{
    // Both instances make their elements on this one layer, so hiding it isn't limited to the
    // instance called.
    IdWorkManager::SetLayerHidden(kLayer, visible == 0 ? 1 : 0);
}

void cHudTimerDial::Restart()
{
    if (readout != nullptr) {
        readout->PlayAll(kDialPlayRewind);
        readout->PlayAll(kDialPlayForward);
    }
}

// cHudTimerDial::Frame: the dial's step. In: total and remaining time, the
// scale time, frozen and fade words. State: the pulse, the recorded part
// colours. Out: the pointer's angle, the dial's alpha and colours, the
// ring's fill and the readout's place, format and value.
void cHudTimerDial::Frame()
{
    if (shown == 0 || dial == nullptr)
        return;
    pulseCounter += 1.0f;
    const float c = DialFraction(total, remaining);
    if (isLongDial != 0) {
        const float e = std::min(pulseFactor * c, 1.0f);
        // Alpha rises to 1 over 30 frames and falls over the next 30: a counter of 45 gives 0.5.
        alpha = pulseCounter < kPulseFrames ? pulseCounter / kPulseFrames
                                            : 1.0f - (pulseCounter - kPulseFrames) / kPulseFrames;
        if (pulseCounter > 2.0f * kPulseFrames) {
            pulseCounter = 0.0f;
            // The factor is chosen only as a pulse restarts, from the old factor times the
            // fraction: 1.025 at half time gives 0.5125, which keeps 1.025.
            pulseFactor = PulseFactor(e, pulseFactor);
        }
        // The scale time makes one full turn for every 60: with 120 and half the time left the
        // pointer stands at -360 degrees, where without a scale it would be at -180.
        angle = -360.0f * c * (scaleTime != 0.0f ? scaleTime / 60.0f : 1.0f);
    } else {
        colourScale = frozen != 0 ? 1.0f : ColourFade(total, c);
        if (colourScale > 0.0f) {
            for (int i = 0; i < kColours; ++i) {
                const D3DXVECTOR4& k = colours[i];
                dial->SetPartColor(kColourParts[i], D3DXVECTOR4(k.x * colourScale, k.y * colourScale,
                                                                 k.z * colourScale, k.w * colourScale));
            }
        } else {
            // No colour is written at zero, so the parts would keep their last faint one; they are
            // moved far away instead.
            dial->SetPartPosition(kColourPartA, D3DXVECTOR4(0, -3000.0f, 0, 0));
            dial->SetPartPosition(kColourPartB, D3DXVECTOR4(0, -3000.0f, 0, 0));
        }
        angle = -360.0f * c;
        alpha = frozen != 0 ? 0.5f : 1.0f;
    }
    fadeAlpha = std::clamp(fadeAlpha + (fadeState != 0 ? -kDialFadeStep : kDialFadeStep), 0.0f, 1.0f);
    if (fadeState != 0 && ring != nullptr)
        ring->SetAlpha(fadeAlpha);
    dial->SetPartRotation(kPointerPart, D3DXVECTOR4(0, 0, angle * std::numbers::pi_v<float> / 180.0f, 0));
    if (readoutWanted != 0)
        alpha = 1.0f;
    // A fade out takes ten frames from full and overrides the pulse, the frozen half alpha and the
    // full alpha a readout asks for.
    dial->SetAlpha(fadeState != 0 ? fadeAlpha : alpha);
    if (ring != nullptr)
        ring->SetPartScaleX(1, DialFraction(total, remaining), 0);
    if (readoutWanted == 0)
        return;
    if (readout == nullptr)
        readout = MakeDialWork(kReadoutId, positionSlot);
    readoutLong = (scaleTime != 0.0f ? scaleTime : total) > kLongReadout ? 1 : 0;
    // With a scale the readout shows the same fraction of that scale: 150 of 300 left with a scale
    // of 6000 shows 3000, and 6000 also selects the clock format.
    readoutValue = scaleTime != 0.0f ? DialFraction(total, remaining) * scaleTime : remaining;
    auto* display = dynamic_cast<cHudTimerDisplay*>(readout);
    // The cast gives null for a failed creation as well as for another element type, so both end
    // here.
    if (display == nullptr)
        return;
    const auto& source = cHudPlayerGauge::GetSource();
    // The source callbacks are optional; without them the height is that of the lowest class, 260.
    const int units = source.healthUnits != nullptr ? source.healthUnits() : 0;
    const int bonus = source.healthBonus != nullptr ? source.healthBonus() : 0;
    display->SetPosition(D3DXVECTOR4(0, ReadoutHeight(units, bonus), 0, 1));
    if (readoutLong != 0)
        display->SetModeClock();
    else
        display->SetModeRaw();
    display->SetTime(readoutValue);
}
