/*
 * Turns vitality and magic amounts into bar fills, orb units and the placing of the elements
 * around them. Post leaves values for the next Frame, which creates missing elements, applies the
 * values and then runs the blink, extension, timer, colour and placing steps in a fixed order. The
 * gap between lag and current drives the flash and the delayed closing of the second bar fill.
 * Elements are held by plain pointers that may be null, so the steps test them, Forget clears them
 * and CreateElements fills the gaps. Unit counts are read through a replaceable source.
 */
#include "ui/hud/cHudPlayerGauge.h"

#include "hw/debug/HwDebug.h"
#include "state/GameProgress.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudGauge.h"
#include "ui/hud/cHudMagicOrb.h"
#include "ui/hud/cHudPlayerAltPanel.h"
#include "ui/layout/IdWorkManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGaugeAccessory = 9;

// The progress record's counts: its gauge units, whose cap (units x 50) is
// the magic capacity, its vitality units and its health bonus count.
int ProgressMagicCapacityUnits()
{
    return cGameProgress::GetGaugeUnits();
}
int ProgressAccessory9()
{
    return gGameProgress.weaponSets.IsAccessoryEquipped(kGaugeAccessory);
}

// The entries are positional and must keep the order in which cSource declares its members. One
// left null makes GaugeCount return the caller's fallback.
cHudPlayerGauge::cSource gGaugeSource{cGameProgress::GetVitalityUnits, cGameProgress::GetBonusA,
                                      cGameProgress::GetGaugeUnits,    ProgressMagicCapacityUnits,
                                      ProgressAccessory9,              nullptr};

// ApplyVitality lets the lag close once the flash timer is below this and the drain has finished.
constexpr float kFlashCloseBelow = 2.14f;
constexpr float kFadeStep = 0.125f;
constexpr float kTargetFadeRate = 0.1f;
constexpr int kFramePriorityOffset = 5;
// A timer at 150 raises its count on reaching 120 and goes idle after 61. One started at 60 never
// meets either value and raises at 0.
constexpr int kUpTimerIdleFrom = 61, kUpTimerRaiseAt = 120;
constexpr float kMagicUpGauge = 50.0f;
constexpr int kExtensionPriorityOffset = 4;
// The extension elements: a step of 43.8 per unit beyond the base ten.
constexpr float kExtensionUnitStep = 43.8f, kExtensionFrom0 = 18.0f, kExtensionFrom1 = 120.0f;
constexpr float kExtensionLift = 0.5f, kExtensionFrames = 10.0f;
constexpr int kExtensionPart = 10, kExtensionGaugePart = 11, kExtensionMarkPart = 12;
constexpr float kBlinkRedWhite = 250.0f, kColourByte = 255.0f;
constexpr float kOrbRise = 7.0f;

cHudWork* MakeHidden(std::uint32_t id)
{
    cHudWork* w = HudWorkManager::Create(id, HudWorkManager::kPriorityDefault, cHudPlayerGauge::kSlot);
    if (w != nullptr)
        w->SetAllVisible(0);
    return w;
}

// The extension's animation frame for u units beyond the base (0..10 over
// units 1..10).
float ExtensionFrame(int u)
{
    return static_cast<float>(u - 1) / 9.0f * kExtensionFrames;
}

// The fallbacks used below, 10 units and a bonus of 0, describe the base gauge with no extension.
int GaugeCount(int (*read)(), int fallback)
{
    return read != nullptr ? read() : fallback;
}

} // namespace

// Visits the elements held as plain cHudWork; bars, orbs and the alternate panel are left to the
// caller. Null pointers are passed on too, so f must test its argument.
template <typename F>
void cHudPlayerGauge::ForEachPlain(F&& f) const
{
    for (cHudWork* w : {frame, orbCap, extensions[0], extensions[1], orbGlow, blink, blinkSource, orbBlink})
        f(w);
}

void cHudPlayerGauge::SetSource(const cSource& source)
{
    gGaugeSource = source;
}

const cHudPlayerGauge::cSource& cHudPlayerGauge::GetSource()
{
    return gGaugeSource;
}

