// gm0521, the effect post.

#include "gimmick/gm05/gm0521.h"

#include "esp/EspCallEffect.h"

int gm0521::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm0521");
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    // The bank has to be loaded before its effect can start.
    EspManager::CallEffectOnObjectSub(kId, 0, 0, &timeScaleHandle, this, 0, this, 0);
    return 1;
}

void gm0521::Release()
{
    // The effect ends before the bank it plays from is released.
    EspManager::KillByKey(0, this, 0);
    ReleaseEffectBank();
    cGameObj::Release();
}
