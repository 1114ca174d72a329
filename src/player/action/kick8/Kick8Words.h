#pragma once
// The foot weapon code 8 set's own player words that outlive a frame: the
// timed special props, the companion's attack latch, the windows its
// kicks open and the stick gesture timer.

#include <cstdint>

struct cKick8Words {
    float specialPropTimer = 0.0f;
    std::int32_t specialPropCount = 0;
    // Props are not spawned while set.
    std::int32_t specialPropBlocked = 0;
    std::int32_t companionAttackLatch = 0;
    std::int32_t accessoryActionWindow = 0;
    std::int32_t autoInputBlocked = 0;
    float stickGestureTimer = 0.0f;
    // The run's circled-stick time toward the stick spin.
    float stickCircleTime = 0.0f;
};
