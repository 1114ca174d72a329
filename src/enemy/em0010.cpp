/*
 * Lets outside code steer the drones: a ride ends by a switch of action, and a checked cast
 * filters an enemy set's members before the stand-by word is written.
 */
#include "enemy/em0010.h"

#include "hw/debug/HwDebug.h"
#include "scene/BattleServices.h"

void em0010::BreakRide()
{
    // Outside the ride nothing changes, so a repeated call does nothing once the action has moved
    // on.
    if (action != kRideAction)
        return;
    SetAction(kModeNormal, kBreakAction, kBreakStep, 0);
    ++rideHitEffects;
    HwDebugPrint("[em0010] ride broken\n");
}

void em0010::ReleaseRide(int level)
{
    if (action != kRideAction)
        return;
    SetAction(kModeNormal, kReleaseAction, 0, level);
    HwDebugPrint("[em0010] ride released at level %d\n", level);
}

em0010* AsEm0010(cObj* object)
{
    // An id in the range does not make the object an em0010 (a stand-in may hold it).
    return object != nullptr && object->objId >= em0010::kFirstId && object->objId <= em0010::kLastId
               ? dynamic_cast<em0010*>(object)
               : nullptr;
}

void EnemySetSetStandBy(int set, int on)
{
    for (int i = 0, n = EnemySetCount(set); i < n; ++i)
        if (em0010* e = AsEm0010(EnemySetGetEnemy(set, i)); e != nullptr && !e->IsRetired())
            e->standBy = on;
}
