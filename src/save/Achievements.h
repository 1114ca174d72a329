#pragma once
// The game's 50 achievements: each frame in a room, every achievement whose
// condition over the progress record holds is unlocked through the service
// (the last one of the pass stays pending), the pending one is confirmed,
// recorded in the progress record's achievement bits and announced with
// the notice, and the bits of achievements the service already reports are
// copied in silently. Main thread only.

#include <cstdint>

constexpr std::uint32_t kNoAchievementRoom = 0x1A0;

// Nothing pending, disabled; 1.
int AchievementInit();
void AchievementSetEnabled(int on);
int AchievementIsEnabled();
// Once a frame: while enabled, signed in, in a room and not in room 0 or
// 0x1A0, AchievementCheck, AchievementCommit and AchievementSync.
void AchievementStep();
// The unlock pass.
void AchievementCheck();
// -1 with nothing pending; else the service's write error (the entry kept)
// or 0.
int AchievementCommit();
// The copy pass.
void AchievementSync();
// Table position k (0-based): the service's answer, 0 when not signed in.
int AchievementIsUnlockedAt(int k);
// The pending entry number (1-50), -1 when none.
int AchievementPending();
// Whether entry k's condition holds now (1-50; entry 25 clears the
// battle-graded flag).
bool AchievementConditionHolds(int k);
// Bit k - 1 set for every entry k whose condition holds now, as
// AchievementConditionHolds answers it, the progress words read once (entry
// 25 clears the battle-graded flag).
std::uint64_t AchievementHoldingEntries();
