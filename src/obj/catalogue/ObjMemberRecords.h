#pragma once
// Member records that hold other records: a weapon slot's aim record, a
// motion player with four words, and the held sounds.

#include "model/cMotion.h"
#include "obj/cLookAtCtrl.h"
#include "scene/SoundIdList.h"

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

// The sounds an object holds while it plays them; released, each stops
// with a short fade.
struct cHeldSounds : SoundIdList {
    cHeldSounds() = default;
    ~cHeldSounds() { StopAll(); }
    cHeldSounds(const cHeldSounds&) = delete;
    cHeldSounds& operator=(const cHeldSounds&) = delete;
};
