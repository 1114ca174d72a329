#pragma once
// The words of an em0100 that the rooms read: one record, whatever was last
// stored (tests set it; em0100's colosseum operations write theirs). The
// camera reads the boss's own record (cGameObj::CameraRecord).

#include <cstdint>

struct cEm0100Words {
    // The boss zone's on and off requests and the colosseum request.
    std::int32_t zoneOn = 0;
    std::int32_t zoneOff = 0;
    std::int32_t colosseumRequest = 0;
    // The boss state (4 once the colosseum mode runs), the colosseum mode
    // started once, and its restart argument.
    std::int32_t bossState = 0;
    std::int32_t colosseumStarted = 0;
    std::int32_t colosseumRestart = 0;
    std::int32_t retries = 0;
    // The step its struggle side (actions 52-54) last raised to.
    std::int32_t linkedStep = 0;
};

cEm0100Words& Em0100Words();
