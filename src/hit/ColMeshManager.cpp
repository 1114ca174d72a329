/*
 * Turns collision mesh blocks into pooled instances, keeps them in one list and answers lookups by
 * owner, bone, room or number. An instance is created and given its owner, then bound or given its
 * room, and listed last, so a walk never meets one that is half set up. The state sits in a single
 * manager object, whose lock serialises changes to the list while walks rely on the atomic count
 * alone. Startup has to succeed before anything can be created, since creation answers null until
 * then. Leaving takes two steps: flags or the owner's state mark an instance as finished, and
 * Prune later destroys it and closes the gap.
 */
#include "hit/ColMeshManager.h"

#include "file/cDatPack.h"
#include "hit/ColGroupSets.h"
#include "hit/cColMeshOwner.h"
#include "hit/cColck.h"
#include "hit/cHitScr.h"
#include "hit/geom/ColMeshFormat.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapFixed.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwCriticalSection.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kInstanceAlign = 32;

struct cManager {
    HwCriticalSection lock;
    Hw::cHeapFixed pool;
    Hw::cHeap* heap = nullptr; // copies and bit sets
    bool started = false;
    // Only the first count entries are meaningful; Prune leaves old pointers in the slots behind
    // them.
    cHitScr* list[ColMeshManager::kCapacity] = {};
    std::atomic<int> count{0};
    // Next registration number. It is separate from the list index: after numbers 0, 1, 2 and the
    // removal of 1, the next instance sits at index 2 with number 3.
    int counter = 0;
    std::atomic<std::uint32_t> surfaceMask{ColMeshManager::kDefaultSurfaceMask};
};

// A function-local static is built on first use, so the manager exists whichever caller comes
// first.
cManager& M()
{
    static cManager manager;
    return manager;
}

// A constructed and initialised instance from the pool, not yet listed.
cHitScr* Create(const void* block, std::size_t size, int copy)
{
    cManager& m = M();
    if (!m.started || block == nullptr)
        return nullptr;
    void* p = m.pool.AllocBlock();
    if (p == nullptr)
        return nullptr;
    // The block may have held an earlier instance, so its old bytes are wiped before the
    // constructor runs.
    std::memset(p, 0, sizeof(cHitScr));
    auto* instance = ::new (p) cHitScr;
    // Init answers 0 on failure. The object was made by placement new, so its destructor is called
    // by hand before the block goes back to the pool.
    if (instance->Init(block, size, m.heap, copy) == 0) {
        instance->~cHitScr();
        m.pool.Deallocate(p);
        return nullptr;
    }
    return instance;
}

// Ends an instance without touching the list; the caller must drop or overwrite its entry. The
// number becomes -1, which HasEntry refuses.
void Destroy(cHitScr* instance)
{
    instance->SetNumber(-1);
    instance->~cHitScr();
    M().pool.Deallocate(instance);
}

// An owned mesh always keeps working copies: queries meet its faces where
// its owner places them, which the block's own tables do not say.
int CopyFor(const cColMeshOwner* owner, int copy) { return owner != nullptr ? 1 : copy; }

// Sets the owner before the instance is listed, because Prune and the owner lookups read it from
// there. A null owner is allowed and leaves the mesh unowned.
void Adopt(cHitScr* instance, cColMeshOwner* owner)
{
    instance->SetOwner(owner);
    if (owner != nullptr)
        owner->SetKeepPrevious(true);
}

// Lists an instance made whole (bound and placed: queries on other workers
// read it from the release store on): numbers and the append under the
// lock. The pool holds as many blocks as the list has entries, so a created
// instance always finds room.
void Publish(cHitScr* instance)
{
    cManager& m = M();
    HwLockGuard guard(m.lock);
    // A relaxed load is enough here, as the count changes only under the lock or at serial points.
    const int n = m.count.load(std::memory_order_relaxed);
    instance->SetNumber(m.counter++);
    // The entry is written before the count grows; the other way round, a walk could read a slot
    // not yet filled.
    m.list[n] = instance;
    m.count.store(n + 1, std::memory_order_release);
}

