/*
 * Keeps a wrapping counter of broken objects and capped drop counts for four items, without locks.
 * Each change computes the next value from a loaded one and retries when another thread got in
 * between. The four item counts share a single word, so their total is checked and raised in one
 * step.
 */
#include "scene/ProgressBreakCounts.h"

#include <atomic>

namespace {

constexpr int kBreakWrap = 10000;
constexpr std::uint32_t kFirstLimitedItem = 0x90010;
constexpr int kLimitedItems = 4;
constexpr int kEachCap = 5;
constexpr int kTotalCap = 6;
// The four counts packed into one word, 8 bits each, so the total cap
// holds across items.
constexpr int kCountBits = 8;

std::atomic<int> gBreakCount{0};
std::atomic<std::uint32_t> gItemCounts{0};

int CountOf(std::uint32_t word, int item)
{
    return static_cast<int>((word >> (item * kCountBits)) & 0xFFu);
}

int ItemIndex(std::uint32_t id)
{
    return id >= kFirstLimitedItem && id < kFirstLimitedItem + kLimitedItems
               ? static_cast<int>(id - kFirstLimitedItem)
               : -1;
}

} // namespace

int ProgressAddBreakCount(int n)
{
    int old = gBreakCount.load();
    int next = 0;
    do {
        // The second remainder brings negative sums into range: 0 with n -1 gives 9999.
        next = ((old + n) % kBreakWrap + kBreakWrap) % kBreakWrap;
    } while (!gBreakCount.compare_exchange_weak(old, next));
    return next;
}

int ProgressBreakCount()
{
    return gBreakCount.load();
}

int ProgressCountItemDrop(std::uint32_t id)
{
    const int item = ItemIndex(id);
    if (item < 0)
        return 1;
    std::uint32_t old = gItemCounts.load();
    std::uint32_t next = 0;
    do {
        int total = 0;
        for (int i = 0; i < kLimitedItems; ++i)
            total += CountOf(old, i);
        // Tested before the item's own cap: counts 5, 1, 0, 0 refuse all four items, while 5, 0,
        // 0, 0 still allow the first without counting it.
        if (total >= kTotalCap)
            return 0;
        if (CountOf(old, item) >= kEachCap)
            return 1;
        next = old + (1u << (item * kCountBits));
    } while (!gItemCounts.compare_exchange_weak(old, next));
    return 1;
}

int ProgressItemDropCount(std::uint32_t id)
{
    const int item = ItemIndex(id);
    return item < 0 ? 0 : CountOf(gItemCounts.load(), item);
}

void ProgressResetBreakCounts()
{
    gBreakCount.store(0);
    gItemCounts.store(0);
}
