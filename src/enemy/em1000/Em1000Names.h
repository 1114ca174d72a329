#pragma once
// The names other code gives em1000's entry points, mapped onto the
// family's own: room 0x400's bike calls and warp, its event pose, and the
// disable word of the scripts.

#include "enemy/em1000.h"

namespace Em1000Names {

inline void MountBike(em1000& e)
{
    e.StartRide();
}
inline void DismountBike(em1000& e)
{
    e.EndRide();
}
inline int IsOffBike(const em1000& e)
{
    return e.IsRideFree();
}
// The caller has placed it: it settles and idles there.
inline void WarpToIdle(em1000& e)
{
    e.PlaceAndIdle(e.Position(), e.Angles());
}
inline void SetEventMotion(em1000& e, const char* path, float frame)
{
    e.PlayScriptPose(path, 0, frame);
}
inline void SetDisabled(em1000& e, int disable)
{
    if (disable != 0)
        e.Disable();
    else
        e.Enable();
}

} // namespace Em1000Names
