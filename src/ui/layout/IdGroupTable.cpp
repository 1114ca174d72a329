/*
 * Maps group handles to pooled records and threads each group's objects into a doubly linked chain
 * through the objects' own pointers. Startup carves all records from one block and stacks them as
 * free; CreateIn moves one from the stack to the list and into its handle's slot. Removal takes
 * two steps: ResetRecord empties a record and marks it not in use, then Collect takes such records
 * out of slot and list and stacks them again. Until Startup has succeeded, Get finds nothing and
 * creation gives null.
 */
#include "ui/layout/IdGroupTable.h"

#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwCriticalSection.h"
#include "render/cFixedList.h"
#include "ui/layout/cIdWorkBase.h"

#include <new>

namespace IdGroupTable {

namespace {

struct cState {
    int started = 0;
    HwCriticalSection lock;
    IdGroupRecord* slots[kRecords] = {};
    // The pool: kRecords records and the stack of the free ones.
    IdGroupRecord* pool = nullptr;
    IdGroupRecord* freeRecords[kRecords] = {};
    int freeCount = 0;
    cFixedList list;
};

cState gTable;

bool InRange(int handle)
{
    return handle >= 0 && handle <= kLastHandle;
}

IdGroupRecord* TakeRecord()
{
    return gTable.freeCount > 0 ? gTable.freeRecords[--gTable.freeCount] : nullptr;
}

// Wiping the record also sets its handle to -1, so whoever needs the old handle must read it
// before this call.
void GiveRecord(IdGroupRecord* r)
{
    *r = IdGroupRecord{};
    gTable.freeRecords[gTable.freeCount++] = r;
}

void ResetRecord(IdGroupRecord* r)
{
    // The chain is bounded by the count: a cycle in it stops there.
    cIdWorkBase* o = r->first;
    for (int n = 0; o != nullptr && n < r->count; ++n) {
        cIdWorkBase* next = o->groupNext;
        o->groupPrev = o->groupNext = nullptr;
        o = next;
    }
    // The handle is kept on purpose: Collect needs it to find the slot that still points here.
    r->first = nullptr;
    r->inUse = 0;
    r->count = 0;
}

IdGroupRecord* CreateIn(int handle)
{
    HwLockGuard hold(gTable.lock);
    if (gTable.started == 0 || gTable.list.IsFull())
        return nullptr;
    IdGroupRecord* r = TakeRecord();
    if (r == nullptr)
        return nullptr;
    // The list holds the records in order of creation. If the insert fails, the record goes back
    // on the stack, or the pool would be one short from then on.
    if (gTable.list.Insert(gTable.list.End(), r) == nullptr) {
        GiveRecord(r);
        return nullptr;
    }
    r->inUse = 1;
    r->handle = handle;
    r->count = 0;
    r->first = nullptr;
    // Handle -1 gets a listed record but no slot, so Get cannot find it and the caller has to keep
    // the returned pointer.
    if (InRange(handle))
        gTable.slots[handle] = r;
    return r;
}

} // namespace

int Startup(Hw::cHeap* heap)
{
    if (gTable.started != 0)
        return 0;
    Hw::cHeap* ui = heap != nullptr ? heap : Hw::GetGameHeap(Hw::kHeapLayout);
    gTable.lock.Init();
    void* block = ui != nullptr ? ui->Alloc(sizeof(IdGroupRecord) * kRecords, Hw::kObjectAlignment, 0) : nullptr;
    // On failure the block and the lock are given up and started stays 0, so Startup can be called
    // again.
    if (block == nullptr || (!gTable.list.IsCreated() && gTable.list.Create(kRecords, ui) == 0)) {
        Hw::Free(block);
        gTable.lock.Delete();
        return 0;
    }
    gTable.pool = static_cast<IdGroupRecord*>(block);
    gTable.freeCount = 0;
    // Stacked from the last record down, so pool[0] ends on top: with freeCount at 513, the first
    // TakeRecord reads freeRecords[512], which is &pool[0].
    for (int i = kRecords; i-- > 0;) {
        new (&gTable.pool[i]) IdGroupRecord{};
        gTable.freeRecords[gTable.freeCount++] = &gTable.pool[i];
    }
    for (IdGroupRecord*& s : gTable.slots)
        s = nullptr;
    gTable.started = 1;
    return 1;
}

void Shutdown()
{
    if (gTable.started == 0)
        return;
    gTable.lock.Delete();
    // The chains are emptied while the list and pool still exist. The walk writes to the chained
    // objects, so they must still be alive here.
    for (cFixedList::cNode* n = gTable.list.Begin(); n != gTable.list.End(); n = n->next)
        ResetRecord(static_cast<IdGroupRecord*>(n->value));
    gTable.list.Destroy();
    Hw::Free(gTable.pool);
    gTable.pool = nullptr;
    gTable.freeCount = 0;
    for (IdGroupRecord*& s : gTable.slots)
        s = nullptr;
    gTable.started = 0;
}

IdGroupRecord* Get(int handle)
{
    return InRange(handle) && gTable.started != 0 ? gTable.slots[handle] : nullptr;
}

IdGroupRecord* Create(int handle)
{
    return CreateIn(handle);
}

IdGroupRecord* CreateLast()
{
    for (int h = 0; h < kHandles; ++h)
        if (gTable.slots[h] == nullptr)
            return nullptr;
    return gTable.slots[kLastHandle] == nullptr ? CreateIn(kLastHandle) : nullptr;
}

void AddObject(int handle, cIdWorkBase* object)
{
    IdGroupRecord* r = Get(handle);
    if (r == nullptr || object == nullptr)
        return;
    object->groupPrev = nullptr;
    object->groupNext = r->first;
    if (r->first != nullptr)
        r->first->groupPrev = object;
    r->first = object;
    ++r->count;
}

void RemoveObject(int handle, cIdWorkBase* object)
{
    IdGroupRecord* r = Get(handle);
    if (r == nullptr || object == nullptr)
        return;
    // An object of a freed record that had the handle before is in no chain.
    if (r->first != object && object->groupPrev == nullptr)
        return;
    // The head moves on before UnlinkFromGroup, which clears the groupNext read here.
    if (r->first == object)
        r->first = object->groupNext;
    object->UnlinkFromGroup();
    if (r->count > 0)
        --r->count;
}

// The result has three meanings: with handle 5, an empty slot gives 5, while a held record gives
// Collect's count, 1 when no other record was waiting. Handle -1 gives -1.
int Free(int handle)
{
    if (handle == -1)
        return -1;
    IdGroupRecord* r = Get(handle);
    if (r == nullptr)
        return handle;
    ResetRecord(r);
    return Collect();
}

int Collect()
{
    if (gTable.started == 0)
        return 0;
    int n = 0;
    for (cFixedList::cNode* node = gTable.list.Begin(); node != gTable.list.End();) {
        auto* r = static_cast<IdGroupRecord*>(node->value);
        if (r->inUse != 0) {
            node = node->next;
            continue;
        }
        // A later Create for the same handle may have replaced the slot's pointer, so the slot is
        // cleared only while it still names this record.
        if (InRange(r->handle) && gTable.slots[r->handle] == r)
            gTable.slots[r->handle] = nullptr;
        GiveRecord(r);
        // Erase hands back the node to go on with, so this branch must not step through node->next
        // as the other one does.
        node = gTable.list.Erase(node);
        ++n;
    }
    return n;
}

void ResetAll()
{
    if (gTable.started == 0)
        return;
    for (cFixedList::cNode* n = gTable.list.Begin(); n != gTable.list.End(); n = n->next)
        ResetRecord(static_cast<IdGroupRecord*>(n->value));
    Collect();
}

int CountRecords()
{
    return static_cast<int>(gTable.list.GetCount());
}

} // namespace IdGroupTable
