#pragma once
// The UI flow and the menu flow reach the input, the player and the scene
// through the hooks installed here.

void InstallUiFlowHooks();

// Once a frame after the input mapper's step: the menu words (trigger,
// direction with its repeats) from the
// mapper's menu page, the pad with the bound keys and mouse buttons.
void RebuildMenuWords();
