#pragma once
// Sounds named by owner and position: an owner (an object id, -1 for the
// core bank, 0 and 1-10 for the room banks) has a bank and an ordered list
// of the bank's cues, and game code plays "the n-th sound of the owner".
// Variant player forms and variant objects are redirected to their
// variants' lists. Positions and indices come from callers and data: a
// negative one or one past the end finds nothing.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

struct OwnerSoundCue {
    std::uint32_t cue;
    std::uint32_t flag;       // 1 on the voice lists
    const char* label;
};

struct OwnerSounds {
    std::int32_t ownerId;
    const char* bankName;
    const OwnerSoundCue* cues;
    std::int32_t count;
};

constexpr int kOwnerSoundEntries = 116;
constexpr std::int32_t kCoreSoundOwner = -1;
extern const OwnerSounds OwnerSoundTable[kOwnerSoundEntries];

// The object id of a game object, which the object system installs (no
// hook: objects are not redirected to their variants).
using OwnerSoundObjectId = std::uint32_t (*)(const void* object);
void SetOwnerSoundObjectIdHook(OwnerSoundObjectId hook);

const OwnerSounds* FindOwnerSounds(std::int32_t ownerId);
const OwnerSounds* GetOwnerSoundsByIndex(int index);
const OwnerSounds* FindOwnerSoundsForObject(const void* object, int index);
const OwnerSounds* FindOwnerSoundsForObjectId(const void* object, std::int32_t ownerId);

// Sound id, 0 when nothing plays.
int PlaySeByOwner(int n, std::int32_t ownerId, const cObj* object);
int PlaySeByOwnerAt(int n, std::int32_t ownerId, const D3DXVECTOR4* position);
int PlayCoreSeByIndex(int n, const cObj* object);
int PlayCoreSeByIndexAt(int n, const D3DXVECTOR4* position);
inline int PlayCoreSeAt(int n, const D3DXVECTOR4* position) { return PlayCoreSeByIndexAt(n, position); }
