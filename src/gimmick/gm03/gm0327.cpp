/*
 * Picks one of two motions from the crank's state before the base update; a crank at rest triggers
 * no ShowFrame call.
 */
#include "gimmick/gm03/gm0327.h"

#include "gimmick/gm03/gm0323.h"

void gm0327::Update()
{
    if (const gm0323* crank = Crank()) {
        if (crank->IsTurning() != 0)
            ShowFrame(1, crank->GetGearFrame(kTurnLength), kTurnFlags);
        else if (crank->IsSettling() != 0)
            ShowFrame(0, crank->GetGearFrame(kRestLength));
    }
    cCrankGear::Update();
}
