/*
 * Reads and edits the player's weapon and accessory record in place. Set and slot numbers are
 * checked before they index an array, and ownership is one bit per item. Equipping an accessory
 * moves it rather than copying it.
 */
#include "player/WeaponSetState.h"

#include "scene/ProgressBits.h"

#include <cstring>

namespace {

bool ValidActiveSet(std::int32_t set)
{
    return set >= 0 && set < WeaponSetState::kSets;
}

} // namespace

void WeaponSetState::Reset()
{
    std::memset(this, 0, sizeof(*this));
    // Must follow the memset: 0 is a real accessory number, so a zeroed slot would count as
    // accessory 0 being equipped.
    for (std::int32_t& s : accessorySlots)
        s = kEmptySlot;
}

int WeaponSetState::GetActiveWeapon(int slot) const
{
    if (slot < 0 || slot >= kSlotsPerSet || !ValidActiveSet(activeSet))
        return 0;
    return weapons[activeSet][slot];
}

int WeaponSetState::GetActiveVariant(int slot) const
{
    return slot >= 0 && slot < kSlotsPerSet ? variants[slot] : 0;
}

void WeaponSetState::SetWeapon(int set, int slot, int code)
{
    if (set >= 0 && set < kSets && slot >= 0 && slot < kSlotsPerSet)
        weapons[set][slot] = code;
}

int WeaponSetState::IsWeaponOwned(int n) const
{
    return ProgressBits::Test(ownedWeapons, n) ? 1 : 0;
}

void WeaponSetState::SetWeaponOwned(int n)
{
    ProgressBits::Set(ownedWeapons, n);
}

int WeaponSetState::IsAccessoryOwned(int n) const
{
    return n < kAccessories && ProgressBits::Test(ownedAccessories, n) ? 1 : 0;
}

void WeaponSetState::SetAccessoryOwned(int n)
{
    if (n < kAccessories)
        ProgressBits::Set(ownedAccessories, n);
}

void WeaponSetState::EquipAccessory(int slot, int accessory)
{
    if (slot < 0 || slot >= kAccessorySlots || accessory < 0 || accessory >= kAccessories)
        return;
    // With slots 4, -1, 7, putting accessory 7 in slot 1 first empties slot 2 and gives 4, 7, -1.
    for (std::int32_t& s : accessorySlots)
        if (s == accessory)
            s = kEmptySlot;
    accessorySlots[slot] = accessory;
}

int WeaponSetState::IsAccessoryEquipped(int accessory) const
{
    // Without this check, asking for -1 would match an empty slot and answer 1.
    if (accessory < 0 || accessory >= kAccessories)
        return 0;
    for (std::int32_t s : accessorySlots)
        if (s == accessory)
            return 1;
    return 0;
}
