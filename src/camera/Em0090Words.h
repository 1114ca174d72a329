#pragma once
// The word of the em0090 family that the game camera reads. Stand-in until
// the family exists: one record, whatever was last stored (tests set it).

#include <cstdint>

struct cEm0090Words {
    // Set while its fight wants the wide view.
    std::int32_t wideView = 0;
};

cEm0090Words& Em0090Words();
