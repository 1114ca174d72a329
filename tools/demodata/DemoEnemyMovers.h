#pragma once
// The family pack's motions of the soldiers' special movers: the lifted
// circling and its attacks, the guards and gestures, the poses and the
// rally, the entrances, the scripted flights and posts.

#include "demodata/DemoEnemies.h"

#include <span>

namespace demodata {

std::span<const cEnemyMotionRow> MoverMotionRows();

} // namespace demodata
