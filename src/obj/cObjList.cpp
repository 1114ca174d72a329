/*
 * Keeps the game objects in lists and runs their frame phases, one after another on the plain list
 * or as worker jobs on the worker lists. A worker run deals objects into buckets under the lock,
 * and Kick drops the lock while each job empties its own bucket and then helps with the others.
 * After the wait, staged attacks and newly made objects are put in deal order, so the result does
 * not hang on which worker ran what. Measured times steer the next deal and the number of jobs.
 * Retired objects leave through two purges, the first marking and the second deleting.
 */
#include "obj/cObjList.h"

#include "file/ObjFileManager.h"
#include "hit/HitVolumeStages.h"
#include "hw/memory/HwHeap.h"
#include "hw/os/HwOs.h"
#include "hw/thread/HwCriticalSection.h"
#include "hw/thread/JobManager.h"
#include "obj/ObjCost.h"
#include "obj/ObjFlags.h"
#include "obj/ObjPhaseOps.h"
#include "obj/cObj.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A pinned worker of -1 leaves the object free to go to any bucket. An id without a row keeps the
// cObj defaults: not pinned and not heavy in any phase.
constexpr ObjScheduleRow ObjScheduleTable[] = {
    {0x10000, 0, 1, 1, 0},  {0x10011, -1, 0, 1, 1}, {0x1001a, -1, 0, 1, 1}, {0x10031, -1, 0, 1, 1},
    {0x10033, -1, 0, 1, 1}, {0x10012, -1, 0, 1, 1}, {0x20000, -1, 1, 1, 1}, {0x60010, -1, 0, 1, 0},
    {0x3000b, -1, 1, 0, 0}, {0x30100, -1, 1, 1, 1}, {0x3010d, -1, 1, 1, 1},
};

// The ids whose non-phase work of the simple dealing stays on worker 0.
constexpr std::uint32_t kNonPhaseWorker0[] = {0x10011, 0x10012, 0x1001a, 0x10031};

constexpr int kDrawWorkers = 5;
constexpr int kDefaultWorkers = 4;
// Work a woken worker must find to pay for its wake: 1 / 20000 s, 50 us.
constexpr std::int64_t kWorkPerWorkerDivisor = 20000;
// Work a spinning worker must find to pay for its hand-off: 5 us.
constexpr std::int64_t kWorkPerAwakeWorkerDivisor = 200000;

// Keeps a category usable as an index into starts_: values below 0 join category 0, values past
// the end join the last one.
int ClampCategory(int c)
{
    return std::clamp(c, 0, kObjCategoryCount - 1);
}

// The phase on the objects of the list that pass, in list order.
template <void (*Phase)(cObj*)>
void RunSerially(cObjListBase& list)
{
    // The next link is read after the phase has run, so a phase must not erase its own node. An
    // object appended meanwhile is reached by this same walk.
    for (cObjListBase::cNode* n = list.Begin(); n != list.End(); n = n->next)
        if (list.Passes(cObjListBase::ObjOf(n)))
            Phase(cObjListBase::ObjOf(n));
}

} // namespace

const ObjScheduleRow* ObjScheduleFind(std::uint32_t id)
{
    for (const ObjScheduleRow& row : ObjScheduleTable)
        if (row.id == id)
            return &row;
    return nullptr;
}

namespace ObjBirths {
namespace {
// The job's item: its place in the deal plus one, high word; the objects it
// made so far, low word.
thread_local std::uint64_t tItem = 0;
thread_local std::uint32_t tMade = 0;
// The lists with births since the last serial point (manager lock).
constexpr int kMostLists = 8;
cObjListBase* gLists[kMostLists] = {};
int gListCount = 0;
} // namespace

void Item(std::uint32_t place)
{
    // One is added so that place 0 still gives a nonzero item, since 0 means no job is running.
    // For place 2 the item is 0x300000000, and the objects made there get the keys 0x300000001,
    // 0x300000002 and so on.
    tItem = (static_cast<std::uint64_t>(place) + 1) << 32;
    tMade = 0;
}

void EndItems()
{
    tItem = 0;
    tMade = 0;
}

std::uint64_t Key()
{
    // Comparing two keys compares the makers' places first and the making order second, which is
    // the order a serial run would have made them in. Outside a job the key is 0 and the count
    // stays put.
    return tItem == 0 ? 0 : tItem | ++tMade;
}

// Gives the object its key and remembers the list for the next Settle, once however many births it
// has. An object made outside a job keeps key 0 and stays where Insert put it.
void Note(cObjListBase& list, cObj& object)
{
    object.birthKey = Key();
    if (object.birthKey == 0)
        return;
    for (int i = 0; i < gListCount; ++i)
        if (gLists[i] == &list)
            return;
    if (gListCount < kMostLists)
        gLists[gListCount++] = &list;
}

// Run by Kick with the lock held, once its jobs have ended; the lists rewrite their links here, so
// no job may be walking them.
void Settle()
{
    for (int i = 0; i < gListCount; ++i)
        gLists[i]->SettleBirths();
    gListCount = 0;
}

} // namespace ObjBirths

