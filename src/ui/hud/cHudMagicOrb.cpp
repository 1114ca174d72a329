/*
 * Drives one orb of the magic gauge from counts written into its public fields. Requests for
 * place, anchor and colour are only recorded; Update applies them, compares the counts with those
 * of the previous Update to start unit animations, decays the overflow flash and then decides what
 * is visible. Positions come from the layout of a frame element that the orb points to but does
 * not close, so that element must stay alive while it is linked. The cap, units and glows are
 * children made in OnOpen and closed in OnClose.
 */
#include "ui/hud/cHudMagicOrb.h"

#include <algorithm>
#include <iterator>

namespace {
// A unit below the orb's capacity is lit by this factor.
const D3DXVECTOR4 kOrbUnitLit(2.7843137f, 2.1960785f, 1.5686275f, 1.0f);
// The units drawn 32 further left at any scale but 1; the cap of orbs 0
// and 1 moved left below scale 1.
constexpr float kOrbScaledUnitShift = 32.0f;
constexpr float kOrbCapShift[2] = {10.0f, 22.0f};
constexpr float kOrbGrowDelay = 15.0f;
} // namespace

int cHudMagicOrb::Start()
{
    const int made = cHudWork::Start();
    filledUnits = previousFilled = capacityUnits = previousCapacity = shownUnits = 0;
    // Below any real count, so the first Update sees the shown count as new.
    previousShown = -1;
    overflow = 0;
    flash = 0.0f;
    started = 0;
    basePriority = kBasePriority;
    scale = previousScale = 1.0f;
    position = anchorRequest = capOffset = D3DXVECTOR4(0, 0, 0, 0);
    baseScale = GetPartBaseScale(1);
    // Until a colour is asked for, the orb keeps its layout's (a capacity
    // change applies it to the units).
    const D3DXVECTOR4 own = GetPartBaseColor(1);
    // Layout colours run to 255 while requests are factors, so a stored 51 becomes 0.2.
    colourRequest = HasPart(1) != 0 ? D3DXVECTOR4(own.x / 255.0f, own.y / 255.0f, own.z / 255.0f, own.w / 255.0f)
                                    : D3DXVECTOR4(1, 1, 1, 1);
    placeRow = placeExtension = placeDirty = anchorDirty = colourDirty = alternate = 0;
    cap = nullptr;
    std::fill(std::begin(units), std::end(units), nullptr);
    std::fill(std::begin(glows), std::end(glows), nullptr);
    std::fill(std::begin(glowPlaying), std::end(glowPlaying), 0);
    spacing = 0.0f;
    frameElement = nullptr;
    return made;
}

void cHudMagicOrb::OnOpen()
{
    cap = CreateChild(kCapId, GetPriority());
    for (int i = 0; i < kUnits; ++i) {
        units[i] = CreateChild(kUnitId, GetPriority());
        if (units[i] != nullptr) {
            units[i]->PlayAll(kStop);
            units[i]->PlayAll(kPlay);
            // Leaves a new unit at the end of its animation instead of playing it on opening.
            units[i]->PlayAll(kJumpToEnd);
            units[i]->PlayPart(100, kPause, 1);
        }
        glows[i] = CreateChild(kGlowId, GetPriority());
        if (glows[i] != nullptr)
            glows[i]->PlayAll(kStop);
    }
    // The first unit and the first glow stand for all eight when sizes are scaled later.
    if (units[0] != nullptr)
        unitBaseScale = units[0]->GetPartBaseScale(1);
    if (glows[0] != nullptr)
        glowBaseSize = glows[0]->GetPartBaseScale(1);
    // Nothing of the orb shows before its first Update.
    ForChildren([](cHudWork* w) {
        // ForChildren also hands over children that were not created, so callbacks must test for
        // null.
        if (w != nullptr)
            w->SetAllVisible(0);
    });
}

void cHudMagicOrb::OnClose()
{
    HudCloseHeld(cap);
    for (int i = 0; i < kUnits; ++i) {
        HudCloseHeld(units[i]);
        HudCloseHeld(glows[i]);
    }
}

