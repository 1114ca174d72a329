#pragma once
// The words of an em0100 that the game camera reads. Stand-in until the
// family exists: one record, whatever was last stored (tests set it).

#include <cstdint>

struct cEm0100Words {
    // Its stage words (the views 5, 11, 7, 6, 3, 9, 10, 12, 13, 16, 15 and
    // 17 in that order) and its link word.
    std::int32_t stage[12] = {};
    std::int32_t link = 0;
};

cEm0100Words& Em0100Words();