// The bucket callbacks: each runs on one worker over its own bucket, then
// over what is left of the other buckets of the job.
struct cObjListJobs {
    // body(o) on each object; with Timed, timed(o, start, end) after it, the
    // clock read once an object (an object's time runs from the end of the
    // one before).
    template <bool Timed, typename Body, typename After>
    static void ForEach(cObjList& list, int b, Body body, After timed)
    {
        const std::int64_t start = Hw::GetTimeTicks();
        std::int64_t t = start;
        AtHitList::cStageScope attacks;
        std::uint32_t place = 0;
        // The place comes from the deal, not from the worker, so attacks and births carry the same
        // order whoever takes the object. Both must be set before the body runs, as the body is
        // what makes them.
        const auto one = [&](cObj* o) {
            cObj::SetCurrentObject(o);
            attacks.Item(place);
            ObjBirths::Item(place);
            body(o);
            JobManager::Beat();
            if constexpr (Timed) {
                const std::int64_t now = Hw::GetTimeTicks();
                timed(o, static_cast<std::uint64_t>(t), static_cast<std::uint64_t>(now));
                t = now;
            }
        };
        for (cObj* o = list.TakeOwn(b, place); o != nullptr; o = list.TakeOwn(b, place))
            one(o);
        // Helps the other buckets, starting with the next one and wrapping: with 4 dealt, job 2
        // visits 3, 0 and 1. When Kick runs the buckets on the caller dealt_ is 0 and this loop
        // does nothing.
        for (int k = 1; k < list.dealt_; ++k) {
            const int other = (b + k) % list.dealt_;
            for (cObj* o = list.TakeOther(other, place); o != nullptr; o = list.TakeOther(other, place))
                one(o);
        }
        // The thread goes on to other work after this, so the current object and the birth item
        // must not linger: a later birth would get a key of this job.
        cObj::SetCurrentObject(nullptr);
        ObjBirths::EndItems();
        list.jobData_[b].stagedSlot = attacks.SlotBit();
        // The timed form already has the end of its last object in t; the untimed form reads the
        // clock here, once for the whole job.
        if constexpr (!Timed)
            t = Hw::GetTimeTicks();
        list.jobData_[b].busy = static_cast<std::uint64_t>(t - start);
    }
    template <typename Body>
    static void ForEach(cObjList& list, int b, Body body)
    {
        ForEach<false>(list, b, body, [](cObj*, std::uint64_t, std::uint64_t) {});
    }
    // The phase on the objects that pass.
    template <void (*Phase)(cObj*)>
    static void Plain(cObjList& list, int b)
    {
        ForEach(list, b, [&](cObj* o) {
            if (list.Passes(o))
                Phase(o);
        });
    }
    // The same, each object's time (passing or not) kept as its cost `which`.
    template <void (*Phase)(cObj*), int Which>
    static void Measured(cObjList& list, int b)
    {
        ForEach<true>(
            list, b,
            [&](cObj* o) {
                if (list.Passes(o))
                    Phase(o);
            },
            [](cObj* o, std::uint64_t start, std::uint64_t end) { ObjCost::Set(*o, Which, start, end); });
    }
    static constexpr cObjList::cPhase Pre = Plain<ObjPhase::PreUpdate>;
    static constexpr cObjList::cPhase Update = Plain<ObjPhase::Update>;
    static constexpr cObjList::cPhase Post = Plain<ObjPhase::PostUpdate>;
    static constexpr cObjList::cPhase UpdateMeasured = Measured<ObjPhase::Update, ObjCost::kMain>;
    static constexpr cObjList::cPhase PostMeasured = Measured<ObjPhase::PostUpdate, ObjCost::kPost>;
    // The non phase, timed on the objects that pass.
    static void Non(cObjList& list, int b)
    {
        // Carries the answer of Passes from the body to the timing callback, which follows it on
        // the same thread. Asking again afterwards could differ, since the phase may retire or
        // disable its object. A skipped object keeps its old cost.
        bool ran = false;
        ForEach<true>(
            list, b,
            [&](cObj* o) {
                ran = list.Passes(o);
                if (ran)
                    ObjPhase::NonPhase(o);
            },
            [&ran](cObj* o, std::uint64_t start, std::uint64_t end) {
                if (ran)
                    ObjCost::Set(*o, ObjCost::kNon, start, end);
            });
    }
    static void Draw(cObjList& list, int b)
    {
        ForEach(list, b, [&](cObj* o) { ObjPhase::Draw(list, o); });
    }
    static void Body(void*, void* data)
    {
        // The data is the list's own jobData_ entry set by Kick, so the list must stay alive until
        // the job has been waited for.
        auto* job = static_cast<cObjList::cJob*>(data);
        job->phase(*job->list, job->bucket);
    }
};

// ---- plain list

cObjListBase::~cObjListBase()
{
    cObjListBase::Shutdown();
}