void cHudMagicOrb::Link(cHudWork* frame)
{
    frameElement = frame;
    if (frame == nullptr)
        return;
    // The last orb takes no cap offset, as it has no further orb to overflow into.
    if (number != kRows - 1 && cap != nullptr)
        capOffset = frame->GetPartBasePosition(kCapPart + number);
    for (int k = 0; k < kRows; ++k) {
        const D3DXVECTOR4 unitRow = frame->GetPartBasePosition(kUnitRowPart + kRowPartStep * k);
        const D3DXVECTOR4 orb = frame->GetPartBasePosition(kRowPart + kRowPartStep * k);
        unitRowX[k] = unitRow.x;
        unitRowY[k] = unitRow.y;
        orbX[k] = orb.x;
        orbY[k] = orb.y;
    }
    // Taken before the loop below shifts the row. With part 101 at x 200 and part 102 at 180 the
    // spacing is 20, so unit 0 starts at 200 - 140 = 60 and unit 7 ends at 200.
    spacing = unitRowX[0] - frame->GetPartBasePosition(kSpacingPart).x;
    for (float& x : unitRowX)
        x -= 7.0f * spacing;
}

void cHudMagicOrb::RequestPlace(int row, int extension, int alternateDisplay)
{
    placeRow = row >= 0 && row < kRows ? row : 0;
    placeExtension = extension;
    alternate = alternateDisplay;
    placeDirty = 1;
}

void cHudMagicOrb::RequestColour(const D3DXVECTOR4& colour)
{
    colourRequest = colour;
    colourDirty = 1;
}

void cHudMagicOrb::RequestAnchor(const D3DXVECTOR4& point)
{
    anchorRequest = point;
    anchorDirty = 1;
}

D3DXVECTOR4 cHudMagicOrb::UnitColour(const D3DXVECTOR4& colour, int belowCapacity)
{
    if (belowCapacity == 0)
        return colour;
    return D3DXVECTOR4(colour.x * kOrbUnitLit.x, colour.y * kOrbUnitLit.y, colour.z * kOrbUnitLit.z,
                       colour.w * kOrbUnitLit.w);
}

void cHudMagicOrb::Place()
{
    // Reads the layout again because the cap offset depends on the orb's number, which may have
    // changed since the last link.
    Link(frameElement);
    float x = position.x, y = position.y;
    if (placeExtension != 0) {
        x += 6.0f;
        y += 20.0f;
    }
    // Adds to the extension's shift: with both set the orb moves by (-26, -12).
    if (alternate != 0) {
        x -= 32.0f;
        y -= 32.0f;
    }
    const int own = number >= 0 && number < kRows ? number : 0;
    SetPartPosition(1, D3DXVECTOR4(orbX[own] + x, orbY[placeRow] + y, 0.0f, 0.0f));
    float capX = capOffset.x + x;
    if (scale < 1.0f && own < 2)
        capX -= kOrbCapShift[own];
    if (cap != nullptr)
        cap->SetPartPosition(1, D3DXVECTOR4(capX, capOffset.y + y, 0.0f, 0.0f));
    for (int i = 0; i < kUnits; ++i) {
        float unitX = scale * static_cast<float>(i) * spacing + unitRowX[own];
        // Draws the units into the cap as the flash falls from 1 to 0: with the cap at 100 and a
        // unit at 40, a flash of 0.5 puts the unit at 70. The flash is read only here, so the
        // slide and the fill below advance only in updates that have a place or anchor request.
        if (flash > 0.0f)
            unitX = capX - (capX - unitX) * flash;
        if (scale != 1.0f)
            unitX -= kOrbScaledUnitShift;
        const D3DXVECTOR4 at(unitX, unitRowY[placeRow] + y, 0.0f, 0.0f);
        if (units[i] != nullptr)
            units[i]->SetPartPosition(1, at);
        if (glows[i] != nullptr)
            glows[i]->SetPartPosition(2, at);
    }
    // Sizes are multiplied from the stored base, so scales do not compound: 0.5 followed by 0.8
    // gives 0.8 of the base, not 0.4. A new scale also waits for the next placement.
    if (scale != previousScale) {
        previousScale = scale;
        SetPartScale(1, D3DXVECTOR4(scale * baseScale.x, scale * baseScale.y, baseScale.z, baseScale.w));
        for (int i = 0; i < kUnits; ++i) {
            if (units[i] != nullptr)
                units[i]->SetPartScale(1, D3DXVECTOR4(scale * unitBaseScale.x, scale * unitBaseScale.y,
                                                      unitBaseScale.z, unitBaseScale.w));
            if (glows[i] != nullptr)
                glows[i]->SetPartScale(1, D3DXVECTOR4(scale * glowBaseSize.x, scale * glowBaseSize.y,
                                                      glowBaseSize.z, glowBaseSize.w));
        }
        if (cap != nullptr)
            cap->SetPartScaleXY(1, scale, 1);
    }
    SetPartFill(1, flash > 0.0f ? flash : 1.0f, 0);
}

