/*
 * Compares the id before the cast, so null, another id or a failed cast gives 0.
 */
#include "scene/cBattleSpecialEnemy.h"

#include "obj/cObj.h"

int BattleSpecialEnemyDownedLast(const cObj* object)
{
    if (object == nullptr || object->objId != cBattleSpecialEnemy::kId)
        return 0;
    const auto* enemy = dynamic_cast<const cBattleSpecialEnemy*>(object);
    return enemy != nullptr && enemy->IsDownedLast() != 0 ? 1 : 0;
}
