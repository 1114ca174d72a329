#include "hw/thread/HwReadMostlyLock.h"

#include <thread>

namespace Hw {

namespace {

// The reads this thread holds: the lock, the slot it counted on, the depth.
// A thread holds reads of more locks at once than this only in a fault; the
// extra ones are then counted without nesting.
struct cHeldRead {
    const cReadMostlyLock* lock;
    int slot;
    int depth;
};
constexpr int kHeldReads = 8;
thread_local cHeldRead tHeld[kHeldReads] = {};

cHeldRead* HeldBy(const cReadMostlyLock* lock)
{
    for (cHeldRead& h : tHeld)
        if (h.lock == lock)
            return &h;
    return nullptr;
}

} // namespace

void cReadMostlyLock::lock_shared()
{
    if (cHeldRead* held = HeldBy(this)) {
        ++held->depth;
        return;
    }
    const int slot = GetThreadSlot();
    std::atomic<int>& reads = lines_[slot].reads;
    for (;;) {
        reads.fetch_add(1, std::memory_order_seq_cst);
        if (!writing_.load(std::memory_order_seq_cst))
            break;
        reads.fetch_sub(1, std::memory_order_release);
        while (writing_.load(std::memory_order_acquire))
            std::this_thread::yield();
    }
    if (cHeldRead* free = HeldBy(nullptr))
        *free = {this, slot, 1};
}

void cReadMostlyLock::unlock_shared()
{
    cHeldRead* held = HeldBy(this);
    if (held != nullptr && --held->depth > 0)
        return;
    const int slot = held != nullptr ? held->slot : GetThreadSlot();
    if (held != nullptr)
        *held = {};
    lines_[slot].reads.fetch_sub(1, std::memory_order_release);
}

void cReadMostlyLock::lock()
{
    writers_.lock();
    writing_.store(true, std::memory_order_seq_cst);
    for (const cLine& line : lines_)
        while (line.reads.load(std::memory_order_seq_cst) != 0)
            std::this_thread::yield();
}

void cReadMostlyLock::unlock()
{
    writing_.store(false, std::memory_order_release);
    writers_.unlock();
}

int cReadMostlyLock::ReadsUnderWay() const
{
    int n = 0;
    for (const cLine& line : lines_)
        n += line.reads.load(std::memory_order_relaxed);
    return n;
}

} // namespace Hw
