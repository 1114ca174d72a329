#pragma once
// The client statistics object over the platform client's statistics
// interface (the names it knows are registered with the local store).

namespace StatsObject {

// Tells the client the game's achievement names (positions 0..49).
void RegisterAchievements();
// The API name the client holds for position 0..49; null when none.
const char* GetAchievementName(int position);
// 1 when the client accepted the unlock, 0 otherwise.
int Unlock(const char* name);
int IsUnlocked(const char* name);
// Drops the local state the client keeps for this run (the unlocks stay
// with the client).
void ResetLocal();

} // namespace StatsObject
