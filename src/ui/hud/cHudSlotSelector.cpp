/*
 * Runs a row of item slots that slides, shows for a while and fades. The setters store values and
 * raise request flags or per-slot changed marks; Frame updates the slide and the countdown, then
 * Apply carries everything out and clears the flags, so several calls before one frame leave just
 * the last value. Start opens the elements and sets active, without which Frame returns at once.
 * The slots borrow the frame element, which is closed and forgotten together with them.
 */
#include "ui/hud/cHudSlotSelector.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudWorkHandle.h"
#include "ui/layout/IdWorkManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSelPlayForward = 0, kSelPlayStop = 1, kSelPlayRewind = 3;
constexpr int kPanelAnchor = 900;

} // namespace

// The slots go first, so that they let go of the borrowed frame before it is closed.
void cHudSlotSelector::CloseAll()
{
    for (cHudSelectorSlot& s : slots)
        s.Close();
    HudCloseHeld(panel);
    HudCloseHeld(frame);
}

// All or nothing: if an element or a slot fails to open, whatever was opened is closed again and
// the result is 0.
int cHudSlotSelector::Open(int l, std::uint32_t m)
{
    CloseAll();
    panel = HudWorkManager::Create(kPanelId, HudWorkManager::kPriorityDefault, positionSlot);
    frame = HudWorkManager::Create(kFrameId, HudWorkManager::kPriorityDefault, positionSlot);
    if (panel == nullptr || frame == nullptr) {
        CloseAll();
        return 0;
    }
    for (int i = 0; i < kSlots; ++i) {
        if (slots[i].Open(i, frame, positionSlot) == 0) {
            CloseAll();
            return 0;
        }
        // Parts 203, 303 and so on of the frame mark where the slots sit.
        slots[i].Place(frame->GetPartBasePosition(200 + 100 * i + 3));
        slots[i].SetLayerMask(l, m);
    }
    layer = l;
    mask = m;
    for (cHudWork* w : {panel, frame}) {
        w->SetLayer(l);
        w->SetDisplayMask(m);
        w->PlayAll(kSelPlayRewind);
        w->PlayAll(kSelPlayStop);
    }
    // The anchor's unscaled place is kept because Apply derives the frame's position from it on
    // each move.
    const D3DXVECTOR4 anchor = panel->GetPartBasePosition(kPanelAnchor);
    part900X = anchor.x;
    part900Y = anchor.y;
    for (cSlotWords& w : words) {
        w = cSlotWords{};
        // Makes the next Apply push the default item into the slot, which sets its visibility.
        w.itemChanged = 1;
    }
    // Requests raised before the elements existed are dropped here; Start therefore raises its
    // position request after Open.
    cueRequest = positionRequest = alphaRequest = priorityRequest = scaleRequest = resetSelectionRequest = 0;
    panel->PlayAll(kSelPlayForward);
    return 1;
}

void cHudSlotSelector::Start()
{
    Open(cHudSelectorSlot::kLayer, cHudSelectorSlot::kMask);
    slide = D3DXVECTOR4(kSlideStartX, kSlideY, 0, 0);
    pendingPosition = slide;
    positionRequest = 1;
    IdWorkManager::SetLayerHidden(layer, 1);
    showCountdown = -1;
    active = 1;
}

void cHudSlotSelector::Reset()
{
    CloseAll();
    active = 0;
}

void cHudSlotSelector::Forget(const cHudWork* work)
{
    for (cHudWork** w : {&panel, &frame}) {
        if (work == nullptr || *w == work)
            *w = nullptr;
    }
    // Each slot holds its own copy of the frame pointer, so it has to be told as well.
    for (cHudSelectorSlot& s : slots)
        s.Forget(work);
}

void cHudSlotSelector::SetItem(int slot, int id)
{
    if (slot < 0 || slot >= kSlots)
        return;
    words[slot].item = id;
    words[slot].itemChanged = 1;
}

void cHudSlotSelector::SetCount(int slot, int n)
{
    if (slot < 0 || slot >= kSlots)
        return;
    words[slot].count = n;
    words[slot].countChanged = 1;
    // Use counts down from this copy.
    remembered[slot] = n;
}

