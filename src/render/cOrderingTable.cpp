/*
 * Entry picks the calling thread's sub-list, takes a node from the shared pool and links it at the
 * tail of a bucket in the current half. Each node also gets a key made from the thread's entry
 * owner and that owner's running count. After the tables and the pool have flipped, OrderDrawn
 * uses the keys to relink the drawn nodes, and Draw then walks them. The buckets only point at
 * pool nodes, so the pool must outlive their use and flip in step with its tables.
 */
#include "render/cOrderingTable.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/cDrawItem.h"
#include "hw/memory/HwHeap.h"
#include "hw/thread/JobManager.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Hw {
namespace {

// One per thread, so workers can run different owners at once without a lock. It stays set until
// SetEntryOwner is called again on that thread.
thread_local cEntryOwner* tEntryOwner = nullptr;

constexpr std::uint32_t kOwnerShift = 32;

// The key of the next entry of the calling thread: 0 without an owner, else
// the owner's serial + 1 above its entry count of the fill.
std::uint64_t NextKey(std::uint32_t fill)
{
    cEntryOwner* owner = tEntryOwner;
    if (owner == nullptr)
        return 0;
    // A new fill number means the pool has flipped or been reset, so the owner's count restarts at
    // its first entry of that fill.
    if (owner->fill != fill) {
        owner->fill = fill;
        owner->entries = 0;
    }
    const std::uint32_t n = owner->entries;
    // The count stops at its maximum instead of wrapping to 0, which would put late entries in
    // front of early ones.
    if (n != std::numeric_limits<std::uint32_t>::max())
        owner->entries = n + 1;
    // The + 1 keeps the key above 0 even for serial 0. The third entry of serial 2 has n = 2 and
    // gets 0x300000002.
    return (std::uint64_t{owner->serial} + 1) << kOwnerShift | n;
}

// Whether `next` goes on the run `previous` ends: both of no owner, or the
// same owner's next entry.
bool ContinuesRun(const cOrderingNode& previous, const cOrderingNode& next)
{
    // An owner's key is at least 2^32, so it can't equal 0 + 1 and join a run of no owner.
    return next.key == 0 ? previous.key == 0 : next.key == previous.key + 1;
}

} // namespace

void cOrderingTable::SetEntryOwner(cEntryOwner* owner)
{
    tEntryOwner = owner;
}

cEntryOwner* cOrderingTable::GetEntryOwner()
{
    return tEntryOwner;
}

int cOrderingTable::Create(std::uint32_t bucketCount, std::uint32_t subListCount, cOrderingNodePool* pool,
                           cHeap* heap, const JobManager* workers)
{
    const std::uint64_t halfSize = std::uint64_t{bucketCount} * subListCount * sizeof(cBucket);
    if (half_[0][0] != nullptr || half_[1][0] != nullptr || bucketCount == 0 || subListCount == 0 ||
        subListCount > kMaxSubLists || pool == nullptr || pool->GetSubListCount() < subListCount || heap == nullptr ||
        halfSize > std::numeric_limits<std::uint32_t>::max()) {
        HwDebugPrint("[OrderingTable] 作成に失敗しました\n");
        Release();
        return 0;
    }
    for (auto& half : half_) {
        auto* block = static_cast<cBucket*>(heap->Alloc(halfSize, alignof(cBucket), kAllocNormal));
        if (block == nullptr) {
            HwDebugPrint("[OrderingTable] メモリの確保に失敗しました\n");
            Release();
            return 0;
        }
        std::memset(block, 0, halfSize);
        // The sub-lists lie end to end in one block: with 100 buckets, bucket 7 of sub-list 2 is
        // block[207]. half[0] is therefore also the start of the block, which Flip and Release
        // rely on.
        for (std::uint32_t k = 0; k < subListCount; ++k)
            half[k] = block + std::size_t{k} * bucketCount;
    }
    pool_ = pool;
    workers_ = workers;
    bucketCount_ = bucketCount;
    subListCount_ = subListCount;
    parity_ = 0;
    std::memcpy(current_, half_[0], sizeof(current_));
    return 1;
}

