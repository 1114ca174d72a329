#pragma once
// Equipping a weapon into one slot of a weapon set. Code 18 fills the hand
// and the foot slot; another code put beside an 18 clears the other slot.

namespace ui {

constexpr int kBothSlotsCode = 18;

// Set 0-2, slot 0 (hand) or 1 (foot), code 0-18; anything else is ignored.
void ApplyWeaponSelection(int set, int slot, int code);

} // namespace ui

using ui::ApplyWeaponSelection;
