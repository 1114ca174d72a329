/*
 * Loads the model and poses it by a single motion update; Update never advances the motion, so the
 * pose holds. The effect bank goes by objId, so each id registers its own.
 */
#include "gimmick/gm05/gm0548.h"

#include "esp/EspCallEffect.h"
#include "gimmick/base/GimmickPackMotion.h"

int gm0548::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(objId, GetName());
    flags.fetch_and(~kFlagTargetable);
    SetHp(1, -1);
    DisableCollision();
    SetMeshFlag20(1);
    if (const MotFile m = OwnPackMotion(ownPack, 0)) {
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        motion.Update();
    }
    EspManager::CallEffectOnObject(objId, 0, &timeScaleHandle, this, 0, this, 0);
    return 1;
}

void gm0548::Update()
{
    timeScale = timeScaleHandle.GetScale();
    previousPosition = Position();
}