std::uint32_t cOrderingTable::WorkerIndex() const
{
    if (workers_ == nullptr)
        return 0;
    const int index = workers_->GetWorkerIndex();
    // Negative indices and those past the last sub-list fall back to 0, the one sub-list that is
    // locked.
    return index > 0 && static_cast<std::uint32_t>(index) < subListCount_ ? static_cast<std::uint32_t>(index) : 0;
}

int cOrderingTable::Entry(cDrawItem* item, std::uint32_t bucket)
{
    // Destroyed on return, so a lock taken for this entry lasts until the node is linked.
    std::unique_lock<std::mutex> hold;
    return Entry(item, bucket, hold);
}

int cOrderingTable::Entry(cDrawItem* item, std::uint32_t bucket, std::unique_lock<std::mutex>& hold)
{
    if (item == nullptr || bucket >= bucketCount_)
        return 0;
    const std::uint32_t s = WorkerIndex();
    // Sub-list 0 is shared by worker 0 and every non-worker thread; the
    // others have a single writer each.
    if (s == 0 && hold.mutex() != &pool_->SharedGuard())
        hold = std::unique_lock<std::mutex>(pool_->SharedGuard());
    return Link(item, bucket, s);
}

int cOrderingTable::Link(cDrawItem* item, std::uint32_t bucket, std::uint32_t s)
{
    // Taken before the bucket is touched, so a used-up sub-list leaves the bucket as it was.
    cOrderingNode* node = pool_->Take(s);
    if (node == nullptr)
        return 0;
    node->item = item;
    node->next = nullptr;
    node->table = this;
    // Asked for only once a node is in hand: a refused entry uses up no number, and the owner's
    // keys stay consecutive.
    node->key = NextKey(pool_->GetFill());
    node->bucket = bucket;
    cBucket& b = current_[s][bucket];
    if (b.tail != nullptr)
        b.tail->next = node;
    else
        b.head = node;
    b.tail = node;
    return 1;
}

void cOrderingTable::ClearDrawn(std::uint32_t bucket)
{
    cBucket* const* drawn = half_[1 - parity_];
    if (drawn[0] == nullptr || bucket >= bucketCount_)
        return;
    for (std::uint32_t k = 0; k < subListCount_; ++k)
        drawn[k][bucket] = cBucket{nullptr, nullptr};
}

void cOrderingTable::AppendDrawn(cOrderingNode* node)
{
    cBucket* const* drawn = half_[1 - parity_];
    if (drawn[0] == nullptr || node->bucket >= bucketCount_)
        return;
    // All nodes go to sub-list 0, whichever sub-list they were taken from; ClearDrawn has emptied
    // the others for this bucket.
    cBucket& b = drawn[0][node->bucket];
    node->next = nullptr;
    if (b.tail != nullptr)
        b.tail->next = node;
    else
        b.head = node;
    b.tail = node;
}