// Each bar begins half a scaled unit after the one before, and bar i can hold up to i + 1. A
// scaled vitality of 0.75 fills bar 0 to 1 (1.5 clamped) and bar 1 to 0.5; at 1.5 bar 1 reaches
// its limit of 2.
float cHudPlayerGauge::BarFill(int i, std::int32_t vitality)
{
    const float v = static_cast<float>(vitality) * kVitalityScale;
    return std::clamp((v - 0.5f * static_cast<float>(i)) * 2.0f, 0.0f, static_cast<float>(i + 1));
}

// Each orb takes up to 8 units and passes the rest on. With 11.5 units the first orb is filled
// with 8 and marked as overflowing, and the second gets 3, as fractions are dropped. The last orb
// is never marked, having no successor to take the excess.
void cHudPlayerGauge::SplitOrbs(float units, float capacity, float previous, cOrbFill out[kOrbs])
{
    for (int i = 0; i < kOrbs; ++i) {
        out[i].filled = static_cast<int>(std::min(8.0f, std::floor(units)));
        out[i].capacity = static_cast<int>(std::min(8.0f, std::floor(capacity)));
        out[i].previous = static_cast<int>(std::min(8.0f, previous));
        out[i].overflow = units > 8.0f && i != kOrbs - 1 ? 1 : 0;
        units = std::max(units - 8.0f, 0.0f);
        capacity = std::max(capacity - 8.0f, 0.0f);
        previous = std::max(previous - 8.0f, 0.0f);
    }
}

void cHudPlayerGauge::Start()
{
    // Elements are closed before the state is set, so the SetPriority at the end just records the
    // priority for the elements made later.
    Reset();
    magicUnits = 0.0f;
    layerAlpha = 0.0f;
    // No real alpha is negative, and together with the cleared flag this makes the first Fade pass
    // its alpha on to the layer.
    appliedAlpha = -1.0f;
    alphaApplied = 0;
    extraOffset = D3DXVECTOR4(0, 0, 0, 0);
    lag = current = 0;
    flashTimer = kFlashArmed;
    drainCountdown = 0;
    drainStarted = 0;
    vitalityUpTimer = magicUpTimer = -1;
    gaugeScale = appliedScale = 1.0f;
    baseColour = blinkColour = D3DXVECTOR4(1, 1, 1, 1);
    flashColour = D3DXVECTOR4(1, 1, 1, 1);
    blinkOffset = D3DXVECTOR4(0, 0, 0, 0);
    variant = 0;
    alternate = alternateCounter = 0;
    layerOverride = alphaLock = drainHold = blinkRequest = 0;
    SetPriority(kPriority);
}

// Closes the held elements, then forgets them. Timers, colours and the last magic amount stay as
// they are; Start resets those itself.
void cHudPlayerGauge::Reset()
{
    HudCloseHeld(frame);
    HudCloseHeld(orbCap);
    for (cHudWork*& extension : extensions)
        HudCloseHeld(extension);
    HudCloseHeld(orbGlow);
    HudCloseHeld(blink);
    HudCloseHeld(blinkSource);
    HudCloseHeld(orbBlink);
    for (cHudGauge*& bar : bars) {
        if (bar != nullptr)
            bar->Close();
        bar = nullptr;
    }
    for (cHudMagicOrb*& orb : orbs) {
        if (orb != nullptr)
            orb->Close();
        orb = nullptr;
    }
    if (altPanel != nullptr)
        altPanel->Close();
    altPanel = nullptr;
    // New orbs start without a rise, so Place must see a difference from zero to send them one.
    orbRise = 0.0f;
    // A post not yet taken is dropped, or the next Frame would create the elements again.
    pendingFlag = 0;
}

// Clears pointers without closing anything, for an element that is going away by other means. A
// null argument drops the whole set.
void cHudPlayerGauge::Forget(const cHudWork* work)
{
    if (work == nullptr || frame == work)
        frame = nullptr;
    if (work == nullptr || orbCap == work) {
        orbCap = nullptr;
        // The orbs read their rows from the orb cap (all are dropped with
        // a null element).
        for (cHudMagicOrb* orb : orbs) {
            if (work != nullptr && orb != nullptr)
                orb->Link(nullptr);
        }
    }
    for (cHudGauge*& bar : bars) {
        if (work == nullptr || bar == work)
            bar = nullptr;
    }
    for (cHudWork** held : {&extensions[0], &extensions[1], &orbGlow, &blink, &blinkSource, &orbBlink}) {
        if (work == nullptr || *held == work)
            *held = nullptr;
    }
    for (cHudMagicOrb*& orb : orbs) {
        if (work == nullptr || orb == work)
            orb = nullptr;
    }
    if (work == nullptr || altPanel == work)
        altPanel = nullptr;
}

