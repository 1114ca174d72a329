#pragma once
// A fixed list of pointers to hit records, kept in insertion order. Appends
// take the list's lock and publish the new count with a release store, so
// readers on any thread see every slot up to the count they acquire. Entries
// are only ever taken out of the order at serial points (Compact, Clear,
// RemoveIf); a record that goes away at any other time leaves a null
// tombstone, which readers skip and the next serial point compacts.
//
// A record is listed at most once: setting it up again while it is listed
// only refreshes its data, keeps its place in the order and takes no second
// slot. T keeps the mark in a member `listed` (std::int32_t, only touched
// through Mark): set by the add that lists the record (or claims it for a
// later AppendClaimed), cleared when the record leaves the list.

#include "hw/thread/HwCriticalSection.h"

#include <atomic>
#include <cstdint>

template <typename T>
class cHitVolumeList {
public:
    static constexpr int kCapacity = 512;

    void Startup()
    {
        lock_.Init();
        Clear();
    }
    void Shutdown()
    {
        Clear();
        lock_.Delete();
    }
    bool IsStarted() const { return lock_.IsInitialised(); }

    // A full (or stopped) list refuses the record.
    void Add(T* record)
    {
        if (record == nullptr || !IsStarted())
            return;
        // A record set up again while listed takes neither slot nor lock.
        if (Mark(record).load(std::memory_order_relaxed) != 0)
            return;
        HwLockGuard guard(lock_);
        const int n = count_.load(std::memory_order_relaxed);
        if (Mark(record).load(std::memory_order_relaxed) != 0 || n >= kCapacity)
            return;
        Mark(record).store(1, std::memory_order_relaxed);
        slots_[n].store(record, std::memory_order_relaxed);
        count_.store(n + 1, std::memory_order_release);
    }

    // Marks a record that is not listed as the caller's to list later (with
    // AppendClaimed, or Unclaim): false when it is listed or claimed already.
    bool Claim(T* record)
    {
        return Mark(record).load(std::memory_order_relaxed) == 0 &&
               Mark(record).exchange(1, std::memory_order_relaxed) == 0;
    }
    static void Unclaim(T* record) { Mark(record).store(0, std::memory_order_relaxed); }
    static bool Listed(const T* record) { return Mark(record).load(std::memory_order_relaxed) != 0; }
    // Serial points only: lists claimed records in the given order; those
    // a full list refuses are unclaimed.
    void AppendClaimed(T* const* records, int count)
    {
        HwLockGuard guard(lock_);
        int n = count_.load(std::memory_order_relaxed);
        for (int i = 0; i < count; ++i) {
            if (n < kCapacity)
                slots_[n++].store(records[i], std::memory_order_relaxed);
            else
                Unclaim(records[i]);
        }
        count_.store(n, std::memory_order_release);
    }

    // Safe from any thread: every slot whose record drop accepts becomes null.
    template <typename Drop>
    void UnlinkIf(Drop drop)
    {
        if (!IsStarted())
            return;
        HwLockGuard guard(lock_);
        const int n = count_.load(std::memory_order_relaxed);
        for (int i = 0; i < n; ++i) {
            T* r = slots_[i].load(std::memory_order_relaxed);
            if (r != nullptr && drop(*r)) {
                Unclaim(r);
                slots_[i].store(nullptr, std::memory_order_relaxed);
            }
        }
    }
    // A record that is not listed costs no walk.
    void Unlink(const T* record)
    {
        if (!IsStarted() || Mark(record).load(std::memory_order_relaxed) == 0)
            return;
        HwLockGuard guard(lock_);
        UnlinkIf([record](const T& r) { return &r == record; });
    }

    // Serial points only: drops tombstones and every record keep refuses.
    template <typename Keep>
    void KeepIf(Keep keep)
    {
        if (!IsStarted())
            return;
        HwLockGuard guard(lock_);
        const int n = count_.load(std::memory_order_relaxed);
        int kept = 0;
        for (int i = 0; i < n; ++i) {
            T* r = slots_[i].load(std::memory_order_relaxed);
            if (r == nullptr)
                continue;
            if (keep(*r))
                slots_[kept++].store(r, std::memory_order_relaxed);
            else
                Unclaim(r);
        }
        count_.store(kept, std::memory_order_release);
    }
    void Compact()
    {
        KeepIf([](const T&) { return true; });
    }
    void Remove(const T* record)
    {
        KeepIf([record](const T& r) { return &r != record; });
    }
    // Serial points only.
    void Clear()
    {
        if (!IsStarted()) {
            count_.store(0, std::memory_order_release);
            return;
        }
        KeepIf([](const T&) { return false; });
    }

    // Slots up to here are published; a slot may read null (a tombstone).
    int Count() const { return count_.load(std::memory_order_acquire); }
    T* At(int i) const { return slots_[i].load(std::memory_order_relaxed); }

    // Calls f(record) for every live record, in list order.
    template <typename F>
    void ForEach(F f) const
    {
        const int n = Count();
        for (int i = 0; i < n; ++i)
            if (T* r = At(i))
                f(*r);
    }

private:
    static std::atomic_ref<std::int32_t> Mark(const T* record)
    {
        return std::atomic_ref<std::int32_t>(const_cast<T*>(record)->listed);
    }

    HwCriticalSection lock_;
    std::atomic<T*> slots_[kCapacity] = {};
    std::atomic<int> count_{0};
};