void cHudMagicOrb::ApplyColour()
{
    SetPartColor(1, colourRequest);
    for (int i = 0; i < kUnits; ++i) {
        if (units[i] != nullptr)
            units[i]->SetPartColor(1, UnitColour(colourRequest, i < capacityUnits ? 1 : 0));
        if (glows[i] != nullptr) {
            D3DXVECTOR4 c = colourRequest;
            // The glow takes the requested colour but keeps the alpha of its own layout.
            c.w = glows[i]->GetPartBaseColor(2).w / 255.0f;
            glows[i]->SetPartColor(2, c);
        }
    }
}

void cHudMagicOrb::ApplyRequests()
{
    // Handled first because a new anchor raises the place flag, which the next test then serves in
    // the same Update.
    if (anchorDirty != 0) {
        anchorDirty = 0;
        position = anchorRequest;
        placeDirty = 1;
    }
    if (placeDirty != 0) {
        placeDirty = 0;
        Place();
    }
    if (colourDirty != 0) {
        colourDirty = 0;
        ApplyColour();
    }
}

void cHudMagicOrb::SetNumber(int n)
{
    number = n;
    // Steps of two leave a value for the glows between orbs: orb 0 uses 250 with glows at 251, orb
    // 1 uses 248 and 249, orb 2 uses 246 and 247.
    const int p = basePriority - 2 * n;
    SetPriority(p);
    if (cap != nullptr && n != kRows - 1)
        cap->SetPriority(p);
    for (int i = 0; i < kUnits; ++i) {
        if (units[i] != nullptr)
            units[i]->SetPriority(p);
        if (glows[i] != nullptr)
            glows[i]->SetPriority(p + 1);
    }
}

void cHudMagicOrb::SetBasePriority(int p)
{
    basePriority = p;
    SetNumber(number);
}

void cHudMagicOrb::SetLayerMask(int layer, std::uint32_t mask)
{
    SetLayer(layer);
    SetDisplayMask(mask);
    ForChildren([layer, mask](cHudWork* w) {
        if (w != nullptr) {
            w->SetLayer(layer);
            w->SetDisplayMask(mask);
        }
    });
}

void cHudMagicOrb::SetOverflow(int on)
{
    const int value = on != 0 ? 1 : 0;
    // Repeated calls with the same state must not restart the flash or the cue.
    if (value == overflow)
        return;
    overflow = value;
    if (value != 0) {
        flash = 1.0f;
        // An orb that already overflows before its first Update flashes without a sound.
        if (started != 0) {
            lastCue = kOverflowCue;
            PlaySe(kOverflowCue);
        }
    } else {
        flash = 0.0f;
    }
}

