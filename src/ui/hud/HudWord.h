#pragma once
// A HUD request word: written by object updates on the move workers and
// read by the next HUD frame, so relaxed loads and stores (no order is
// needed between words).

#include <atomic>

template <class T>
class cHudWord {
public:
    cHudWord(T value = T{}) : word(value) {}
    cHudWord(const cHudWord& other) : word(other.Load()) {}
    cHudWord& operator=(const cHudWord& other)
    {
        word.store(other.Load(), std::memory_order_relaxed);
        return *this;
    }
    cHudWord& operator=(T value)
    {
        word.store(value, std::memory_order_relaxed);
        return *this;
    }
    operator T() const { return Load(); }
    T Load() const { return word.load(std::memory_order_relaxed); }

private:
    std::atomic<T> word;
};
