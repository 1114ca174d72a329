#pragma once
// Re-entrant lock used by the heaps and most managers. Entering or leaving a
// lock that was never initialised does not lock; it reports an assertion.

#include <mutex>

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

    // Spin count the OS lock is given before a waiting thread sleeps.
    static constexpr int kSpinCount = 4000;

private:
    std::recursive_mutex* mutex_ = nullptr;
    bool initialised_ = false;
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
