#pragma once
// What the UI asks of the cut-scene player while it freezes the game: whether
// a cut-scene event runs and the pause switch over it. The event system hands
// its calls in from a static initialiser beside it; a call not handed in
// answers as no cut-scene: none runs and the switch does nothing.

struct cUiEventCalls {
    int (*cutsceneRunning)() = nullptr;
    void (*cutscenePause)(int on) = nullptr;
    // The pause screen's skip over the current event.
    void (*cutsceneResume)() = nullptr;
};

// The one record of the calls.
cUiEventCalls& UiEventCalls();

// 1 while a cut-scene event runs.
int CutsceneIsRunning();
// 1 pauses the current event, 0 lets it run again.
void CutscenePauseSwitch(int on);
// The event's resume step as play goes on from the pause screen's skip:
// the current event skipped to its end where it can be.
void CutsceneResumeObjects();
