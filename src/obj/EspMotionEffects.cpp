/*
 * Turns a motion's play flags into kills and ends on the three handles, sparing persistent
 * instances each time.
 */
#include "obj/EspMotionEffects.h"

#include "model/cMotion.h"

void EspMotionEffects::OnPlay(std::uint32_t flags, float fadeFrames)
{
    if ((flags & cMotion::kPlayKillEffectA) != 0)
        effectA.KillAll(0);
    effectB.KillAll(0);
    if ((flags & cMotion::kPlayKeepEffectC) == 0)
        effectC.EndAll(fadeFrames, 0);
}
