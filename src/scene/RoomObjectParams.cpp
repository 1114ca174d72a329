/*
 * Records switches for parts of a room in slots of the checkpoint progress data and carries them
 * out on the live systems. A request updates the matching slot or takes a free one, then
 * dispatches by type through a table of apply functions. Because the slots outlast that call,
 * ApplyRoomObjectParams can replay them for a room later. The named setters at the end only choose
 * the type number and, for whole-room switches, the key -1.
 */
#include "scene/RoomObjectParams.h"

#include "camera/CameraTrackSet.h"
#include "esp/EspBankGroups.h"
#include "hit/RoomCollisionSwitches.h"
#include "obj/ObjSetManager.h"
#include "obj/cObj.h"
#include "render/filter/cFilterManager.h"
#include "state/GameProgress.h"
#include "scene/RoomFlagTables.h"
#include "scene/SceneManager.h"

#include <cstring>

namespace {

using namespace RoomObjectParams;

std::uint8_t* SlotBytes(int i)
{
    // The index is not checked here, so callers must keep it below kSlots.
    return gGameProgress.checkpoint.deferredParams + std::size_t(i) * kSlotBytes;
}

// Low byte first, and the cast restores the sign: bytes FF FF give 65535 and then -1.
std::int16_t Load16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }
void Store16(std::uint8_t* p, int v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// All keys: every mesh of the room; else the collision group of the key's
// low byte.
void ApplyCollision(std::int32_t value, int key, int room)
{
    if (key == kAllKeys)
        CollisionSetRoomEnabled(room, value != 0);
    else
        CollisionSetGroupBit(room, key & 0xFF, value != 0);
}

// Every live object made from a placement entry of that number in the room
// (in any room for kAnyRoom) on or off; all keys switch nothing.
void ApplyObjectDisplay(std::int32_t value, int key, int room)
{
    if (key == kAllKeys)
        return;
    // The walk does not stop at the first match, so several entries with the same number are
    // switched together. Entries without a live object are skipped.
    ObjSetManager::ForEachEntry([&](ObjSetEntry& e) {
        if (e.object == nullptr || e.fields.number != key || (room != kAnyRoom && e.room != room))
            return;
        if (value != 0)
            e.object->Activate();
        else
            e.object->Deactivate();
    });
}

void ApplyCameraTrack(std::int32_t value, int key, int room)
{
    if (key == kAllKeys)
        return;
    if (value != 0)
        CameraTrackSet::EnableTrack(key, room);
    else
        CameraTrackSet::DisableTrack(key, room);
}

void ApplyEffectGroup(std::int32_t value, int key, int room)
{
    if (key == kAllKeys)
        return;
    EspSetRoomEffectGroup(room, key, value != 0 ? 1 : 0);
}

// On: the bit (or the room's whole set) in table 1; off: in table 2 (each
// clears its partner).
void ApplyRoomFlag(std::int32_t value, int key, int room)
{
    const RoomFlagTables::eTable table = value != 0 ? RoomFlagTables::kTable1 : RoomFlagTables::kTable2;
    RoomFlagTables::Claim(table, room);
    if (key == kAllKeys)
        RoomFlagTables::SetAll(table, room);
    else
        RoomFlagTables::SetBit(table, room, key);
}

// Types 5 and 6: a switch of the filter manager's region or area table, or
// the room's entry there.
template <int kTable>
void ApplyFilterSwitch(std::int32_t value, int key, int room)
{
    // The table is a template argument, so one body gives two functions of the plain ApplyFn form
    // that gApply needs.
    if (key == kAllKeys)
        SetRoomFilterEnabled(room, value != 0, kTable);
    else
        SetRoomFilterBit(room, key, value != 0, kTable);
}

// The index is the type number, so the order must match the numbers used by the setters below. A
// null entry means the value is only recorded, as for types 2, 8 and 9 until a function is set.
ApplyFn gApply[kTypes] = {ApplyCollision,
                          ApplyObjectDisplay,
                          nullptr,
                          ApplyCameraTrack,
                          ApplyEffectGroup,
                          ApplyFilterSwitch<kFilterSwitches>,
                          ApplyFilterSwitch<kFilterZones>,
                          ApplyRoomFlag,
                          nullptr,
                          nullptr};

void Apply(const Slot& s)
{
    // The type is read back from stored bytes, hence the range test before indexing. The mask
    // undoes the sign of the stored key, so -1 arrives as 65535.
    if (s.type >= 0 && s.type < kTypes && gApply[s.type] != nullptr)
        gApply[s.type](s.value, s.key & 0xFFFF, s.room);
}

// Type, key, room and flags take two bytes each and the value four from offset 8, 12 in all.
// GetSlot reads the same layout, so the two must change together.
void Write(int i, const Slot& s)
{
    std::uint8_t* p = SlotBytes(i);
    Store16(p, s.type);
    Store16(p + 2, s.key);
    Store16(p + 4, s.room);
    Store16(p + 6, s.flags);
    std::memcpy(p + 8, &s.value, 4);
}

// One-sided on purpose of the any-room slot: a stored any-room id matches every room, but a
// request for any room does not match a slot stored for a single one.
bool SameRoom(int stored, int room) { return stored == kAnyRoom || stored == room; }

} // namespace

