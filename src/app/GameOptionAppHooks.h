#pragma once
// The game option page's reach into the render and the HUD: the screen
// gamma of its brightness and the HUD style it chooses.

void InstallGameOptionAppHooks();
