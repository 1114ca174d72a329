#include "ui/screen/cHudPausePage.h"

#include "hw/input/HwPad.h"
#include "ui/element/HudFacade.h"

void cHudPausePage::ShowGuide(int type)
{
    HudSystem::ShowButtonGuide(type, 0, 0.0f);
}

void cHudPausePage::ConfirmVibration()
{
    SetPadVibration(0, 1.0f, 0.5f, 10, 0);
}

int cHudPausePage::StepPage()
{
    const int code = posted_;
    posted_ = 0;
    return code;
}

void cHudPausePage::PostResult(int code, int chosen, int slot)
{
    posted_ = code;
    chosen_ = chosen;
    slot_ = slot;
}
