#pragma once
// The cue layer as the cue runtime's benchmarks run it: the system heap as
// user allocator, passes only when the benchmark asks. One program runs the
// benchmarks of every file in turn and each file keeps its runtime to the
// end, so a file starting its own runtime first ends the one an earlier file
// left (whose benchmarks have all run by then), after the earlier file's
// EndHook has freed what it made in it.

#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"

#include <cstdlib>
#include <utility>

namespace cuebench {

inline void (*&EndHook())()
{
    static void (*hook)() = nullptr;
    return hook;
}

inline void EndEarlierRuntime()
{
    if (void (*end)() = std::exchange(EndHook(), nullptr))
        end();
    if (criAtomEx_GetLibraryKind() == kCriAtomExLibraryKindPc)
        criAtomEx_Finalize_PC();
    else if (criAtomEx_IsInitialized())
        criAtomEx_Finalize();
    criAtom_SetUserAllocator([](void*, std::uint32_t n) { return std::aligned_alloc(16, (n + 15) / 16 * 16); },
                             nullptr);
    criAtom_SetUserFree([](void*, void* p) { std::free(p); }, nullptr);
}

inline bool StartCueLayer(CriAtomExConfig config = criAtomEx_DefaultConfig())
{
    EndEarlierRuntime();
    config.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
    return criAtomEx_Initialize(&config, nullptr, 0);
}

inline bool StartCueLayer(CriAtomExPlatformConfig config)
{
    EndEarlierRuntime();
    config.atom_ex.thread_model = CRIATOMEX_THREAD_MODEL_SINGLE;
    return criAtomEx_Initialize_PC(&config, nullptr, 0);
}

} // namespace cuebench
