#pragma once
// em060c, a part of the em0600 fight: never defeated (365 ends when its
// status word goes 0 or it retires).

#include "enemy/cStandInEnemy.h"

#include <cstdint>

class em060c : public cStandInEnemy {
public:
    using cStandInEnemy::cStandInEnemy;
    static constexpr std::uint32_t kId = 0x2060c;
    int IsDefeated() override { return 0; }
};