int cObjListBase::Init(int capacity, Hw::cHeap* heap, int kind)
{
    // A list that is already set up is refused, so Shutdown must come between two calls.
    if (nodes_.IsCreated() || capacity <= 0 || heap == nullptr)
        return 0;
    if (!nodes_.Create(static_cast<std::size_t>(capacity), heap))
        return 0;
    // One byte for each node, found by the node's index, tells whether the entry holds a reference
    // on its object's files.
    holdsFiles_ = static_cast<std::uint8_t*>(heap->Alloc(static_cast<std::size_t>(capacity) + 1, 16, 0));
    if (holdsFiles_ == nullptr) {
        nodes_.Destroy();
        return 0;
    }
    std::memset(holdsFiles_, 0, static_cast<std::size_t>(capacity) + 1);
    kind_ = kind;
    return 1;
}

// Frees the nodes but destroys no object and releases no files; DeleteAll does that and has to
// come first where it is wanted. The watcher is told while the nodes still exist.
void cObjListBase::Shutdown()
{
    if (const cObjListWatch* w = Watch(); w != nullptr && w->cleared != nullptr)
        w->cleared(*this);
    Hw::Free(holdsFiles_);
    holdsFiles_ = nullptr;
    nodes_.Destroy();
}

// Without an environment or a lock in it, both Lock and Unlock do nothing, and the list must then
// be used from one thread at a time.
void cObjListBase::Lock() const
{
    if (env_ != nullptr && env_->lock != nullptr)
        env_->lock->Enter();
}

void cObjListBase::Unlock() const
{
    if (env_ != nullptr && env_->lock != nullptr)
        env_->lock->Leave();
}

// Tells whether an object takes part in a phase. Lists of kind 0 also obey the pause bits, chosen
// by id: 0x10011 looks at the player bit, 0x20000 at the enemy bit, 0x30100 at the bit for the
// rest. Retired and disabled objects fail in a list of any kind.
bool cObjListBase::Passes(const cObj* o) const
{
    if (kind_ == 0) {
        const std::uint32_t id = o->objId;
        std::uint32_t bit = ObjFlags::kPauseOther;
        if (id >= 0x10000 && id <= 0x1003F)
            bit = ObjFlags::kPausePlayer;
        else if (id >= 0x20000 && id <= 0x23FFF)
            bit = ObjFlags::kPauseEnemy;
        if (GameFlags::Test(ObjFlags::kPauseWord, bit))
            return false;
    }
    return (o->state.load() & ObjFlags::kStateRetired) == 0 && (o->flags.load() & ObjFlags::kFlagDisabled) == 0;
}

bool cObjListBase::DrawMaskPasses(const cObj* o) const
{
    if (kind_ != 0)
        return true;
    struct cRange {
        std::uint32_t first, last;
        int bit;
    };
    static constexpr cRange kRanges[] = {{0x10000, 0x1003F, 33}, {0x20000, 0x23FFF, 34}, {0x70000, 0x700FF, 36},
                                         {0x30000, 0x300FF, 38}, {0x40000, 0x43F3F, 39}, {0xC0000, 0xC00FF, 40}};
    const std::uint32_t id = o->objId;
    // The first range that holds the id decides, and a set debug bit hides the object: 0x20010
    // asks bit 34, while 0x50000 lies in no range and asks bit 35.
    for (const cRange& r : kRanges)
        if (id >= r.first && id <= r.last)
            return !ObjFlags::DebugBit(r.bit);
    return !ObjFlags::DebugBit(35);
}

bool cObjListBase::HoldsFiles(const cNode* node) const
{
    return holdsFiles_ != nullptr && holdsFiles_[nodes_.IndexOf(node)] != 0;
}

// Puts the object before the given node. End() as the result means that no node was to be had and
// the object is in no list, so it still belongs to the caller.
cObjListBase::cNode* cObjListBase::Link(cNode* before, cObj* object, bool holdsFiles)
{
    cNode* node = nodes_.Insert(before, object);
    if (node == nullptr)
        return End();
    // Nothing clears the byte when a node leaves, so both answers are written here. The watcher
    // comes after it and can already ask HoldsFiles.
    holdsFiles_[nodes_.IndexOf(node)] = holdsFiles ? 1 : 0;
    if (const cObjListWatch* w = Watch(); w != nullptr && w->linked != nullptr)
        w->linked(*this, node);
    return node;
}

// To be called before the node is erased, while the watcher can still read its object and
// neighbours.
void cObjListBase::WillUnlink(cNode* node)
{
    if (const cObjListWatch* w = Watch(); w != nullptr && w->unlinking != nullptr)
        w->unlinking(*this, node);
}

cObjListBase::cNode* cObjListBase::Insert(cObj* object, bool holdsFiles)
{
    return Link(End(), object, holdsFiles);
}

namespace {

struct cBirth {
    cObj* object;
    bool files;
};

bool EarlierBirth(const cBirth& a, const cBirth& b)
{
    return a.object->birthKey < b.object->birthKey;
}

} // namespace