// Fills only the empty slots, so it can run with every applied post and replaces just what was
// forgotten. The frame comes first, and nothing else is made when it can't be created.
void cHudPlayerGauge::CreateElements()
{
    if (frame == nullptr) {
        frame = HudWorkManager::Create(kFrameId, HudWorkManager::kPriorityDefault, kSlot);
        if (frame == nullptr)
            return;
        frame->SetPriority(priority - kFramePriorityOffset);
        // Place works from this remembered layout each time, so its offsets do not add up from
        // frame to frame.
        frameLayout = frame->GetPartBasePosition(1);
    }
    for (int i = 0; i < kBars; ++i) {
        if (bars[i] == nullptr) {
            bars[i] = dynamic_cast<cHudGauge*>(HudWorkManager::Create(kBarId, HudWorkManager::kPriorityDefault, kSlot));
            if (bars[i] != nullptr)
                barLayout[i] = bars[i]->GetPartBasePosition(1);
        }
    }
    for (int i = 0; i < kBars; ++i) {
        if (extensions[i] != nullptr)
            continue;
        extensions[i] = HudWorkManager::Create(kExtensionId, HudWorkManager::kPriorityDefault, kSlot);
        if (extensions[i] == nullptr)
            continue;
        // The extension takes the bar's scale so that their widths match, but has its own height.
        D3DXVECTOR4 scale = bars[i] != nullptr ? bars[i]->GetPartBaseScale(1) : D3DXVECTOR4(1, 1, 1, 1);
        scale.y = kExtensionScaleY;
        extensions[i]->SetPartScale(1, scale);
        extensions[i]->SetPartColor(1, kExtensionColour);
    }
    if (orbCap == nullptr)
        orbCap = HudWorkManager::Create(kOrbCapId, HudWorkManager::kPriorityDefault, kSlot);
    if (orbGlow == nullptr)
        orbGlow = MakeHidden(kOrbGlowId);
    if (blink == nullptr)
        blink = HudWorkManager::Create(kBlinkId, HudWorkManager::kPriorityDefault, kSlot);
    if (blinkSource == nullptr)
        blinkSource = MakeHidden(kBlinkSourceId);
    // This blink shows a node of the orb cap, so the cap has to be created before it.
    if (orbBlink == nullptr) {
        orbBlink = HudWorkManager::Create(kBlinkId, HudWorkManager::kPriorityDefault, kSlot);
        if (orbBlink != nullptr)
            orbBlink->ShowPartFromAll(1, orbCap, kOrbBlinkNode, cHudWork::kPlay, 1, 0);
    }
    for (int i = 0; i < kOrbs; ++i) {
        if (orbs[i] == nullptr) {
            orbs[i] = dynamic_cast<cHudMagicOrb*>(HudWorkManager::Create(kOrbId, HudWorkManager::kPriorityDefault, kSlot));
            if (orbs[i] != nullptr)
                orbs[i]->SetNumber(i);
        }
        // Existing orbs are linked again as well, because Forget unlinks them when the cap goes
        // and the cap may just have been remade.
        if (orbs[i] != nullptr)
            orbs[i]->Link(orbCap);
    }
    // New elements come with the default priority and their own layer, so the stored settings are
    // applied to the whole set again.
    SetPriority(priority);
    SetLayerOverride(layerOverride);
}

void cHudPlayerGauge::SetAlternate(int on, int counter)
{
    alternate = on;
    alternateCounter = counter;
}

// The values are stored before the flag the frame takes.
void cHudPlayerGauge::Post(int first, int second, float magic)
{
    // Two posts before one Frame leave just the later values. They stay stored after use, and a
    // holding Frame applies them again.
    pendingFirst = first;
    pendingSecond = second;
    pendingMagic = magic;
    pendingFlag = 1;
}

// Bypasses the pending values and leaves them untouched, so a later Frame that holds goes back to
// whatever was last posted.
void cHudPlayerGauge::SetValuesNow(int first, int second, float magic)
{
    CreateElements();
    ApplyVitality(first, second);
    ApplyMagic(magic);
}

void cHudPlayerGauge::RestartDrain()
{
    drainStarted = 0;
    drainCountdown = 0;
}

