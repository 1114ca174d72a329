/*
 * Keeps registered enemies in a pool of 32 nodes, linked as a ring through a sentinel, with unused
 * nodes on a free list. Register takes a node and only marks its pack request; Flush first carries
 * out queued releases, then makes the marked requests. Removing a node whose request was made
 * queues a release for the next Flush or for Shutdown. Init must come first: until the pool exists
 * the other calls have no list to work on. The public functions take the lock themselves, while
 * FreeNode, FindNode and RunReleases expect it held.
 */
#include "scene/RegisteredEnemyList.h"

#include "file/ObjFileManager.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/cGameObj.h"
#include "scene/BattleControl.h"
#include "obj/cObjRef.h"

#include <cassert>
#include <new>

namespace {

// Pack state of a node: its request still queued for the game task, or
// made (a release is then owed).
enum ePack : std::uint8_t { kPackNone, kPackQueued, kPackRequested };

// The id and variant are copied at Register, so the pack can be released after the object itself
// is gone.
struct cNode {
    cObjRef object;
    cObjRef owner;
    std::uint32_t id = 0;
    std::int32_t variant = 0;
    std::uint8_t pack = kPackNone;
    cNode* prev = nullptr;
    cNode* next = nullptr;
};

struct cPackRelease {
    std::uint32_t id;
    std::int32_t variant;
};
// Flush empties the queue before it marks nodes as requested, and at most 32 can be marked, so no
// more than 32 releases arrive between two flushes.
constexpr int kReleaseQueue = 2 * RegisteredEnemyList::kCapacity;

struct cList {
    HwCriticalSection lock;
    cNode* pool = nullptr;   // kCapacity nodes and the end sentinel
    cNode* freeList = nullptr;
    cNode* end = nullptr;
    int used = 0;
    cPackRelease releases[kReleaseQueue] = {};
    int releaseCount = 0;
};
cList gList;

class cLocked {
public:
    cLocked()
    {
        assert(gList.lock.IsInitialised());
        gList.lock.Enter();
    }
    ~cLocked() { gList.lock.Leave(); }
    cLocked(const cLocked&) = delete;
    cLocked& operator=(const cLocked&) = delete;
};

cGameObj* Obj(const cNode* n)
{
    return static_cast<cGameObj*>(n->object.Get());
}

// Unlinks a node and gives it back; its pack is let go (now on the game
// task, or queued when its request was never made).
void FreeNode(cNode* n)
{
    n->prev->next = n->next;
    n->next->prev = n->prev;
    // A node still kPackQueued never had its request made, so it owes no release and the pending
    // request goes with it.
    if (n->pack == kPackRequested) {
        if (gList.releaseCount < kReleaseQueue)
            gList.releases[gList.releaseCount++] = {n->id, n->variant};
        else
            HwDebugPrint("[RegisteredEnemyList] release queue full: the pack of %06x stays\n", n->id);
    }
    n->pack = kPackNone;
    n->object.Clear();
    n->owner.Clear();
    // next now belongs to the free list, so a walk must read its successor before calling
    // FreeNode.
    n->next = gList.freeList;
    gList.freeList = n;
    --gList.used;
}

// Gives the first node in ring order, oldest registration first, for which f is true. Callers also
// use f to count, which makes the search a walk.
template <typename F>
cNode* FindNode(F f)
{
    if (gList.end == nullptr)
        return nullptr;
    for (cNode* n = gList.end->next; n != gList.end; n = n->next)
        if (f(n))
            return n;
    return nullptr;
}

void RunReleases()
{
    for (int i = 0; i < gList.releaseCount; ++i)
        ObjFileManager::Release(static_cast<int>(gList.releases[i].id), gList.releases[i].variant, 0);
    gList.releaseCount = 0;
}

} // namespace

