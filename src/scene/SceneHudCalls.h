#pragma once
// What the scene asks of the HUD above it: the elements it shows itself
// (the exit's screen cover, the game over display) and their parts, the
// fall's gauge, and the item and guide notices with what holds them back.
// The UI hands its calls in from a static initialiser beside its life
// cycle; a call not handed in does nothing: no element is made, a part is
// done at once, nothing holds the notices back.

class cHudWork;

struct cSceneHudCalls {
    cHudWork* (*createWork)(unsigned hudId, int priority) = nullptr;
    void (*releaseWork)(cHudWork* work) = nullptr;
    void (*closeWork)(cHudWork* work) = nullptr;
    void (*playAll)(cHudWork* work, int mode) = nullptr;
    int (*partDone)(cHudWork* work, int part) = nullptr;
    void (*playPartReverse)(cHudWork* work, int part) = nullptr;
    void (*closeAfter)(cHudWork* work, float alpha, float frames) = nullptr;
    void (*showGauge)(int frames) = nullptr;
    int (*holdFlag)() = nullptr;
    int (*screenStateFlags)() = nullptr;
    void (*openGuidePanel)(int messageKey, bool secondFiles) = nullptr;
    void (*openItemPanel)(int item) = nullptr;
};

// The one record of the calls.
cSceneHudCalls& SceneHudCalls();

namespace SceneHud {

// Null when the element could not be made.
cHudWork* CreateWork(unsigned hudId, int priority);
void ReleaseWork(cHudWork* work);
// The element's close slot.
void CloseWork(cHudWork* work);
void PlayAll(cHudWork* work, int mode);
// 1 when the element has no such part or its track has ended.
int PartDone(cHudWork* work, int part);
void PlayPartReverse(cHudWork* work, int part);
// Fades the element to alpha over frames, then closes it.
void CloseAfter(cHudWork* work, float alpha, float frames);
void ShowGauge(int frames);
int GetHoldFlag();
int GetScreenStateFlags();
void OpenGuidePanel(int messageKey, bool secondFiles);
void OpenItemPanel(int item);

} // namespace SceneHud
