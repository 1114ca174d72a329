#include "sound/bgm/BgmSelectorWord.h"

#include <atomic>

namespace {

std::atomic<int> gBgmSelectorWord{0};

} // namespace

namespace BgmSelectorWord {

int Get()
{
    return gBgmSelectorWord.load(std::memory_order_relaxed);
}

// Values outside 0..3 are kept to their range's ends.
void Set(int value)
{
    gBgmSelectorWord.store(value < 0 ? 0 : value > 3 ? 3 : value, std::memory_order_relaxed);
}

} // namespace BgmSelectorWord
