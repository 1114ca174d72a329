#pragma once
// The placement registry itself: the entry pool with its free and used
// lists, the request-point pool, the room-file and area slots, the private
// heap of the override blocks, the counters and the lock. One static
// instance lives from ObjSetStart to ObjSetShutdown (ObjSet.h); the entry
// life cycle that runs on it is ObjSetRules.h.

#include "hw/memory/HwHeapVariable.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObiFile.h"
#include "obj/ObjSet.h"
#include "obj/ObjSetEntry.h"

#include <cstdint>

struct cObjSetRegistry {
    static constexpr int kEntries = 1024;
    static constexpr int kRequestPoints = 60;
    static constexpr std::size_t kHeapSize = 3584;
    // Rooms whose load areas the frame pass relieves of memory pressure.
    static constexpr int kRoomAreas = 8;

    struct cRoomArea {
        std::int32_t room;
        Hw::cHeap* area;
    };
    // The serials and chest indexes a room's records took when it was first
    // added in this scene; a room added again takes the same ones.
    static constexpr int kRoomSerials = 32;
    struct cRoomSerials {
        std::int32_t room;
        int firstSerial;
        int serials;
        int firstChest;
        int chests;
    };

    bool started = false;
    HwCriticalSection lock;
    Hw::cHeapVariable heap;          // override blocks
    Hw::cHeap* parent = nullptr;
    // Entries: one block of kEntries + the used list's end sentinel.
    ObjSetEntry* entries = nullptr;
    ObjSetEntry* freeList = nullptr;
    int usedCount = 0;
    // Request points: kRequestPoints + the used list's end point.
    ObjSetRequestPoint* points = nullptr;
    ObjSetRequestPoint* freePoints = nullptr;
    int pointCount = 0;
    bool pointsChanged = false;
    // The used points' positions side by side, gathered before entries
    // test them (adding a room, a load pass after the points changed).
    struct cPointSet {
        int count = 0;
        float x[kRequestPoints];
        float y[kRequestPoints];
        float z[kRequestPoints];
    };
    cPointSet pointSet;
    // The room-file slot and the area slot.
    std::int32_t fileRoom = -1;
    ObiFile::cObiFile file;
    std::int32_t areaRoom = -1;
    ObjSetPreloadPoint* preload = nullptr;
    cRoomArea roomAreas[kRoomAreas] = {};
    cRoomSerials roomSerials[kRoomSerials] = {};
    int roomSerialCount = 0;
    int nextSerial = 0;
    int nextChest = 0;
    cObjSetServices services;

    ObjSetEntry* UsedEnd() { return &entries[kEntries]; }
    ObjSetEntry* UsedBegin() { return entries[kEntries].next; }
    ObjSetRequestPoint* PointsEnd() { return &points[kRequestPoints]; }
    ObjSetRequestPoint* PointsBegin() { return points[kRequestPoints].next; }
};

namespace ObjSetManager {

cObjSetRegistry& Get();
// The current area room (the scene's, or the installed service's).
int AreaRoom();
// Room -2 becomes the current area room.
int ResolveRoom(int room);
// The first used entry of the key, or null.
ObjSetEntry* Find(std::uint32_t id, int number, int room);
// Walks the used entries in list order.
template <typename F>
void ForEachEntry(F f)
{
    cObjSetRegistry& r = Get();
    if (!r.started)
        return;
    for (ObjSetEntry* e = r.UsedBegin(); e != r.UsedEnd();) {
        ObjSetEntry* next = e->next;
        f(*e);
        e = next;
    }
}
// The entry a link names, when it still is the entry the link was made
// for: inside the pool, in use, and of the same stamp. Else null.
ObjSetEntry* Resolve(const void* entry, std::uint32_t stamp);
// The stamp a link takes for an entry (0 for anything that is none).
std::uint32_t StampOf(const void* entry);

} // namespace ObjSetManager
