#pragma once
// The battle's note of a finishing move: kind 1 (a paired finisher), kind 5
// (the prop finisher). Any worker; counted until the battle reads them.
// Kinds 22 and 23 (the slam and the paired hit) go to ComboManager::AddHit.

namespace BattleFinishers {
constexpr int kKinds = 8;
// The notes of the kind since the last Reset (0 outside 0-7).
int Count(int kind);
void Reset();
} // namespace BattleFinishers

void BattleNoteFinisher(int kind);
