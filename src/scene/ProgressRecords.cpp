#include "scene/ProgressRecords.h"

#include "scene/AttackPowerTable.h"
#include "scene/DropTable.h"
#include "scene/GameProgress.h"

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
