#pragma once
// The switches that hide the HUD while a loading screen is up. Stand-in:
// there are no HUD managers, so a reset only counts; the off switch is
// whatever was last set.

void HudSetDisabled(int flag);
int HudIsDisabled();
void HudManagerResetAll();
int HudManagerResetCount();
