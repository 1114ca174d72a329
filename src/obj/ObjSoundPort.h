#pragma once
// What the object system and the records beside it (the owner sound
// tables, the sound id lists) ask of the sound system above them: play a
// cue, stop a sound, register an object's bank. The sound system hands its
// calls in as it is linked (a static initialiser beside its API); until
// then nothing plays (sound id 0) and no bank registers (0).

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cDatPack;
class cObj;

struct ObjSoundPort {
    std::uint32_t (*playSe)(const char* bank, std::int32_t cue) = nullptr;
    std::uint32_t (*playSeOnObject)(const char* bank, std::int32_t cue, const cObj* object,
                                    std::int32_t part) = nullptr;
    std::uint32_t (*playSeAt)(const char* bank, std::int32_t cue, const D3DXVECTOR4* position,
                              float distanceOverride) = nullptr;
    void (*stop)(std::uint32_t selector, float frames) = nullptr;
    int (*registerObjectBank)(const cDatPack& pack, std::int32_t kind) = nullptr;
    int (*registerBank)(void* block, std::uint32_t size, std::int32_t kind) = nullptr;
    void (*releaseBank)(const void* block) = nullptr;
};

// Returns true, so the sound system can hand it in from a static
// initialiser. A call left null stays silent.
bool SetObjSoundPort(const ObjSoundPort& port);
// The port as it stands (a test puts it back after its own).
ObjSoundPort GetObjSoundPort();

// The sound API's calls of the same names (sound/SoundApi.h).
std::uint32_t ObjSoundPlaySe(const char* bank, std::int32_t cue);
std::uint32_t ObjSoundPlaySeOnObject(const char* bank, std::int32_t cue, const cObj* object, std::int32_t part);
std::uint32_t ObjSoundPlaySeAt(const char* bank, std::int32_t cue, const D3DXVECTOR4* position,
                               float distanceOverride);
void ObjSoundStop(std::uint32_t selector, float frames);
int ObjSoundRegisterObjectBank(const cDatPack& pack, std::int32_t kind);
int ObjSoundRegisterBank(void* block, std::uint32_t size, std::int32_t kind);
void ObjSoundReleaseBank(const void* block);
