#pragma once
// Sound objects: groups of AtomEx players that share a parameter set and,
// when asked for, voice-limit counters of their own (one {limit, count}
// pair per voice-limit group of the registered settings). A player belongs
// to at most one. Every call takes the cue layer's lock.

#include <cstdint>

struct CriAtomExPlayerObj;
struct criAtomExSoundObject;
using CriAtomExSoundObjectHn = criAtomExSoundObject*;
class ParameterSet;

struct CriAtomExSoundObjectConfig {
    // 1: voice-limit counters of the object's own.
    std::int32_t word = 0;
};

std::int32_t criAtomExSoundObject_CalculateWorkSize(const CriAtomExSoundObjectConfig* config);
// Without work the user allocator gives it.
CriAtomExSoundObjectHn criAtomExSoundObject_Create(const CriAtomExSoundObjectConfig* config, void* work,
                                                   std::int32_t workSize);
void criAtomExSoundObject_Destroy(CriAtomExSoundObjectHn object);
void criAtomExSoundObject_AddPlayer(CriAtomExSoundObjectHn object, CriAtomExPlayerObj* player);
void criAtomExSoundObject_DeletePlayer(CriAtomExSoundObjectHn object, CriAtomExPlayerObj* player);
void criAtomExSoundObject_DeleteAllPlayers(CriAtomExSoundObjectHn object);
ParameterSet* criAtomExSoundObject_GetParameterSet(CriAtomExSoundObjectHn object);
std::int32_t criAtomExSoundObject_GetNumPlayers(CriAtomExSoundObjectHn object);

// The module (reference counted; the last finalise destroys what is left).
bool ExSoundObject_Initialize();
void ExSoundObject_Finalize();
CriAtomExPlayerObj* ExSoundObject_FirstPlayer(CriAtomExSoundObjectHn object);
// A player being destroyed leaves its object.
void ExSoundObject_RemovePlayer(CriAtomExPlayerObj* player);
