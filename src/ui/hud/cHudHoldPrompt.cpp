/*
 * Runs the hold-to-confirm prompt and an eight-segment bar. The screen calls Open, then SetHeld
 * each frame to turn the button state into a held countdown, SetProgress to feed the charge gauge,
 * and Complete at the end. Update turns the stored fill into animation speeds. Gauge, icon, effect
 * and completion are child elements placed around one anchor, and any of them may be null, so each
 * use is guarded. The segment bar works on its own, from SetFill alone.
 */
#include "ui/hud/cHudHoldPrompt.h"

#include "ui/hud/HudCueLog.h"
#include "ui/hud/HudWorkOps.h"
#include "ui/hud/cHudChargeGauge.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {
cHudHoldPrompt::cSource gHoldSource;
constexpr int kHoldPriority = 230, kHoldEffectPriority = 190, kHoldMeterPriority = 200, kHoldIconPriority = 231;
constexpr float kHoldStoppedFrame = 22.48f;
constexpr std::uint32_t kUiHeldBit = 0x10000000u;
} // namespace

void cHudHoldPrompt::SetSource(const cSource& source)
{
    gHoldSource = source;
}

int cHudHoldPrompt::Start()
{
    PlayAll(kStop);
    PlayAll(kPlay);
    PlayPart(302, kStop, 1);
    PlayPart(301, kStop, 1);
    heldFrames = -1;
    releaseFrames = 0;
    keyHint = 1;
    NoteInputDevice(HudInputDevice);
    return 1;
}

void cHudHoldPrompt::EnsureGauge()
{
    if (gauge != nullptr)
        return;
    // The cast gives null when no child was made or it is of another class; a later call then
    // tries again.
    gauge = dynamic_cast<cHudChargeGauge*>(CreateChild(kGaugeId, GetPriority()));
    if (gauge != nullptr) {
        gauge->SetCompletion(cHudChargeMeter::kCentre, 1);
        gauge->SetLayerMask(holdLayer, displayMask);
    }
}

void cHudHoldPrompt::Open()
{
    SetKeyHint(HudInputDevice, 1);
    EnsureGauge();
    if (gauge != nullptr) {
        gauge->SetFillVisible(0);
        gauge->SetMaximum(1);
        gauge->SetCurrent(0.0f);
        gauge->EnsureMeter();
        gauge->SetMeterGlyphs();
    }
    fill = 0.0f;
    SetPriority(kHoldPriority);
    icon = CreateChild(kIconId, GetPriority());
    if (icon != nullptr)
        icon->SetPartCell(10, kIconCell, 1, 0);
    SetPosition(anchor);
}

int cHudHoldPrompt::IsButtonDown(int group) const
{
    const std::uint32_t pad = gHoldSource.padState != nullptr ? gHoldSource.padState() : 0;
    // Group 0 tests bits 16 to 19, group 1 bits 20 to 23, and any other group both sets.
    const std::uint32_t mask = group == 0 ? 0xf0000u : group == 1 ? 0xf00000u : 0xff0000u;
    if ((pad & mask) != 0)
        return 1;
    // With input device 1 the pad alone decides; other devices go on to the key bindings and then
    // the UI word.
    if (HudInputDevice == 1)
        return 0;
    if (gHoldSource.binding != nullptr && gHoldSource.keyDown != nullptr) {
        for (int slot = 0; slot < 5; ++slot) {
            const int code = gHoldSource.binding(kConfirmButton, slot);
            if (code != kEmptySlot && gHoldSource.keyDown(code) != 0)
                return 1;
        }
    }
    const std::uint32_t ui = gHoldSource.uiButtons != nullptr ? gHoldSource.uiButtons() : 0;
    return (ui & kUiHeldBit) != 0 ? 1 : 0;
}

void cHudHoldPrompt::SetHeld(int group)
{
    // Held for eight frames after the release.
    if (IsButtonDown(group) != 0)
        heldFrames = kHeldFrames;
    else if (heldFrames >= 0)
        --heldFrames;
    // The countdown includes 0: after a release it runs 7, 6, down to 0, which still counts as
    // held, and the ninth released call gives -1. It rests at -1 until the next press.
    if (heldFrames >= 0) {
        PlayPart(10, kPlay, 1);
        releaseFrames = kReleaseFrames;
        if (effect == nullptr) {
            effect = CreateChild(kEffectId, kHoldEffectPriority);
            if (effect != nullptr)
                effect->SetPartPosition(1, anchor);
        }
    }
    if (heldFrames < 0) {
        if (IsPartPlaying(10, 0xFFFFFFFFu) == 0)
            PlayPart(10, kStop, 1);
        SetPartTrackFrame(410, kHoldStoppedFrame, HudTrackBits::kAll, 1);
        // Held calls keep resetting this count to 10, so the effect closes on the tenth call in a
        // row that is no longer held, and a new press in between starts the wait again.
        if (releaseFrames > 0 && --releaseFrames == 0)
            HudCloseHeld(effect);
    }
    if (gauge != nullptr)
        gauge->SetFillVisible(0);
    SetPosition(anchor);
    if (effect != nullptr)
        effect->SetPriority(kHoldEffectPriority);
    if (gauge != nullptr)
        gauge->SetMeterPriority(kHoldMeterPriority);
    if (icon != nullptr)
        icon->SetPriority(kHoldIconPriority);
}