void cHudSlotSelector::SetSelection(int slot, int state, int flag)
{
    if (slot < 0 || slot >= kSlots)
        return;
    words[slot].selectState = state;
    words[slot].selectFlag = flag;
    words[slot].selectChanged = 1;
}

// Shows the row, asks for the cue and takes one off the selected slot's count, stopping at 0: 3
// becomes 2, 0 stays 0. The new count reaches the digits in the next Apply.
void cHudSlotSelector::Use()
{
    showCountdown = kShowFrames;
    cueRequest = 1;
    for (int i = 0; i < kSlots; ++i) {
        if (words[i].selectState != 1)
            continue;
        remembered[i] = std::max(remembered[i] - 1, 0);
        words[i].count = remembered[i];
        words[i].countChanged = 1;
    }
}

// Raises a short countdown but does not cut a longer one. Turning the request off lets the
// countdown run out instead of hiding the row at once.
void cHudSlotSelector::Show(int on)
{
    showRequest = on;
    if (on != 0 && showCountdown < kShowAtLeast)
        showCountdown = kShowAtLeast;
}

void cHudSlotSelector::SetDim(int on)
{
    dim = on;
    alphaRequest = 1;
}

void cHudSlotSelector::SetAlpha(float a)
{
    alpha = a;
    alphaRequest = 1;
}

void cHudSlotSelector::SetPriority(int p)
{
    priority = p;
    priorityRequest = 1;
}

void cHudSlotSelector::SetPosition(const D3DXVECTOR4& p)
{
    pendingPosition = p;
    positionRequest = 1;
}

void cHudSlotSelector::SetScale(const D3DXVECTOR4& s)
{
    pendingScale = s;
    scaleRequest = 1;
}

// Gives one slot the state and deselects the others. An index that matches no slot, such as
// kSlots, deselects them all.
void cHudSlotSelector::Select(int index, int state, int flag)
{
    for (int i = 0; i < kSlots; ++i) {
        // The frame's highlight parts run backwards: slot 0 has part 104, slot 1 part 103.
        const int part = 104 - i;
        if (i == index) {
            slots[i].SetSelected(state, flag);
            // Must follow SetSelected, which may just have created a glow and mark that still need
            // the row's layer and mask.
            slots[i].SetLayerMask(layer, mask);
            if (frame != nullptr) {
                frame->SetPartVisible(part, 1, 1);
                // A highlight already playing is left alone, so repeated calls do not restart it.
                if (frame->IsPartPlaying(part, ~0u) == 0) {
                    frame->PlayPart(part, kSelPlayRewind, 1);
                    frame->PlayPart(part, kSelPlayForward, 1);
                }
                // The move cue belongs to the cursor arriving without a selection; a non-zero flag
                // keeps it silent.
                if (state == 0 && flag == 0)
                    frame->PlaySe(kMoveCue);
            }
        } else {
            slots[i].SetSelected(0, 1);
            if (frame != nullptr) {
                frame->SetPartVisible(part, 0, 1);
                frame->PlayPart(part, kSelPlayRewind, 1);
                frame->PlayPart(part, kSelPlayStop, 1);
            }
        }
        if (frame != nullptr)
            frame->SetPartColor(part, D3DXVECTOR4(1, 1, 1, 1));
    }
}

