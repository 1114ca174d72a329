#pragma once
// The divine gate's light gm01df: least form. Sounds 1 and 2 of its sound
// record (the owner's cues 1 and 2), counted.

#include <cstdint>

class cGameObj;

class gm01df {
public:
    static constexpr std::uint32_t kId = 0x501df;

    static void PlayCue1(cGameObj* gate);
    static void PlayCue2(cGameObj* gate);

    static int cuesPlayed[2];
};
