#pragma once
// What the UI asks of the cut-scene player while it freezes the game: whether
// a cut-scene event runs and the pause switch over it.

int CutsceneIsRunning();
// 1 pauses the current event, 0 lets it run again.
void CutscenePauseSwitch(int on);
