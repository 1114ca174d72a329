#pragma once
// The HUD's request words, written by object updates on the move workers
// while the HUD frame may be running on the update thread.
//
// cHudWord: a value with no order asked of it (relaxed loads and stores).
// cHudPost: a one-frame request. A post stores it after the values it goes
// with (release); the frame takes it, an exchange to 0 at the point it is
// read (acquire), so a post landing while the frame runs is the next
// frame's, never cleared unseen.
// cHudLatch: a request that stays until the frame drops it. The frame notes
// the word at its start; its drop clears the request only if no post came
// since, so a later post stays for the next frame.

#include "hw/thread/HwSharedWord.h"

#include <atomic>
#include <cstdint>

template <class T>
using cHudWord = Hw::cSharedWord<T>;

template <class T>
class cHudPost {
public:
    cHudPost(T value = T{}) : word_(value) {}
    cHudPost(const cHudPost& other) : word_(T(other)) {}
    cHudPost& operator=(const cHudPost& other) { return *this = T(other); }
    cHudPost& operator=(T value)
    {
        word_.store(value, std::memory_order_release);
        return *this;
    }
    operator T() const { return word_.load(std::memory_order_acquire); }
    T Take() { return word_.exchange(T{}, std::memory_order_acq_rel); }

private:
    std::atomic<T> word_;
};

class cHudLatch {
public:
    cHudLatch(std::int32_t on = 0) : word_(on != 0 ? kOn : 0u) {}
    cHudLatch(const cHudLatch& other) : word_(other.Note()) {}
    cHudLatch& operator=(const cHudLatch& other)
    {
        word_.store(other.Note(), std::memory_order_release);
        return *this;
    }
    // Nonzero posts the request; 0 drops it whatever was posted.
    cHudLatch& operator=(std::int32_t on)
    {
        if (on == 0) {
            word_.fetch_and(~kOn, std::memory_order_acq_rel);
            return *this;
        }
        // Each post also moves the count above the request bit.
        std::uint32_t was = word_.load(std::memory_order_relaxed);
        while (!word_.compare_exchange_weak(was, (was + kCount) | kOn, std::memory_order_acq_rel,
                                            std::memory_order_relaxed)) {
        }
        return *this;
    }
    operator std::int32_t() const { return (word_.load(std::memory_order_acquire) & kOn) != 0 ? 1 : 0; }
    // The frame's note at its start.
    std::uint32_t Note() const { return word_.load(std::memory_order_acquire); }
    // Drops the request unless a post (or another drop) came after the note.
    void DropNoted(std::uint32_t noted)
    {
        std::uint32_t expected = noted;
        word_.compare_exchange_strong(expected, noted & ~kOn, std::memory_order_acq_rel, std::memory_order_relaxed);
    }

private:
    static constexpr std::uint32_t kOn = 1u, kCount = 2u;
    std::atomic<std::uint32_t> word_;
};
