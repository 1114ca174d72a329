/*
 * Shows the one mesh its variant names and starts its glow effect, whose bank Release gives back.
 */
#include "gimmick/gm00/gm0040.h"

int gm0040::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    for (int i = 0; i < GetMeshCount(); ++i)
        if (i != variant)
            HideMesh(i);
    bank.Load(*this, kId, "gm0040", "gm0040.dat\\gm0040.eff");
    UpdateMatrices();
    bank.Start(*this, kGlowEffect);
    return 1;
}

void gm0040::Release()
{
    cGameObj::Release();
    bank.Release();
}
