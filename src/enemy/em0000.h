#pragma once
// The most common enemy (em0000). Stand-in until its family exists: it has
// the enemy base's words, takes a spawn placement handed over by its
// creator, and goes back to its home in its return action.

#include "enemy/cStandInEnemy.h"

class em0000 : public cStandInEnemy {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kId = 0x20000;
    static constexpr std::int32_t kReturnAction = 1;

    D3DXVECTOR4 spawnPlacement{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t placementGiven = 0;
};

// Any enemy with hit points left: its placement back to its home, action
// (mode 0, action 1, step 2, parameter 1).
void EnemyReturnAction(cEnemyObj* enemy);
// Stores the placement in an em0000 and marks it given; others ignore it.
void EnemySpawnPlacement(cObj* enemy, const D3DXVECTOR4& placement);
