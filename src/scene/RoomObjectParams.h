#pragma once
// Room-object parameters that outlive the room: switches of a room's
// collision, placed objects, camera tracks, effects, filters and flag bits,
// kept in 256 slots of the progress record's checkpoint block so that they
// are saved and replayed whenever the room's things are created again.
// Game task only.

#include <cstddef>
#include <cstdint>

namespace RoomObjectParams {

constexpr int kSlots = 256;
constexpr std::size_t kSlotBytes = 12;
constexpr int kTypes = 10;
constexpr int kAnyRoom = 0x7F00;
constexpr int kAllKeys = 0xFFFF; // also -1 as a signed key
constexpr std::uint16_t kInUse = 0x1;

enum eType : int {
    kCollision = 0,
    kObjectDisplay = 1,
    kObjectValue = 2,
    kCameraTrack = 3,
    kEffect = 4,
    kFilter = 5,
    kFilter2 = 6,
    kRoomFlag = 7,
};

struct Slot {
    int type = 0;
    int key = 0;
    int room = 0;
    std::uint16_t flags = 0;
    std::int32_t value = 0;
};

// Apply function of one type: (value, key as 16 bits, room).
using ApplyFn = void (*)(std::int32_t value, int key, int room);
// Replaces a type's apply function (null: none); returns the former one.
ApplyFn SetApplyFunction(int type, ApplyFn fn);

// Stores (type, key, room) = value and applies it when new or changed.
// Room -1: the current room. Nothing when every slot is used.
void SetRoomObjectParam(int type, std::int32_t value, int key, int room);
// Applies every used slot of the room or of any room.
void ApplyRoomObjectParams(int room);
// Frees the slots of types 7-9 and clears the room flag pair.
void ClearFlagParams();
// Slot i as stored (i outside 0..255: an empty slot).
Slot GetSlot(int i);
int CountUsed();

} // namespace RoomObjectParams

// The setters room scripts call.
void SetRoomCollisionParam(std::int32_t value, int key, int room);
// In area room 0x520 switches its collision group 61 off (1) or on (0);
// nothing in other rooms.
void SetArenaCollisionGroup61(int off);
void SetRoomCollisionAll(std::int32_t value, int room);
void SetRoomObjectDisplayParam(std::int32_t value, int key, int room);
void SetRoomObjectValueParam(std::int32_t value, int key, int room);
void SetRoomCameraTrackParam(std::int32_t value, int key, int room);
void SetRoomEffectParam(std::int32_t value, int key, int room);
// The prologue's name: effect group n on (a nonzero value) or off.
inline void SetRoomEffectGroupParam(float value, int group, int room)
{
    SetRoomEffectParam(value != 0.0f ? 1 : 0, group, room);
}
void SetRoomFilterParam(std::int32_t value, int key, int room);
void SetRoomFilterAll(std::int32_t value, int room);
void SetRoomFilterParam2(std::int32_t value, int key, int room);
void SetRoomFilterAll2(std::int32_t value, int room);
// The later rooms' names: types 3 (camera areas) and 6 (filter areas).
inline void SetRoomCameraAreaParam(std::int32_t value, int key, int room)
{
    SetRoomCameraTrackParam(value, key, room);
}
inline void SetRoomFilterAreaParam(std::int32_t value, int key, int room)
{
    SetRoomFilterParam2(value, key, room);
}
inline void SetRoomFilterZoneParam(std::int32_t value, int key, int room) { SetRoomFilterParam2(value, key, room); }
inline void SetRoomFilterZoneParamAll(std::int32_t value, int room) { SetRoomFilterAll2(value, room); }
void SetRoomFlagParam(std::int32_t value, int key, int room);
// The room scripts' names: a camera area of the room on or off, and the
// stored parameters of types 7 to 9 cleared.
inline void SetRoomCameraAreaOn(int area, int room) { SetRoomCameraTrackParam(1, area, room); }
inline void SetRoomCameraAreaOff(int area, int room) { SetRoomCameraTrackParam(0, area, room); }
inline void ClearRoomParams7to9() { RoomObjectParams::ClearFlagParams(); }
// The later rooms' name: every stored display-layer parameter dropped.
inline void ResetRoomLayerParams() { RoomObjectParams::ClearFlagParams(); }
void SetRoomFlagAll(std::int32_t value, int room);
// Type 7 under its room scripts' names: one display layer of the room (or,
// for all, every layer) kept shown through the attach-on table (1) or
// hidden through the attach-off table (0).
inline void SetRoomLayerParam(std::int32_t value, int layer, int room) { SetRoomFlagParam(value, layer, room); }
inline void SetRoomLayerParamAll(std::int32_t value, int room) { SetRoomFlagAll(value, room); }
inline void SetRoomParam7All(std::int32_t value, int room) { SetRoomFlagAll(value, room); }
