#pragma once
// The cue layer's lock: recursive, with a nesting count for diagnostics.

#include <atomic>
#include <mutex>

class AtomExLock {
public:
    void Enter()
    {
        mutex_.lock();
        depth_.fetch_add(1, std::memory_order_relaxed);
    }
    void Leave()
    {
        depth_.fetch_sub(1, std::memory_order_relaxed);
        mutex_.unlock();
    }
    int Depth() const { return depth_.load(std::memory_order_relaxed); }

private:
    std::recursive_mutex mutex_;
    std::atomic<int> depth_{0};
};

class AtomExLockScope {
public:
    explicit AtomExLockScope(AtomExLock& lock) : lock_(lock) { lock_.Enter(); }
    ~AtomExLockScope() { lock_.Leave(); }
    AtomExLockScope(const AtomExLockScope&) = delete;
    AtomExLockScope& operator=(const AtomExLockScope&) = delete;

private:
    AtomExLock& lock_;
};
