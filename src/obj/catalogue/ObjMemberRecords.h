#pragma once
// Member records of the player class that hold other members: a weapon
// slot's aim record and a motion player with four words.

#include "model/cMotion.h"
#include "obj/cLookAtCtrl.h"

#include <cstdint>

struct cSlotAim {
    cLookAtCtrl lookAt;
    std::int32_t slot = 0;
    std::uint32_t words[3] = {};
};

struct cMotionRecord {
    cMotion motion;
    std::uint32_t words[4] = {};
};
