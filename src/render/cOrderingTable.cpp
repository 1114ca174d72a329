#include "render/cOrderingTable.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/cDrawItem.h"
#include "hw/memory/HwHeap.h"
#include "hw/thread/JobManager.h"

#include <cstring>
#include <limits>

namespace Hw {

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
    return index > 0 && static_cast<std::uint32_t>(index) < subListCount_ ? static_cast<std::uint32_t>(index) : 0;
}

int cOrderingTable::Entry(cDrawItem* item, std::uint32_t bucket)
{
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
    cOrderingNode* node = pool_->Take(s);
    if (node == nullptr)
        return 0;
    node->item = item;
    node->next = nullptr;
    cBucket& b = current_[s][bucket];
    if (b.tail != nullptr)
        b.tail->next = node;
    else
        b.head = node;
    b.tail = node;
    return 1;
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
    std::memset(current_[0], 0, std::size_t{bucketCount_} * subListCount_ * sizeof(cBucket));
}

void cOrderingTable::Release()
{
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
