#pragma once
// The word of the em1000 family (kinds 0x21000-0x21002) that the game
// camera reads. Stand-in until the family exists: one record, whatever was
// last stored (tests set it).

#include <cstdint>

struct cEm1000Words {
    // Its fight framing runs while it is above 0.
    std::int32_t counter = 0;
    // em1001: its battle-start word (the rooms set it); its finished report
    // is the enemy's own (IsFinished).
    std::int32_t battleStart = 0;
};

cEm1000Words& Em1000Words();
