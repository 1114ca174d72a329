#pragma once
// The scene flag store: the trigger areas of the rooms' "sca" members, each
// with a flag number, a key and a volume. Once a frame every area of every
// loaded room is tested against the player's centre; its state records
// whether the player is inside (bit 0), has just entered (bit 1) or has
// just left (bit 2). Room scripts and gimmicks test these states.
//
// "sca" member (little-endian): +8 u16 area count; from +12 44-byte
// records: +0 u16 flag number, +2 u16 key, +4 u32 flags (bit 31 disabled,
// 0x1000 attached to an object, 0x8000 one-shot), +8 u32 offset of the
// area's trigger volume. A record whose volume does not lie whole in the
// member is left out (message).
//
// A room argument of -1 means the current area room. Game task only.

#include "hit/TriggerVolume.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class cGameObj;
struct cRoomContext;
namespace Hw {
class cHeap;
}

struct cSceneFlagArea {
    std::uint32_t flags;
    int room;
    std::uint16_t flag;
    std::uint16_t key;
    // The progress flag a one-shot area latches: the member names none, so
    // it is -1 and latches nothing.
    int latchFlag;
    const void* volume;
    std::size_t volumeSize; // bytes from the volume to the member's end
    std::uint8_t state;
    std::uint8_t previous;
    TriggerFrame frame;
    std::uint32_t words[3];

    // The inside test at the point now.
    bool Contains(const D3DXVECTOR3& p) const;
    void Step(const D3DXVECTOR3& p);
};

// Resetting an area (also used by the per-room area list of the objects).
struct SceneFlagRecord {
    static void Reset(cSceneFlagArea& area);
};

namespace SceneFlagStore {

constexpr int kSlots = 4;
constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kRecordSize = 44;
constexpr std::uint32_t kDisabled = 0x80000000u;
constexpr std::uint32_t kAttached = 0x1000;
constexpr std::uint32_t kOneShot = 0x8000;
constexpr std::uint8_t kInside = 1, kEntered = 2, kLeft = 4;

// Scene initialisation: every slot free; areas come from the heap (null:
// the scene heap).
void Init(Hw::cHeap* heap = nullptr);
// Room start: the first free slot takes the room's "sca" areas.
void LoadRoom(const cRoomContext& room);
void ReleaseRoom(int room);
void ReleaseAll();
// The state update of every area from the player's centre.
void Update();
// The same from a given point.
void UpdateAt(const D3DXVECTOR3& point);

int Test(int flag, std::uint32_t mask, int room);
int TestKey(int key, std::uint32_t mask, int room);
int TestKeyAt(const D3DXVECTOR3& point, int key, int room);
int TestAt(const D3DXVECTOR3& point, int flag, int room);
// The later rooms' name of TestAt.
inline int TestPosition(const D3DXVECTOR3& point, int flag, int room)
{
    return TestAt(point, flag, room);
}
void EnableKey(int key, int room);
void DisableKey(int key, int room);
void AttachObject(int flag, cGameObj* object, int bone, int room);
void AttachObjectByKey(int key, cGameObj* object, int bone, int room);
// The areas of the key follow the object's bone.
inline void LinkAreas(int key, cGameObj* object, int bone, int room)
{
    AttachObjectByKey(key, object, bone, room);
}
inline void AttachToObject(int flag, cGameObj* object, int bone, int room)
{
    AttachObject(flag, object, bone, room);
}
inline void AttachAreaToObject(int flag, cGameObj* object, int bone, int room)
{
    AttachObject(flag, object, bone, room);
}

// The areas of the room (count in *count), or null.
cSceneFlagArea* RoomAreas(int room, int* count);

} // namespace SceneFlagStore
