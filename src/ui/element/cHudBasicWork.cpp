/*
 * Plays an element's whole group, then closes or fades it on request; Start clears the requests,
 * so they have to be made after it.
 */
#include "ui/element/cHudBasicWork.h"

int cHudWorkSimple::Start()
{
    cHudWork::Start();
    PlayAll(kStop);
    PlayAll(kPlay);
    closeWhenFinished = closeWhenPartFinished = closeAfterFrames = fadeOut = 0;
    watchedPart = 0;
    alpha = 1.0f;
    return 1;
}

void cHudWorkSimple::Update()
{
    cHudWork::Update();
    if (closeWhenFinished != 0 && IsGroupFinished() != 0)
        Close();
    if (closeWhenPartFinished != 0 && TestPart(watchedPart, HudTrackBits::kAll, 1) != 0)
        Close();
    // The close comes one Update after the fade ends: with CloseAfter(1.0, 3), alpha falls by a
    // third per Update to about 0 on the third, and the element closes on the fourth.
    if (closeAfterFrames != 0 && frameCounter-- - 1 < 0)
        Close();
    if (fadeOut != 0) {
        alpha -= fadeStep;
        if (alpha < 0.0f)
            alpha = 0.0f;
        SetAlpha(alpha);
    }
}

void cHudWorkSimple::CloseAfter(float startAlpha, float frames)
{
    closeAfterFrames = 1;
    frameCounter = static_cast<std::int32_t>(frames);
    alpha = startAlpha;
    fadeOut = frames > 0.0f ? 1 : 0;
    fadeStep = frames > 0.0f ? startAlpha / frames : 0.0f;
}

void HudCloseAfter(cHudWork* work, float alpha, float frames)
{
    if (auto* basic = dynamic_cast<cHudWorkSimple*>(work))
        basic->CloseAfter(alpha, frames);
}