int cHudPlayerGauge::DrainFinished() const
{
    // The started flag tells a countdown that has run out from one that never began, as both stand
    // at 0.
    return drainStarted != 0 && drainCountdown <= 0 ? 1 : 0;
}

// b becomes the current vitality at once, while lag rises to a at once but falls late. With lag
// 100 and a = b = 60, lag stays at 100 until the flash timer and the drain allow it to close, then
// drops to 60. If a and b differ, lag takes a when the drain countdown stands at 1.
void cHudPlayerGauge::ApplyVitality(int a, int b)
{
    if (frame == nullptr)
        return;
    const std::int32_t shownBefore = current, lagBefore = lag;
    // Must be worked out before lag is raised below. From a lag of 50, an a of 53 counts as a gain
    // and 52 does not; a lag of 0 never does.
    bool armed = lag > 0 && lag + 2 < a;
    if (b != current)
        flashTimer = kFlashArmed;
    current = b;
    lag = std::max(lag, a);
    if (a == b) {
        // The negative value only triggers the closing just below, which also catches a timer that
        // StepFlash has run below zero.
        if (flashTimer < kFlashCloseBelow && DrainFinished() != 0)
            flashTimer = -0.1f;
        if (flashTimer < 0.0f) {
            lag = std::min(current, lag);
            flashTimer = kFlashArmed;
        }
    } else if (drainCountdown == 1) {
        lag = a;
        flashTimer = kFlashArmed;
        armed = false;
    }
    if (shownBefore != current && shownBefore != 0)
        HwDebugPrint("[HudGauge] vitality %d -> %d: bar 0 lit %.2f -> %.2f", shownBefore, current,
                     static_cast<double>(BarFill(0, shownBefore)), static_cast<double>(BarFill(0, current)));
    if (lag < lagBefore)
        HwDebugPrint("[HudGauge] lag bar %d -> %d", lagBefore, lag);
    // The panel has no lag display, so lag is closed at once and the bars keep their last fills
    // until the normal gauge returns.
    if (alternate != 0) {
        lag = current;
        ShowAltPanel();
        return;
    }
    CloseAltPanel();
    for (int i = 0; i < kBars; ++i) {
        barFill[i] = BarFill(i, current);
        lagFill[i] = BarFill(i, lag);
        if (bars[i] != nullptr) {
            bars[i]->SetBarA(barFill[i], 1.0f);
            bars[i]->SetBarB(lagFill[i], 1.0f);
        }
    }
    // A clear gain starts the drain wait from the beginning, so an earlier countdown can't pull
    // lag down in the middle of it.
    if (armed) {
        RestartDrain();
        SetLayerOverride(layerOverride);
    }
}

// The panel takes the remembered counter and the vitality; the frame is
// hidden under it.
void cHudPlayerGauge::ShowAltPanel()
{
    if (altPanel == nullptr) {
        altPanel = dynamic_cast<cHudPlayerAltPanel*>(
            HudWorkManager::Create(cHudPlayerAltPanel::kId, HudWorkManager::kPriorityDefault, kSlot));
        if (altPanel == nullptr)
            return;
        // Needed only on creation, since later changes reach the panel through SetPriority and
        // SetLayerOverride. With the 5 taken off here, its fronts stand at the priority otherwise
        // used by the frame.
        altPanel->SetPanelPriority(priority - kFramePriorityOffset);
        altPanel->SetLayerMask(layerOverride != 0 ? 0 : kLayer, layerOverride != 0 ? 0xFFFFFFFFu : kMask);
        if (frame != nullptr)
            frame->SetAllVisible(0);
    }
    // ApplyVitality has just set lag to current, so the filled count is the present vitality.
    altPanel->SetCounts(alternateCounter, lag);
}

void cHudPlayerGauge::CloseAltPanel()
{
    // The frame is shown again only when a panel was really open, so ordinary posts do not touch
    // its visibility.
    if (altPanel == nullptr)
        return;
    altPanel->Close();
    altPanel = nullptr;
    if (frame != nullptr)
        frame->SetAllVisible(1);
}

