#pragma once
// The player's states that room 0x120's rules wait on: the cliff hang,
// the two hint states of the first battle, the train escape and the run
// blend. Kept beside the player until its actions report them.

#include <cstdint>

struct cPlayerChapterWords {
    std::int32_t hang = 0;
    std::int32_t hintState1 = 0;
    std::int32_t hintState2 = 0;
    std::int32_t escape = 0;
    std::int32_t runBlend = 0;
};

cPlayerChapterWords& PlayerChapterWords();
