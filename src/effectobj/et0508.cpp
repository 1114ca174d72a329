/*
 * Starts its effect in Init and adds up scaled time from the first Update until it retires; at
 * half time scale that takes 840 frames.
 */
#include "effectobj/et0508.h"

#include "esp/EspCallEffect.h"
#include "obj/cBankHolderObj.h"

int et0508::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    EspManager::CallEffectOnObject(kBank, 10, &timeScaleHandle, this, 10, this, 0);
    Deactivate();
    return 1;
}

void et0508::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (step == 0) {
        elapsed = 0.0f;
        step = 1;
    }
    elapsed += timeScale;
    if (elapsed >= kLife)
        Retire();
}
