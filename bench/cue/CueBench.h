#pragma once
// The cue layer as the cue runtime's benchmarks run it: the system heap as
// user allocator, passes only when the benchmark asks.

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"

#include <cstdlib>

namespace cuebench {

inline bool StartCueLayer()
{
    criAtom_SetUserAllocator([](void*, std::uint32_t n) { return std::aligned_alloc(16, (n + 15) / 16 * 16); },
                             nullptr);
    criAtom_SetUserFree([](void*, void* p) { std::free(p); }, nullptr);
    CriAtomExConfig config = criAtomEx_DefaultConfig();
    config.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
    return criAtomEx_Initialize(&config, nullptr, 0);
}

} // namespace cuebench
