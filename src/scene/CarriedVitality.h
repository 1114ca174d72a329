#pragma once
// The player's vitality carried from room to room: saved by the player
// every frame, read by the next player's set-up (which cuts it to its
// maximum). Until the first save it is the largest value, so a new game
// starts at full vitality.

#include <cstdint>

std::int32_t GetCarriedVitality();
void SetCarriedVitality(std::int32_t vitality);
// Back to "full" (a new game).
void ResetCarriedVitality();
