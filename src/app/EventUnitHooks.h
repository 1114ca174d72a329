#pragma once
// Gives the event units the weapons' global core effect over the default
// effect, fade, light, sound and pad services, and the player's words, the
// choice prop and the gates over the default game services.

void InstallEventUnitHooks();
