/*
 * Guards the cue layer with a recursive mutex and records its depth and owner, so a thread can ask
 * whether it holds the lock. AtomExLockScope pairs Enter and Leave over a scope.
 */
#pragma once
// The cue layer's lock: recursive, with a nesting count for diagnostics.

#include <atomic>
#include <mutex>
#include <thread>

class AtomExLock {
public:
    void Enter()
    {
        mutex_.lock();
        if (depth_.fetch_add(1, std::memory_order_relaxed) == 0)
            owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
    void Leave()
    {
        // The owner is cleared before the unlock; afterwards it could overwrite the id of the next
        // holder.
        if (depth_.fetch_sub(1, std::memory_order_relaxed) == 1)
            owner_.store(std::thread::id(), std::memory_order_relaxed);
        mutex_.unlock();
    }
    int Depth() const { return depth_.load(std::memory_order_relaxed); }
    // True on the thread that holds the lock.
    bool HeldByCaller() const { return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

private:
    std::recursive_mutex mutex_;
    std::atomic<int> depth_{0};
    std::atomic<std::thread::id> owner_{};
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
