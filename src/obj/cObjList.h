#pragma once
// Object lists: fixed-capacity linked lists of live objects that run the
// objects' per-frame operations. The plain list keeps append order and runs
// serially; the worker lists keep their objects sorted by update category
// (0-15; within a category the latest insert first) and run each category's
// objects in parallel on the workers, one category after another; the main
// list balances the workers by each object's cost of the previous frame.
//
// Threading: objects are inserted only under the manager lock; dealing,
// category changes and purges hold it too and drop it before a kick. Each
// worker runs its own bucket from the front, then takes the rest of the
// other buckets from their backs, so a category ends at most one object
// after its first worker runs out; a pinned object (and everything dealt
// before it) stays with its bucket's worker. A category wakes as many
// workers as its last frame's work pays for; one whose measured work pays
// for a single worker wakes none: the calling thread runs it in worker 0's
// place (its thread slot and index). Kick and Wait are the barriers:
// between categories no callback runs.

#include "hw/thread/JobSpan.h"
#include "render/cFixedList.h"

#include <atomic>
#include <cstdint>

class cObj;
class JobManager;
class HwCriticalSection;

namespace Hw {
class cHeap;
}

constexpr int kObjCategoryCount = 16;
constexpr int kObjBucketCount = 5;

// Heavy objects are dealt first; a pinned one always to its worker.
struct ObjScheduleRow {
    std::uint32_t id;
    std::int32_t pinned;
    std::int32_t heavyMain;
    std::int32_t heavyPost;
    std::int32_t heavyNon;
};
// The row of an id, or null.
const ObjScheduleRow* ObjScheduleFind(std::uint32_t id);

// What the lists run on, shared by every list of the manager.
struct cObjListEnv {
    JobManager* workers = nullptr;     // "MoveJob"; null: buckets run in order on the caller
    HwCriticalSection* lock = nullptr; // the manager lock
    int (*workerCount)() = nullptr;    // W, 3-5; null: 4
    void (*afterWait)() = nullptr;     // after every job: the releases queued during it
};

class cObjListBase;

// Watches a list's members: linked after a node joins, unlinking before one
// leaves, cleared when the storage goes. Called where the list changes,
// under the manager lock.
struct cObjListWatch {
    void (*linked)(cObjListBase& list, cFixedList::cNode* node) = nullptr;
    void (*unlinking)(cObjListBase& list, cFixedList::cNode* node) = nullptr;
    void (*cleared)(cObjListBase& list) = nullptr;
};

class cObjListBase {
public:
    // Node of the list; the value is the object.
    using cNode = cFixedList::cNode;

    cObjListBase() = default;
    virtual ~cObjListBase();
    cObjListBase(const cObjListBase&) = delete;
    cObjListBase& operator=(const cObjListBase&) = delete;

    // 1/0: 0 when already initialised or the heap has no room.
    virtual int Init(int capacity, Hw::cHeap* heap, int kind);
    // Frees the storage; the objects must have been deleted (DeleteAll).
    virtual void Shutdown();
    void SetEnv(const cObjListEnv* env) { env_ = env; }
    // One watch a list (null: none); set under the manager lock.
    void SetWatch(const cObjListWatch* watch) { watch_.store(watch, std::memory_order_release); }
    const cObjListWatch* Watch() const { return watch_.load(std::memory_order_acquire); }

    virtual void RunPreUpdate();
    virtual void RunUpdate();
    virtual void RunPostUpdate();
    virtual void RunNonPhase() {}
    virtual void RunDrawPrep();

    void RetireAll();
    // State bit 1: erased; else state bit 0: gets bit 1.
    void Purge();
    // The same for the objects with state bit 3 only.
    void PurgeFlagged();
    void DeleteAll();

    int Count() const { return static_cast<int>(nodes_.GetCount()); }
    int Capacity() const { return static_cast<int>(nodes_.GetCapacity()); }
    int HasRoom() const { return nodes_.IsCreated() && Count() < Capacity() ? 1 : 0; }
    int Kind() const { return kind_; }
    cNode* Begin() const { return nodes_.Begin(); }
    cNode* End() const { return nodes_.End(); }
    static cObj* ObjOf(const cNode* node) { return static_cast<cObj*>(node->value); }

