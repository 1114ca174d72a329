#include "scene/BattleEntries.h"

namespace {

struct cBattleState {
    std::uint32_t controlFlags = 0;
    cObj* focusEnemy = nullptr;
};

cBattleState gBattle;

} // namespace

void BattleBegin()
{
    gBattle.focusEnemy = nullptr;
    gBattle.controlFlags |= kBattleBegun;
}

std::uint32_t BattleControlFlags()
{
    return gBattle.controlFlags;
}

cObj* BattleFocusEnemy()
{
    return gBattle.focusEnemy;
}

void BattleStateClear()
{
    gBattle = cBattleState{};
}

void EnemySetEnable(int) {}
void EnemySetDisable(int) {}
void BattleStartStep() {}