// cHudSlotSelector::Apply: carries out the requests in their order. In:
// the request flags, the per-slot words. Out: the elements scaled, placed,
// prioritised and faded, the cue, the slots' counts, icons and selection.
void cHudSlotSelector::Apply()
{
    // Scale comes before position because the frame's place below is computed with the new scale.
    if (scaleRequest != 0) {
        scale = pendingScale;
        if (panel != nullptr)
            panel->SetPartScale(1, scale);
        if (frame != nullptr)
            frame->SetPartScale(2, scale);
        for (cHudSelectorSlot& s : slots)
            s.SetScale(scale);
    }
    if (positionRequest != 0) {
        position = pendingPosition;
        if (panel != nullptr)
            panel->SetPartPosition(1, position);
        if (frame != nullptr) {
            // Puts the frame on the panel's scaled anchor: with part900X 100, scale 2 and position
            // 30, x is 230. The y anchor is raised by 7 before scaling.
            frame->SetPartPosition(2, D3DXVECTOR4(part900X * scale.x + position.x,
                                                  (part900Y - 7.0f) * scale.y + position.y, 0, 0));
            for (int i = 0; i < kSlots; ++i)
                slots[i].Place(frame->GetPartBasePosition(200 + 100 * i + 3) + position);
        }
    }
    if (priorityRequest != 0) {
        for (cHudWork* w : {panel, frame}) {
            if (w != nullptr)
                w->SetPriority(priority);
        }
        for (cHudSelectorSlot& s : slots)
            s.SetPriority(priority);
    }
    if (alphaRequest != 0) {
        // Dimming applies to the value sent out, not the stored one: alpha 0.5 goes out as 0.15
        // and is back at 0.5 once dim is cleared.
        const float a = dim != 0 ? alpha * 0.3f : alpha;
        for (cHudWork* w : {panel, frame}) {
            if (w != nullptr)
                w->SetAlpha(a);
        }
        for (cHudSelectorSlot& s : slots)
            s.SetAlpha(a);
    }
    if (cueRequest != 0) {
        bool any = false;
        // No cue sounds when no slot is selected, even though Use asked for one.
        for (const cSlotWords& w : words)
            any = any || w.selectState == 1;
        if (any && frame != nullptr)
            frame->PlaySe(kUseCue);
    }
    if (resetSelectionRequest != 0) {
        Select(kSlots, 0, 0);
        if (frame != nullptr) {
            frame->PlayPart(104, kSelPlayRewind, 1);
            frame->PlayPart(104, kSelPlayStop, 1);
        }
    }
    for (int i = 0; i < kSlots; ++i) {
        cSlotWords& w = words[i];
        // The count goes in before the selection, since SetSelected picks the icon's animation by
        // it.
        if (w.countChanged != 0)
            slots[i].SetCount(w.count);
        if (w.itemChanged != 0)
            slots[i].SetItem(w.item);
        // Select also deselects the other slots, so when two slots changed in one frame the higher
        // one wins.
        if (w.selectChanged != 0)
            Select(i, w.selectState, w.selectFlag);
        w.countChanged = w.itemChanged = w.selectChanged = 0;
    }
    cueRequest = positionRequest = alphaRequest = priorityRequest = scaleRequest = resetSelectionRequest = 0;
}

// cHudSlotSelector::Frame: the quick-item HUD's step. In: the side
// displays' word, the show countdown and request. Out: the slide, the
// alpha of the last ten frames, the layer shown or hidden, then Apply.
void cHudSlotSelector::Frame()
{
    if (active == 0)
        return;
    const float target = sideShown != 0 ? kSlideShownX : kSlideHiddenX;
    // Snaps to the target within one step, so the slide cannot swing back and forth around it.
    if (std::fabs(slide.x - target) <= kSlideStep)
        slide.x = target;
    else
        slide.x += slide.x < target ? kSlideStep : -kSlideStep;
    // While showing, the slide and full alpha are requested again each frame, replacing values
    // from SetPosition and SetAlpha.
    if (showCountdown > 0 || showRequest != 0) {
        pendingPosition = slide;
        positionRequest = 1;
        alpha = 1.0f;
        alphaRequest = 1;
    }
    if (showCountdown > 0) {
        --showCountdown;
        if (showCountdown < kFadeFrames) {
            // Overrides the full alpha set above: a countdown of 6 gives 0.5, 1 gives 0, and 0
            // would give -0.1 but is held at 0.
            alpha = std::max(static_cast<float>(showCountdown - 1) * 0.1f, 0.0f);
            alphaRequest = 1;
        }
    }
    IdWorkManager::SetLayerHidden(layer, IsShown() != 0 ? 0 : 1);
    // Runs for a hidden row too, so its counts, items and selection are current when it appears.
    Apply();
}

// The frame is restarted once here and not through the slots that share it.
void cHudSlotSelector::RestartLayouts()
{
    HudRestartHeld({panel, frame});
    for (const cHudSelectorSlot& s : slots)
        HudRestartHeld({s.GetElement(), s.GetGlow(), s.GetMark()});
}
