/*
 * Steps through a one-way fade, one state per update. StartFade only leaves a flag and a length,
 * so a call made before the wait state still counts.
 */
#include "gimmick/gm05/gm0571.h"

int gm0571::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    FadeStarted = 0;
    fadeFrames = kDefaultFrames;
    UpdateMatrices();
    return 1;
}

void gm0571::StartFade(float frames)
{
    FadeStarted = 1;
    fadeFrames = frames;
}

void gm0571::Update()
{
    timeScale = timeScaleHandle.GetScale();
    switch (step) {
    case kStepStart:
        Activate();
        step = kStepWait;
        break;
    case kStepWait:
        if (FadeStarted != 0)
            step = kStepBegin;
        break;
    case kStepBegin:
        timer2 = 1.0f;
        step = kStepFade;
        break;
    case kStepFade:
        // Ignores the time scale. With 4 frames alpha runs 0.75, 0.5, 0.25, 0; the fifth pass
        // falls below 0 and moves on to hiding.
        timer2 = fadeFrames > 0.0f ? timer2 - 1.0f / fadeFrames : -1.0f;
        if (timer2 < 0.0f) {
            timer2 = 0.0f;
            step = kStepHide;
        }
        cModel::SetFadeAlpha(timer2);
        break;
    case kStepHide:
        Deactivate();
        step = kStepDone;
        break;
    default:
        break;
    }
}
