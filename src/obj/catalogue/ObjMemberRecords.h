#pragma once
// Member records that hold other records: a weapon slot's aim record
// (the player's), a motion player with four words, and the held sounds.

#include "model/cMotion.h"
#include "obj/catalogue/PlayerSlotAim.h"
#include "obj/SoundIdList.h"

#include <cstdint>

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
