#pragma once
// One scripted currency pickup (a key of the developer settings file that
// this project adds): "[DEV_CURRENCY] frame amount" adds that much currency
// as a pickup does, counted up on the HUD's currency counter, once that
// many frames of play (decimal, counted from the first) have run. Without
// the key nothing happens. Game task.

namespace DevCurrency {

void Configure();
// Once a game frame: counts the frames of play.
void Step();

} // namespace DevCurrency
