#include "hw/thread/HwCriticalSection.h"

#include "hw/debug/HwDebug.h"
#include "hw/thread/JobGate.h"
#include "platform/os/Thread.h"

#include <algorithm>
#include <atomic>
#include <new>

namespace {
constexpr const char* kAssertFormat = "ASSERT:false file:common\\src\\hw\\thread\\HwCriticalSection line:%d";
constexpr int kEnterLine = 40;
constexpr int kLeaveLine = 51;

std::atomic<int> gOrderViolations{0};
std::atomic<std::uint64_t> gSleeps{0};
// The most pauses between two tries of a spinning Enter.
constexpr int kMaxPausesPerTry = 16;

#ifndef NDEBUG
// The ranked locks this thread holds, in the order taken (re-entries too).
constexpr int kHeldDepth = 32;
struct cHeldLocks {
    const HwCriticalSection* lock[kHeldDepth];
    int rank[kHeldDepth];
    int count = 0;
};
thread_local cHeldLocks tHeld;

void NoteEnter(const HwCriticalSection* lock, int rank)
{
    if (rank == kLockRankNone)
        return;
    cHeldLocks& h = tHeld;
    bool reentry = false;
    for (int i = 0; i < h.count; ++i)
        reentry = reentry || h.lock[i] == lock;
    for (int i = 0; i < h.count && !reentry; ++i) {
        if (h.rank[i] > rank) {
            gOrderViolations.fetch_add(1);
            HwDebugPrint("[HwCriticalSection] lock order: rank %d taken while rank %d is held\n", rank, h.rank[i]);
            break;
        }
    }
    if (h.count < kHeldDepth) {
        h.lock[h.count] = lock;
        h.rank[h.count] = rank;
        ++h.count;
    }
}

void NoteLeave(const HwCriticalSection* lock)
{
    cHeldLocks& h = tHeld;
    for (int i = h.count - 1; i >= 0; --i) {
        if (h.lock[i] == lock) {
            for (int k = i; k + 1 < h.count; ++k) {
                h.lock[k] = h.lock[k + 1];
                h.rank[k] = h.rank[k + 1];
            }
            --h.count;
            return;
        }
    }
}
#else
void NoteEnter(const HwCriticalSection*, int) {}
void NoteLeave(const HwCriticalSection*) {}
#endif
} // namespace

int HwCriticalSection::OrderViolationCount()
{
    return gOrderViolations.load();
}

std::uint64_t HwCriticalSection::SleepCount()
{
    return gSleeps.load(std::memory_order_relaxed);
}

int HwCriticalSection::Init()
{
    if (initialised_)
        return 0;
    mutex_ = new (storage_) std::recursive_mutex();
    // One processor: the holder cannot leave while the waiter spins. Counted
    // once (a system call), at the first lock: every object holds a lock, and
    // a lock's waiters come from any of the process's threads.
    static const bool severalProcessors = Platform::UsableCpuCount() > 1;
    spins_ = severalProcessors ? kSpinCount : 0;
    initialised_ = true;
    return 1;
}

void HwCriticalSection::Delete()
{
    if (!initialised_)
        return;
    mutex_->~recursive_mutex();
    mutex_ = nullptr;
    initialised_ = false;
}

void HwCriticalSection::Enter()
{
    if (!initialised_) {
        HwDebugPrint(kAssertFormat, kEnterLine);
        return;
    }
    NoteEnter(this, rank_);
    if (mutex_->try_lock())
        return;
    // Held elsewhere: the sections are short, so the waiter tries again on
    // its processor, the pauses between tries growing, and sleeps only once
    // the spin count is spent (a sleeper's wake costs more than most
    // sections: tens of microseconds on a virtual machine).
    for (int paused = 0, step = 1; paused < spins_; paused += step, step = std::min(step * 2, kMaxPausesPerTry)) {
        for (int i = 0; i < step; ++i)
            JobGate::CpuPause();
        if (mutex_->try_lock())
            return;
    }
    gSleeps.fetch_add(1, std::memory_order_relaxed);
    mutex_->lock();
}

void HwCriticalSection::Leave()
{
    if (!initialised_) {
        HwDebugPrint(kAssertFormat, kLeaveLine);
        return;
    }
    mutex_->unlock();
    NoteLeave(this);
}