// In: the pool's drawn nodes, each with its table, bucket and key. State:
// the drawn halves of those tables. Out: the nodes relinked, run by run: a
// run is a stretch of one sub-list's nodes of no owner, or of one owner's
// consecutive entries; the runs go in key order (runs of no owner keyed by
// their place, below every owner's key). Runs already in that order are the
// walk's own order (bucket, sub-list, entry) and stay as linked.
void cOrderingTable::OrderDrawn(const cOrderingNodePool& pool)
{
    cOrderingRun* runs = pool.Runs();
    const std::uint32_t capacity = pool.GetCapacity();
    const std::uint32_t subLists = pool.GetSubListCount();
    if (runs == nullptr)
        return;
    std::uint32_t count = 0;
    bool ordered = true;
    for (std::uint32_t s = 0; s < subLists; ++s) {
        const cOrderingNode* nodes = pool.DrawnNodes(s);
        const std::uint32_t used = std::min(pool.GetDrawnCount(s), capacity);
        for (std::uint32_t i = 0; i < used; ++i) {
            // With a capacity of 100, node 5 of sub-list 2 is at 205. The relinking below gets
            // both back: 205 / 100 = 2 and 205 % 100 = 5.
            const std::uint32_t at = s * capacity + i;
            // The test on i ends a run at each sub-list's end, so the nodes of a run lie in one
            // array.
            if (i > 0 && ContinuesRun(nodes[i - 1], nodes[i])) {
                runs[count - 1].end = at + 1;
                continue;
            }
            // A run of no owner takes its run number as key. That stays below 2^32, so it sorts
            // ahead of the owners and keeps its place among its like.
            runs[count] = cOrderingRun{nodes[i].key != 0 ? nodes[i].key : count, at, at + 1};
            // If sub-list 0 holds serial 3 and sub-list 1 holds serial 1, the keys are 4 << 32 and
            // then 2 << 32, and the runs need sorting.
            ordered = ordered && (count == 0 || runs[count - 1].key < runs[count].key);
            ++count;
        }
    }
    if (ordered)
        return;
    // Every bucket is emptied before the first append. Clearing during the appends would drop
    // nodes already relinked into a shared bucket.
    for (std::uint32_t s = 0; s < subLists; ++s) {
        const cOrderingNode* nodes = pool.DrawnNodes(s);
        const std::uint32_t used = std::min(pool.GetDrawnCount(s), capacity);
        for (std::uint32_t i = 0; i < used; ++i)
            nodes[i].table->ClearDrawn(nodes[i].bucket);
    }
    std::sort(runs, runs + count, [](const cOrderingRun& a, const cOrderingRun& b) {
        // std::sort is not stable, so equal keys are settled by position, which differs for every
        // run.
        return a.key != b.key ? a.key < b.key : a.first < b.first;
    });
    for (std::uint32_t r = 0; r < count; ++r) {
        cOrderingNode* nodes = pool.DrawnNodes(runs[r].first / capacity);
        for (std::uint32_t at = runs[r].first; at < runs[r].end; ++at) {
            // The node stays where it is in the pool; only its link changes. Its own table is
            // used, so one pass orders all the tables sharing the pool.
            cOrderingNode* node = &nodes[at % capacity];
            node->table->AppendDrawn(node);
        }
    }
}

void cOrderingTable::Draw() const
{
    const cBucket* const* drawn = half_[1 - parity_];
    if (drawn[0] == nullptr)
        return;
    for (std::uint32_t b = 0; b < bucketCount_; ++b)
        for (std::uint32_t k = 0; k < subListCount_; ++k)
            for (const cOrderingNode* node = drawn[k][b].head; node != nullptr; node = node->next)
                node->item->Draw();
}

bool cOrderingTable::DrawnHalfHoldsOnly(const cDrawItem* item) const
{
    // Entry refuses null items, so asking for null is true only when the half has no nodes.
    const cBucket* const* drawn = half_[1 - parity_];
    if (drawn[0] == nullptr)
        return true;
    for (std::uint32_t k = 0; k < subListCount_; ++k)
        for (std::uint32_t b = 0; b < bucketCount_; ++b)
            for (const cOrderingNode* node = drawn[k][b].head; node != nullptr; node = node->next)
                if (node->item != item)
                    return false;
    return true;
}

void cOrderingTable::Flip()
{
    if (half_[0][0] == nullptr)
        return;
    parity_ = 1 - parity_;
    std::memcpy(current_, half_[parity_], sizeof(current_));
    // Only the half about to be filled is cleared, in one go from the start of its block. The
    // drawn half keeps its links until the next Flip.
    std::memset(current_[0], 0, std::size_t{bucketCount_} * subListCount_ * sizeof(cBucket));
}

void cOrderingTable::Release()
{
    // Only the first pointer of each half came from the heap; the others point inside its block.
    // The pool is not owned and is just forgotten.
    Free(half_[0][0]);
    Free(half_[1][0]);
    pool_ = nullptr;
    workers_ = nullptr;
    std::memset(current_, 0, sizeof(current_));
    std::memset(half_, 0, sizeof(half_));
    bucketCount_ = 0;
    parity_ = 0;
    subListCount_ = 0;
}

} // namespace Hw
