#pragma once
// em0040's calls under the names its actions use, mapped onto the shared
// ones: the player's prompts (the finisher, the linked strike on weapon A,
// the interact prompt), the raise of the object manager's wait B, and the
// hand weapons' throws and words (wp0126).

#include "enemy/em0000/PlayerOfferNames.h"
#include "obj/ObjManager.h"
#include "weapon/wp0126.h"

// Wait B up to at least so many frames; never lowered.
inline void RaiseWaitB(float frames)
{
    ObjManager::ExtendWaitB(frames);
}

// Weapon A's throw from its hand, weapon B's on its chain.
inline void Launch(wp0126& weapon, const D3DXVECTOR4& velocity)
{
    weapon.Throw(velocity);
}
inline void LaunchChain(wp0126& weapon, const D3DXVECTOR4& velocity)
{
    weapon.ThrowB(velocity);
}
// The weapon flies on this frame (set each frame of the flight).
inline void keepFlying(wp0126& weapon)
{
    weapon.flightAllowed = 1;
}
// The weapon has caught the player.
inline bool weaponHooked(const wp0126& weapon)
{
    return weapon.caughtPlayer != 0;
}