// Brings the objects made by the last jobs into birth order at the end of the list, where Insert
// had appended them in whatever order the workers got there. Needs the lock.
void cObjListBase::SettleBirths()
{
    std::vector<cNode*> nodes;
    for (cNode* n = Begin(); n != End(); n = n->next)
        if (ObjOf(n)->birthKey != 0)
            nodes.push_back(n);
    // With the keys already rising nothing is moved and the watcher hears nothing.
    const bool inOrder = std::is_sorted(nodes.begin(), nodes.end(), [](const cNode* a, const cNode* b) {
        return ObjOf(a)->birthKey < ObjOf(b)->birthKey;
    });
    std::vector<cBirth> births;
    if (!inOrder)
        for (cNode* n : nodes) {
            // The files flag lives with the node, so it is read before the node goes.
            births.push_back({ObjOf(n), HoldsFiles(n)});
            WillUnlink(n);
            nodes_.Erase(n);
        }
    std::sort(births.begin(), births.end(), EarlierBirth);
    for (const cBirth& b : births)
        Link(End(), b.object, b.files);
    // Settled objects lose their key; with it they would be taken for new births at the next
    // serial point and moved again.
    for (cNode* n = Begin(); n != End(); n = n->next)
        ObjOf(n)->birthKey = 0;
}

// Removes the node, deletes its object and drops the file reference the entry held. Returns the
// following node, so a loop can erase while it walks.
cObjListBase::cNode* cObjListBase::Erase(cNode* node)
{
    if (node == nullptr || node == End())
        return End();
    cObj* o = ObjOf(node);
    const bool files = HoldsFiles(node);
    WillUnlink(node);
    cNode* next = nodes_.Erase(node);
    if (o != nullptr) {
        // Copied now because the object is gone by the time its files are released.
        const std::uint32_t id = o->objId;
        const std::int32_t variant = o->variant;
        o->Destroy(true);
        // The files go after the object: its model data points into them.
        if (files)
            ObjFileManager::ReleaseRef(static_cast<int>(id), variant);
    }
    return next;
}

void cObjListBase::RunPreUpdate()
{
    RunSerially<ObjPhase::PreUpdate>(*this);
}

void cObjListBase::RunUpdate()
{
    RunSerially<ObjPhase::Update>(*this);
}

void cObjListBase::RunPostUpdate()
{
    RunSerially<ObjPhase::PostUpdate>(*this);
}

void cObjListBase::RunDrawPrep()
{
    for (cNode* n = Begin(); n != End(); n = n->next)
        ObjPhase::Draw(*this, ObjOf(n));
}

void cObjListBase::RetireAll()
{
    for (cNode* n = Begin(); n != End(); n = n->next)
        ObjOf(n)->Retire();
}

// Handles the objects that have all bits of need set; with need 0 that is the whole list. A
// retired object is marked by one pass and deleted by a later one, so pointers to it stay readable
// for the time between.
void cObjListBase::PurgeWhere(std::uint32_t need)
{
    Lock();
    for (cNode* n = Begin(); n != End();) {
        cObj* o = ObjOf(n);
        const std::uint32_t state = o->state.load();
        if ((state & need) != need) {
            n = n->next;
            continue;
        }
        // Tests the state read at the top, so a mark set further down in this pass does not delete
        // the object at once.
        if (state & ObjFlags::kStateMarked) {
            n = Erase(n);
            continue;
        }
        if (state & ObjFlags::kStateRetired)
            o->state.fetch_or(ObjFlags::kStateMarked);
        n = n->next;
    }
    Unlock();
}

void cObjListBase::Purge()
{
    PurgeWhere(0);
}

void cObjListBase::PurgeFlagged()
{
    PurgeWhere(ObjFlags::kStateFlagged);
}

void cObjListBase::DeleteAll()
{
    Lock();
    // All are retired before the first is deleted, so each Retire still finds the other objects in
    // place.
    RetireAll();
    for (cNode* n = Begin(); n != End();)
        n = Erase(n);
    Unlock();
}

// ---- worker lists

int cObjList::Init(int capacity, Hw::cHeap* heap, int kind)
{
    if (!cObjListBase::Init(capacity, heap, kind))
        return 0;
    for (cNode*& s : starts_)
        s = nullptr;
    for (int b = 0; b < kObjBucketCount; ++b) {
        // Each bucket can take the whole list, because a deal may put every object into one.
        // DealTo therefore needs no bounds check.
        buckets_[b] = static_cast<cObj**>(heap->Alloc(sizeof(cObj*) * static_cast<std::size_t>(capacity), 16, 0));
        places_[b] = static_cast<std::uint32_t*>(
            heap->Alloc(sizeof(std::uint32_t) * static_cast<std::size_t>(capacity), 16, 0));
        if (buckets_[b] == nullptr || places_[b] == nullptr) {
            Shutdown();
            return 0;
        }
        jobData_[b] = cJob{this, b, nullptr, 0, 0};
    }
    dealOrder_ = static_cast<cDealt*>(heap->Alloc(sizeof(cDealt) * static_cast<std::size_t>(capacity), 16, 0));
    if (dealOrder_ == nullptr) {
        Shutdown();
        return 0;
    }
    ClearBuckets();
    jobs_ = 0;
    workerKicks_ = 0;
    for (auto& run : work_)
        for (std::uint64_t& w : run)
            w = 0;
    return 1;
}

