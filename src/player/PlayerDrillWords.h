#pragma once
// The player's words of the prologue's tutorials: the lock bits the room
// sets and the words the player's moves raise for the room to wait on (the
// room only sets and waits; pl0000.h tells which actions each lock bit
// holds and which actions raise the words).

#include <cstdint>

struct cPlayerDrillWords {
    // Each bit locks one group of the player's actions.
    std::uint32_t tutorialLocks = 0;
    std::int32_t tutorialDoneA = 0;
    std::int32_t tutorialDoneB = 0;
    std::int32_t tutorialShotDone = 0;
    std::int32_t dodgeCue = 0;
    std::int32_t dodgeReady = 0;
    std::int32_t evadeSuccess = 0;
    std::int32_t evadeState = 0;
    std::int32_t specialMoveActive = 0;
    std::int32_t specialMoveSlot = 0; // 1 hand, 2 foot
    std::int32_t inHitReaction = 0;
    std::int32_t eventWordA = 0;
    std::int32_t eventWordB = 0;
    std::int32_t tutorialMoveWordB = 0;
    std::int32_t tutorialGaugeWordA = 1;
    std::int32_t tutorialPairA = 0;
    std::int32_t tutorialPairB = 0;
    // Set while the player lands a counted action, is dead, holds the low
    // or the free camera (room 0x1b0 reads them).
    std::int32_t actionWord = 0;
    std::int32_t deathWord = 0;
    std::int32_t lowCameraWord = 0;
    std::int32_t freeCameraWord = 0;
};

cPlayerDrillWords& PlayerDrillWords();
