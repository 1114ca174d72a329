#pragma once
// Re-entrant lock used by the heaps and most managers. Entering or leaving a
// lock that was never initialised does not lock; it reports an assertion.
// A thread that finds the lock held spins for up to kSpinCount pauses
// (none with one usable processor) before it sleeps.
//
// A lock may carry a rank of the game's lock order: a thread takes ranked
// locks in ascending rank only. Debug builds check it at every Enter and
// report a lock taken while a higher-ranked one is held.

#include <cstdint>
#include <mutex>

// The game's lock order, lowest first.
enum eLockRank : int {
    kLockRankNone = 0,
    kLockRankObjManager = 1,
    kLockRankTargetList = 2,
    kLockRankHitLists = 3,
    kLockRankGroupSets = 4,
};

class HwCriticalSection {
public:
    HwCriticalSection() = default;
    ~HwCriticalSection() { Delete(); }
    HwCriticalSection(const HwCriticalSection&) = delete;
    HwCriticalSection& operator=(const HwCriticalSection&) = delete;

    // 1 when it initialised the lock, 0 when it already was.
    int Init();
    void Delete();
    void Enter();
    void Leave();
    bool IsInitialised() const { return initialised_; }
    void SetRank(int rank) { rank_ = rank; }
    int GetRank() const { return rank_; }

    // Lock-order breaches seen so far (always 0 in release builds).
    static int OrderViolationCount();
    // How often an Enter has slept on a held lock since the start.
    static std::uint64_t SleepCount();

    // Spin count the OS lock is given before a waiting thread sleeps.
    static constexpr int kSpinCount = 4000;

private:
    std::recursive_mutex* mutex_ = nullptr;
    bool initialised_ = false;
    int rank_ = kLockRankNone;
    int spins_ = 0;
    alignas(std::recursive_mutex) unsigned char storage_[sizeof(std::recursive_mutex)];
};

// Holds a HwCriticalSection for a scope.
class HwLockGuard {
public:
    explicit HwLockGuard(HwCriticalSection& lock) : lock_(lock) { lock_.Enter(); }
    ~HwLockGuard() { lock_.Leave(); }
    HwLockGuard(const HwLockGuard&) = delete;
    HwLockGuard& operator=(const HwLockGuard&) = delete;

private:
    HwCriticalSection& lock_;
};
