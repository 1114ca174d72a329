#pragma once
// Lists of layout files asked for together (the layouts a cut-scene event
// needs). A list ends with a record of kind -1. A record names the heap the
// file is read into, or a room whose load area gives it, and the cache's
// load flags.

#include <cstdint>

namespace Hw {
class cHeap;
}

struct LayoutRequest {
    std::int32_t kind = -1; // an IdDataKind; -1 ends the list
    std::int32_t number = 0;
    Hw::cHeap* heap = nullptr; // null: the room's, or the load setting's
    std::int32_t room = -1;    // -1 none
    std::uint32_t flags = 0;

    // Every file of the list asked for from the layout cache.
    static void RequestAll(const LayoutRequest* list);
    // 0 while a cached file of the list is not ready; a file never asked
    // for counts as ready.
    static int AreAllReady(const LayoutRequest* list);
    // One reference of every cached file of the list dropped.
    static void ReleaseAll(const LayoutRequest* list);
};
