/*
 * Loads the model and effect bank before starting effect 0 on itself.
 */
#include "effectobj/et00a2.h"

#include "esp/EspCallEffect.h"

int et00a2::Init()
{
    if (InitSharedModel() == 0)
        return 0;
    LoadEffectBank(kId, "et00a2");
    EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
    return 1;
}
