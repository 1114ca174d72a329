#pragma once
// The words of the gm0180 gimmick that the game camera reads. Stand-in
// until the gimmick exists: one record, whatever was last stored (tests set
// it).

#include <cstdint>

struct cGm0180Words {
    // The automatic yaw tests it for 0.
    std::int32_t state = 0;
    // Chooses between its two follow sub-modes in phase 1.
    std::int32_t subState = 0;
};

cGm0180Words& Gm0180Words();
