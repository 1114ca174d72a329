#pragma once
// The cue layer as the cue runtime's fuzz targets run it: warnings quiet,
// the system heap as user allocator, passes only when the target asks.

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "platform/kit/Kit.h"

#include <cstdlib>

namespace fuzzcue {

inline bool StartCueLayer()
{
    Kit::SuppressWarnings(true);
    criAtom_SetUserAllocator([](void*, std::uint32_t size) { return std::aligned_alloc(16, (size + 15) / 16 * 16); },
                             nullptr);
    criAtom_SetUserFree([](void*, void* p) { std::free(p); }, nullptr);
    CriAtomExConfig config = criAtomEx_DefaultConfig();
    config.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
    return criAtomEx_Initialize(&config, nullptr, 0);
}

} // namespace fuzzcue
