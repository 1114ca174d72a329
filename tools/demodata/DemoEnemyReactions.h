#pragma once
// The family pack's motions of the soldiers' hit reactions: the flinches
// and directional hits, the stun, the holds, the guard stance and recoil,
// the knock-downs and knock-backs, lying, sliding and getting up.

#include "demodata/DemoEnemies.h"

#include <span>
#include <vector>

namespace demodata {

std::span<const cEnemyMotionRow> ReactionMotionRows();
// The family pack's whole table: EnemyMotionRows, then the reactions.
std::vector<cEnemyMotionRow> FamilyMotionTable();

} // namespace demodata
