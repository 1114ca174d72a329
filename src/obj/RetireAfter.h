#pragma once
// The tail of an object that goes away after a while (a body after its
// death, a spent shot): a countdown in frames of a time scale, then its
// keyed effects ended, the object inactive and retired.

#include "obj/ObjEffectPort.h"
#include "obj/cObj.h"

#include <initializer_list>

namespace RetireAfter {

// The bodies' wait; the player's shot (et0004) waits kShotFrames.
constexpr float kFrames = 121.0f;
constexpr float kShotFrames = 120.0f;

// One frame of a countdown: down by the scale (the world's channel or the
// object's own handle); true once it reached 0.
inline bool Tick(float& left, float scale)
{
    left -= scale;
    return left <= 0.0f;
}

// The end: the effects started under the keys end, the object goes
// inactive and retires.
inline void Finish(cObj& object, std::initializer_list<int> keys = {})
{
    for (int key : keys)
        ObjKillEffectsByKey(key, &object, 0);
    object.Deactivate();
    object.Retire();
}

} // namespace RetireAfter
