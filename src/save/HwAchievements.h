#pragma once
// Validated achievement names and the table of achievements unlocked in this
// run.

#include <cstdint>

// The API name of achievement 1..50, only when the client holds the same
// name at its position; null otherwise.
const char* AchievementName(int index);
// Clears the pending state and the result word, resets the client's local
// state and forgets this run's unlocks. 1.
int AchievementTableReset();
void AchievementPendingClear();
int AchievementPendingClearZero();
int AchievementPendingSet();
// Asks the client to unlock the achievement unless it was unlocked in this
// run; stores the client's answer in the result word. 1 when it is unlocked
// now.
int AchievementUnlock(int index);
int AchievementIsMarked(int index);
std::int32_t AchievementResultWord();