    // The node now holding the object (End() when full: callers check
    // HasRoom under the manager lock first). holdsFiles: erasing releases a
    // reference on the object's files.
    virtual cNode* Insert(cObj* object, bool holdsFiles = true);
    // Releases the files (when held), deletes the object, frees the node;
    // the next node.
    virtual cNode* Erase(cNode* node);
    // Whether the object the node holds took a file reference.
    bool HoldsFiles(const cNode* node) const;
    // The objects the kick's jobs made (birthKey set) stand where one thread
    // making them in key order would have put them (appended here), and
    // their keys are cleared. Manager lock held, no job running.
    virtual void SettleBirths();

    // The per-object filter of every phase: not paused (kind 0 only), not
    // retired, not disabled.
    bool Passes(const cObj* object) const;
    // The draw mask of kind 0 lists (debug bits); other lists pass.
    bool DrawMaskPasses(const cObj* object) const;

protected:
    cNode* Link(cNode* before, cObj* object, bool holdsFiles);
    // The purge step over the objects whose state has every bit of `need`.
    void PurgeWhere(std::uint32_t need);
    void Lock() const;
    void Unlock() const;
    // The watch's unlinking call; every erase of a node makes it first.
    void WillUnlink(cNode* node);

    cFixedList nodes_;
    std::uint8_t* holdsFiles_ = nullptr; // per node position
    int kind_ = 0;
    const cObjListEnv* env_ = nullptr;
    std::atomic<const cObjListWatch*> watch_{nullptr};
};

class cObjList : public cObjListBase {
public:
    int Init(int capacity, Hw::cHeap* heap, int kind) override;
    void Shutdown() override;

    void RunPreUpdate() override;
    void RunUpdate() override { RunUpdateSimple(); }
    void RunPostUpdate() override { RunPostUpdateSimple(); }
    void RunNonPhase() override { RunNonPhaseSimple(); }
    void RunDrawPrep() override;   // whole list over 5 workers
    // Round-robin; the non phase deals the whole list, four ids on worker 0.
    void RunUpdateSimple();
    void RunPostUpdateSimple();
    void RunNonPhaseSimple();

    cNode* Insert(cObj* object, bool holdsFiles = true) override;
    cNode* Erase(cNode* node) override;
    // Erase without releasing files or deleting the object.
    cNode* Unlink(cNode* node);
    // Each category's births head it in falling key order (Insert puts the
    // newest first).
    void SettleBirths() override;

    // Moves the objects with flag 0x2000 to their requested category.
    void ApplyCategoryChanges();
    // Every phase of the objects in bucket k, on the calling thread.
    void RunAllPhases(int k);
    // Every object into bucket 0 in list order.
    void CollectIntoFirstBucket();

    cNode* CategoryStart(int c) const { return c >= 0 && c < kObjCategoryCount ? starts_[c] : nullptr; }
    int BucketCount(int b) const { return counts_[b]; }
    cObj* BucketAt(int b, int i) const { return buckets_[b][i]; }
    std::uint64_t BucketCost(int b) const { return costs_[b]; }
    // Jobs kicked since Init (tests and the benchmark).
    int JobsRun() const { return jobs_; }
    // Of those, the kicks that handed jobs to workers (not run here).
    int WorkerKicks() const { return workerKicks_; }

