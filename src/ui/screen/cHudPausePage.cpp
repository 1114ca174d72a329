#include "ui/screen/cHudPausePage.h"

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
