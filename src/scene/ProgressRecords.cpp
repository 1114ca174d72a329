#include "scene/ProgressRecords.h"

#include "scene/DropTable.h"
#include "scene/GameProgress.h"

namespace ProgressRecords {
void Reset()
{
    cGameProgress::Clear();
}
void SetAttackTable(const void*) {}
void ClearTables()
{
    DropTable::Detach();
}
int WeaponOwnedReady()
{
    return 1;
}
} // namespace ProgressRecords
