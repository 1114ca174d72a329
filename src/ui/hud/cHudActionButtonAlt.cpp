/*
 * Drives a button prompt whose arrow part turns half a circle to follow the sense in which the
 * stick is rotated. AddPress, SetCharge and ForceSense store state, and Update turns it into part
 * playback, track speeds and the arrow's angle. The stick and a HUD-wide flag are reached through
 * function pointers shared by all buttons, and either may be null. Closing takes two steps:
 * StartCloseTimer sets a countdown that Update runs down, and CanClose answers 1 once it is at
 * zero.
 */
#include "ui/hud/cHudActionButtonAlt.h"

#include "ui/hud/cHudChargeGauge.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {
constexpr float kAltPi = 3.14159265f;
constexpr float kAltGaugeRise = 7.0f;
cHudActionButtonAlt::cSource gAltSource;
} // namespace

void cHudActionButtonAlt::SetSource(const cSource& source)
{
    gAltSource = source;
}

int cHudActionButtonAlt::Start()
{
    PlayAll(kStop);
    PlayAll(kPlay);
    // These stops must follow the play of all parts, or part 301 would already run before Update
    // has seen a press.
    PlayPart(302, kStop, 1);
    PlayPart(301, kStop, 1);
    pressed = closeTimer = pulseFrames = forceOn = forceOff = 0;
    shownSense = detectedSense = displayedSense = wrongSenseFrames = 0;
    // With -1 the first reading only records its quadrant, as there is no earlier one to compare
    // with.
    lastQuadrant = -1;
    flipAngle = fill = 0.0f;
    NoteInputDevice(HudInputDevice);
    return 1;
}

void cHudActionButtonAlt::OnOpen()
{
    if (gAltSource.setHudFlag != nullptr)
        gAltSource.setHudFlag(1);
    ShowInputParts();
}

void cHudActionButtonAlt::OnClose()
{
    HudCloseHeld(charge);
}

void cHudActionButtonAlt::OnInputModeChanged(int)
{
    ShowInputParts();
    NoteInputDevice(HudInputDevice);
}

int cHudActionButtonAlt::Quadrant(float x, float y)
{
    if (x * x + y * y < kStickRadius * kStickRadius)
        return -1;
    // Negating both inputs puts the seam between pi and -pi on positive x, so that sector needs
    // two tests. For example (1000, 0) lies on the seam and gives 1, while (0, 1000) gives -pi/2
    // and so 2.
    const float a = std::atan2(-y, -x);
    if (a > 3.0f * kAltPi / 4.0f || a < -3.0f * kAltPi / 4.0f)
        return 1;
    if (a >= -3.0f * kAltPi / 4.0f && a < -kAltPi / 4.0f)
        return 2;
    if (a > kAltPi / 4.0f && a <= 3.0f * kAltPi / 4.0f)
        return 3;
    return 0;
}

int cHudActionButtonAlt::ReadStickTurn()
{
    float x = 0.0f, y = 0.0f;
    if (gAltSource.stick != nullptr)
        gAltSource.stick(HudInputDevice, &x, &y);
    const int q = Quadrant(x, y);
    // Inside the radius lastQuadrant and the frame count stay as they are, so a turn can go on
    // after the stick crosses the centre.
    if (q < 0)
        return displayedSense;
    const bool changed = lastQuadrant >= 0 && q != lastQuadrant;
    if (lastQuadrant >= 0) {
        // The quadrant a turn of each sense goes to next.
        static constexpr int kSenseOne[4] = {2, 3, 1, 0}, kSenseZero[4] = {3, 2, 0, 1};
        // Sense 1 runs through 0, 2, 1, 3 and back to 0. A jump to the opposite quadrant, such as
        // 0 to 1, is in neither table and leaves the detected sense alone.
        if (q == kSenseOne[lastQuadrant])
            detectedSense = 1;
        else if (q == kSenseZero[lastQuadrant])
            detectedSense = 0;
    }
    lastQuadrant = q;
    if (detectedSense != displayedSense) {
        // The new sense must last four readings outside the radius, which keeps a short slip from
        // flipping the arrow. Going from quadrant 0 to 2 while 0 is displayed counts 1, and three
        // more readings in quadrant 2 switch the display to 1.
        if (++wrongSenseFrames >= kWrongSenseFrames) {
            displayedSense = detectedSense;
            wrongSenseFrames = 0;
        }
    } else if (changed) {
        wrongSenseFrames = 0;
    }
    return displayedSense;
}

