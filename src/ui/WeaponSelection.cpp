/*
 * Writes weapon codes into the shared progress state, keeping code 18 paired across both slots.
 */
#include "ui/WeaponSelection.h"

#include "state/GameProgress.h"

namespace ui {

void ApplyWeaponSelection(int set, int slot, int code)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    if (set < 0 || set >= WeaponSetState::kSets || (slot != 0 && slot != 1) || !WeaponSetState::IsWeaponCode(code))
        return;
    const int other = 1 - slot;
    if (code == kBothSlotsCode) {
        sets.SetWeapon(set, slot, code);
        sets.SetWeapon(set, other, code);
        return;
    }
    sets.SetWeapon(set, slot, code);
    // With 18 in both slots, setting slot 0 to 5 leaves 5 and 0.
    if (sets.GetWeapon(set, other) == kBothSlotsCode)
        sets.SetWeapon(set, other, 0);
}

} // namespace ui
