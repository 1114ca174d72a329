/*
 * Requests, polls and releases a list of layout files through one bounded walker that the three
 * entry points share. Each passes a callback, and a false result ends the walk, which lets the
 * readiness check stop at the first file still loading.
 */
#include "ui/element/LayoutRequest.h"

#include "scene/StageFlow.h"
#include "ui/layout/IdDataManager.h"

namespace {

// Lists are walked to their end record, and no further than this.
constexpr int kListLimit = 256;

template <typename F>
void ForRecords(const LayoutRequest* list, F&& f)
{
    // The null test sits in the loop condition, so a null list acts as an empty one and
    // AreAllReady answers 1 for it.
    for (int i = 0; list != nullptr && i < kListLimit && list[i].kind != -1; ++i)
        if (!f(list[i]))
            return;
}

} // namespace

void LayoutRequest::RequestAll(const LayoutRequest* list)
{
    ForRecords(list, [](const LayoutRequest& r) {
        Hw::cHeap* heap = r.heap;
        // A heap named in the record wins; the room is looked up only when there is none.
        if (heap == nullptr && r.room != -1)
            heap = StageFlow::FindRoomResource(r.room);
        IdDataManager::Request(r.kind, r.number, heap, r.flags);
        return true;
    });
}

int LayoutRequest::AreAllReady(const LayoutRequest* list)
{
    int ready = 1;
    ForRecords(list, [&](const LayoutRequest& r) {
        if (IdDataManager::IsCachedDone(r.kind, r.number) != 0 && IdDataManager::IsReady(r.kind, r.number) == 0)
            ready = 0;
        return ready != 0;
    });
    return ready;
}

void LayoutRequest::ReleaseAll(const LayoutRequest* list)
{
    ForRecords(list, [](const LayoutRequest& r) {
        if (IdDataManager::IsCachedDone(r.kind, r.number) != 0)
            IdDataManager::Release(r.kind, r.number);
        return true;
    });
}