void cHudMagicOrb::Fade(float rate, int out)
{
    auto fade = [rate, out](cHudWork* w) {
        if (w == nullptr)
            return;
        if (out != 0)
            w->FadeOut(rate);
        else
            w->FadeIn(rate);
    };
    fade(this);
    ForChildren(fade);
}

void cHudMagicOrb::StepUnits()
{
    if (filledUnits > previousFilled) {
        const int from = std::clamp(previousFilled, 0, kUnits);
        const int to = std::clamp(filledUnits, 0, kUnits);
        for (int i = from; i < to; ++i) {
            cHudWork* u = units[i];
            // A refilled unit drops any spent animation still being tracked for it.
            glowPlaying[i] = 0;
            if (u == nullptr)
                continue;
            u->ReplayPart(1, kStop, 1);
            u->PlayPart(2, kStop, 1);
            u->PlayPart(2, kPlay, 1);
            // Staggers the units: going from 2 to 5 filled, unit 2 starts at once and units 3 and
            // 4 have part 11 set to frames 15 and 30.
            if (i > from)
                u->SetPartTrackFrame(11, kOrbGrowDelay * static_cast<float>(i - from), HudTrackBits::kAll, 1);
        }
    } else if (filledUnits < previousFilled) {
        const int from = std::clamp(filledUnits, 0, kUnits - 1);
        const int to = std::clamp(previousFilled, 0, kUnits);
        for (int i = from; i < to; ++i) {
            // The spent look is taken from the frame element. Going from 5 to 3 filled plays it on
            // units 3 and 4 and marks their glows as playing, so that they outlast the count.
            if (units[i] != nullptr)
                units[i]->ShowPartFromAll(1, frameElement, kSpentNode, kPlay, 1, 0);
            glowPlaying[i] = 1;
        }
    }
    // Requests were already applied in this Update, so the new capacity colours the units in the
    // next one.
    if (capacityUnits != previousCapacity)
        colourDirty = 1;
    // Replays only the units that were added, such as 2 and 3 when the count goes from 2 to 4;
    // nothing is replayed in the first Update.
    if (started != 0 && shownUnits > previousShown) {
        for (int i = std::clamp(previousShown, 0, kUnits); i < std::clamp(shownUnits, 0, kUnits); ++i) {
            if (units[i] != nullptr) {
                units[i]->PlayAll(kStop);
                units[i]->PlayAll(kPlay);
            }
        }
    }
    // Stored last, since every comparison above needs the old counts.
    previousShown = shownUnits;
    previousFilled = filledUnits;
    previousCapacity = capacityUnits;
}

void cHudMagicOrb::StepVisibility()
{
    // While the flash lasts, the orb and its units stay visible and the cap hidden; once it
    // reaches 0 they swap, leaving only the cap.
    const bool steadyOverflow = overflow != 0 && flash <= 0.0f;
    SetAllVisible(shownUnits > 0 && !steadyOverflow ? 1 : 0);
    if (cap != nullptr)
        cap->SetAllVisible(steadyOverflow ? 1 : 0);
    for (int i = 0; i < kUnits; ++i) {
        if (units[i] != nullptr)
            units[i]->SetAllVisible(!steadyOverflow && i < shownUnits ? 1 : 0);
        if (glows[i] == nullptr)
            continue;
        glows[i]->SetAllVisible(!steadyOverflow && (i < filledUnits || glowPlaying[i] != 0) ? 1 : 0);
        // A spent unit's glow shows until its part 1 has played out.
        if (glowPlaying[i] != 0 && glows[i]->TestPart(1, HudTrackBits::kAll, 1) != 0)
            glowPlaying[i] = 0;
    }
}

void cHudMagicOrb::Update()
{
    // Requests come before the decay, so a flash just started is placed once at its full 1.
    // Visibility comes after it, so the cap appears in the same Update in which the flash reaches
    // 0, after about fifteen steps of 1/15.
    ApplyRequests();
    StepUnits();
    if (flash > 0.0f)
        flash = std::max(flash - kFlashDecay, 0.0f);
    StepVisibility();
    started = 1;
}
