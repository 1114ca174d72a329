#pragma once
// The commands a shot of room 0x500's kind queues for the companion gimmick
// made for it (ObjCommandQueue): kShotCompanionTake with the shot's serial
// as the shot starts, kShotCompanionSpent as it ends (its hit points then
// hold the expiry mark kShotSpentHp). The companion takes them as its
// Update starts.

#include <cstdint>

constexpr std::int32_t kShotCompanionTake = 0x7ed0;
constexpr std::int32_t kShotCompanionSpent = 0x7ed1;
constexpr std::int32_t kShotSpentHp = 123456789;
