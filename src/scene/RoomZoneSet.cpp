/*
 * Finds where the player restarts after a fall, from box zones in a data block attached per room.
 * Attach checks the block and gives it a slot; FindFallRestart then takes the first enabled zone
 * that holds the point and lets a restart row replace the zone's own point. The block is not
 * copied but decoded anew on each query, so its memory must stay valid until Detach or Reset. The
 * slots and the table pointer are plain statics with no locking.
 */
#include "scene/RoomZoneSet.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "state/ScenarioPointTest.h"
#include "scene/RestartPoints.h"
#include "scene/SceneManager.h"

#include <cstring>

namespace {

using ByteLoad::LE32;
using ByteLoad::LEF32;

D3DXVECTOR3 ZoneVec3(const std::uint8_t* p)
{
    return {LEF32(p), LEF32(p + 4), LEF32(p + 8)};
}

bool ZoneHolds(const cFallOutZone& z, const D3DXVECTOR3& p)
{
    // The bounds are inclusive, so a point on the shared face of two boxes lies in both; FindAt
    // then takes the lower index.
    return p.x >= z.min.x && p.x <= z.max.x && p.y >= z.min.y && p.y <= z.max.y && p.z >= z.min.z &&
           p.z <= z.max.z;
}

// A zone with a row is tested only while one of its rows' flags hold.
bool ZoneTested(int key, const cFallOutZoneRow* rows)
{
    // In room 0x320 zone 31 is tested only while its row's flags 1941 and 1944 allow it, whereas
    // zone 20 has no row and is always tested. With several rows for a key, one that allows is
    // enough.
    bool hasRow = false;
    for (const cFallOutZoneRow* r = rows; r != nullptr && r->key != -1; ++r) {
        if (r->key != key)
            continue;
        hasRow = true;
        if (ProgressFlagsAllow(r->needFlag, r->notFlag))
            return true;
    }
    return !hasRow;
}

const cFallOutZoneRow kNoZoneRows[] = {{-1, -1, -1}};
const cFallOutRestartRow kNoRestartRows[] = {{-1, -1, -1, -1}};
// Room 0x320's zones by its scene flags; once 1931 is set its falls in
// zones 20 and 21 restart at point 3 and in zone 31 at point 11.
const cFallOutZoneRow kZoneRows320[] = {
    {30, 1931, 1941}, {31, 1941, 1944}, {32, 1944, 1946}, {33, 1944, 1946}, {35, 1946, 1959}, {-1, -1, -1},
};
const cFallOutRestartRow kRestartRows320[] = {
    {20, 1931, -1, 3}, {21, 1931, -1, 3}, {31, 1931, -1, 11}, {-1, -1, -1, -1},
};
// Room 0x400 tests every zone unless disabled and has no overrides.
const cFallOutZoneTableRow kBuiltinZoneTable[] = {
    {0x320, kZoneRows320, kRestartRows320},
    {0x400, kNoZoneRows, kNoRestartRows},
    {-1, nullptr, nullptr},
};
const cFallOutZoneTableRow* gZoneTable = kBuiltinZoneTable;

struct cRoomZones {
    // -1 marks a free slot, which is why lookups check for it before comparing rooms.
    int room = -1;
    cFallOutZoneSet set;
};
cRoomZones gZoneRooms[RoomZoneSet::kRooms];

int ZoneRoom(int room)
{
    // A negative room means the current one. Attach and Detach do not use this and take the room
    // number as given.
    return room < 0 ? SceneManager::GetRoomId() : room;
}

cFallOutZoneSet* ZonesOf(int room)
{
    const int r = ZoneRoom(room);
    for (cRoomZones& z : gZoneRooms)
        if (z.room != -1 && z.room == r)
            return &z.set;
    return nullptr;
}

} // namespace

int cFallOutZoneSet::Bind(const void* data, std::size_t size)
{
    // Emptied before the checks, so a refused block leaves a set with no zones rather than the old
    // ones.
    data_ = nullptr;
    count_ = 0;
    std::memset(disabled_, 0, sizeof(disabled_));
    const auto* p = static_cast<const std::uint8_t*>(data);
    // The four compared bytes include the zero after "foz". The size is tested first, so the
    // header can be read.
    if (p == nullptr || size < kHeaderSize || std::memcmp(p, "foz", 4) != 0) {
        HwDebugPrint("[RoomZoneSet] not a fall-out zone member (%zu bytes)\n", size);
        return 0;
    }
    const std::uint32_t version = LE32(p + 4), count = LE32(p + 8), recordSize = LE32(p + 12);
    if (version != kVersion || recordSize != kRecordSize) {
        HwDebugPrint("[RoomZoneSet] version %u with %u-byte records: not read\n", version, recordSize);
        return 0;
    }
    // Dividing the space left avoids a product that could overflow, and the subtraction cannot
    // wrap because the size was checked above.
    if (count > static_cast<std::uint32_t>(kMaxZones) || count > (size - kHeaderSize) / kRecordSize) {
        HwDebugPrint("[RoomZoneSet] %u zones: more than %d or past the member's %zu bytes\n", count, kMaxZones,
                     size);
        return 0;
    }
    data_ = p;
    count_ = count;
    // The block is read-only, so the starting state is copied out here; from then on only
    // disabled_ decides.
    for (std::uint32_t i = 0; i < count; ++i)
        disabled_[i] = (LE32(p + kHeaderSize + i * kRecordSize + 32) & kStartsDisabled) != 0 ? 1 : 0;
    return 1;
}

