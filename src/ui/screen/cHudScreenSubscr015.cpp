/*
 * Builds a list of owned weapons or accessories and lays it out on a part list sized to fit.
 * ShowWeapons and ShowAccessories empty the picker, fill entries and marks up to count, and hand
 * over to Lay, which creates the icons, the selector and the markers. Lay reads count, so the
 * entries must be complete before it runs. One index serves entries, marks, icons and the part
 * table, so Select and the markers can use it unchanged.
 */
#include "ui/screen/cHudScreenSubscr015.h"

#include "state/GameProgress.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudWeaponIcon.h"

#include <initializer_list>

namespace {

// The lists hold 4, 6, 8 and 10 parts, the most entries their size class can get, so Lay does not
// index past the end. Order matters: entry i goes on part i of the list.
constexpr int kPickerParts0[] = {4, 6, 11, 13};
constexpr int kPickerParts1[] = {3, 5, 7, 10, 12, 14};
constexpr int kPickerParts2[] = {2, 4, 6, 8, 9, 11, 13, 15};
constexpr int kPickerParts3[] = {16, 3, 5, 7, 18, 17, 10, 12, 14, 19};
constexpr int kPickerFirstForm = 13, kPickerLastForm = 15;
constexpr int kPickerFootFrame = 100, kPickerFootLabel = 200, kPickerFootFrameCell = 1, kPickerFootLabelCell = 5;
constexpr int kPickerAccessoryFrame = 100, kPickerAccessoryFrameCell = 3;

// An alternative form is listed as its base weapon.
int PickerListedForm(int code)
{
    // Codes 13..15 are left out of the list, so an equipped form has to be turned back into its
    // base weapon for a marker to find an entry. A code that is none of these three forms comes
    // back unchanged.
    for (int base : {1, 6, 7})
        if (MenuCatalogue::SpecialFormCode(base) == code)
            return base;
    return code;
}

} // namespace

int cHudScreenSubscr015::SizeClass(int n)
{
    return n <= 4 ? 0 : n <= 6 ? 1 : n <= 8 ? 2 : 3;
}

int cHudScreenSubscr015::PartList(int sizeClass, const int** parts)
{
    switch (sizeClass) {
    case 0:
        *parts = kPickerParts0;
        return 4;
    case 1:
        *parts = kPickerParts1;
        return 6;
    case 2:
        *parts = kPickerParts2;
        return 8;
    case 3:
        *parts = kPickerParts3;
        return 10;
    default:
        *parts = nullptr;
        return 0;
    }
}

int cHudScreenSubscr015::WeaponMark(int set, int slot, int weapon)
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    // The other slot is 1 - slot, which holds only for slots 0 and 1.
    const int here = sets.GetWeapon(set, slot), there = sets.GetWeapon(set, 1 - slot);
    const int form = MenuCatalogue::SpecialFormCode(weapon);
    // Marks 4..8 apply only when the form lies in 13..15 and is owned; otherwise the plain two-bit
    // mark below is used.
    if (form >= kPickerFirstForm && form <= kPickerLastForm && sets.IsWeaponOwned(form) != 0) {
        // The first match wins, form before base and the other slot before this one: the form here
        // with the base weapon there gives 7, not 6.
        if (there == form)
            return 8;
        if (here == form)
            return 7;
        if (there == weapon)
            return 6;
        return here == weapon ? 5 : 4;
    }
    return (here == weapon ? 1 : 0) | (there == weapon ? 2 : 0);
}

int cHudScreenSubscr015::AccessoryMark(int slot, int accessory)
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    // Slot 2 is its own counterpart, so its mark can only be 0 or 3.
    const int here = sets.GetEquippedAccessory(slot), there = sets.GetEquippedAccessory(OtherAccessorySlot(slot));
    return (here == accessory ? 1 : 0) | (there == accessory ? 2 : 0);
}

void cHudScreenSubscr015::CloseAll()
{
    for (cHudWeaponIcon*& icon : icons)
        HudCloseHeld(icon);
    for (cHudCursor*& marker : markers)
        HudCloseHeld(marker);
    HudCloseHeld(selector);
    // The fill loops append at count, so it must be back at 0 before a new list is built; it also
    // makes the index getters answer as for an empty list.
    count = 0;
    markerEntry[0] = markerEntry[1] = -1;
}

void cHudScreenSubscr015::OnEnd()
{
    CloseAll();
}

