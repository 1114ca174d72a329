/*
 * Poses the gear from the crank's current state, then runs the base update, which runs alone when
 * Crank() gives null.
 */
#include "gimmick/gm03/gm0324.h"

#include "gimmick/gm03/gm0323.h"

void gm0324::Update()
{
    if (const gm0323* crank = Crank()) {
        if (crank->IsTurning() != 0)
            ShowFrame(1, crank->GetGearFrame(kTurnLength));
        else
            ShowFrame(0, crank->IsSettling() != 0 ? crank->GetGearFrame(kRestLength) : 0.0f);
    }
    cCrankGear::Update();
}
