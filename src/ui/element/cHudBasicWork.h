#pragma once
// The simple element: the class of every id without one of its own. Its
// Start rewinds and plays the whole group; its Update closes the element
// when asked once the group (or a watched part) has finished or a frame
// count has run out, and fades it out. Callers set the fields after
// creating it.

#include "ui/element/cHudWork.h"

class cHudWorkSimple : public cHudWork {
public:
    cHudWorkSimple() = default;
    void Update() override;
    int Start() override;

    // Close after `frames` frames, fading from `alpha` at `alpha / frames`
    // a frame (0 frames: no fade).
    void CloseAfter(float alpha, float frames);

    std::int32_t closeWhenFinished = 0;
    std::int32_t closeWhenPartFinished = 0;
    std::int32_t closeAfterFrames = 0;
    std::int32_t fadeOut = 0;
    std::int16_t watchedPart = 0;
    std::int32_t frameCounter = 0;
    float alpha = 0.0f;
    float fadeStep = 0.0f;
};

// The older name, kept for the many elements built on it.
using cHudBasicWork = cHudWorkSimple;

// The same on any element: nothing for one that is not simple.
void HudCloseAfter(cHudWork* work, float alpha, float frames);
