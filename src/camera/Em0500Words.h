#pragma once
// The words of the em0500 and em0510 families that the game camera reads:
// one record each, whatever was last stored. em0500 stores its four view
// requests and its arena gimmicks every post-update, em0510 its first
// view request. em0510 has no grab of the player: the hold's grab start
// is only recorded.

#include <cstdint>

class cGameObj;

struct cEm0500Words {
    std::int32_t stage[4] = {0, 0, 0, 0};
    // Its two stage objects, the arena gimmick and the one being replaced
    // (each may be null).
    cGameObj* stageObjects[2] = {nullptr, nullptr};
    // This frame the camera skips its own offset and collision corrections.
    std::int32_t holdThisFrame = 0;
    // Raised until the camera resets its player reference at its next
    // follow update (the camera clears it).
    std::int32_t resetReference = 0;
};

struct cEm0510Words {
    std::int32_t firstStage = 0;
    // Its grab start: the em0510 whose grab the player's hold took last,
    // and how many grabs were taken.
    const cGameObj* grabbing = nullptr;
    std::int32_t grabs = 0;

    // The player's hold accepted an em0510 grab: recorded only.
    void OnGrabPlayer(const cGameObj* em0510)
    {
        grabbing = em0510;
        ++grabs;
    }
};

cEm0500Words& Em0500Words();
cEm0510Words& Em0510Words();
