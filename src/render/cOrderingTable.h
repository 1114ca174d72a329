#pragma once
// One ordering table: a fixed number of buckets, double-buffered, one
// sub-list per worker. Writers fill the current half; Draw walks the other.
// Order of a walk: bucket, then sub-list, then entry order. Which worker
// runs which object changes from run to run, so the manager puts each
// drawn bucket in an order of the writers' owners (OrderDrawn).

#include "render/cEntryOwner.h"
#include "render/cOrderingNodePool.h"

#include <cstdint>
#include <mutex>

class JobManager;
class cDrawItem;

namespace Hw {

class cHeap;

class cOrderingTable {
public:
    static constexpr std::uint32_t kMaxSubLists = cOrderingNodePool::kMaxSubLists;

    // The calling thread's entries are `owner`'s from now on (null: no
    // one's).
    static void SetEntryOwner(cEntryOwner* owner);
    static cEntryOwner* GetEntryOwner();
    // After every table of the pool and the pool have flipped: each bucket
    // the pool's drawn nodes went into holds them in sub-list 0, in an order
    // no worker's timing decides: the entries of no owner first (sub-list 0's,
    // then the other sub-lists', each in entry order), then by owner serial,
    // each owner's in entry order.
    static void OrderDrawn(const cOrderingNodePool& pool);

    cOrderingTable() = default;
    ~cOrderingTable() { Release(); }
    cOrderingTable(const cOrderingTable&) = delete;
    cOrderingTable& operator=(const cOrderingTable&) = delete;

    // 1/0. The workers of `workers` (may be null: every entry goes to
    // sub-list 0) select the sub-lists. Fails, leaving the table released,
    // when it is already created, a count is out of range, the pool has fewer
    // sub-lists or an allocation fails.
    int Create(std::uint32_t bucketCount, std::uint32_t subListCount, cOrderingNodePool* pool, cHeap* heap,
               const JobManager* workers);
    // 1/0: 0 for a null item, a bucket >= the bucket count, or a used-up
    // sub-list. Safe from any thread between two flips.
    int Entry(cDrawItem* item, std::uint32_t bucket);
    // The same for one of several entries in a row: sub-list 0's guard is
    // taken into `hold` by the first that needs it and kept there for the
    // rest (the holder enters nothing else while it holds it).
    int Entry(cDrawItem* item, std::uint32_t bucket, std::unique_lock<std::mutex>& hold);
    // The caller's sub-list: its worker index; 0 for worker 0, every other
    // thread, and an index beyond the sub-lists.
    std::uint32_t WorkerIndex() const;
    // Draws every item of the half that is not current.
    void Draw() const;
    // Whether that half holds no item.
    bool DrawnHalfEmpty() const { return DrawnHalfHoldsOnly(nullptr); }
    // Whether every entry of that half is `item` (true for none).
    bool DrawnHalfHoldsOnly(const cDrawItem* item) const;
    // Makes the filled half the drawn one and starts the other empty.
    void Flip();
    void Release();
    std::uint32_t GetBucketCount() const { return bucketCount_; }

private:
    // Links the item at the end of the bucket of sub-list s; 0 when the
    // sub-list is used up.
    int Link(cDrawItem* item, std::uint32_t bucket, std::uint32_t s);
    // The drawn half's bucket empty in every sub-list; the node at the end
    // of its sub-list 0.
    void ClearDrawn(std::uint32_t bucket);
    void AppendDrawn(cOrderingNode* node);

    struct cBucket {
        cOrderingNode* head;
        cOrderingNode* tail;
    };

    cOrderingNodePool* pool_ = nullptr;
    cBucket* current_[kMaxSubLists] = {};
    std::uint32_t bucketCount_ = 0;
    std::uint32_t parity_ = 0;
    std::uint32_t subListCount_ = 0;
    const JobManager* workers_ = nullptr;
    cBucket* half_[2][kMaxSubLists] = {};
};

} // namespace Hw