void cHudPlayerGauge::ApplyMagic(float value)
{
    const float units = value * kMagicUnit;
    // An unchanged amount is skipped unless it is zero. An empty gauge is therefore refreshed
    // every time and picks up a new capacity, while a filled one needs magicUnits to be altered
    // first, as StepTimers does.
    if (units == magicUnits && units != 0.0f)
        return;
    const int bonus = GaugeCount(gGaugeSource.magicBonus, 0);
    const int accessory = GaugeCount(gGaugeSource.accessory9, 0);
    // Each unit of the count is worth 50 and the accessory 100: 3 units with the accessory make
    // 250 before scaling.
    const float capacity = static_cast<float>(bonus * 50 + (accessory != 0 ? 100 : 0)) * kMagicUnit;
    cOrbFill fill[kOrbs];
    SplitOrbs(units, capacity, magicUnits, fill);
    for (int i = 0; i < kOrbs; ++i) {
        if (orbs[i] == nullptr)
            continue;
        const bool off = magicOff != 0;
        orbs[i]->filledUnits = off ? 0 : fill[i].filled;
        orbs[i]->capacityUnits = off ? 0 : fill[i].capacity;
        orbs[i]->shownUnits = off ? 0 : fill[i].capacity;
        orbs[i]->previousFilled = fill[i].previous;
        orbs[i]->SetOverflow(fill[i].overflow);
    }
    // Stored last because SplitOrbs needs the old amount for the previous fills.
    magicUnits = units;
}

void cHudPlayerGauge::Fade(int show, int instant)
{
    // The override shows the elements on another layer, so this layer's alpha is left alone
    // meanwhile.
    if (layerOverride != 0)
        return;
    const float step = instant != 0 ? 1.0f : kFadeStep;
    // An alphaLock of exactly 1 turns a request to show into a fade towards 0.
    const float towards = show != 0 && alphaLock != 1 ? 1.0f : 0.0f;
    layerAlpha = std::clamp(towards > layerAlpha ? layerAlpha + step : layerAlpha - step, 0.0f, 1.0f);
    // The layer is called only when the alpha differs from the one last passed on.
    if (alphaApplied != 0 && layerAlpha == appliedAlpha)
        return;
    alphaApplied = 1;
    appliedAlpha = layerAlpha;
    IdWorkManager::CallOnNode(0, 2, kLayer, layerAlpha);
    IdWorkManager::SetLayerHidden(kLayer, layerAlpha == 0.0f ? 1 : 0);
}

// The object is tested for null and never read: any object fades the gauge out and null brings it
// back. The orb cap, the vitality blink and its source take no part.
void cHudPlayerGauge::Target(const void* object)
{
    auto fade = [object](cHudWork* w) {
        if (w == nullptr)
            return;
        if (object != nullptr)
            w->FadeOut(kTargetFadeRate);
        else
            w->FadeIn(kTargetFadeRate);
    };
    fade(frame);
    for (cHudGauge* bar : bars)
        fade(bar);
    for (cHudWork* w : {extensions[0], extensions[1], orbGlow, orbBlink})
        fade(w);
    for (cHudMagicOrb* orb : orbs) {
        if (orb != nullptr)
            orb->Fade(kTargetFadeRate, object != nullptr ? 1 : 0);
    }
}

void cHudPlayerGauge::SetLayerOverride(int on)
{
    layerOverride = on;
    const int layer = on != 0 ? 0 : kLayer;
    const std::uint32_t mask = on != 0 ? 0xFFFFFFFFu : kMask;
    // Fade stops while the override is on, so a full alpha is kept for it to start from
    // afterwards.
    if (on != 0)
        layerAlpha = 1.0f;
    auto apply = [layer, mask](cHudWork* w) {
        if (w != nullptr) {
            w->SetLayer(layer);
            w->SetDisplayMask(mask);
        }
    };
    ForEachPlain(apply);
    for (cHudGauge* bar : bars)
        apply(bar);
    for (cHudMagicOrb* orb : orbs) {
        if (orb != nullptr)
            orb->SetLayerMask(layer, mask);
    }
    if (altPanel != nullptr)
        altPanel->SetLayerMask(layer, mask);
}

// Everything is placed relative to p: the frame and the alternate panel 5 below, the extensions 4
// below, bars and orbs at p itself. With p = 20 the extensions at 16 lie between the frame at 15
// and the bars.
void cHudPlayerGauge::SetPriority(int p)
{
    priority = p;
    if (frame != nullptr)
        frame->SetPriority(p - kFramePriorityOffset);
    for (cHudWork* extension : extensions) {
        if (extension != nullptr)
            extension->SetPriority(p - kExtensionPriorityOffset);
    }
    for (cHudGauge* bar : bars) {
        if (bar != nullptr)
            bar->SetPriority(p);
    }
    for (cHudMagicOrb* orb : orbs) {
        if (orb != nullptr)
            orb->SetBasePriority(p);
    }
    if (altPanel != nullptr)
        altPanel->SetPanelPriority(p - kFramePriorityOffset);
}

