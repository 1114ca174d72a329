#pragma once
// Numbers the player's attack, damage and damage-action code share.

#include <cstdint>

namespace player_damage {

constexpr std::uint32_t kPlayerBank = 0x10000;  // effects and the own sound table
constexpr std::int32_t kModelSe = 0x10010;      // the player model's sound table
constexpr std::int32_t kOwnSe = 0x10000;
constexpr std::uint32_t kCoreBank = 1;
constexpr int kTypeLate = 376;

// Difficulty of the progress record and the accessories these rules test.
int Difficulty();
bool Accessory(int n);

} // namespace player_damage
