/*
 * Passes resets and table loads on to the state modules and keeps nothing itself.
 */
#include "scene/ProgressRecords.h"

#include "state/AttackPowerTable.h"
#include "state/DropTable.h"
#include "state/GameProgress.h"

namespace ProgressRecords {
void Reset()
{
    cGameProgress::ResetGameKeepSystem();
}
void SetAttackTable(const cDatPack& core)
{
    AttackPowerTable::Load(core);
}
void ClearTables()
{
    AttackPowerTable::Clear();
    DropTable::Detach();
}
int WeaponOwnedReady()
{
    return 1;
}
} // namespace ProgressRecords
