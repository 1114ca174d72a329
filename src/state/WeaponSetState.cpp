/*
 * Edits and reads the equipment record in place, checking indices before they reach an array.
 * Choosing a set takes two steps: the cycle and third-set calls change only requestedSet, and the
 * active getters keep answering from the old set until ApplyRequestedSet copies it over. Reads go
 * through SetIndex, which never repairs the stored word.
 */
#include "state/WeaponSetState.h"

#include "state/ProgressBits.h"

namespace {

// One past the last slot, so a search result below kAccessorySlots means the id was found.
constexpr int kNone = WeaponSetState::kAccessorySlots;

bool InRange(int n, int count)
{
    return n >= 0 && n < count;
}

// A stored set index as one to read through.
int SetIndex(std::int32_t set)
{
    return InRange(set, WeaponSetState::kSets) ? set : 0;
}

} // namespace

void WeaponSetState::Reset()
{
    // savedSet has to be copied out first, because the assignment below zeroes the whole record.
    const std::int32_t saved = savedSet;
    *this = WeaponSetState{};
    savedSet = saved;
    ownedWeapons = ProgressBits::Mask(0);
}

void WeaponSetState::SetWeapon(int set, int slot, int code)
{
    if (!InRange(set, kSets) || !InRange(slot, kSlotsPerSet) || !IsWeaponCode(code))
        return;
    sets[set].code[slot] = code;
    // A variant belongs to the weapon it was set for, so SetVariant has to come after SetWeapon,
    // not before.
    sets[set].variant[slot] = 0;
}

int WeaponSetState::GetWeapon(int set, int slot) const
{
    return InRange(set, kSets) && InRange(slot, kSlotsPerSet) ? sets[set].code[slot] : 0;
}

int WeaponSetState::GetActiveWeapon(int slot) const
{
    return GetWeapon(GetActiveSet(), slot);
}

int WeaponSetState::GetRequestedWeapon(int slot) const
{
    return GetWeapon(GetRequestedSet(), slot);
}

void WeaponSetState::CycleRequestedSet()
{
    const int next = GetRequestedSet() + 1;
    // Set 0 goes to 1 and 1 back to 0; from set 2 the next would be 3, which also gives 0.
    requestedSet = next > 1 ? 0 : next;
}

int WeaponSetState::GetActiveSet() const
{
    return SetIndex(activeSet);
}

int WeaponSetState::GetRequestedSet() const
{
    return SetIndex(requestedSet);
}

void WeaponSetState::SelectThirdSet()
{
    // A repeated call finds requestedSet already 2 and keeps the remembered set, so LeaveThirdSet
    // does not return to set 2 itself.
    if (savedSet != kThirdSet && requestedSet != kThirdSet)
        savedSet = requestedSet;
    requestedSet = kThirdSet;
}

void WeaponSetState::LeaveThirdSet()
{
    if (requestedSet == kThirdSet)
        requestedSet = savedSet;
}

void WeaponSetState::SetVariant(int set, int slot, int value)
{
    if (InRange(set, kSets) && InRange(slot, kSlotsPerSet))
        sets[set].variant[slot] = value;
}

void WeaponSetState::SetActiveVariant(int slot, int value)
{
    SetVariant(GetActiveSet(), slot, value);
}

int WeaponSetState::GetVariant(int set, int slot) const
{
    return InRange(set, kSets) && InRange(slot, kSlotsPerSet) ? sets[set].variant[slot] : 0;
}

int WeaponSetState::GetActiveVariant(int slot) const
{
    return GetVariant(GetActiveSet(), slot);
}

int WeaponSetState::GetEquippedAccessory(int slot) const
{
    return InRange(slot, kAccessorySlots) ? accessorySlots[slot] : 0;
}

int WeaponSetState::FindAccessorySlot(int id) const
{
    if (!InRange(id, kAccessoryIds))
        return kNone;
    // Id 0 passes the range check, so searching for it gives the first empty slot.
    for (int i = 0; i < kAccessorySlots; ++i)
        if (accessorySlots[i] == id)
            return i;
    return kNone;
}

void WeaponSetState::ClearAccessorySlot(int slot)
{
    if (InRange(slot, kAccessorySlots))
        accessorySlots[slot] = 0;
}

int WeaponSetState::EquipAccessory(int slot, int id)
{
    if (!InRange(slot, kAccessorySlots) || !InRange(id, kAccessoryIds))
        return kNone;
    const int emptied = FindAccessorySlot(id);
    // Clearing comes before storing: when the id already sits in the target slot, the other order
    // would erase it. With slots 5, 0, 7, equipping 7 in slot 0 leaves 7, 0, 0 and returns 2.
    if (emptied < kAccessorySlots)
        accessorySlots[emptied] = 0;
    accessorySlots[slot] = id;
    return emptied;
}

int WeaponSetState::IsWeaponOwned(int n) const
{
    return ProgressBits::Test(ownedWeapons, n) ? 1 : 0;
}

void WeaponSetState::SetWeaponOwned(int n)
{
    ProgressBits::Set(ownedWeapons, n);
}

void WeaponSetState::ClearWeaponOwned(int n)
{
    ProgressBits::Clear(ownedWeapons, n);
}

int WeaponSetState::IsAccessoryOwned(int n) const
{
    return ProgressBits::Test(ownedAccessories, n) ? 1 : 0;
}

void WeaponSetState::SetAccessoryOwned(int n)
{
    ProgressBits::Set(ownedAccessories, n);
}

void WeaponSetState::ClearAccessoryOwned(int n)
{
    ProgressBits::Clear(ownedAccessories, n);
}

std::int32_t PlayerCharacterKind = 0;
