#pragma once
// Gives the event units the weapons' global core effect over the default
// effect, fade, light, sound and pad services.

void InstallEventUnitHooks();
