#pragma once
// The words of an em0100 that the game camera and the rooms read. Stand-in
// until the family exists: one record, whatever was last stored (tests set
// it; em0100's colosseum operations write theirs).

#include <cstdint>

struct cEm0100Words {
    // Its stage words (the views 5, 11, 7, 6, 3, 9, 10, 12, 13, 16, 15 and
    // 17 in that order) and its link word.
    std::int32_t stage[12] = {};
    std::int32_t link = 0;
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
