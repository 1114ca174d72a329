#pragma once
// The UI flow and the menu flow reach the input, the player and the scene
// through the hooks installed here.

void InstallUiFlowHooks();