// Binds a listed instance to a bone of the object and places it.
void Bind(cHitScr* instance, cColMeshOwner* object, int bone)
{
    // Without an object the instance gets no bind matrix, Update or group set here.
    if (object == nullptr)
        return;
    // kOwnBindBone keeps the bone Init left in the instance; another value replaces it.
    if (bone != ColMeshManager::kOwnBindBone)
        instance->SetBindBone(bone);
    const D3DXMATRIX* matrix =
        object->HasBone(instance->GetBindBone()) ? object->GetBoneMatrix(instance->GetBindBone()) : nullptr;
    // A bone the object lacks, or one without a matrix, falls back to bone -1. With bone 12 asked
    // of an object that has no bone 12, the instance ends with bind bone -1 and the matrix the
    // object gives for -1.
    if (matrix == nullptr) {
        instance->SetBindBone(-1);
        matrix = object->GetBoneMatrix(-1);
    }
    instance->SetBindMatrix(matrix);
    object->PrepareMeshBind();
    // Update comes after the matrix is set and the object prepared, so the mesh is already placed
    // when the caller publishes it.
    instance->Update();
    instance->GroupSet().key = object;
    ColGroupSets::Add(&instance->GroupSet());
}

// Calls f on each listed instance, marked and disabled ones included. The count is read once, so
// an instance published during the walk is left for the next one.
template <typename F>
void ForEach(F f)
{
    cManager& m = M();
    const int n = m.count.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i)
        f(*m.list[i]);
}

// Returns the first match in list order, which is registration order, passing over marked
// instances. Disabled ones are still found.
template <typename F>
cHitScr* FindLive(F match)
{
    cManager& m = M();
    const int n = m.count.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i)
        if (!m.list[i]->TestFlags(cHitScrBase::kMarked) && match(*m.list[i]))
            return m.list[i];
    return nullptr;
}

// Block i of a container as an instance, not yet listed; null, with a
// message, when it does not read.
cHitScr* CreateBlock(const ColMesh::ColContainer& c, std::uint32_t i, int copy)
{
    const void* block;
    std::size_t size;
    cHitScr* instance = c.Block(i, &block, &size) ? Create(block, size, copy) : nullptr;
    if (instance == nullptr)
        HwDebugPrint("ColMeshManager: block %u of %u refused\n", i, c.blockCount);
    return instance;
}

} // namespace

int ColMeshManager::Startup(Hw::cHeap* parent)
{
    cManager& m = M();
    // A repeated call succeeds and changes nothing; the heap passed to it is ignored.
    if (m.started)
        return 1;
    m.heap = parent != nullptr ? parent : Hw::GetGameHeap(Hw::kHeapGlobal);
    m.lock.Init();
    // On failure the lock and the heap pointer are undone, so a later Startup can try again from
    // the beginning.
    if (m.pool.Create(sizeof(cHitScr), kCapacity, kInstanceAlign, m.heap) == 0) {
        m.lock.Delete();
        m.heap = nullptr;
        return 0;
    }
    m.count.store(0, std::memory_order_release);
    m.counter = 0;
    m.surfaceMask.store(kDefaultSurfaceMask);
    ColGroupSets::Startup();
    m.started = true;
    return 1;
}

// The instances go first, because Destroy hands their blocks back to the pool that is torn down
// below.
void ColMeshManager::Shutdown()
{
    cManager& m = M();
    if (!m.started)
        return;
    const int n = m.count.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i)
        Destroy(m.list[i]);
    m.count.store(0, std::memory_order_release);
    ColGroupSets::Shutdown();
    m.pool.Destroy();
    m.lock.Delete();
    m.heap = nullptr;
    m.started = false;
}

bool ColMeshManager::IsStarted() { return M().started; }

cHitScr* ColMeshManager::Register(const void* block, std::size_t size, cColMeshOwner* owner, int copy)
{
    cHitScr* instance = Create(block, size, CopyFor(owner, copy));
    if (instance != nullptr) {
        Adopt(instance, owner);
        Publish(instance);
    }
    return instance;
}

cHitScr* ColMeshManager::LoadRoom(const void* member, std::size_t size, cColMeshOwner* owner, int copy, int room)
{
    if (member == nullptr || ColMesh::IsError(member, size))
        return nullptr;
    ColMesh::ColContainer c;
    // More blocks than the registry can hold are refused before any instance is made.
    if (!ColMesh::ReadContainer(member, size, &c) || c.blockCount == 0 || c.blockCount > kCapacity)
        return nullptr;
    // A block that fails is skipped; the others collide.
    cHitScr* last = nullptr;
    for (std::uint32_t i = 0; i < c.blockCount; ++i) {
        cHitScr* instance = CreateBlock(c, i, CopyFor(owner, copy));
        if (instance == nullptr)
            continue;
        Adopt(instance, owner);
        instance->SetRoom(room);
        // The room is written to both the instance and its group set before the set is added and
        // the instance listed, so the room walks find it complete.
        instance->GroupSet().room = room;
        ColGroupSets::Add(&instance->GroupSet());
        Publish(instance);
        last = instance;
    }
    // Runs even when no block could be registered, so the current room changes while the result is
    // null.
    ColGroupSets::SelectCurrent(room);
    return last;
}

