#pragma once
// The placement registry of room 0x520 (or another room given) for the room
// tests and the tower bosses' room tests.

#include "fixtures/ObiWriter.h"
#include "fixtures/RoomPackWriter.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjSet.h"
#include "obj/ObjSetManager.h"
#include "room/cR520.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace roomtest {

// The placement registry on a fixture placement file of room 0x520 or the
// room given (also the current area room), beside the rig's placements.
struct cTowerRegistry {
    explicit cTowerRegistry(std::initializer_list<std::pair<std::uint32_t, int>> entries, int roomId = cR520::kRoom)
    {
        room = roomId;
        started = objHeap.Create(8 << 20) == 1 && ObjSetStart(&objHeap) == 1 && area.Create(1 << 20, &objHeap) == 1;
        cObjSetServices services;
        services.areaRoom = [] { return room; };
        ObjSetSetServices(services);
        std::vector<fixtures::ObiRecordSpec> records;
        for (const auto& e : entries) {
            fixtures::ObiRecordSpec r;
            r.id = e.first;
            r.number = e.second;
            records.push_back(r);
        }
        pack = fixtures::BuildRoomPack({room, fixtures::BuildObi(records), {}});
        ObjSetLoadRoom(room, &area, cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size())));
    }
    ~cTowerRegistry()
    {
        ObjSetShutdown();
        ObjSetSetServices(cObjSetServices{});
        room = cR520::kRoom;
        area.Destroy();
        objHeap.Destroy();
    }
    // The entry's suppression (the disable flag); -1 without the entry.
    static int Suppressed(std::uint32_t id, int number)
    {
        const ObjSetEntry* e = ObjSetManager::Find(id, number, room);
        return e == nullptr ? -1 : (e->flags & ObjSetEntry::kDisabled) != 0 ? 1 : 0;
    }
    // Whether the entry is held back (the hold flag).
    static bool Held(std::uint32_t id, int number)
    {
        const ObjSetEntry* e = ObjSetManager::Find(id, number, room);
        return e != nullptr && (e->flags & ObjSetEntry::kHeld) != 0;
    }
    // The entry's object, as the registry's spawn binds it once released.
    static void Bind(std::uint32_t id, int number, cObj* object)
    {
        if (const ObjSetEntry* e = ObjSetManager::Find(id, number, room))
            const_cast<ObjSetEntry*>(e)->object = object;
    }

    static inline int room = cR520::kRoom;
    Hw::cHeapSystem objHeap;
    Hw::cHeapVariable area;
    fixtures::Bytes pack;
    bool started = false;
};

} // namespace roomtest
