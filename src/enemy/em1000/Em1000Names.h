#pragma once
// The names other code gives em1000's entry points, mapped onto the
// family's own: room 0x400's bike calls, warp and event pose, and the
// disable word of the scripts. Each takes any object and does nothing
// (IsOffBike: 1) when it is not one of em1000-em1003. BreakDown and
// RollWheels are the family's names for the bike's crash and wheel turn.

#include "enemy/em1000.h"
#include "gimmick/gm00/gm0026.h"

namespace Em1000Names {

inline void MountBike(cObj* o)
{
    if (em1000* e = AsEm1000(o))
        e->StartRide();
}
inline void DismountBike(cObj* o)
{
    if (em1000* e = AsEm1000(o))
        e->EndRide();
}
inline int IsOffBike(cObj* o)
{
    const em1000* e = AsEm1000(o);
    return e == nullptr ? 1 : e->IsRideFree();
}
// The caller has placed it: it settles and idles there.
inline void WarpToIdle(cObj* o)
{
    if (em1000* e = AsEm1000(o))
        e->PlaceAndIdle(e->Position(), e->Angles());
}
inline void SetEventMotion(cObj* o, const char* path, float frame)
{
    if (em1000* e = AsEm1000(o))
        e->PlayScriptPose(path, 0, frame);
}
inline void SetDisabled(cObj* o, int disable)
{
    em1000* e = AsEm1000(o);
    if (e == nullptr)
        return;
    if (disable != 0)
        e->Disable();
    else
        e->Enable();
}

// The ridden bike wrecks itself (anything else is left alone).
inline void BreakDown(cObj* bike)
{
    if (gm0026* g = gm0026::Of(bike))
        g->Crash();
}

// The ridden bike's wheels turned by the distance (a bike of no scale turns
// nothing; anything else is left alone).
inline void RollWheels(cObj* bike, float distance)
{
    if (gm0026* g = gm0026::Of(bike))
        g->SpinWheels(distance);
}

} // namespace Em1000Names