void cHudPlayerGauge::StepTimers()
{
    // Each timer raises its count once at 120 (long) or at 0 (short) and
    // goes idle from 61.
    if (vitalityUpTimer > 0) {
        vitalityUpTimer = vitalityUpTimer == kUpTimerIdleFrom ? -1 : vitalityUpTimer - 1;
        if (vitalityUpTimer == 0 || vitalityUpTimer == kUpTimerRaiseAt)
            cGameProgress::AddVitalityUnits(1);
    }
    if (magicUpTimer > 0) {
        magicUpTimer = magicUpTimer == kUpTimerIdleFrom ? -1 : magicUpTimer - 1;
        if (magicUpTimer == 0 || magicUpTimer == kUpTimerRaiseAt) {
            cGameProgress::SetGaugeUnits(cGameProgress::GetGaugeUnits() + 1);
            cGameProgress::AddGauge(kMagicUpGauge);
            const float units = magicUnits;
            // ApplyMagic would return early on an equal amount. The impossible -1 forces the orbs
            // to be redrawn with the new capacity, and the division undoes the scaling that
            // ApplyMagic applies. The redraw uses the amount shown so far, without the 50 just
            // added to the record.
            magicUnits = -1.0f;
            ApplyMagic(units / kMagicUnit);
        }
    }
}

void cHudPlayerGauge::StepFlash()
{
    // Lowered before a new countdown can be set below, so a fresh one keeps its full length until
    // the next frame.
    if (drainCountdown > 0)
        --drainCountdown;
    if (flashTimer <= 0.0f)
        return;
    // With no gap between the bars there is nothing to flash. ApplyVitality arms the timer again
    // when the vitality changes.
    if (lag == current) {
        flashTimer = 0.0f;
        return;
    }
    // The hold freezes the flash timer but not a countdown already running above.
    if (drainHold > 0) {
        --drainHold;
        return;
    }
    const float before = flashTimer;
    flashTimer -= kFlashStep;
    // Testing for the crossing rather than for a value starts the drain once per pass, whatever
    // the step size.
    if (before >= kDrainAt && flashTimer < kDrainAt) {
        drainStarted = 1;
        drainCountdown = kDrainFrames;
    }
}

void cHudPlayerGauge::StepVariant()
{
    int wanted = GaugeCount(gGaugeSource.modelVariant, 0);
    if (wanted < 0 || wanted > 2)
        wanted = 0;
    // While there is no frame, the variant is not recorded, so the look is applied once a frame
    // exists.
    if (wanted == variant || frame == nullptr)
        return;
    variant = wanted;
    frame->SetPartTreePattern(1, kVariantLooks[variant]);
    // White leaves the frame's colour unchanged. It stays for variants 0 and 2, and for variant 1
    // if its colour source can't be created.
    baseColour = D3DXVECTOR4(1, 1, 1, 1);
    if (variant == 1) {
        // The colour of this variant comes from an element never shown.
        if (cHudWork* source = HudWorkManager::Create(kColourSourceId, HudWorkManager::kPriorityDefault, kSlot)) {
            source->SetAllVisible(0);
            // Read in bytes; kept as the factors the frame's colour takes.
            const D3DXVECTOR4 bytes = source->GetPartBaseColor(1);
            baseColour = D3DXVECTOR4(bytes.x / kColourByte, bytes.y / kColourByte, bytes.z / kColourByte, 1.0f);
            source->Close();
        }
    }
}

void cHudPlayerGauge::StepBlink()
{
    // One blink per request, taken only once it can play: a request left
    // set would restart it every frame.
    if (blink == nullptr || blinkSource == nullptr || blinkSource->IsGroupFinished() == 0 ||
        blinkRequest.Exchange(0) == 0)
        return;
    // Frame applies new values before this step, so the gap already includes the loss that caused
    // the blink. A gap above kBigBlinkFrom picks the bigger node.
    const int node = lag - current > kBigBlinkFrom ? kBigBlinkNode : kBlinkNode;
    blink->ShowPartFromAll(1, blinkSource, node, cHudWork::kStop, 1, 1);
    blink->PlayPart(1, cHudWork::kPlay, 1);
    RestartDrain();
}

