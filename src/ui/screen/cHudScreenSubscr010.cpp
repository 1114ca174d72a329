/*
 * Fills seven equipment slots with icons when the slot track starts and lays a selector over them.
 * A single slot number 0..6 indexes the icons, the parts and the keys alike, so those tables must
 * keep the same order. The icons and the selector are held here until the track or the screen
 * ends.
 */
#include "ui/screen/cHudScreenSubscr010.h"

#include "state/GameProgress.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudWeaponIcon.h"

void cHudScreenSubscr010::CloseAll()
{
    for (cHudWeaponIcon*& icon : icons_)
        HudCloseHeld(icon);
    HudCloseHeld(selector_);
}

void cHudScreenSubscr010::OnEnd()
{
    CloseAll();
}

void cHudScreenSubscr010::OnTrackStart(int track)
{
    cHudWork* work = track == kSlotTrack ? GetTrackWork(track) : nullptr;
    if (work == nullptr)
        return;
    // Closing first keeps a restarted track from overwriting pointers to icons that are still
    // held.
    CloseAll();
    const WeaponSetState& sets = gGameProgress.weaponSets;
    for (int slot = 0; slot < kSlots; ++slot) {
        const bool weapon = slot < kWeapons;
        icons_[slot] = dynamic_cast<cHudWeaponIcon*>(
            HudWorkManager::Create(weapon ? kWeaponIconId : kAccessoryIconId, work->GetPriority() + 1, -1));
        // A failed creation leaves only this slot null, which is why GetIcon can return null for a
        // valid slot.
        if (icons_[slot] == nullptr)
            continue;
        icons_[slot]->SetLayer(work->GetLayer());
        icons_[slot]->AttachTo(work, kSlotParts[slot]);
        // Slots 0..3 split into set and weapon slot, so slot 3 is set 1, weapon 1; slots 4..6
        // become accessories 0..2.
        if (weapon)
            icons_[slot]->ShowWeapon(sets.GetWeapon(slot / 2, slot % 2), 0);
        else
            icons_[slot]->ShowAccessory(sets.GetEquippedAccessory(slot - kWeapons), 0);
    }
    selector_ = dynamic_cast<cHudCursor*>(HudWorkManager::Create(kSelectorId, work->GetPriority() + 2, -1));
    if (selector_ != nullptr) {
        selector_->SetLayer(work->GetLayer());
        selector_->SetTarget(work);
        selector_->SetPartTable(kSlotParts, kSlots);
        selector_->SetIndex(0, 1);
    }
}

void cHudScreenSubscr010::OnTrackEnd(int track)
{
    if (track == kSlotTrack)
        CloseAll();
}

void cHudScreenSubscr010::Select(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    if (selector_ != nullptr)
        selector_->SetIndex(slot, 0);
    // The jump does not depend on the selector: slot 1 goes to key 5 even when none was created.
    JumpToKey(GetControlTrackId(), kSlotKeys[slot], 0);
}

int cHudScreenSubscr010::GetSlotPosition(int slot, D3DXVECTOR4* out)
{
    cHudWork* work = GetTrackWork(kSlotTrack);
    if (work == nullptr || slot < 0 || slot >= kSlots || out == nullptr)
        return 0;
    const D3DXVECTOR4* at = work->GetPartPosition(kSlotParts[slot]);
    if (at == nullptr)
        return 0;
    *out = *at;
    return 1;
}
