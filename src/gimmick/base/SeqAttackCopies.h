#pragma once
// A second attack list over the same sequence windows as a first one built
// by BuildSeqAttackVolumes: each volume takes the shape its window's first
// volume was built with, and the filter, type and power BuildHitShape would
// give it (the window's damage times the factor), without working the
// shape out again.

#include "hit/cAtHit.h"
#include "model/cSeqPlayer.h"
#include "obj/cGameObj.h"

// Nothing (false) when `to` is missing or the window built no first volume
// (its bone is missing).
inline bool CopySeqAttackVolume(const cGameObj& object, const cAtHit& built, cAtHit* to, const SeqWindow& window,
                                int filter, int attackType, float powerFactor, float extra)
{
    if (to == nullptr || built.active == 0)
        return false;
    to->SetTypePower(attackType, static_cast<int>(static_cast<float>(window.damage) * powerFactor), extra);
    if ((object.flags.load() & cObj::kFlagAlwaysLockable) != 0)
        to->lockableAttacker = 1;
    to->SetShapeOf(filter, built);
    return true;
}
