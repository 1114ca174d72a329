#pragma once
// The progress-side records the game task starts and ends: Reset clears the
// progress record's game part (the system part, with the options the
// start-up load read, stays), ClearTables lets go of the core pack's
// tables.

class cDatPack;

namespace ProgressRecords {
void Reset();
// The attack power table from the core pack's "atk" member.
void SetAttackTable(const cDatPack& core);
void ClearTables();
// 1 once the weapon-owned data is ready.
int WeaponOwnedReady();
} // namespace ProgressRecords
