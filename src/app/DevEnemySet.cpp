#include "app/DevEnemySet.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "scene/EnemySetTable.h"

namespace DevEnemySet {

void Configure()
{
    const int number = DevSettings::GetInt("DEV_ENEMY_SET", -1);
    const bool given = DevSettings::Find("DEV_ENEMY_SET") != nullptr;
    if (given && (number < 0 || number > 0xFFFF)) {
        HwDebugNotice("[DevEnemySet] DEV_ENEMY_SET wants a set number (0-65535): ignored");
        EnemySetTable::ArmOnly(-1);
        return;
    }
    EnemySetTable::ArmOnly(given ? number : -1);
    if (given)
        HwDebugPrint("[DevEnemySet] only set %d arms\n", number);
}

} // namespace DevEnemySet
