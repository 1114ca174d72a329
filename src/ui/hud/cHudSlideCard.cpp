/*
 * Moves a card out in three jumps spread over five updates, once StartSlide has armed it.
 */
#include "ui/hud/cHudSlideCard.h"

int cHudSlideCard::Start()
{
    cHudWork::Start();
    PlayAll(kStop);
    PlayAll(kPlay);
    savedPosition = *GetPartPosition(kPanelPart);
    running = 0;
    step = 0;
    return 1;
}

void cHudSlideCard::StartSlide()
{
    running = 1;
    step = 0;
}

// Steps 0, 2 and 4 lower y by 250, 250 and 500; steps 1 and 3 hold. Later updates keep writing the
// final position.
void cHudSlideCard::Update()
{
    if (running == 0)
        return;
    if (step == 0) {
        SetPartVisible(kTrimPart, 0, 1);
        savedPosition.y -= 250.0f;
    } else if (step == 2) {
        savedPosition.y -= 250.0f;
    } else if (step == 4) {
        savedPosition.y -= 500.0f;
    }
    ++step;
    SetPartPosition(kPanelPart, savedPosition);
}

void HudStartSlide(cHudWork* work)
{
    if (auto* panel = dynamic_cast<cHudSlideCard*>(work))
        panel->StartSlide();
}