cHitScr* ColMeshManager::LoadObject(const void* member, std::size_t size, cColMeshOwner* object, int copy)
{
    if (member == nullptr)
        return nullptr;
    // A member that is not a container is taken as one block bound to its own bone.
    if (!ColMesh::IsContainer(member, size))
        return BindBlock(member, size, object, kOwnBindBone, copy);
    ColMesh::ColContainer c;
    if (!ColMesh::ReadContainer(member, size, &c) || c.blockCount == 0)
        return nullptr;
    if (c.blockCount > kMaxObjectBlocks) {
        HwDebugPrint("ColMeshManager: object member of %u blocks refused\n", c.blockCount);
        return nullptr;
    }
    // The parts bound before a failing block stay with their owner until it
    // retires; the one just before it is hidden from the lookups.
    cHitScr* head = nullptr;
    cHitScr* previous = nullptr;
    for (std::uint32_t i = 0; i < c.blockCount; ++i) {
        cHitScr* part = CreateBlock(c, i, CopyFor(object, copy));
        if (part == nullptr) {
            if (previous != nullptr)
                previous->SetFlagsChain(cHitScrBase::kMarked);
            return nullptr;
        }
        Adopt(part, object);
        // Later parts point their group set at the head's, before Bind adds that set. Blocks A, B,
        // C give the chain A to B to C, with A's set as the parent of both B's and C's; A is
        // returned.
        if (previous != nullptr)
            part->GroupSet().parent = &head->GroupSet();
        else
            head = part;
        Bind(part, object, kOwnBindBone);
        Publish(part);
        if (previous != nullptr)
            previous->SetNext(part);
        previous = part;
    }
    return head;
}

cHitScr* ColMeshManager::BindBlock(const void* block, std::size_t size, cColMeshOwner* object, int bone, int copy)
{
    cHitScr* instance = Create(block, size, CopyFor(object, copy));
    if (instance == nullptr)
        return nullptr;
    Adopt(instance, object);
    Bind(instance, object, bone);
    Publish(instance);
    return instance;
}

void ColMeshManager::UpdateAll()
{
    ForEach([](cHitScr& s) { s.Update(); });
}

// Compacts the list in place and keeps its order: from A, B, C with B gone, C moves to index 1 and
// the count becomes 2. Indices taken from GetAt earlier may then name another instance.
void ColMeshManager::Prune()
{
    cManager& m = M();
    if (!m.started)
        return;
    HwLockGuard guard(m.lock);
    const int n = m.count.load(std::memory_order_relaxed);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        cHitScr* s = m.list[i];
        const cColMeshOwner* owner = s->GetOwner();
        // An owned instance goes only with its owner, even when it is marked; the mark decides
        // only for unowned ones.
        const bool gone = owner != nullptr ? owner->IsRetired() || owner->IsDead() : s->TestFlags(cHitScrBase::kMarked);
        if (gone)
            Destroy(s);
        else
            m.list[kept++] = s;
    }
    m.count.store(kept, std::memory_order_release);
}

// Marks the room's meshes, then prunes. A mesh with an owner is hidden from lookups at once but
// stays listed until that owner retires or dies.
void ColMeshManager::RemoveRoom(int room)
{
    ForEach([room](cHitScr& s) {
        if (s.GetRoom() == room)
            s.SetFlags(cHitScrBase::kMarked);
    });
    Prune();
}

void ColMeshManager::EnableRoom(int room)
{
    ForEach([room](cHitScr& s) {
        if (s.GetRoom() == room)
            s.ClearFlagsChain(cHitScrBase::kDisabled);
    });
}

void ColMeshManager::DisableRoom(int room)
{
    ForEach([room](cHitScr& s) {
        if (s.GetRoom() == room)
            s.SetFlagsChain(cHitScrBase::kDisabled);
    });
}