void cHudActionButtonAlt::Update()
{
    // pressed stays set until the next Start, so this test runs on every later update.
    if (pressed != 0 && TestPart(302, 0x700, 1) == 0)
        PlayPart(301, kPlay, 1);
    // A fill of 0.5 gives speeds of 6.0 here and 1.3 for part 10.
    SetPartSpeed(100, 10.0f * fill + 1.0f, 1);
    SetPartSpeed(10, 0.6f * fill + 1.0f, 1);
    if (closeTimer > 0)
        --closeTimer;
    if (pulseFrames <= 0) {
        PlayPart(500, kStop, 1);
    } else {
        --pulseFrames;
        SetPartTrackFrame(500, GetPartTrackFrame(401, HudTrackBits::kAll), HudTrackBits::kAll, 1);
        PlayPart(500, kPlay, 1);
    }
    // A forced sense skips the stick reading, and forceOn wins when both are set.
    shownSense = forceOn != 0 ? 1 : forceOff != 0 ? 0 : ReadStickTurn();
    const float target = shownSense != 0 ? kAltPi : 0.0f;
    // Half a turn at 0.2 a step takes 16 updates, and the clamp makes the last step land exactly
    // on the target.
    if (flipAngle < target)
        flipAngle = std::min(flipAngle + kFlipStep, target);
    else
        flipAngle = std::max(flipAngle - kFlipStep, target);
    D3DXVECTOR4 rot = GetPartBaseRotation(10);
    rot.y = flipAngle;
    SetPartRotation(10, rot);
    // A forced sense holds for one update, so a caller has to repeat it every frame.
    forceOn = forceOff = 0;
    WatchInputDevice();
}

void cHudActionButtonAlt::AddPress(int isPressed)
{
    if (isPressed == 0)
        return;
    pressed = 1;
    // Four quick presses give 8, 16, 24 and then 30, so fast mashing cannot prolong the pulse
    // without limit.
    pulseFrames = std::min(pulseFrames + kPulsePerPress, kPulseCap);
}

void cHudActionButtonAlt::SetCharge(float current, int maximum, int flagA, int flagB, const D3DXVECTOR4& at)
{
    if (charge == nullptr) {
        charge = dynamic_cast<cHudChargeGauge*>(CreateChild(kChargeId, GetPriority()));
        if (charge == nullptr)
            return;
        // Styles are set only when the gauge is made, so flagB has no effect on later calls.
        charge->SetStyles(0, 0, 0, flagB);
    }
    charge->SetCompletion(0, flagA);
    charge->SetMaximum(maximum);
    charge->SetCurrent(current);
    charge->EnsureMeter();
    charge->SetLayerMask(altLayer, displayMask);
    if (current > 1.5f)
        pressed = 1;
    fill = cHudChargeGauge::Ratio(current, maximum);
    // This comes after the gauge exists, because SetPosition splits the place between button and
    // gauge.
    SetPosition(at);
}

void cHudActionButtonAlt::StartCloseTimer()
{
    if (charge != nullptr)
        charge->Fade();
    closeTimer = kCloseFrames;
}

int cHudActionButtonAlt::CanClose()
{
    // This is more than a query: once the timer is out, each call also clears the HUD-wide flag
    // that OnOpen set.
    if (closeTimer > 0)
        return 0;
    if (gAltSource.setHudFlag != nullptr)
        gAltSource.setHudFlag(0);
    return 1;
}

void cHudActionButtonAlt::SetVariant(int on)
{
    const int pad = HudInputDevice == 1 ? 1 : 0;
    if (on != 0) {
        SetPartVisible(10, 1, 1);
        SetPartVisible(20, 0, 1);
        if (pad != 0) {
            SetPartVisible(12, 0, 1);
        } else {
            SetPartVisible(13, 0, 1);
            SetPartVisible(400, 0, 1);
        }
    } else {
        SetPartVisible(10, 0, 1);
        SetPartVisible(pad != 0 ? 20 : 12, 1, 1);
    }
}

void cHudActionButtonAlt::ShowInputParts()
{
    SetAllVisible(1);
    ResetPartScale(14);
    ResetPartScale(100);
    if (HudInputDevice == 1)
        return;
    for (int part : {20, 21, 22, 13, 400})
        SetPartVisible(part, 0, 1);
    SetPartVisible(12, 1, 1);
    SetPartPosition(14, GetPartBasePosition(15));
    SetPartPosition(100, GetPartBasePosition(101));
}

void cHudActionButtonAlt::SetPosition(const D3DXVECTOR4& at)
{
    anchor = at;
    if (charge == nullptr) {
        SetPartPosition(1, at);
        return;
    }
    // With a gauge the two move apart around the anchor: y 100 puts the button at 107 and the
    // gauge at 93.
    SetPartPosition(1, D3DXVECTOR4(at.x, at.y + kAltGaugeRise, at.z, 1.0f));
    charge->SetPosition(D3DXVECTOR4(at.x, at.y - kAltGaugeRise, at.z, 1.0f));
}

void cHudActionButtonAlt::SetLayerMask(int value, std::uint32_t mask)
{
    altLayer = value;
    displayMask = mask;
    SetLayer(value);
    SetDisplayMask(mask);
    if (charge != nullptr)
        charge->SetLayerMask(value, mask);
    ShowInputParts();
}
