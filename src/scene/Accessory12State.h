#pragma once
// Accessory 12's word the player core reads: 1 once the pause menu has
// equipped it, 2 once it has removed it, 0 before either.

namespace Accessory12State {
constexpr int kNone = 0, kEquipped = 1, kRemoved = 2;
int Get();
void Set(int value);
} // namespace Accessory12State
