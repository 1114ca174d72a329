#pragma once
// API names of the 50 achievements, index 1 to 50 (entry 0 is empty).

constexpr int kAchievementCount = 50;

// Null outside 1..kAchievementCount.
const char* AchievementTableName(int index);
