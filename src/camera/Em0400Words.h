#pragma once
// The words of an em0400 that the game camera reads. Stand-in until the
// family exists: one record, whatever was last stored (tests set it).

#include <cstdint>

struct cEm0400Words {
    // Its six stage words (the views 5, 1, 2, 3, 4 and 6 in that order) and
    // the seventh, a flag word.
    std::int32_t stage[6] = {0, 0, 0, 0, 0, 0};
    std::int32_t flag = 0;
};

cEm0400Words& Em0400Words();
