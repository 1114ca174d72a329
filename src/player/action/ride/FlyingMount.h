#pragma once
// The flying mount's record of the player (action 390): the mounted word,
// the out-of-bounds word of the frame, the two settings the room reads,
// the shooting word, the fire interval, six words kept for the room, and
// the mount itself (cleared when it retires).

#include "obj/cObjRef.h"

#include <cstdint>

struct cFlyerRecord {
    std::int32_t mounted = 0;
    std::int32_t outOfBounds = 0;
    float settingA = 0.0f;
    float settingB = 0.0f;
    std::int32_t shooting = 0;
    float fireInterval = 10.0f;
    std::int32_t held[6] = {};
    cObjRef flyerMount;
};

// The absolute z of the forward axis turned by the pitch and yaw (in the
// axis order given).
float FlyerFacingZ(float pitch, float yaw, int order);
// The mount's rider calls (mount, dismount, hit) to the player.
void InstallFlyerRiderHooks();
