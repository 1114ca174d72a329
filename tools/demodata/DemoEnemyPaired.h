#pragma once
// The family pack's motions of the soldiers the player holds, swings and
// finishes, and of the paired scenes.

#include "demodata/DemoEnemies.h"

#include <span>

namespace demodata {

std::span<const cEnemyMotionRow> PairedMotionRows();

} // namespace demodata
