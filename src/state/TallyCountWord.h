#pragma once
// The count the game-over flow keeps for its tally prompt (how many markers
// it shows, at most five). The game-over flow writes it.

#include <atomic>

inline std::atomic<int> TallyCountWord{0};
