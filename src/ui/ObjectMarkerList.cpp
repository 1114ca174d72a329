/*
 * Keeps the markers in a fixed list whose nodes point at pool blocks. Closing and death are only
 * flag bits on an entry; its element, block and node go together in Free, which the purge calls
 * reach. Until Init has created the list, adding, updating, purging and counting do nothing.
 */
#include "ui/ObjectMarkerList.h"

#include "hw/memory/HwHeapFixed.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwCriticalSection.h"
#include "render/cFixedList.h"
#include "scene/SceneManager.h"
#include "ui/MarkerEntry.h"

#include <cstring>

namespace ObjectMarkerList {
namespace {

constexpr std::size_t kAlignment = 32;

struct cList {
    HwCriticalSection lock;
    Hw::cHeapFixed pool;
    cFixedList list;
};

cList& L()
{
    // Allocated on first use and not deleted, so no destructor runs for the lock, pool and list at
    // program exit.
    static cList* list = new cList;
    return *list;
}

cMarkerEntry* EntryOf(cFixedList::cNode* n)
{
    return static_cast<cMarkerEntry*>(n->value);
}

// Under the lock: the entry's element goes, its block back to the pool and
// its node out of the list; the node after it.
cFixedList::cNode* Free(cFixedList::cNode* n)
{
    cMarkerEntry* e = EntryOf(n);
    // The element is released while the entry is still whole. The node goes last, since Erase
    // supplies the node to continue from.
    e->ReleaseElement();
    e->flags |= cMarkerEntry::kFreed;
    e->object = nullptr;
    Hw::Free(e);
    return L().list.Erase(n);
}

// After a removal the walk goes on from Free's return value, because the erased node's own next
// link can no longer be relied on.
template <typename Drop>
void PurgeIf(Drop drop)
{
    cList& l = L();
    if (!l.list.IsCreated())
        return;
    HwLockGuard hold(l.lock);
    for (cFixedList::cNode* n = l.list.Begin(); n != l.list.End();)
        n = drop(*EntryOf(n)) ? Free(n) : n->next;
}

} // namespace

// Each part is created only when missing, so a call after a partial failure picks up where the
// last one stopped. It returns 1 once both pool and list exist.
int Init(Hw::cHeap* heap)
{
    cList& l = L();
    if (heap == nullptr)
        heap = Hw::GetGameHeap(Hw::kHeapObject);
    // 0 only when the lock exists already.
    l.lock.Init();
    if (!l.pool.IsCreated() && l.pool.Create(sizeof(cMarkerEntry), kCapacity, kAlignment, heap) == 0)
        return 0;
    if (!l.list.IsCreated() && l.list.Create(kCapacity, heap) == 0)
        return 0;
    return 1;
}

void Shutdown()
{
    cList& l = L();
    // Entries go first, while the list, pool and lock they need still exist.
    ClearAll();
    l.list.Destroy();
    l.pool.Destroy();
    l.lock.Delete();
}

int Add(cObj* object, const D3DXVECTOR4& localOffset, int frames)
{
    cList& l = L();
    if (SceneManager::IsChapterMarked() == 0 || !l.list.IsCreated())
        return 0;
    HwLockGuard hold(l.lock);
    // Dead entries count here until a purge frees them, so a ninth marker can be refused with
    // fewer than eight alive.
    if (l.list.GetCount() >= static_cast<std::size_t>(kCapacity))
        return 0;
    void* block = l.pool.AllocBlock();
    if (block == nullptr)
        return 0;
    // The block is raw pool memory and no constructor runs on it; the entry starts as zero bytes
    // and Init fills it in.
    std::memset(block, 0, sizeof(cMarkerEntry));
    auto* e = static_cast<cMarkerEntry*>(block);
    // Inserted before Init while the lock is held, so other lock holders do not see the half-made
    // entry. A failed insert has just the block to give back.
    if (l.list.Insert(l.list.End(), e) == nullptr) {
        Hw::Free(block);
        return 0;
    }
    e->Init(object, localOffset, frames);
    return 1;
}

// ObjectMarkerList::Update. In: the entries and their objects. Out: each
// live entry stepped once; the dead ones freed.
void Update()
{
    cList& l = L();
    if (!l.list.IsCreated())
        return;
    {
        HwLockGuard hold(l.lock);
        // An entry whose step sets the dead bit is freed by the Purge at the end of this same
        // call. The lock is let go first, so the two holds do not nest.
        for (cFixedList::cNode* n = l.list.Begin(); n != l.list.End(); n = n->next)
            if ((EntryOf(n)->flags & cMarkerEntry::kDead) == 0)
                EntryOf(n)->Update();
    }
    Purge();
}

void Purge()
{
    PurgeIf([](const cMarkerEntry& e) { return (e.flags & cMarkerEntry::kDead) != 0; });
}

void ClearAll()
{
    PurgeIf([](const cMarkerEntry&) { return true; });
}

void CloseForObject(const cObj* object)
{
    cList& l = L();
    if (!l.list.IsCreated())
        return;
    HwLockGuard hold(l.lock);
    // One object may own several markers, so the walk does not stop at the first. Marked entries
    // stay listed and are still stepped until their dead bit is set.
    for (cFixedList::cNode* n = l.list.Begin(); n != l.list.End(); n = n->next)
        if (EntryOf(n)->object == object)
            EntryOf(n)->flags |= cMarkerEntry::kClosing;
}

void PlayAll(int mode)
{
    cList& l = L();
    if (!l.list.IsCreated())
        return;
    HwLockGuard hold(l.lock);
    for (cFixedList::cNode* n = l.list.Begin(); n != l.list.End(); n = n->next) {
        cMarkerEntry* e = EntryOf(n);
        if ((e->flags & (cMarkerEntry::kClosing | cMarkerEntry::kDead)) == 0)
            e->PlayElement(mode);
    }
}

int Count()
{
    cList& l = L();
    if (!l.list.IsCreated())
        return 0;
    HwLockGuard hold(l.lock);
    return static_cast<int>(l.list.GetCount());
}

// Closing markers are counted and dead ones are not, whereas Count includes whatever is still
// listed.
int CountForObject(const cObj* object)
{
    cList& l = L();
    if (!l.list.IsCreated())
        return 0;
    HwLockGuard hold(l.lock);
    int n = 0;
    for (cFixedList::cNode* node = l.list.Begin(); node != l.list.End(); node = node->next)
        n += EntryOf(node)->object == object && (EntryOf(node)->flags & cMarkerEntry::kDead) == 0 ? 1 : 0;
    return n;
}

} // namespace ObjectMarkerList
