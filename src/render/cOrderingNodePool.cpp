/*
 * Hands out nodes by bumping a use count per sub-list, so taking a node allocates nothing and
 * nodes are not returned singly. Flip leaves the filled half readable as the drawn one while the
 * other half is filled from its start. Create must succeed before Take gives anything, since the
 * sub-list count is 0 until then.
 */
#include "render/cOrderingNodePool.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"

#include <cstring>
#include <limits>

namespace Hw {

int cOrderingNodePool::Create(std::uint32_t nodesPerSubList, std::uint32_t subListCount, cHeap* heap)
{
    bool created = runs_ != nullptr;
    for (const auto& half : half_)
        for (const cOrderingNode* nodes : half)
            created = created || nodes != nullptr;
    // Runs are counted over the sub-lists end to end in 32 bits.
    const std::uint64_t nodes = std::uint64_t{nodesPerSubList} * subListCount;
    // A second Create also ends in Release, so the existing nodes are lost as well.
    if (created || subListCount == 0 || subListCount > kMaxSubLists || nodesPerSubList == 0 || heap == nullptr ||
        nodes > std::numeric_limits<std::uint32_t>::max()) {
        HwDebugPrint("[OrderingNodePool] 作成に失敗しました\n");
        Release();
        return 0;
    }
    for (auto& half : half_) {
        for (std::uint32_t s = 0; s < subListCount; ++s) {
            half[s] = static_cast<cOrderingNode*>(
                heap->Alloc(std::size_t{nodesPerSubList} * sizeof(cOrderingNode), alignof(cOrderingNode), kAllocNormal));
            if (half[s] == nullptr) {
                HwDebugPrint("[OrderingNodePool] メモリの確保に失敗しました\n");
                Release();
                return 0;
            }
        }
    }
    runs_ = static_cast<cOrderingRun*>(
        heap->Alloc(static_cast<std::size_t>(nodes) * sizeof(cOrderingRun), alignof(cOrderingRun), kAllocNormal));
    if (runs_ == nullptr) {
        HwDebugPrint("[OrderingNodePool] メモリの確保に失敗しました\n");
        Release();
        return 0;
    }
    capacity_ = nodesPerSubList;
    subListCount_ = subListCount;
    parity_ = 0;
    // Copies the sub-lists' pointers, not the nodes.
    std::memcpy(current_, half_[0], sizeof(current_));
    ClearUse();
    std::memset(saved_, 0, sizeof(saved_));
    return 1;
}

cOrderingNode* cOrderingNodePool::Take(std::uint32_t s)
{
    // The range test comes first because it keeps s inside used_.
    if (s >= subListCount_ || used_[s].count >= capacity_)
        return nullptr;
    return &current_[s][used_[s].count++];
}

void cOrderingNodePool::Flip()
{
    // Saved under the outgoing parity, because the drawn getters read index 1 - parity_. Leaving
    // half 0 writes saved_[0]; parity_ then becomes 1 and they read saved_[0].
    for (std::uint32_t k = 0; k < kMaxSubLists; ++k)
        saved_[parity_][k] = used_[k].count;
    parity_ = 1 - parity_;
    Reset();
}

void cOrderingNodePool::Reset()
{
    std::memcpy(current_, half_[parity_], sizeof(current_));
    ClearUse();
    // Owners compare this number to notice that their entry count must start again. Release does
    // not set it back.
    fill_.fetch_add(1, std::memory_order_relaxed);
}

void cOrderingNodePool::ClearUse()
{
    for (cUse& use : used_)
        use.count = 0;
}

void cOrderingNodePool::Release()
{
    for (auto& half : half_)
        for (cOrderingNode*& nodes : half) {
            Free(nodes);
            // The null lets a later Create pass its test for existing nodes.
            nodes = nullptr;
        }
    Free(runs_);
    runs_ = nullptr;
    std::memset(current_, 0, sizeof(current_));
    ClearUse();
    std::memset(saved_, 0, sizeof(saved_));
    capacity_ = 0;
    parity_ = 0;
    subListCount_ = 0;
}

} // namespace Hw
