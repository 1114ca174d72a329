#pragma once
// The progress-side records the game task starts and ends: Reset clears the
// progress record, ClearTables lets go of the core pack's tables (the
// attack table is a stand-in).

namespace ProgressRecords {
void Reset();
void SetAttackTable(const void* data);
void ClearTables();
// 1 once the weapon-owned data is ready.
int WeaponOwnedReady();
} // namespace ProgressRecords
