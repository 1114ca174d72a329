#pragma once
// Keys of the developer settings file that this project adds for the
// weapon codes without a start-key name: "[DEV_HAND_CODE] n" gives weapon
// set 0 the hand weapon code n (decimal) through the weapon selection, so
// code 18 fills both slots, and "[DEV_FOOT_CODE] n" then its foot weapon
// code n (codes 14 and 15 have no start-key name either); "[DEV_TECHNIQUES] a b ..." owns those
// techniques (decimal, at most 32 numbers); "[DEV_GAUGE] n" keeps the
// magic gauge at n or above (up to its cap) in every frame of play, so the
// finishers' offers that wait on a full gauge can be taken; "[DEV_ACCESSORY]
// n" wears accessory n (1 to 12) in slot 0, and again in the play of a new
// game (which starts with no accessory) or whenever slot 0 lost it. A value that
// does not parse is logged and ignored; without the keys nothing changes.
// Game task, at start-up; Step once a frame.

namespace DevWeaponCode {

void Configure();
void Step();
// The gauge raised to the kept level (Step in play does this).
void FillGauge();

} // namespace DevWeaponCode
