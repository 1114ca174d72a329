#pragma once
// The AtomEx cue layer's frame: initialise and finalise (on their own and
// through the platform start with the mixers), the server pass at a fixed
// rate with its microsecond clock, the cue layer's lock and its generators.

#include "cue/CriAtomExConfig.h"

#include <cstdint>

// The library kind while started through the platform start.
constexpr int kCriAtomExLibraryKindPc = 18;

std::int32_t criAtomEx_CalculateWorkSize(const CriAtomExConfig* config);
bool criAtomEx_Initialize(const CriAtomExConfig* config, void* work, std::int32_t workSize);
void criAtomEx_Finalize();

// The platform start: the cue layer, then ASR and HCA-MX, in one work area
// (or through the user allocator when none is given).
std::int32_t criAtomEx_CalculateWorkSize_PC(const CriAtomExPlatformConfig* config);
bool criAtomEx_Initialize_PC(const CriAtomExPlatformConfig* config, void* work, std::int32_t workSize);
void criAtomEx_Finalize_PC();

bool criAtomEx_IsInitialized();
// The configuration of the running library (defaults while it is down).
const CriAtomExConfig& criAtomEx_GetConfig();
int criAtomEx_GetLibraryKind();
float criAtomEx_GetServerFrequency();
std::int32_t criAtomEx_GetParameterUpdateInterval();
int criAtomEx_GetCoordinateSystem();
// One server pass on the calling thread.
void criAtomEx_ExecuteMain();
void criAtomEx_Lock();
void criAtomEx_Unlock();
int criAtomEx_GetLockDepth();
// True inside a server pass or on the thread holding the cue layer's lock.
bool criAtomEx_InPassOrLock();

// The runtime clock in microseconds, and the clamp of one pass's time.
std::uint64_t criAtomEx_GetTimeMicro();
std::uint64_t criAtomEx_GetElapsedMicro();
std::uint64_t criAtomEx_GetTimeClamp();
// The sound layer starts and stops the clock (reference counted).
void criAtomEx_StartTimer();
void criAtomEx_StopTimer();

// A value in [min, max] from the generator of the calling thread (the
// server thread has its own).
std::int32_t criAtomEx_Random(std::int32_t min, std::int32_t max);
void criAtomEx_SetRandomSeed(std::uint32_t seed);
// The generator interface in use (players make their own generators).
const CriAtomExRngInterface* criAtomEx_GetRngInterface();
// The counter the clock reads, in microseconds (none: the kit's); the
// clock goes on from where it stands.
void criAtomEx_SetCounter(std::uint64_t (*counter)());

// The server passes: the tick the kit's server calls, and its full pass.
void AtomExServerTick();
void AtomExServerFull();

struct AtomExServerStats {
    std::uint64_t ticks = 0;
    std::uint64_t fullPasses = 0;
};
AtomExServerStats criAtomEx_GetServerStats();