void cHudPlayerGauge::StepExtensions()
{
    const int bonus = GaugeCount(gGaugeSource.healthBonus, 0);
    const int units = GaugeCount(gGaugeSource.healthUnits, 10);
    if (bonus == 0 || alternate != 0 || frame == nullptr) {
        // Nothing beyond the base to show: none left standing at its place.
        for (cHudWork* extension : extensions) {
            if (extension != nullptr)
                extension->SetAllVisible(0);
        }
        return;
    }
    struct cMark {
        int u;
        bool shown;
        float frame;
        int anchorPart;
        float dx;
    };
    // u0 counts the units beyond ten, u1 is u0 + 5 and left1 is 10 - u1. Bonus 1 with 8 units
    // gives 3, 8 and 2: the first mark stands at -18 with frame 2.22, the second at 8 x 43.8 - 120
    // = 230.4 with frame 1.11.
    const int u0 = bonus * 5 + units - 10, u1 = bonus * 5 + units - 5, left1 = (3 - bonus) * 5 - units;
    const cMark marks[kBars] = {
        {u0, u0 > 0, std::clamp(ExtensionFrame(u0), 0.0f, kExtensionFrames), kExtensionPart,
         static_cast<float>(std::max(u0 - 10, 0)) * kExtensionUnitStep - kExtensionFrom0},
        {u1, u1 > 0 && u1 < 10, left1 > 0 ? ExtensionFrame(left1) : -1.0f, kExtensionGaugePart,
         static_cast<float>(u1) * kExtensionUnitStep - kExtensionFrom1},
    };
    for (int i = 0; i < kBars; ++i) {
        cHudWork* extension = extensions[i];
        if (extension == nullptr)
            continue;
        const cMark& m = marks[i];
        extension->SetAllVisible(m.shown ? 1 : 0);
        if (!m.shown)
            continue;
        // A negative frame means none to set. It goes only with a u1 of 10 or more, where the
        // second mark is hidden anyway.
        if (m.frame >= 0.0f)
            extension->SetPartTrackFrame(kExtensionPart, m.frame, HudTrackBits::kAll, 1);
        const D3DXVECTOR4 anchor = frame->GetPartBasePosition(m.anchorPart);
        const D3DXVECTOR4 own = extension->GetPartBasePosition(1);
        // Only the horizontal distance follows the gauge scale; the half-unit lift is fixed, and
        // depth stays the extension's own.
        extension->SetPartPosition(1, D3DXVECTOR4(anchor.x + gaugeScale * m.dx, anchor.y + kExtensionLift, own.z, own.w));
    }
}

void cHudPlayerGauge::StepExtensionGauge()
{
    if (frame == nullptr)
        return;
    const int bonus = GaugeCount(gGaugeSource.healthBonus, 0);
    const int units = GaugeCount(gGaugeSource.healthUnits, 10);
    // Two frames per unit, counted from the fifth: 10 units without a bonus give frame 10, and 8
    // units with bonus 1 give 16.
    frame->SetPartTrackFrame(kExtensionGaugePart, static_cast<float>(units + bonus * 5 - 5) * 0.2f * kExtensionFrames,
                             HudTrackBits::kAll, 1);
    const int u = bonus * 5 + units - 10;
    const int shown = u > 0 && alternate == 0 ? 1 : 0;
    frame->SetPartVisible(kExtensionPart, shown, 1);
    frame->SetPartVisible(kExtensionMarkPart, shown, 1);
    if (u > 0)
        frame->SetPartTrackFrame(kExtensionPart, u == 1 ? 0.0f : ExtensionFrame(u), HudTrackBits::kAll, 1);
}

void cHudPlayerGauge::StepBlinkColour()
{
    if (blink == nullptr)
        return;
    // Once this test succeeds, the blink stops tinting the frame and moving the gauge.
    if (blink->TestPart(1, HudTrackBits::kAll, 0) != 0) {
        blinkColour = D3DXVECTOR4(1, 1, 1, 1);
        blinkOffset = D3DXVECTOR4(0, 0, 0, 0);
        return;
    }
    // The current colour is in factors; the white-red test in bytes.
    flashColour = *blink->GetPartCurrentColor(1);
    // A red above 250 of 255 counts as white, so 0.99 (252.45) leaves the frame untinted while 0.5
    // is passed through.
    blinkColour = flashColour.x * kColourByte > kBlinkRedWhite ? D3DXVECTOR4(1, 1, 1, 1) : flashColour;
}

