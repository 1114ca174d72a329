#pragma once
// What rooms 0x1a0 and 0x1d0 share: the opening's spawn-state word, the
// words every opening enemy gets, the camera hand-back after an event, and
// the player's opening words.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;
class cObj;
struct ObjSpawnInfo;

namespace OpeningRooms {

constexpr std::uint32_t kEm0000 = 0x20000;
constexpr std::uint32_t kPl0019 = 0x10019;
constexpr std::uint32_t kPl001b = 0x1001b;
constexpr std::uint32_t kPl0041 = 0x10041;
constexpr float kFar = 75000.0f;
constexpr int kOpeningWord = 18;
constexpr std::uint32_t kOpeningBit = 0x40000;
constexpr int kSceneWord = 2;
constexpr std::uint32_t kOpeningSceneBit = 0x80000;
constexpr std::uint32_t kScriptControl = 0x80000000;

// The spawn-state word of the player's opening.
extern std::int32_t gSpawnState;

// No weapon, currency or item drop, no guard, no power-up, attacks held
// (em0000 only) and a third of the maximum hit points; nothing for null.
void MarkOpeningEnemy(cGameObj* object);
// Near and far of the game camera (also the frustum's far).
void SetCameraRange(float nearClip);
// Offsets cleared, blend values, synced from the view, follow mode 1.
void CameraBackToFollow(float blend);
// 1 while a script holds control (GameFlags word 2 bit 31).
int ScriptControlTaken();
// The player's orientation the identity, its history copies too; nothing
// without a player.
void ResetPlayerOrientation();

// Where the rooms find and make their objects: the placements, the object
// manager, the enemy sets and the event actors; tests install their own
// (null: the game's).
struct cHooks {
    cObj* (*find)(std::uint32_t id, int entry, int room);
    cObj* (*create)(std::uint32_t id, const ObjSpawnInfo* spawn);
    cGameObj* (*spawn)(int set, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, const D3DXMATRIX* matrix,
                       int limited);
    cGameObj* (*actor)(int kind, int number, int id, int index);
    void (*cuePositions)(const char* bank, const std::int32_t* cues, int count, std::int32_t* out);
};
void SetHooks(const cHooks* hooks);
// The live game object of the placement, or null.
cGameObj* FindPlaced(std::uint32_t id, int entry, int room);
cObj* Create(std::uint32_t id, const ObjSpawnInfo* spawn);
cGameObj* SpawnFromSet(int set, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, const D3DXMATRIX* matrix,
                       int limited);
cGameObj* FindActor(int kind, int number, int id, int index);
// SpawnEnemy, or the test's create hook (the home range then unused).
cGameObj* SpawnEnemyAt(std::uint32_t id, const ObjSpawnInfo& spawn, float homeRange);
void CuePositions(const char* bank, const std::int32_t* cues, int count, std::int32_t* out);

} // namespace OpeningRooms
