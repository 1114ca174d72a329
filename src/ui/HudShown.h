#pragma once
// Whether the HUD is shown, as events and scripts switch it. Least form:
// the flag is kept (and refused while the HUD is locked); the HUD manager,
// its part list and layer list read it once they are built.

// The flag as it stands afterwards.
int HudSetShown(int shown);
int HudIsShown();
void HudSetLocked(int locked);