void cHudPlayerGauge::Place()
{
    if (frame == nullptr)
        return;
    D3DXVECTOR4 base(blinkOffset.x + extraOffset.x, blinkOffset.y + extraOffset.y, 0, 0);
    // The bonus counts five units each. Bonus 2 with 12 units makes 22, which lowers the bars by
    // 20; 11 to 20 units lower them by 10.
    const int units = GaugeCount(gGaugeSource.healthBonus, 0) * 5 + GaugeCount(gGaugeSource.healthUnits, 10);
    float barDrop = 0.0f;
    if (units > 20)
        barDrop = 20.0f;
    else if (units > 10)
        barDrop = 10.0f;
    if (alternate != 0)
        base.x -= 30.0f;
    // Applies to a shrunken gauge whose magic reaches past the first orb. The anchor is sent only
    // when this value changes, but the place request goes out every frame.
    const float rise = gaugeScale < 1.0f && magicUnits > 8.0f ? kOrbRise : 0.0f;
    for (int i = 0; i < kOrbs; ++i) {
        if (orbs[i] == nullptr)
            continue;
        orbs[i]->RequestPlace(i, units > 10 ? 1 : 0, alternate != 0 ? 1 : 0);
        if (rise != orbRise)
            orbs[i]->RequestAnchor(D3DXVECTOR4(0, rise, 0, 0));
    }
    orbRise = rise;
    for (int i = 0; i < kBars; ++i) {
        // The second bar sits 20 scaled units above the first. At scale 0.5 with 12 units that
        // lift of 10 cancels the drop of 10. The place is kept even while the bar is missing.
        barPlace[i] = D3DXVECTOR4(barLayout[i].x + base.x,
                                  barLayout[i].y + base.y - barDrop + (i == 1 ? 20.0f * gaugeScale : 0.0f),
                                  barLayout[i].z, barLayout[i].w);
        if (bars[i] != nullptr)
            bars[i]->SetPartPosition(1, barPlace[i]);
    }
    frame->SetPartPosition(1, D3DXVECTOR4(frameLayout.x + base.x - (gaugeScale != 1.0f ? 20.0f : 0.0f),
                                          frameLayout.y + base.y, frameLayout.z, frameLayout.w));
}

// Inputs: the posted values (or the last ones while the HUD system holds),
// the unit counts of the progress record, the gauge scale and the timers.
// Applies the values, runs the up timers and the flash of the lag bar and
// hands the bars their fills.
void cHudPlayerGauge::Frame(int holdFlag)
{
    // A post landing after the take is the next frame's.
    if (pendingFlag.Take() != 0 || holdFlag != 0) {
        // Missing elements have to exist before the values go out. Holding repeats this every
        // frame, which also lets the lag close without a new post.
        CreateElements();
        ApplyVitality(pendingFirst, pendingSecond);
        ApplyMagic(pendingMagic);
    }
    StepBlink();
    if (gaugeScale != appliedScale) {
        appliedScale = gaugeScale;
        for (cHudMagicOrb* orb : orbs) {
            if (orb != nullptr)
                orb->SetScale(gaugeScale);
        }
        for (cHudGauge* bar : bars) {
            if (bar != nullptr)
                bar->SetScale(gaugeScale);
        }
    }
    // This runs before StepTimers, so a unit raised this frame moves the extensions in the next
    // one, while StepExtensionGauge and Place use it at once.
    StepExtensions();
    StepVariant();
    StepTimers();
    StepExtensionGauge();
    StepFlash();
    StepBlinkColour();
    // The variant's colour and the blink's colour multiply, so a white one leaves the other as it
    // is.
    if (frame != nullptr)
        frame->SetPartColor(1, D3DXVECTOR4(baseColour.x * blinkColour.x, baseColour.y * blinkColour.y,
                                           baseColour.z * blinkColour.z, baseColour.w * blinkColour.w));
    // Comes last because it needs the blink offset and the unit counts settled by the steps above.
    Place();
}
