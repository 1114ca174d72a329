/*
 * Raises a model's alpha with a counter that StartFade arms and Update advances by the time scale;
 * Init and Stop zero fadeFrames, which keeps Update off the alpha.
 */
#include "gimmick/gm05/gm056b.h"

#include "obj/Player.h"

#include <algorithm>

int gm056b::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    UpdateMatrices();
    followPlayer = 0;
    fadeFrames = 0.0f;
    FadeValue = 0.0f;
    spare = 0;
    SetMeshFlag2000(1);
    SetMeshWord84(6);
    return 1;
}

void gm056b::StartFade(float frames)
{
    fadeFrames = frames;
    // Starting at 1 rather than 0 makes StartFade(4) give 0.25, 0.5, 0.75 and 1 at time scale 1.
    FadeValue = 1.0f;
    spare = 0;
    Activate();
}

void gm056b::Stop()
{
    FadeValue = 0.0f;
    fadeFrames = 0.0f;
    Deactivate();
    spare = 0;
}

void gm056b::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (FadeValue >= 0.0f && fadeFrames > 0.0f) {
        // Full once the frames have run; it stays full.
        cModel::SetFadeAlpha(std::min(FadeValue / fadeFrames, 1.0f));
        FadeValue += timeScale;
    }
    if (followPlayer != 0 && gPlayer != nullptr)
        Position() = gPlayer->Position();
}

gm056b* AsGm056b(cObj* object)
{
    return dynamic_cast<gm056b*>(object);
}
