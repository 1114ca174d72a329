/*
 * Keeps an inactive marker object whose motion speed follows time-scale channel 3 and which
 * switches to an event action on command 0.
 */
#include "effectobj/et0052.h"

#include "obj/cBankHolderObj.h"

int et0052::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    timeScaleHandle.SetChannel(3);
    Deactivate();
    return 1;
}

void et0052::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
}

void et0052::OnCommand(int value)
{
    if (value == 0)
        SetAction(kModeEvent, 2, 0, 0);
}
