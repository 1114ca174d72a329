/*
 * Drives one slot's elements: the icon with its digit counter, open as long as the slot is, and a
 * glow and mark created on selection. Open must succeed first and leaves the slot hidden until
 * SetItem gives an id other than -1. Place, SetScale and SetPriority also store their values,
 * because a glow or mark created later by SetSelected starts from them. The shared panel belongs
 * to the caller: it is played here but not closed.
 */
#include "ui/hud/cHudSelectorSlot.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudWorkHandle.h"

namespace {

constexpr int kSlotPlayForward = 0, kSlotPlayStop = 1, kSlotPlayRewind = 3, kSlotPlayBackward = 4;
constexpr int kIconPart = 10;

} // namespace

int cHudSelectorSlot::Open(int index, cHudWork* sharedPanel, int slot)
{
    Close();
    positionSlot = static_cast<std::uint8_t>(slot);
    panel = sharedPanel;
    // Slot 0 uses part 200 of the shared panel, slot 1 part 300, and so on.
    framePart = static_cast<std::int16_t>(200 + 100 * index);
    count = 0;
    counter.Init();
    counter.SetValue(0, positionSlot);
    element = HudWorkManager::Create(kSlotId, HudWorkManager::kPriorityDefault, positionSlot);
    if (element == nullptr) {
        Close();
        return 0;
    }
    position = D3DXVECTOR4(0, 0, 0, 0);
    scale = D3DXVECTOR4(1, 1, 1, 1);
    SetLayerMask(kLayer, kMask);
    valid = 1;
    visible = 0;
    element->SetAllVisible(0);
    return 1;
}

void cHudSelectorSlot::Close()
{
    counter.Release();
    HudCloseHeld(element);
    HudCloseHeld(glow);
    HudCloseHeld(mark);
    panel = nullptr;
    valid = state = 0;
}

// Clears handles without closing them, for elements that are going away by other means. The shared
// panel is included, since it can be freed while the slot still points to it.
void cHudSelectorSlot::Forget(const cHudWork* work)
{
    for (cHudWork** w : {&element, &panel, &glow, &mark}) {
        if (work == nullptr || *w == work)
            *w = nullptr;
    }
    counter.Forget(work);
}

// Keeps the full count but shows 0 to 9: 12 shows as 9 and -1 as 0. SetSelected reads the
// unclamped count.
void cHudSelectorSlot::SetCount(int n)
{
    count = n;
    counter.SetValue(static_cast<std::uint32_t>(ShownCount() < 0 ? 0 : ShownCount()), positionSlot);
}

void cHudSelectorSlot::SetItem(int id)
{
    visible = id != -1 ? 1 : 0;
    if (element == nullptr)
        return;
    element->SetAllVisible(visible);
    counter.SetVisible(visible);
    if (visible != 0)
        element->SetPartCell(kIconPart, id, 1, 0);
}

void cHudSelectorSlot::Place(const D3DXVECTOR4& at)
{
    position = at;
    if (element != nullptr)
        element->SetPartPosition(1, at);
    counter.SetPosition(at);
}

void cHudSelectorSlot::SetScale(const D3DXVECTOR4& s)
{
    scale = s;
    if (element != nullptr)
        element->SetPartScale(1, s);
    counter.SetScale(s);
}

void cHudSelectorSlot::SetLayerMask(int l, std::uint32_t m)
{
    layer = l;
    mask = m;
    for (cHudWork* w : {element, glow, mark}) {
        if (w != nullptr) {
            w->SetLayer(l);
            w->SetDisplayMask(m);
        }
    }
    counter.SetLayerMask(l, m);
}

void cHudSelectorSlot::SetAlpha(float a)
{
    for (cHudWork* w : {element, glow, mark}) {
        if (w != nullptr)
            w->SetAlpha(a);
    }
}

void cHudSelectorSlot::SetPriority(int p)
{
    priority = p;
    if (element != nullptr)
        element->SetPriority(p);
    counter.SetPriority(p + 1);
}

// State 1 selects; another value deselects. Flag 0 gives the full selection with icon animation
// and mark, non-zero the quiet one with just a cue and the glow.
void cHudSelectorSlot::SetSelected(int newState, int flag)
{
    if (newState == state) {
        // Repeating a full selection closes the glow; other repeats change nothing.
        if (state == 1 && flag == 0)
            HudCloseHeld(glow);
        return;
    }
    if (newState != 1) {
        state = newState;
        if (element != nullptr) {
            // A count above 1 returns the icon to its own part; at 1 or below it is shown from
            // part 902 of the shared panel, the same split as on selection.
            if (count > 1)
                element->ShowPartAsAll(kIconPart, kIconPart, kSlotPlayBackward, 1, 1);
            else if (panel != nullptr)
                element->ShowPartFromAll(kIconPart, panel, 902, kSlotPlayBackward, 1, 1);
            element->PlayPart(kIconPart, kSlotPlayStop, 1);
        }
        HudCloseHeld(mark);
        HudCloseHeld(glow);
        if (panel != nullptr) {
            panel->PlayPart(framePart, kSlotPlayRewind, 1);
            panel->PlayPart(framePart, kSlotPlayStop, 1);
        }
        return;
    }
    // While the icon is still animating the selection is refused and state stays as it was.
    if (element != nullptr && element->IsPartPlaying(kIconPart, ~0u) != 0)
        return;
    state = 1;
    if (panel != nullptr) {
        panel->PlayPart(framePart, kSlotPlayRewind, 1);
        panel->PlayPart(framePart, kSlotPlayForward, 1);
    }
    if (flag == 0) {
        if (element != nullptr) {
            element->PlaySe(kSelectCue);
            if (panel != nullptr)
                element->ShowPartFromAll(kIconPart, panel, count >= 2 ? 901 : 902, kSlotPlayRewind, 1, 1);
            element->PlayPart(kIconPart, kSlotPlayForward, 1);
        }
        // A mark or glow still open is reused and only placed again. Neither gets a layer here;
        // the selector calls SetLayerMask straight after SetSelected for that.
        if (mark == nullptr)
            mark = HudWorkManager::Create(kMarkId, HudWorkManager::kPriorityDefault, positionSlot);
        if (mark != nullptr)
            mark->SetPartPosition(1, position);
    } else if (element != nullptr) {
        element->PlaySe(kSelectQuietCue);
    }
    if (glow == nullptr)
        glow = HudWorkManager::Create(kGlowId, HudWorkManager::kPriorityDefault, positionSlot);
    if (glow != nullptr) {
        glow->SetPartPosition(1, position);
        glow->SetPartScale(1, scale);
        glow->SetPriority(priority);
    }
}
