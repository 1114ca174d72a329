#pragma once
// What the UI asks of the cut-scene player while it freezes the game: whether
// a cut-scene event runs and the pause switch over it. The event system hands
// its calls in from a static initialiser beside it; a call not handed in
// answers as no cut-scene: none runs and the switch does nothing.

struct cUiEventCalls {
    int (*cutsceneRunning)() = nullptr;
    void (*cutscenePause)(int on) = nullptr;
};

// The one record of the calls.
cUiEventCalls& UiEventCalls();

// 1 while a cut-scene event runs.
int CutsceneIsRunning();
// 1 pauses the current event, 0 lets it run again.
void CutscenePauseSwitch(int on);