    using cPhase = void (*)(cObjList& list, int bucket);
    // The runs whose work of the last frame each list keeps, per category.
    enum eRun : int { kRunPre, kRunUpdate, kRunPost, kRunNon, kRunDraw, kRunCount };
    // Ticks the run's jobs were busy last time (tests and the benchmark).
    std::uint64_t LastWork(int run, int category) const { return work_[run][category]; }
    // How many jobs a run of that much work is kicked as when w are dealt
    // to: the kicker's own, then one a worker the work pays for (5 us for
    // each of the first `awake` workers, which spin and need no wake, 50 us
    // for each other one); at most one a usable processor, at least one.
    static int WorkersForWork(std::uint64_t ticks, int w, int cpus, int awake = 0);

protected:
    int WorkerCount() const;
    void ClearBuckets();
    // place: the object's position in the run's list order; pinned: the
    // object stays with the bucket's worker.
    void DealTo(int bucket, cObj* object, int place, std::uint64_t cost, bool pinned = false);
    // The bucket of least cost among 0..w-1: on ties `prefer` when it is
    // one of them, else the lowest.
    int LeastLoaded(int w, int prefer = -1) const;
    // The jobs a run over w buckets is kicked as, from the run's work of
    // the last time (1 without workers).
    int JobsFor(int w, int run, int category) const;
    // Runs phase on buckets 0..w-1 (the lock not held) and waits; `run` and
    // `category` name the work kept for the next time; `jobs` as JobsFor
    // gave it when the deal was planned for it (negative: JobsFor's now).
    void Kick(int w, cPhase phase, int run, int category, int jobs = -1);
    // Deals each category round-robin and runs phase on it.
    void RunRoundRobin(cPhase phase, int run);
    // Deals each category by cost (heavy first) and runs phase on it.
    void RunBalanced(cPhase phase, int which, int run);
    // The next object of bucket b for its own worker (front) or for another
    // (back, never below the pinned part); null when none is left.
    // `place` gets the object's position.
    cObj* TakeOwn(int b, std::uint32_t& place);
    cObj* TakeOther(int b, std::uint32_t& place);
    cObj* Taken(int b, int i, std::uint32_t& place) const;
    // Deals the nodes from first up to end by cost `which`: the heavy ones
    // first, a pinned heavy one to its worker (at most w-1); among the
    // others the costliest first (w > 1), each to the least loaded bucket,
    // the kicker's bucket first on ties: the costliest object starts at the
    // kick, never behind a worker's wake. Gives the jobs the kick of those
    // nodes pays for (JobsFor over as many buckets as nodes, at most w;
    // `run` and `category` name the work kept for it).
    int DealByCost(cNode* first, cNode* end, int w, int which, int run, int category);
    // The node leaves its category's start.
    void ForgetStart(cNode* node);
    // The first node after the objects of category c that start at node.
    cNode* CategoryEnd(cNode* node, int c) const;

    cNode* starts_[kObjCategoryCount] = {};
    int counts_[kObjBucketCount] = {};
    std::uint64_t costs_[kObjBucketCount] = {};
    cObj** buckets_[kObjBucketCount] = {};
    // Each bucket entry's position in list order (the order its attack
    // volumes are listed in, on any worker count).
    std::uint32_t* places_[kObjBucketCount] = {};
    // The deal's order (capacity entries).
    struct cDealt {
        cObj* object;
        std::uint64_t cost;
        std::int32_t position;
        std::int32_t heavy;
    };
    cDealt* dealOrder_ = nullptr;
    // The count of each bucket's first objects only its worker runs.
    int pinned_[kObjBucketCount] = {};
    // What is left of each bucket during a job.
    JobSpan spans_[kObjBucketCount];
    // The buckets of the running job (the others' are taken from).
    int dealt_ = 0;
    // A line each: every job writes its own busy time at its end.
    struct alignas(64) cJob {
        cObjList* list;
        int bucket;
        cPhase phase;
        std::uint64_t busy; // ticks of the last job
        // The job's attack stage (AtHitList::cStageScope::SlotBit).
        std::uint32_t stagedSlot;
    };
    cJob jobData_[kObjBucketCount] = {};
    std::uint64_t work_[kRunCount][kObjCategoryCount] = {};
    int jobs_ = 0;
    int workerKicks_ = 0;

    friend struct cObjListJobs;
};

// Objects made on the workers join their lists in the order the makers'
// threads reach the lock. ObjBirths keys each by its maker's place in the
// deal and the maker's count, and the kick's serial point re-orders them by
// key: the list then reads the same on any number of workers.
namespace ObjBirths {
// The key of an object being made now: 0 outside a phase's job.
std::uint64_t Key();
// After the object joined the list, under the manager lock: keys it and
// keeps the list for Settle.
void Note(cObjListBase& list, cObj& object);
// The kick's serial point, under the manager lock: every noted list settles.
void Settle();
} // namespace ObjBirths

class cObjMainList : public cObjList {
public:
    void RunUpdate() override;     // by main cost
    void RunPostUpdate() override; // by post cost
    void RunNonPhase() override;   // whole list by non-phase cost, then SerialUpdate in order
};
