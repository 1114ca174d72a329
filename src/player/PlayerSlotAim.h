#pragma once
// The aim record of one weapon slot (0 and 1 the hand weapons, 2 and 3 the
// foot weapons): armed with a first-shot delay, offsets and two angle
// limits, aimed at a target object or a fixed point, and the shots it
// fired. Shots are counted here until the player's bullet objects exist.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

struct cPlayerSlotAim {
    static constexpr float kNeverFires = 999.0f;
    std::int32_t armed = 0;
    // Frames to the next shot, and the interval it restarts with.
    float delay = 0.0f;
    float interval = 0.0f;
    float yawOffset = 0.0f;
    float pitchOffset = 0.0f;
    float limitA = 0.0f;
    float limitB = 0.0f;
    cObj* target = nullptr;
    D3DXVECTOR4 point{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t hasPoint = 0;
    // 1 or 2 after a charge.
    std::int32_t level = 0;
    // The shot flies straight without a target.
    std::int32_t used = 0;
    // Shots of this arming, and the kind of the last one.
    std::int32_t shots = 0;
    std::int32_t lastKind = -1;
};
