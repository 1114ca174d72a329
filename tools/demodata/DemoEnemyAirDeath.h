#pragma once
// The family pack's motions of the soldiers' flights, landings, deaths,
// halves, sweep and vanish.

#include "demodata/DemoEnemies.h"

#include <span>

namespace demodata {

std::span<const cEnemyMotionRow> AirDeathMotionRows();

} // namespace demodata
