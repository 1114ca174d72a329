#pragma once
// The player's clash with a charging enemy (em0510's rush): whether the
// clash runs and its result (1 or 2), as the player's clash move keeps
// them. Least form until that move exists: the words are kept once (there
// is one player) and tests set them.

#include "hw/thread/HwSharedWord.h"

#include <cstdint>

struct cPlayerClashWords {
    Hw::cSharedWord<std::int32_t> active = 0;
    Hw::cSharedWord<std::int32_t> result = 0;
};

cPlayerClashWords& PlayerClashWords();
