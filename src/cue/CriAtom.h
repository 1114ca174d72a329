#pragma once
// The Atom layer of the cue runtime: the user allocator, its lock and the
// server callbacks, the file system it starts when nobody has, the ADX bit
// rate, and the Atom server pass.

#include "cue/CriAtomExConfig.h"

#include <cstdint>

using CriAtomMallocFunc = void* (*)(void* user, std::uint32_t size);
using CriAtomFreeFunc = void (*)(void* user, void* memory);
using CriAtomServerCallback = void (*)(void* user);

// Slot of the kit's server that the runtime's pass takes.
constexpr int kCriAtomServerSlot = 3;
constexpr float kCriAtomMinServerFrequency = 14.0f;

void criAtom_SetUserAllocator(CriAtomMallocFunc function, void* user);
void criAtom_SetUserFree(CriAtomFreeFunc function, void* user);
// Through the registered allocator; null without one.
void* criAtom_Allocate(std::uint32_t size);
void criAtom_Free(void* memory);

// Bytes the layer needs; -1 with a message for a bad record.
std::int32_t criAtom_CalculateWorkSize(const CriAtomConfig* config);
// registerServer: the layer used on its own runs its pass from the kit's
// server manager; under the cue layer it does not.
bool criAtom_Initialize(const CriAtomConfig* config, bool registerServer, void* work, std::int32_t workSize);
void criAtom_Finalize();
bool criAtom_IsInitialized();

// channels x rate x 288 / 64 in unsigned arithmetic; -1 for either <= 0.
std::int32_t criAtom_CalculateAdxBitrate(std::int32_t channels, std::int32_t samplingRate);

void criAtom_Lock();
void criAtom_Unlock();
// New callbacks take effect at the end of the running pass.
void criAtom_SetServerCallbacks(CriAtomServerCallback before, void* beforeUser, CriAtomServerCallback after,
                                void* afterUser);

// The movie library's state, asked at start and end (the two must nest).
void criAtom_SetMovieLibraryProbe(bool (*isInitialized)());

// The Atom pass in its two halves: the start (before callback, voice and
// player processing under the Atom lock) and the end (post-processing and
// callback change under the lock, then the after callback).
void AtomServerBegin();
void AtomServerEnd();
// Both halves: the pass the layer runs on its own.
void AtomServerPass();
