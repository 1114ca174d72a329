#pragma once
// A word one thread writes while others may read or write it at the same
// time, with no order asked of it beyond its own value: relaxed loads and
// stores. Objects of one update category run in parallel on the workers,
// so a word of one object that another object writes in those phases is
// one of these; the categories and phases are ordered by the job kicks and
// waits, which is all the order its readers in later phases need.

#include <atomic>

namespace Hw {

template <class T>
class cSharedWord {
public:
    cSharedWord(T value = T{}) : word_(value) {}
    cSharedWord(const cSharedWord& other) : word_(other.Load()) {}
    cSharedWord& operator=(const cSharedWord& other)
    {
        Store(other.Load());
        return *this;
    }
    cSharedWord& operator=(T value)
    {
        Store(value);
        return *this;
    }
    operator T() const { return Load(); }
    T Load() const { return word_.load(std::memory_order_relaxed); }
    void Store(T value) { word_.store(value, std::memory_order_relaxed); }
    T Exchange(T value) { return word_.exchange(value, std::memory_order_relaxed); }
    // Bits set or kept whole (integer words): no other thread's change to
    // the other bits is lost. Each answers the word before.
    T Or(T bits) { return word_.fetch_or(bits, std::memory_order_relaxed); }
    T And(T bits) { return word_.fetch_and(bits, std::memory_order_relaxed); }

private:
    std::atomic<T> word_;
};

} // namespace Hw
