/*
 * Keeps the pool of layout objects with their node records, and gives calls to build, find, change
 * and retire them singly, by group or by subtree. CreateGroup looks up a scene in the loaded
 * layout data, takes one record per node from a fixed array, makes an object for each in the
 * object heap, and puts the objects into a list sorted by priority and order key. Releasing a
 * group just marks its objects as retired and gives the handle back; PurgeDead later drops links
 * to them and deletes them. The functions share one gState: edits go through cObjectEditHold or
 * the manager lock, and the unlocked helpers count on their caller for that. Startup has to
 * succeed first, since the lists and heaps are reported as null until then.
 */
#include "ui/layout/IdWorkManager.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "scene/SceneUi.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/JobManager.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdGroupTable.h"
#include "ui/layout/IdWorkManagerState.h"
#include "ui/layout/IdPlainTexture.h"
#include "ui/layout/IdWorkTypeTable.h"
#include "ui/layout/cIdWorkBase.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <mutex>
#include <thread>

using ByteLoad::LE32;

namespace IdWorkManager {

namespace {

cManagerState gState;
// True on a thread that runs the step itself. AwaitStepped does not join on such a thread, which
// would otherwise wait for its own work to end.
thread_local bool tStepper = false;
// Null until SetStepJoin is called; AwaitStepped then returns without waiting.
std::atomic<void (*)()> gStepJoin{nullptr};
// Lets one waiting thread join at a time; the next one tests `stepping` again once it gets the
// lock.
std::mutex gStepJoinLock;

// The projection's depth range.
constexpr float kDepthFar = 65535.0f;
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;

// A block of the object heap: the largest object type, aligned.
std::size_t ObjectBlockSize()
{
    const std::size_t a = Hw::kObjectAlignment;
    // Rounds up to the next multiple of the alignment, which must be a power of two for the mask
    // to work. With an alignment of 16, a largest object of 1000 bytes gives (1000 + 15) & ~15 =
    // 1008.
    return (IdWorkTypeTable::LargestObject() + a - 1) & ~(a - 1);
}

bool ValidHandle(int h)
{
    // A released handle is -1, so it fails here and group calls on it do nothing.
    return h >= 0 && h <= kLastHandle;
}

bool BitOf(const std::uint32_t* words, int i)
{
    // Bits count from the top of a word: handle 33 is word 1, mask 0x40000000. SetBitOf must keep
    // to the same order.
    return (words[i / 32] & (0x80000000u >> (i % 32))) != 0;
}

void SetBitOf(std::uint32_t* words, int i, bool on)
{
    const std::uint32_t m = 0x80000000u >> (i % 32);
    words[i / 32] = on ? words[i / 32] | m : words[i / 32] & ~m;
}

cFixedList* ListOf(int list)
{
    // Null for an unknown list and also before `started` is set, so callers treat null as nothing
    // to do. Startup, Shutdown and DestroyObjectHeap index gState.lists directly because they also
    // run while this would give null.
    return list >= kListObjects && list <= kListDraw && gState.started != 0 ? &gState.lists[list] : nullptr;
}

cIdWorkBase* ObjectOf(const cFixedList::cNode* n)
{
    return static_cast<cIdWorkBase*>(n->value);
}

int PriorityOf(const cIdWorkBase* o)
{
    // An object without a node sorts as priority 0.
    return o->node != nullptr ? o->node->priority : 0;
}

std::int32_t OrderOf(const IdNodeRecord* r)
{
    // The key is compared as a signed number: 0xFFFFFFFF reads as -1 and sorts before 0.
    return static_cast<std::int32_t>(LE32(r->Header() + Idd::kNodeOrderAt));
}

std::uint16_t NumberOf(const cIdWorkBase* o)
{
    // Gives 0 for an object without a node, a number that FindUnlocked refuses to look for.
    return o->node != nullptr ? static_cast<std::uint16_t>(LE32(o->node->Header() + Idd::kNodeNumberAt)) : 0;
}

// Every object of the group, newest first; the chain is walked at most
// `count` steps, so a damaged chain cannot loop.
template <typename F>
void ForGroup(int group, F&& f)
{
    const IdGroupRecord* r = IdGroupTable::Get(group);
    if (r == nullptr)
        return;
    cIdWorkBase* o = r->first;
    for (int n = 0; o != nullptr && n < r->count; ++n) {
        // Read before `f` runs, so the walk does not depend on what `f` does to this object's
        // links.
        cIdWorkBase* next = o->groupNext;
        f(o);
        o = next;
    }
}

template <typename F>
void ForList(int list, F&& f)
{
    cFixedList* l = ListOf(list);
    if (l == nullptr)
        return;
    for (cFixedList::cNode* n = l->Begin(); n != l->End();) {
        // Taken first so that `f` may change this node; it must still leave the following node in
        // the list.
        cFixedList::cNode* next = n->next;
        f(ObjectOf(n));
        n = next;
    }
}

// Objects a walk may meet: the root's group, or any object of the list.
int WalkLimit(const cIdWorkBase* root)
{
    const IdGroupRecord* r = IdGroupTable::Get(root->groupHandle);
    // Without a group record the limit is the size of the whole pool. The lower bound of 1 covers
    // a record whose count is 0.
    return r != nullptr ? std::max(r->count, 1) : kObjects;
}

cIdWorkBase* FindUnlocked(int group, int number)
{
    if (number < 1 || number > 999 || !ValidHandle(group))
        return nullptr;
    cIdWorkBase* found = nullptr;
    // ForGroup has no early exit, so the null test keeps the first match. Where several objects of
    // a group have the same number, that is the newest one.
    ForGroup(group, [&](cIdWorkBase* o) {
        if (found == nullptr && NumberOf(o) == number)
            found = o;
    });
    return found;
}

// Every record below the hint is in use: the records are freed only here
// (an object's release, FreeNodeRecords), which lower it.
void NoteFreed(const IdNodeRecord* r)
{
    // The hint only moves down here: with the hint at 9, freeing record 5 sets it to 5, while
    // freeing record 12 leaves it at 9. A hint above a free record would hide that record from
    // TakeNodeRecords.
    const std::ptrdiff_t i = r - gState.records;
    if (i >= 0 && i < kObjects && i < gState.recordHint)
        gState.recordHint = static_cast<int>(i);
}

void DeleteObject(cIdWorkBase* o)
{
    // The record pointer is read before Release, as the hint still needs it afterwards. The list
    // and the group chain are not touched here: callers see to those themselves.
    const IdNodeRecord* r = o->node;
    o->Release();
    if (r != nullptr)
        NoteFreed(r);
    Hw::Delete(o);
}

// Marks the group's objects as retired, frees the handle and writes -1 to the caller's variable.
// The objects stay in their list until PurgeDead, so a handle can be given out again while retired
// objects still carry its number; CreateGroup looks for that case.
void ReleaseGroupUnlocked(int* handle, bool keepParticles)
{
    if (handle == nullptr || !ValidHandle(*handle))
        return;
    const int h = *handle;
    ForGroup(h, [&](cIdWorkBase* o) {
        // A kept particle is cut loose with handle -1 and lives on without a group. Later group
        // calls do not reach it.
        if (keepParticles && o->IsParticle())
            o->groupHandle = -1;
        else
            o->Retire();
    });
    // Done after the walk, because ForGroup needs the group's record to find the chain.
    SetBitOf(gState.groupBits, h, false);
    IdGroupTable::Free(h);
    *handle = -1;
}

// Step S: the place of a new object of `group` with the record's priority
// and order key, from `from` on.
cFixedList::cNode* SortedPlace(cFixedList& l, cFixedList::cNode* from, const IdNodeRecord* r, int group)
{
    const int p = r->priority;
    const std::int32_t k = OrderOf(r);
    // Take a list of A (group 1, priority 3), B and C (group 7, priority 3, keys 10 and 20) and D
    // (group 2, priority 5). A new object of group 7 with priority 3 and key 20 goes before C,
    // since an equal key stops the walk; with key 30 it goes before D.
    for (cFixedList::cNode* n = from; n != l.End(); n = n->next) {
        const cIdWorkBase* s = ObjectOf(n);
        const int sp = PriorityOf(s);
        if (s->groupHandle == group) {
            if (sp >= p && s->node != nullptr && OrderOf(s->node) >= k)
                return n;
        } else if (sp > p) {
            // Strictly greater: objects of other groups with the same priority are passed, so a
            // newer group lands behind them.
            return n;
        }
    }
    return l.End();
}

void BuildProjection()
{
    D3DXMatrixIdentity(&gState.projection);
    // Layout space (0..1280, 0..720, y down) into clip space, depth 0..65535.
    gState.projection._11 = 2.0f / kScreenWidth;
    gState.projection._22 = -2.0f / kScreenHeight;
    gState.projection._33 = 1.0f / kDepthFar;
    // D3DX matrices take row vectors, so the offsets stand in the fourth row. x = 640 gives 640 *
    // 2 / 1280 - 1 = 0, and y = 720 gives 720 * -2 / 720 + 1 = -1, the bottom edge.
    gState.projection._41 = -1.0f;
    gState.projection._42 = 1.0f;
    D3DXMatrixIdentity(&gState.world);
}

void FreeScratch()
{
    if (gState.scratch == nullptr)
        return;
    for (int w = 0; w < gState.scratchCount; ++w) {
        cWorkerScratch& s = gState.scratch[w];
        Hw::Free(s.update.objects);
        Hw::Free(s.update.overflow);
        Hw::Free(s.staging.positions);
        Hw::Free(s.staging.uvA);
        Hw::Free(s.staging.uvB);
        Hw::Free(s.staging.colours);
        // The entries were built with placement new, so their destructor is called by hand before
        // the block is freed.
        s.~cWorkerScratch();
    }
    Hw::Free(gState.scratch);
    gState.scratch = nullptr;
    gState.scratchCount = 0;
}

template <typename T>
T* AllocArray(Hw::cHeap* heap, std::size_t count)
{
    // Gives raw memory without running constructors. MakeScratch builds the cWorkerScratch entries
    // itself, and the pointer and float arrays start with unset contents.
    return static_cast<T*>(heap->Alloc(sizeof(T) * count, Hw::kObjectAlignment, Hw::kAllocNormal));
}

bool MakeScratch(Hw::cHeap* heap)
{
    // There are at least two sets, even when the move job has a single worker or there is none.
    const int n = std::max(gState.workers, 2);
    gState.scratch = AllocArray<cWorkerScratch>(heap, static_cast<std::size_t>(n));
    if (gState.scratch == nullptr)
        return false;
    gState.scratchCount = n;
    for (int w = 0; w < n; ++w) {
        cWorkerScratch* s = ::new (&gState.scratch[w]) cWorkerScratch{};
        s->update.objects = AllocArray<cIdWorkBase*>(heap, kUpdateArrayObjects);
        s->update.overflow = AllocArray<cIdWorkBase*>(heap, cUpdateArray::kOverflow);
        // Floats per vertex: 3 for the position, 2 for each of the two UV sets, 4 for the colour.
        s->staging.positions = AllocArray<float>(heap, 3 * kStagingVertices);
        s->staging.uvA = AllocArray<float>(heap, 2 * kStagingVertices);
        s->staging.uvB = AllocArray<float>(heap, 2 * kStagingVertices);
        s->staging.colours = AllocArray<float>(heap, 4 * kStagingVertices);
        if (s->update.objects == nullptr || s->update.overflow == nullptr || s->staging.positions == nullptr ||
            s->staging.uvA == nullptr || s->staging.uvB == nullptr || s->staging.colours == nullptr)
            return false;
    }
    return true;
}

cWorkerScratch& ScratchOfCaller()
{
    // More than one thread can end up with set 0, because GetWorkerIndex falls back to 0. The two
    // users, SpawnParticles and CreateGroup, therefore work on it under the manager lock.
    return gState.scratch[std::min(GetWorkerIndex(), gState.scratchCount - 1)];
}

} // namespace

cManagerState& State()
{
    return gState;
}

void MarkStepperThread(bool on)
{
    // The flag is per thread, so this marks the calling thread alone. A thread that sets it must
    // clear it when its step is done, or its later edits would no longer wait for the steppers.
    tStepper = on;
}

void SetStepJoin(void (*join)())
{
    gStepJoin.store(join);
}

// Waits for a running step by calling the join function. The first test keeps the usual case, no
// step running, free of the mutex; the second is needed because another waiter may have finished
// the join while this one stood at the mutex.
void AwaitStepped()
{
    if (gState.stepping.load(std::memory_order_acquire) != 0 && !tStepper)
        if (void (*join)() = gStepJoin.load()) {
            std::lock_guard<std::mutex> hold(gStepJoinLock);
            if (gState.stepping.load(std::memory_order_acquire) != 0)
                join();
        }
}

// A writer outside the steppers while the halves run (a room script or an
// object step of the scene frame) has them joined first, before it takes
// the manager lock (EnterObjectEdit): a stepper spawning particles takes it
// too.
void CheckNotStepping(const char* what)
{
#ifndef NDEBUG
    if (gState.stepping.load(std::memory_order_acquire) != 0 && !tStepper) {
        HwDebugPrint("[IdWorkManager] %s while the layout objects are stepped\n", what);
        // A string literal is not null, so its negation is false and the assert fires with the
        // text in its message.
        assert(!"layout objects written while they are stepped");
        std::abort();
    }
#else
    (void)what;
#endif
}

void SetWorkers(JobManager* moveJob)
{
    // Has to be called before Startup, which reads the worker count once to size the scratch sets.
    gState.moveJob = moveJob;
}

int InitObjectHeap(Hw::cHeap* parent)
{
    // A heap that already exists counts as success and `parent` is then ignored, so Startup may
    // follow an earlier call of this function.
    return gState.objectHeap.IsCreated() != 0
               ? 1
               : gState.objectHeap.Create(ObjectBlockSize(), kObjects, Hw::kObjectAlignment, parent);
}

// Deletes the objects before the heap, because their memory lies in it. It does nothing when the
// heap was not created, so both a failed start and a shutdown can call it.
void DestroyObjectHeap()
{
    if (gState.objectHeap.IsCreated() == 0)
        return;
    // Every object lies in list 0 or 1.
    for (int list : {kListObjects, kListSecond}) {
        cFixedList& l = gState.lists[list];
        if (!l.IsCreated())
            continue;
        for (cFixedList::cNode* n = l.Begin(); n != l.End();) {
            cIdWorkBase* o = ObjectOf(n);
            // The node is erased before the object is deleted, and Erase gives the next node to go
            // on from.
            n = l.Erase(n);
            DeleteObject(o);
        }
    }
    gState.objectHeap.Destroy();
}

std::size_t ObjectHeapSize()
{
    // Must take the same block size, count and alignment as Create in InitObjectHeap, or a parent
    // heap sized with this would not fit it.
    return Hw::cHeapFixed::RequiredBytes(ObjectBlockSize(), kObjects, Hw::kObjectAlignment);
}

// Returns 1 when the manager has been started by this call; 0 means failure and also that it was
// already running.
int Startup(Hw::cHeap* uiHeap)
{
    if (gState.started != 0)
        return 0;
    Hw::cHeap* ui = uiHeap != nullptr ? uiHeap : Hw::GetGameHeap(Hw::kHeapLayout);
    if (ui == nullptr)
        return 0;
    gState.lock.Init();
    gState.uiHeap = ui;
    // Without a move job, or with one that reports no workers, the manager counts one worker: the
    // caller.
    gState.workers = gState.moveJob != nullptr && gState.moveJob->GetCount() > 0 ? gState.moveJob->GetCount() : 1;
    // No object exists yet when this runs, so the lists can go before the object heap;
    // DestroyObjectHeap tests IsCreated before it walks a list.
    const auto fail = [] {
        FreeScratch();
        for (cFixedList& l : gState.lists)
            l.Destroy();
        DestroyObjectHeap();
        gState.lock.Delete();
        return 0;
    };
    // The second list has room for one object. The object and draw lists can hold the whole pool.
    if (InitObjectHeap(ui) == 0 || gState.lists[kListObjects].Create(kObjects, ui) == 0 ||
        gState.lists[kListSecond].Create(1, ui) == 0 || gState.lists[kListDraw].Create(kObjects, ui) == 0 ||
        !MakeScratch(ui))
        return fail();
    std::fill(std::begin(gState.groupBits), std::end(gState.groupBits), 0u);
    std::fill(std::begin(gState.layerBits), std::end(gState.layerBits), 0u);
    gState.clearedWord = 0;
    gState.modeMask = 0;
    gState.pauseMask = 0;
    // -1 stands for no filter, as in ClearLayerFilter.
    gState.layerFilter = -1;
    gState.layoutsUpdated = 0;
    gState.stepping = 0;
    gState.halvesKicked = 0;
    // Without a device (tests, the reference backend's start) the pools are
    // absent and draw records get no vertices.
    for (int i = 0; i < 2; ++i)
        gState.poolMade[i] = gState.pools[i].Create(static_cast<UINT>(kVertexPoolBytes));
    gState.current = 0;
    gState.buffering.store(1);
    BuildProjection();
    // The records are a fixed array inside gState, so they are cleared here and not allocated.
    // With all of them free, the hint starts at 0.
    for (IdNodeRecord& r : gState.records)
        r.Clear();
    gState.recordHint = 0;
    gState.suspended = gState.suspendedSecond = 0;
    ResetDebugPage();
    // Without a device the grids of pattern 255 draw untextured.
    IdPlainTexture::Create();
    if (IdGroupTable::Startup(ui) == 0)
        return fail();
    // Set last: until then ListOf gives null and the create calls refuse to work.
    gState.started = 1;
    return 1;
}

void Shutdown()
{
    if (gState.started == 0)
        return;
    gState.lock.Enter();
    gState.suspended = gState.suspendedSecond = 0;
    std::fill(std::begin(gState.groupBits), std::end(gState.groupBits), 0u);
    IdGroupTable::Shutdown();
    // Goes before the draw list is reset: that list merely points at objects of the other two and
    // does not own them.
    DestroyObjectHeap();
    gState.lists[kListDraw].Reset();
    for (IdNodeRecord& r : gState.records)
        r.Clear();
    gState.recordHint = 0;
    FreeScratch();
    gState.buffering.store(0);
    // A pool must not be released while a thread is still counted in poolUsers, so this spins
    // until the count is 0. `buffering` is turned off before the wait.
    while (gState.poolUsers.load() != 0)
        std::this_thread::yield();
    for (int i = 0; i < 2; ++i) {
        gState.pools[i].Release();
        gState.poolMade[i] = 0;
    }
    for (cFixedList& l : gState.lists)
        l.Destroy();
    IdPlainTexture::Release();
    gState.started = 0;
    // The lock is left before it is deleted; deleting it while held would take it away under its
    // owner.
    gState.lock.Leave();
    gState.lock.Delete();
}

int IsStarted()
{
    return gState.started;
}

Hw::cHeap* GetObjectHeap()
{
    // Null before Startup has finished, even if InitObjectHeap has already made the heap.
    return gState.started != 0 ? &gState.objectHeap : nullptr;
}

Hw::cHeap* GetUiHeap()
{
    return gState.started != 0 ? gState.uiHeap : nullptr;
}

// ---- creation

namespace {

// With `nodes` false the node bytes are left for IdNodeRecord::Fill.
int TakeNodeRecords(IdNodeRecord** out, int count, bool nodes)
{
    // The walk from the first record passes the hint's records, all in use.
    int taken = 0, i = gState.recordHint;
    // With the hint at 4, records 4 and 6 free and a count of 2, the walk takes 4, passes 5, takes
    // 6 and stops with i = 7, the new hint.
    for (; i < kObjects && taken < count; ++i) {
        IdNodeRecord& r = gState.records[i];
        if (r.inUse != 0)
            continue;
        if (nodes)
            r.Clear();
        else
            r.ClearFields();
        r.inUse = 1;
        out[taken++] = &r;
    }
    // The walk took or passed each record up to i, so those below it are now in use. When the
    // array runs out, the result is smaller than `count`, and the records already taken stay in
    // use until the caller frees them.
    gState.recordHint = i;
    return taken;
}

} // namespace

int AllocNodeRecords(IdNodeRecord** out, int count)
{
    // Takes no lock itself; the caller holds it, as CreateSingle does. The result can be smaller
    // than `count` and has to be checked.
    return TakeNodeRecords(out, count, true);
}

void FreeNodeRecords(IdNodeRecord** records, int count)
{
    // Null entries are skipped, so a caller can pass its full array after a take that fell short.
    for (int i = 0; i < count; ++i)
        if (records[i] != nullptr) {
            records[i]->inUse = 0;
            NoteFreed(records[i]);
        }
}

void FreeNodeRecordsLocked(IdNodeRecord** records, int count)
{
    // For callers that do not already hold the manager lock.
    HwLockGuard hold(gState.lock);
    FreeNodeRecords(records, count);
}

int AllocGroupHandle()
{
    for (int h = 0; h < kHandles; ++h) {
        if (BitOf(gState.groupBits, h))
            continue;
        // If the group table cannot make a record, the search ends with -1 and does not try the
        // next handle. The bit is set after the record exists, so a handle marked as used has had
        // one made.
        if (IdGroupTable::Create(h) == nullptr)
            return -1;
        SetBitOf(gState.groupBits, h, true);
        return h;
    }
    return -1;
}

cIdWorkBase* CreateObject(IdNodeRecord* record, int layer, int group, int kind, int number, int sceneId,
                          std::uint32_t displayMask, int drawPass)
{
    if (record == nullptr || gState.started == 0)
        return nullptr;
    // The type byte in the node's header picks the class, so it must be written before this call;
    // CreateSingle does that for a record of its own.
    cIdWorkBase* o = IdWorkTypeTable::Create(&gState.objectHeap, record->Header()[Idd::kNodeTypeAt]);
    if (o == nullptr)
        return nullptr;
    // The seed is set before BindNode, so random draws made while binding come from the object's
    // own stream.
    o->random.SetSeed(gRandom.Next32());
    const cRandomStreamScope stream(o->random);
    o->lifeFlags |= cIdWorkBase::kAlive;
    // Layer and group are in place before BindNode, so that a type can read them there.
    o->layer = static_cast<std::uint32_t>(layer);
    o->groupHandle = group;
    // A type may refuse its node (a grid of too many cells).
    if (o->BindNode(record) == 0) {
        // The record is not freed here but left to the caller. CreateGroup, SpawnParticles and
        // CreateSingle free the records they took themselves.
        Hw::Delete(o);
        return nullptr;
    }
    o->SetIds(kind, number, sceneId);
    o->drawPass = static_cast<std::uint8_t>(drawPass);
    // The pass is kept twice, in the object and in its node's header. SetDrawPass writes both as
    // well, so that the two agree.
    record->Header()[Idd::kNodePassAt] = static_cast<std::uint8_t>(drawPass);
    o->displayMask = displayMask;
    o->SetPauseExemptMask(gState.pauseMask.load(std::memory_order_relaxed));
    o->parent = o->firstChild = o->nextSibling = o->prevSibling = nullptr;
    // With a handle such as -1 the object joins no chain, and ForGroup will not meet it.
    if (ValidHandle(group))
        IdGroupTable::AddObject(group, o);
    return o;
}

cIdWorkBase* InsertObject(int list, IdNodeRecord* record, int layer, int group, int kind, int number, int sceneId,
                          std::uint32_t displayMask, int drawPass)
{
    cFixedList* l = ListOf(list);
    // A full list is refused before the object is built, so there is nothing to undo.
    if (record == nullptr || l == nullptr || l->IsFull())
        return nullptr;
    cIdWorkBase* o = CreateObject(record, layer, group, kind, number, sceneId, displayMask, drawPass);
    if (o == nullptr)
        return nullptr;
    l->Insert(SortedPlace(*l, l->Begin(), record, group), o);
    return o;
}

namespace {

// With no record, one of its own of `type`; with `step` stepped once.
cIdWorkBase* CreateSingle(int list, IdNodeRecord* record, std::uint8_t type, int layer, int group, int kind,
                          int number, int sceneId, std::uint32_t displayMask, int drawPass, bool step)
{
    const cObjectEditHold hold("CreateSingleObject");
    if (gState.started == 0)
        return nullptr;
    // A handle outside the valid range asks for a group of the object's own. The caller can read
    // the new handle from the object's groupHandle.
    const bool ownHandle = group < 0 || group > kLastHandle;
    if (ownHandle && (group = AllocGroupHandle()) < 0)
        return nullptr;
    IdNodeRecord* own = nullptr;
    if (record == nullptr) {
        if (AllocNodeRecords(&own, 1) != 1) {
            // The group is still empty, so this just gives the handle back.
            if (ownHandle)
                ReleaseGroupUnlocked(&group, false);
            return nullptr;
        }
        own->Header()[Idd::kNodeTypeAt] = type;
        record = own;
    }
    cIdWorkBase* o = InsertObject(list, record, layer, group, kind, number, sceneId, displayMask, drawPass);
    if (o == nullptr) {
        // Undoes what was taken in this call and no more: a handle or record passed in stays with
        // the caller.
        if (ownHandle)
            ReleaseGroupUnlocked(&group, false);
        if (own != nullptr)
            FreeNodeRecords(&own, 1);
        return nullptr;
    }
    // The first step works out the object's values before anything else reads them. Its order,
    // visibility, then update, then the frame, is the same as in CreateGroup.
    if (step) {
        const cRandomStreamScope stream(o->random);
        o->UpdateVisibility();
        o->Update();
        o->AdvanceFrame();
    }
    return o;
}

} // namespace

cIdWorkBase* CreateSingleObject(int list, IdNodeRecord* record, int layer, int group, int kind, int number,
                                int sceneId, std::uint32_t displayMask, int drawPass)
{
    // Type 0 counts only when `record` is null; a given record has its type in its header.
    return CreateSingle(list, record, 0, layer, group, kind, number, sceneId, displayMask, drawPass, true);
}

cIdWorkBase* CreateTypedObject(int list, std::uint8_t type, int layer, int group, std::uint32_t displayMask,
                               int drawPass)
{
    // The new node is blank apart from its type, and the object is not stepped, so the caller can
    // still set it up before its first step.
    return CreateSingle(list, nullptr, type, layer, group, 0, 0, 0, displayMask, drawPass, false);
}

int SpawnParticles(int list, cIdWorkBase* emitter, int count)
{
    // Takes the plain lock, as a stepper may call this while the halves run.
    HwLockGuard hold(gState.lock);
    cFixedList* l = ListOf(list);
    if (l == nullptr || emitter == nullptr || emitter->node == nullptr || count <= 0)
        return 0;
    cFixedList::cNode* at = nullptr;
    // The emitter's list node is found by walking the list; an emitter that is not in this list
    // spawns nothing.
    for (cFixedList::cNode* n = l->Begin(); n != l->End(); n = n->next)
        if (n->value == emitter) {
            at = n;
            break;
        }
    if (at == nullptr)
        return 0;
    cWorkerScratch& s = ScratchOfCaller();
    // One call makes at most kGroupNodes particles; a larger count is cut down without notice, and
    // the result tells how many were made.
    const int want = std::min(count, kGroupNodes);
    // InitParticleNode writes each record's whole node.
    const int taken = TakeNodeRecords(s.records, want, false);
    int made = 0;
    for (int i = 0; i < taken; ++i) {
        IdNodeRecord* r = s.records[i];
        emitter->InitParticleNode(r);
        cIdWorkBase* o = l->IsFull() ? nullptr
                                     : CreateObject(r, static_cast<int>(emitter->layer), emitter->groupHandle,
                                                    static_cast<int>(emitter->layoutKind), emitter->fileNumber,
                                                    emitter->nodeId, emitter->displayMask, emitter->drawPass);
        if (o == nullptr) {
            // Frees the failed record and the ones after it: with 5 taken and a failure at i = 2,
            // records 2, 3 and 4 go back. The particles already made stay.
            FreeNodeRecords(s.records + i, taken - i);
            break;
        }
        o->InitParticle(emitter, i);
        // Placed right behind the emitter, without SortedPlace, so particles share its place in
        // the list. As at->next is read again for each one, three particles end up as emitter, 2,
        // 1, 0.
        l->Insert(at->next, o);
        ++made;
    }
    return made;
}

// Algorithm C. The new group's objects all share its handle and priority:
// the first object of another group with a greater priority bounds them,
// found once, and they are sorted by their order keys before it; only when
// objects of the reused handle still lie in the list does every insert
// walk the whole list.
int CreateGroup(int* handle, int recreate, int list, int layer, int kind, int number, int sceneId, int priority,
                std::uint32_t displayMask, int drawPass)
{
    if (handle == nullptr)
        return 0;
    const cObjectEditHold hold("CreateGroup");
    if (gState.started == 0)
        return 0;
    const bool inUse = *handle >= 0 && *handle < kHandles && BitOf(gState.groupBits, *handle);
    // An existing group counts as success and is left as it is.
    if (inUse && recreate == 0)
        return 1;
    // The old group is retired before the new one is built. If a later step fails, the old one is
    // gone and the caller's handle stays at -1.
    if (inUse)
        ReleaseGroupUnlocked(handle, false);
    cFixedList* l = ListOf(list);
    // The low 16 bits of `number` pick the entry.
    const IdDataEntry* entry = IdDataManager::Get(kind, number & 0xffff);
    const std::uint8_t* scene =
        entry != nullptr && entry->data != nullptr ? entry->FindScene(static_cast<std::uint16_t>(sceneId)) : nullptr;
    if (l == nullptr || scene == nullptr)
        return 0;
    const std::uint32_t nodes = LE32(scene + Idd::kSceneNodeCountAt);
    // Compared while still unsigned, so a huge count from the file is refused here and does not
    // turn negative in the cast to int below.
    if (nodes > static_cast<std::uint32_t>(kGroupNodes)) {
        HwDebugPrint("[IdWorkManager] scene %d of layout %d:%x has %u nodes (at most %d): no group is built\n", sceneId,
                     kind, static_cast<unsigned>(number), nodes, kGroupNodes);
        return 0;
    }
    const int n = static_cast<int>(nodes);
    int h = AllocGroupHandle();
    if (h < 0)
        return 0;
    cWorkerScratch& s = ScratchOfCaller();
    // Entries beyond those taken must be null, because the failure path below hands all n to
    // FreeNodeRecords.
    std::fill(s.records, s.records + kGroupNodes, nullptr);
    if (TakeNodeRecords(s.records, n, false) < n) {
        FreeNodeRecords(s.records, n);
        ReleaseGroupUnlocked(&h, false);
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        IdNodeRecord* r = s.records[i];
        // The scene holds a table of 4-byte offsets, counted from the start of the scene: the one
        // for node 3 stands 12 bytes into the table.
        r->Fill(scene + LE32(scene + Idd::kSceneNodesAt + 4 * static_cast<std::size_t>(i)), nodes);
        // Stored in 8 bits, so a priority of 260 becomes 4. The search for `bound` masks with 0xff
        // to compare the same value.
        r->priority = static_cast<std::uint8_t>(priority);
    }

    cFixedList::cNode* bound = l->End();
    bool handleInList = false;
    for (cFixedList::cNode* c = l->Begin(); c != l->End(); c = c->next) {
        const cIdWorkBase* o = ObjectOf(c);
        if (o->groupHandle == h) {
            handleInList = true;
            break;
        }
        if (PriorityOf(o) > (priority & 0xff)) {
            // The walk may end here without looking for the handle any further: SortedPlace would
            // stop at this same object, so what lies behind it cannot change the place.
            bound = c;
            break;
        }
    }
    std::fill(s.objects, s.objects + kGroupNodes, nullptr);
    // An object that was made owns its record, and deleting it frees both. With n = 5 and made =
    // 2, objects 0 and 1 go with their records, and records 2, 3 and 4 are freed directly. It must
    // run before the first insert, since it does not take objects out of the list.
    const auto fail = [&](int made) {
        for (int i = 0; i < made; ++i) {
            IdGroupTable::RemoveObject(h, s.objects[i]);
            DeleteObject(s.objects[i]);
        }
        FreeNodeRecords(s.records + made, n - made);
        ReleaseGroupUnlocked(&h, false);
        return 0;
    };
    // Room for the whole group is checked up front, so the inserts below cannot run out halfway.
    if (l->GetCount() + static_cast<std::size_t>(n) > l->GetCapacity())
        return fail(0);
    for (int i = 0; i < n; ++i) {
        s.objects[i] = CreateObject(s.records[i], layer, h, kind, number, sceneId, displayMask, drawPass);
        if (s.objects[i] == nullptr)
            return fail(i);
    }
    if (handleInList) {
        for (int i = 0; i < n; ++i)
            l->Insert(SortedPlace(*l, l->Begin(), s.records[i], h), s.objects[i]);
    } else {
        // Step S for objects that all share the handle and the priority:
        // they stand together before `bound`, each before the first of them
        // whose order key is at least its own, so they end ordered by key,
        // a later node before an earlier one of the same key.
        int order[kGroupNodes];
        std::int32_t keys[kGroupNodes];
        for (int i = 0; i < n; ++i) {
            order[i] = i;
            keys[i] = OrderOf(s.records[i]);
        }
        // Keys 10, 5, 10 give the order 1, 2, 0. Comparing the indexes on equal keys matches
        // SortedPlace, which puts a new object before one of the same key.
        std::sort(order, order + n, [&](int a, int b) { return keys[a] != keys[b] ? keys[a] < keys[b] : a > b; });
        for (int i = 0; i < n; ++i)
            l->Insert(bound, s.objects[order[i]]);
    }

    // The order here must match that of recordLinks and objectLinks below, as the three are read
    // with the same index.
    static constexpr std::size_t kLinks[4] = {Idd::kNodeParentAt, Idd::kNodeFirstChildAt, Idd::kNodeNextAt,
                                              Idd::kNodePrevAt};
    // A separate pass, because a link can name a node further on, whose object has to exist by
    // now.
    for (int i = 0; i < n; ++i) {
        IdNodeRecord* r = s.records[i];
        cIdWorkBase* o = s.objects[i];
        IdNodeRecord** recordLinks[4] = {&r->parent, &r->firstChild, &r->next, &r->prev};
        cIdWorkBase** objectLinks[4] = {&o->parent, &o->firstChild, &o->nextSibling, &o->prevSibling};
        for (int k = 0; k < 4; ++k) {
            *recordLinks[k] = nullptr;
            *objectLinks[k] = nullptr;
            // The link is an index into this scene's nodes. One outside 0 to n - 1 leaves both
            // pointers null.
            const int index = r->Link(kLinks[k]);
            if (index < 0 || index >= n)
                continue;
            *recordLinks[k] = s.records[index];
            *objectLinks[k] = s.objects[index];
        }
    }
    // Runs after the links are set, so an object's first step can reach its parent and siblings.
    // The step is done hidden and stopped; the object is then shown, and no play mode other than
    // kStop is set here.
    for (int i = 0; i < n; ++i) {
        cIdWorkBase* o = s.objects[i];
        const cRandomStreamScope stream(o->random);
        o->SetVisible(0);
        o->SetPlayMode(cIdWorkBase::kStop);
        o->UpdateVisibility();
        o->Update();
        o->AdvanceFrame();
        o->SetVisible(1);
    }
    *handle = h;
    return 1;
}

// ---- release and purge

void ReleaseGroup(int* handle)
{
    const cObjectEditHold hold("ReleaseGroup");
    ReleaseGroupUnlocked(handle, false);
}

void ReleaseGroupKeepParticles(int* handle)
{
    const cObjectEditHold hold("ReleaseGroupKeepParticles");
    ReleaseGroupUnlocked(handle, true);
}

void RetireGroupParticles(int group)
{
    const cObjectEditHold hold("RetireGroupParticles");
    // The group and its other objects stay as they are; just the particles are marked for the next
    // purge.
    ForGroup(group, [](cIdWorkBase* o) {
        if (o->IsParticle())
            o->Retire();
    });
}

void RetireReleasedGroups()
{
    const cObjectEditHold hold("RetireReleasedGroups");
    // The first pass clears the handle of a group as soon as one of its objects, or one of that
    // object's two textures, is of kIdKindObject. If the third object of group 4 matches, the
    // whole of group 4 is released.
    for (int list : {kListObjects, kListSecond}) {
        ForList(list, [](cIdWorkBase* o) {
            const int h = o->groupHandle;
            if (h >= 0 && h < kHandles &&
                (o->layoutKind == kIdKindObject || o->textureA.layoutKind == kIdKindObject ||
                 o->textureB.layoutKind == kIdKindObject))
                SetBitOf(gState.groupBits, h, false);
        });
    }
    // A second pass is needed because a matching object may stand behind others of its group. It
    // also retires objects without a valid handle, such as particles kept by
    // ReleaseGroupKeepParticles.
    for (int list : {kListObjects, kListSecond}) {
        ForList(list, [](cIdWorkBase* o) {
            const int h = o->groupHandle;
            if (h < 0 || h >= kHandles || !BitOf(gState.groupBits, h))
                o->Retire();
        });
    }
}

// Deletes the retired objects of one list. The order matters: links to them are dropped in both
// lists, the draw list lets go of them, and then they are taken out of their group and list and
// deleted.
void PurgeDead(int list)
{
    {
        const cObjectEditHold hold("PurgeDead");
        cFixedList* l = ListOf(list);
        if (l == nullptr)
            return;
        bool retired = false;
        // Stops at the first retired object. When there is none, the passes below are skipped.
        for (cFixedList::cNode* n = l->Begin(); n != l->End() && !retired; n = n->next)
            retired = (ObjectOf(n)->lifeFlags & cIdWorkBase::kRetired) != 0;
        if (retired) {
            // Objects not stepped since the retirement (filtered out, or
            // retired at their build) would keep links to the deleted
            // ones; so would the draw list.
            for (int other : {kListObjects, kListSecond})
                ForList(other, [](cIdWorkBase* o) { o->DropRetiredLinks(); });
            cFixedList& d = gState.lists[kListDraw];
            for (cFixedList::cNode* n = d.Begin(); n != d.End();)
                n = (ObjectOf(n)->lifeFlags & cIdWorkBase::kRetired) != 0 ? d.Erase(n) : n->next;
        }
        for (cFixedList::cNode* n = l->Begin(); retired && n != l->End();) {
            cIdWorkBase* o = ObjectOf(n);
            if ((o->lifeFlags & cIdWorkBase::kRetired) == 0) {
                n = n->next;
                continue;
            }
            // Has to come before DeleteObject, as the group's chain runs through the object
            // itself.
            IdGroupTable::RemoveObject(o->groupHandle, o);
            n = l->Erase(n);
            DeleteObject(o);
        }
    }
    // Called after the block has ended the edit hold, and also when nothing was retired.
    IdGroupTable::Collect();
}

void RetireAll()
{
    const cObjectEditHold hold("RetireAll");
    if (gState.started == 0)
        return;
    // Objects are only marked here and keep their list places until PurgeDead. Handles held by
    // callers are not reset, but their bits are cleared, so IsGroupInUse reports them as free.
    for (int list : {kListObjects, kListSecond})
        ForList(list, [](cIdWorkBase* o) { o->Retire(); });
    gState.lists[kListDraw].Reset();
    IdGroupTable::ResetAll();
    std::fill(std::begin(gState.groupBits), std::end(gState.groupBits), 0u);
}

void Suspend()
{
    // The calls below take the manager lock again on this thread, so it has to be re-entrant.
    HwLockGuard hold(gState.lock);
    if (gState.suspended != 0)
        return;
    gState.suspended = 1;
    gState.suspendedSecond = 0;
    RetireAll();
    RetireReleasedGroups();
}

void Resume()
{
    HwLockGuard hold(gState.lock);
    if (gState.suspended == 0)
        return;
    // Groups built during the suspension are retired too, so no group from before the resume stays
    // in use.
    RetireAll();
    RetireReleasedGroups();
    gState.suspended = gState.suspendedSecond = 0;
}

int IsSuspended()
{
    return gState.suspended;
}

// ---- lookup

cIdWorkBase* FindObject(int group, int number)
{
    HwLockGuard hold(gState.lock);
    // The pointer outlives the lock held here. It stays valid until a purge or a shutdown deletes
    // the object.
    return FindUnlocked(group, number);
}

int FindObjectOut(cIdWorkBase** out, int group, int number)
{
    cIdWorkBase* o = FindObject(group, number);
    if (out != nullptr)
        *out = o;
    return o != nullptr ? 1 : 0;
}

int FindNodeRecord(IdNodeRecord** out, int group, int number)
{
    cIdWorkBase* o = FindObject(group, number);
    if (out != nullptr)
        *out = o != nullptr ? o->node : nullptr;
    // 1 says that the object was found; the record written to `out` can still be null if the
    // object has no node.
    return o != nullptr ? 1 : 0;
}

int HasObject(int group, int number)
{
    return FindObject(group, number) != nullptr ? 1 : 0;
}

cIdWorkBase* FindObjectByNodeRecord(int list, const IdNodeRecord* record)
{
    HwLockGuard hold(gState.lock);
    cIdWorkBase* found = nullptr;
    // Searches the list and not a group, so it also finds objects without a group. A null record
    // matches the first object that has no node.
    ForList(list, [&](cIdWorkBase* o) {
        if (found == nullptr && o->node == record)
            found = o;
    });
    return found;
}

int GetGroupCount(int group)
{
    HwLockGuard hold(gState.lock);
    const IdGroupRecord* r = IdGroupTable::Get(group);
    return r != nullptr ? r->count : 0;
}

// ---- group operations

namespace {

template <typename F>
void OnGroup(int group, const char* what, F&& f)
{
    const cObjectEditHold hold(what);
    if (!ValidHandle(group))
        return;
    ForGroup(group, f);
}

void SetClock(cIdWorkBase* o, float value, std::uint32_t mask)
{
    // kClockAll overrides the single bits: with it set, the nine clocks below all take the value.
    const bool all = (mask & kClockAll) != 0;
    const auto on = [&](std::uint32_t bit) { return all || (mask & bit) != 0; };
    if (on(kClockCellA))
        o->cellChannels[cIdWorkBase::kCellA].clock = value;
    if (on(kClockCellB))
        o->cellChannels[cIdWorkBase::kCellB].clock = value;
    if (on(kClockPosition))
        o->positionClock = value;
    if (on(kClockRotationX))
        o->rotationClocks[0] = value;
    if (on(kClockRotationY))
        o->rotationClocks[1] = value;
    if (on(kClockRotationZ))
        o->rotationClocks[2] = value;
    if (on(kClockScale))
        o->scaleClock = value;
    if (on(kClockColour))
        o->colourClock = value;
    if (on(kClockAlpha))
        o->alphaClock = value;
}

void SetDrawPass(cIdWorkBase* o, int pass)
{
    o->drawPass = static_cast<std::uint8_t>(pass);
    if (o->node != nullptr)
        o->node->Header()[Idd::kNodePassAt] = static_cast<std::uint8_t>(pass);
}

void SetPriority(cIdWorkBase* o, int priority)
{
    // Kept in the node as 8 bits; an object without a node ignores the call. The object is not
    // moved in its list, but later inserts compare against the new priority.
    if (o->node != nullptr)
        o->node->priority = static_cast<std::uint8_t>(priority);
}

void StopPosition(cIdWorkBase* o)
{
    if (!o->IsParticle())
        o->StopPositionAnimation();
}

} // namespace

void SetObjectClock(cIdWorkBase* object, float value, std::uint32_t mask)
{
    // Takes no lock and does not wait for the steppers, unlike SetGroupClock. The object must not
    // be null.
    SetClock(object, value, mask);
}

void SetObjectPriority(cIdWorkBase* object, int priority)
{
    SetPriority(object, priority);
}

void SetObjectDrawPass(cIdWorkBase* object, int pass)
{
    SetDrawPass(object, pass);
}

void PlayGroup(int group, int mode)
{
    OnGroup(group, "PlayGroup", [mode](cIdWorkBase* o) { o->SetPlayMode(mode); });
}

int IsGroupFinished(int group)
{
    HwLockGuard hold(gState.lock);
    // An empty or unknown group counts as finished, since no object speaks against it.
    int finished = 1;
    ForGroup(group, [&](cIdWorkBase* o) {
        if (o->IsFinished() == 0)
            finished = 0;
    });
    return finished;
}

void RestartGroup(int group, int index)
{
    OnGroup(group, "RestartGroup", [index](cIdWorkBase* o) {
        // Only objects at the top of a tree get the offset; those with a parent are left alone.
        if (o->parent == nullptr)
            o->SetPositionOffset(index);
    });
}

void SetGroupDrawPass(int group, int pass)
{
    OnGroup(group, "SetGroupDrawPass", [pass](cIdWorkBase* o) { SetDrawPass(o, pass); });
}

void SetGroupDisplayMask(int group, std::uint32_t mask)
{
    OnGroup(group, "SetGroupDisplayMask", [mask](cIdWorkBase* o) { o->displayMask = mask; });
}

void SetGroupPriority(int group, int priority)
{
    OnGroup(group, "SetGroupPriority", [priority](cIdWorkBase* o) { SetPriority(o, priority); });
}

void SetGroupLayer(int group, int layer)
{
    OnGroup(group, "SetGroupLayer", [layer](cIdWorkBase* o) { o->layer = static_cast<std::uint32_t>(layer); });
}

void SetGroupAlpha(int group, int mode, float value)
{
    OnGroup(group, "SetGroupAlpha", [=](cIdWorkBase* o) { o->SetAlpha(mode, value); });
}

void SetGroupColor(int group, int mode, float value)
{
    OnGroup(group, "SetGroupColor", [=](cIdWorkBase* o) { o->SetFade(mode, value); });
}

void SetGroupHideInReducedHud(int group, int flag)
{
    OnGroup(group, "SetGroupHideInReducedHud", [flag](cIdWorkBase* o) { o->SetHideInReducedHud(flag); });
}

void SetGroupSpeed(int group, float factor)
{
    OnGroup(group, "SetGroupSpeed", [factor](cIdWorkBase* o) {
        // Reset first, so that a factor from an earlier call does not carry over into the new one.
        o->ResetSpeed();
        o->SetSpeed(factor);
    });
}

void SetGroupClock(int group, float value, std::uint32_t mask)
{
    OnGroup(group, "SetGroupClock", [=](cIdWorkBase* o) { SetClock(o, value, mask); });
}

void SetGroupHideBits(int group, int visible, int subtree, int all)
{
    OnGroup(group, "SetGroupHideBits", [=](cIdWorkBase* o) {
        // Particles keep their bits unless `all` is set.
        if (all != 0 || !o->IsParticle())
            o->SetHideBits(visible, subtree);
    });
}

void StopGroupPositionAnimation(int group)
{
    OnGroup(group, "StopGroupPositionAnimation", StopPosition);
}

void DisableGroupKeyTracks(int group, std::uint32_t mask)
{
    OnGroup(group, "DisableGroupKeyTracks", [mask](cIdWorkBase* o) {
        if (!o->IsParticle())
            o->DisableKeyTracks(mask);
    });
}

void DisableGroupJitter(int group, std::uint32_t mask)
{
    OnGroup(group, "DisableGroupJitter", [mask](cIdWorkBase* o) {
        if (!o->IsParticle())
            o->DisableJitter(mask);
    });
}

int IsGroupPlaying(int group)
{
    HwLockGuard hold(gState.lock);
    // One playing object is enough; an empty or unknown group gives 0.
    int playing = 0;
    ForGroup(group, [&](cIdWorkBase* o) {
        if (o->playState.Has(IdPlayState::kPlaying))
            playing = 1;
    });
    return playing;
}

// ---- node display

void ShowOtherNode(cIdWorkBase* a, cIdWorkBase* b, std::uint32_t blockMask, std::uint32_t ownValueMask)
{
    const cObjectEditHold hold("ShowOtherNode");
    if (a != nullptr && b != nullptr)
        a->ShowOtherNode(b->node, blockMask, ownValueMask);
}

void ShowOtherNode(int groupA, int numberA, int groupB, int numberB, std::uint32_t blockMask,
                   std::uint32_t ownValueMask)
{
    HwLockGuard hold(gState.lock);
    ShowOtherNode(FindUnlocked(groupA, numberA), FindUnlocked(groupB, numberB), blockMask, ownValueMask);
}

void ShowOtherNode(int group, int numberA, int numberB, std::uint32_t blockMask, std::uint32_t ownValueMask)
{
    ShowOtherNode(group, numberA, group, numberB, blockMask, ownValueMask);
}

void ShowOtherNode(cIdWorkBase* a, int groupB, int numberB, std::uint32_t blockMask, std::uint32_t ownValueMask)
{
    HwLockGuard hold(gState.lock);
    ShowOtherNode(a, FindUnlocked(groupB, numberB), blockMask, ownValueMask);
}

void ShowOtherNode(int groupA, int numberA, cIdWorkBase* b, std::uint32_t blockMask, std::uint32_t ownValueMask)
{
    HwLockGuard hold(gState.lock);
    ShowOtherNode(FindUnlocked(groupA, numberA), b, blockMask, ownValueMask);
}

void ShowOwnNode(cIdWorkBase* object)
{
    const cObjectEditHold hold("ShowOwnNode");
    if (object != nullptr)
        object->ShowOwnNode();
}

void ShowOwnNode(int group, int number)
{
    HwLockGuard hold(gState.lock);
    ShowOwnNode(FindUnlocked(group, number));
}

// ---- subtree operations

// Step T over the subtree only: the root, then depth first through first
// children and next siblings, climbing back through parents. It ends early
// (0) at depth kTreeDepth or after more objects than the root's group holds,
// which only a cycle in the file's links can give.
template <typename F>
int WalkSubtree(cIdWorkBase* root, F&& visit)
{
    if (root == nullptr)
        return 0;
    const int limit = WalkLimit(root);
    visit(root);
    cIdWorkBase* c = root->firstChild;
    int depth = 1, seen = 1;
    while (c != nullptr) {
        // `seen` starts at 1 for the root, so a group of 4 allows three more visits and a fifth
        // object ends the walk with 0. Objects visited up to then keep what was done to them.
        if (seen++ >= limit)
            return 0;
        visit(c);
        if (c->firstChild != nullptr) {
            if (++depth >= kTreeDepth)
                return 0;
            c = c->firstChild;
            continue;
        }
        // For a root with children A and B, where A has a child C, the visits run root, A, C, then
        // climb to A and on to B. From B the climb reaches the root at depth 0, which ends the
        // walk before the root's own siblings are touched.
        while (c->nextSibling == nullptr) {
            c = c->parent;
            if (--depth <= 0 || c == nullptr)
                return 1;
        }
        c = c->nextSibling;
    }
    return 1;
}

int WalkTree(cIdWorkBase* root, void (*visit)(cIdWorkBase* object, void* data), void* data)
{
    // Takes no lock, so the caller must keep the objects from being purged during the walk.
    return WalkSubtree(root, [&](cIdWorkBase* o) { visit(o, data); });
}

namespace {

template <typename F>
void OnTree(cIdWorkBase* root, const char* what, F&& f)
{
    const cObjectEditHold hold(what);
    if (root == nullptr)
        return;
    WalkSubtree(root, f);
}

} // namespace

void PlayObjectTree(cIdWorkBase* root, int mode)
{
    OnTree(root, "PlayObjectTree", [mode](cIdWorkBase* o) { o->SetPlayMode(mode); });
}

void SetTreePattern(cIdWorkBase* root, std::uint16_t pattern)
{
    OnTree(root, "SetTreePattern", [pattern](cIdWorkBase* o) {
        // Leaves just this object out; the walk goes on to its children.
        if (o->node == nullptr)
            return;
        std::uint8_t* a = o->node->Block(Idd::kBlockA);
        // Nodes that already have the pattern are skipped, which saves a texture refresh.
        if (ByteLoad::LE16(a + IdPatternBlock::kPatternId) == pattern)
            return;
        ByteLoad::StoreLE16(a + IdPatternBlock::kPatternId, pattern);
        o->RefreshTexture();
    });
}

int IsTreeFinished(cIdWorkBase* root)
{
    HwLockGuard hold(gState.lock);
    // No tree counts as finished, in line with an empty group in IsGroupFinished.
    if (root == nullptr)
        return 1;
    int finished = 1;
    WalkSubtree(root, [&](cIdWorkBase* o) {
        if (o->IsFinished() == 0)
            finished = 0;
    });
    return finished;
}

void SetTreeHideBits(cIdWorkBase* root, int visible, int subtree)
{
    OnTree(root, "SetTreeHideBits", [=](cIdWorkBase* o) { o->SetHideBits(visible, subtree); });
}

void SetTreeHideInReducedHud(cIdWorkBase* root, int flag)
{
    OnTree(root, "SetTreeHideInReducedHud", [flag](cIdWorkBase* o) { o->SetHideInReducedHud(flag); });
}

void SetTreePriority(cIdWorkBase* root, int priority)
{
    OnTree(root, "SetTreePriority", [priority](cIdWorkBase* o) { SetPriority(o, priority); });
}

void SetTreeDisplayMask(cIdWorkBase* root, std::uint32_t mask)
{
    OnTree(root, "SetTreeDisplayMask", [mask](cIdWorkBase* o) { o->displayMask = mask; });
}

void SetTreeAlpha(cIdWorkBase* root, int mode, float value)
{
    OnTree(root, "SetTreeAlpha", [=](cIdWorkBase* o) { o->SetAlpha(mode, value); });
}

void SetTreeColor(cIdWorkBase* root, int mode, float value)
{
    OnTree(root, "SetTreeColor", [=](cIdWorkBase* o) { o->SetFade(mode, value); });
}

void SetTreeSpeed(cIdWorkBase* root, float factor)
{
    OnTree(root, "SetTreeSpeed", [factor](cIdWorkBase* o) {
        o->ResetSpeed();
        o->SetSpeed(factor);
    });
}

void SetTreeClock(cIdWorkBase* root, float value, std::uint32_t mask)
{
    OnTree(root, "SetTreeClock", [=](cIdWorkBase* o) { SetClock(o, value, mask); });
}

float GetTreeEndFrame(cIdWorkBase* root)
{
    HwLockGuard hold(gState.lock);
    // The latest end among the objects, and 0 for a null root; it does not go below 0.
    float end = 0.0f;
    WalkSubtree(root, [&](cIdWorkBase* o) { end = std::max(end, o->animEnd); });
    return end;
}

// ---- layers

// A layer's bit is read by every object the halves step: a writer outside
// them (a panel's start in the scene frame) has them joined first, as an
// object edit does.
void SetLayerHidden(int layer, int hidden)
{
    AwaitStepped();
    HwLockGuard hold(gState.lock);
    if (layer < 0 || layer >= kLayers)
        return;
    SetBitOf(gState.layerBits, layer, hidden != 0);
}

int IsLayerHidden(int layer)
{
    return layer >= 0 && layer < kLayers && BitOf(gState.layerBits, layer) ? 1 : 0;
}

void SetLayerFilter(int layer)
{
    // Relaxed order is enough, because the number stands alone and no other data is handed over
    // with it.
    gState.layerFilter.store(layer, std::memory_order_relaxed);
}

void ClearLayerFilter()
{
    SetLayerFilter(-1);
}

int GetLayerFilter()
{
    return gState.layerFilter.load(std::memory_order_relaxed);
}

void CallOnNode(int list, int mode, int layer, float value)
{
    const cObjectEditHold hold("CallOnNode");
    // Picks objects by layer across the whole list, whatever their group.
    ForList(list, [=](cIdWorkBase* o) {
        if (static_cast<int>(o->layer) == layer)
            o->SetFade(mode, value);
    });
}

// ---- drawability

int IsHiddenByNode(const cIdWorkBase* o)
{
    // Null counts as hidden. HasTextureError relies on it.
    if (o == nullptr)
        return 1;
    const std::uint32_t a = LE32(o->OwnBlock(Idd::kBlockA) + IdPatternBlock::kTrackFlags);
    return (a & IdPatternBlock::kTrackInvisible) != 0 ||
                   (o->NodeFlags() & (Idd::kNodeEmitter | Idd::kNodeEmitterOff | Idd::kNodeHidden)) != 0 ||
                   (o->behaviourFlags & cIdWorkBase::kHidden) != 0 || o->playState.Has(IdPlayState::kModeHidden)
               ? 1
               : 0;
}

int IsTextureMissing(const cIdWorkBase* o)
{
    // The mask's bits count only for a node that draws its mask: an unused
    // mask block names no pattern, and its miss must not hide the object.
    const std::uint32_t mask = (o->NodeFlags() & Idd::kNodeMaskInUse) != 0
                                   ? IdPlayState::kTextureMissingB | IdPlayState::kCellMissingB
                                   : 0u;
    return o->playState.Has(IdPlayState::kTextureMissingA | IdPlayState::kCellMissingA | mask) ? 1 : 0;
}

int HasTextureError(const cIdWorkBase* o)
{
    // The hidden test comes first: it gives 1 for null, so IsTextureMissing, which reads the
    // object without a check, is not reached.
    return IsHiddenByNode(o) == 0 && IsTextureMissing(o) != 0 ? 1 : 0;
}

// ---- lists and records (tests and the debug page)

cFixedList* GetList(int list)
{
    return ListOf(list);
}

int CountNodeRecords()
{
    int n = 0;
    // Walks the whole array, since the hint merely says where the first free record may be;
    // records above it can be in use too.
    for (const IdNodeRecord& r : gState.records)
        n += r.inUse != 0 ? 1 : 0;
    return n;
}

IdNodeRecord* GetNodeRecord(int index)
{
    return index >= 0 && index < kObjects ? &gState.records[index] : nullptr;
}

int IsGroupInUse(int handle)
{
    return handle >= 0 && handle < kHandles && BitOf(gState.groupBits, handle) ? 1 : 0;
}

int GetWorkerIndex()
{
    JobManager* q = gState.moveJob;
    if (q == nullptr || !q->IsStarted() || q->GetCount() <= 1)
        return 0;
    const int i = q->GetWorkerIndex();
    // The worker count was fixed at Startup, so an index beyond it, or a negative one, falls back
    // to 0 and stays inside the scratch array.
    return i >= 0 && i < gState.workers ? i : 0;
}

int GetWorkerCount()
{
    return gState.workers;
}

cStaging GetStaging(int worker)
{
    // Gives an empty cStaging for an unknown worker or before Startup. Otherwise the copy points
    // at the worker's own buffers, which Shutdown frees.
    if (gState.scratch == nullptr || worker < 0 || worker >= gState.scratchCount)
        return {};
    return gState.scratch[worker].staging;
}

const D3DXMATRIX& GetProjection()
{
    return gState.projection;
}

const D3DXMATRIX& GetWorld()
{
    return gState.world;
}

} // namespace IdWorkManager

namespace {

// The scene frame's layout halves (scene/SceneUi.h).
[[maybe_unused]] const bool gSceneLayoutHalves = [] {
    // Runs while static objects are initialised, before SceneUi needs the two calls. The bool
    // exists to make that happen and its value is not read, hence maybe_unused.
    cSceneUiCalls& calls = SceneUiCalls();
    calls.layoutKickHalves = IdWorkManager::KickHalves;
    calls.layoutJoinKickedHalves = IdWorkManager::JoinKickedHalves;
    return true;
}();

} // namespace
