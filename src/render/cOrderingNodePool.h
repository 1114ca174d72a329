#pragma once
// The nodes behind every ordering table: per sub-list, two halves of a fixed
// number of nodes each. One sub-list is filled by one writer (sub-list 0 by
// every writer that is not a worker of index 1 or more, under SharedGuard).

#include <cstdint>
#include <mutex>

class cDrawItem;

namespace Hw {

class cHeap;

struct cOrderingNode {
    cDrawItem* item;
    cOrderingNode* next;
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
    std::uint32_t GetUseCount(std::uint32_t s) const { return s < kMaxSubLists ? used_[s] : 0; }
    // Held around every entry into sub-list 0, which several threads share.
    std::mutex& SharedGuard() { return sharedGuard_; }

private:
    cOrderingNode* current_[kMaxSubLists] = {};
    std::uint32_t capacity_ = 0;
    std::uint32_t used_[kMaxSubLists] = {};
    std::uint32_t parity_ = 0;
    std::uint32_t subListCount_ = 0;
    cOrderingNode* half_[2][kMaxSubLists] = {};
    std::uint32_t saved_[2][kMaxSubLists] = {};
    std::mutex sharedGuard_;
};

} // namespace Hw
