#pragma once
// The words of the gm0180 gimmick that the game camera and the rooms read.
// Stand-in until the gimmick exists: one record, whatever was last stored
// (the rooms' role operations and tests set it).

#include <cstdint>

class cGameObj;

struct cGm0180Words {
    // The automatic yaw tests it for 0.
    std::int32_t state = 0;
    // Chooses between its two follow sub-modes in phase 1.
    std::int32_t subState = 0;
    // What its ride view reads: the ride object (bone 0), the two side
    // objects (bone 8) and four state words (each may be null or 0).
    cGameObj* ride = nullptr;
    cGameObj* sides[2] = {nullptr, nullptr};
    std::int32_t stateWords[4] = {0, 0, 0, 0};
    // What the rooms read and write: the battle mode, the battle-start
    // word, the linked target and the boss's reports.
    std::int32_t battleMode = 0;
    std::int32_t battleStart = 0;
    cGameObj* target = nullptr;
    std::int32_t takeOff = 0, landed = 0, escaped = 0, finished = 0, defeated = 0;
    // Its special state (room 0x110 plays event 42 the first time).
    std::int32_t special = 0;
};

cGm0180Words& Gm0180Words();