void cHudHoldPrompt::SetProgress(float x)
{
    EnsureGauge();
    if (gauge != nullptr) {
        gauge->SetMaximum(1);
        gauge->SetCurrent(x);
        gauge->EnsureMeter();
        gauge->SetMeterGlyphs();
    }
    // This latches: a later, smaller x does not clear it, and Update goes on testing it.
    if (x > 1.5f)
        pressed = 1;
    fill = x;
}

void cHudHoldPrompt::Complete()
{
    // An earlier completion is closed first, so calling Complete twice does not leave two on
    // screen.
    HudCloseHeld(completion);
    completion = CreateChild(kCompletionId, GetPriority());
    if (completion != nullptr) {
        static constexpr int kCells[8] = {0, 1, 2, 0, 1, 0, 3, 4};
        // Parts 800 to 807 take their cells from the table in order; part 806, for example, gets
        // cell 3.
        for (int i = 0; i < 8; ++i)
            completion->SetPartPattern(800 + i, 348, kCells[i], 1, 0);
        completion->SetPartPosition(1, anchor);
    }
    HudPlayCue(this, kCompleteCue);
}

void cHudHoldPrompt::Update()
{
    WatchInputDevice();
    if (pressed != 0 && TestPart(302, 0x700, 1) == 0)
        PlayPart(301, kPlay, 1);
    // The animations quicken with the charge: a fill of 0 gives speed 1 to both parts, a fill of 1
    // gives 11 to part 100 and 1.6 to part 10.
    SetPartSpeed(100, 10.0f * fill + 1.0f, 1);
    SetPartSpeed(10, 0.6f * fill + 1.0f, 1);
    SetPartSpeed(410, 2.0f, 1);
    if (closeTimer > 0)
        --closeTimer;
}

void cHudHoldPrompt::SetKeyHint(int mode, int on)
{
    keyHint = on;
    if (on != 0 && mode == 1) {
        for (int part : {10, 11, 12, 100})
            SetPartVisible(part, 1, 1);
        SetPartVisible(14, 0, 1);
        SetPartVisible(15, 0, 1);
    } else if (on != 0) {
        SetPartVisible(14, 1, 1);
        SetPartVisible(15, 1, 1);
        SetPartKeyGlyph(24, kHintButton, 22, 0);
        for (int part : {10, 11, 12, 100})
            SetPartVisible(part, 0, 1);
    } else {
        for (int part : {10, 14, 15})
            SetPartVisible(part, 0, 1);
        // Turning the hint off in mode 1 leaves parts 11, 12 and 100 as they are.
        if (mode != 1) {
            for (int part : {11, 12, 100})
                SetPartVisible(part, 0, 1);
        }
    }
}

void cHudHoldPrompt::SetPosition(const D3DXVECTOR4& at)
{
    // The anchor is kept because SetHeld applies it again on every call, and Complete and the
    // effect are placed from it. Without a gauge the icon is not moved.
    anchor = at;
    SetPartPosition(1, at);
    if (gauge == nullptr)
        return;
    gauge->SetPosition(D3DXVECTOR4(at.x, at.y + 7.0f, at.z, 1.0f));
    if (icon != nullptr)
        icon->SetPartPosition(1, D3DXVECTOR4(at.x, at.y + 32.0f, at.z, 1.0f));
}

void cHudHoldPrompt::OnClose()
{
    HudCloseHeld(gauge);
    HudCloseHeld(completion);
    HudCloseHeld(effect);
    HudCloseHeld(icon);
}

// ---- the eight-segment bar

int cHudSegmentBar::Start()
{
    SetPartVisible(kFirstSegmentPart, 1, 1);
    HudReplay(this, kFirstSegmentPart, 1);
    for (int i = 1; i < kSegments; ++i) {
        SetPartVisible(kFirstSegmentPart + i, 0, 1);
        PlayPart(kFirstSegmentPart + i, kStop, 1);
    }
    HudReplay(this, kLevelPart, 1);
    ShowPartAs(kLevelPart, kLevelPart, kPlay, 1, 0, 224);
    nextSegment = 0;
    fullWidth = 10.0f;
    return 1;
}

void cHudSegmentBar::SetFill(float x)
{
    x = std::min(x, 1.0f);
    // An x of 0.5 reaches segment 4, so segments 0 to 4 show and nextSegment becomes 5. At 1 the
    // result is 8, which the loop caps at the last segment, 7. A smaller x than before hides
    // nothing; it only moves nextSegment back.
    const int reached = static_cast<int>(std::floor(x * 8.0f));
    for (int i = std::max(nextSegment, 0); i <= std::min(7, reached); ++i) {
        const int part = kFirstSegmentPart + i;
        // A segment already visible and playing is skipped so that its animation does not restart.
        if (IsPartPlaying(part, 0xFFFFFFFFu) != 0 && IsPartVisible(part) != 0)
            continue;
        SetPartVisible(part, 1, 1);
        HudReplay(this, part, 1);
    }
    nextSegment = reached + 1;
    // Below full, the level part is set to a frame in proportion, frame 5 for 0.5. At full it
    // changes to node 900, and the node test keeps repeated calls from restarting it.
    if (x < 1.0f) {
        SetPartTrackFrame(kLevelPart, fullWidth * x, 1821, 1);
    } else if (GetPartShownNode(kLevelPart) != 900) {
        ShowPartAsAll(kLevelPart, 900, kStop, 1, 0);
        PlayPart(kLevelPart, kPlay, 1);
    }
}