int cHudScreenSubscr015::ShowWeapons(int set, int slot, int animate)
{
    // Clearing comes before the range check, so a bad set or slot leaves an empty picker instead
    // of the previous list.
    CloseAll();
    if (set < 0 || set >= WeaponSetState::kSets || slot < 0 || slot >= WeaponSetState::kSlotsPerSet)
        return -1;
    const WeaponSetState& sets = gGameProgress.weaponSets;
    // Slot 0 accepts catalogue rows with bit 0 of slotMask, slot 1 those with bit 1.
    const int mask = slot == 0 ? 1 : 2;
    const cWeaponCatalogueRow* rows = MenuCatalogue::WeaponCatalogue();
    for (int r = 0; r < MenuCatalogue::kWeaponRows && count < kMaxParts; ++r) {
        const int code = rows[r].code;
        if (sets.IsWeaponOwned(code) == 0 || (rows[r].slotMask & mask) == 0 ||
            (code >= kPickerFirstForm && code <= kPickerLastForm))
            continue;
        entries[count] = code;
        marks[count] = WeaponMark(set, slot, code);
        ++count;
    }
    // Six weapons for set 1 are class 1, which gives key 8.
    const int key = KeyOf(SizeClass(count), set);
    const int there =
        Lay(kWeaponIconId, 0, key, animate, PickerListedForm(sets.GetWeapon(set, slot)), PickerListedForm(sets.GetWeapon(set, 1 - slot)));
    if (slot == 1)
        if (cHudWork* list = GetTrackWork(kListTrack)) {
            // This must follow Lay, which updates sizeClass: in class 2 the frame is part 102 and
            // the label part 202.
            list->SetPartCell(kPickerFootFrame + sizeClass, kPickerFootFrameCell, 1, 0);
            list->SetPartCell(kPickerFootLabel + sizeClass, kPickerFootLabelCell, 1, 0);
        }
    return there;
}

int cHudScreenSubscr015::ShowAccessories(int slot, int animate)
{
    CloseAll();
    if (slot < 0 || slot >= WeaponSetState::kAccessorySlots)
        return -1;
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const int owned = MenuCatalogue::CountOwnedAccessories();
    for (int n = 0; n < owned && count < kMaxParts; ++n) {
        const int id = MenuCatalogue::GetOwnedAccessory(n);
        entries[count] = id;
        marks[count] = AccessoryMark(slot, id);
        ++count;
    }
    // Accessories use the same keys as the weapons of set 0, class + 2.
    const int key = SizeClass(count) + 2;
    const int there = Lay(kAccessoryIconId, 1, key, animate, sets.GetEquippedAccessory(slot),
                          sets.GetEquippedAccessory(OtherAccessorySlot(slot)));
    if (slot == 1)
        if (cHudWork* list = GetTrackWork(kListTrack))
            list->SetPartCell(kPickerAccessoryFrame, kPickerAccessoryFrameCell, 1, 0);
    return there;
}

int cHudScreenSubscr015::Lay(std::uint32_t iconId, int accessories, int key, int animate, int here, int there)
{
    sizeClass = SizeClass(count);
    const int* parts = nullptr;
    PartList(sizeClass, &parts);
    JumpToKey(GetControlTrackId(), key, 0);
    cHudWork* list = GetTrackWork(kListTrack);
    if (list == nullptr)
        return -1;
    const int base = list->GetPriority();
    for (int i = 0; i < count; ++i) {
        icons[i] = dynamic_cast<cHudWeaponIcon*>(HudWorkManager::Create(iconId, base + kIconPriority, -1));
        // A failed icon is skipped without closing the gap, so later entries keep their own index
        // and part.
        if (icons[i] == nullptr)
            continue;
        icons[i]->SetLayer(list->GetLayer());
        icons[i]->AttachTo(list, parts[i]);
        if (accessories != 0)
            icons[i]->ShowAccessory(entries[i], marks[i]);
        else
            icons[i]->ShowWeapon(entries[i], marks[i]);
        // The delays rise by 3 from 4, so entries 0, 1 and 2 start at 4, 7 and 10.
        if (animate != 0)
            icons[i]->StartSwap(static_cast<float>(kEntryDelay + kEntryStagger * i));
    }
    selector = dynamic_cast<cHudCursor*>(HudWorkManager::Create(kSelectorId, base + kSelectorPriority, -1));
    if (selector != nullptr) {
        selector->SetLayer(list->GetLayer());
        selector->SetTarget(list);
        selector->SetPartTable(parts, count);
        selector->SetIndex(0, 1);
    }
    // Entry numbers for this slot and the other one, -1 while not found. The first match is kept,
    // and both can name the same entry when here equals there.
    int at[kMarkers] = {-1, -1};
    for (int i = 0; i < count; ++i) {
        if (entries[i] == here && at[0] < 0)
            at[0] = i;
        if (entries[i] == there && at[1] < 0)
            at[1] = i;
    }
    for (int m = 0; m < kMarkers; ++m) {
        // The entry is recorded before the marker is created, so GetMarkerEntry and the return
        // value hold even if creation fails.
        markerEntry[m] = at[m];
        if (at[m] < 0)
            continue;
        markers[m] = dynamic_cast<cHudCursor*>(HudWorkManager::Create(kMarkerId, base + kMarkerPriority, -1));
        if (markers[m] == nullptr)
            continue;
        markers[m]->SetLayer(list->GetLayer());
        markers[m]->SetTarget(list);
        markers[m]->SetPartTable(parts, count);
        markers[m]->SetIndex(at[m], 1);
    }
    return at[1];
}

void cHudScreenSubscr015::Select(int index)
{
    if (selector != nullptr && index >= 0 && index < count)
        selector->SetIndex(index, 0);
}
