#pragma once
// The battle control's entries the scenario tasks call. Stand-in: there are
// no enemy sets yet, so a battle can begin (its control flag) but no set is
// enabled and the start step finds nothing to start.

#include <cstdint>

class cObj;

constexpr std::uint32_t kBattleBegun = 0x1;

// Forgets the focus enemy and sets the begun control flag.
void BattleBegin();
std::uint32_t BattleControlFlags();
cObj* BattleFocusEnemy();
// Clears the control flags and the focus enemy (scene start and end).
void BattleStateClear();
// The sets of that group in the current room enabled / disabled.
void EnemySetEnable(int group);
void EnemySetDisable(int group);
// The battle layer's start step.
void BattleStartStep();
