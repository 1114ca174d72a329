#pragma once
// Hooks the placements registry with the services the later subsystems
// give it: the breakables' break-pieces operation.

void InstallObjSetHooks();