int cFallOutZoneSet::At(int i, cFallOutZone* out) const
{
    if (i < 0 || static_cast<std::uint32_t>(i) >= count_)
        return 0;
    // A record holds the key at 0, min at 4, max at 16, the restart point at 28 and the flags at
    // 32.
    const std::uint8_t* r = data_ + kHeaderSize + static_cast<std::size_t>(i) * kRecordSize;
    out->key = static_cast<std::int32_t>(LE32(r));
    out->min = ZoneVec3(r + 4);
    out->max = ZoneVec3(r + 16);
    out->restartPoint = static_cast<std::int32_t>(LE32(r + 28));
    out->flags = LE32(r + 32);
    return 1;
}

void cFallOutZoneSet::SetDisabled(int key, int disabled)
{
    cFallOutZone z;
    // No stop at the first match: zones may share a key, and they switch together.
    for (int i = 0; At(i, &z); ++i)
        if (z.key == key)
            disabled_[i] = disabled != 0 ? 1 : 0;
}

int cFallOutZoneSet::IsDisabled(int i) const
{
    // An index outside the set counts as disabled.
    return i >= 0 && static_cast<std::uint32_t>(i) < count_ ? disabled_[i] : 1;
}

int cFallOutZoneSet::FindAt(const D3DXVECTOR3& point, const cFallOutZoneRow* rows) const
{
    cFallOutZone z;
    for (int i = 0; At(i, &z); ++i)
        if (disabled_[i] == 0 && ZoneTested(z.key, rows) && ZoneHolds(z, point))
            return i;
    return -1;
}

namespace FallOutZoneTable {

const cFallOutZoneTableRow* Find(int room)
{
    // No null test is needed, since Set puts the built-in table in place of null.
    for (const cFallOutZoneTableRow* r = gZoneTable; r->room != -1; ++r)
        if (r->room == room)
            return r;
    return nullptr;
}

void Set(const cFallOutZoneTableRow* rows)
{
    gZoneTable = rows != nullptr ? rows : kBuiltinZoneTable;
}

} // namespace FallOutZoneTable

namespace RoomZoneSet {

void Reset()
{
    for (cRoomZones& z : gZoneRooms)
        z = cRoomZones{};
}

int Attach(int room, const void* data, std::size_t size)
{
    // Dropping the room's old slot first keeps one slot per room; the old zones are gone even if
    // the new block is refused.
    Detach(room);
    for (cRoomZones& z : gZoneRooms) {
        if (z.room != -1)
            continue;
        if (!z.set.Bind(data, size)) {
            HwDebugPrint("[RoomZoneSet] room %03x: its fall-out zones are not used\n", room & 0xfff);
            return 0;
        }
        // Set only after Bind succeeds, so a refused block leaves the slot free.
        z.room = room;
        return 1;
    }
    HwDebugPrint("[RoomZoneSet] room %03x: no slot for its fall-out zones\n", room & 0xfff);
    return 0;
}

void Detach(int room)
{
    for (cRoomZones& z : gZoneRooms)
        if (z.room != -1 && z.room == room)
            z = cRoomZones{};
}

void DisableZone(int key, int room)
{
    if (cFallOutZoneSet* set = ZonesOf(room))
        set->SetDisabled(key, 1);
}

void EnableZone(int key, int room)
{
    if (cFallOutZoneSet* set = ZonesOf(room))
        set->SetDisabled(key, 0);
}

int IsZoneEnabled(int key, int room)
{
    const cFallOutZoneSet* set = ZonesOf(room);
    if (set == nullptr)
        return 0;
    int found = 0;
    cFallOutZone z;
    // Zones sharing the key must all be enabled for 1; a key that no zone has gives 0.
    for (int i = 0; set->At(i, &z); ++i) {
        if (z.key != key)
            continue;
        if (set->IsDisabled(i))
            return 0;
        found = 1;
    }
    return found;
}

int FindFallRestart(const D3DXVECTOR3& point, int room, std::int32_t* zoneKey, cRestartPoint* out)
{
    // Resolved once, so the zones, the table row and the restart point come from the same room.
    const int r = ZoneRoom(room);
    const cFallOutZoneSet* set = ZonesOf(r);
    if (set == nullptr)
        return 0;
    const cFallOutZoneTableRow* row = FallOutZoneTable::Find(r);
    const int i = set->FindAt(point, row != nullptr ? row->zones : nullptr);
    cFallOutZone z;
    if (i < 0 || !set->At(i, &z))
        return 0;
    std::int32_t restart = z.restartPoint;
    // The first allowed row wins. In room 0x320 with 1931 set, a fall in zone 20 restarts at 3,
    // while zone 30 has no row and keeps its record's point.
    for (const cFallOutRestartRow* o = row != nullptr ? row->restarts : nullptr; o != nullptr && o->key != -1; ++o)
        if (o->key == z.key && ProgressFlagsAllow(o->needFlag, o->notFlag)) {
            restart = o->restartPoint;
            break;
        }
    // Written before the restart point is looked up, so the caller can get a key together with a
    // result of 0.
    if (zoneKey != nullptr)
        *zoneKey = z.key;
    return restart >= 0 && RestartPoints::Find(restart, r, out) ? 1 : 0;
}

} // namespace RoomZoneSet