namespace RegisteredEnemyList {

int Init()
{
    gList.lock.Init();
    cLocked l;
    // A second Init keeps the existing pool and its nodes.
    if (gList.pool != nullptr)
        return 1;
    Hw::cHeap* heap = BattleHeap();
    void* block = heap != nullptr ? heap->Alloc(sizeof(cNode) * (kCapacity + 1), Hw::kObjectAlignment, Hw::kAllocNormal)
                                  : nullptr;
    if (block == nullptr)
        return 0;
    gList.pool = static_cast<cNode*>(block);
    // The heap gives raw memory, so each node, sentinel included, is constructed in place;
    // Shutdown destroys them by hand.
    for (int i = 0; i <= kCapacity; ++i)
        ::new (&gList.pool[i]) cNode;
    gList.end = &gList.pool[kCapacity];
    // An empty ring is the sentinel pointing at itself, so linking and unlinking need no special
    // end cases.
    gList.end->prev = gList.end->next = gList.end;
    gList.freeList = nullptr;
    for (int i = kCapacity - 1; i >= 0; --i) {
        gList.pool[i].next = gList.freeList;
        gList.freeList = &gList.pool[i];
    }
    gList.used = 0;
    gList.releaseCount = 0;
    return 1;
}

void Shutdown()
{
    if (!gList.lock.IsInitialised())
        return;
    {
        cLocked l;
        if (gList.pool != nullptr) {
            while (gList.end->next != gList.end)
                FreeNode(gList.end->next);
            // The nodes freed above only queued their releases, which have to run before the list
            // is taken down.
            RunReleases();
            for (int i = 0; i <= kCapacity; ++i)
                gList.pool[i].~cNode();
            Hw::Free(gList.pool);
        }
        gList.pool = gList.freeList = gList.end = nullptr;
        gList.used = 0;
    }
    // Outside the scope above, because cLocked must leave the lock before it is deleted.
    gList.lock.Delete();
}

int Register(cGameObj* object, cGameObj* owner)
{
    if (object == nullptr || gList.end == nullptr)
        return 0;
    {
        cLocked l;
        cNode* n = gList.freeList;
        if (n == nullptr)
            return 0;
        gList.freeList = n->next;
        n->object.Set(object);
        n->owner.Set(owner);
        n->id = object->objId;
        n->variant = object->variant;
        n->pack = kPackQueued;
        // Linked in before the sentinel, at the tail, so indices follow the order of registration.
        // An object registered twice holds two nodes, and Unregister removes the older.
        n->prev = gList.end->prev;
        n->next = gList.end;
        gList.end->prev->next = n;
        gList.end->prev = n;
        ++gList.used;
    }
    GameFlags::SetBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    return 1;
}

void Flush()
{
    if (!gList.lock.IsInitialised())
        return;
    cLocked l;
    RunReleases();
    // Each pass marks one node, so the search, restarted from the front, ends once none is left
    // queued.
    for (cNode* n = FindNode([](cNode* n) { return n->pack == kPackQueued; }); n != nullptr;
         n = FindNode([](cNode* n) { return n->pack == kPackQueued; })) {
        ObjFileManager::Request(static_cast<int>(n->id), n->variant, 0);
        n->pack = kPackRequested;
    }
}

void Unregister(const cObj* object)
{
    if (gList.end == nullptr)
        return;
    cLocked l;
    if (cNode* n = FindNode([&](cNode* n) { return n->object.Get() == object; }))
        FreeNode(n);
}

void Purge()
{
    if (gList.end == nullptr)
        return;
    cLocked l;
    for (cNode* n = gList.end->next; n != gList.end;) {
        // Taken before FreeNode redirects n->next to the free list.
        cNode* next = n->next;
        cObj* owner = n->owner.Get();
        // A retired owner only loses its link; the enemy stays listed.
        if (owner != nullptr && owner->IsRetired())
            n->owner.Clear();
        cObj* o = n->object.Get();
        if (o == nullptr || o->IsRetired())
            FreeNode(n);
        n = next;
    }
}

void UnregisterAll()
{
    if (gList.end == nullptr)
        return;
    cLocked l;
    while (gList.end->next != gList.end)
        FreeNode(gList.end->next);
}

void RetireAll()
{
    if (gList.end == nullptr)
        return;
    cLocked l;
    // The nodes stay linked here; Purge frees those whose objects are retired or gone.
    for (cNode* n = gList.end->next; n != gList.end; n = n->next)
        if (cObj* o = n->object.Get())
            o->Retire();
}

cGameObj* Find(std::uint32_t id, int index)
{
    if (gList.end == nullptr)
        return nullptr;
    cLocked l;
    int i = 0;
    // The counter moves only on a node that still has an object of this id, so index 1 is the
    // second such object.
    const cNode* n = FindNode([&](cNode* n) { return Obj(n) != nullptr && Obj(n)->objId == id && i++ == index; });
    return n != nullptr ? Obj(n) : nullptr;
}

cGameObj* Get(int index)
{
    if (gList.end == nullptr)
        return nullptr;
    cLocked l;
    int i = 0;
    // Counts each node, also one whose object is gone, so null can come back for an index below
    // GetCount.
    const cNode* n = FindNode([&](cNode*) { return i++ == index; });
    return n != nullptr ? Obj(n) : nullptr;
}

cGameObj* FindByOwner(const cGameObj* owner)
{
    if (owner == nullptr || gList.end == nullptr)
        return nullptr;
    cLocked l;
    const cNode* n = FindNode([&](cNode* n) { return n->owner.Get() == owner && Obj(n) != nullptr; });
    return n != nullptr ? Obj(n) : nullptr;
}

cGameObj* TakeByOwner(const cGameObj* owner)
{
    if (owner == nullptr || gList.end == nullptr)
        return nullptr;
    cLocked l;
    cNode* n = FindNode([&](cNode* n) { return n->owner.Get() == owner && Obj(n) != nullptr; });
    if (n == nullptr)
        return nullptr;
    // Read before FreeNode clears the reference.
    cGameObj* o = Obj(n);
    FreeNode(n);
    return o;
}

int GetCount()
{
    if (gList.end == nullptr)
        return 0;
    cLocked l;
    return gList.used;
}

int CountNotDefeated()
{
    if (gList.end == nullptr)
        return 0;
    cLocked l;
    int count = 0;
    // The predicate returns false for each node, so the walk covers the whole list; retired
    // objects are left out.
    FindNode([&](cNode* n) {
        cGameObj* o = Obj(n);
        count += o != nullptr && !o->IsRetired() && o->IsDefeated() == 0 ? 1 : 0;
        return false;
    });
    return count;
}

int AllDefeated()
{
    if (gList.end == nullptr)
        return 0;
    cLocked l;
    if (gList.used == 0)
        return 0;
    // Looks for one undefeated object. An object that is gone does not hold the result back, but a
    // retired, undefeated one does, unlike in CountNotDefeated.
    return FindNode([](cNode* n) {
               cGameObj* o = Obj(n);
               return o != nullptr && o->IsDefeated() == 0;
           }) == nullptr
               ? 1
               : 0;
}

int AnyDefeatedUnretired()
{
    if (gList.end == nullptr)
        return 0;
    cLocked l;
    return FindNode([](cNode* n) {
               cGameObj* o = Obj(n);
               return o != nullptr && !o->IsRetired() && o->IsDefeated() != 0;
           }) != nullptr
               ? 1
               : 0;
}

int Contains(const cObj* object)
{
    if (object == nullptr || gList.end == nullptr)
        return 0;
    cLocked l;
    return FindNode([&](cNode* n) { return n->object.Get() == object; }) != nullptr ? 1 : 0;
}

} // namespace RegisteredEnemyList
