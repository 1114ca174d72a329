/*
 * Parses a room's path table in two passes, one that checks sizes and one that copies the points
 * into flat arrays, and looks single paths up by key and number. The RoomPaths functions keep the
 * parsed tables in a fixed set of room slots behind one lock. Attach parses before it takes that
 * lock, and Load copies points out while holding it, so no pointer into a slot's table gets out of
 * the store.
 */
#include "obj/RoomPathTable.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/HwCriticalSection.h"

#include <cstring>
#include <utility>

using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::LEF32;

namespace {

// The 0 is Bind's failure result, so a failed check logs its reason and leaves in one statement.
int Refuse(const char* why)
{
    HwDebugPrint("[path.rpt] %s: no paths\n", why);
    return 0;
}

} // namespace

void RoomPathTable::Clear()
{
    key_ = 0;
    offsets_.clear();
    counts_.clear();
    points_.clear();
}

int RoomPathTable::Bind(const void* data, std::size_t size)
{
    // Cleared before any check, so a refused table leaves the object unbound instead of holding
    // its earlier paths.
    Clear();
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (p == nullptr || size < kHeaderSize)
        return Refuse("shorter than its header");
    if (std::memcmp(p, "RPT0", 4) != 0)
        return Refuse("no RPT0 magic");
    const std::uint32_t key = LE16(p + 4), paths = LE16(p + 6);
    if (paths == 0)
        return Refuse("zero paths");
    // Every count is checked against the bytes left before a point is read.
    std::size_t at = kHeaderSize;
    std::size_t total = 0;
    std::vector<int> counts(paths);
    for (std::uint32_t i = 0; i < paths; ++i) {
        // `at` never passes `size`, so the subtraction cannot wrap.
        if (size - at < 4)
            return Refuse("a path count past the end");
        const std::uint32_t n = LE32(p + at);
        at += 4;
        // Dividing the bytes left avoids a product that could wrap where size_t has 32 bits:
        // 0x10000000 points of 16 bytes would come to 0. With 40 bytes left, 2 points pass and 3
        // are refused.
        if (n > (size - at) / kPointSize)
            return Refuse("a path's points past the end");
        counts[i] = static_cast<int>(n);
        at += static_cast<std::size_t>(n) * kPointSize;
        total += n;
    }
    if (at != size)
        return Refuse("bytes after the last path");
    points_.reserve(total);
    offsets_.reserve(paths);
    at = kHeaderSize;
    for (std::uint32_t i = 0; i < paths; ++i) {
        at += 4;
        // Taken before the path's points are added, so it is the index of its first one: counts 2,
        // 0, 3 give offsets 0, 2, 2.
        offsets_.push_back(points_.size());
        for (int k = 0; k < counts[i]; ++k, at += kPointSize)
            points_.emplace_back(LEF32(p + at), LEF32(p + at + 4), LEF32(p + at + 8), LEF32(p + at + 12));
    }
    counts_ = std::move(counts);
    key_ = key;
    return 1;
}

int RoomPathTable::Find(std::uint32_t key, std::uint32_t path, const D3DXVECTOR4** points) const
{
    *points = nullptr;
    if (!Bound() || key != key_ || path == 0 || path > offsets_.size())
        return 0;
    const int n = counts_[path - 1];
    // A path without points gives 0 and null, the same answer as an unknown path.
    if (n > 0)
        *points = points_.data() + offsets_[path - 1];
    return n;
}

namespace RoomPaths {
namespace {

struct cRoomTable {
    int room = -1;
    RoomPathTable table;
};

struct cStore {
    cStore() { lock.Init(); }
    HwCriticalSection lock;
    cRoomTable rooms[kRooms];
};

cStore& Store()
{
    static cStore store;
    return store;
}

} // namespace

bool Attach(int room, const void* data, std::size_t size)
{
    RoomPathTable t;
    if (t.Bind(data, size) == 0)
        return false;
    cStore& s = Store();
    HwLockGuard hold(s.lock);
    cRoomTable* slot = nullptr;
    for (cRoomTable& r : s.rooms)
        if (r.room == room)
            slot = &r;
    // A separate pass, run only for a room without a slot. Taking a free slot during the first
    // search could give a room two slots when its own lies further on.
    for (cRoomTable& r : s.rooms)
        if (slot == nullptr && r.room < 0)
            slot = &r;
    if (slot == nullptr) {
        HwDebugPrint("[path.rpt] room %#x: %d rooms hold paths already\n", room, kRooms);
        return false;
    }
    slot->room = room;
    slot->table = std::move(t);
    return true;
}

void Detach(int room)
{
    cStore& s = Store();
    HwLockGuard hold(s.lock);
    for (cRoomTable& r : s.rooms)
        if (r.room == room) {
            r.room = -1;
            r.table.Clear();
        }
}

void Reset()
{
    cStore& s = Store();
    HwLockGuard hold(s.lock);
    for (cRoomTable& r : s.rooms) {
        r.room = -1;
        r.table.Clear();
    }
}

int Load(std::uint32_t key, std::uint32_t path, std::vector<D3DXVECTOR4>* out)
{
    out->clear();
    cStore& s = Store();
    HwLockGuard hold(s.lock);
    for (const cRoomTable& r : s.rooms) {
        // The free-slot test matters for key 0: a cleared table also has key 0 and would end the
        // search before a loaded room was reached.
        if (r.room < 0 || r.table.Key() != key)
            continue;
        const D3DXVECTOR4* points = nullptr;
        const int n = r.table.Find(key, path, &points);
        if (points != nullptr)
            out->assign(points, points + n);
        // The first table with the key decides, even when it lacks the path; later rooms with the
        // same key are not tried.
        return n;
    }
    return 0;
}

} // namespace RoomPaths
