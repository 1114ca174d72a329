#pragma once
// The player's words that room 0x110's scripts and events set and read:
// the scripted-state words A-F, the bridge scene's value, end and blend
// words, the input lock of the scripted fights, and the states the room
// waits on (the finisher, the weapon change, the hold on the key pole).
// Kept beside the player until its actions read and write them.

#include <cstdint>

struct cPlayerStationWords {
    std::int32_t scripted[6] = {0, 0, 0, 0, 0, 0}; // A-F
    std::int32_t bridgeValue = 0;
    std::int32_t bridgeEnd = 0;
    float blend = 1.0f;
    std::int32_t inputLock = 0;
    std::int32_t finisher = 0;
    std::int32_t weaponChange = 0;
    std::int32_t slowState = 0;
    // The motion frame while the player hangs on the key pole (-1: not).
    float poleFrame = -1.0f;
    std::int32_t freeState = 0;
};

cPlayerStationWords& PlayerStationWords();
// Locks (1) or unlocks (0) the input groups of the scripted fights.
void SetPlayerInputLock(int lock);
