#pragma once
// The most common enemy (em0000). Stand-in until its family exists: it has
// the enemy base's words and takes a spawn placement handed over by its
// creator.

#include "enemy/cStandInEnemy.h"

class em0000 : public cStandInEnemy {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kId = 0x20000;

    D3DXVECTOR4 spawnPlacement{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t placementGiven = 0;
};

// Stores the placement in an em0000 and marks it given; others ignore it.
void EnemySpawnPlacement(cObj* enemy, const D3DXVECTOR4& placement);
