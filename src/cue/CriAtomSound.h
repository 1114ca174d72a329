#pragma once
// The sound layer of the cue runtime: voice-limit groups, the modulation
// work pool and the pitch ceiling, over the Atom layer it starts.

#include "cue/CriAtomExConfig.h"

#include <cstdint>

std::int32_t criAtomSound_CalculateWorkSize(const CriAtomSoundConfig* config);
bool criAtomSound_Initialize(const CriAtomSoundConfig* config, void* work, std::int32_t workSize);
void criAtomSound_Finalize();
bool criAtomSound_IsInitialized();

// The voice limits of count groups, the i-th from limitOf(user, i); groups
// past the table's capacity are dropped. count 0 empties the table.
void criAtomSound_SetGroupInfo(std::int32_t count, std::uint8_t (*limitOf)(void* user, std::int32_t index),
                               void* user);
std::int32_t criAtomSound_GetNumGroups();
// The group's voice limit; 0 for a group not in the table.
std::int32_t criAtomSound_GetGroupLimit(std::int32_t group);

// A work area that holds one modulation, or null with a warning when the
// pool is exhausted.
void* criAtomSound_AllocateModulationWork(std::uint32_t* outSize);
void criAtomSound_FreeModulationWork(void* work);
float criAtomSound_GetMaxPitch();