// Switches only the owner's meshes bound to this very matrix: the pointers are compared, not the
// values. A null matrix selects nothing.
void ColMeshManager::SetOwnerMeshEnabled(const cColMeshOwner* owner, const void* bindMatrix, bool enable)
{
    if (bindMatrix == nullptr)
        return;
    ForEach([&](cHitScr& s) {
        if (s.TestFlags(cHitScrBase::kMarked) || s.GetOwner() != owner || s.GetBindMatrix() != bindMatrix)
            return;
        if (enable)
            s.ClearFlags(cHitScrBase::kDisabled);
        else
            s.SetFlags(cHitScrBase::kDisabled);
    });
}

// A null owner selects the unowned meshes. Marked instances are changed too, unlike in
// SetOwnerMeshEnabled.
void ColMeshManager::SetFlagsByOwner(const cColMeshOwner* owner, std::uint32_t mask)
{
    ForEach([&](cHitScr& s) {
        if (s.GetOwner() == owner)
            s.SetFlagsChain(mask);
    });
}

void ColMeshManager::ClearFlagsByOwner(const cColMeshOwner* owner, std::uint32_t mask)
{
    ForEach([&](cHitScr& s) {
        if (s.GetOwner() == owner)
            s.ClearFlagsChain(mask);
    });
}

// A null bindMatrix accepts any of the owner's meshes, so the earliest registered live one is
// returned.
cHitScr* ColMeshManager::FindByOwner(const cColMeshOwner* owner, const void* bindMatrix)
{
    return FindLive([&](const cHitScr& s) {
        return s.GetOwner() == owner && (bindMatrix == nullptr || s.GetBindMatrix() == bindMatrix);
    });
}

cHitScr* ColMeshManager::FindOwnerMesh(const cColMeshOwner* owner, int bone)
{
    // A null owner would otherwise match unowned meshes that happen to have this bone.
    if (owner == nullptr)
        return nullptr;
    return FindLive([&](const cHitScr& s) { return s.GetOwner() == owner && s.GetBindBone() == bone; });
}

cHitScr* ColMeshManager::FindByNumber(int number)
{
    return FindLive([number](const cHitScr& s) { return s.GetNumber() == number; });
}

int ColMeshManager::HasNumber(int number) { return HasEntry(number, nullptr); }

// The number guards against a reused pool block. If a holder keeps (5, p) and p later houses
// number 9, the search for 5 finds nothing and the answer is 0, though the pointer is in use
// again.
int ColMeshManager::HasEntry(int number, const void* instance)
{
    if (number == -1)
        return 0;
    const cHitScr* found =
        FindLive([&](const cHitScr& s) { return s.GetNumber() == number && (instance == nullptr || instance == &s); });
    return found != nullptr ? 1 : 0;
}

// The ground pointer is only compared with listed instances and never followed, so one whose mesh
// has been destroyed needs no check beforehand.
int ColMeshManager::IsStandingOn(const cColMeshOwner* object, const cColMeshOwner* owner)
{
    if (object == nullptr)
        return 0;
    const void* ground = object->GetGroundMesh();
    int found = 0;
    ForEach([&](cHitScr& s) {
        if (&s == ground && s.GetOwner() == owner)
            found = 1;
    });
    return found;
}

void ColMeshManager::SetGlobalSurfaceMask(std::uint32_t mask) { M().surfaceMask.store(mask); }

std::uint32_t ColMeshManager::GetGlobalSurfaceMask() { return M().surfaceMask.load(); }

int ColMeshManager::GetCount() { return M().count.load(std::memory_order_acquire); }

cHitScr* ColMeshManager::GetAt(int i) { return i >= 0 && i < GetCount() ? M().list[i] : nullptr; }

// n counts among the pack's "col" members. Only kCollisionAsMember takes the container path; with
// another bone value the whole member is read as a single block.
cHitScr* CreateCollisionFromPack(const cDatPack& pack, int n, cColMeshOwner* object, int bone, int copy)
{
    const int index = pack.IndexByExt("col", n);
    if (index < 0)
        return nullptr;
    const void* member = pack.GetData(index);
    const std::size_t size = pack.GetSize(index);
    if (bone == kCollisionAsMember)
        return ColMeshManager::LoadObject(member, size, object, copy);
    return ColMeshManager::BindBlock(member, size, object, bone, copy);
}
