#pragma once
// The game option page's reach into the HUD: the HUD style it chooses.

void InstallGameOptionAppHooks();
