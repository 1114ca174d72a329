#pragma once
// The battle camera's words that the battle-camera tuning room sets: its
// height and distance above and behind the player, and the word a room sets
// to 1 every frame while the battle camera is on.

#include <cstdint>

struct cBattleCameraWords {
    static constexpr float kDefaultHeight = 3.0f;
    static constexpr float kDefaultDistance = 8.0f;

    float height = kDefaultHeight;
    float distance = kDefaultDistance;
    std::int32_t battleCamera = 0;

    void Reset() { *this = cBattleCameraWords{}; }
};

cBattleCameraWords& BattleCameraWords();
