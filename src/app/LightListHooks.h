#pragma once
// Connects the light list to what it reads above it (the main camera's eye,
// the scene's room, the models' bones and light masks) and the main light
// to the scene's shadow light.

void InstallLightListHooks();