void cObjList::Shutdown()
{
    for (cObj**& bucket : buckets_) {
        Hw::Free(bucket);
        bucket = nullptr;
    }
    for (std::uint32_t*& places : places_) {
        Hw::Free(places);
        places = nullptr;
    }
    Hw::Free(dealOrder_);
    dealOrder_ = nullptr;
    // Empty counts keep RunAllPhases from reading the freed buckets.
    for (int& c : counts_)
        c = 0;
    for (cNode*& s : starts_)
        s = nullptr;
    cObjListBase::Shutdown();
}

// Keeps the list in runs of rising category, with starts_ pointing at the first node of each run.
// The new object goes to the front of its run, the opposite end from the plain list. End() means
// it was not inserted.
cObjList::cNode* cObjList::Insert(cObj* object, bool holdsFiles)
{
    if (!nodes_.IsCreated() || !HasRoom())
        return End();
    const int c = ClampCategory(object->category);
    object->category = c;
    cNode* before = End();
    // Finds the first run at or after the category. With runs 1 and 4 present, an object of
    // category 2 goes before the first of 4, and one of category 5 goes to the end.
    for (int k = c; k < kObjCategoryCount; ++k) {
        if (starts_[k] != nullptr) {
            before = starts_[k];
            break;
        }
    }
    cNode* node = Link(before, object, holdsFiles);
    if (node == End())
        return node;
    if (const ObjScheduleRow* row = ObjScheduleFind(object->objId)) {
        object->pinnedWorker = row->pinned;
        object->heavy[0] = static_cast<std::uint32_t>(row->heavyMain);
        object->heavy[1] = static_cast<std::uint32_t>(row->heavyPost);
        object->heavy[2] = static_cast<std::uint32_t>(row->heavyNon);
    }
    // The new node stands before the former first one, so it becomes the start of its run.
    starts_[c] = node;
    return node;
}

// Moves the run's start past a node about to leave, or clears it when that was the last of its
// category. Must come before the erase, as it reads the node's next link and object.
void cObjList::ForgetStart(cNode* node)
{
    const int c = ClampCategory(ObjOf(node)->category);
    if (starts_[c] == node) {
        cNode* next = node->next;
        starts_[c] = next != End() && ClampCategory(ObjOf(next)->category) == c ? next : nullptr;
    }
}

// Takes the node out and leaves the object and its file reference alone. The files flag goes with
// the node, so a caller that inserts the object again must read it first.
cObjList::cNode* cObjList::Unlink(cNode* node)
{
    if (node == nullptr || node == End())
        return End();
    ForgetStart(node);
    WillUnlink(node);
    return nodes_.Erase(node);
}

cObjList::cNode* cObjList::Erase(cNode* node)
{
    if (node == nullptr || node == End())
        return End();
    ForgetStart(node);
    return cObjListBase::Erase(node);
}

// The same settling run by run. Insert puts objects at the front, so the right order here is
// falling keys.
void cObjList::SettleBirths()
{
    std::vector<cNode*> nodes;
    std::vector<cBirth> births;
    for (int c = 0; c < kObjCategoryCount; ++c) {
        nodes.clear();
        for (cNode* n = starts_[c]; n != nullptr && n != End() && ObjOf(n)->category == c; n = n->next)
            if (ObjOf(n)->birthKey != 0)
                nodes.push_back(n);
        // The newest stands first.
        if (std::is_sorted(nodes.begin(), nodes.end(),
                           [](const cNode* a, const cNode* b) { return ObjOf(a)->birthKey > ObjOf(b)->birthKey; }))
            continue;
        births.clear();
        for (cNode* n : nodes) {
            births.push_back({ObjOf(n), HoldsFiles(n)});
            Unlink(n);
        }
        std::sort(births.begin(), births.end(), EarlierBirth);
        // Inserting from the earliest to the latest leaves the latest in front: births 1, 2 and 3
        // end up as 3, 2, 1, as a serial run would have left them.
        for (const cBirth& b : births)
            Insert(b.object, b.files);
    }
    for (cNode* n = Begin(); n != End(); n = n->next)
        ObjOf(n)->birthKey = 0;
}

// Moves each object that asks for it to the run of its effective category. Objects that do not
// pass, such as paused ones, keep the request for a later call.
void cObjList::ApplyCategoryChanges()
{
    Lock();
    for (cNode* n = Begin(); n != End();) {
        cObj* o = ObjOf(n);
        if (!Passes(o) || (o->flags.load() & ObjFlags::kFlagCategoryChange) == 0) {
            n = n->next;
            continue;
        }
        const bool files = HoldsFiles(n);
        cNode* next = Unlink(n);
        o->category = ClampCategory(o->effectiveCategory);
        // Cleared before the insert: the object may land further along this walk, and with the
        // flag still set it would be moved again.
        o->flags.fetch_and(~ObjFlags::kFlagCategoryChange);
        Insert(o, files);
        n = next;
    }
    Unlock();
}