namespace RoomObjectParams {

// Returns the function it replaces, so a caller can put it back. Null is accepted and turns the
// type into a recorded value only.
ApplyFn SetApplyFunction(int type, ApplyFn fn)
{
    if (type < 0 || type >= kTypes)
        return nullptr;
    const ApplyFn old = gApply[type];
    gApply[type] = fn;
    return old;
}

Slot GetSlot(int i)
{
    Slot s;
    // An index out of range yields a default Slot instead of reading outside the store.
    if (i < 0 || i >= kSlots)
        return s;
    const std::uint8_t* p = SlotBytes(i);
    s.type = Load16(p);
    s.key = Load16(p + 2);
    s.room = Load16(p + 4);
    s.flags = static_cast<std::uint16_t>(Load16(p + 6));
    std::memcpy(&s.value, p + 8, 4);
    return s;
}

int CountUsed()
{
    int n = 0;
    for (int i = 0; i < kSlots; ++i)
        n += (GetSlot(i).flags & kInUse) != 0;
    return n;
}

void SetRoomObjectParam(int type, std::int32_t value, int key, int room)
{
    // Resolved before storing, so the slot keeps the room that was current at the call, even after
    // the scene moves on.
    if (room == -1)
        room = SceneManager::GetRoomId();
    Slot want;
    want.type = static_cast<std::int16_t>(type);
    want.key = static_cast<std::int16_t>(key);
    want.room = static_cast<std::int16_t>(room);
    want.flags = kInUse;
    want.value = value;
    int free = -1;
    for (int i = 0; i < kSlots; ++i) {
        Slot s = GetSlot(i);
        if (!(s.flags & kInUse)) {
            // Only the first free slot is noted, and the search goes on, because a match may lie
            // behind it. Taking the free one at once could store the same switch twice.
            if (free < 0)
                free = i;
            continue;
        }
        if (s.type != want.type || s.key != want.key || !SameRoom(s.room, want.room))
            continue;
        // An unchanged value is not applied again; replaying stored values is left to
        // ApplyRoomObjectParams.
        if (s.value == value)
            return;
        s.value = value;
        Write(i, s);
        // Applies with the stored room, so a request for one room that matched an any-room slot
        // acts on any room.
        Apply(s);
        return;
    }
    // With all slots in use and no match, the request is neither stored nor applied.
    if (free < 0)
        return;
    Write(free, want);
    Apply(want);
}

void ApplyRoomObjectParams(int room)
{
    for (int i = 0; i < kSlots; ++i) {
        const Slot s = GetSlot(i);
        if ((s.flags & kInUse) && SameRoom(s.room, room))
            Apply(s);
    }
}

void ClearFlagParams()
{
    for (int i = 0; i < kSlots; ++i) {
        const Slot s = GetSlot(i);
        // Zeroing the bytes also clears the in-use bit, which makes the slot free for other types.
        if ((s.flags & kInUse) && s.type >= kRoomFlag && s.type <= 9)
            std::memset(SlotBytes(i), 0, kSlotBytes);
    }
    RoomFlagTables::ClearPair(RoomFlagTables::kTable1);
}

} // namespace RoomObjectParams

using RoomObjectParams::SetRoomObjectParam;

void SetRoomCollisionParam(std::int32_t v, int key, int room) { SetRoomObjectParam(0, v, key, room); }
void SetArenaCollisionGroup61(int off)
{
    constexpr int kArenaRoom = 0x520, kGroup = 61;
    // The argument is inverted: off 1 stores value 0, which disables the group, and off 0 stores
    // 1. In other area rooms the call does nothing.
    if (ObjSetManager::AreaRoom() == kArenaRoom)
        SetRoomCollisionParam(off != 0 ? 0 : 1, kGroup, -1);
}
void SetRoomCollisionAll(std::int32_t v, int room) { SetRoomObjectParam(0, v, -1, room); }
void SetRoomObjectDisplayParam(std::int32_t v, int key, int room) { SetRoomObjectParam(1, v, key, room); }
void SetRoomObjectValueParam(std::int32_t v, int key, int room) { SetRoomObjectParam(2, v, key, room); }
void SetRoomCameraTrackParam(std::int32_t v, int key, int room) { SetRoomObjectParam(3, v, key, room); }
void SetRoomEffectParam(std::int32_t v, int key, int room) { SetRoomObjectParam(4, v, key, room); }
void SetRoomFilterParam(std::int32_t v, int key, int room) { SetRoomObjectParam(5, v, key, room); }
void SetRoomFilterAll(std::int32_t v, int room) { SetRoomObjectParam(5, v, -1, room); }
void SetRoomFilterParam2(std::int32_t v, int key, int room) { SetRoomObjectParam(6, v, key, room); }
void SetRoomFilterAll2(std::int32_t v, int room) { SetRoomObjectParam(6, v, -1, room); }
void SetRoomFlagParam(std::int32_t v, int key, int room) { SetRoomObjectParam(7, v, key, room); }
void SetRoomFlagAll(std::int32_t v, int room) { SetRoomObjectParam(7, v, -1, room); }
