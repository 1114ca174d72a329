#pragma once
// The nodes behind every ordering table: per sub-list, two halves of a fixed
// number of nodes each. One sub-list is filled by one writer (sub-list 0 by
// every writer that is not a worker of index 1 or more, under SharedGuard).

#include <atomic>
#include <cstdint>
#include <mutex>

class cDrawItem;

namespace Hw {

class cHeap;
class cOrderingTable;

struct cOrderingNode {
    cDrawItem* item;
    cOrderingNode* next;
    // Where it went, and its writer's place in the frame's order (0: a
    // writer without an owner; see cOrderingTable::SetEntryOwner).
    cOrderingTable* table;
    std::uint64_t key;
    std::uint32_t bucket;
};

// A stretch of one sub-list's drawn nodes, [first, end) counted over the
// sub-lists laid end to end, and the key it is ordered by.
struct cOrderingRun {
    std::uint64_t key;
    std::uint32_t first;
    std::uint32_t end;
};

class cOrderingNodePool {
public:
    static constexpr std::uint32_t kMaxSubLists = 6;

    cOrderingNodePool() = default;
    ~cOrderingNodePool() { Release(); }
    cOrderingNodePool(const cOrderingNodePool&) = delete;
    cOrderingNodePool& operator=(const cOrderingNodePool&) = delete;

    // 1/0. Fails (and releases) when already created, when the sub-list
    // count is 0 or above kMaxSubLists, or when an allocation fails.
    int Create(std::uint32_t nodesPerSubList, std::uint32_t subListCount, cHeap* heap);
    // The next unused node of sub-list s in the current half, or null when
    // that sub-list is used up (or s is out of range).
    cOrderingNode* Take(std::uint32_t s);
    // Saves the use counts, toggles the half and starts it empty.
    void Flip();
    // Starts the current half over without toggling.
    void Reset();
    void Release();

    std::uint32_t GetCapacity() const { return capacity_; }
    std::uint32_t GetSubListCount() const { return subListCount_; }
    std::uint32_t GetUseCount(std::uint32_t s) const { return s < kMaxSubLists ? used_[s].count : 0; }
    // The nodes of the half filled before the last Flip, and their count.
    cOrderingNode* DrawnNodes(std::uint32_t s) const { return s < subListCount_ ? half_[1 - parity_][s] : nullptr; }
    std::uint32_t GetDrawnCount(std::uint32_t s) const { return s < subListCount_ ? saved_[1 - parity_][s] : 0; }
    // Room for a run per node of one half (ordering the drawn half).
    cOrderingRun* Runs() const { return runs_; }
    // Counts the fills: a new one starts at every Flip and Reset.
    std::uint32_t GetFill() const { return fill_.load(std::memory_order_relaxed); }
    // Held around every entry into sub-list 0, which several threads share.
    std::mutex& SharedGuard() { return sharedGuard_; }

private:
    void ClearUse();

    cOrderingNode* current_[kMaxSubLists] = {};
    std::uint32_t capacity_ = 0;
    // Each sub-list's writer counts on a line of its own, apart from the
    // words every writer reads.
    struct alignas(64) cUse {
        std::uint32_t count = 0;
    };
    cUse used_[kMaxSubLists];
    std::uint32_t parity_ = 0;
    std::uint32_t subListCount_ = 0;
    cOrderingNode* half_[2][kMaxSubLists] = {};
    std::uint32_t saved_[2][kMaxSubLists] = {};
    cOrderingRun* runs_ = nullptr;
    std::atomic<std::uint32_t> fill_{0};
    alignas(64) std::mutex sharedGuard_;
};

} // namespace Hw
