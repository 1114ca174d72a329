/*
 * Reuses gm0334's set-up, fade and shown flag, with its own rise and fade-in steps; event command
 * 2 does nothing here.
 */
#include "gimmick/gm03/gm0337.h"

int gm0337::Init()
{
    return InitPillar(kId, "gm0337");
}

void gm0337::OnEventCommand(int n)
{
    if (n == 1)
        FadeShown(1);
    else if (n == 0)
        SetShown(0);
}

void gm0337::ActRise()
{
    if (step == 0) {
        // Inactive during the whole rise; ActFadeIn activates it again at alpha 0.
        Deactivate();
        PlayNamed("gm0337.dat\\gm0337_000.mot");
        StartEffect0();
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActFadeIn, 0, 0);
}

void gm0337::ActFadeIn()
{
    if (step == 0) {
        Activate();
        alpha = 0.0f;
        step = 1;
    }
    Fade(timeScale / kFadeFrames);
    if (alpha >= 1.0f) {
        MeshCollision(true);
        SetAction(kModeNormal, kActShown, 0, 0);
    }
}
