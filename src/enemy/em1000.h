#pragma once
// The enemies of the em1000 family (kinds 0x21000-0x21003). Stand-in until
// their family exists: full hit points at start, and the finished report
// that room 0x120's first battle waits for, which a beaten one (no hit
// points left) gives.

#include "enemy/cStandInEnemy.h"

#include <cstdint>

class em1000 : public cStandInEnemy {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kFirstId = 0x21000;

    int IsFinished() override { return hp <= 0 ? 1 : 0; }
};