// The worker count asked for, held between 1 and the number of buckets and then to the threads
// really started: the default 4 with 3 threads gives 3.
int cObjList::WorkerCount() const
{
    int w = env_ != nullptr && env_->workerCount != nullptr ? env_->workerCount() : kDefaultWorkers;
    w = std::clamp(w, 1, kObjBucketCount);
    if (env_ != nullptr && env_->workers != nullptr && env_->workers->IsStarted())
        w = std::min(w, env_->workers->GetCount());
    return w;
}

void cObjList::ClearBuckets()
{
    for (int b = 0; b < kObjBucketCount; ++b) {
        counts_[b] = 0;
        costs_[b] = 0;
        pinned_[b] = 0;
    }
}

void cObjList::DealTo(int bucket, cObj* object, int place, std::uint64_t cost, bool pinned)
{
    places_[bucket][counts_[bucket]] = static_cast<std::uint32_t>(place);
    buckets_[bucket][counts_[bucket]++] = object;
    costs_[bucket] += cost;
    // Everything up to and including the last pinned entry is held for this bucket's own job.
    // After pinned, free, pinned, free the value is 3, and other jobs may take just the fourth.
    if (pinned)
        pinned_[bucket] = counts_[bucket];
}

cObj* cObjList::Taken(int b, int i, std::uint32_t& place) const
{
    // A negative index means the span has run out; place is then left alone.
    if (i < 0)
        return nullptr;
    place = places_[b][i];
    return buckets_[b][i];
}

cObj* cObjList::TakeOwn(int b, std::uint32_t& place)
{
    return Taken(b, spans_[b].TakeFront(), place);
}

cObj* cObjList::TakeOther(int b, std::uint32_t& place)
{
    // The owner takes from the front and helpers from the back, so they meet late, and the pinned
    // count bounds how far helpers may go.
    return Taken(b, spans_[b].TakeBack(static_cast<std::uint32_t>(pinned_[b])), place);
}

// Says how many jobs the given work pays for. With a timer of 10,000,000 ticks a second a wake
// costs 500 and a hand-off 50. For 1000 ticks, one worker awake and a limit of 4, job 2 leaves
// 950, job 3 leaves 450, and job 4 is not paid for, so the answer is 3.
int cObjList::WorkersForWork(std::uint64_t ticks, int w, int cpus, int awake)
{
    const std::int64_t frequency = Hw::GetTimerFrequency();
    // At least one tick, so that a coarse timer cannot make workers free of charge.
    const auto wake = static_cast<std::uint64_t>(std::max<std::int64_t>(frequency / kWorkPerWorkerDivisor, 1));
    const auto handOff = static_cast<std::uint64_t>(std::max<std::int64_t>(frequency / kWorkPerAwakeWorkerDivisor, 1));
    const int most = std::max(1, std::min(w, cpus));
    // The first job is the kicker's; job n + 1 needs worker n.
    int n = 1;
    for (std::uint64_t left = ticks; n < most; ++n) {
        const std::uint64_t cost = n - 1 < awake ? handOff : wake;
        if (left < cost)
            break;
        left -= cost;
    }
    return n;
}

int cObjList::LeastLoaded(int w, int prefer) const
{
    int best = prefer >= 0 && prefer < w ? prefer : 0;
    // Just a strictly lower cost replaces the choice, so ties stay with prefer. Costs 5, 3, 3, 9
    // give bucket 2 when 2 is preferred and bucket 1 without a preference.
    for (int b = 0; b < w; ++b)
        if (costs_[b] < costs_[best])
            best = b;
    return best;
}

// Estimates from the busy time that the last kick of the same run and category left in work_.
int cObjList::JobsFor(int w, int run, int category) const
{
    const JobManager* workers = env_ != nullptr ? env_->workers : nullptr;
    if (workers == nullptr || !workers->IsStarted())
        return 1;
    return WorkersForWork(work_[run][category], w, workers->GetUsableCpus(), workers->AwakeWorkers());
}

