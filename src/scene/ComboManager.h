#pragma once
// The combo record that hits on enemies count into. Stand-in until combo
// scoring exists: hits are only counted (from any worker at once) and the
// damage summed.

#include <cstdint>

namespace ComboManager {

void AddHit(int type, std::uint32_t timedStateWord, int damage);
int HitCount();
long long DamageSum();
void Reset();

} // namespace ComboManager
