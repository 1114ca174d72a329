/*
 * Forwards gate calls to gm011f through ObjLiveAs; when that gives null, nothing is changed and
 * the two queries answer 0.
 */
#include "gimmick/gm022b.h"

#include "gimmick/gm01/gm011e.h"
#include "obj/ObjLiveAs.h"

int gm022b::IsIdle(const cGameObj* gate)
{
    const gm011f* g = ObjLiveAs<gm011f>(gate);
    return g != nullptr ? g->IsClosed() : 0;
}

void gm022b::StartMove(cGameObj* gate, float rise, float hold, float lower)
{
    if (gm011f* g = ObjLiveAs<gm011f>(gate))
        g->Open(rise, hold, lower);
}

void gm022b::SetModeSpeed(cGameObj* gate, float lower)
{
    if (gm011f* g = ObjLiveAs<gm011f>(gate))
        g->LowerNow(lower);
}

int gm022b::CheckLineUp(cGameObj* gate, cGameObj* const pieces[3], float)
{
    gm011f* g = ObjLiveAs<gm011f>(gate);
    if (g == nullptr)
        return 0;
    // The plates are read before the mask is tested, so the answer belongs to this call; two lit
    // plates, 0x3 for example, give 0.
    g->UpdateFromPlates(pieces[0], pieces[1], pieces[2]);
    return g->litPlates == 0x7 ? 1 : 0;
}

void gm022b::KillPlateEffects(cGameObj* gate)
{
    if (gm011f* g = ObjLiveAs<gm011f>(gate))
        g->KillPlateEffects();
}