// Called with the lock held; drops it around the job. Workers past the last
// bucket that holds objects are not woken: they would have nothing to run;
// of the others only as many as the work of the last time pays for, and
// every one that holds a pinned object. Measured work that pays for one
// worker only wakes none (work never measured still goes to the workers).
void cObjList::Kick(int w, cPhase phase, int run, int category, int jobs)
{
    while (w > 0 && counts_[w - 1] == 0)
        --w;
    if (w == 0)
        return;
    ++jobs_;
    for (int b = 0; b < w; ++b)
        spans_[b].Reset(static_cast<std::uint32_t>(counts_[b]));
    // The phases may make objects or otherwise need the manager lock, so it cannot be held while
    // waiting for them. Links read before the kick may be stale after it.
    Unlock();
    JobManager* workers = env_ != nullptr ? env_->workers : nullptr;
    int ran = w;
    if (workers != nullptr && workers->IsStarted()) {
        const std::uint64_t work = work_[run][category];
        int n = std::min(jobs > 0 ? jobs : JobsFor(w, run, category), w);
        const bool here = n == 1 && work > 0;
        // Helpers may not take pinned entries, so a bucket that holds one needs its own job, and
        // with it the jobs below it.
        for (int b = n; b < w; ++b)
            if (pinned_[b] > 0)
                n = b + 1;
        // All filled buckets count here, not just those with a job: with 4 filled and 2 jobs,
        // those two also empty buckets 2 and 3.
        dealt_ = w;
        for (int b = 0; b < n; ++b) {
            jobData_[b].phase = phase;
            workers->SetFetch(nullptr, nullptr, b);
            workers->SetProcess(cObjListJobs::Body, &jobData_[b], b);
        }
        ran = workers->Kick(n, here ? JobManager::kKickHere : 0);
        if (!here)
            ++workerKicks_;
    } else {
        // On the caller each bucket runs whole, in order.
        dealt_ = 0;
        for (int b = 0; b < w; ++b)
            phase(*this, b);
    }
    std::uint64_t busy = 0;
    std::uint32_t staged = 0;
    // Reads back just the jobs that ran. The slot bits are cleared so that a smaller kick later
    // cannot merge them a second time.
    for (int b = 0; b < ran; ++b) {
        busy += jobData_[b].busy;
        staged |= jobData_[b].stagedSlot;
        jobData_[b].stagedSlot = 0;
    }
    // The kick's serial point: the attacks its jobs set up join the list,
    // the objects they made take their places.
    AtHitList::MergeStaged(staged);
    Lock();
    ObjBirths::Settle();
    Unlock();
    // Kept for JobsFor the next time this run reaches this category.
    work_[run][category] = busy;
    if (env_ != nullptr && env_->afterWait != nullptr)
        env_->afterWait();
    // The caller held the lock on entry and counts on holding it again.
    Lock();
}

cObjList::cNode* cObjList::CategoryEnd(cNode* node, int c) const
{
    while (node != End() && ObjOf(node)->category == c)
        node = node->next;
    return node;
}

// Runs the categories one after the other: the kick of one has ended before the next is dealt, so
// later categories see the finished work of earlier ones.
void cObjList::RunRoundRobin(cPhase phase, int run)
{
    Lock();
    for (int c = 0; c < kObjCategoryCount; ++c) {
        // Read anew for each category, because the kick before it may have changed the list.
        cNode* first = starts_[c];
        if (first == nullptr)
            continue;
        const int w = WorkerCount();
        ClearBuckets();
        int n = 0;
        // Objects go to the buckets in turn: five on 3 workers give 0 and 3, 1 and 4, and 2.
        for (cNode* node = first; node != End() && ObjOf(node)->category == c; node = node->next, ++n)
            DealTo(n % w, ObjOf(node), n, 0);
        if (counts_[0] > 0)
            Kick(w, phase, run, c);
    }
    Unlock();
}

// Deals the costliest objects first, each to the bucket with the least cost so far. With costs 9,
// 5, 4, 3, none heavy, on 2 workers and 2 jobs, bucket 1 gets 9 and 3 and bucket 0 gets 5 and 4.
// Returns the job count, which Kick must use since the ties were settled by it.
int cObjList::DealByCost(cNode* first, cNode* end, int w, int which, int run, int category)
{
    int m = 0;
    for (cNode* node = first; node != end; node = node->next, ++m) {
        cObj* o = ObjOf(node);
        // The list position is kept through the sort and becomes the place, so births and attacks
        // still follow list order and not the cost order of this frame.
        dealOrder_[m] = cDealt{o, ObjCost::Get(*o, which), m, o->heavy[which] != 0 ? 1 : 0};
    }
    const int jobs = JobsFor(std::min(w, m), run, category);
    // Heavy first, then (with buckets to choose from) the costliest first;
    // list order otherwise.
    const bool byCost = w > 1;
    std::sort(dealOrder_, dealOrder_ + m, [byCost](const cDealt& a, const cDealt& b) {
        if (a.heavy != b.heavy)
            return a.heavy > b.heavy;
        if (byCost && a.cost != b.cost)
            return a.cost > b.cost;
        return a.position < b.position;
    });
    // Ties to the bucket the kicker runs from the kick on (its last job).
    const int prefer = jobs >= 2 ? std::min(jobs, w) - 1 : -1;
    for (int i = 0; i < m; ++i) {
        // The pin holds just in a phase the object is heavy in; in the others it is dealt by cost
        // like the rest.
        cObj* o = dealOrder_[i].object;
        // A pinned worker past W would never run: the last one does.
        const int pinned = dealOrder_[i].heavy != 0 && o->pinnedWorker >= 0 ? std::min(o->pinnedWorker, w - 1) : -1;
        DealTo(pinned >= 0 ? pinned : LeastLoaded(w, prefer), o, dealOrder_[i].position, dealOrder_[i].cost,
               pinned >= 0);
    }
    return jobs;
}

