#include "gimmick/high/gm1003.h"

int gm1003::Init()
{
    // The own model and the pack's expressions.
    if (cObjMot::Init() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(3);
    SetMeshFlag10(1);
    SetMeshFlag20(1);
    UpdateMatrices();
    return 1;
}
