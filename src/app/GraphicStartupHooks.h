#pragma once
// Connects graphics start-up and the screen quads to the subsystems above
// the graphics layer: the effect and layout shader families, the model
// layer's lock and the camera's motion blur matrices.

void InstallGraphicStartupHooks();
