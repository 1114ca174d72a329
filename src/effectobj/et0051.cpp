/*
 * Plays one sound for each hit on the target, chosen by the attacking action.
 */
#include "effectobj/et0051.h"

#include "obj/ObjSoundPort.h"

int et0051::CueOfAction(int action)
{
    if (action >= 0 && action <= 7)
        return 424;
    if ((action >= 47 && action <= 79) || action == 229 || action == 230 || (action >= 232 && action <= 235))
        return 423;
    if (action == 113 || action == 114)
        return 425;
    return 422;
}

void et0051::PreUpdate()
{
    // Kept from before the base update, so the death cue needs hp to cross zero within this call;
    // a target already dead stays silent.
    const std::int32_t before = hp;
    MultiVolumeTarget::PreUpdate();
    if (hitRecord.dead && before > 0 && hp <= 0)
        ObjSoundPlaySeOnObject("room", kDeathCue, this, -1);
    else if (hitRecord.hitThisFrame && !hitRecord.dead)
        ObjSoundPlaySeOnObject("room", CueOfAction(hitRecord.lastAttackType), this, -1);
}