void cObjList::RunBalanced(cPhase phase, int which, int run)
{
    Lock();
    for (int c = 0; c < kObjCategoryCount; ++c) {
        cNode* first = starts_[c];
        if (first == nullptr)
            continue;
        const int w = WorkerCount();
        ClearBuckets();
        const int jobs = DealByCost(first, CategoryEnd(first, c), w, which, run, c);
        Kick(w, phase, run, c, jobs);
    }
    Unlock();
}

void cObjList::RunPreUpdate()
{
    RunRoundRobin(cObjListJobs::Pre, kRunPre);
}

void cObjList::RunUpdateSimple()
{
    RunRoundRobin(cObjListJobs::Update, kRunUpdate);
}

void cObjList::RunPostUpdateSimple()
{
    RunRoundRobin(cObjListJobs::Post, kRunPost);
}

// Deals the whole list in one kick, with no order between categories.
void cObjList::RunNonPhaseSimple()
{
    Lock();
    const int w = WorkerCount();
    ClearBuckets();
    int m = 0;
    for (cNode* node = Begin(); node != End(); node = node->next) {
        cObj* o = ObjOf(node);
        const bool first = std::find(std::begin(kNonPhaseWorker0), std::end(kNonPhaseWorker0), o->objId) !=
                           std::end(kNonPhaseWorker0);
        // Counted before the deal, so the free objects start at worker 1 and reach worker 0 last,
        // which already has the ids kept for it. With 4 workers the first object goes to bucket 1
        // and the fourth to 0. The place is still the position from 0.
        ++m;
        DealTo(first ? 0 : m % w, o, m - 1, 0, first);
    }
    // An empty list has no job to run.
    if (m > 0)
        Kick(w, cObjListJobs::Non, kRunNon, 0);
    Unlock();
}

void cObjList::RunDrawPrep()
{
    Lock();
    ClearBuckets();
    int n = 0;
    for (cNode* node = Begin(); node != End(); node = node->next, ++n)
        DealTo(n % kDrawWorkers, ObjOf(node), n, 0);
    int w = kDrawWorkers;
    if (env_ != nullptr && env_->workers != nullptr && env_->workers->IsStarted())
        w = std::min(w, env_->workers->GetCount());
    // Fewer workers than buckets: the rest run on the last worker's turn.
    for (int b = w; b < kDrawWorkers; ++b)
        for (int i = 0; i < counts_[b]; ++i)
            DealTo(w - 1, buckets_[b][i], static_cast<int>(places_[b][i]), 0);
    if (n > 0)
        Kick(w, cObjListJobs::Draw, kRunDraw, 0);
    Unlock();
}

// Runs every phase of each object in bucket k on the calling thread. It uses what the last deal
// left there and takes no lock, so no object may be deleted between that deal and this call.
void cObjList::RunAllPhases(int k)
{
    if (k < 0 || k >= kObjBucketCount)
        return;
    for (int i = 0; i < counts_[k]; ++i) {
        cObj* o = buckets_[k][i];
        if (!Passes(o))
            continue;
        cObj::SetCurrentObject(o);
        ObjPhase::AllPhases(o);
        cObj::SetCurrentObject(nullptr);
    }
}

// Fills bucket 0 with the list in order and leaves it there without a kick, ready for
// RunAllPhases(0).
void cObjList::CollectIntoFirstBucket()
{
    Lock();
    ClearBuckets();
    int n = 0;
    for (cNode* node = Begin(); node != End(); node = node->next, ++n)
        DealTo(0, ObjOf(node), n, 0);
    Unlock();
}

// ---- main list

void cObjMainList::RunUpdate()
{
    // The costs the deal reads are the ones this phase callback writes, so each frame is balanced
    // by the times of the one before; the two arguments must name the same cost.
    RunBalanced(cObjListJobs::UpdateMeasured, ObjCost::kMain, kRunUpdate);
}

void cObjMainList::RunPostUpdate()
{
    RunBalanced(cObjListJobs::PostMeasured, ObjCost::kPost, kRunPost);
}

void cObjMainList::RunNonPhase()
{
    Lock();
    const int w = WorkerCount();
    ClearBuckets();
    const int jobs = DealByCost(Begin(), End(), w, ObjCost::kNon, kRunNon, 0);
    if (Count() > 0)
        Kick(w, cObjListJobs::Non, kRunNon, 0, jobs);
    // Serially, in list order, on a snapshot: SerialUpdate may create objects.
    int n = 0;
    // The jobs are over, so bucket 0 is free to hold the snapshot, and it has room for the whole
    // list.
    cObj** serial = buckets_[0];
    for (cNode* node = Begin(); node != End(); node = node->next)
        serial[n++] = ObjOf(node);
    counts_[0] = n;
    // Released before the serial calls, which may need the lock to make objects. Those new objects
    // are not in the snapshot and do not run in this pass.
    Unlock();
    // Passes is asked right before each call, since an earlier SerialUpdate may have retired or
    // disabled a later object.
    for (int i = 0; i < n; ++i)
        if (Passes(serial[i]))
            ObjPhase::Serial(serial[i]);
}
