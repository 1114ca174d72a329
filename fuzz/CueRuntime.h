#pragma once
// The cue layer as the cue runtime's fuzz targets run it: warnings quiet,
// the system heap as user allocator, passes only when the target asks.

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "platform/audio/AudioOutput.h"
#include "platform/kit/Kit.h"

#include <cstdlib>

namespace fuzzcue {

inline void QuietWithSystemHeap()
{
    Kit::SuppressWarnings(true);
    criAtom_SetUserAllocator([](void*, std::uint32_t size) { return std::aligned_alloc(16, (size + 15) / 16 * 16); },
                             nullptr);
    criAtom_SetUserFree([](void*, void* p) { std::free(p); }, nullptr);
}

inline bool StartCueLayer()
{
    QuietWithSystemHeap();
    CriAtomExConfig config = criAtomEx_DefaultConfig();
    config.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
    return criAtomEx_Initialize(&config, nullptr, 0);
}

// With the sound renderer as well, on the offline output (which the target
// empties with TakeOffline): players and their voices can be made.
inline bool StartCueLayerWithVoices()
{
    QuietWithSystemHeap();
    CriAtomExPlatformConfig config = criAtomEx_DefaultPlatformConfig();
    config.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
    if (!criAtomEx_Initialize_PC(&config, nullptr, 0))
        return false;
    Platform::AudioOutput().Select(Platform::kAudioOffline);
    return true;
}

} // namespace fuzzcue
