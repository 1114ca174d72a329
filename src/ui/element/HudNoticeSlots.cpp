/*
 * Keeps two independent slots, each owning at most one HUD element. Show creates the element,
 * Update closes it once its group has finished, and Close empties the slot for the next Show.
 * Update therefore has to be called regularly, or a finished notice keeps blocking new ones.
 */
#include "ui/element/HudNoticeSlots.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudManager.h"
#include "ui/layout/IdWorkManager.h"

namespace IconHolderSlot {

namespace {

struct cIconSlot {
    cHudWork* holder = nullptr;
    int kind = 0;
};

cIconSlot gIconSlot;

} // namespace

// Forgets the holder without closing it, so close an open one first.
void Init()
{
    gIconSlot = cIconSlot{};
}

// A request made while a holder is open is dropped, not queued, and the kind changes only when
// creation succeeds.
void Show(int kind)
{
    if (gIconSlot.holder != nullptr)
        return;
    gIconSlot.holder = HudWorkManager::Create(kElement, 0, -1);
    if (gIconSlot.holder != nullptr)
        gIconSlot.kind = kind;
}

void Update()
{
    if (gIconSlot.holder != nullptr && gIconSlot.holder->IsGroupFinished() != 0)
        Close();
}

// The kind is kept, so GetKind still reports the last one shown after closing.
void Close()
{
    if (gIconSlot.holder != nullptr)
        gIconSlot.holder->Close();
    gIconSlot.holder = nullptr;
}

int IsEmpty()
{
    return gIconSlot.holder == nullptr ? 1 : 0;
}

int GetKind()
{
    return gIconSlot.kind;
}

} // namespace IconHolderSlot

namespace PairNoticeSlot {

namespace {

struct cPairSlot {
    cHudWork* element = nullptr;
    int shown = 1;
    int index = 0;
};

cPairSlot gPairSlot;

// Hides or shows the whole layer, not just the notice. Update repeats it because the flag can
// change while the notice is open.
void ApplyLayerRule()
{
    IdWorkManager::SetLayerHidden(kLayer, (GameFlags::Get(2) & kHideBit) != 0 ? 1 : 0);
}

} // namespace

void Init()
{
    gPairSlot = cPairSlot{};
}

void Show(int index)
{
    if (gPairSlot.element != nullptr)
        return;
    gPairSlot.element = HudWorkManager::Create(kElement, 0, -1);
    if (gPairSlot.element == nullptr)
        return;
    HudManager::SetPairNoticeFlag(1);
    gPairSlot.index = index;
    gPairSlot.element->SetLayer(kLayer);
    ApplyLayerRule();
}

void Update()
{
    if (gPairSlot.element == nullptr)
        return;
    ApplyLayerRule();
    if (gPairSlot.element->IsGroupFinished() != 0)
        Close();
}

void Close()
{
    if (gPairSlot.element != nullptr)
        gPairSlot.element->Close();
    gPairSlot.element = nullptr;
    // Cleared even when the slot was already empty, so Close can be called repeatedly.
    HudManager::SetPairNoticeFlag(0);
}

int IsEmpty()
{
    return gPairSlot.element == nullptr ? 1 : 0;
}

int GetIndex()
{
    return gPairSlot.index;
}

} // namespace PairNoticeSlot
