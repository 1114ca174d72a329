#pragma once
// A reader-writer lock for records written at the frame's serial point and
// read by the workers all through the pass. Each thread slot counts its
// reads on a line of its own, so that readers on five workers write no
// line another reader writes (a shared reader count would travel between
// their caches at every read). A writer announces itself and waits for
// the reads under way; a read that meets a writer backs off until it is
// done. Reads nest: a thread's read within its own read never waits, even
// for a writer already announced. It meets std::shared_lock and
// std::lock_guard.

#include "hw/thread/HwThreadSlot.h"

#include <atomic>
#include <mutex>

namespace Hw {

class cReadMostlyLock {
public:
    cReadMostlyLock() = default;
    cReadMostlyLock(const cReadMostlyLock&) = delete;
    cReadMostlyLock& operator=(const cReadMostlyLock&) = delete;

    void lock();
    void unlock();
    void lock_shared();
    void unlock_shared();

    // Reads under way on every slot, and whether a writer has announced
    // itself (for tests).
    int ReadsUnderWay() const;
    bool WriterAnnounced() const { return writing_.load(std::memory_order_relaxed); }

private:
    struct alignas(64) cLine {
        std::atomic<int> reads{0};
    };
    cLine lines_[kThreadSlotCount];
    alignas(64) std::atomic<bool> writing_{false};
    std::mutex writers_;
};

} // namespace Hw
