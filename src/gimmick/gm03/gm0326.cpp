/*
 * Poses the gear only while a crank exists and turns; the base update runs either way.
 */
#include "gimmick/gm03/gm0326.h"

#include "gimmick/gm03/gm0323.h"

void gm0326::Update()
{
    if (const gm0323* crank = Crank(); crank != nullptr && crank->IsTurning() != 0)
        ShowFrame(0, crank->GetGearFrameSmooth(kLength));
    cCrankGear::Update();
}
